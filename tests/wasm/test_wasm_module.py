"""The playground's WebAssembly module against the programs, byte for byte:
ponddist's report, closest's JSON, pairs' CSV, export's GeoJSON, fmt,
check's JSON, check --fix and draw's SVG, on the examples, on generated maps
and on the fuzz corpus (whose maps ponddist stops on among them); and its
mends one by one against check --fix and the language server's quick fixes. Run with the module built by the wasm preset:
    python3 -m pytest tests/wasm --module=build-wasm/pondmap.js \\
        --ponddist=build/ponddist --pondmap=build/pondmap --examples=examples"""
import base64
import glob
import json
import os
import re
import shutil
import subprocess
import sys

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
from check_mends_agree import MENDED, Server, blocks, by_server, edited, rules  # noqa: E402
from check_pondmap_data import random_map  # noqa: E402  (beside these tests)

NODE = shutil.which("node") or pytest.skip("Node is not installed", allow_module_level=True)


def in_module(module, calls):
    """The module's results of `calls`, each (status, out bytes, err)."""
    ran = subprocess.run([NODE, os.path.join(HERE, "run_module.js"), module], input=json.dumps(calls),
                         capture_output=True, text=True, check=True)
    return [(r["status"], base64.b64decode(r["out"]), r["err"]) for r in json.loads(ran.stdout)]


def natively(folder, *command):
    """A program's (status, out bytes, first line of its standard error) in
    `folder`, where the maps are named as the module names them."""
    ran = subprocess.run(command, cwd=folder, capture_output=True)
    first = ran.stderr.decode().split("\n")[0]
    return ran.returncode, ran.stdout, first + "\n" if first else ""


@pytest.fixture(scope="module")
def maps(tmp_path_factory, options):
    """Every map to compare, as (folder, name): the examples, 300 generated
    maps and the fuzz corpus."""
    found = [(os.path.dirname(path), os.path.basename(path))
             for path in sorted(glob.glob(os.path.join(options["examples"], "**", "*.map"), recursive=True))]
    generated = tmp_path_factory.mktemp("generated")
    for seed in range(300):
        (generated / f"{seed:03d}.map").write_text(random_map(seed))
        found.append((str(generated), f"{seed:03d}.map"))
    corpus = os.path.join(ROOT, "fuzz", "corpus")
    found += [(corpus, name) for name in sorted(os.listdir(corpus))]
    return found


def compared(options, maps, call, command):
    """The module's result of `call` and the program's of `command` for each
    map, side by side."""
    calls = [{"call": call, "files": [os.path.join(folder, name)], "names": [name]} for folder, name in maps]
    results = in_module(options["module"], calls)
    return [(name, result, natively(folder, *command(name))) for (folder, name), result in zip(maps, results)]


def test_ponddist_report_is_ponddists_to_the_byte(options, maps):
    stops = 0
    for name, module, native in compared(options, maps, "report",
                                         lambda name: [os.path.abspath(options["ponddist"]), name]):
        assert module == native, name
        stops += module[0] != 0
    assert stops > 0  # the corpus holds maps ponddist stops on


@pytest.mark.parametrize("call,arguments", [
    ("fmt", ["fmt"]),
    ("checkJson", ["check", "--isolated", "--format", "json"]),
])
def test_pondmap_work_is_pondmaps_to_the_byte(options, maps, call, arguments):
    for name, module, native in compared(options, maps, call,
                                         lambda name: [os.path.abspath(options["pondmap"]), *arguments, name]):
        # check's own summary line goes to standard error beside the document.
        assert module[:2] == native[:2], name
        if call != "checkJson":
            assert module[2] == native[2], name


def test_fmt_says_what_it_drops_as_the_command_line_does(options, tmp_path):
    (tmp_path / "blank-after.map").write_bytes(b"1\n0 0 10 0\n1\n2\n0 5\n3 4\n\n\n")
    [module] = in_module(options["module"], [{"call": "fmt", "files": [str(tmp_path / "blank-after.map")],
                                             "names": ["blank-after.map"]}])
    native = natively(str(tmp_path), os.path.abspath(options["pondmap"]), "fmt", "blank-after.map")
    assert module == native
    assert module[2] == "blank-after.map: dropped 2 lines after the last vertex\n"


# How far apart a double may be, relative to it (or to 1 where it is
# smaller): an arc sine a unit in the last place apart near pi/2 is many of
# a small angle's units, and the height follows the angle.
MOST_APART = 1e-12


def units_apart(native, module):
    """How many doubles of two texts differ, and by how much at most,
    relative; None where the texts differ otherwise (another piece of
    text, a double further apart)."""
    pieces = re.compile(r"[,:\[\]{}\r\n]")
    native, module = pieces.split(native), pieces.split(module)
    if len(native) != len(module):
        return None
    differ, most = 0, 0
    for a, b in zip(native, module):
        if a == b:
            continue
        try:
            x, y = float(a), float(b)
        except ValueError:
            return None
        apart = abs(x - y) / max(1.0, abs(x), abs(y))
        if apart > MOST_APART:
            return None
        differ, most = differ + 1, max(most, apart)
    return differ, most


