#!/usr/bin/python3
"""Reads pondmap's exact geometry and its GIS export back with independent
tools: every t, foot and d_segment of the examples and 50 generated maps
against exact rationals (Python's fractions) and against Debian's shapely
(Point.distance(LineString), LineString.project); --max-distance and --top
against a brute-force filter of the full pairs; the GeoJSON read by GDAL's
ogrinfo and by shapely (every geometry built, valid, with the map's
coordinates), and the WKT read back by shapely's wkt.loads. Exits with 77
(skipped) where shapely or ogrinfo is missing.
  check_gis_data.py PONDMAP EXAMPLES_DIR"""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_pondmap_data import random_map  # noqa: E402  (beside this script)

SKIPPED = 77


def run(*args):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE).stdout.decode()


def read_map(path):
    """Paths and ponds of a well-formed map file (the generated ones and the
    examples are)."""
    lines = open(path).read().split("\n")
    at = 0

    def take():
        nonlocal at
        at += 1
        return lines[at - 1]
    paths = []
    for _ in range(int(take())):
        x1, y1, x2, y2 = (int(v) for v in take().split(" ")[:4])
        paths.append(((x1, y1), (x2, y2)))
    ponds = []
    for _ in range(int(take())):
        ponds.append([tuple(int(v) for v in take().split(" ")[:2]) for _ in range(int(take()))])
    return paths, ponds


def exact_geometry(path, vertex):
    """t, the foot and the distance to the segment, as exact rationals (the
    distance squared, since its square root is no rational)."""
    (sx, sy), (ex, ey) = path
    dx, dy, vx, vy = ex - sx, ey - sy, vertex[0] - sx, vertex[1] - sy
    length = dx * dx + dy * dy
    t = Fraction(dx * vx + dy * vy, length)
    foot = (sx + t * dx, sy + t * dy)
    nearest = foot if 0 <= t <= 1 else ((sx, sy) if t < 0 else (ex, ey))
    return t, foot, (vertex[0] - nearest[0]) ** 2 + (vertex[1] - nearest[1]) ** 2


def close(a, b):
    return abs(a - b) <= 1e-12 * max(1.0, abs(b))


def check_columns(pondmap, path, shapely):
    paths, ponds = read_map(path)
    records = [json.loads(line) for line in run(pondmap, "pairs", "--columns", "all", "--format", "jsonl",
                                                path).splitlines()]
    for record in records:
        line = paths[record["path"]]
        vertex = ponds[record["pond"]][record["vertex"]]
        assert (record["x1"], record["y1"], record["x2"], record["y2"]) == line[0] + line[1], record
        if line[0] == line[1]:
            assert record["t"] is None and record["d_segment"] is None and record["foot_x"] is None, record
            continue
        t, foot, squared = exact_geometry(line, vertex)
        # One correctly rounded division of exact integers: the rational's
        # nearest double, to the bit.
        assert record["t"] == float(t) and record["foot_x"] == float(foot[0]), record
        assert record["foot_y"] == float(foot[1]), record
        assert close(record["d_segment"], math.sqrt(squared)), (record, math.sqrt(squared))
        segment = shapely.geometry.LineString(line)
        point = shapely.geometry.Point(vertex)
        assert close(record["d_segment"], point.distance(segment)), record
        assert close(min(1.0, max(0.0, record["t"])), segment.project(point, normalized=True)), record
    return records


def ranking_key(record, by):
    value = record[by]
    return (0 if value is None else 1, 0 if value is None else value, record["order"])


