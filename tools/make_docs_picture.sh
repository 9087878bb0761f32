#!/usr/bin/env bash
# Make the README's picture, docs/lake-district.svg, with the built pondmap;
# with --check, only compare what it would make with what is there, and fail
# when the picture is out of date.
#   tools/make_docs_picture.sh [--check] [PONDMAP]
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
pondmap=${1:-build/pondmap}
picture=docs/lake-district.svg

# Relative paths, so that the titles read the same wherever the tree is.
if $check; then
  "$pondmap" draw --width 640 examples/lake-district.map | cmp - "$picture" ||
    { echo "$picture is out of date: run tools/make_docs_picture.sh"; exit 1; }
else
  "$pondmap" draw --width 640 -o "$picture" examples/lake-district.map
fi
