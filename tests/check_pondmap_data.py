#!/usr/bin/env python3
"""Reads pondmap's CSV, JSON Lines and JSON back with Python's own csv and
json modules and checks every value against ponddist's output for the same
maps: each number, written with six decimals, must give ponddist's trace
text, and closest's texts must be ponddist's results.
  check_pondmap_data.py PONDDIST PONDMAP EXAMPLES_DIR"""
import csv
import io
import json
import math
import os
import random
import subprocess
import sys
import tempfile

TRACE_NAMES = ["alpha", "c", "cinitial", "ainitial", "h"]
RESULT_LABEL = b"The max distance is: "


def run(*args):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE).stdout


def six(value):
    """ponddist's number text for a value read back from pondmap."""
    return "NaN" if value is None else "%.6f" % value


def random_map(seed):
    """A map with vertices crowding the lines of its paths, and now and then
    a path of length zero."""
    rng = random.Random(seed)
    paths = []
    for _ in range(rng.randint(0, 5)):
        start = (rng.randint(-128, 127), rng.randint(-128, 127))
        end = start if rng.random() < 0.1 else (rng.randint(-128, 127), rng.randint(-128, 127))
        paths.append((start, end))
    ponds = []
    for _ in range(rng.randint(0, 4)):
        vertices = []
        for _ in range(rng.randint(0, 12)):
            if paths and rng.random() < 0.5:
                (sx, sy), (ex, ey) = rng.choice(paths)
                k = rng.randint(-2, 3)
                x, y = sx + k * (ex - sx), sy + k * (ey - sy)
                vertices.append((max(-128, min(127, x)), max(-128, min(127, y))))
            else:
                vertices.append((rng.randint(-128, 127), rng.randint(-128, 127)))
        ponds.append(vertices)
    lines = [str(len(paths))] + ["%d %d %d %d" % (s + e) for s, e in paths] + [str(len(ponds))]
    for vertices in ponds:
        lines += [str(len(vertices))] + ["%d %d" % v for v in vertices]
    return "\n".join(lines) + "\n"


def trace_lines(ponddist_output):
    return [line for line in ponddist_output.decode().split("\n") if line.startswith("alpha: ")]


def trace_of(values):
    return "alpha: %s, c: %s, cinital: %s, ainitial: %s, h: %s" % tuple(six(v) for v in values)


def check_pairs(ponddist, pondmap, maps):
    traces = trace_lines(run(ponddist, *maps))
    text = run(pondmap, "pairs", *maps).decode()
    rows = list(csv.DictReader(io.StringIO(text, newline="")))
    assert text.endswith("\r\n") or not rows, "CSV records end in CR LF"
    assert len(rows) == len(traces), (len(rows), len(traces))
    for row, trace in zip(rows, traces):
        values = [float(row[name]) if row[name] != "" else None for name in TRACE_NAMES]
        assert trace_of(values) == trace, (row, trace)
        exact = row["h_exact"]
        if exact != "" and values[4] is not None:
            assert abs(float(exact) - values[4]) < 3e-4, row
    lines = run(pondmap, "pairs", "--format", "jsonl", *maps).decode().splitlines()
    assert len(lines) == len(traces)
    for line, trace, row in zip(lines, traces, rows):
        record = json.loads(line)
        assert trace_of([record[name] for name in TRACE_NAMES]) == trace, (record, trace)
        for name in ("map", "path", "pond", "vertex", "x", "y"):
            assert record[name] == int(row[name]), (record, row)
    return len(traces)


