#!/usr/bin/env python3
"""The structure's rules, checked on the tracked sources and the built objects:

- no unit of lib/ or programs/ is longer than 300 lines (tests, benchmarks,
  test helpers and generated tables aside);
- no two units depend on each other in a loop, a unit being a header with its
  implementation. A depends on B when A's header or source includes B's
  header, or when A's object uses a symbol that B's object defines: so a
  function declared in one header but defined in another unit's source
  still counts where it is defined;
- the floors hold: lib/ includes nothing from programs/, and the library's
  core nothing from its document writers (lib/formats/); in pondmap, common/
  stands on the library only, terminal/ (the command line's stop, standard
  error and progress line, signal-time cleanup) on common/ and the library,
  cli/ (what declaring options takes) on those, a subcommand's folder on
  common/ and cli/, never on a sibling's nor on terminal/, which main.cc and
  cli/ alone use;
- the distance computation includes no output;
- a folder's sub-folders are its own: only the headers at the top of a
  pondmap folder are for the others (draw/draw_command.h, never
  draw/layout/...); and a folder's layout/ (what a picture shows, as data)
  includes nothing from its render/ (which writes it);
- an include is written from the source root ("lib/parse.h"), pondmap's
  from its own ("common/stop.h"), so that it names the floor it is on;
- only a front end (ponddist's and pondmap's main, pondmap's language
  server, the Python module) ends the process: the code below
  reports a failure by throwing, so that a program that links it (Python, a
  GDAL program, an editor's server) lives on. The GDAL driver (gdal_driver/)
  stands on every floor as the front ends do, but ends nothing: the process
  is GDAL's program's;
- only a front end touches the process: below the command line (main.cc,
  cli/, terminal/ and each subcommand's NAME_options.cc), the language
  server and the Python module, no code reads or changes its state
  (isatty, getenv, getcwd, signal handlers) nor writes to standard error;
  the GDAL driver and the browser build (wasm/, whose includes are held to
  the floors as the other front ends' are) neither, as their hosts own it.

Functions are held to 40 lines by clang-tidy (tools/check_style.sh).

    tools/check_structure.py [BUILD_DIR]
    tools/check_structure.py --folders

BUILD_DIR (default build/) is a configured and built tree whose
compile_commands.json names the objects. --folders prints the structure
instead: each folder (a subcommand's layout/ and render/ apart), how many
units it holds, and the folders its includes reach.
"""
import json
import pathlib
import re
import shlex
import subprocess
import sys

MAX_LINES = 300
ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
EXEMPT = re.compile(r'(_test\.cc|_benchmark\.cc|_test_util\.h|\.inc)$')
OUTPUT_HEADERS = {"lib/output.h", "programs/ponddist/report.h", "common/text_output.h", "iostream", "cstdio",
                  "stdio.h"}
PONDMAP = pathlib.PurePath("programs/pondmap")
# The floors that may end the process, and a call that would.
FRONT_ENDS = {"main", "lsp", "python", "ponddist"}
# The floors that own the process's state, besides the front ends, and a
# call that reads or changes it, or writes to standard error.
PROCESS_OWNERS = FRONT_ENDS | {"cli", "terminal"}
PROCESS_STATE = re.compile(r'(?<![\w.>])(?:std::|::)?(?:isatty|getenv|secure_getenv|setenv|getcwd|chdir|signal|'
                           r'sigaction|current_path)\s*\(|\b(?:stderr|std::cerr|std::clog)\b|\bwrite\w*\(\s*STDERR_FILENO')
PROCESS_END = re.compile(r'(?<![\w.>])(?:std::|::)?(?:exit|_exit|_Exit|quick_exit|abort|stopPondmap)\s*\(')
# Where the command line's stop is made: "pondmap: MESSAGE", which also
# removes a file left half-written. (The library never ends the process:
# its fatal stop is thrown, and ponddist's main reports it.)
STOP_DEFINITIONS = {"programs/pondmap/terminal/stop.cc"}
COMMENT = re.compile(r'//[^\n]*')
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def tracked_sources():
    listing = subprocess.run(["git", "ls-files", "lib", "programs", "python", "gdal_driver", "wasm"], cwd=ROOT,
                             check=True,
                             capture_output=True, text=True).stdout.split()
    sources = [ROOT / name for name in listing if name.endswith((".cc", ".h", ".inc"))]
    if not sources:
        sys.exit("check_structure: git lists no source files under lib/ and programs/")
    return sources


