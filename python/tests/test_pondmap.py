"""The Python module against the command line: every function's result
equals pondmap's (or ponddist's) on the examples and on generated maps, bit
for bit; errors are Python's; arrays outlive their map; threads agree."""
import concurrent.futures
import csv
import gc
import glob
import io
import json
import math
import os
import shutil
import subprocess
import sys

import warnings

import numpy
import pytest
from hypothesis import given, settings, strategies as st

import pondmap


def run(*args):
    return subprocess.run(args, check=False, stdout=subprocess.PIPE).stdout


def example_maps(examples):
    return sorted(glob.glob(os.path.join(examples, "*.map")) + glob.glob(os.path.join(examples, "survey", "*.map")))


@st.composite
def map_texts(draw):
    """A well-formed map with vertices on and near its paths' lines, and now
    and then a path of length zero."""
    point = st.tuples(st.integers(-128, 127), st.integers(-128, 127))
    paths = draw(st.lists(st.one_of(st.tuples(point, point), point.map(lambda p: (p, p))), max_size=5))
    ponds = draw(st.lists(st.lists(point, max_size=8), max_size=4))
    lines = [str(len(paths))] + ["%d %d %d %d" % (s + e) for s, e in paths] + [str(len(ponds))]
    for vertices in ponds:
        lines += [str(len(vertices))] + ["%d %d" % v for v in vertices]
    return "\n".join(lines) + "\n"


def number(text):
    return float(text) if text else math.nan


def same(a, b):
    return (isinstance(a, float) and isinstance(b, float) and math.isnan(a) and math.isnan(b)) or a == b


def check_pairs_equal_cli(programs, path):
    table = pondmap.pairs(path, "all")
    rows = list(csv.DictReader(io.StringIO(run(programs[0], "pairs", "--columns", "all", path).decode())))
    assert all(len(values) == len(rows) for values in table.values())
    for name, values in table.items():
        for value, row in zip(values, rows):
            if values.dtype.kind == "f":
                assert same(float(value), number(row[name])), (path, name)
            elif name != "file":
                assert int(value) == int(row[name]), (path, name)


def check_closest_equals_cli(programs, path):
    expected = json.loads(run(programs[0], "closest", "--top", "3", "--format", "json", path))["maps"][0]
    got = pondmap.closest(path)
    expected_top = expected.pop("top")["pairs"]
    expected.pop("index")
    assert json.dumps(got, sort_keys=True) == json.dumps(expected, sort_keys=True)
    assert json.dumps(pondmap.top(path, 3)) == json.dumps(expected_top)


def test_every_function_equals_the_command_line_on_the_examples(programs, examples):
    for path in example_maps(examples):
        check_closest_equals_cli(programs, path)
        check_pairs_equal_cli(programs, path)
        cli = json.loads(run(programs[0], "check", "--format", "json", path))["files"][0]["diagnostics"]
        flat = []
        for found in pondmap.check(path):
            flat += [found] + found["notes"]
        assert [(d["name"], d["severity"], d["line"], d["column"], d["message"]) for d in flat] == \
            [(d["name"], d["severity"], d["line"], d["column"], d["message"]) for d in cli], path
        with open(path, "rb") as data:
            assert pondmap.fmt(data) == run(programs[0], "fmt", path) == pondmap.fmt(path)
    paths = example_maps(examples)[:3]
    assert pondmap.report(paths).encode() == run(programs[1], *paths)


@settings(max_examples=60, deadline=None)
@given(map_texts())
def test_generated_maps_agree_with_the_command_line(tmp_path_factory, programs, text):
    path = str(tmp_path_factory.mktemp("maps") / "generated.map")
    with open(path, "w") as out:
        out.write(text)
    check_closest_equals_cli(programs, path)
    check_pairs_equal_cli(programs, path)
    within = pondmap.within(path, 20, by="d_segment", columns=["path", "vertex", "d_segment"])
    rows = list(csv.DictReader(io.StringIO(run(programs[0], "pairs", "--columns", "path,vertex,d_segment",
                                               "--max-distance", "20", "--by", "d_segment", path).decode())))
    assert [float(v) for v in within["d_segment"]] == [float(row["d_segment"]) for row in rows]
    assert pondmap.report(path).encode() == run(programs[1], path)
    assert pondmap.read(io.BytesIO(text.encode())).paths.tolist() == pondmap.read(path).paths.tolist()
    assert pondmap.read(os.fsencode(path)).paths.tolist() == pondmap.read(path).paths.tolist()


