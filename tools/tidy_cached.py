#!/usr/bin/env python3
"""clang-tidy over units, with what it found clean remembered, as ccache
remembers compile results: a unit is read again only where it, a header it
includes, its compile command, the checks asked for, .clang-tidy or
clang-tidy itself changed. Its findings are printed as clang-tidy prints
them, and any finding fails the run.

    tidy_cached.py BUILD_DIR [--checks=CHECKS] UNIT...

BUILD_DIR is a built Ninja build folder (its compile commands name each
unit's flags, its dependency log each unit's headers). Units run on as many
processes as there are processors. What was clean is kept in
$XDG_CACHE_HOME/ponddist/clang-tidy (~/.cache/...); PONDDIST_TIDY_CACHE=off
reads every unit."""
import concurrent.futures
import hashlib
import json
import os
import pathlib
import shlex
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def cache_folder():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return pathlib.Path(base) / "ponddist" / "clang-tidy"


def dependencies(build):
    """Each object's headers, from Ninja's dependency log."""
    listing = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], capture_output=True, text=True,
                             check=True).stdout
    found, current = {}, None
    for line in listing.splitlines():
        if line and not line.startswith(" "):
            current = found.setdefault(line.split(":")[0], [])
        elif line.strip() and current is not None:
            current.append(line.strip())
    return found


def fingerprint(path):
    """What stands for a file's content: the content itself for the
    project's own files, size and time of change for the system's (they
    change with their packages, and are many)."""
    try:
        if pathlib.Path(path).resolve().is_relative_to(ROOT):
            return hashlib.sha256(pathlib.Path(path).read_bytes()).hexdigest()
        status = os.stat(path)
        return "%d:%d" % (status.st_size, status.st_mtime_ns)
    except OSError:
        return "missing"


def keys(build, units, checks):
    """A key for each unit, or None where its dependencies are not known."""
    commands = {}
    for entry in json.loads((build / "compile_commands.json").read_text()):
        commands[str(pathlib.Path(entry["file"]).resolve())] = entry
    deps = dependencies(build)
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
    common = hashlib.sha256((version + checks + (ROOT / ".clang-tidy").read_text()).encode()).hexdigest()
    found = {}
    for unit in units:
        entry = commands.get(str((ROOT / unit).resolve()))
        if entry is None:
            found[unit] = None
            continue
        # The object the command writes: "output" where CMake gives it, else
        # the argument of -o.
        arguments = shlex.split(entry["command"])
        output = entry.get("output") or arguments[arguments.index("-o") + 1]
        headers = deps.get(output)
        if headers is None:
            found[unit] = None
            continue
        # Paths as the clone has them, so that clones elsewhere share keys.
        command = entry["command"].replace(str(ROOT), ".").replace(str(build.resolve()), "BUILD")
        parts = [common, command, unit, fingerprint(ROOT / unit)]
        # Ninja names a header from the build folder ("../lib/parse.h").
        included = [pathlib.Path(h) if pathlib.Path(h).is_absolute() else build / h for h in headers]
        parts += [str(h.resolve()).replace(str(ROOT), ".") + "=" + fingerprint(h) for h in included]
        found[unit] = hashlib.sha256("\n".join(parts).encode()).hexdigest()
    return found


def tidy(build, checks, unit):
    arguments = ["clang-tidy", "-p", str(build), "--quiet"] + ([checks] if checks else []) + [unit]
    done = subprocess.run(arguments, cwd=ROOT, capture_output=True, text=True)
    # clang-tidy counts the warnings it suppressed on standard error; only
    # findings matter.
    said = "\n".join(line for line in (done.stdout + done.stderr).splitlines()
                     if not (line.endswith("warnings generated.") or line.startswith("Suppressed ")
                             or line.startswith("Use -header-filter")))
    return done.returncode == 0 and not said.strip(), said


def main():
    build = pathlib.Path(sys.argv[1])
    checks = next((a for a in sys.argv[2:] if a.startswith("--checks=")), "")
    units = [a for a in sys.argv[2:] if not a.startswith("--checks=")]
    caching = os.environ.get("PONDDIST_TIDY_CACHE", "on") != "off"
    folder = cache_folder()
    unit_keys = keys(build, units, checks) if caching else dict.fromkeys(units)
    wanted = [u for u in units if unit_keys[u] is None or not (folder / unit_keys[u]).exists()]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for unit, (clean, said) in zip(wanted, pool.map(lambda u: tidy(build, checks, u), wanted)):
            if said.strip():
                print(said)
            if not clean:
                failed += 1
            elif caching and unit_keys[unit] is not None:
                folder.mkdir(parents=True, exist_ok=True)
                (folder / unit_keys[unit]).touch()
    print("clang-tidy: %d of %d units read (the others unchanged since found clean), %d with findings"
          % (len(wanted), len(units), failed), file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
