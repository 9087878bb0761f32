"""pondmap over a Dask cluster, for more maps than one machine measures in
time: dask DataFrames partitioned by batches of files, each batch read and
measured on a worker by pondmap's own many-map calls. The computed frame
equals the one pondmap.closest_frame or pondmap.pairs_frame gives in one
process, row for row (the maps numbered across all batches, as the command
line numbers them).

    >>> from dask.distributed import Client
    >>> import pondmap.dask
    >>> client = Client("tcp://scheduler:8786")
    >>> pondmap.dask.closest_frame("survey/").compute()

Workers need pondmap importable; only names travel to them, and each reads
its own batch of files, so the files must be where every worker can read
them (a shared folder)."""
import functools

import dask
import dask.dataframe
import pandas

import pondmap

__all__ = ["closest_frame", "pairs_frame"]

# Files a partition: enough that a task's overhead is small beside its work.
DEFAULT_BATCH = 500


def _closest_partition(files, first, threads):
    """The closest pairs of a batch of files whose first is map `first`."""
    frame = pondmap.closest_frame(pondmap.read_many(files), threads=threads)
    frame["index"] += first
    frame.index += first
    return frame


def _pairs_partition(files, first, max_distance, columns, threads):
    """The pairs of a batch of files whose first is map `first`."""
    maps = pondmap.read_many(files)
    if max_distance is None:
        table = pondmap.pairs(maps, columns, threads=threads)
    else:
        table = pondmap.within(maps, max_distance, columns=columns, threads=threads)
    frame = pandas.DataFrame(table)
    if "map" in frame:
        frame["map"] += first
    return frame


def _partitioned(paths, batch, make):
    """A dask DataFrame of `make(files, first)` over batches of the files."""
    if batch < 1:
        raise ValueError("batch: a number of files from 1 up")
    files = pondmap.map_files(paths)
    starts = range(0, len(files), batch)
    parts = [dask.delayed(make)(files[start:start + batch], start) for start in starts]
    meta = make([], 0)
    if not parts:
        return dask.dataframe.from_pandas(meta, npartitions=1)
    return dask.dataframe.from_delayed(parts, meta=meta, verify_meta=False)


def closest_frame(paths, *, batch=DEFAULT_BATCH, threads=None):
    """Each map's closest pair as pondmap.closest_frame has it, for the maps
    of `paths` (a folder, a file, or a list of them), `batch` files a
    partition, each measured on `threads` threads of its worker."""
    return _partitioned(paths, batch, functools.partial(_closest_partition, threads=threads))


def pairs_frame(paths, *, max_distance=None, columns=None, batch=DEFAULT_BATCH, threads=None):
    """Every pair of the maps of `paths` as pondmap.pairs_frame has it (with
    their map and file), or with `max_distance` those whose height is at
    most that, `batch` files a partition. Each partition's rows are indexed
    from 0, as pandas.concat of the partitions would have them."""
    return _partitioned(paths, batch, functools.partial(_pairs_partition, max_distance=max_distance,
                                                        columns=columns, threads=threads))