def test_maps_from_arrays_are_checked_as_files_are():
    made = pondmap.Map(paths=[[0, 0, 10, 0]], ponds=[[[0, 5], [3, 4]]])
    assert made.paths.dtype == numpy.int8 and made.paths.tolist() == [[0, 0, 10, 0]]
    assert [pond.tolist() for pond in made.ponds] == [[[0, 5], [3, 4]]]
    assert pondmap.closest(made)["text"] == "4.000000"
    assert pondmap.Map(paths=numpy.array([[0.0, 0, 10, 0]])).paths.tolist() == [[0, 0, 10, 0]]
    assert pondmap.Map(paths=numpy.zeros((0, 4)), ponds=[[]]).paths.shape == (0, 4)
    for paths, ponds in [([[0, 0, 200, 0]], []), ([[0, 0, 1]], []), ([[0, 0, 1, 1]] * 128, []),
                         ([], [[[0, -129]]]), ([], [[[1, 2, 3]]]),
                         ([[0.9, 0, 10, 0]], []),                                  # no whole number
                         (numpy.array([[2**64 - 100, 0, 1, 1]], dtype=numpy.uint64), []),  # no wrapping
                         ([[1j, 0, 10, 0]], []),                                   # no part dropped
                         ([[float("nan"), 0, 10, 0]], []),
                         (numpy.zeros((5, 0)), []),                                # five rows of nothing
                         ([[0, 0, 1, 1], [0, 0]], [])]:                            # ragged
        with pytest.raises(pondmap.MapError) as raised:
            pondmap.Map(paths=paths, ponds=ponds)
        assert raised.value.file is None and raised.value.line is None and str(raised.value) == raised.value.message


@pytest.mark.parametrize("text, line, message", [
    (b"", 1, 'path count: parsing "": invalid syntax'),
    (b"1\n0 0 1\n", 2, "path line has 3 fields, needs 4"),
    (b"0\n1\n300\n", 3, 'vertex count: parsing "300": value out of range'),
    (b"0\n-2\n", 2, "pond count -2 is negative"),
    # The file ends before the pond count: its last line, as check and the
    # command line give it (ponddist's own report names line 3).
    (b"2\n0 0 10 0\n", 2, 'pond count: parsing "": invalid syntax'),
])
def test_a_bad_map_raises_map_error_with_its_line(text, line, message):
    with pytest.raises(pondmap.MapError) as raised:
        pondmap.read(io.BytesIO(text))
    assert isinstance(raised.value, ValueError)
    assert (raised.value.file, raised.value.line, raised.value.message) == ("<bytes>", line, message)
    assert str(raised.value) == "<bytes>:%d: %s" % (line, message)


def test_a_missing_file_is_python_s_error(tmp_path):
    with pytest.raises(FileNotFoundError) as raised:
        pondmap.read("missing.map")
    assert raised.value.filename == "missing.map"
    with pytest.raises(IsADirectoryError) as raised:
        pondmap.read(tmp_path)
    assert raised.value.filename == str(tmp_path)


def test_a_request_the_command_line_would_stop_on_raises_and_python_lives_on():
    """Standard input twice: the shared code that the command line ends
    with status 2 on must raise here (in a child, so that an exit is seen
    as one)."""
    script = ("import pondmap\n"
              "try:\n    pondmap.read_many(['-', '-'])\n"
              "except ValueError as error:\n    print('raised:', error)\n")
    child = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, stdin=subprocess.DEVNULL)
    assert (child.returncode, child.stdout) == (
        0, "raised: - (standard input) is given more than once, but can be read only once\n"), child.stderr


