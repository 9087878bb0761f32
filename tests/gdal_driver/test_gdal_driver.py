"""The GDAL driver PondMap, through the programs and libraries GIS users
open map files with: ogrinfo, ogr2ogr, GDAL's Python bindings, geopandas,
and QGIS where it is installed. Run by ctest with GDAL_DRIVER_PATH set to
the built plugin's folder:
    python3 -m pytest tests/gdal_driver --pondmap=build/pondmap --examples=examples"""
import glob
import json
import os
import shutil
import subprocess
import sys

import pytest

gdal = pytest.importorskip("osgeo.gdal")
ogr = pytest.importorskip("osgeo.ogr")
gdal.UseExceptions()

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from check_pondmap_data import random_map  # noqa: E402  (beside these tests)

ALL_LAYERS = ["paths", "ponds", "pond_outlines", "vertices", "closest", "pairs"]


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def open_map(path, **options):
    return gdal.OpenEx(str(path), gdal.OF_VECTOR, allowed_drivers=["PondMap"],
                       open_options=[f"{k}={v}" for k, v in options.items()])


def rows_of(dataset):
    """Every layer: its fields with their types, its reference system's kind
    and every feature's values and geometry, in order."""
    layers = {}
    for name in ALL_LAYERS:
        layer = dataset.GetLayerByName(name)
        if layer is None:
            continue
        definition = layer.GetLayerDefn()
        fields = [(definition.GetFieldDefn(i).GetName(), definition.GetFieldDefn(i).GetTypeName())
                  for i in range(definition.GetFieldCount())]
        crs = layer.GetSpatialRef()
        features = [([feature.GetField(i) for i in range(definition.GetFieldCount())],
                     feature.GetGeometryRef().ExportToIsoWkt() if feature.GetGeometryRef() else None)
                    for feature in layer]
        layers[name] = (fields, crs.ExportToWkt() if crs else None, features)
    return layers


@pytest.fixture(scope="module")
def maps(tmp_path_factory, examples):
    folder = tmp_path_factory.mktemp("generated")
    for seed in range(30):
        (folder / f"{seed:02d}.map").write_text(random_map(seed))
    return [os.path.join(examples, "pond.map"), os.path.join(examples, "lake-district.map"),
            os.path.join(examples, "survey"), str(folder)]


def test_gdal_lists_the_driver_and_its_options():
    assert "PondMap -vector- (rw+): pondmap map files of paths and ponds" in run("ogrinfo", "--formats")
    described = run("gdalinfo", "--format", "PondMap")
    for option in ("ORIGIN", "CELL", "CRS", "PAIRS"):
        assert f'name="{option}"' in described


@pytest.mark.parametrize("placing", [{}, {"ORIGIN": "500000,4649776", "CELL": "2.5", "CRS": "EPSG:32633"}])
def test_ogr2ogr_gives_what_export_gives(pondmap, maps, tmp_path, placing):
    export_options = {"ORIGIN": "--origin", "CELL": "--cell", "CRS": "--crs"}
    for source in maps:
        exported, converted = tmp_path / "export.gpkg", tmp_path / "ogr2ogr.gpkg"
        run(pondmap, "export", "--layers", "all", "--overwrite", "-o", str(exported),
            *[w for k, v in placing.items() for w in (export_options[k], v)], source)
        run("ogr2ogr", "-overwrite", str(converted), source, "-oo", "PAIRS=YES",
            *[w for k, v in placing.items() for w in ("-oo", f"{k}={v}")])
        expected, got = rows_of(gdal.OpenEx(str(exported))), rows_of(gdal.OpenEx(str(converted)))
        assert list(got) == ALL_LAYERS
        for name in ALL_LAYERS:
            assert got[name] == expected[name], (source, name)


