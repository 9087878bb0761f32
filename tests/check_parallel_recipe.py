#!/usr/bin/env python3
"""The README's recipe for many machines, run on this one: GNU parallel
hands slices of a folder of maps to several `pondmap closest --format
jsonl` runs, and the records, sorted by file, must be those of one run over
all the maps. Each run numbers its own maps, so "index" is left out of the
comparison: "file" is what joins the slices. Exits with 77 (skipped) where
GNU parallel is not installed.
  check_parallel_recipe.py PONDMAP"""
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77


def write_map(path, rng):
    lines = [str(rng.randint(1, 4))]
    lines += ["%d %d %d %d" % tuple(rng.randint(-128, 127) for _ in range(4)) for _ in range(int(lines[0]))]
    ponds = rng.randint(0, 3)
    lines.append(str(ponds))
    for _ in range(ponds):
        vertices = rng.randint(0, 6)
        lines.append(str(vertices))
        lines += ["%d %d" % (rng.randint(-128, 127), rng.randint(-128, 127)) for _ in range(vertices)]
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def records(text):
    """The records of JSON Lines without their run's own numbering, by file."""
    found = [json.loads(line) for line in text.splitlines()]
    for record in found:
        del record["index"]
    return sorted(found, key=lambda record: record["file"])


def main():
    pondmap = os.path.abspath(sys.argv[1])
    if shutil.which("parallel") is None:
        print("GNU parallel is not installed (Debian's package parallel); skipped")
        return SKIPPED
    with tempfile.TemporaryDirectory() as scratch:
        rng = random.Random(2026)
        os.makedirs(os.path.join(scratch, "maps", "north"))
        for i in range(40):
            folder = "north" if i % 3 == 0 else ""
            write_map(os.path.join(scratch, "maps", folder, "map%02d.map" % i), rng)
        finder = subprocess.run(["find", "maps", "-name", "*.map", "-print0"], cwd=scratch, check=True,
                                stdout=subprocess.PIPE)
        sliced = subprocess.run(["parallel", "--will-cite", "-0", "-X", "-n", "7", "-j", "3", pondmap, "closest",
                                 "--format", "jsonl"], cwd=scratch, input=finder.stdout, check=True,
                                stdout=subprocess.PIPE).stdout.decode()
        whole = subprocess.run([pondmap, "closest", "--format", "jsonl", "maps"], cwd=scratch, check=True,
                               stdout=subprocess.PIPE).stdout.decode()
    if records(sliced) != records(whole):
        print("the sliced records differ from one run over all maps")
        return 1
    print("%d records, the same from slices as from one run" % len(records(whole)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
