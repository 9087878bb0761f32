#!/usr/bin/python3
"""pondmap export's GDAL layers, read back as GIS and data users read them:
the examples and 200 generated maps written in every format export writes
through GDAL, every layer read by GDAL's ogrinfo and by geopandas with the
geometry type and the column types it should have; each vertex's distance
checked against the pairs pondmap pairs writes, and each closest line
against closest's JSON; the coordinate reference system, origin and cell
read back; the pairs table of the largest map asked by sqlite3; and the
README's pandas example read bit for bit. Exits with 77 (skipped) where
pondmap has no GDAL, or geopandas, ogrinfo or sqlite3 is missing.
  check_gis_layers.py PONDMAP EXAMPLES_DIR"""
import csv
import io
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_pondmap_data import random_map  # noqa: E402  (beside this script)

SKIPPED = 77
# Each layer's geometry type and columns, with the kind of values each holds:
# i whole numbers, f reals, s text; the columns that may be empty (NULL).
LAYERS = {
    "paths": ("LineString", "map:i file:s path:i x1:i y1:i x2:i y2:i length:f", set()),
    "ponds": ("Polygon", "map:i file:s pond:i vertices:i area:f perimeter:f", set()),
    "pond_outlines": ("LineString", "map:i file:s pond:i vertices:i perimeter:f", set()),
    "vertices": ("Point", "map:i file:s pond:i vertex:i x:i y:i h:f path:i", {"h", "path"}),
    "closest": ("LineString", "map:i file:s path:i pond:i vertex:i h:f h_exact:f text:s", set()),
}
# Every format export writes through GDAL: the -o name (a file of all the
# layers, or a folder of a file a layer with that extension), and whether
# its reals read back to the bit (GDAL writes a Shapefile's, GML's and
# CSV's with 15 significant digits, and GeoJSONSeq's rounds away a run of
# zeros or nines; none has an option for more).
FORMATS = [("GPKG", "maps.gpkg", True), ("SQLite", "maps.sqlite", True), ("FlatGeobuf", "fgb", True),
           ("ESRI Shapefile", "shp", False), ("GeoJSONSeq", "geojsonl", False), ("GML", "maps.gml", False),
           ("CSV", "csv", False)]


def run(*args, **keywords):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE, **keywords).stdout.decode()


def pick_min(a, b):
    """ponddist's minimum: a NaN, once there, stays."""
    return math.nan if math.isnan(a) or math.isnan(b) else min(a, b)


def vertex_distances(pondmap, maps):
    """Each vertex's smallest h over the paths with a line, from pairs' CSV,
    by (map, pond, vertex): the first path's h where none came before, or
    where what came before was NaN."""
    rows = csv.DictReader(io.StringIO(run(pondmap, "pairs", "--columns", "map,path,pond,vertex,x1,y1,x2,y2,h",
                                          *maps)))
    smallest = {}
    for row in rows:
        if (row["x1"], row["y1"]) == (row["x2"], row["y2"]):
            continue
        key = (int(row["map"]), int(row["pond"]), int(row["vertex"]))
        h = float(row["h"]) if row["h"] else math.nan
        before = smallest.get(key, (math.nan, None))
        now = h if math.isnan(before[0]) else pick_min(before[0], h)
        changed = before[1] is None or not (now == before[0] or (math.isnan(now) and math.isnan(before[0])))
        smallest[key] = (now, int(row["path"]) if changed else before[1])
    return smallest


def check_types(frame, layer, where):
    geometry, columns, nullable = LAYERS[layer]
    assert set(frame.geom_type.dropna()) <= {geometry}, (where, layer, set(frame.geom_type))
    for column in columns.split():
        name, kind = column.split(":")
        values = frame[name]
        if kind == "s":
            assert values.dtype == object, (where, layer, name, values.dtype)
        elif kind == "f":
            assert values.dtype.kind == "f", (where, layer, name, values.dtype)
        elif values.isna().any():  # a whole-number column with NULLs is read as reals
            assert name in nullable and all(v == int(v) for v in values.dropna()), (where, layer, name)
        else:
            assert values.dtype.kind == "i", (where, layer, name, values.dtype)


def same(a, b, exact):
    """Equal to the bit; or where the format keeps reals as decimal text
    of 15 significant digits (a Shapefile's DBF, GML, CSV, GeoJSONSeq), as
    near as that text can be."""
    if math.isnan(a) or math.isnan(b):
        return math.isnan(a) and math.isnan(b)
    return a == b if exact else math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-15)


