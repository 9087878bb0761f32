#include "python/pairs_binding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/pair_columns.h"
#include "lib/pair_order.h"
#include "python/threads.h"

namespace pondmap::python {

namespace py = pybind11;

namespace {

// An allocator that leaves the values it makes room for unset: a column's
// rows are each written once, by the thread that measures them, which so
// also takes its pages from the system rather than this thread first
// zeroing them all.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {  // NOLINT(readability-identifier-naming): the allocator's interface
    using other = UnsetAllocator<U>;
  };
  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;  // default-initialised: unset
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

template <typename T>
using Values = std::vector<T, UnsetAllocator<T>>;

// A column's values, owned by the numpy array handed over, not copied.
template <typename T, typename Allocator>
py::array_t<T> arrayOf(std::vector<T, Allocator>&& values) {
  using Owned = std::vector<T, Allocator>;
  auto* owned = new Owned(std::move(values));
  const py::capsule free(owned, [](void* data) { delete static_cast<Owned*>(data); });
  return py::array_t<T>(static_cast<py::ssize_t>(owned->size()), owned->data(), free);
}

struct ColumnValues {
  Values<int64_t> wholes;
  Values<double> reals;
};

// The rows of a run of paths of one map: where they start among all rows.
struct RowRun {
  size_t map = 0;
  size_t firstPath = 0, endPath = 0;
  size_t firstRow = 0;
};

// The values of the pairs of `pairs` of the map `mapIndex` into the rows
// from `row` on of `values`, sized for them.
void fillRows(MapPairs pairs, size_t mapIndex, const std::vector<Column>& columns, size_t row,
              std::vector<ColumnValues>& values) {
  for (const MapPair& pair : pairs) {
    PairValues measured(pair);
    for (size_t i = 0; i < columns.size(); ++i) {
      const ColumnType type = infoOf(columns[i]).type;
      if (type == ColumnType::kWholeNumber)
        values[i].wholes[row] = *wholeNumberOf(columns[i], mapIndex, pair);
      if (type == ColumnType::kReal) values[i].reals[row] = realOf(columns[i], measured);
    }
    ++row;
  }
}

// The runs of rows, a path each, of `maps` in order.
std::vector<RowRun> runsOf(const std::vector<PyMap>& maps, size_t& rows) {
  std::vector<RowRun> runs;
  rows = 0;
  for (size_t m = 0; m < maps.size(); ++m) {
    const Map& map = maps[m].map;
    size_t vertices = 0;
    for (const Pond& pond : map.ponds) vertices += pond.vertices.size();
    for (size_t path = 0; path < map.paths.size() && vertices > 0; ++path) {
      runs.push_back({m, path, path + 1, rows});
      rows += vertices;
    }
  }
  return runs;
}

// Every pair of `maps`, a value per column a row, the arrays made once for
// all: the rows of each path are known before it is measured, so `threads`
// threads each fill a share of the paths' rows, and the result is the same
// for any number of them.
std::vector<ColumnValues> measureAll(const std::vector<PyMap>& maps, const std::vector<Column>& columns,
                                     size_t threads, size_t& rows) {
  const std::vector<RowRun> runs = runsOf(maps, rows);
  std::vector<ColumnValues> values(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) {
    if (infoOf(columns[i]).type == ColumnType::kWholeNumber) values[i].wholes.resize(rows);
    if (infoOf(columns[i]).type == ColumnType::kReal) values[i].reals.resize(rows);
  }
  shareOut(runs.size(), threads, [&](size_t first, size_t end) {
    for (size_t r = first; r < end; ++r) {
      const RowRun& run = runs[r];
      fillRows(MapPairs(maps[run.map].map, run.firstPath, run.endPath), run.map, columns, run.firstRow,
               values);
    }
  });
  return values;
}

// The pairs of `pairs` of the map `mapIndex` within `limit` by `by`,
// appended to `values`; returns how many.
size_t measureWithin(MapPairs pairs, size_t mapIndex, const std::vector<Column>& columns, double limit,
                     DistanceKind by, std::vector<ColumnValues>& values) {
  size_t rows = 0;
  for (const MapPair& pair : pairs) {
    PairValues measured(pair);
    if (!(measured.distance(by) <= limit)) continue;
    ++rows;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (const std::optional<int64_t> whole = wholeNumberOf(columns[i], mapIndex, pair)) {
        values[i].wholes.push_back(*whole);
      } else if (infoOf(columns[i]).type == ColumnType::kReal) {
        values[i].reals.push_back(realOf(columns[i], measured));
      }
    }
  }
  return rows;
}

