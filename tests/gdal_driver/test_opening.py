"""What the PondMap driver opens: a folder only where it is one of maps (its
own files), GDAL's virtual files through GDAL, a file named "-" as that
file; and what it opens outlives nothing it hands out."""
import os
import shutil
import subprocess
import sys
import zipfile

import pytest

gdal = pytest.importorskip("osgeo.gdal")
ogr = pytest.importorskip("osgeo.ogr")
gdal.UseExceptions()


def driver_of(path):
    found = gdal.IdentifyDriverEx(str(path), gdal.OF_VECTOR)
    return found.ShortName if found else None


def features_of(path, layer="closest"):
    """A layer's features, without the file they name."""
    dataset = gdal.OpenEx(path)
    rows = []
    for feature in dataset.GetLayerByName(layer):
        feature.SetField("file", "")
        rows.append(feature.ExportToJson())
    return rows


def test_a_folder_is_ours_only_where_its_own_files_are_maps(examples, tmp_path):
    roads = tmp_path / "roads"
    (roads / "deep" / "er").mkdir(parents=True)
    shutil.copy(os.path.join(examples, "pond.map"), roads / "deep" / "er" / "x.map")
    subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", str(roads / "roads.shp"), os.path.join(examples, "pond.map"),
                    "paths"], check=True, capture_output=True)
    assert driver_of(roads) == "ESRI Shapefile"  # a map somewhere below takes nothing from the Shapefile folder
    mixed = tmp_path / "mixed"
    mixed.mkdir()
    shutil.copy(os.path.join(examples, "pond.map"), mixed / "a.map")
    for name in ("roads.shp", "roads.shx", "roads.dbf"):
        shutil.copy(roads / name, mixed / name)
    assert driver_of(mixed) == "ESRI Shapefile"  # never over another driver's files
    maps = tmp_path / "maps"
    (maps / "sub").mkdir(parents=True)
    for name in ("b.map", "a.map"):
        shutil.copy(os.path.join(examples, "pond.map"), maps / name)
    shutil.copy(os.path.join(examples, "lake-district.map"), maps / "sub" / "c.map")
    (maps / "README.md").write_text("notes\n")
    assert driver_of(maps) == "PondMap"
    dataset = gdal.OpenEx(str(maps))  # GDAL's layers live as long as their dataset
    files = {feature.GetField("file") for feature in dataset.GetLayerByName("paths")}
    assert files == {str(maps / "a.map"), str(maps / "b.map")}  # its own maps, as a Shapefile folder's own files


def test_a_folder_whose_first_map_cannot_be_read_says_why(pondmap, examples, tmp_path):
    (tmp_path / "a.map").write_text("3\n0 0\n")  # ponddist stops on it
    shutil.copy(os.path.join(examples, "pond.map"), tmp_path / "b.map")
    said = subprocess.run([pondmap, "closest", str(tmp_path / "a.map")], capture_output=True, text=True).stderr
    with pytest.raises(RuntimeError) as error:
        gdal.OpenEx(str(tmp_path), gdal.OF_VECTOR, allowed_drivers=["PondMap"])
    assert str(error.value) == said.strip().removeprefix("pondmap: ")


def test_gdals_virtual_files_are_read_through_gdal(examples, tmp_path):
    pond = os.path.join(examples, "pond.map")
    expected = features_of(pond)
    with open(pond, "rb") as file:
        gdal.FileFromMemBuffer("/vsimem/pond.map", file.read())
    try:
        assert features_of("/vsimem/pond.map") == expected
    finally:
        gdal.Unlink("/vsimem/pond.map")
    archive = tmp_path / "maps.zip"
    with zipfile.ZipFile(archive, "w") as zipped:
        zipped.write(pond, "maps/pond.map")
        zipped.write(os.path.join(examples, "lake-district.map"), "maps/lake-district.map")
    assert features_of(f"/vsizip/{archive}/maps/pond.map") == expected
    folder = gdal.OpenEx(f"/vsizip/{archive}/maps")
    assert {f.GetField("file") for f in folder.GetLayerByName("paths")} == \
        {f"/vsizip/{archive}/maps/{name}" for name in ("pond.map", "lake-district.map")}


