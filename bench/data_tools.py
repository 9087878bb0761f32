#!/usr/bin/python3
"""What data and GIS users wait for, on the largest map a file can hold
(127 paths, 127 ponds of 127 vertices: 2,048,383 pairs), medians of a few
runs:
- pondmap export's pairs table into a GeoPackage, in rows a second, and the
  whole export of examples/;
- the Python module's pairs into numpy against pondmap pairs to CSV read
  back by pandas (round-trip parsing), in one run side by side;
- pondmap.closest over examples/survey against one pondmap closest process.
    python3 bench/data_tools.py [BUILD_DIR]
Needs a build with GDAL and the Python module, and Debian's pandas."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def timed(work, runs=3):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    pondmap_program = os.path.join(build, "pondmap")
    sys.path.insert(0, os.path.join(build, "python"))
    import pandas
    import pondmap
    with tempfile.TemporaryDirectory() as folder:
        big = os.path.join(folder, "big.map")
        with open(big, "w") as out:
            out.write(subprocess.run([sys.executable, os.path.join(ROOT, "bench", "generate_map.py"), "127", "127",
                                      "127"], check=True, stdout=subprocess.PIPE, text=True).stdout)
        gpkg = os.path.join(folder, "pairs.gpkg")
        seconds = timed(lambda: subprocess.run([pondmap_program, "export", "--layers", "pairs", "-o", gpkg, big],
                                               check=True))
        print("export pairs table into GeoPackage: %.2f s, %.0f rows a second" % (seconds, 2048383 / seconds))
        examples = os.path.join(ROOT, "examples")
        whole = timed(lambda: subprocess.run([pondmap_program, "export", "--layers", "all", "-o",
                                              os.path.join(folder, "examples.gpkg"), examples], check=True))
        print("export of examples/, every layer, into GeoPackage: %.3f s" % whole)
        csv_path = os.path.join(folder, "pairs.csv")

        def through_csv():
            subprocess.run([pondmap_program, "pairs", "-o", csv_path, big], check=True)
            pandas.read_csv(csv_path, float_precision="round_trip")

        cli = timed(through_csv, runs=1)
        big_map = pondmap.read(big)
        module = timed(lambda: pondmap.pairs(big_map))
        print("pairs of the largest map: module into numpy %.3f s, pondmap pairs to CSV read by pandas %.2f s: "
              "%.0f times faster" % (module, cli, cli / module))
        survey = os.path.join(ROOT, "examples", "survey")
        maps = pondmap.read_many(survey)
        in_module = timed(lambda: [pondmap.closest(m) for m in maps], runs=9)
        one_process = timed(lambda: subprocess.run([pondmap_program, "closest", "--format", "json", survey],
                                                   check=True, stdout=subprocess.DEVNULL), runs=9)
        print("closest over examples/survey: module %.4f s, one pondmap closest process %.4f s" %
              (in_module, one_process))


if __name__ == "__main__":
    main()
