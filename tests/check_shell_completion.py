#!/usr/bin/python3
"""pondmap's shell completion, in the shells themselves: bash calls the
completion function as readline would, fish answers `complete -C`, and zsh
is driven in a terminal, Tab pressed, with compadd recording what it offers.
Each shell must offer the same words for the same half-typed line.
  check_shell_completion.py COMPLETIONS_FOLDER
bash is required; zsh and fish are checked where installed."""
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

# A half-typed line, and every word the shells must offer for it, as it
# would stand on the line once chosen.
CASES = [
    ("pondmap clo", ["closest"]),
    ("pondmap c", ["closest", "check", "completion"]),
    ("pondmap closest --fo", ["--format"]),
    ("pondmap closest --format ", ["text", "json", "jsonl", "csv", "tsv"]),
    ("pondmap pairs --format j", ["jsonl"]),
    ("pondmap closest --top 3 --by ", ["h", "h_exact", "d_segment"]),
    ("pondmap check -Wno-em", ["-Wno-empty-field"]),
    ("pondmap pairs --columns map,pa", ["map,path"]),
    # An item the list holds already is not offered again.
    ("pondmap pairs --columns h,h", ["h,h_exact"]),
    ("pondmap check --explain tab", ["tab-in-field"]),
    ("pondmap help ", ["closest", "pairs", "check", "draw", "export", "fmt", "lsp"]),
    ("pondmap completion ", ["bash", "zsh", "fish"]),
    # GDAL's formats, from the module.
    ("pondmap export --format G", ["GPKG", "GML", "GeoJSONSeq"]),
    # Maps and the folders that hold them; not other files.
    ("pondmap closest p", ["pond.map", "pools"]),
    # An option's file may be any file.
    ("pondmap closest -o p", ["plan.txt", "pond.map", "pools"]),
    # A name as typed with its quote, or its space escaped.
    ("pondmap closest 'a", ["a b.map"]),
    ("pondmap closest a\\ ", ["a b.map"]),
]

# Names only bash's reply can hold whole, one a line feed in it: fish and
# zsh print their candidates a line each.
BASH_CASES = [("pondmap closest x", ["x\ny.map"])]


def offered_in_bash(script, line, folder):
    words = re.split(r"(?<!\\) ", line)  # readline keeps an escaped space in its word
    program = (
        f"source {script}\n"
        "COMP_WORDS=(\"$@\"); COMP_CWORD=$(( $# - 1 )); COMPREPLY=()\n"
        "_pondmap 2>/dev/null\n"
        "printf '%s\\n' \"${COMPREPLY[@]}\"\n"
    )
    # bash hands readline "--format = j" as three words.
    if "=" in words[-1]:
        name, _, value = words[-1].partition("=")
        words[-1:] = [name, "=", value]
    program = program.replace("printf '%s\\n'", "printf '%s\\0'")
    result = subprocess.run(["bash", "-c", program, "bash"] + words, cwd=folder, capture_output=True, text=True)
    return [word for word in result.stdout.split("\0") if word]


def offered_in_fish(script, line, folder):
    result = subprocess.run(
        ["fish", "--no-config", "-c", f"source {script}; complete -C $argv[1]", line],
        cwd=folder,
        capture_output=True,
        text=True,
    )
    return [row.split("\t")[0].rstrip("/") for row in result.stdout.split("\n") if row]


ZSHRC = """fpath=({folder} $fpath)
autoload -U compinit && compinit -u -D
PROMPT='> '
# Record what each completion offers (matched against the line as usual),
# then offer it as usual.
compadd() {{
  if (( ${{@[(I)-[OAD]*]}} )); then builtin compadd "$@"; return; fi
  local -a offered
  builtin compadd -O offered "$@"
  (( $#offered )) && print -rl -- $offered >> {record}
  builtin compadd "$@"
}}
print ready
"""


