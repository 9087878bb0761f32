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
from ._pondmap import Map, MapError, PondmapWarning


def _by_name(native, result=None):
    """`native` as a Python function of this module: pickle sends it by its
    name (multiprocessing, joblib and Dask send a task's function so), where
    the native one cannot be pickled; what it returns made a `result` (one
    of the classes below that show themselves in a notebook), if given."""
    @functools.wraps(native)
    def function(*args, **kwargs):
        found = native(*args, **kwargs)
        return found if result is None else result(found)
    function.__module__ = __name__
    function.__qualname__ = native.__name__
    return function


check, draw, fmt, layer, map_files, read, report = (
    _by_name(getattr(_pondmap, name)) for name in ("check", "draw", "fmt", "layer", "map_files", "read", "report"))


def _html_table(header, rows, caption):
    """A small HTML table, every text escaped (a file's name is the user's)."""
    import html

    def cells(tag, values):
        return "".join(f"<{tag}>{html.escape(str(value))}</{tag}>" for value in values)
    body = "".join(f"<tr>{cells('td', row)}</tr>" for row in rows)
    return (f"<table><caption>{html.escape(caption)}</caption><thead><tr>{cells('th', header)}</tr></thead>"
            f"<tbody>{body}</tbody></table>")


class Closest(dict):
    """closest()'s result: a dict, shown in a notebook as a short table."""

    def _repr_html_(self):
        return _html_table(("field", "value"), self.items(), "closest pair")


class Pairs(list):
    """top()'s result: a list of pairs, each a dict, shown in a notebook as a
    table."""

    def _repr_html_(self):
        header = list(self[0]) if self else []
        return _html_table(header, ([pair[name] for name in header] for pair in self), f"{len(self)} pairs")


class Table(dict):
    """pairs()' and within()'s result: a dict of numpy arrays, a column
    each, shown in a notebook as its first rows and how many there are."""

    SHOWN = 10

    def _repr_html_(self):
        rows = len(next(iter(self.values()))) if self else 0
        shown = zip(*(column[:self.SHOWN] for column in self.values())) if self else ()
        more = f", the first {self.SHOWN} shown" if rows > self.SHOWN else ""
        return _html_table(list(self), shown, f"{rows} pairs{more}")


closest = _by_name(_pondmap.closest, Closest)
top = _by_name(_pondmap.top, Pairs)
pairs = _by_name(_pondmap.pairs, Table)
within = _by_name(_pondmap.within, Table)

_ERRORS = ("raise", "skip", "collect")


def iter_maps(sources, errors="raise", *, progress=None):
    """The maps read_many reads, one at a time as they are asked for, so that
    a folder larger than memory can be walked. errors: "raise" (a map that
    cannot be read raises MapError or OSError) or "skip" (it is passed over,
    as the command line's -k does, and said as -k says it: a PondmapWarning
    with the message the error would have had). progress: a callable, told
    progress(maps_done, maps) as the maps are read (from the first, at most
    ten times a second, and once at the end), as for a notebook's progress
    bar."""
    if errors not in _ERRORS[:2]:
        raise ValueError('errors: "raise" or "skip"')
    files = _pondmap.map_files(sources)
    told = _pondmap._Progress(progress, len(files)) if progress is not None else None
    for file in files:
        found = _pondmap.read(file) if errors == "raise" else _pondmap._read_or_pass_over(file)
        if told is not None:
            told.map_done()
        if found is not None:
            yield found
    if told is not None:
        told.finish()


def read_many(sources, errors="raise", *, progress=None):
    """Read maps: a path, a folder (its *.map files below, in byte order), or
    several of these. errors: "raise" (the first map that cannot be read
    raises MapError or OSError), "skip" (such maps are passed over, each
    said as a PondmapWarning, as iter_maps says it), or
    "collect": then (maps, failures), failures the exception of each map
    that could not be read (its file in .file or .filename). progress: as
    iter_maps takes it."""
    if errors == "raise" and progress is None:
        return _pondmap.read_many(sources)
    if errors in _ERRORS[:2]:
        return list(iter_maps(sources, errors, progress=progress))
    if errors != "collect":
        raise ValueError('errors: "raise", "skip" or "collect"')
    files = _pondmap.map_files(sources)
    told = _pondmap._Progress(progress, len(files)) if progress is not None else None
    maps, failures = [], []
    for file in files:
        try:
            maps.append(_pondmap.read(file))
        except (MapError, OSError) as failure:
            failures.append(failure)
        if told is not None:
            told.map_done()
    if told is not None:
        told.finish()
    return maps, failures

__all__ = ["Closest", "Map", "MapError", "Pairs", "PondmapWarning", "Table", "check", "closest", "closest_frame", "draw", "fmt", "iter_maps", "map_files", "pairs",
           "pairs_frame", "read", "read_many", "report",
           "to_geodataframe", "top", "within"]


def pairs_frame(maps, columns=None, *, threads=None):
    """pairs() as a pandas DataFrame, a column each (pandas must be
    importable): of one map, or of many at once (with their map and file
    columns), which is much faster than a frame a map."""
    import pandas
    # The arrays as they are, each a column of its own: pandas would
    # otherwise copy those of one type into one block.
    return pandas.DataFrame(_pondmap.pairs(maps, columns, threads=threads), copy=False)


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


def to_geodataframe(maps, layer="paths", *, crs=None, origin=(0.0, 0.0), cell=1.0):
    """One of pondmap export's layers of a map, or of a list of maps (with
    their map and file fields, as export numbers them), as a geopandas
    GeoDataFrame: paths, ponds, pond_outlines, vertices or closest, with
    export's fields (geopandas and shapely must be importable). As export's
    --origin, --cell and --crs: a grid point (x, y) lies at origin + (x, y) *
    cell, in `crs` (anything geopandas takes, such as "EPSG:32633"); without
    one, in the grid's own units. Distances, lengths and areas stay in grid
    units. A placement that a reader would take amiss is warned of as export
    warns of it, as PondmapWarning: an origin without a crs, neighbouring
    grid points placed on one point, points past longitude 180 or latitude
    90 in a crs in degrees."""
    import geopandas
    import shapely.geometry
    maps = _pondmap._maps(maps)  # read once: the layer and its warnings are of the same maps
    table = globals()["layer"](maps, layer, origin=origin, cell=cell)
    kind = table.pop("geometry_type")
    table.pop("past_lon_lat")
    make = {"Point": lambda points: shapely.geometry.Point(points[0]),
            "LineString": shapely.geometry.LineString,
            "Polygon": shapely.geometry.Polygon}[kind]
    geometry = [make(points) for points in table.pop("coordinates")]
    frame = geopandas.GeoDataFrame(table, geometry=geometry, crs=crs)
    in_degrees = frame.crs is not None and frame.crs.is_geographic
    _pondmap._warn_of_placement(maps, origin=origin, cell=cell, crs=None if crs is None else str(crs),
                                crs_in_degrees=in_degrees)
    return frame
