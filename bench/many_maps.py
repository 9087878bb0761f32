#!/usr/bin/python3
"""What a notebook waits for over many small maps, side by side in one run
(medians of three): 10,000 generated maps of 10 paths and 3 ponds of 3
vertices (900,000 pairs)
- all their pairs into one DataFrame: pondmap.pairs_frame(maps) against
  pondmap pairs piped into pandas (round-trip parsing) and against a frame a
  map concatenated;
- each map's closest pair: pondmap.closest_frame(maps) against pondmap
  closest --format csv piped into pandas;
- the largest map's pairs on two threads against one;
- pondmap.dask.pairs_frame over 20,000 maps (within 2.5) on a local cluster
  of two worker processes against one (where Dask is installed).
    python3 bench/many_maps.py [BUILD_DIR]
Needs the Python module and Debian's pandas."""
import io
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from data_tools import timed  # noqa: E402
from generate_map import map_text  # noqa: E402


def dask_figures(pondmap):
    try:
        import distributed
        import pondmap.dask
    except ImportError:
        return {}
    figures = {}
    with tempfile.TemporaryDirectory() as folder:
        for i in range(20_000):
            with open(os.path.join(folder, f"{i:05d}.map"), "w") as out:
                out.write(map_text(10, 3, 3, seed=i + 1))
        for workers in (1, 2):
            with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                                          dashboard_address=None) as cluster, distributed.Client(cluster):
                work = pondmap.dask.pairs_frame(folder, max_distance=2.5, batch=1000, threads=1)
                figures[f"dask, {workers} worker(s), 20,000 maps"] = timed(work.compute)
    return figures


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    sys.path.insert(0, os.path.join(build, "python"))
    import pandas
    import pondmap
    pondmap_program = os.path.join(build, "pondmap")
    with tempfile.TemporaryDirectory() as folder:
        for i in range(10_000):
            with open(os.path.join(folder, f"{i:05d}.map"), "w") as out:
                out.write(map_text(10, 3, 3, seed=i + 1))
        maps = pondmap.read_many(folder)
        columns = ",".join(pondmap.pairs_frame(maps[:1]).columns)

        def command_line(*args):
            done = subprocess.run([pondmap_program, *args, folder], stdout=subprocess.PIPE, check=True)
            return pandas.read_csv(io.BytesIO(done.stdout), float_precision="round_trip")

        figures = {
            "pairs_frame(maps)": timed(lambda: pondmap.pairs_frame(maps)),
            "pondmap pairs | pandas": timed(lambda: command_line("pairs", "--columns", columns)),
            "concat(pairs_frame(m) for m)": timed(lambda: pandas.concat([pondmap.pairs_frame(m) for m in maps])),
            "closest_frame(maps)": timed(lambda: pondmap.closest_frame(maps)),
            "pondmap closest --format csv | pandas": timed(lambda: command_line("closest", "--format", "csv")),
            "read_many(folder)": timed(lambda: pondmap.read_many(folder)),
        }
    figures.update(dask_figures(pondmap))
    largest = pondmap.Map.__new__(pondmap.Map)
    largest.__setstate__((map_text(127, 127, 127).encode(), b"<largest>"))
    figures["largest map, pairs, threads=1"] = timed(lambda: pondmap.pairs(largest, "all", threads=1))
    figures["largest map, pairs, threads=2"] = timed(lambda: pondmap.pairs(largest, "all", threads=2))
    for name, seconds in figures.items():
        print(f"{name:40s} {seconds:8.3f} s")


if __name__ == "__main__":
    main()