// `shares` values joined in order, into the first.
void joinShares(std::vector<std::vector<ColumnValues>>& shares) {
  std::vector<ColumnValues>& joined = shares.front();
  for (size_t s = 1; s < shares.size(); ++s) {
    for (size_t i = 0; i < joined.size(); ++i) {
      joined[i].wholes.insert(joined[i].wholes.end(), shares[s][i].wholes.begin(), shares[s][i].wholes.end());
      joined[i].reals.insert(joined[i].reals.end(), shares[s][i].reals.begin(), shares[s][i].reals.end());
      shares[s][i] = {};  // given back as soon as joined
    }
  }
}

// The pairs of `maps` within `limit` by `by`, in order, and how many of each
// map in `rowsOfMaps`: which rows a path gives is not known before it is
// measured, so each of `threads` threads measures a run of the paths into
// values of its own, joined in order after.
std::vector<ColumnValues> measureAllWithin(const std::vector<PyMap>& maps, const std::vector<Column>& columns,
                                           double limit, DistanceKind by, size_t threads,
                                           std::vector<size_t>& rowsOfMaps) {
  size_t rows = 0;
  const std::vector<RowRun> runs = runsOf(maps, rows);
  const size_t shares = std::clamp<size_t>(threads, 1, std::max<size_t>(runs.size(), 1));
  std::vector<std::vector<ColumnValues>> found(shares, std::vector<ColumnValues>(columns.size()));
  std::vector<size_t> rowsOfRuns(runs.size());
  shareOut(shares, shares, [&](size_t firstShare, size_t endShare) {
    for (size_t s = firstShare; s < endShare; ++s) {
      for (size_t r = runs.size() * s / shares; r < runs.size() * (s + 1) / shares; ++r) {
        const RowRun& run = runs[r];
        rowsOfRuns[r] = measureWithin(MapPairs(maps[run.map].map, run.firstPath, run.endPath), run.map,
                                      columns, limit, by, found[s]);
      }
    }
  });
  for (size_t r = 0; r < runs.size(); ++r) rowsOfMaps[runs[r].map] += rowsOfRuns[r];
  joinShares(found);
  return std::move(found.front());
}

std::vector<Column> columnsOf(const py::object& names, bool many) {
  if (names.is_none()) {
    std::vector<Column> columns = defaultColumns();
    if (many) columns.push_back(Column::kFile);  // which file each map's rows are of
    return columns;
  }
  std::string error;
  const std::optional<std::vector<Column>> columns =
      columnsNamed(py::isinstance<py::str>(names) ? names.cast<std::string>()
                                                  : py::str(",").attr("join")(names).cast<std::string>(),
                   error);
  if (!columns) throw py::value_error("columns: " + error);
  return *columns;
}

// The table: a numpy array a column, the file column of each map's name a
// row (numpy.repeat of one str a map).
py::dict tableOf(const std::vector<PyMap>& maps, const std::vector<Column>& columns,
                 std::vector<ColumnValues>& values, const std::vector<size_t>& rowsOfMaps) {
  py::dict table;
  for (size_t i = 0; i < columns.size(); ++i) {
    const std::string name(infoOf(columns[i]).name);
    const ColumnType type = infoOf(columns[i]).type;
    if (type == ColumnType::kText) {
      py::list names;
      for (const PyMap& map : maps) names.append(fileNameOf(map.file));
      const py::module_ numpy = py::module_::import("numpy");
      std::vector<int64_t> repeats(rowsOfMaps.begin(), rowsOfMaps.end());
      table[name.c_str()] =
          numpy.attr("repeat")(numpy.attr("array")(names, "object"), arrayOf(std::move(repeats)));
    } else if (type == ColumnType::kWholeNumber) {
      table[name.c_str()] = arrayOf(std::move(values[i].wholes));
    } else {
      table[name.c_str()] = arrayOf(std::move(values[i].reals));
    }
  }
  return table;
}