READ_MINUS = """
from osgeo import gdal
gdal.UseExceptions()
dataset = gdal.OpenEx("-", gdal.OF_VECTOR)  # as ogrinfo opens it
print([feature.GetGeometryRef().ExportToWkt() for feature in dataset.GetLayerByName("paths")])
"""


def test_a_file_named_minus_is_that_file(examples, tmp_path):
    """Not the host program's standard input, which holds another map here."""
    shutil.copy(os.path.join(examples, "pond.map"), tmp_path / "-")
    with open(os.path.join(examples, "lake-district.map")) as other:
        shown = subprocess.run([sys.executable, "-c", READ_MINUS], cwd=tmp_path, stdin=other, capture_output=True,
                               text=True, timeout=60)
    assert shown.stdout == "['LINESTRING (0 0,10 0)']\n", shown.stderr


# Features and their reference systems outlive the datasets they came
# from, as GDAL counts references: once a use after free that crashed.
OUTLIVING = """
import sys
from osgeo import gdal
gdal.UseExceptions()
kept = []
for _ in range(200):
    dataset = gdal.OpenEx(sys.argv[1], gdal.OF_VECTOR)
    kept.append(dataset.GetLayerByName("paths").GetNextFeature())
    dataset = None
print(sorted({feature.GetGeomFieldDefnRef(0).GetSpatialRef().ExportToWkt()[:8] for feature in kept}))
"""


def test_a_feature_outlives_its_dataset(examples):
    lived = subprocess.run([sys.executable, "-c", OUTLIVING, os.path.join(examples, "pond.map")],
                           capture_output=True, text=True, timeout=120)
    assert lived.returncode == 0 and lived.stdout.strip() == "['LOCAL_CS']", lived.stderr[-2000:]


def export_warnings(pondmap, options, path, tmp_path, words):
    """What pondmap export warns of for the placement `options` (the open
    options' names), in a front end's `words` for the three settings."""
    arguments = [part for name, value in options.items() for part in (f"--{name.lower()}", value)]
    run = subprocess.run([pondmap, "export", *arguments, "-o", str(tmp_path / "placed.gpkg"), path],
                         capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    said = [line.removeprefix("pondmap: warning: ") for line in run.stderr.splitlines()]
    for name, word in words.items():
        said = [line.replace(name, word) for line in said]
    return said


@pytest.mark.parametrize("options", [
    {"ORIGIN": "1e308,1e308"},  # without a CRS, and neighbouring points on one
    {"CRS": "EPSG:4326", "CELL": "2"},  # past longitude 180 in degrees
    {"ORIGIN": "500000,4649776", "CELL": "2.5", "CRS": "EPSG:32633"},  # nothing to say
])
def test_a_placement_is_warned_of_as_export_warns(pondmap, examples, tmp_path, options):
    path = os.path.join(examples, "lake-district.map")
    warnings = []
    gdal.PushErrorHandler(lambda kind, number, message: warnings.append((kind, message)))
    try:
        gdal.OpenEx(path, gdal.OF_VECTOR, allowed_drivers=["PondMap"],
                    open_options=[f"{k}={v}" for k, v in options.items()])
    finally:
        gdal.PopErrorHandler()
    words = {"--crs ": "CRS=", "--origin": "ORIGIN", "--cell": "CELL", "--crs": "CRS"}
    assert [message for _, message in warnings] == export_warnings(pondmap, options, path, tmp_path, words)
    assert {kind for kind, _ in warnings} <= {gdal.CE_Warning}


def test_text_after_a_wkt_crs_is_refused(examples):
    with pytest.raises(RuntimeError, match="followed by more text"):
        gdal.OpenEx(os.path.join(examples, "pond.map"), gdal.OF_VECTOR, allowed_drivers=["PondMap"],
                    open_options=['CRS=LOCAL_CS["mine",UNIT["metre",1]] junk'])
