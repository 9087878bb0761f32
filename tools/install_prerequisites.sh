#!/usr/bin/env bash
# Install, with apt-get, whatever of the build's and the checks' Debian
# packages this machine lacks, and with --checks the checks' npm packages
# (pinned, in /opt/ponddist-checks, outside the source tree); does nothing
# when everything is there. Needs root, or sudo.
#   install_prerequisites.sh [--programs | --checks]
# --programs: only what ponddist and pondmap's command line need (the
# compiler, CMake and Ninja, CLI11, JSON and TOML), for a first build of the
# programs in a minute or two; the build leaves out the parts whose packages
# are missing (the tests, GDAL, PNG and PDF, Python) until they are there.
# Without an option: everything the build and its tests need.
# --checks: that, and what .ci/run checks with besides.
set -euo pipefail

need=()
command -v g++ >/dev/null || need+=(g++)
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
[ -e /usr/include/CLI/CLI.hpp ] || need+=(libcli11-dev)
# The language server reads and writes JSON-RPC.
[ -e /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)
# A project's settings, pondmap.toml.
[ -e /usr/include/toml++/toml.h ] || need+=(libtomlplusplus-dev)
if [ "${1:-}" != --programs ]; then
  command -v python3 >/dev/null || need+=(python3)
  # Compile results kept between builds of the same sources (the presets use
  # ccache where it is installed).
  command -v ccache >/dev/null || need+=(ccache)
  [ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
  [ -e /usr/include/gmock/gmock.h ] || need+=(libgmock-dev)
  [ -e /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
  # pondmap export writes every vector format through GDAL.
  [ -e /usr/include/gdal/ogrsf_frmts.h ] || need+=(libgdal-dev)
  # The Python module, and its tests (pytest, hypothesis; pip for the
  # install from the source folder).
  [ -e /usr/include/pybind11/pybind11.h ] || need+=(pybind11-dev)
  compgen -G '/usr/include/python3.*/Python.h' >/dev/null || need+=(python3-dev)
  [ -e /usr/lib/python3/dist-packages/numpy ] || need+=(python3-numpy)
  # The module's DataFrames, which its tests and the README's examples build.
  [ -e /usr/lib/python3/dist-packages/pandas ] || need+=(python3-pandas)
  [ -e /usr/lib/python3/dist-packages/pytest ] || need+=(python3-pytest)
  [ -e /usr/lib/python3/dist-packages/hypothesis ] || need+=(python3-hypothesis)
  [ -e /usr/lib/python3/dist-packages/pip ] || need+=(python3-pip)
  [ -e /usr/lib/python3/dist-packages/setuptools ] || need+=(python3-setuptools)
  # pondmap draw's PNG and PDF: librsvg renders the SVG on cairo's surfaces,
  # in DejaVu Sans.
  [ -e /usr/include/librsvg-2.0/librsvg/rsvg.h ] || need+=(librsvg2-dev)
  [ -e /usr/include/cairo/cairo-pdf.h ] || need+=(libcairo2-dev)
  [ -e /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || need+=(fonts-dejavu-core)
  # The picture tests: an XML checker, zlib to read PNG, poppler to read PDF.
  command -v xmllint >/dev/null || need+=(libxml2-utils)
  [ -e /usr/include/zlib.h ] || need+=(zlib1g-dev)
  command -v pdfinfo >/dev/null || need+=(poppler-utils)
  # The GDAL driver's tests: GDAL's own programs and Python bindings, as its
  # users open map files with them.
  command -v ogrinfo >/dev/null || need+=(gdal-bin)
  [ -e /usr/lib/python3/dist-packages/osgeo ] || need+=(python3-gdal)
fi
if [ "${1:-}" = --checks ]; then
  # What .ci/run needs beyond the build and its tests; git lists the files
  # that the style checks look at.
  command -v git >/dev/null || need+=(git)
  # Tests that skip themselves where these are missing.
  command -v parallel >/dev/null || need+=(parallel)
  [ -e /usr/lib/python3/dist-packages/shapely ] || need+=(python3-shapely)
  [ -e /usr/lib/python3/dist-packages/geopandas ] || need+=(python3-geopandas)
  # The notebook and the Dask cluster the Python tests run.
  [ -e /usr/lib/python3/dist-packages/distributed ] || need+=(python3-dask python3-distributed)
  [ -e /usr/lib/python3/dist-packages/nbclient ] || need+=(python3-nbclient python3-nbformat)
  [ -e /usr/lib/python3/dist-packages/ipykernel ] || need+=(python3-ipykernel)
  [ -e /usr/lib/python3/dist-packages/matplotlib ] || need+=(python3-matplotlib)
  # QGIS itself, headless, opening a map through the PondMap driver.
  [ -e /usr/lib/python3/dist-packages/qgis ] || need+=(python3-qgis)
  command -v sqlite3 >/dev/null || need+=(sqlite3)
  # An editor's client of the language server; the shells it completes in.
  command -v nvim >/dev/null || need+=(neovim)
  command -v zsh >/dev/null || need+=(zsh)
  command -v fish >/dev/null || need+=(fish)
  # Microsoft's SARIF checker, from npm.
  command -v npm >/dev/null || need+=(npm)
  # The playground's WebAssembly build: em++ (whose optimiser needs acorn),
  # and fmt's headers in place of the floating-point to_chars its C++
  # library lacks.
  command -v em++ >/dev/null || need+=(emscripten)
  [ -e /usr/share/nodejs/acorn ] || need+=(node-acorn)
  [ -e /usr/include/fmt/format.h ] || need+=(libfmt-dev)
  # The pictures' layout, measured by a browser in the fonts a Debian
  # desktop has.
  command -v chromium >/dev/null || need+=(chromium)
  # The SARIF schema check.
  [ -e /usr/lib/python3/dist-packages/jsonschema ] || need+=(python3-jsonschema)
  command -v clang++ >/dev/null || need+=(clang)
  command -v clang-format >/dev/null || need+=(clang-format)
  command -v clang-tidy >/dev/null || need+=(clang-tidy)
  command -v groff >/dev/null || need+=(groff-base)
  command -v mandoc >/dev/null || need+=(mandoc)
  command -v lintian >/dev/null || need+=(lintian)
  command -v strace >/dev/null || need+=(strace)
  # The CI recipe's tests: its workflow read as YAML, patch(1) for --diff,
  # and pre-commit running the hooks pondmap offers.
  [ -e /usr/lib/python3/dist-packages/yaml ] || need+=(python3-yaml)
  command -v patch >/dev/null || need+=(patch)
  command -v pre-commit >/dev/null || need+=(pre-commit)
  command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
  compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null ||
    need+=(libclang-rt-14-dev)
fi
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${need[@]}" >/dev/null
fi

if [ "${1:-}" = --checks ]; then
  checks=/opt/ponddist-checks
  # Microsoft's SARIF checker; the DevTools driver for draw's HTML page.
  npm_packages=(@microsoft/sarif-multitool@5.7.0 puppeteer-core@21.11.0)
  if [ ! -x "$checks/node_modules/.bin/sarif-multitool" ] || [ ! -d "$checks/node_modules/puppeteer-core" ]; then
    echo "installing into $checks: ${npm_packages[*]}"
    "${as_root[@]}" mkdir -p "$checks"
    "${as_root[@]}" npm install --prefix "$checks" --no-save --no-audit --no-fund --loglevel=error \
      "${npm_packages[@]}" >/dev/null
  fi
fi
