#!/usr/bin/env python3
"""The structure's rules, checked on the tracked sources:

- no unit of lib/ or programs/ is longer than 300 lines (tests, benchmarks,
  test helpers and generated tables aside);
- no two units depend on each other in a loop, a unit being a header with its
  implementation: A depends on B when A's header or source includes B's
  header, which is also how a call from A into B comes about;
- lib/ includes nothing from programs/;
- the distance computation includes no output.

Functions are held to 40 lines by clang-tidy (tools/check_style.sh).
"""
import pathlib
import re
import subprocess
import sys

MAX_LINES = 300
ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
EXEMPT = re.compile(r'(_test\.cc|_benchmark\.cc|_test_util\.h|\.inc)$')
OUTPUT_HEADERS = {"output.h", "report.h", "text_output.h", "iostream", "cstdio", "stdio.h"}


def tracked_sources():
    listing = subprocess.run(["git", "ls-files", "lib", "programs"], cwd=ROOT, check=True,
                             capture_output=True, text=True).stdout.split()
    sources = [ROOT / name for name in listing if name.endswith((".cc", ".h", ".inc"))]
    if not sources:
        sys.exit("check_structure: git lists no source files under lib/ and programs/")
    return sources


def unit_of(path):
    return path.parent / path.stem


def main():
    sources = tracked_sources()
    problems = []
    by_header = {path.name: path for path in sources if path.suffix == ".h"}
    depends = {}
    for path in sources:
        text = path.read_text(encoding="utf-8")
        name = path.relative_to(ROOT)
        if not EXEMPT.search(path.name) and text.count("\n") > MAX_LINES:
            problems.append(f"{name}: {text.count(chr(10))} lines, more than {MAX_LINES}")
        if EXEMPT.search(path.name):
            continue
        for included in INCLUDE.findall(text):
            if name.parts[0] == "lib" and not (ROOT / "lib" / included).exists():
                problems.append(f"{name}: lib/ includes {included}, which is not in lib/")
            if path.stem == "distance" and included in OUTPUT_HEADERS:
                problems.append(f"{name}: the distance computation includes {included}")
            header = path.parent / included
            if not header.exists():
                header = by_header.get(included)
            if header is not None and unit_of(header) != unit_of(path):
                depends.setdefault(unit_of(path), set()).add(unit_of(header))
    problems += loops_in(depends)
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print(f"structure: {len(sources)} files, no unit over {MAX_LINES} lines, no loop between units")


def loops_in(depends):
    """One message per unit pair or ring that depends on itself."""
    found, state = [], {}

    def visit(unit, trail):
        state[unit] = "open"
        for other in sorted(depends.get(unit, ())):
            if state.get(other) == "open":
                ring = trail[trail.index(other):] + [other]
                found.append("loop: " + " -> ".join(str(u.relative_to(ROOT)) for u in ring))
            elif other not in state:
                visit(other, trail + [other])
        state[unit] = "done"

    for unit in sorted(depends):
        if unit not in state:
            visit(unit, [unit])
    return found


if __name__ == "__main__":
    main()
