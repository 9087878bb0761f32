#!/usr/bin/python3
"""pondmap export through GDAL held to the rules every -o keeps, tried as an
adversary would: special files, links and modes at -o; files a driver makes
beside -o that are maps read; a full file (ulimit -f); a GeoPackage that
holds a user's own layer; a folder named with its slash; formats that
cannot hold what export writes; folders replaced whole; placement, CRS and
names that no format should take as they are. Each case runs the real
pondmap and looks at the files with GDAL's ogrinfo and sqlite3. Exits with
77 (skipped) where pondmap has no GDAL or ogrinfo, ogr2ogr or sqlite3 is
missing.
  check_export_rules.py PONDMAP EXAMPLES_DIR"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import threading

SKIPPED = 77
SQLITE_HEADER = b"SQLite format 3\0"
FAILURES = []
DEFAULT_LAYERS = ["paths", "ponds", "pond_outlines", "closest"]


def run(args, cwd, prelude=None, stdout=subprocess.PIPE):
    if prelude:
        args = ["/bin/sh", "-c", prelude + '\nexec "$0" "$@"'] + list(args)
    done = subprocess.run(args, cwd=cwd, stdout=stdout, stderr=subprocess.PIPE, timeout=300)
    return done.returncode, done.stdout, done.stderr.decode(errors="replace")


def expect(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what)


def layers_of(path):
    info = subprocess.run(["ogrinfo", "-ro", "-q", path], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    return sorted(line.split(":")[1].split("(")[0].strip() for line in info.decode().splitlines() if ":" in line)


def leftovers(folder):
    return [n for n in os.listdir(folder) if n.startswith(".pondmap-")]


def check_special_targets(pondmap, folder, example):
    """A device, a FIFO and standard output are written, never replaced; a
    link is followed and kept, a second name kept, a mode kept."""
    device = os.path.join(folder, "null.gpkg")
    os.mknod(device, 0o666 | stat.S_IFCHR, os.makedev(1, 3))
    code, _, err = run([pondmap, "export", "-o", "null.gpkg", example], folder)
    expect(code == 0 and stat.S_ISCHR(os.lstat(device).st_mode), "a device at -o stays a device: " + err)

    fifo = os.path.join(folder, "pipe.gpkg")
    os.mkfifo(fifo)
    received = []
    reader = threading.Thread(target=lambda: received.append(open(fifo, "rb").read()))
    reader.start()
    code, _, err = run([pondmap, "export", "-o", "pipe.gpkg", example], folder)
    reader.join(60)
    expect(code == 0 and stat.S_ISFIFO(os.lstat(fifo).st_mode) and received and
           received[0].startswith(SQLITE_HEADER), "a FIFO at -o gets the GeoPackage: " + err)

    with open(os.path.join(folder, "stdout.gpkg"), "wb") as out:
        code, _, err = run([pondmap, "export", "--format", "GPKG", "-o", "/dev/fd/1", example], folder,
                           stdout=out)
    with open(os.path.join(folder, "stdout.gpkg"), "rb") as back:
        expect(code == 0 and back.read(16) == SQLITE_HEADER, "-o /dev/fd/1 writes standard output: " + err)

    os.mkdir(os.path.join(folder, "real"))
    os.symlink("real/target.gpkg", os.path.join(folder, "link.gpkg"))
    code, _, err = run([pondmap, "export", "-o", "link.gpkg", example], folder)
    expect(code == 0 and os.path.islink(os.path.join(folder, "link.gpkg")) and
           layers_of(os.path.join(folder, "real", "target.gpkg")) == sorted(DEFAULT_LAYERS),
           "a link at -o is followed and kept: " + err)

    first, second = os.path.join(folder, "a.gpkg"), os.path.join(folder, "b.gpkg")
    run([pondmap, "export", "--layers", "paths", "-o", "a.gpkg", example], folder)
    os.link(first, second)
    os.chmod(first, 0o640)
    code, _, err = run([pondmap, "export", "-o", "a.gpkg", example], folder)
    expect(code == 0 and os.stat(first).st_ino == os.stat(second).st_ino and len(layers_of(second)) == 4 and
           stat.S_IMODE(os.stat(first).st_mode) == 0o640, "a file of two names keeps both and its mode: " + err)
    expect(not leftovers(folder), "no scratch left: %s" % leftovers(folder))


def check_read_only_file(pondmap, folder, example):
    """A file we may not write is refused, as draw refuses it, not replaced
    because its folder may be written; as the user nobody, from a copy of
    pondmap and its GDAL module that nobody can reach."""
    if os.geteuid() != 0 or shutil.which("setpriv") is None:
        print("not root, or no setpriv: a read-only file as another user not checked")
        return
    os.chmod(folder, 0o777)
    tools = os.path.join(folder, "tools")
    os.mkdir(tools)
    for name in ("pondmap", "pondmap-gdal.so"):
        shutil.copy(os.path.join(os.path.dirname(pondmap), name), tools)
    shutil.copy(example, os.path.join(folder, "lake.map"))
    os.chmod(tools, 0o755)
    os.chmod(os.path.join(folder, "lake.map"), 0o644)
    kept = os.path.join(folder, "kept.gpkg")
    with open(kept, "w") as out:
        out.write("not to be replaced")
    os.chmod(kept, 0o444)
    code, _, err = run(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                        os.path.join(tools, "pondmap"), "export", "-o", "kept.gpkg", "lake.map"], folder)
    expect(code == 2 and "Permission denied" in err and open(kept).read() == "not to be replaced",
           "a read-only file is refused: %d %s" % (code, err))


def check_maps_are_never_written(pondmap, folder, example):
    """No file a driver makes beside -o may be a map read."""
    text = open(example, "rb").read()
    for name in ("m.dbf", "m.shx"):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(text)
        code, _, err = run([pondmap, "export", "--layers", "paths", "-o", "m.shp", name], folder)
        expect(code == 2 and "given to read" in err and open(os.path.join(folder, name), "rb").read() == text,
               "a map named like a Shapefile's side file is not overwritten: " + err)
        os.remove(os.path.join(folder, name))
    shutil.copy(example, os.path.join(folder, "lakeX.map"))
    code, _, err = run([pondmap, "export", "--layers", "paths", "-o", "lakeX.tab", "lakeX.map"], folder)
    expect(code == 2 and open(os.path.join(folder, "lakeX.map"), "rb").read() == text,
           "MapInfo, whose .map would replace the map, is refused: " + err)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))


def check_full_file(pondmap, folder, maps):
    """A file size limit mid-write is a failure, with nothing left."""
    for driver, output in (("KML", "full.kml"), ("GML", "full.gml"), ("GeoJSONSeq", "full.geojsonl"),
                           ("CSV", "full.csv"), ("GPKG", "full.gpkg"), ("ESRI Shapefile", "full.shp")):
        extra = ["--crs", "EPSG:32633", "--origin", "500000,4649776"] if driver == "KML" else []
        code, _, err = run([pondmap, "export", "--format", driver, "--layers", "vertices", "-o", output]
                           + extra + maps, folder, prelude="ulimit -f 8")
        expect(code == 2 and err.startswith("pondmap: write " + output) and not os.listdir(folder),
               "%s over ulimit -f fails and leaves nothing: %d %s %s" % (driver, code, err, os.listdir(folder)))
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))


def check_geopackage_of_other_layers(pondmap, folder, example):
    """A GeoPackage that holds a user's layer is kept unless asked."""
    project = os.path.join(folder, "proj.gpkg")
    run([pondmap, "export", "--layers", "paths", "-o", "roads.gpkg", example], folder)
    subprocess.run(["ogr2ogr", "-f", "GPKG", project, "roads.gpkg", "-nln", "roads"], cwd=folder, check=True)
    code, _, err = run([pondmap, "export", "-o", "proj.gpkg", example], folder)
    expect(code == 2 and "roads" in err and layers_of(project) == ["roads"], "a user's layer is not wiped: " + err)
    code, _, err = run([pondmap, "export", "--update", "-o", "proj.gpkg", example], folder)
    expect(code == 0 and layers_of(project) == sorted(DEFAULT_LAYERS + ["roads"]),
           "--update keeps the user's layer: " + err)
    code, _, err = run([pondmap, "export", "--update", "-o", "proj.gpkg", example], folder)
    expect(code == 0 and len(layers_of(project)) == 5, "--update again replaces export's layers: " + err)
    # Export's layers that a run would not write describe the maps of an earlier one: refused.
    code, _, err = run([pondmap, "export", "--update", "--layers", "paths", "-o", "proj.gpkg", example], folder)
    expect(code == 2 and "holds export's" in err and "closest" in err and len(layers_of(project)) == 5,
           "--update leaves no layer of export's describing other maps: " + err)
    code, _, err = run([pondmap, "export", "--overwrite", "-o", "proj.gpkg", example], folder)
    expect(code == 0 and layers_of(project) == sorted(DEFAULT_LAYERS),
           "--overwrite replaces the whole file: " + err)
    code, _, err = run([pondmap, "export", "--update", "--format", "KML", "-o", "x.kml", example], folder)
    expect(code == 2 and "cannot be updated" in err, "--update of a format that cannot: " + err)