def test_a_layer_reads_fast_and_at_random(maps):
    dataset = open_map(maps[2])
    vertices = dataset.GetLayerByName("vertices")
    assert vertices.TestCapability(ogr.OLCFastFeatureCount) and vertices.TestCapability(ogr.OLCRandomRead)
    every = [feature.ExportToJson() for feature in vertices]
    assert vertices.GetFeatureCount() == len(every)
    assert [vertices.GetFeature(fid).ExportToJson() for fid in (len(every), 1, 7)] == \
        [every[-1], every[0], every[6]]
    vertices.SetAttributeFilter("map = 3 AND h < 10")
    properties = [json.loads(feature)["properties"] for feature in every]
    wanted = [p for p in properties if p["map"] == 3 and p["h"] is not None and p["h"] < 10]
    assert wanted and vertices.GetFeatureCount() == len(wanted) == len(list(vertices))
    vertices.SetAttributeFilter(None)
    vertices.SetSpatialFilterRect(0, 0, 127, 127)
    inside = list(vertices)
    assert inside and all(f.GetGeometryRef().GetX() >= 0 and f.GetGeometryRef().GetY() >= 0 for f in inside)
    minx, maxx, miny, maxy = dataset.GetLayerByName("paths").GetExtent()
    assert -128 <= minx <= maxx <= 127 and -128 <= miny <= maxy <= 127
    with_pairs = open_map(maps[1], PAIRS="YES")  # GDAL's layers live as long as their dataset
    pairs = with_pairs.GetLayerByName("pairs")
    rows = [feature.ExportToJson() for feature in pairs]
    assert pairs.GetFeatureCount() == len(rows)
    assert [pairs.GetFeature(fid).ExportToJson() for fid in (len(rows), 1, 20)] == [rows[-1], rows[0], rows[19]]
    assert pairs.GetFeature(len(rows) + 1) is None and pairs.GetFeature(0) is None


def test_without_a_crs_the_grid_is_never_taken_for_degrees(examples):
    dataset = open_map(os.path.join(examples, "pond.map"))
    crs = dataset.GetLayerByName("paths").GetSpatialRef()
    assert crs.IsLocal() and not crs.IsGeographic()
    assert "Undefined Cartesian" in crs.ExportToWkt()


@pytest.mark.parametrize("name", sorted(os.listdir(os.path.join(HERE, "not-ours"))))
def test_other_formats_files_named_map_are_not_claimed(name):
    with pytest.raises(RuntimeError):
        open_map(os.path.join(HERE, "not-ours", name))
    assert gdal.IdentifyDriverEx(os.path.join(HERE, "not-ours", name), allowed_drivers=["PondMap"]) is None


def test_a_map_is_known_by_its_content_whatever_its_name(examples, tmp_path):
    shutil.copy(os.path.join(examples, "pond.map"), tmp_path / "pond.txt")
    assert open_map(tmp_path / "pond.txt").GetLayerCount() == 5


@pytest.mark.parametrize("name", ["negative-count", "short-paths", "few-path-fields", "count-out-of-range"])
def test_a_map_ponddist_stops_on_is_not_opened_and_says_why(pondmap, examples, name):
    path = os.path.join(examples, "..", "tests", "e2e", f"{name}.map")
    said = subprocess.run([pondmap, "closest", path], capture_output=True, text=True)
    if said.returncode == 0:
        pytest.skip(f"{name}.map is read")
    with pytest.raises(RuntimeError) as error:
        open_map(path)
    assert str(error.value) == said.stderr.strip().removeprefix("pondmap: ")


def test_what_check_warns_of_comes_as_gdal_warnings(pondmap, examples):
    path = os.path.join(examples, "..", "tests", "e2e", "fields.map")
    warnings = []

    def keep(kind, number, message):
        warnings.append((kind, message))
    gdal.PushErrorHandler(keep)
    try:
        assert open_map(path).GetLayerCount() == 5
    finally:
        gdal.PopErrorHandler()
    said = subprocess.run([pondmap, "check", "--no-source", path], capture_output=True, text=True).stdout
    assert [message for _, message in warnings] == said.splitlines()
    assert {kind for kind, _ in warnings} == {gdal.CE_Warning}


def test_geopandas_reads_a_map_as_a_layer(examples):
    geopandas = pytest.importorskip("geopandas")
    import fiona
    # fiona opens only the drivers it lists; a plugin's is added so.
    fiona.supported_drivers["PondMap"] = "rw"
    ponds = geopandas.read_file(os.path.join(examples, "lake-district.map"), layer="ponds")
    assert set(ponds.geom_type) == {"Polygon"} and list(ponds.columns[:3]) == ["map", "file", "pond"]


def test_a_fuzzed_file_never_ends_the_program(examples, tmp_path):
    corpus = glob.glob(os.path.join(examples, "..", "fuzz", "corpus", "*"))
    assert corpus
    for number, found in enumerate(corpus):
        path = tmp_path / f"{number}.map"
        shutil.copy(found, path)
        try:
            dataset = open_map(path, PAIRS="YES")
        except RuntimeError:
            continue  # refused with a message, as it should be
        for layer in dataset:
            for _ in layer:
                pass


