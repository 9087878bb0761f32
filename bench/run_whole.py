#!/usr/bin/env python3
"""Whole-run benchmark: ponddist against the floor of one write per line.

Generates the largest map a file can hold (127 paths, 127 ponds of 127
vertices) and a mid-size one (40 x 40 x 40), checks that ponddist's output
for them is unchanged, then times ponddist against the floor program fed with
ponddist's own output, interleaved run by run (A B A B ...: this machine's
speed drifts), for three destinations: /dev/null, a regular file, and a pipe
into `cat >/dev/null`. Prints the median of the per-pair ratios with their
range, and ponddist's peak memory.

For the largest map it also times pondmap, interleaved in the same way:
`pondmap closest` against ponddist to /dev/null (no trace is written, so it
should take a small fraction of the time) and against closest_floor, which
only reads the map and sums every pair's cross product; `pondmap pairs`
(CSV) against ponddist into a regular file, on two threads against one, and
as JSON Lines against CSV. Last, 5,000 small maps: closest in one run
against one ponddist per map with xargs -P 2.

With --baseline DIR (the build folder of another ponddist, such as the
single-thread build before a change), that ponddist runs in the same
interleaving, so that both ratios come from one run, with the CPU time
(user + system) per trace line of each; and both run again pinned to one
core (taskset -c 0), to show what the change costs where there is no second
core to overlap with.

  bench/run_whole.py [--build DIR] [--runs N] [--baseline DIR]
"""
import argparse
import hashlib
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate_map  # noqa: E402  (beside this script)

# Output checksums of the generated maps, verified against an independent
# computation when they were recorded.
EXPECTED_SHA256 = {
    (127, 127, 127): "e4af1ffaa58c6f51e2d07f5f013a55e6b9a542347957275be9b57bf94eb7e66d",
    (40, 40, 40): "5ff913e4e24b63f173b6b20c1d405f59503aa6d8e8b750950532c7479b351a39",
}


def generate(sizes, folder):
    path = os.path.join(folder, "map-%dx%dx%d.map" % sizes)
    with open(path, "w") as out:
        subprocess.run([sys.executable, os.path.join(HERE, "generate_map.py"), *map(str, sizes)],
                       stdout=out, check=True)
    return path


def timed(command, destination, scratch, cpu=None):
    """Seconds the command takes with its output on `destination`, and what
    it wrote to standard error. With a list `cpu`, appends the command's own
    user + system CPU seconds to it."""
    start = time.perf_counter()
    if destination == "pipe":
        producer = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        consumer = subprocess.Popen(["cat"], stdin=producer.stdout, stdout=subprocess.DEVNULL)
        producer.stdout.close()
        err = producer.stderr.read()
        _, _, usage = os.wait4(producer.pid, 0)
        producer.returncode = 0
        consumer.wait()
    else:
        target = "/dev/null" if destination == "null" else os.path.join(scratch, "out")
        with open(target, "wb") as out:
            producer = subprocess.Popen(command, stdout=out, stderr=subprocess.PIPE)
            err = producer.stderr.read()
            _, _, usage = os.wait4(producer.pid, 0)
            producer.returncode = 0
    if cpu is not None:
        cpu.append(usage.ru_utime + usage.ru_stime)
    return time.perf_counter() - start, err.decode()


