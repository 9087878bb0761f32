// The columns pondmap pairs can write and the values behind them: ponddist's
// trace values, the exact geometry of the pair (the exact height, the foot
// of the perpendicular, where it falls along the path, the distance to the
// segment), and the map, path and vertex they belong to.
#ifndef PONDMAP_PAIR_COLUMNS_H_
#define PONDMAP_PAIR_COLUMNS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "distance.h"
#include "exact_geometry.h"
#include "pair_order.h"

enum class Column {
  // The default columns, in their order.
  kMap,
  kPath,
  kPond,
  kVertex,
  kX,
  kY,
  kAlpha,
  kC,
  kCinitial,
  kAinitial,
  kH,
  kHExact,
  // More, on request.
  kFile,
  kX1,
  kY1,
  kX2,
  kY2,
  kFootX,
  kFootY,
  kT,
  kDSegment,
};

inline constexpr size_t kAmountColumns = 21;

// How often a column's value changes along the pair order, which tells how
// long its text can be kept: once per map, path, pond or vertex, or per pair.
enum class ColumnScope { kMap, kPath, kPond, kVertex, kPair };

struct ColumnInfo {
  std::string_view name;
  Column column;
  ColumnScope scope;
};

const ColumnInfo& infoOf(Column column);

// The present twelve, in their order: what readers of the CSV have relied on.
std::vector<Column> defaultColumns();

// The columns that `list` names, comma-separated and in its order; "all" for
// every one. Nothing for an unknown name, with `error` saying which and
// naming the known ones.
std::optional<std::vector<Column>> columnsNamed(std::string_view list, std::string& error);

// "map,path,...": every column name, for messages and help.
std::string knownColumnNames();

// The distances a query can be by: ponddist's own, the exact height, and
// the distance to the segment.
enum class DistanceKind { kH, kHExact, kDSegment };
std::optional<DistanceKind> distanceKindNamed(std::string_view name);
std::string_view nameOf(DistanceKind kind);

// Everything a pair's row can show, computed as it is first asked for.
class PairValues {
 public:
  explicit PairValues(const MapPair& pair) : pair_(pair) {}

  const MapPair& pair() const { return pair_; }
  const VertexMeasure& measure();
  double exact();
  const FootPoint& foot();
  double segment();
  double distance(DistanceKind kind);

 private:
  const MapPair& pair_;
  std::optional<VertexMeasure> measure_;
  std::optional<double> exact_, segment_;
  std::optional<FootPoint> foot_;
};

#endif  // PONDMAP_PAIR_COLUMNS_H_
