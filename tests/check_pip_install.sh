#!/usr/bin/env bash
# pip installs the Python module from the source folder, offline, with
# Debian's setuptools, building through CMake; the module it installs then
# measures as pondmap does. With BUILD_DIR, the module is the one that build
# folder holds (setup.py's PONDMAP_BUILD_DIR), so that the library is not
# built a second time; without, pip builds it as a user's pip does.
#   check_pip_install.sh SOURCE_DIR [BUILD_DIR]
set -euo pipefail
source_dir=$1
[ -n "${2:-}" ] && export PONDMAP_BUILD_DIR=$2
python=/usr/bin/python3
"$python" -m pip --version >/dev/null 2>&1 || { echo "Debian's python3-pip is not installed; skipped"; exit 77; }
target=$(mktemp -d)
trap 'rm -rf "$target"' EXIT
"$python" -m pip install --quiet --no-build-isolation --no-deps --no-index --target "$target" "$source_dir" \
  2>&1 | grep -v "Running pip as the 'root' user" || true
cd "$target"
PYTHONPATH="$target" "$python" -c "
import pondmap, sys
assert pondmap.__file__.startswith('$target'), pondmap.__file__
assert pondmap.closest(sys.argv[1])['text'] == '4.000000'
print('pip installed pondmap', pondmap.__file__)" "$source_dir/examples/pond.map"