# QGIS in a process of its own, as a user's script runs it: its
# application object must outlive every layer, which a test function's
# locals do not promise.
QGIS_SCRIPT = """
import json, sys
from qgis.core import QgsApplication, QgsVectorLayer
application = QgsApplication([], False)
application.initQgis()
layer = QgsVectorLayer(sys.argv[1] + "|layername=ponds", "ponds", "ogr")
print(json.dumps({"valid": layer.isValid(), "features": layer.featureCount(),
                  "geographic": layer.crs().isGeographic(), "crs": layer.crs().description(),
                  "types": {field.name(): field.typeName() for field in layer.fields()}}))
del layer
application.exitQgis()
"""


def test_qgis_opens_a_map_layer(examples):
    pytest.importorskip("qgis.core", reason="QGIS (python3-qgis) is not installed")
    path = os.path.join(examples, "lake-district.map")
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    shown = json.loads(subprocess.run([sys.executable, "-c", QGIS_SCRIPT, path], check=True, capture_output=True,
                                      text=True, env=environment).stdout)
    dataset = open_map(path)
    assert shown["valid"] and shown["features"] == dataset.GetLayerByName("ponds").GetFeatureCount()
    assert not shown["geographic"] and shown["crs"] == "Undefined Cartesian SRS"
    assert shown["types"] == {"map": "Integer", "file": "String", "pond": "Integer", "vertices": "Integer",
                              "area": "Real", "perimeter": "Real"}


QGIS_SAVE_SCRIPT = """
import json, sys
from qgis.core import QgsApplication, QgsCoordinateTransformContext, QgsVectorFileWriter, QgsVectorLayer
application = QgsApplication([], False)
application.initQgis()
source, name, made = sys.argv[1:]
layer = QgsVectorLayer(source + "|layername=" + name, name, "ogr")
options = QgsVectorFileWriter.SaveVectorOptions()
options.driverName, options.layerName = "PondMap", name
error, message, *_ = QgsVectorFileWriter.writeAsVectorFormatV3(layer, made, QgsCoordinateTransformContext(),
                                                               options)
print(json.dumps({"error": int(error), "message": message}))
del layer
application.exitQgis()
"""


@pytest.mark.parametrize("name", ["paths", "ponds"])
def test_qgis_saves_a_layer_as_a_map_file(pondmap, examples, tmp_path, name):
    """What "Save Features As" does: one layer into a new map file, its
    other section empty."""
    pytest.importorskip("qgis.core", reason="QGIS (python3-qgis) is not installed")
    source, made = os.path.join(examples, "lake-district.map"), tmp_path / "saved.map"
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    saved = subprocess.run([sys.executable, "-c", QGIS_SAVE_SCRIPT, source, name, str(made)], check=True,
                           capture_output=True, text=True, env=environment)
    assert json.loads(saved.stdout) == {"error": 0, "message": ""} and "ERROR" not in saved.stderr
    dataset = open_map(source)
    rings = {feature.GetField("pond") for feature in dataset.GetLayerByName("ponds")}
    paths, ponds = sections_of(run(pondmap, "fmt", source), rings)
    assert sections_of(made.read_text()) == ((paths, []) if name == "paths" else ([], ponds))


def sections_of(text, rings=()):
    """A canonical map's paths and ponds, each pond as a GIS shape holds it:
    no vertex twice in a row (nor the last as the first again), and those
    numbered in `rings` from their first vertex on in the direction GIS gives
    rings (counterclockwise): a Polygon says nothing of the direction the map
    listed its vertices in."""
    lines = iter(text.splitlines())
    paths = [next(lines) for _ in range(int(next(lines)))]
    ponds = []
    for pond in range(int(next(lines))):
        vertices = []
        for _ in range(int(next(lines))):
            vertex = tuple(map(int, next(lines).split()))
            if not vertices or vertices[-1] != vertex:
                vertices.append(vertex)
        while len(vertices) > 1 and vertices[-1] == vertices[0]:
            vertices.pop()
        twice_area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(vertices, vertices[1:] + vertices[:1]))
        ponds.append(vertices[:1] + vertices[:0:-1] if pond in rings and twice_area < 0 else vertices)
    return paths, ponds