def check_folders(pondmap, folder, example):
    """-o with a slash is a folder; a folder is replaced whole."""
    code, _, err = run([pondmap, "export", "-o", "shpdir/", example], folder)
    expect(code == 2 and not os.path.exists(os.path.join(folder, "shpdir")),
           "-o shpdir/ writes no file named shpdir: " + err)
    code, _, err = run([pondmap, "export", "--format", "ESRI Shapefile", "--layers", "paths", "-o", "shpdir/",
                        example], folder)
    expect(code == 0 and os.path.exists(os.path.join(folder, "shpdir", "paths.shp")),
           "-o shpdir/ with one layer is a folder of it: " + err)
    shp = os.path.join(folder, "shpdir")
    with open(os.path.join(shp, "paths.qix"), "w") as index:
        index.write("an index of the old data")
    code, _, err = run([pondmap, "export", "--format", "ESRI Shapefile", "-o", "shpdir", example], folder)
    expect(code == 0 and not os.path.exists(os.path.join(shp, "paths.qix")),
           "a Shapefile replaced loses the old one's index: " + err)
    before = {n: open(os.path.join(shp, n), "rb").read() for n in os.listdir(shp)}
    os.remove(os.path.join(shp, "closest.dbf"))
    os.symlink("/etc/hostname", os.path.join(shp, "closest.dbf"))
    code, _, err = run([pondmap, "export", "--format", "ESRI Shapefile", "-o", "shpdir", example, example], folder)
    after = {n: open(os.path.join(shp, n), "rb").read() for n in os.listdir(shp) if n != "closest.dbf"}
    expect(code == 2 and all(before[n] == after[n] for n in after) and not leftovers(shp),
           "a folder that cannot be replaced whole is left as it was: " + err)
    code, _, err = run([pondmap, "export", "--format", "GPKG", "-o", "shpdir", example], folder)
    expect(code == 2 and "is a folder" in err, "a GeoPackage is no folder: " + err)


