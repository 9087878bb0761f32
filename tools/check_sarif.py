#!/usr/bin/python3
"""pondmap check's SARIF for every test map, validated against the SARIF
2.1.0 schema (Draft 4) with Debian's python3-jsonschema. The schema is the
standard's own, kept outside the project, beside it in shared/schemas (or
where SARIF_SCHEMA names it); a missing schema or module fails the check.
  check_sarif.py PONDMAP"""
import glob
import json
import os
import subprocess
import sys

import jsonschema

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SCHEMA = os.path.join(ROOT, "..", "shared", "schemas", "sarif-schema-2.1.0.json")


def main():
    pondmap = sys.argv[1]
    schema_path = os.environ.get("SARIF_SCHEMA", DEFAULT_SCHEMA)
    if not os.path.exists(schema_path):
        sys.exit("check_sarif: no SARIF schema at %s (set SARIF_SCHEMA)" % schema_path)
    with open(schema_path) as schema_file:
        validator = jsonschema.Draft4Validator(json.load(schema_file))
    maps = sorted(glob.glob(os.path.join(ROOT, "tests", "*", "*.map")) + glob.glob(os.path.join(ROOT, "examples", "*.map")))
    if not maps:
        sys.exit("check_sarif: no test maps found")
    done = subprocess.run([pondmap, "check", "--format", "sarif", *maps, "missing.map"], stdout=subprocess.PIPE)
    document = json.loads(done.stdout)
    errors = sorted(validator.iter_errors(document), key=lambda error: list(error.path))
    for error in errors:
        print("%s: %s" % ("/".join(map(str, error.path)), error.message))
    if errors:
        sys.exit(1)
    results = document["runs"][0]["results"]
    print("SARIF: %d maps, %d results, valid against the SARIF 2.1.0 schema" % (len(maps) + 1, len(results)))


if __name__ == "__main__":
    main()