@pytest.mark.parametrize("placing", [{}, {"ORIGIN": "500000,4649776", "CELL": "2.5"}])
def test_a_map_made_from_gis_layers_is_the_map_they_came_from(pondmap, maps, tmp_path, placing):
    """The whole of export's GeoPackage back into a map file: its ponds from
    two layers (rings and other outlines) in their first order, its measured
    layers left out."""
    export_options = {"ORIGIN": "--origin", "CELL": "--cell"}
    sources = [os.path.join(maps[2], name) for name in sorted(os.listdir(maps[2]))]
    sources += [os.path.join(maps[3], name) for name in sorted(os.listdir(maps[3]))] + maps[:2]
    for source in sources:
        drawn, made = tmp_path / "drawn.gpkg", tmp_path / "made.map"
        run(pondmap, "export", "--overwrite", "-o", str(drawn),
            *[w for k, v in placing.items() for w in (export_options[k], v)], source)
        if made.exists():
            made.unlink()
        converted = subprocess.run(["ogr2ogr", "-f", "PondMap", str(made), str(drawn),
                                    *[w for k, v in placing.items() for w in ("-dsco", f"{k}={v}")]],
                                   capture_output=True, text=True)
        exported = gdal.OpenEx(str(drawn))  # kept open while its layer is read
        rings = {feature.GetField("pond") for feature in exported.GetLayerByName("ponds")}
        # A pond of no vertices has no geometry, so no feature to come back from.
        paths, ponds = sections_of(run(pondmap, "fmt", source), rings)
        if not paths and not any(ponds):
            # Layers that gave nothing make no map: refused, not written as 0 0.
            assert converted.returncode != 0 and "no layer gave it a path or a pond" in converted.stderr
            assert not made.exists()
            continue
        assert converted.returncode == 0, converted.stderr
        assert sections_of(made.read_text()) == (paths, [pond for pond in ponds if pond]), source


def geojson(features, tmp_path, name="drawn.geojson"):
    path = tmp_path / name
    path.write_text(json.dumps({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": properties, "geometry": {"type": kind, "coordinates": coordinates}}
        for kind, coordinates, properties in features]}))
    return path


LINE = ("LineString", [[0, 0], [10, 0]], {})


@pytest.mark.parametrize("layer,features,options,message", [
    ("paths", [LINE, ("LineString", [[0, 0], [10.5, 0]], {})], [], "feature 2 of layer paths: (10.5, 0) lies at "
     "grid (10.5, 0), not on a grid point"),
    ("paths", [LINE, ("LineString", [[0, 0], [128, 0]], {})], [], "beyond -128..127"),
    ("paths", [("LineString", [[0, 0], [1, 1], [2, 0]], {})], [], "a path is a line of two points, and this one "
     "has 3"),
    ("paths", [LINE] * 128, [], "feature 128 of layer paths: a map holds at most 127 paths"),
    ("ponds", [("Polygon", [[[x, 0] for x in range(-64, 64)] + [[0, 5], [-64, 0]]], {})], [],
     "a pond holds at most 127 vertices, and this one has 129"),
    ("paths", [("LineString", [[0, 0], [10, 0]], {"map": 0}), ("LineString", [[0, 0], [1, 0]], {"map": 1})], [],
     "a map file holds one map"),
    ("roads", [LINE], [], '"roads" says neither: name it paths or ponds'),
    ("paths", [LINE], ["-dsco", "CELL=0"], "CELL=0 is not a size"),
])
def test_what_a_map_file_cannot_hold_is_refused_and_nothing_written(tmp_path, layer, features, options, message):
    source = geojson(features, tmp_path)
    made = tmp_path / "made.map"
    made.write_text("0\n0\n")  # a map already there stays as it was
    refused = subprocess.run(["ogr2ogr", "-f", "PondMap", str(made), str(source), "-nln", layer,
                              *options], capture_output=True, text=True)
    assert refused.returncode != 0 and message in refused.stderr
    assert made.read_text() == "0\n0\n"


def test_a_map_file_is_not_changed_in_place(examples, tmp_path):
    made = tmp_path / "made.map"
    shutil.copy(os.path.join(examples, "pond.map"), made)
    source = geojson([LINE], tmp_path)
    refused = subprocess.run(["ogr2ogr", "-append", "-f", "PondMap", str(made), str(source), "-nln", "paths"],
                             capture_output=True, text=True)
    assert refused.returncode != 0 and "does not change a map file in place" in refused.stderr
    assert made.read_bytes() == open(os.path.join(examples, "pond.map"), "rb").read()