def compare_with_baseline(ponddist, baseline, floor, map_path, output_path, lines, scratch, runs):
    """ponddist and the baseline against the floor, interleaved, per
    destination; then the two against each other pinned to one core."""
    for destination in ("null", "file", "pipe"):
        ours, theirs, ours_cpu, theirs_cpu = [], [], [], []
        for _ in range(runs):
            mine, _ = timed([ponddist, map_path], destination, scratch, ours_cpu)
            other, _ = timed([baseline, map_path], destination, scratch, theirs_cpu)
            _, err = timed([floor, output_path], destination, scratch)
            write_phase = float(re.search(r"write phase: ([\d.]+) s", err).group(1))
            ours.append(mine / write_phase)
            theirs.append(other / write_phase)
        print("  %-5s /floor: ponddist %.3f (%.3f-%.3f), baseline %.3f (%.3f-%.3f); CPU per line %.3f us vs %.3f us"
              % (destination, statistics.median(ours), min(ours), max(ours), statistics.median(theirs),
                 min(theirs), max(theirs), statistics.median(ours_cpu) / lines * 1e6,
                 statistics.median(theirs_cpu) / lines * 1e6))
    for destination in ("null", "file", "pipe"):
        ratios = interleaved_ratios(["taskset", "-c", "0", ponddist, map_path],
                                    ["taskset", "-c", "0", baseline, map_path], destination, scratch, runs)
        print("  %-5s pinned to one core: ponddist / baseline %.3f (%.3f-%.3f)"
              % (destination, statistics.median(ratios), min(ratios), max(ratios)))


def interleaved_ratios(ours, theirs, destination, scratch, runs):
    """Per-pair ratios of the time of `ours` over `theirs`, run in turn."""
    ratios = []
    for _ in range(runs):
        mine, _ = timed(ours, destination, scratch)
        other, _ = timed(theirs, destination, scratch)
        ratios.append(mine / other)
    return ratios


def report(label, ratios):
    median = statistics.median(ratios)
    print("  %s: %.4f (range %.4f-%.4f)%s" % (label, median, min(ratios), max(ratios),
                                              ", 1/%.1f" % (1 / median) if median < 1 else ""))


def pondmap_figures(build, map_path, scratch, runs):
    """pondmap on the largest map: closest against ponddist and against its
    floor, pairs against ponddist, pairs on two threads against one, and
    JSON Lines against CSV; every ratio from interleaved runs."""
    pondmap, ponddist = os.path.join(build, "pondmap"), os.path.join(build, "ponddist")
    closest = [pondmap, "closest", map_path]
    report("pondmap closest / ponddist, /dev/null",
           interleaved_ratios(closest, [ponddist, map_path], "null", scratch, runs))
    report("pondmap closest / closest floor (read, sum every cross product), /dev/null",
           interleaved_ratios(closest, [os.path.join(build, "closest_floor"), map_path], "null", scratch,
                              max(runs, 20)))
    report("pondmap pairs CSV / ponddist, file",
           interleaved_ratios([pondmap, "pairs", map_path], [ponddist, map_path], "file", scratch, runs))
    for destination in ("null", "file"):
        report("pondmap pairs CSV -j 1 / -j 2 (the speed-up), %s" % destination,
               interleaved_ratios([pondmap, "pairs", "-j", "1", map_path], [pondmap, "pairs", "-j", "2", map_path],
                                  destination, scratch, runs))
        report("pondmap pairs JSON Lines / CSV, -j 1, %s" % destination,
               interleaved_ratios([pondmap, "pairs", "-j", "1", "--format", "jsonl", map_path],
                                  [pondmap, "pairs", "-j", "1", map_path], destination, scratch, runs))


def draw_figures(build, map_path, scratch, runs):
    """pondmap draw: seconds, bytes and peak memory for the largest map (at the
    default width and the widest), and for 100 small maps in one picture."""
    pondmap = os.path.join(build, "pondmap")
    folder = os.path.join(scratch, "hundred")
    os.makedirs(folder)
    for i in range(100):
        generate_into(os.path.join(folder, "m%03d.map" % i), (4, 3, 8), i)
    for label, command in (("the largest map", [pondmap, "draw", map_path]),
                           ("the largest map, 20,000 px wide", [pondmap, "draw", "--width", "20000", map_path]),
                           ("100 small maps", [pondmap, "draw", folder])):
        seconds = statistics.median(timed(command, "null", scratch)[0] for _ in range(runs))
        size = len(subprocess.run(command, stdout=subprocess.PIPE, check=True).stdout)
        print("  pondmap draw, %s: %.3f s, %.2f MB, peak memory %d KB"
              % (label, seconds, size / 1e6, peak_memory_kb(command)))


