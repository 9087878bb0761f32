"""Map files written through the PondMap driver keep the rules pondmap's -o
keeps, and a run that fails, or gives nothing, leaves the file there as it
was; a failure to write reaches ogr2ogr, GDAL's Python bindings and QGIS."""
import json
import os
import resource
import shutil
import subprocess
import sys

import pytest

gdal = pytest.importorskip("osgeo.gdal")
ogr = pytest.importorskip("osgeo.ogr")
gdal.UseExceptions()

OLD = "1\n0 0 10 0\n1\n2\n0 5\n3 4\n"


@pytest.fixture(scope="module")
def layers(pondmap, examples, tmp_path_factory):
    """export's GeoPackages of two maps (every layer), and a layer cut short."""
    folder = tmp_path_factory.mktemp("layers")
    for name, source in (("lk.gpkg", "lake-district.map"), ("pond.gpkg", "pond.map")):
        subprocess.run([pondmap, "export", "--layers", "all", "-o", str(folder / name), os.path.join(examples, source)],
                       check=True)
    subprocess.run(["ogr2ogr", "-f", "FlatGeobuf", str(folder / "lk.fgb"), str(folder / "lk.gpkg"), "ponds"],
                   check=True)
    whole = (folder / "lk.fgb").read_bytes()
    (folder / "cut.fgb").write_bytes(whole[:len(whole) - 200])
    return folder


def ogr2ogr(*args, limit=None):
    def limited():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return subprocess.run(["ogr2ogr", "-f", "PondMap", *map(str, args)], capture_output=True, text=True,
                          preexec_fn=limited if limit else None)


def canonical(pondmap, source):
    return subprocess.run([pondmap, "fmt", str(source)], check=True, capture_output=True, text=True).stdout


def test_what_a_name_names_is_written_as_minus_o_writes_it(pondmap, examples, layers, tmp_path):
    lake = canonical(pondmap, os.path.join(examples, "pond.map"))
    target = tmp_path / "target.map"
    target.write_text(OLD)
    target.chmod(0o600)
    os.link(target, tmp_path / "other-name.map")
    os.symlink("target.map", tmp_path / "link.map")
    written = ogr2ogr(tmp_path / "link.map", layers / "pond.gpkg", "paths", "ponds", "pond_outlines")
    assert written.returncode == 0, written.stderr
    # The link kept and its target written; the mode, and the other name, kept.
    assert os.readlink(tmp_path / "link.map") == "target.map"
    assert target.read_text() == lake and (tmp_path / "other-name.map").read_text() == lake
    assert os.stat(target).st_mode & 0o777 == 0o600 and os.stat(target).st_nlink == 2
    # A FIFO is written through, never replaced by a file.
    fifo = tmp_path / "fifo.map"
    os.mkfifo(fifo)
    reader = subprocess.Popen(["cat", str(fifo)], stdout=subprocess.PIPE, text=True)
    written = ogr2ogr(fifo, layers / "pond.gpkg", "paths", "ponds", "pond_outlines")
    assert written.returncode == 0 and reader.communicate(timeout=60)[0] == lake
    assert os.path.exists(fifo) and not os.path.isfile(fifo)
    assert sorted(os.listdir(tmp_path)) == ["fifo.map", "link.map", "other-name.map", "target.map"]


@pytest.mark.parametrize("source,args,said", [
    ("lk.gpkg", ["paths", "nosuch"], "nosuch"),  # ogr2ogr fails
    ("cut.fgb", [], ""),  # a source that ends part way: ogr2ogr fails, its transaction undone
    ("lk.gpkg", ["-where", "map = 1", "paths", "ponds"], "no layer gave it a path or a pond"),
    ("lk.gpkg", ["vertices", "closest"], "no layer gave it a path or a pond"),  # what is measured only
])
def test_a_run_that_fails_or_gives_nothing_leaves_the_map_as_it_was(layers, tmp_path, source, args, said):
    kept = tmp_path / "keep.map"
    kept.write_text(OLD)
    if source == "cut.fgb":
        args = ["-nln", "ponds"]
    result = ogr2ogr(kept, layers / source, *args)
    assert result.returncode != 0 and said in result.stderr
    assert kept.read_text() == OLD
    assert os.listdir(tmp_path) == ["keep.map"]  # no temporary file left beside it


# Past the file size limit (ulimit -f) as on a full disk: the feature that
# does not fit is refused, so that every caller sees it, and nothing is left.
PYTHON_WRITE = """
import resource, sys
from osgeo import gdal
gdal.UseExceptions()
resource.setrlimit(resource.RLIMIT_FSIZE, (100, 100))
try:
    ds = gdal.VectorTranslate(sys.argv[2], sys.argv[1], format="PondMap", layers=["paths", "ponds"])
    ds = None
except RuntimeError as error:
    print("raised:", error)
"""