def test_a_name_that_is_no_utf8_is_taken_as_python_takes_it(tmp_path, examples):
    """A file name Python holds with surrogateescape names its file, and
    comes back the same."""
    name = os.fsdecode(os.path.join(os.fsencode(str(tmp_path)), b"caf\xe9.map"))
    shutil.copy(os.path.join(examples, "pond.map"), name)
    lakes = pondmap.read(name)
    assert lakes.file == name and name in repr(lakes)
    assert pondmap.read_many([name])[0].file == name
    assert list(pondmap.layer(lakes, "paths")["file"]) == [name]
    assert pondmap.check(name) == [] and pondmap.report(name).startswith("0:")


def test_arrays_outlive_their_map_and_own_their_memory(examples):
    lakes = pondmap.read(os.path.join(examples, "lake-district.map"))
    table = pondmap.pairs(lakes)
    expected = [float(v) for v in table["h"]]
    del lakes
    gc.collect()
    assert [float(v) for v in table["h"]] == expected
    assert table["h"].base is not None and not table["h"].flags.owndata  # handed over, not copied


def test_threads_give_the_same_pairs(examples):
    maps = [pondmap.read(path) for path in example_maps(examples)]
    alone = [pondmap.pairs(m, "all")["h"].tolist() for m in maps]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        together = list(pool.map(lambda m: pondmap.pairs(m, "all")["h"].tolist(), maps * 3))
    assert [json.dumps(h) for h in together] == [json.dumps(h) for h in alone * 3]


def test_nothing_is_printed(capfd, examples):
    pondmap.check(io.BytesIO(b"1\n0  0 10 0\n0\n"))
    pondmap.report(os.path.join(examples, "pond.map"))
    with pytest.raises(pondmap.MapError):
        pondmap.read(io.BytesIO(b"x"))
    assert capfd.readouterr() == ("", "")


def test_folders_frames_and_layers(examples):
    survey = pondmap.read_many(os.path.join(examples, "survey"))
    assert len(survey) == 9 and survey[0].file.endswith("01-north-field.map")
    frame = pondmap.pairs_frame(survey[0])
    assert list(frame.columns[:4]) == ["map", "path", "pond", "vertex"]
    geopandas = pytest.importorskip("geopandas")
    vertices = pondmap.to_geodataframe(survey[0], "vertices")
    assert isinstance(vertices, geopandas.GeoDataFrame) and set(vertices.geom_type) == {"Point"}
    assert vertices["h"].min() == pondmap.closest(survey[0])["distance"]


def test_the_readme_notebook_example_runs(examples):
    readme = open(os.path.join(examples, "..", "README.md")).read()
    code = readme.split("```python\n")[1].split("```")[0]
    os.chdir(os.path.join(examples, ".."))
    found = {}
    exec(compile(code, "README.md", "exec"), found)  # noqa: S102  (our own README's example)
    # Nine maps, each of one file, none of another's.
    assert found["pairs"].groupby("map")["file"].nunique().tolist() == [1] * 9
    assert found["pairs"]["file"].nunique() == 9


def test_help_and_stubs():
    assert "dict of numpy arrays" in pondmap.pairs.__doc__
    stub = os.path.join(os.path.dirname(pondmap.__file__), "__init__.pyi")
    assert os.path.exists(stub) and "def pairs(" in open(stub).read()