def check_layer_values(frame, layer, distances, closest, exact, driver):
    if layer == "vertices":
        for row in frame.itertuples():
            h, path = distances.get((row.map, row.pond, row.vertex), (math.nan, None))
            assert same(h, row.h, exact), (row, h, exact)
            assert (path is None and math.isnan(row.path)) or path == row.path, (row, path)
            assert (row.geometry.x, row.geometry.y) == (row.x, row.y), row
    if layer == "closest":
        assert len(frame) == len([m for m in closest if "foot" in m]), (len(frame), len(closest))
        for row in frame.itertuples():
            expected = closest[row.map]
            assert (row.path, row.pond, row.vertex) == \
                (expected["path"]["index"], expected["pond"], expected["vertex"]["index"]), row
            assert same(row.h, expected["distance"], exact) and row.text == expected["text"], row
            foot = expected["foot"] or expected["vertex"]["at"]
            if foot == expected["vertex"]["at"] and driver != "FlatGeobuf":
                # No line from a vertex on its path's line: no geometry
                # (FlatGeobuf and KML, which drop a feature without one,
                # keep two points at one place).
                assert row.geometry is None or row.geometry.is_empty, (driver, row)
                continue
            coordinates = [c for point in row.geometry.coords for c in point]
            wanted = list(expected["vertex"]["at"]) + list(foot)
            assert all(same(a, b, exact) for a, b in zip(coordinates, wanted)), (coordinates, expected)


def check_format(pondmap, maps, folder, driver, name, exact, distances, closest, geopandas):
    output = os.path.join(folder, name)
    run(pondmap, "export", "--format", driver, "--vertices", "-o", output, *maps)
    for layer in LAYERS:
        source = output if "." in name else os.path.join(output, layer + "." + name)
        info = run("ogrinfo", "-ro", "-so", source, layer if "." in name else source.rsplit("/")[-1][:-len(name) - 1])
        geometry = {"LineString": "Line String"}.get(LAYERS[layer][0], LAYERS[layer][0])
        assert "Geometry: " + geometry in info or driver in ("CSV", "GML"), (driver, info)
        frame = geopandas.read_file(source, layer=layer if "." in name else None)
        assert ("Feature Count: %d" % len(frame)) in info, (driver, info, len(frame))
        check_types(frame, layer, driver)
        check_layer_values(frame, layer, distances, closest, exact, driver)


def layer_of(feature):
    kind = feature["properties"]["kind"]
    if kind == "pond":
        return "ponds" if feature["geometry"]["type"] == "Polygon" else "pond_outlines"
    return {"path": "paths", "vertex": "vertices"}.get(kind, kind)


def check_own_geojson(pondmap, maps, folder, geopandas):
    """export's own GeoJSON has each layer's fields, named and valued as
    the GeoPackage's (a NULL as null)."""
    features = json.loads(run(pondmap, "export", "--vertices", *maps))["features"]
    run(pondmap, "export", "--vertices", "-o", os.path.join(folder, "own.gpkg"), *maps)
    for layer, (_, columns, _) in LAYERS.items():
        names = [column.split(":")[0] for column in columns.split()]
        own = [f["properties"] for f in features if layer_of(f) == layer]
        assert all(list(p) == ["kind"] + names for p in own), (layer, own[:1], names)
        frame = geopandas.read_file(os.path.join(folder, "own.gpkg"), layer=layer)
        assert len(frame) == len(own), (layer, len(frame), len(own))
        for row, properties in zip(frame.itertuples(), own):
            for name in names:
                value, wanted = properties[name], getattr(row, name)
                assert (value is None and wanted != wanted) or value == wanted, (layer, name, value, wanted)


def check_kml(pondmap, maps, folder, closest):
    """KML holds longitude and latitude alone: the grid placed in UTM and
    reprojected; every field in its place (the driver's own Name and
    Description come first), read by GDAL's Python bindings."""
    from osgeo import ogr
    output = os.path.join(folder, "maps.kml")
    run(pondmap, "export", "--crs", "EPSG:32633", "--origin", "500000,4649776", "--cell", "10", "-o", output, *maps)
    dataset = ogr.Open(output)  # held: its layers die with it
    layer = dataset.GetLayerByName("closest")
    expected = [m for m in closest if "foot" in m]
    assert layer.GetFeatureCount() == len(expected), (layer.GetFeatureCount(), len(expected))
    for feature, want in zip(layer, expected):
        got = tuple(feature.GetField(name) for name in ("map", "path", "pond", "vertex", "text"))
        assert tuple(int(v) if isinstance(v, str) and v.isdigit() else v for v in got) == \
            (want["index"], want["path"]["index"], want["pond"], want["vertex"]["index"], want["text"]), (got, want)
        assert same(float(feature.GetField("h")), want["distance"], False), (feature.GetField("h"), want)


