#!/usr/bin/env bash
# Build the Debian package from build/, check its metadata and contents,
# install it with apt-get, run the installed tool and read its manual page,
# then remove it again. Needs root (as on CI) and a configured build/.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --build --preset default --target ponddist
rm -f build/ponddist_*.deb
(cd build && cpack >/dev/null)
deb=$(ls build/ponddist_*.deb)

info=$(dpkg-deb -I "$deb")
for field in 'Package: ponddist' 'Section: utils' 'Depends: libc6' 'Description: distances from pond'; do
  grep -q "$field" <<<"$info" || { echo "package metadata lacks '$field'"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/ponddist ./usr/share/man/man1/ponddist.1; do
  grep -q " $file\$" <<<"$contents" || { echo "package lacks $file"; exit 1; }
done

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
trap 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq ponddist >/dev/null' EXIT
/usr/bin/ponddist examples/pond.map | cmp - examples/expected/pond.out
# Minimal images may leave manual pages out on install; read the packaged one.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/man1/ponddist.1 | groff -man -ww -z
echo "package $deb: metadata, contents, install, run and manual page all fine"
