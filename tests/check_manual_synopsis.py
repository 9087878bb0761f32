#!/usr/bin/python3
"""The manual's SYNOPSIS against the options each subcommand declares: every
option `pondmap SUBCOMMAND --help` lists (--help aside) is in the
subcommand's lines of the SYNOPSIS, and the SYNOPSIS names no option the
subcommand does not have. So the manual cannot fall behind the command line.
  check_manual_synopsis.py PONDMAP MANUAL"""
import re
import subprocess
import sys

# The command line's own, beside the subcommands of pondmap's table.
BUILT_IN = {"help", "completion"}
OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z][\w-]*)")


def subcommands(pondmap):
    """The subcommands `pondmap --help` lists, as its table of them has
    them: a new one is checked with nothing here to change."""
    help_text = subprocess.run([pondmap, "--help"], stdout=subprocess.PIPE, check=True, text=True).stdout
    listed = help_text.split("Subcommands:\n", 1)[1].split("\n\n", 1)[0]
    names = [line.split()[0] for line in listed.splitlines() if line.startswith("  ")]
    return [name for name in names if name not in BUILT_IN]


def declared(pondmap, subcommand):
    """The options the subcommand's --help lists, each as the names it has
    (-o and --output), any of which the SYNOPSIS may use."""
    help_text = subprocess.run([pondmap, subcommand, "--help"], stdout=subprocess.PIPE, check=True,
                               text=True).stdout
    options = []
    listing = False
    for line in help_text.split("\n"):
        if line.strip() == "Options:":
            listing = True
        elif listing and not line.startswith("  "):
            break
        elif listing and line.startswith("  -"):
            names = line.split("  ")[1].split(" ")[0]
            if names != "-h,--help":
                options.append({name for name in names.split(",") if name})
    return options


def synopsis(manual, subcommand):
    """The options the SYNOPSIS names in the lines of `subcommand`."""
    with open(manual) as f:
        text = f.read()
    section = text.split(".SH SYNOPSIS", 1)[1].split(".SH ", 1)[0]
    options = set()
    for block in section.split(".br\n"):
        lines = block.strip().split("\n")
        if not lines[0].startswith(".B pondmap " + subcommand):
            continue
        words = lines[0][len(".B pondmap " + subcommand):]
        for line in [words] + lines[1:]:
            plain = line.replace("\\-", "-").replace("\\fI", " ").replace("\\fP", " ").replace('"', " ")
            options.update(OPTION.findall(plain))
    return options


def main():
    pondmap, manual = sys.argv[1], sys.argv[2]
    problems = []
    found = subcommands(pondmap)
    if not found:
        print("check_manual_synopsis: pondmap --help lists no subcommand", file=sys.stderr)
        return 1
    for subcommand in found:
        has, said = declared(pondmap, subcommand), synopsis(manual, subcommand)
        # -W's values are written -Wwarning; the option itself is -W.
        said = {"-W" if option.startswith("-W") else option for option in said}
        for names in has:
            if not names & said:
                problems.append(f"{subcommand}: {' or '.join(sorted(names))} is missing from the SYNOPSIS")
        for option in sorted(said - set().union(*has)):
            problems.append(f"{subcommand}: the SYNOPSIS names {option}, which it does not have")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