def test_check_takes_the_project_settings_as_the_command_line_does(tmp_path, programs):
    (tmp_path / "pondmap.toml").write_text(
        'exclude = ["old"]\n[check]\nwarnings = ["no-unread-text", "error=zero-length-path"]\n')
    (tmp_path / "old").mkdir()
    warned = "1\n5 5 5 5\n1\n1\n1 1\ntrailing words\n"
    for name in ("a.map", "old/b.map"):
        (tmp_path / name).write_text(warned)
    path = str(tmp_path / "a.map")

    def found(*args, **kwargs):
        return [(d["rule"], d["severity"]) for d in pondmap.check(*args, **kwargs)]

    def cli(*options):
        diagnostics = json.loads(run(programs[0], "check", "--format", "json", *options, path))["files"][0]
        return [(d["name"], d["severity"]) for d in diagnostics["diagnostics"]]

    assert found(path) == cli() == [("zero-length-path", "error")]
    assert found(path, warnings=["-Wunread-text"]) == cli("-Wunread-text") == \
        [("zero-length-path", "error"), ("unread-text", "warning")]
    assert found(path, isolated=True) == cli("--isolated") == \
        [("zero-length-path", "warning"), ("unread-text", "warning")]
    assert found(str(tmp_path / "old" / "b.map")) == []
    other = tmp_path / "other.toml"
    other.write_text("[check]\nwarnings = [\"no-zero-length-path\"]\n")
    assert found(path, config=other) == [("unread-text", "warning")]
    with pytest.raises(ValueError, match="no warning"):
        pondmap.check(path, warnings=["no-such"])
    (tmp_path / "pondmap.toml").write_text("chekc = 1\n")
    with pytest.raises(ValueError, match='no setting "chekc"'):
        pondmap.check(path)


def test_maps_travel_to_other_processes_as_they_are(examples):
    import multiprocessing
    import pickle
    maps = pondmap.read_many(os.path.join(examples, "survey"))
    for original in maps:
        copy = pickle.loads(pickle.dumps(original))
        assert copy.file == original.file
        assert (copy.paths == original.paths).all()
        assert all((a == b).all() for a, b in zip(copy.ponds, original.ponds, strict=True))
        assert pondmap.closest(copy) == pondmap.closest(original)
    # A process that starts afresh (as Dask's and joblib's workers do) gets
    # each map whole, and measures it to the same bits.
    with concurrent.futures.ProcessPoolExecutor(2, mp_context=multiprocessing.get_context("spawn")) as pool:
        assert list(pool.map(pondmap.closest, maps)) == [pondmap.closest(m) for m in maps]
    with pytest.raises(ValueError):
        pondmap.Map.__new__(pondmap.Map).__setstate__((b"1\n",))


def test_many_maps_in_one_call_as_the_command_line_numbers_them(programs, examples):
    survey = os.path.join(examples, "survey")
    maps = pondmap.read_many(survey)
    # The README's recipe: nine maps, each with its file.
    frame = pondmap.pairs_frame(maps)
    files = frame.groupby("map")["file"].unique()
    assert len(files) == 9 and all(len(names) == 1 for names in files)
    assert [os.path.basename(names[0]) for names in files] == [os.path.basename(m.file) for m in maps]
    # Value for value the command line's, and the same on any number of threads.
    names = list(frame.columns)
    rows = list(csv.DictReader(io.StringIO(run(programs[0], "pairs", "--columns", ",".join(names),
                                               *[m.file for m in maps]).decode())))
    assert len(rows) == len(frame)
    for name in names:
        got = frame[name].tolist()
        if name == "file":
            assert got == [row["file"] for row in rows]
        else:
            expected = [float(row[name]) if row[name] != "" else math.nan for row in rows]
            assert json.dumps([float(value) for value in got]) == json.dumps(expected), name
    one = pondmap.pairs(maps, "all", threads=1)
    for threads in (2, 3, 7):
        many = pondmap.pairs(maps, "all", threads=threads)
        assert all(json.dumps(many[k].tolist()) == json.dumps(one[k].tolist()) for k in one)
    near = pondmap.within(maps, 2.5, columns=["map", "path", "h", "file"])
    cli = list(csv.DictReader(io.StringIO(run(programs[0], "pairs", "--max-distance", "2.5", "--columns",
                                              "map,path,h,file", *[m.file for m in maps]).decode())))
    assert [int(row["map"]) for row in cli] == near["map"].tolist()
    assert [row["file"] for row in cli] == near["file"].tolist()
    for threads in (2, 5):  # the shares joined in order, whatever their number
        again = pondmap.within(maps, 2.5, columns=["map", "path", "h", "file"], threads=threads)
        assert all(again[k].tolist() == near[k].tolist() for k in near)
    # Each map's nearest pairs, one list, each pair with its map first.
    nearest = pondmap.top(maps, 2, by="d_segment", threads=2)
    expected = [{"map": m, "file": map_.file, **pair} for m, map_ in enumerate(maps)
                for pair in pondmap.top(map_, 2, by="d_segment")]
    assert json.dumps(nearest) == json.dumps(expected)
    with pytest.raises(ValueError, match="threads"):
        pondmap.pairs(maps, threads=0)
    # A count of the wrong kind is a TypeError, as Python's own calls raise;
    # one beyond any machine asks for a thread a share of the work.
    for wrong in ("2", 2.0, True):
        with pytest.raises(TypeError, match="threads"):
            pondmap.pairs(maps, threads=wrong)
    assert all(json.dumps(pondmap.pairs(maps, "all", threads=2**63)[k].tolist()) == json.dumps(one[k].tolist())
               for k in one)


