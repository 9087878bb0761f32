#!/usr/bin/env bash
# Format and lint: clang-format must leave every C++ file as it is,
# clang-tidy (.clang-tidy) must find nothing, and groff and mandoc must
# render the manual pages without a warning. Needs the compile commands of
# a configured build/ (cmake --preset default).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cc' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} files as formatted"

[ -f build/compile_commands.json ] || cmake --preset default >/dev/null
mapfile -t units < <(git ls-files '*.cc')
printf '%s\n' "${units[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p build --quiet
echo "clang-tidy: ${#units[@]} files without findings"

# Small functions: none over 40 lines in the programs and the library (tests,
# whose tables run long, and benchmarks aside).
mapfile -t code < <(printf '%s\n' "${units[@]}" | grep -E '^(lib|programs)/' | grep -v -E '_(test|benchmark)\.cc$')
printf '%s\n' "${code[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p build --quiet --warnings-as-errors='*' \
  -checks='-*,readability-function-size' \
  -config='{CheckOptions: [{key: readability-function-size.LineThreshold, value: 40}]}'
echo "function size: ${#code[@]} files without a function over 40 lines"
tools/check_structure.py

pages=(man/ponddist.1 man/pondmap.1)
warnings=$(groff -man -ww -z "${pages[@]}" 2>&1)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
echo "groff: manual pages without warnings"
warnings=$(mandoc -T lint -W warning "${pages[@]}" 2>&1) || true
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
echo "mandoc: manual pages without warnings"