py::dict pairsOf(const py::object& given, const py::object& columnNames, std::optional<double> limit,
                 const std::string& by, const py::object& threadsAsked) {
  std::optional<std::vector<PyMap>> many = manyMapsOf(given);
  const std::vector<PyMap> maps = many ? std::move(*many) : std::vector<PyMap>{mapOf(given)};
  const std::vector<Column> columns = columnsOf(columnNames, many.has_value());
  const DistanceKind kind = distanceKindOf(by);
  const size_t threads = threadsOf(threadsAsked);
  std::vector<ColumnValues> values(columns.size());
  std::vector<size_t> rowsOfMaps(maps.size());
  {
    const py::gil_scoped_release released;
    if (limit) {
      values = measureAllWithin(maps, columns, *limit, kind, threads, rowsOfMaps);
    } else {
      size_t rows = 0;
      values = measureAll(maps, columns, threads, rows);
      for (size_t m = 0; m < maps.size(); ++m)
        rowsOfMaps[m] = maps[m].map.paths.size() * amountVertices(maps[m].map);
    }
  }
  return tableOf(maps, columns, values, rowsOfMaps);
}

}  // namespace

std::optional<std::vector<PyMap>> manyMapsOf(const py::object& maps) {
  const bool one = py::isinstance<PyMap>(maps) || py::isinstance<py::str>(maps) ||
                   py::isinstance<py::bytes>(maps) || py::hasattr(maps, "__fspath__") ||
                   py::hasattr(maps, "read");
  if (one) return std::nullopt;
  std::vector<PyMap> many;
  for (const py::handle map : maps) {
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    many.push_back(mapOf(py::reinterpret_borrow<py::object>(map)));
  }
  return many;
}

DistanceKind distanceKindOf(const std::string& by) {
  const std::optional<DistanceKind> kind = distanceKindNamed(by);
  if (!kind) throw py::value_error("by: " + by + " is no distance; h, h_exact or d_segment");
  return *kind;
}

void bindPairs(py::module_& module) {
  module.def(
      "pairs",
      [](const py::object& maps, const py::object& columns, const py::object& threads) {
        return pairsOf(maps, columns, std::nullopt, "h", threads);
      },
      py::arg("maps"), py::arg("columns") = py::none(), py::kw_only(), py::arg("threads") = py::none(),
      "Every pair of a map (a Map, or what read() takes), or of a list or other iterable of maps, in the "
      "command line's order, as a dict of numpy arrays, a column each: the columns of pondmap pairs (a list "
      "or a comma-separated text; 'all' for every one), and for many maps file too; map numbers each map "
      "by its place in the list, as the command line numbers the maps it is given. NaN where there is no "
      "value. Measured on `threads` threads (None: every processor), the same whatever their number.");
  module.def(
      "within",
      [](const py::object& maps, double d, const std::string& by, const py::object& columns,
         const py::object& threads) {
        if (!(d >= 0)) throw py::value_error("d: a distance is a number from 0 up");
        return pairsOf(maps, columns, d, by, threads);
      },
      py::arg("maps"), py::arg("d"), py::arg("by") = "h", py::arg("columns") = py::none(), py::kw_only(),
      py::arg("threads") = py::none(),
      "The pairs whose distance by h, h_exact or d_segment is at most d (a NaN never is), as pairs() gives "
      "them.");
}

}  // namespace pondmap::python
