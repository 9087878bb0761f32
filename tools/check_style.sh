#!/usr/bin/env bash
# Format and lint: clang-format must leave every C++ file as it is,
# clang-tidy (.clang-tidy) must find nothing, no function of the programs
# and the library may pass 40 lines, the structure's rules must hold
# (tools/check_structure.py), and groff and mandoc must render the manual
# pages without a warning. Needs a built build/ (cmake --workflow --preset
# default): its compile commands for clang-tidy, its objects for the
# structure's symbols.
set -euo pipefail
cd "$(dirname "$0")/.."

# The tracked files matching the patterns, one per line. A check over no
# files would pass on nothing, so failing to list them, or finding none,
# ends the check. (Called as `x=$(list_files ...)`, whose failure set -e
# sees; a process substitution's failure it would not.)
list_files() {
  local listed
  listed=$(git ls-files -- "$@") || { echo "check_style: git cannot list the files $*" >&2; return 1; }
  [ -n "$listed" ] || { echo "check_style: no tracked file matches $*" >&2; return 1; }
  printf '%s\n' "$listed"
}

listing=$(list_files '*.cc' '*.h')
mapfile -t sources <<<"$listing"
clang-format --dry-run --Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} files as formatted"

[ -f build/compile_commands.json ] || cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
# One pass over every unit. In the programs and the library (tests, whose
# tables run long, and benchmarks aside) it also holds functions to 40 lines
# (the threshold is in .clang-tidy).
# The browser build's units (wasm/) are left to em++, which builds them with
# the same warnings as errors: clang-tidy cannot follow its compile commands.
listing=$(list_files '*.cc' | grep -v '^wasm/')
mapfile -t units <<<"$listing"
listing=$(list_files 'lib/*.cc' 'programs/*.cc' 'python/*.cc' 'gdal_driver/*.cc' | grep -v -E '_(test|benchmark)\.cc$')
mapfile -t code <<<"$listing"
listing=$(printf '%s\n' "${units[@]}" | grep -E '(_test\.cc|^tests/.*\.cc)$')
mapfile -t tests <<<"$listing"
listing=$(printf '%s\n' "${units[@]}" | grep -v -x -F -f <(printf '%s\n' "${code[@]}" "${tests[@]}"))
mapfile -t others <<<"$listing"
# What clang-tidy found clean is remembered (tools/tidy_cached.py): a unit is
# read again where it, a header of it, its flags or the checks changed.
tools/tidy_cached.py build --checks=readability-function-size "${code[@]}" &
sized=$!
# The tests run under AddressSanitizer and UndefinedBehaviorSanitizer (.ci/run),
# which find in them at run time what the static analyzer looks for; its
# walk through every path of GoogleTest's assertion macros took two thirds
# of the tests' lint time. Every other check reads them.
tools/tidy_cached.py build '--checks=-clang-analyzer-*' "${tests[@]}" &
tested=$!
tools/tidy_cached.py build "${others[@]}"
wait "$sized"
wait "$tested"
echo "clang-tidy: ${#units[@]} files without findings (the ${#tests[@]} of the tests without the static analyzer), none of the ${#code[@]} of the programs and the library with a function over 40 lines"
tools/check_structure.py

pages=(man/ponddist.1 man/pondmap.1)
warnings=$(groff -man -ww -z "${pages[@]}" 2>&1)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
echo "groff: manual pages without warnings"
warnings=$(mandoc -T lint -W warning "${pages[@]}" 2>&1) || true
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
echo "mandoc: manual pages without warnings"