def many_maps_figures(build, scratch, runs):
    """5,000 small maps: pondmap closest in one run against one ponddist per
    map, two at a time with xargs -P 2, as a user would batch them."""
    folder = os.path.join(scratch, "many")
    os.makedirs(folder)
    for i in range(5000):
        generate_into(os.path.join(folder, "m%04d.map" % i), (3, 3, 5), i)
    names = os.path.join(scratch, "names")
    with open(names, "wb") as out:
        out.write(b"".join(os.path.join(folder, "m%04d.map" % i).encode() + b"\0" for i in range(5000)))
    pondmap, ponddist = os.path.join(build, "pondmap"), os.path.join(build, "ponddist")
    ours, theirs = [], []
    for _ in range(max(1, runs // 2)):
        ours.append(timed([pondmap, "closest", folder], "null", scratch)[0])
        theirs.append(timed(["sh", "-c", 'xargs -0 -P 2 -n 1 "$0" <"$1"', ponddist, names], "null", scratch)[0])
    print("  5,000 small maps: pondmap closest %.3f s (one run) against ponddist per map with xargs -P 2 %.2f s"
          % (statistics.median(ours), statistics.median(theirs)))


def generate_into(path, sizes, seed):
    with open(path, "w") as out:
        out.write(generate_map.map_text(*sizes, seed))


def peak_memory_kb(command):
    done = subprocess.run(["/usr/bin/time", "-v", *command], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, check=True)
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr.decode()).group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--baseline", help="build folder of a ponddist to compare with")
    args = parser.parse_args()
    ponddist = os.path.join(args.build, "ponddist")
    floor = os.path.join(args.build, "ponddist_floor")

    with tempfile.TemporaryDirectory() as scratch:
        for sizes, expected in EXPECTED_SHA256.items():
            map_path = generate(sizes, scratch)
            output_path = os.path.join(scratch, "expected.out")
            with open(output_path, "wb") as out:
                subprocess.run([ponddist, map_path], stdout=out, check=True)
            with open(output_path, "rb") as out:
                digest = hashlib.file_digest(out, "sha256").hexdigest()
            lines = sum(1 for _ in open(output_path, "rb"))
            verdict = "unchanged" if digest == expected else "CHANGED (%s)" % digest
            print("map %dx%dx%d: %d output lines, %d bytes, output %s" % (
                *sizes, lines, os.path.getsize(output_path), verdict))
            if digest != expected:
                return 1
            for destination in ("null", "file", "pipe"):
                ratios, whole_ratios = [], []
                for _ in range(args.runs):
                    ours, _ = timed([ponddist, map_path], destination, scratch)
                    whole, err = timed([floor, output_path], destination, scratch)
                    write_phase = float(re.search(r"write phase: ([\d.]+) s", err).group(1))
                    ratios.append(ours / write_phase)
                    whole_ratios.append(ours / whole)
                print("  %-5s ponddist/floor %.3f (range %.3f-%.3f); against the whole floor process %.3f"
                      % (destination, statistics.median(ratios), min(ratios), max(ratios),
                         statistics.median(whole_ratios)))
            print("  peak memory of ponddist: %d KB" % peak_memory_kb([ponddist, map_path]))
            if args.baseline and sizes == (127, 127, 127):
                compare_with_baseline(ponddist, os.path.join(args.baseline, "ponddist"), floor, map_path,
                                      output_path, lines, scratch, args.runs)
            if sizes == (127, 127, 127):
                pondmap_figures(args.build, map_path, scratch, args.runs)
                draw_figures(args.build, map_path, scratch, args.runs)
            os.remove(output_path)
        many_maps_figures(args.build, scratch, args.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
