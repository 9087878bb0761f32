#!/usr/bin/python3
"""Write the RULES section of man/pondmap.1 from what pondmap check
--explain prints for each rule --list-warnings names, so that the manual and
the program say the same; with --check, fail (naming what differs) where the
manual's section is not what this would write.
  make_manual_rules.py PONDMAP [--check]"""
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PAGE = os.path.join(ROOT, "man", "pondmap.1")
START = '.\\" RULES: made by tools/make_manual_rules.py from pondmap check --explain; a test checks it.\n'
END = '.\\" END OF RULES\n'


def roff(text):
    """A line of text for roff: backslashes escaped, a leading dot or quote
    made plain, and minus signs in numbers written as roff's minus."""
    text = text.replace("\\", "\\e").replace(" -", " \\-").replace("(-", "(\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def rules(pondmap):
    listing = subprocess.run([pondmap, "check", "--list-warnings"], check=True, stdout=subprocess.PIPE, text=True)
    for line in listing.stdout.splitlines():
        name = line.split()[0]
        kind = "error" if "(an error, always)" in line else "note" if "(a note, always)" in line else "warning"
        text = subprocess.run([pondmap, "check", "--explain", name], check=True, stdout=subprocess.PIPE,
                              text=True).stdout
        yield name, kind, text


def section(pondmap):
    out = [START, ".SH RULES\n",
           "What each rule of check means, as\n", ".B pondmap check \\-\\-explain\n", ".I name\n",
           "prints it.\n"]
    for name, kind, text in rules(pondmap):
        paragraphs = text.rstrip("\n").split("\n\n")
        out += [".TP\n", ".BR %s \" (%s)\"\n" % (name.replace("-", "\\-"), kind)]
        out += [roff(line) + "\n" for line in paragraphs[0].splitlines()]
        for paragraph in paragraphs[1:]:
            lines = paragraph.splitlines()
            if lines[0].endswith(":") and len(lines) > 1:
                out += [".IP\n", roff(lines[0]) + "\n", ".RS\n", ".EX\n"]
                out += [roff(line[4:]) + "\n" for line in lines[1:]]
                out += [".EE\n", ".RE\n"]
            else:
                out += [".IP\n"] + [roff(line) + "\n" for line in lines]
    return "".join(out + [END])


def main():
    pondmap, check = sys.argv[1], "--check" in sys.argv[2:]
    page = open(PAGE).read()
    if START in page:
        before, rest = page.split(START, 1)
        after = rest.split(END, 1)[1]
    else:
        before, after = page.split(".SH EXIT STATUS", 1)
        after = ".SH EXIT STATUS" + after
    made = before + section(pondmap) + after
    if check:
        if made != page:
            sys.exit("man/pondmap.1: its RULES are not what pondmap check --explain says; run "
                     "tools/make_manual_rules.py build/pondmap")
        print("man/pondmap.1: RULES as pondmap check --explain says them")
        return
    with open(PAGE, "w") as out:
        out.write(made)


if __name__ == "__main__":
    main()