def check_placed(pondmap, folder, example, geopandas):
    output = os.path.join(folder, "placed.gpkg")
    run(pondmap, "export", "--crs", "EPSG:32633", "--origin", "500000,4649776", "--cell", "10", "-o", output, example)
    info = run("ogrinfo", "-ro", "-so", output, "paths")
    assert "WGS 84 / UTM zone 33N" in info, info
    paths = geopandas.read_file(output, layer="paths")
    assert paths.crs.to_epsg() == 32633, paths.crs
    for row in paths.itertuples():
        assert list(row.geometry.coords)[0] == (500000 + row.x1 * 10, 4649776 + row.y1 * 10), row


def check_largest(pondmap, folder):
    """sqlite3 on the pairs table of the largest map a file can hold: the
    count and the smallest h, as pairs gives them."""
    big = os.path.join(folder, "big.map")
    with open(big, "w") as out:
        out.write(run(sys.executable, os.path.join(os.path.dirname(__file__), "..", "bench", "generate_map.py"),
                      "127", "127", "127"))
    output = os.path.join(folder, "big.gpkg")
    run(pondmap, "export", "--layers", "pairs", "-o", output, big)
    count, smallest = run("sqlite3", output, "select count(*), min(h) from pairs").strip().split("|")
    records = list(csv.DictReader(io.StringIO(run(pondmap, "pairs", "--columns", "h", big))))
    heights = [float(row["h"]) for row in records if row["h"]]
    rows = len(records)
    assert int(count) == rows, (count, rows)
    assert float(smallest) == min(heights), (smallest, min(heights))
    return rows


def check_pandas_reads_exactly(pondmap, example):
    """The README's example: pandas with round-trip parsing reads each
    number as the double pondmap wrote."""
    import pandas
    text = run(pondmap, "pairs", example)
    frame = pandas.read_csv(io.StringIO(text), float_precision="round_trip")
    for row, record in zip(frame.itertuples(), csv.DictReader(io.StringIO(text))):
        for column in ("alpha", "c", "ainitial", "h", "h_exact"):
            value = float(record[column]) if record[column] else math.nan
            got = getattr(row, column)
            assert (math.isnan(value) and math.isnan(got)) or value == got, (column, value, got)


def main():
    pondmap, examples = os.path.abspath(sys.argv[1]), sys.argv[2]
    if "GPKG" not in run(pondmap, "export", "--help"):
        print("this pondmap is built without GDAL; skipped")
        return SKIPPED
    try:
        import geopandas
    except ImportError:
        print("Debian's python3-geopandas is not installed; skipped")
        return SKIPPED
    for tool in ("ogrinfo", "sqlite3"):
        if shutil.which(tool) is None:
            print("%s is not installed; skipped" % tool)
            return SKIPPED
    with tempfile.TemporaryDirectory() as folder:
        maps = sorted(os.path.join(examples, n) for n in os.listdir(examples) if n.endswith(".map"))
        for seed in range(200):
            maps.append(os.path.join(folder, "random-%d.map" % seed))
            with open(maps[-1], "w") as out:
                out.write(random_map(5000 + seed))
        distances = vertex_distances(pondmap, maps)
        closest = json.loads(run(pondmap, "closest", "--format", "json", *maps))["maps"]
        for driver, name, exact in FORMATS:
            check_format(pondmap, maps, folder, driver, name, exact, distances, closest, geopandas)
        check_kml(pondmap, maps, folder, closest)
        check_own_geojson(pondmap, maps, folder, geopandas)
        check_placed(pondmap, folder, maps[0], geopandas)
        check_pandas_reads_exactly(pondmap, maps[0])
        rows = check_largest(pondmap, folder)
    print("%d maps as %s, every layer read back as written, export's own GeoJSON of the same fields; "
          "%d pairs asked by sqlite3" % (len(maps), ", ".join(driver for driver, _, _ in FORMATS) + ", KML", rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