QGIS_SAVE = """
import json, resource, sys
from qgis.core import QgsApplication, QgsCoordinateTransformContext, QgsVectorFileWriter, QgsVectorLayer
application = QgsApplication([], False)
application.initQgis()
layer = QgsVectorLayer(sys.argv[1] + "|layername=ponds", "ponds", "ogr")
options = QgsVectorFileWriter.SaveVectorOptions()
options.driverName, options.layerName = "PondMap", "ponds"
resource.setrlimit(resource.RLIMIT_FSIZE, (100, 100))
error, message, *_ = QgsVectorFileWriter.writeAsVectorFormatV3(layer, sys.argv[2], QgsCoordinateTransformContext(),
                                                               options)
print(json.dumps({"error": int(error), "message": message}))
del layer
application.exitQgis()
"""


def test_a_map_that_cannot_be_written_is_a_failure_to_every_caller(layers, tmp_path):
    kept = tmp_path / "keep.map"
    kept.write_text(OLD)
    result = ogr2ogr(kept, layers / "lk.gpkg", "paths", "ponds", limit=100)
    assert result.returncode != 0 and "File too large" in result.stderr
    python = subprocess.run([sys.executable, "-c", PYTHON_WRITE, str(layers / "lk.gpkg"), str(kept)],
                            capture_output=True, text=True)
    assert "raised:" in python.stdout, python.stdout + python.stderr
    assert kept.read_text() == OLD and os.listdir(tmp_path) == ["keep.map"]
    pytest.importorskip("qgis.core", reason="QGIS (python3-qgis) is not installed")
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    # (QGIS removes a file there itself before it writes: a new name.)
    saved = subprocess.run([sys.executable, "-c", QGIS_SAVE, str(layers / "lk.gpkg"), str(tmp_path / "new.map")],
                           capture_output=True, text=True, env=environment)
    shown = json.loads(saved.stdout.splitlines()[-1])
    assert shown["error"] != 0 and "File too large" in shown["message"]
    assert os.listdir(tmp_path) == ["keep.map"]


def test_what_a_map_cannot_hold_is_said_in_ogr2ogrs_words(tmp_path):
    def layer_of(wkt, name):
        path = str(tmp_path / f"{name}.gpkg")
        dataset = ogr.GetDriverByName("GPKG").CreateDataSource(path)
        layer = dataset.CreateLayer(name, geom_type=ogr.wkbUnknown)
        feature = ogr.Feature(layer.GetLayerDefn())
        feature.SetGeometry(ogr.CreateGeometryFromWkt(wkt))
        layer.CreateFeature(feature)
        dataset = None
        return path
    cases = [
        (layer_of("MULTILINESTRING ((0 0,1 1))", "multi"), "paths", "-explodecollections"),
        (layer_of("POLYGON EMPTY", "empty"), "ponds", "an empty Polygon has no vertices to be a pond"),
    ]
    for source, layer, said in cases:
        result = ogr2ogr(tmp_path / "made.map", source, "-nln", layer)
        assert result.returncode != 0 and said in result.stderr, result.stderr
    heights = layer_of("LINESTRING Z (0 0 5,10 0 6)", "heights")
    result = ogr2ogr(tmp_path / "made.map", heights, "-nln", "paths")
    assert result.returncode == 0 and "Z and M values are left out" in result.stderr
    assert (tmp_path / "made.map").read_text() == "1\n0 0 10 0\n0\n"


def test_a_map_file_is_replaced_whole_not_overwritten_layer_by_layer(examples, layers, tmp_path):
    made = tmp_path / "made.map"
    shutil.copy(os.path.join(examples, "pond.map"), made)
    result = ogr2ogr(made, layers / "lk.gpkg", "paths", "-overwrite")
    assert result.returncode != 0 and "without -overwrite replaces the whole file" in result.stderr
    assert made.read_bytes() == open(os.path.join(examples, "pond.map"), "rb").read()


def test_gdals_virtual_files_are_declined_for_writing(layers):
    result = ogr2ogr("/vsimem/made.map", layers / "lk.gpkg")
    assert result.returncode != 0 and "not GDAL's virtual files" in result.stderr
    with pytest.raises(RuntimeError):
        gdal.VectorTranslate("/vsimem/made.map", str(layers / "lk.gpkg"), format="PondMap")