def test_closest_frame_is_the_command_lines_table(programs, examples):
    paths = example_maps(examples) + [os.path.join(examples, "..", "tests", "e2e", "paths-no-ponds.map")]
    paths = [p for p in paths if os.path.exists(p)]
    maps = [pondmap.read(path) for path in paths]
    frame = pondmap.closest_frame(maps, threads=1)
    rows = list(csv.DictReader(io.StringIO(run(programs[0], "closest", "--format", "csv", *paths).decode())))
    assert list(frame.columns) == list(rows[0].keys()) and len(frame) == len(rows)
    for name in frame.columns:
        for got, row in zip(frame[name].tolist(), rows, strict=True):
            field = row[name]
            if frame[name].dtype == object:
                assert got == field, name
            elif field == "":
                assert got is pandas_na() or math.isnan(got), name
            else:
                assert float(got) == float(field), name
    assert pondmap.closest_frame(maps, threads=4).equals(frame)


def pandas_na():
    import pandas
    return pandas.NA


def test_read_many_can_go_on_past_a_bad_map_and_walk_a_folder_lazily(tmp_path):
    good = "1\n0 0 10 0\n1\n1\n3 4\n"
    for name, text in (("a.map", good), ("b.map", "3\n0 0\n"), ("c.map", good)):
        (tmp_path / name).write_text(text)
    with pytest.raises(pondmap.MapError):
        pondmap.read_many(tmp_path)
    with pytest.warns(pondmap.PondmapWarning, match="b.map:2"):
        skipped = pondmap.read_many(tmp_path, errors="skip")
    assert [os.path.basename(m.file) for m in skipped] == ["a.map", "c.map"]
    maps, failures = pondmap.read_many(tmp_path, errors="collect")
    assert len(maps) == 2 and len(failures) == 1
    assert isinstance(failures[0], pondmap.MapError) and failures[0].file.endswith("b.map")
    walked = pondmap.iter_maps(tmp_path, errors="skip")
    assert next(walked).file.endswith("a.map")  # one read, the others not yet
    with pytest.warns(pondmap.PondmapWarning, match="b.map:2"):
        assert [m.file for m in walked] == [str(tmp_path / "c.map")]
    assert pondmap.map_files(tmp_path) == [str(tmp_path / n) for n in ("a.map", "b.map", "c.map")]
    with pytest.raises(ValueError, match="errors"):
        pondmap.read_many(tmp_path, errors="ignore")


def test_a_name_with_a_nul_byte_is_refused_as_open_refuses_it(examples):
    """The system reads a name only as far as its NUL: without the check,
    another file was read, or a folder walked without end."""
    pond, survey = os.path.join(examples, "pond.map"), os.path.join(examples, "survey")
    for call, name in ((pondmap.read, pond + "\0junk"), (pondmap.map_files, [survey[:-1] + "\0/survey"]),
                       (pondmap.read_many, examples + "\0/survey"), (pondmap.closest_frame, [pond + "\0"])):
        with pytest.raises(ValueError, match="null byte"):
            call(name)


