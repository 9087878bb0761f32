#!/usr/bin/python3
"""pondmap lsp in a real editor: Neovim's built-in LSP client, headless, over
each test map. What Neovim shows must be what pondmap's commands say: the
diagnostics check's JSON (notes as related information), formatting fmt's
output, the code action check --fix's mend; hovering over a vertex shows
its height, gd and the highlight go where the map says; and a JavaScript
source map, also *.map, gets no server.
  check_neovim_lsp.py PONDMAP
Exit status 77 (skipped) where Neovim is not installed."""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SESSION = os.path.join(HERE, "editor", "neovim_session.lua")
SEVERITIES = {1: "error", 2: "warning", 3: "note"}

# Where a hover is asked for, by map: the line (from 0) and what it shows;
# there the user also finds their way about the map, as NAVIGATED says.
HOVERS = {
    "examples/pond.map": (5, "pond 0 vertex 1  (3, 4)\nsmallest height 4.000000, from path 0  (0, 0) to (10, 0)"),
}
# examples/pond.map: "1 / 0 0 10 0 / 1 / 2 / 0 5 / 3 4": gd on the path
# count goes to the path; the closest pair is the path and (3, 4); a token
# a line (path count, path, pond count, vertex count, vertices); the path
# and the pond fold.
NAVIGATED = {
    "keys": True,
    "definition_line": 2,
    "highlighted": [2, 6],
    "tokens": [0, 0, 1, 0, 0, 1, 0, 8, 1, 0, 1, 0, 1, 2, 0, 1, 0, 1, 3, 0, 1, 0, 3, 4, 0, 1, 0, 3, 4, 0],
    "folds": [{"startLine": 0, "endLine": 1, "kind": "region"}, {"startLine": 3, "endLine": 5, "kind": "region"}],
}


def readme_configuration(folder):
    """The README's Neovim configuration: the indented block after the line
    naming init.lua."""
    with open(os.path.join(ROOT, "README.md")) as f:
        lines = f.read().split("\n")
    start = next(i for i, line in enumerate(lines) if "(`init.lua`)" in line) + 2
    block = []
    for line in lines[start:]:
        if not line.startswith("    "):
            break
        block.append(line[4:])
    path = os.path.join(folder, "init.lua")
    with open(path, "w") as f:
        f.write("\n".join(block) + "\n")
    return path


def session(pondmap, path, hover_line, folder):
    result_file = os.path.join(folder, "result.json")
    # The README's configuration as the user's init.lua, and no other of
    # theirs; pondmap where the test has it.
    env = dict(os.environ, MAP_FILE=path, OTHER_MAP=os.path.join(HERE, "editor", "app.js.map"),
               RESULT_FILE=result_file, XDG_CONFIG_HOME=os.path.join(folder, "config"),
               XDG_DATA_HOME=os.path.join(folder, "data"), XDG_STATE_HOME=os.path.join(folder, "state"),
               PATH=os.path.dirname(pondmap) + os.pathsep + os.environ.get("PATH", ""))
    if hover_line is not None:
        env["HOVER_LINE"] = str(hover_line)
        env["NAVIGATE"] = "1"
    # Bytes as the file holds them: no byte-order mark taken away, no line
    # end guessed.
    subprocess.run(["nvim", "--headless", "-u", readme_configuration(folder), "-i", "NONE", "-c", "set binary",
                    "-c", "luafile " + SESSION], env=env, cwd=folder, check=True, timeout=60,
                   stdout=subprocess.DEVNULL)
    with open(result_file) as f:
        return json.load(f)


def byte_column(line_text, units, encoding):
    """The byte offset of `units` LSP units into `line_text` (bytes)."""
    if encoding == "utf-8":
        return units
    text = line_text.decode("utf-8")
    taken, count = 0, 0
    for char in text:
        if count >= units:
            break
        count += 2 if ord(char) > 0xFFFF else 1
        taken += len(char.encode("utf-8"))
    return taken