def unit_of(path):
    return path.parent / path.stem


def folder_of(path):
    """The floor a file stands on: lib, formats, ponddist, or pondmap's
    common, cli, a subcommand's folder, or main."""
    relative = pathlib.PurePath(path.relative_to(ROOT))
    if relative.parts[0] == "lib":
        return "formats" if relative.parts[:2] == ("lib", "formats") else "lib"
    if relative.parts[:2] == ("programs", "ponddist"):
        return "ponddist"
    if relative.parts[0] in ("python", "gdal_driver", "wasm"):
        return relative.parts[0]
    inside = relative.relative_to(PONDMAP).parts
    return "main" if len(inside) == 1 else inside[0]


# What each floor may stand on besides itself; a subcommand's folder is any
# folder of pondmap not named here.
FLOORS_BELOW = {
    "lib": set(),
    "formats": {"lib"},
    "ponddist": {"lib"},
    "common": {"lib", "formats"},
    "terminal": {"lib", "formats", "common"},
    "cli": {"lib", "formats", "common", "terminal"},
    "subcommand": {"lib", "formats", "common", "cli"},
}


def may_include(source, header):
    """Whether a file of floor `source` may include a header of `header`."""
    if source == header or source == "main":
        return True
    # Front ends over the library and pondmap's parts, as main is; the
    # command line's terminal is its own.
    if source in ("python", "lsp", "gdal_driver", "wasm"):
        return header not in ("main", "terminal")
    return header in FLOORS_BELOW.get(source, FLOORS_BELOW["subcommand"])


def resolve(included):
    """The header an include names, written from the source root ("lib/parse.h")
    or pondmap's ("common/stop.h"); none where it names no file there."""
    for root in (ROOT, ROOT / PONDMAP):
        if (root / included).is_file():
            return root / included
    return None


def process_ends(path, text):
    """The calls in `text` (comments aside) that end the process, where its
    floor may not; a declaration is no call."""
    relative = path.relative_to(ROOT)
    if folder_of(path) in FRONT_ENDS or str(relative) in STOP_DEFINITIONS:
        return []
    code = COMMENT.sub("", text)
    return [f"{relative}: {call.group(0).rstrip('( ')} ends the process below the front ends; throw instead"
            for call in PROCESS_END.finditer(code) if not code[:call.start()].endswith("void ")]


def process_touches(path, text):
    """The calls in `text` (comments and strings aside) that touch the
    process's state, where its floor may not."""
    if folder_of(path) in PROCESS_OWNERS or path.name.endswith("_options.cc"):
        return []
    code = STRING.sub('""', COMMENT.sub("", text))
    relative = path.relative_to(ROOT)
    return [f"{relative}: {touch.group(0).rstrip('( ')} touches the process below its front ends; "
            "take it from the request (or say it to the report)" for touch in PROCESS_STATE.finditer(code)]


def check_files(sources):
    """Line counts and includes: the problems, and the include edges."""
    problems, depends = [], {}
    for path in sources:
        text = path.read_text(encoding="utf-8")
        name = path.relative_to(ROOT)
        if EXEMPT.search(path.name):
            continue
        problems += process_ends(path, text)
        problems += process_touches(path, text)
        if text.count("\n") > MAX_LINES:
            problems.append(f"{name}: {text.count(chr(10))} lines, more than {MAX_LINES}")
        for included in INCLUDE.findall(text):
            if path.stem == "distance" and included in OUTPUT_HEADERS:
                problems.append(f"{name}: the distance computation includes {included}")
            header = resolve(included)
            if header is None:
                if (path.parent / included).is_file():
                    problems.append(f"{name}: includes \"{included}\" from its folder; write it from the source "
                                    "root (\"lib/...\", or pondmap's \"common/...\")")
                elif name.parts[0] == "lib":
                    problems.append(f"{name}: lib/ includes {included}, which is not in lib/")
                continue
            if not may_include(folder_of(path), folder_of(header)):
                problems.append(f"{name}: {folder_of(path)} includes {header.relative_to(ROOT)}, "
                                f"a header of {folder_of(header)}")
            inside = header.relative_to(ROOT).parts
            if inside[:2] == PONDMAP.parts and len(inside) > 4 and folder_of(path) != inside[2]:
                problems.append(f"{name}: includes {header.relative_to(ROOT)}, which is {inside[2]}/'s own; "
                                f"use a header at the top of {inside[2]}/")
            if "layout" in path.parent.parts and header.parent.name == "render":
                problems.append(f"{name}: a layout includes {header.relative_to(ROOT)}; layout is data, "
                                "the render reads it")
            if unit_of(header) != unit_of(path):
                depends.setdefault(unit_of(path), {})[unit_of(header)] = "includes"
    return problems, depends