def test_pictures_for_the_cell_are_draws(programs, examples, tmp_path):
    survey = os.path.join(examples, "survey")
    maps = pondmap.read_many(survey)
    out = tmp_path / "survey.svg"
    subprocess.run([programs[0], "draw", "--width", "800", "--title", "Survey", "-o", str(out),
                    *[m.file for m in maps]], check=True)
    assert pondmap.draw(maps, width=800, title="Survey") == out.read_text()
    page = tmp_path / "survey.html"
    subprocess.run([programs[0], "draw", "--format", "html", "-o", str(page), *[m.file for m in maps]], check=True)
    assert pondmap.draw(maps, format="html") == page.read_text()
    one = tmp_path / "one.svg"
    subprocess.run([programs[0], "draw", "--width", "640", "-o", str(one), maps[0].file], check=True)
    assert maps[0]._repr_svg_() == one.read_text()
    for wrong in ({"format": "png"}, {"width": 10}, {"scale": "mine"}, {"color_scale": "loud"}):
        with pytest.raises(ValueError):
            pondmap.draw(maps, **wrong)


def test_a_placed_geodataframe_is_exports_layer(programs, examples, tmp_path):
    geopandas = pytest.importorskip("geopandas")
    maps = pondmap.read_many(os.path.join(examples, "survey"))[:3]
    for layer in ("paths", "ponds", "vertices", "closest"):
        exported = json.loads(run(programs[0], "export", "--format", "geojson", "--layers", layer, "--origin",
                                  "500000,4649776", "--cell", "2.5", *[m.file for m in maps]))
        frame = pondmap.to_geodataframe(maps, layer, crs="EPSG:32633", origin=(500000, 4649776), cell=2.5)
        assert frame.crs.to_epsg() == 32633
        features = exported["features"]
        assert len(frame) == len(features), layer
        assert [json.loads(geopandas.GeoSeries([g]).to_json())["features"][0]["geometry"]["coordinates"]
                for g in frame.geometry] == [f["geometry"]["coordinates"] for f in features], layer
    with pytest.warns(pondmap.PondmapWarning, match="in degrees"):
        pondmap.to_geodataframe(maps, "paths", crs="EPSG:4326", cell=10)
    for wrong, message in [({"cell": 0}, "cell"), ({"cell": math.inf}, "cell"), ({"origin": (math.nan, 0)}, "origin"),
                           ({"origin": (1e308, 0), "cell": 1e307}, "beyond what a double holds")]:
        with pytest.raises(ValueError, match=message):
            pondmap.to_geodataframe(maps, "paths", **wrong)


def test_results_show_themselves_in_a_notebook_and_travel(examples, tmp_path):
    import pickle
    odd = tmp_path / "<b>&.map"  # a file's name is shown as text, never as markup
    shutil.copy(os.path.join(examples, "pond.map"), odd)
    maps = [pondmap.read(str(odd)), pondmap.read(os.path.join(examples, "survey", "01-north-field.map"))]
    for result in (pondmap.closest(maps[0]), pondmap.top(maps, 3), pondmap.pairs(maps), pondmap.within(maps, 9)):
        page = result._repr_html_()
        assert page.startswith("<table>") and "<b>" not in page and "&lt;b&gt;&amp;.map" in page
        assert pickle.loads(pickle.dumps(result)) is not None
    table = pondmap.pairs(maps)._repr_html_()
    assert table.count("<tr>") == 1 + 10 and f"{len(pondmap.pairs(maps)['h'])} pairs, the first 10 shown" in table
    assert pondmap.pairs(maps[1])["h"].min() == pondmap.closest(maps[1])["distance"]


