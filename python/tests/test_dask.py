"""pondmap.dask on a real cluster, started as a user starts one: a dask
scheduler and two dask worker processes on this machine (ports chosen by
the system), a Client to it, 2,000 generated maps; one worker is killed
while the work runs, and the result is still complete and equal to the one
pondmap gives in this process. Skipped where Dask is not installed."""
import json
import os
import shutil
import signal
import subprocess
import sys
import time

import pytest

if shutil.which("dask") is None:
    pytest.skip("no dask command", allow_module_level=True)
distributed = pytest.importorskip("distributed")
dask = pytest.importorskip("dask")
import pondmap  # noqa: E402
import pondmap.dask  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "bench"))
from generate_map import map_text  # noqa: E402


def start(*args, folder):
    """A dask command, in a session of its own so that it and its nanny's
    worker can be killed together, its output to a log in `folder`."""
    log = open(os.path.join(folder, args[0] + str(time.monotonic_ns()) + ".log"), "w")
    return subprocess.Popen(["dask", *args], stdout=log, stderr=subprocess.STDOUT, start_new_session=True)


@pytest.fixture
def cluster(tmp_path):
    scheduler_file = str(tmp_path / "scheduler.json")
    processes = [start("scheduler", "--port", "0", "--dashboard-address", ":0", "--scheduler-file",
                       scheduler_file, folder=tmp_path)]
    deadline = time.monotonic() + 60
    while not os.path.exists(scheduler_file) and time.monotonic() < deadline:
        time.sleep(0.1)
    for _ in range(2):
        processes.append(start("worker", "--scheduler-file", scheduler_file, "--nworkers", "1", "--nthreads",
                               "1", "--dashboard-address", ":0", "--no-nanny", folder=tmp_path))
    client = distributed.Client(scheduler_file=scheduler_file, timeout=60)
    client.wait_for_workers(2, timeout=60)
    yield client, processes
    client.close()
    for process in processes:
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def test_a_cluster_measures_what_one_process_does_even_when_a_worker_dies(cluster, tmp_path):
    client, processes = cluster
    folder = tmp_path / "maps"
    folder.mkdir()
    for i in range(2000):
        (folder / f"{i:04d}.map").write_text(map_text(12, 4, 6, seed=i + 1))
    maps = pondmap.read_many(folder)
    expected_closest = pondmap.closest_frame(maps)
    expected_pairs = pondmap.pairs_frame(maps)
    expected_pairs = expected_pairs[expected_pairs["h"] <= 3.0].reset_index(drop=True)

    closest = pondmap.dask.closest_frame(str(folder), batch=10)
    pairs = pondmap.dask.pairs_frame(str(folder), max_distance=3.0, batch=10)
    futures = client.compute(closest.to_delayed() + pairs.to_delayed())
    # One worker goes once the first partition is done, the rest still to do.
    distributed.wait(futures, return_when="FIRST_COMPLETED")
    left = sum(not future.done() for future in futures)
    os.killpg(processes[2].pid, signal.SIGKILL)
    parts = client.gather(futures)
    assert left > 0, "the work was done before the worker went"
    import pandas
    got_closest = pandas.concat(parts[:closest.npartitions])
    got_pairs = pandas.concat(parts[closest.npartitions:]).reset_index(drop=True)
    assert got_closest.equals(expected_closest)
    assert json.dumps(got_pairs.to_dict("list")) == json.dumps(expected_pairs.to_dict("list"))
    # As a user computes it.
    assert closest.compute().equals(expected_closest)