@pytest.mark.parametrize("call,arguments", [
    ("closestJson", ["closest", "--format", "json"]),
    ("pairsCsv", ["pairs"]),
    ("geojson", ["export", "--format", "geojson"]),
])
def test_full_doubles_are_the_programs_to_the_last_bits(options, maps, call, arguments, capsys):
    """The browser's C library computes asin and sin its own way: a full
    double (pairs' alpha and h, closest's h, export's distances) may differ in its last bits,
    never a value ponddist prints. Counted and shown, not hidden."""
    doubles = differing = 0
    most = 0.0
    for name, module, native in compared(options, maps, call,
                                         lambda name: [os.path.abspath(options["pondmap"]), *arguments, name]):
        assert (module[0], module[2]) == (native[0], native[2]), name
        apart = units_apart(native[1].decode(), module[1].decode())
        assert apart is not None, name
        doubles += len(re.findall(rb"\d\.\d", native[1]))
        differing, most = differing + apart[0], max(most, apart[1])
    with capsys.disabled():
        print(f"\n{call}: {differing} of {doubles} doubles apart, by {most:.1e} at most (relative)")


def test_check_fix_mends_as_the_command_line_does(options, maps, tmp_path):
    calls = [{"call": "fix", "files": [os.path.join(folder, name)], "names": [name]} for folder, name in maps]
    refused = 0
    for (folder, name), (status, fixed, err) in zip(maps, in_module(options["module"], calls)):
        shutil.copy(os.path.join(folder, name), tmp_path / name)
        ran = subprocess.run([os.path.abspath(options["pondmap"]), "check", "--isolated", "--fix", name], cwd=tmp_path,
                             capture_output=True, text=True)
        if status == 0:
            assert fixed == (tmp_path / name).read_bytes(), name
        else:  # mends that would still stop ponddist are not made
            refused += 1
            assert err in ran.stderr and ran.returncode == 2, name
    assert refused > 0


def test_mends_one_by_one_are_check_fixs_and_the_servers(options, tmp_path):
    """The page's one-click mends, on each rule's example in check --explain:
    the module lists the mends check --fix names (line, what, rules), and
    making the one on the rule's own finding alone gives the language
    server's quick fix on that finding."""
    pondmap = os.path.abspath(options["pondmap"])
    server = Server(pondmap)
    shown = 0
    try:
        for number, (rule, text) in enumerate(rules(pondmap)):
            found = blocks(text)
            if MENDED not in found:
                continue
            example = found["For example:"]
            name = f"{number}.map"
            (tmp_path / name).write_text(example)
            (status, listing, err), = in_module(options["module"],
                                                [{"call": "mends", "files": [str(tmp_path / name)], "names": [name]}])
            assert status == 0, (rule, err)
            mends = json.loads(listing)["mends"]
            fixed = subprocess.run([pondmap, "check", "--isolated", "--fix", name], cwd=tmp_path, capture_output=True,
                                   text=True)
            said = [line for line in fixed.stderr.splitlines() if line.startswith(name + ":") and " [" in line
                    and not re.match(r"^\S+:\d+:\d+: ", line)]
            assert [f"{name}:{m['line']}: {m['what']} [{', '.join(m['rules'])}]" for m in mends] == said, rule
            own = [i for i, m in enumerate(mends) if rule in m["rules"]]
            assert own, rule
            _, quick = by_server(server, example, rule, number)
            calls = [{"call": "mend", "files": [str(tmp_path / name)], "names": [name], "index": i} for i in own]
            (tmp_path / name).write_text(example)
            made = [out.decode() for _, out, _ in in_module(options["module"], calls)]
            offered = [edited(example, action["edit"]["changes"][f"file:///mends/{number}.map"]) for action in quick]
            assert made == offered, rule
            shown += 1
        (status, _, err), = in_module(options["module"], [{"call": "mend", "files": [str(tmp_path / name)],
                                                           "names": [name], "index": 99}])
        assert status == 2 and "no mend 99" in err
    finally:
        server.close()
    assert shown > 5


def test_draw_gives_the_same_picture(options, maps):
    readable = [(folder, name) for folder, name in maps if not folder.endswith("corpus")][:40]
    calls = [{"call": "drawSvg", "files": [os.path.join(f, n) for f, n in readable], "names": [n for _, n in readable],
              "width": 960}]
    (status, svg, _), = in_module(options["module"], calls)
    # Each map by the name it is given, from one folder: the programs' names.
    folder = readable[0][0]
    names = [os.path.relpath(os.path.join(f, n), folder) for f, n in readable]
    calls[0]["names"] = names
    (status, svg, _), = in_module(options["module"], calls)
    native = natively(folder, os.path.abspath(options["pondmap"]), "draw", "-o", "-", "--format", "svg", *names)
    assert (status, svg) == native[:2]


def test_explain_gives_checks_text(options):
    (status, text, _), = in_module(options["module"], [{"call": "explain", "rule": "-Wempty-field"}])
    native = natively(".", options["pondmap"], "check", "--explain", "-Wempty-field")
    assert (status, text) == native[:2] and text
