#!/usr/bin/env bash
# Build the Debian package from build/, check its metadata and contents, run
# lintian on it (any error or warning fails), install it with apt-get, run
# the installed programs and read their manual pages, then remove it again.
# Needs root (as on CI) and a configured build/.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --build --preset default --target ponddist pondmap pondmap_gdal pondmap_render ogr_PondMap _pondmap compressed_docs completions \
  playground_page
rm -f build/ponddist_*.deb
(cd build && cpack >/dev/null)
deb=$(ls build/ponddist_*.deb)

info=$(dpkg-deb -I "$deb")
for field in 'Package: ponddist' 'Section: utils' 'Depends:.*libc6' 'Depends:.*python3-numpy' 'Depends:.*librsvg2-2' \
             'Recommends: fonts-dejavu-core' 'Description: distances from pond'; do
  grep -q "$field" <<<"$info" || { echo "package metadata lacks '$field'"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/ponddist ./usr/bin/pondmap ./usr/share/man/man1/ponddist.1.gz \
            ./usr/share/man/man1/pondmap.1.gz ./usr/share/doc/ponddist/changelog.gz \
            ./usr/share/doc/ponddist/copyright ./usr/lib/pondmap/modules/pondmap-gdal.so \
            ./usr/lib/pondmap/modules/pondmap-render.so ./usr/share/bash-completion/completions/pondmap \
            ./usr/share/zsh/vendor-completions/_pondmap ./usr/share/fish/vendor_completions.d/pondmap.fish \
            ./usr/lib/python3/dist-packages/pondmap/__init__.py \
            ./usr/share/pondmap/pondmap-problem-matcher.json ./usr/share/doc/ponddist/pondmap-playground.html \
            "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/gdalplugins/ogr_PondMap.so"; do
  grep -q " $file\$" <<<"$contents" || { echo "package lacks $file"; exit 1; }
done

# lintian warns that it runs as root; only its findings count.
findings=$(lintian --pedantic -I -E "$deb" 2>&1 | grep -v 'running with root privileges' || true)
echo "${findings:-lintian: no findings}"
if grep -qE '^[EW]: ' <<<"$findings"; then
  echo "lintian reports errors or warnings"
  exit 1
fi

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
trap 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq ponddist >/dev/null' EXIT
/usr/bin/ponddist examples/pond.map | cmp - examples/expected/pond.out
/usr/bin/pondmap closest examples/pond.map >/dev/null
scratch=$(mktemp -d)
/usr/bin/pondmap export -o "$scratch/pond.gpkg" examples/pond.map  # the GDAL module, as installed
/usr/bin/pondmap draw -o "$scratch/pond.pdf" examples/pond.map     # the rendering module
# GDAL finds the driver in its own plugin folder, with no setting.
layers=$(env -u GDAL_DRIVER_PATH ogrinfo -ro examples/pond.map)
for layer in "1: paths" "2: ponds" "3: pond_outlines" "4: vertices" "5: closest"; do
  grep -q "$layer" <<<"$layers" || { echo "ogrinfo, after install, lacks the layer $layer"; exit 1; }
done
rm -rf "$scratch"
(cd / && /usr/bin/python3 -c "import pondmap; assert pondmap.__file__.startswith('/usr/lib/python3/dist-packages/')")
# Minimal images may leave manual pages out on install; read the packaged ones.
for page in ponddist pondmap; do
  dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/man/man1/$page.1.gz" | gzip -d | groff -man -ww -z
done
echo "package $deb: metadata, contents, lintian, install, run and manual pages all fine"