def objects_of(build):
    """The built object of every tracked source of lib/ and programs/."""
    commands = build / "compile_commands.json"
    if not commands.exists():
        sys.exit(f"check_structure: no {commands}; configure and build first")
    objects = {}
    for entry in json.loads(commands.read_text()):
        source = pathlib.Path(entry["file"]).resolve()
        if not source.is_relative_to(ROOT) or EXEMPT.search(source.name):
            continue
        if source.relative_to(ROOT).parts[0] not in ("lib", "programs", "python", "gdal_driver"):
            continue
        # The object the command writes: "output" where CMake gives it, else
        # the argument of -o.
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        output = pathlib.Path(entry["directory"]) / (entry.get("output") or arguments[arguments.index("-o") + 1])
        if not output.exists():
            sys.exit(f"check_structure: {output} is not built; build first")
        objects[source] = output
    if not objects:
        sys.exit(f"check_structure: {commands} names no object of lib/ or programs/")
    return objects


def symbol_edges(objects, depends):
    """Add an edge from each unit to the units whose objects define the
    symbols it uses. Only strong definitions count: an inline function or a
    template instance is defined (weakly) wherever it is used."""
    defined, used = {}, {}
    for source, output in objects.items():
        listing = subprocess.run(["nm", "-P", str(output)], check=True, capture_output=True,
                                 text=True).stdout
        for line in listing.splitlines():
            fields = line.split()
            if len(fields) < 2:
                continue
            symbol, kind = fields[0], fields[1]
            if kind == "U":
                used.setdefault(unit_of(source), set()).add(symbol)
            elif kind in "TDBR":
                defined[symbol] = unit_of(source)
    for unit, symbols in used.items():
        for symbol in symbols:
            definer = defined.get(symbol)
            if definer is not None and definer != unit:
                depends.setdefault(unit, {}).setdefault(definer, "uses " + symbol)


def loops_in(depends):
    """One message per unit pair or ring that depends on itself."""
    found, state = [], {}

    def visit(unit, trail):
        state[unit] = "open"
        for other in sorted(depends.get(unit, {})):
            if state.get(other) == "open":
                ring = trail[trail.index(other):] + [other]
                steps = [f"{ring[0].relative_to(ROOT)}"]
                for before, after in zip(ring, ring[1:]):
                    steps.append(f"({depends[before][after]}) {after.relative_to(ROOT)}")
                found.append("loop: " + " -> ".join(steps))
            elif other not in state:
                visit(other, trail + [other])
        state[unit] = "done"

    for unit in sorted(depends):
        if unit not in state:
            visit(unit, [unit])
    return found


def place_of(unit):
    """A unit's folder as a reader names it: lib, lib/formats, ponddist, python, or pondmap's
    main, common, cli, draw, draw/layout, ..."""
    relative = pathlib.PurePath(unit.relative_to(ROOT)).parent
    if relative.parts[:2] == PONDMAP.parts:
        inside = relative.relative_to(PONDMAP)
        return str(inside) if inside.parts else "main"
    return "ponddist" if relative.parts[:2] == ("programs", "ponddist") else str(relative)


def print_folders(sources):
    """Each folder, its units, and the folders it includes, as text."""
    _, depends = check_files(sources)
    units, reaches = {}, {}
    for path in sources:
        if not EXEMPT.search(path.name):
            units.setdefault(place_of(unit_of(path)), set()).add(unit_of(path))
    for unit, targets in depends.items():
        for target in targets:
            if place_of(target) != place_of(unit):
                reaches.setdefault(place_of(unit), set()).add(place_of(target))
    for place in sorted(units):
        print(f"{place} ({len(units[place])} units) -> {', '.join(sorted(reaches.get(place, []))) or '-'}")


def main():
    if sys.argv[1:] == ["--folders"]:
        print_folders(tracked_sources())
        return
    build = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else ROOT / "build"
    sources = tracked_sources()
    problems, depends = check_files(sources)
    symbol_edges(objects_of(build), depends)
    problems += loops_in(depends)
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print(f"structure: {len(sources)} files, no unit over {MAX_LINES} lines, every include down a floor, "
          "no loop between units by includes or symbols")


if __name__ == "__main__":
    main()
