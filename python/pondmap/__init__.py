"""Maps of paths and ponds, read and measured exactly as ponddist does.

The same reader and arithmetic as the ponddist and pondmap programs, in the
same process and without text in between: every number is the double the
command line writes, bit for bit.

    >>> import pondmap
    >>> lakes = pondmap.read("examples/lake-district.map")
    >>> pondmap.closest(lakes)["text"]
    '6.520450'
    >>> pondmap.pairs(lakes)["h"].min()

A map that ponddist would stop on raises MapError (a ValueError), a file
that cannot be opened OSError; nothing is ever printed, and nothing exits.
"""
import functools

from . import _pondmap
from ._pondmap import Map, MapError


def _by_name(native):
    """`native` as a Python function of this module: pickle sends it by its
    name (multiprocessing, joblib and Dask send a task's function so), where
    the native one cannot be pickled."""
    @functools.wraps(native)
    def function(*args, **kwargs):
        return native(*args, **kwargs)
    function.__module__ = __name__
    function.__qualname__ = native.__name__
    return function


check, closest, draw, fmt, layer, map_files, pairs, read, report, top, within = (
    _by_name(getattr(_pondmap, name))
    for name in ("check", "closest", "draw", "fmt", "layer", "map_files", "pairs", "read", "report", "top", "within"))

_ERRORS = ("raise", "skip", "collect")


def iter_maps(sources, errors="raise"):
    """The maps read_many reads, one at a time as they are asked for, so that
    a folder larger than memory can be walked. errors: "raise" (a map that
    cannot be read raises MapError or OSError) or "skip" (it is passed over,
    as the command line's -k does)."""
    if errors not in _ERRORS[:2]:
        raise ValueError('errors: "raise" or "skip"')
    for file in _pondmap.map_files(sources):
        try:
            yield _pondmap.read(file)
        except (MapError, OSError):
            if errors == "raise":
                raise


def read_many(sources, errors="raise"):
    """Read maps: a path, a folder (its *.map files below, in byte order), or
    several of these. errors: "raise" (the first map that cannot be read
    raises MapError or OSError), "skip" (such maps are passed over), or
    "collect": then (maps, failures), failures the exception of each map
    that could not be read (its file in .file or .filename)."""
    if errors == "raise":
        return _pondmap.read_many(sources)
    if errors == "skip":
        return list(iter_maps(sources, "skip"))
    if errors != "collect":
        raise ValueError('errors: "raise", "skip" or "collect"')
    maps, failures = [], []
    for file in _pondmap.map_files(sources):
        try:
            maps.append(_pondmap.read(file))
        except (MapError, OSError) as failure:
            failures.append(failure)
    return maps, failures

__all__ = ["Map", "MapError", "check", "closest", "closest_frame", "draw", "fmt", "iter_maps", "map_files", "pairs",
           "pairs_frame", "read", "read_many", "report",
           "to_geodataframe", "top", "within"]


def pairs_frame(maps, columns=None, *, threads=None):
    """pairs() as a pandas DataFrame, a column each (pandas must be
    importable): of one map, or of many at once (with their map and file
    columns), which is much faster than a frame a map."""
    import pandas
    return pandas.DataFrame(pairs(maps, columns, threads=threads))


def closest_frame(maps, *, threads=None):
    """Each map's closest pair, a row a map (one map, or a list or other
    iterable of them), as a pandas DataFrame with the columns of pondmap
    closest --format csv: integers as pandas' Int64 (<NA> where a map has no
    pair), distances as float64 (NaN where none), the maps numbered by their
    place as the command line numbers them, measured on `threads` threads."""
    import pandas
    table, missing = _pondmap.closest_table(maps, threads=threads)
    return pandas.DataFrame({name: pandas.arrays.IntegerArray(values, missing[name]) if name in missing else values
                             for name, values in table.items()})


def to_geodataframe(map, layer="paths"):
    """One of pondmap export's layers of the map, or of a list of maps (with
    their map and file fields, as export numbers them), as a geopandas
    GeoDataFrame, in the grid's own units (no CRS): paths, ponds,
    pond_outlines, vertices or closest, with export's fields (geopandas and
    shapely must be importable)."""
    import geopandas
    import shapely.geometry
    table = globals()["layer"](map, layer)
    kind = table.pop("geometry_type")
    make = {"Point": lambda points: shapely.geometry.Point(points[0]),
            "LineString": shapely.geometry.LineString,
            "Polygon": shapely.geometry.Polygon}[kind]
    geometry = [make(points) for points in table.pop("coordinates")]
    return geopandas.GeoDataFrame(table, geometry=geometry)