def offered_in_zsh(script, line, folder):
    setup = tempfile.mkdtemp()
    try:
        shutil.copy(script, os.path.join(setup, "_pondmap"))
        record = os.path.join(setup, "offered")
        with open(os.path.join(setup, ".zshrc"), "w") as f:
            f.write(ZSHRC.format(folder=setup, record=record))
        pid, terminal = pty.fork()
        if pid == 0:
            os.chdir(folder)
            os.environ["ZDOTDIR"] = setup
            os.execvp("zsh", ["zsh", "-i"])

        def read_until(marker, seconds):
            seen = b""
            deadline = time.monotonic() + seconds
            while marker not in seen and time.monotonic() < deadline:
                if select.select([terminal], [], [], 0.05)[0]:
                    try:
                        seen += os.read(terminal, 4096)
                    except OSError:
                        break
            return seen

        read_until(b"ready", 20)
        os.write(terminal, line.encode() + b"\t")
        # The completion is done once the shell has drawn what it offers.
        deadline = time.monotonic() + 20
        while not os.path.exists(record) and time.monotonic() < deadline:
            read_until(b"\x00", 0.1)
        read_until(b"\x00", 0.3)
        os.write(terminal, b"\x15exit\n")
        read_until(b"\x00", 1)
        os.waitpid(pid, 0)
        if not os.path.exists(record):
            return []
        with open(record) as f:
            return [word for word in f.read().split("\n") if word]
    finally:
        shutil.rmtree(setup)


def same_words(offered, expected, line):
    """zsh offers the part after "-W" or the last comma; the word then
    stands on the line in full."""
    half = line.split(" ")[-1]
    whole = []
    for word in offered:
        if half.startswith("-W") and not word.startswith("-"):
            word = "-W" + word
        elif "," in half and "," not in word:
            word = half[: half.rindex(",") + 1] + word
        whole.append(word.rstrip("/").replace("\\ ", " "))  # zsh records a space as it inserts it
    return sorted(set(whole)) == sorted(expected)


def fish_descriptions(script, folder):
    """What fish shows beside each value: a rule's summary for --explain, a
    column's meaning for --columns, and never the option's own help again."""
    wrong = []
    for line, word, description in (
            ("pondmap check --explain tab", "tab-in-field", "A tab does not separate fields"),
            ("pondmap pairs --columns x,foot_", "x,foot_x", "the foot of the perpendicular, x"),
            ("pondmap closest --format j", "json", "")):
        result = subprocess.run(["fish", "--no-config", "-c", f"source {script}; complete -C $argv[1]", line],
                                cwd=folder, capture_output=True, text=True)
        rows = dict((row.split("\t") + [""])[:2] for row in result.stdout.split("\n") if row)
        if not rows.get(word, "<none>").startswith(description) or (not description and rows.get(word)):
            wrong.append(f"fish: {line!r}: {word} described as {rows.get(word)!r}")
    return wrong


def main():
    completions = os.path.abspath(sys.argv[1])
    folder = tempfile.mkdtemp()
    os.mkdir(os.path.join(folder, "pools"))
    for name in ("pond.map", "plan.txt", "a b.map", "x\ny.map"):
        open(os.path.join(folder, name), "w").close()
    shells = [("bash", "pondmap.bash", offered_in_bash)]
    for shell, name, offered_in in (("zsh", "_pondmap", offered_in_zsh), ("fish", "pondmap.fish", offered_in_fish)):
        if shutil.which(shell):
            shells.append((shell, name, offered_in))
        else:
            print(f"{shell} is not installed; not checked")
    failures = 0
    # Sourcing the script registers the function for the command.
    registered = subprocess.run(["bash", "-c", f"source {completions}/pondmap.bash; complete -p pondmap"],
                                capture_output=True, text=True).stdout
    if registered != "complete -F _pondmap pondmap\n":
        print(f"bash: the script registers {registered!r}")
        failures += 1
    for shell, name, offered_in in shells:
        script = os.path.join(completions, name)
        for line, expected in CASES + (BASH_CASES if shell == "bash" else []):
            offered = offered_in(script, line, folder)
            if not same_words(offered, expected, line):
                print(f"{shell}: {line!r}: offers {offered}, expected {expected}")
                failures += 1
    if shutil.which("fish"):
        for wrong in fish_descriptions(os.path.join(completions, "pondmap.fish"), folder):
            print(wrong)
            failures += 1
    shutil.rmtree(folder)
    print(f"{len(shells)} shells, {len(CASES)} lines each: {failures} wrong")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
