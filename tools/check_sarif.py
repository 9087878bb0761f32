#!/usr/bin/python3
"""pondmap check's SARIF, validated two ways: against the SARIF 2.1.0 schema
(Draft 4) with Debian's python3-jsonschema, and by Microsoft's SARIF checker
(`sarif-multitool validate`, installed by tools/install_prerequisites.sh
--checks), which also holds the document to the standard's rules beyond
the schema (a rule id for every result, URIs that resolve). The SARIF is
that of every test map, named absolutely, and of maps with hostile names
(spaces, "%", "#", ":", bytes that are not UTF-8) named relatively, and of
standard input. Errors fail the check, and so does any warning but
SARIF2005 (the tool has no web address to give as informationUri) and
SARIF2017 on a result about a file that cannot be opened or read (it has
no lines, so no region to give).

The schema is the standard's own, kept outside the project, beside it in
shared/schemas (or where SARIF_SCHEMA names it); a missing schema, module or
checker fails the check.
  check_sarif.py PONDMAP"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

import jsonschema

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SCHEMA = os.path.join(ROOT, "..", "shared", "schemas", "sarif-schema-2.1.0.json")
DEFAULT_MULTITOOL = "/opt/ponddist-checks/node_modules/.bin/sarif-multitool"
ALLOWED_WARNINGS = {"SARIF2005"}
WHOLE_FILE_RULES = {"cannot-open", "cannot-read"}
HOSTILE_NAMES = [b"with space.map", b"per%cent.map", b"hash#tag.map", b"co:lon.map", b"caf\xc3\xa9.map",
                 b"not-utf8-\xff.map", b"-dash.map"]


def sarif_of(pondmap, maps, cwd, stdin=None):
    done = subprocess.run([pondmap, "check", "--format", "sarif", "--", *maps], stdout=subprocess.PIPE,
                          cwd=cwd, stdin=stdin, check=False)
    return done.stdout


def schema_errors(validator, document):
    errors = sorted(validator.iter_errors(document), key=lambda error: list(error.path))
    return ["%s: %s" % ("/".join(map(str, error.path)), error.message) for error in errors]


def is_allowed(line, document):
    if any(": warning %s:" % allowed in line for allowed in ALLOWED_WARNINGS):
        return True
    result = re.search(r": warning SARIF2017: runs\[0\]\.results\[(\d+)\]", line)
    return bool(result) and document["runs"][0]["results"][int(result.group(1))]["ruleId"] in WHOLE_FILE_RULES


def checker_findings(multitool, path, document):
    done = subprocess.run([multitool, "validate", path], capture_output=True, text=True, check=False)
    findings = [line for line in done.stdout.splitlines() if re.search(r": (error|warning) SARIF\d+", line)]
    if done.returncode != 0 and not findings:
        findings = ["sarif-multitool failed: " + (done.stderr or done.stdout).strip()]
    return [line for line in findings if not is_allowed(line, document)]


def documents(pondmap, scratch):
    maps = sorted(glob.glob(os.path.join(ROOT, "tests", "*", "*.map")) + glob.glob(os.path.join(ROOT, "examples", "*.map")))
    if not maps:
        sys.exit("check_sarif: no test maps found")
    yield "test maps", sarif_of(pondmap, maps + ["missing.map"], scratch)
    hostile = os.fsencode(scratch)
    for name in HOSTILE_NAMES:
        with open(os.path.join(hostile, name), "wb") as out:
            out.write(b"1\n0  0 10 0\n1\n2\n0 5\n")
    yield "hostile names", sarif_of(pondmap, [os.fsdecode(name) for name in HOSTILE_NAMES], scratch)
    with open(os.path.join(hostile, HOSTILE_NAMES[0]), "rb") as map_file:
        yield "standard input", sarif_of(pondmap, ["-"], scratch, stdin=map_file)


def main():
    pondmap = os.path.abspath(sys.argv[1])
    schema_path = os.environ.get("SARIF_SCHEMA", DEFAULT_SCHEMA)
    multitool = os.environ.get("SARIF_MULTITOOL", DEFAULT_MULTITOOL)
    for needed, what in ((schema_path, "SARIF schema (set SARIF_SCHEMA)"),
                         (multitool, "sarif-multitool (tools/install_prerequisites.sh --checks)")):
        if not os.path.exists(needed):
            sys.exit("check_sarif: no %s at %s" % (what, needed))
    with open(schema_path) as schema_file:
        validator = jsonschema.Draft4Validator(json.load(schema_file))
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        for what, sarif in documents(pondmap, scratch):
            path = os.path.join(scratch, "check.sarif")
            with open(path, "wb") as out:
                out.write(sarif)
            document = json.loads(sarif)
            found = schema_errors(validator, document) + checker_findings(multitool, path, document)
            problems += ["%s: %s" % (what, finding) for finding in found]
            results = len(document["runs"][0]["results"])
            print("SARIF of %s: %d results%s" % (what, results, "" if found else ", valid"))
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print("SARIF: valid against the SARIF 2.1.0 schema and by sarif-multitool")


if __name__ == "__main__":
    main()