def check_closest(ponddist, pondmap, maps):
    document = json.loads(run(pondmap, "closest", "--json", *maps))
    whole = run(ponddist, *maps)
    assert whole[whole.rindex(RESULT_LABEL) + len(RESULT_LABEL):].decode() == document["smallest"]["text"]
    for entry, name in zip(document["maps"], maps):
        alone = run(ponddist, name)
        assert alone[alone.rindex(RESULT_LABEL) + len(RESULT_LABEL):].decode() == entry["text"], entry
        assert entry["file"] == name
        if entry["distance"] is not None:
            assert six(entry["distance"]) == entry["text"], entry
        if entry["exact"] is not None:
            assert six(entry["exact"]["distance"]) == entry["exact"]["text"], entry
            if entry["distance"] is not None:
                assert abs(entry["exact"]["distance"] - entry["distance"]) < 3e-4, entry
    smallest = document["smallest"]
    if smallest["map"] is not None:
        assert document["maps"][smallest["map"]]["text"] == smallest["text"]


def check_odd_names(pondmap, example, folder):
    names = ['a<b&"c\'.map', "new\nline.map", "tab\there, comma.map", "caf\u00e9 \u6c60.map", "back\\slash.map"]
    for name in names:
        with open(os.path.join(folder, name), "w") as out:
            out.write(example)
    document = json.loads(run(pondmap, "closest", "--json", *[os.path.join(folder, n) for n in names]))
    assert [os.path.basename(entry["file"]) for entry in document["maps"]] == names


def check_diagnostics(pondmap, maps):
    """check's JSON read back: the same diagnostics, in the same order, as its
    text says, each with its line as the file has it."""
    done = subprocess.run([pondmap, "check", "--format", "json", *maps], stdout=subprocess.PIPE)
    document = json.loads(done.stdout)
    text = subprocess.run([pondmap, "check", "--no-source", *maps], stdout=subprocess.PIPE).stdout.decode()
    listed = subprocess.run([pondmap, "check", "--list-warnings"], stdout=subprocess.PIPE).stdout.decode()
    warnings = {line.split()[0] for line in listed.splitlines() if line and "always)" not in line}
    headings = []
    for entry in document["files"]:
        for found in entry["diagnostics"]:
            place = "" if found["line"] is None else ":%d:%d" % (found["line"], found["column"])
            suffix = ""
            # A warning is tagged by the flag that governs it; any other rule by its name.
            if found["name"] in warnings:
                suffix = " [-W%s%s]" % ("error=" if found["severity"] == "error" else "", found["name"])
            elif found["name"] is not None:
                suffix = " [%s]" % found["name"]
            headings.append("%s%s: %s: %s%s" % (entry["file"], place, found["severity"], found["message"], suffix))
            if found["source"] is not None and found["line"] <= len(open(entry["file"], "rb").read().split(b"\n")):
                line = open(entry["file"], "rb").read().split(b"\n")[found["line"] - 1].rstrip(b"\r").decode()
                assert found["source"] in (line, line[:1024]), (found, line)
    assert headings == text.splitlines(), (headings, text.splitlines())
    return len(headings)


def main():
    ponddist, pondmap, examples = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        maps = sorted(os.path.join(examples, name) for name in os.listdir(examples) if name.endswith(".map"))
        for seed in range(60):
            path = os.path.join(folder, "random-%d.map" % seed)
            with open(path, "w") as out:
                out.write(random_map(seed))
            maps.append(path)
        pairs = 0
        for start in range(0, len(maps), 8):
            group = maps[start:start + 8]
            pairs += check_pairs(ponddist, pondmap, group)
            check_closest(ponddist, pondmap, group)
        with open(os.path.join(examples, "pond.map")) as example:
            check_odd_names(pondmap, example.read(), folder)
        tests = os.path.join(os.path.dirname(os.path.abspath(__file__)))
        odd = sorted(os.path.join(tests, sub, name) for sub in ("e2e", "pondmap")
                     for name in os.listdir(os.path.join(tests, sub)) if name.endswith(".map"))
        diagnostics = check_diagnostics(pondmap, odd)
    print("%d maps, %d pairs: every value read back gives ponddist's text; %d diagnostics read back"
          % (len(maps), pairs, diagnostics))


if __name__ == "__main__":
    main()