def check_folder_of_its_own_file_system(pondmap, example):
    """A folder that is a file system of its own (a mount point) gets its
    files: made beside its place, they once could not be moved in."""
    mount = "/dev/shm"
    if not (os.path.isdir(mount) and os.access(mount, os.W_OK) and
            os.stat(mount).st_dev != os.stat(os.path.dirname(mount)).st_dev):
        print("no writable mount point at %s; a folder of its own file system not checked" % mount)
        return
    inside = tempfile.mkdtemp(dir=mount)
    try:
        code, _, err = run([pondmap, "export", "--format", "ESRI Shapefile", "--layers", "paths,closest",
                            "-o", mount + "/", example], inside)
        made = [n for n in os.listdir(mount) if n.startswith(("paths.", "closest."))]
        expect(code == 0 and "paths.shp" in made and not leftovers(mount),
               "a folder that is a file system of its own takes its files: " + err)
    finally:
        for name in os.listdir(mount):
            if name.startswith(("paths.", "closest.")):
                os.remove(os.path.join(mount, name))
        shutil.rmtree(inside)


def check_formats_and_values(pondmap, folder, example):
    cases = [
        (["--format", "Memory"], "none of geojson, wkt, GPKG"),
        (["--format", "LIBKML", "-o", "x.kml"], "none of geojson, wkt, GPKG"),
        (["-o", "x.tab"], ".tab names no format export writes"),
        (["--format", "GPKG", "-o", ".."], ".. is a folder"),
        (["--cell", "1e308", "-o", "x.gpkg"], "beyond what a double holds"),
        (["--cell", "0", "-o", "x.gpkg"], "is not a size"),
        (["--crs", "EPSG:4326 trailing", "-o", "x.gpkg"], "--crs"),
        # GDAL reads a LOCAL_CS without saying where it stopped: what follows must still be seen.
        (["--crs", 'LOCAL_CS["mine",UNIT["metre",1]] junk', "-o", "x.gpkg"], "followed by more text"),
        (["--crs", 'LOCAL_CS["a""b",UNIT["metre",1]]LOCAL_CS["c",UNIT["metre",1]]', "-o", "x.gpkg"],
         "followed by more text"),
        (["--crs", "/etc/hostname", "-o", "x.gpkg"], "--crs"),
        (["--crs", "http://www.opengis.net/def/crs/EPSG/0/4326", "-o", "x.gpkg"], "--crs"),
        (["--crs", "+init=epsg:4326", "-o", "x.gpkg"], "--crs"),
        (["--lco", "NOPE=1", "-o", "x.gpkg"], "--lco NOPE is no layer creation option of GPKG"),
        (["--format", "KML", "--layers", "pairs", "-o", "x.kml"], "cannot hold"),
    ]
    for args, message in cases:
        code, out, err = run([pondmap, "export"] + args + [example], folder)
        expect(code == 2 and message in err and not out, "%s: %s" % (args, err))
    code, _, err = run([pondmap, "export", "--origin", "1e-310,0", "-o", "sub.gpkg", example], folder)
    expect(code == 0 and "--origin without --crs" in err, "a subnormal origin is a number: " + err)
    srs = subprocess.run(["sqlite3", "sub.gpkg", "select distinct srs_id from gpkg_contents where "
                          "data_type = 'features'"], cwd=folder, stdout=subprocess.PIPE).stdout.decode().strip()
    expect(srs == "-1", "grid units are the undefined Cartesian system, not degrees: %r" % srs)
    shutil.copy(example, os.fsencode(os.path.join(folder, "caf")) + b"\xe9.map")
    code, _, err = run([pondmap, "export", "--layers", "paths", "-o", "names.gpkg", b"caf\xe9.map"], folder)
    name = subprocess.run(["sqlite3", "names.gpkg", "select file from paths limit 1"], cwd=folder,
                          stdout=subprocess.PIPE).stdout
    expect(code == 0 and name == "caf\ufffd.map\n".encode(), "a name that is no UTF-8 gets U+FFFD: %r" % name)
    with open(os.path.join(folder, "far.map"), "w") as out:
        out.write("1\n0 0 10 120\n0\n")
    for crs, warned in (("EPSG:4326", True), ("EPSG:32633", False)):
        code, _, err = run([pondmap, "export", "--crs", crs, "-o", "far.gpkg", "far.map"], folder)
        expect(code == 0 and ("past longitude 180 or latitude 90" in err) == warned,
               "degrees past their range are warned of: %s %s" % (crs, err))
    lone = os.path.join(folder, "lone")
    os.mkdir(lone)
    shutil.copy(pondmap, lone)  # without its GDAL module beside it
    code, _, err = run([os.path.join(lone, "pondmap"), "export", "-o", "x.gpkg", example], folder)
    expect(code == 2 and "GDAL module cannot be loaded" in err, "the missing module is named: " + err)
    with open(os.path.join(folder, "on-the-line.map"), "w") as out:
        out.write("1\n0 0 10 0\n1\n2\n3 0\n4 5\n")
    code, _, err = run([pondmap, "export", "--layers", "closest", "-o", "zero.gpkg", "on-the-line.map"], folder)
    null = subprocess.run(["sqlite3", "zero.gpkg", "select geom is null, h from closest"], cwd=folder,
                          stdout=subprocess.PIPE).stdout
    expect(code == 0 and null == b"1|0.0\n", "a pair at distance 0 has no geometry, not an invalid line: %r" % null)
    deep = os.path.join(folder, *["folder-of-thirty-bytes-each-xx"] * 9)
    os.makedirs(deep)
    shutil.copy(example, os.path.join(deep, "lake.map"))
    code, _, err = run([pondmap, "export", "--layers", "paths", "-o", "long.shp", os.path.join(deep, "lake.map")],
                       folder)
    expect(code == 0 and "file field of 1 map is cut" in err, "a Shapefile's cut name is said: " + err)