def shown(result, data):
    """Neovim's diagnostics, and their notes, as check's JSON has them."""
    lines = data.split(b"\n")
    found = []
    for d in result["diagnostics"]:
        assert d["lnum"] == d["end_lnum"], d
        found.append((d["lnum"] + 1, d["col"] + 1, d["end_col"] + 1, SEVERITIES[d["severity"]], d["code"], d["message"]))
        for note in d["related"]:
            start, end = note["location"]["range"]["start"], note["location"]["range"]["end"]
            line = lines[start["line"]]
            found.append((start["line"] + 1, byte_column(line, start["character"], result["offset_encoding"]) + 1,
                          byte_column(line, end["character"], result["offset_encoding"]) + 1, "note", None,
                          note["message"]))
    return sorted(found, key=repr)


def said(pondmap, path, result):
    """check's JSON of the file. An error has no warning name there; the
    editor shows the rule that check --explain explains, taken from its
    own diagnostic at the same place."""
    done = subprocess.run([pondmap, "check", "--format", "json", path], stdout=subprocess.PIPE, check=False)
    rules = {(d["lnum"] + 1, d["col"] + 1, d["message"]): d["code"] for d in result["diagnostics"]}
    found = []
    for d in json.loads(done.stdout)["files"][0]["diagnostics"]:
        name = d["name"]
        if d["severity"] == "error":
            name = rules.get((d["line"], d["column"], d["message"]))
            explained = subprocess.run([pondmap, "check", "--explain", str(name)], stdout=subprocess.DEVNULL)
            assert explained.returncode == 0, f"check --explain does not know the rule {name}"
        found.append((d["line"], d["column"], d["endColumn"], d["severity"], name, d["message"]))
    return sorted(found, key=repr)


def mended(pondmap, path, folder):
    """What check --fix makes of the file; None where it mends nothing."""
    copy = os.path.join(folder, "mended.map")
    shutil.copyfile(path, copy)
    subprocess.run([pondmap, "check", "--fix", copy], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(path, "rb") as original, open(copy, "rb") as fixed:
        before, after = original.read(), fixed.read()
    return None if before == after else after.decode("utf-8")


def main():
    pondmap = os.path.abspath(sys.argv[1])
    if shutil.which("nvim") is None:
        print("skipped: no nvim")
        return 77
    maps = sorted(glob.glob(os.path.join(ROOT, "tests", "pondmap", "**", "*.map"), recursive=True) +
                  glob.glob(os.path.join(ROOT, "tests", "editor", "*.map")) + [os.path.join(ROOT, "examples", "pond.map")])
    maps = [path for path in maps if not path.endswith(".js.map")]  # the one that is no map file
    failures = []
    for path in maps:
        name = os.path.relpath(path, ROOT)
        hover_line, hover = HOVERS.get(name, (None, None))
        with tempfile.TemporaryDirectory() as folder, open(path, "rb") as f:
            data = f.read()
            result = session(pondmap, path, hover_line, folder)
            problems = []
            if "failure" in result:
                problems.append("the session failed: " + result["failure"])
            else:
                if shown(result, data) != said(pondmap, path, result):
                    problems.append(f"diagnostics differ:\n  neovim {shown(result, data)}\n"
                                    f"  check  {said(pondmap, path, result)}")
                fmt = subprocess.run([pondmap, "fmt", "-q", path], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
                expected_text = fmt.stdout.decode("utf-8") if fmt.returncode == 0 else data.decode("utf-8")
                if result["formatted"] != expected_text:
                    problems.append(f"formatting differs: {result['formatted']!r} != {expected_text!r}")
                fixed = mended(pondmap, path, folder)
                if (result["actions"] > 0) != (fixed is not None) or (fixed is not None and result["mended"] != fixed):
                    problems.append(f"the code action differs: {result.get('mended')!r} != {fixed!r}")
                if hover is not None and result["hover"] != hover:
                    problems.append(f"hover differs: {result['hover']!r} != {hover!r}")
                for key, expected in (NAVIGATED.items() if hover is not None else ()):
                    if result.get(key) != expected:
                        problems.append(f"{key} differs: {result.get(key)!r} != {expected!r}")
                if result["filetype"] != "pondmap" or result["other_filetype"] == "pondmap" or result["other_clients"]:
                    problems.append("a map file is not told from a JavaScript source map by its content")
        print(("FAIL " if problems else "ok   ") + name)
        failures += [name + ": " + p for p in problems]
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
