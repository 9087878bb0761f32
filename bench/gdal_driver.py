#!/usr/bin/python3
"""What GIS users wait for through the PondMap driver, side by side in one
run (medians of three):
- the largest map (127 paths, 127 ponds of 127 vertices: 2,048,383 pairs)
  with its pairs into a GeoPackage: ogr2ogr through the driver against
  pondmap export --layers all;
- ogrinfo -al -so on a folder of 5,000 generated maps.
    python3 bench/gdal_driver.py [BUILD_DIR]
Needs the built driver (BUILD_DIR/gdalplugins) and GDAL's programs."""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from data_tools import timed  # noqa: E402
from generate_map import map_text  # noqa: E402


def quietly(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


def into_new(out, *command):
    """Runs a command that makes `out`, from no `out`: overwriting a
    GeoPackage drops its tables row by row first, which would time SQLite
    rather than the program, and the two programs overwrite differently."""
    if os.path.exists(out):
        os.remove(out)
    quietly(*command)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    os.environ["GDAL_DRIVER_PATH"] = os.path.join(build, "gdalplugins")
    pondmap = os.path.join(build, "pondmap")
    with tempfile.TemporaryDirectory() as scratch:
        largest = os.path.join(scratch, "largest.map")
        with open(largest, "w") as out:
            out.write(map_text(127, 127, 127))
        out = os.path.join(scratch, "out.gpkg")
        figures = {
            "ogr2ogr out.gpkg largest.map -oo PAIRS=YES": timed(
                lambda: into_new(out, "ogr2ogr", out, largest, "-oo", "PAIRS=YES")),
            "pondmap export --layers all -o out.gpkg largest.map": timed(
                lambda: into_new(out, pondmap, "export", "--layers", "all", "-o", out, largest)),
        }
        folder = os.path.join(scratch, "maps")
        os.mkdir(folder)
        for i in range(5_000):
            with open(os.path.join(folder, f"{i:04d}.map"), "w") as map_file:
                map_file.write(map_text(10, 3, 3, seed=i + 1))
        figures["ogrinfo -ro -al -so, 5,000 maps"] = timed(lambda: quietly("ogrinfo", "-ro", "-al", "-so", folder))
    for name, seconds in figures.items():
        print(f"{name:<55} {seconds:8.3f} s")


if __name__ == "__main__":
    main()