def main():
    pondmap, examples = os.path.abspath(sys.argv[1]), sys.argv[2]
    if "GPKG" not in subprocess.run([pondmap, "export", "--help"], stdout=subprocess.PIPE).stdout.decode():
        print("this pondmap is built without GDAL; skipped")
        return SKIPPED
    for tool in ("ogrinfo", "ogr2ogr", "sqlite3"):
        if shutil.which(tool) is None:
            print("%s is not installed; skipped" % tool)
            return SKIPPED
    example = os.path.abspath(os.path.join(examples, "lake-district.map"))
    maps = [os.path.abspath(os.path.join(examples, "survey", n))
            for n in sorted(os.listdir(os.path.join(examples, "survey")))]
    checks = [lambda f: check_special_targets(pondmap, f, example),
              lambda f: check_read_only_file(pondmap, f, example),
              lambda f: check_maps_are_never_written(pondmap, f, example),
              lambda f: check_full_file(pondmap, f, maps),
              lambda f: check_geopackage_of_other_layers(pondmap, f, example),
              lambda f: check_folders(pondmap, f, example),
              lambda f: check_formats_and_values(pondmap, f, example)]
    for check in checks:
        with tempfile.TemporaryDirectory() as folder:
            check(folder)
    check_folder_of_its_own_file_system(pondmap, example)
    print("%d failed" % len(FAILURES) if FAILURES else "every export rule held")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
