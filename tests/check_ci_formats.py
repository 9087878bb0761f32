#!/usr/bin/python3
"""pondmap check for CI, read back as CI reads it: the problem matcher in
packaging/ applied to check's text (as a GitHub runner applies it), and the
workflow commands of --format github unescaped as the runner unescapes
them, each against check's JSON of the same maps.
  check_ci_formats.py PONDMAP"""
import json
import os
import subprocess
import sys
import tempfile

from problem_matcher import annotations

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAPS = {
    "odd.map": "2\n0  0 10 0\n5 5 5 5\n1\n3\n1 2\n3 four\n",
    "we,ird:%name.map": "1\n0 0 10.5 0\n0\n",
    "short.map": "1\n0 0\n",
}


def run(pondmap, folder, *args):
    done = subprocess.run([pondmap, "check", *args, "--", *sorted(MAPS)], cwd=folder, stdout=subprocess.PIPE, text=True)
    return done.stdout


def expected(pondmap, folder):
    found = []
    for file in json.loads(run(pondmap, folder, "--format", "json"))["files"]:
        for d in file["diagnostics"]:
            found.append((file["file"], d["line"], d["column"], d["severity"], d["message"], d["name"]))
    return found


def matched(pondmap, folder):
    matcher = os.path.join(ROOT, "packaging", "pondmap-problem-matcher.json")
    text = run(pondmap, folder, "--no-source", "--color", "never")
    return [(a["file"], int(a["line"]), int(a["column"]), a["severity"], a["message"], a["code"])
            for a in annotations(matcher, text)]


def unescape(text, property_value):
    for escape, ch in (("%0D", "\r"), ("%0A", "\n")) + ((("%3A", ":"), ("%2C", ",")) if property_value else ()):
        text = text.replace(escape, ch)
    return text.replace("%25", "%")


def annotated(pondmap, folder):
    found = []
    for line in run(pondmap, folder, "--format", "github").splitlines():
        command, _, message = line.partition("::")[2].partition("::")
        level, _, properties = command.partition(" ")
        values = dict(item.split("=", 1) for item in properties.split(","))
        values = {key: unescape(value, True) for key, value in values.items()}
        found.append((values["file"], int(values["line"]) if "line" in values else None,
                      int(values["col"]) if "col" in values else None,
                      {"notice": "note"}.get(level, level), unescape(message, False).split("\nnote: ")[0],
                      values.get("title")))
    return found


def main():
    pondmap = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        for name, text in MAPS.items():
            with open(os.path.join(folder, name), "w") as out:
                out.write(text)
        everything = expected(pondmap, folder)
        placed = [f for f in everything if f[1] is not None and not (f[3] == "note")]
        assert [f for f in matched(pondmap, folder) if f[3] != "note"] == placed, (matched(pondmap, folder), placed)
        headed = [f for f in everything if f[3] != "note" or f[5]]
        got = [(f[0], f[1], f[2], f[3], f[4], f[5] if f[3] != "error" or f[5] else None) for f in annotated(pondmap, folder)]
        want = [(f[0], f[1], f[2], f[3], f[4], f[5]) for f in headed]
        assert [g[:5] for g in got] == [w[:5] for w in want], (got, want)
    print("problem matcher and annotations: %d findings read back as check's JSON has them" % len(everything))


if __name__ == "__main__":
    main()
