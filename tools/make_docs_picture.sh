#!/usr/bin/env bash
# Make the README's pictures with the built pondmap: docs/lake-district.svg
# (one map) and docs/survey.svg (the nine maps of examples/survey in one
# picture); with --check, only compare what it would make with what is
# there, and fail when a picture is out of date.
#   tools/make_docs_picture.sh [--check] [PONDMAP]
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
pondmap=$(realpath "${1:-build/pondmap}")

# Relative paths, so that the titles read the same wherever the tree is.
lake() { "$pondmap" draw --width 640 examples/lake-district.map; }
survey() { (cd examples/survey && "$pondmap" draw -- *.map); }

status=0
for picture in lake:docs/lake-district.svg survey:docs/survey.svg; do
  make=${picture%%:*} file=${picture#*:}
  if $check; then
    "$make" | cmp -s - "$file" || { echo "$file is out of date: run tools/make_docs_picture.sh"; status=1; }
  else
    "$make" >"$file.new" && mv "$file.new" "$file"
  fi
done
exit $status