def check_queries(pondmap, path, records):
    for order, record in enumerate(records):
        record["order"] = order
    for by in ("h", "h_exact", "d_segment"):
        values = sorted({r[by] for r in records if r[by] is not None})
        for limit in values[::max(1, len(values) // 3)][:4] + [0.0]:
            kept = run(pondmap, "pairs", "--format", "jsonl", "--columns", "all", "--by", by, "--max-distance",
                       repr(limit), path).splitlines()
            expected = [r for r in records if r[by] is not None and r[by] <= limit]
            assert [json.loads(line)["vertex"] for line in kept] == [r["vertex"] for r in expected], (by, limit)
            assert len(kept) == len(expected), (by, limit)
        for amount in (1, 3, 10):
            document = json.loads(run(pondmap, "closest", "--json", "--top", str(amount), "--by", by, path))
            ranked = [r for r in records if by == "h" or r[by] is not None]
            expected = sorted(ranked, key=lambda r: ranking_key(r, by))[:amount]
            got = document["maps"][0]["top"]["pairs"]
            assert [(p["path"]["index"], p["pond"], p["vertex"]["index"]) for p in got] == \
                [(r["path"], r["pond"], r["vertex"]) for r in expected], (by, amount)
            if amount == 1 and by == "h" and document["maps"][0]["pairs"] > 0:
                closest = document["maps"][0]
                assert (closest["path"]["index"], closest["pond"], closest["vertex"]["index"]) == \
                    (got[0]["path"]["index"], got[0]["pond"], got[0]["vertex"]["index"])


def geometry_counts_from_ogrinfo(path):
    dump = run("ogrinfo", "-ro", "-al", "-q", path)
    counts = {}
    for line in dump.splitlines():
        word = line.strip().split(" ")[0]
        if word in ("POINT", "LINESTRING", "POLYGON"):
            counts[word] = counts.get(word, 0) + 1
    return counts


def check_export(pondmap, maps, folder, shapely):
    geojson = os.path.join(folder, "maps.geojson")
    run(pondmap, "export", "--vertices", "-o", geojson, *maps)
    features = json.load(open(geojson))["features"]
    counts = {}
    for feature in features:
        kind = feature["geometry"]["type"].upper()
        counts[kind] = counts.get(kind, 0) + 1
        geometry = shapely.geometry.shape(feature["geometry"])
        assert geometry.is_valid, feature
        check_coordinates(feature, geometry, [read_map(m) for m in maps])
    assert geometry_counts_from_ogrinfo(geojson) == counts, (geometry_counts_from_ogrinfo(geojson), counts)
    lines = run(pondmap, "export", "--vertices", "--format", "wkt", *maps).splitlines()
    assert lines[0].split("\t")[-1] == "wkt"
    assert len(lines) - 1 == len(features)
    names = lines[0].split("\t")
    for line, feature in zip(lines[1:], features):
        assert shapely.wkt.loads(line.split("\t")[-1]).equals_exact(shapely.geometry.shape(feature["geometry"]), 0)
        # Every layer's fields by the same names as GeoJSON's properties, empty where another layer's; the
        # file's name aside, which TSV escapes.
        row = dict(zip(names, line.split("\t")))
        for name, value in feature["properties"].items():
            if name == "file":
                continue
            written = "" if value is None else value if isinstance(value, str) else repr(value)
            assert row[name] == written, (name, row, feature["properties"])
    return counts


def check_coordinates(feature, geometry, read):
    properties = feature["properties"]
    paths, ponds = read[properties["map"]]
    kind = properties["kind"]
    if kind == "path":
        start, end = paths[properties["path"]]
        assert list(geometry.coords) == ([start] if start == end else [start, end]), feature
    elif kind == "pond":
        points = geometry.exterior.coords if geometry.geom_type == "Polygon" else geometry.coords
        assert {tuple(map(int, p)) for p in points} == set(ponds[properties["pond"]]), feature
    elif kind == "vertex":
        assert list(geometry.coords) == [ponds[properties["pond"]][properties["vertex"]]], feature
    else:
        vertex = ponds[properties["pond"]][properties["vertex"]]
        assert list(geometry.coords)[0] == vertex, feature
        if geometry.geom_type == "LineString":
            _, foot, _ = exact_geometry(paths[properties["path"]], vertex)
            assert list(geometry.coords)[1] == (float(foot[0]), float(foot[1])), feature


def main():
    pondmap, examples = os.path.abspath(sys.argv[1]), sys.argv[2]
    try:
        import shapely.geometry
        import shapely.wkt
    except ImportError:
        print("Debian's python3-shapely is not installed; skipped")
        return SKIPPED
    if shutil.which("ogrinfo") is None:
        print("GDAL's ogrinfo (Debian's gdal-bin) is not installed; skipped")
        return SKIPPED
    with tempfile.TemporaryDirectory() as folder:
        maps = sorted(os.path.join(examples, n) for n in os.listdir(examples) if n.endswith(".map"))
        for seed in range(50):
            maps.append(os.path.join(folder, "random-%d.map" % seed))
            with open(maps[-1], "w") as out:
                out.write(random_map(1000 + seed))
        pairs = 0
        for path in maps:
            records = check_columns(pondmap, path, shapely)
            check_queries(pondmap, path, records)
            pairs += len(records)
        counts = check_export(pondmap, maps, folder, shapely)
    print("%d maps, %d pairs, features %s: all read back as computed" % (len(maps), pairs, counts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