def test_a_maps_arrays_cannot_be_written_in_vain(examples):
    lakes = pondmap.read(os.path.join(examples, "pond.map"))
    with pytest.raises(ValueError, match="read-only"):
        lakes.paths[0, 0] = 5
    with pytest.raises(ValueError, match="read-only"):
        lakes.ponds[0][0, 0] = 5
    assert pondmap.Map(lakes.paths.copy(), [p.copy() for p in lakes.ponds]).paths.tolist() == lakes.paths.tolist()


@pytest.mark.parametrize("placing", [
    {"origin": (1e308, 1e308)},  # without a crs, and neighbouring points on one
    {"crs": "EPSG:4326", "cell": 2.0},  # past longitude 180 in degrees
])
def test_a_placement_is_warned_of_as_export_warns(programs, examples, tmp_path, placing):
    pytest.importorskip("geopandas")
    path = os.path.join(examples, "lake-district.map")
    arguments = []
    for name, value in placing.items():
        arguments += [f"--{name}", ",".join(map(repr, value)) if isinstance(value, tuple) else str(value)]
    exported = subprocess.run([programs[0], "export", *arguments, "-o", str(tmp_path / "placed.gpkg"), path],
                              capture_output=True, text=True)
    if exported.returncode != 0 and "GDAL" in exported.stderr:
        pytest.skip("this pondmap writes no GeoPackage")
    expected = [line.removeprefix("pondmap: warning: ") for line in exported.stderr.splitlines()]
    for name, word in {"--crs ": "crs=", "--origin": "origin", "--cell": "cell", "--crs": "crs"}.items():
        expected = [line.replace(name, word) for line in expected]
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        pondmap.to_geodataframe(path, **placing)
    assert [str(warning.message) for warning in caught] == expected
    assert {warning.category for warning in caught} == {pondmap.PondmapWarning}
    assert all(warning.filename == __file__ for warning in caught)  # the caller's line, as warnings.warn gives it
    with warnings.catch_warnings():
        warnings.simplefilter("error", pondmap.PondmapWarning)
        with pytest.raises(pondmap.PondmapWarning):
            pondmap.to_geodataframe(path, **placing)


def test_a_map_passed_over_is_said_as_the_command_lines_keep_going_says_it(programs, examples, tmp_path):
    shutil.copy(os.path.join(examples, "pond.map"), tmp_path / "a.map")
    (tmp_path / "b.map").write_bytes(b"2\n0 0 10 0\n")  # ends before its second path
    names = [str(tmp_path), str(tmp_path / "missing.map")]
    kept_going = subprocess.run([programs[0], "closest", "-k", *names], capture_output=True, text=True)
    said = [line.removeprefix("pondmap: ") for line in kept_going.stderr.splitlines()]
    assert len(said) == 2
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        assert [m.file for m in pondmap.read_many(names, errors="skip")] == [str(tmp_path / "a.map")]
    assert [str(warning.message) for warning in caught] == said
    assert {warning.category for warning in caught} == {pondmap.PondmapWarning}
    with warnings.catch_warnings():
        warnings.simplefilter("error", pondmap.PondmapWarning)
        with pytest.raises(pondmap.PondmapWarning, match="b.map:2"):
            list(pondmap.iter_maps(names, errors="skip"))


def test_a_call_over_many_maps_tells_its_progress(examples):
    survey = os.path.join(examples, "survey")
    amount = len(pondmap.map_files(survey))
    for read in (lambda told: pondmap.read_many(survey, progress=told),
                 lambda told: list(pondmap.iter_maps(survey, "skip", progress=told)),
                 lambda told: pondmap.read_many(survey, "collect", progress=told)[0]):
        calls = []
        assert len(read(lambda done, maps: calls.append((done, maps)))) == amount
        # From the first map, at most ten times a second between, and the end once.
        assert calls[0] == (1, amount) and calls[-1] == (amount, amount)
        assert all(a[0] <= b[0] for a, b in zip(calls, calls[1:]))

    def refuse(done, maps):
        raise RuntimeError("no more")
    with pytest.raises(RuntimeError, match="no more"):
        pondmap.read_many(survey, progress=refuse)
