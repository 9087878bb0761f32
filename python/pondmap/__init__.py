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
from ._pondmap import Map, MapError, check, closest, fmt, layer, pairs, read, read_many, report, top, within

__all__ = ["Map", "MapError", "check", "closest", "fmt", "pairs", "pairs_frame", "read", "read_many", "report",
           "to_geodataframe", "top", "within"]


def pairs_frame(map, columns=None):
    """pairs() as a pandas DataFrame, a column each (pandas must be
    importable)."""
    import pandas
    return pandas.DataFrame(pairs(map, columns))


def to_geodataframe(map, layer="paths"):
    """One of pondmap export's layers of the map as a geopandas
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
