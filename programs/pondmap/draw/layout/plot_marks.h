// The marks of one plot, worked out once as plain data: what ponddist
// measures on a map, seen through a panel's transform (the panel's own, or
// an inset's that magnifies part of it). Marks outside the transform's
// extent are left out. The panel draws these lists; its labels keep clear
// of every one of them.
#ifndef PONDMAP_PLOT_MARKS_H_
#define PONDMAP_PLOT_MARKS_H_

#include <optional>
#include <vector>

#include "draw/layout/mark_raster.h"
#include "draw/layout/panel_view.h"
#include "draw/layout/plot_mark.h"

namespace pondmap::draw {

struct PlotMarks {
  // Under the labels: the infinite line through each path (ponddist
  // measures to the line, not the segment), each pond as its lightly
  // filled outline, each path as an arrow from start to end (a path of
  // length zero as a crossed ring), each vertex coloured by its smallest
  // distance.
  std::vector<Mark> under;
  // The closest pair, above everything else but the labels that name it:
  // its ringed vertex and, where its path has a line, its perpendicular,
  // with the line drawn solid out to a foot beyond the segment; each on a
  // halo of the background.
  std::vector<Mark> pair;
  // Where a pair's perpendicular is too short to see and no inset shows it:
  // two pointers at it.
  std::vector<Mark> pointers;
  // Not drawn here, but kept clear by labels: the whole line of the pair's
  // path (a label on it would read as the pair's), the outline of the area
  // an inset magnifies, the pointers' whole reach.
  std::vector<Mark> unseen;
};

// The marks of the plot, with `pointers` at the closest pair and the outline
// of the area an inset magnifies, where there is one.
PlotMarks marksOf(const PanelView& view, const std::vector<Segment>& pointers,
                  const std::optional<Box>& magnified);

// Where the marks lie on the panel's plot, for labels to keep clear of.
MarkRaster rasterOf(const Panel& panel, const PlotMarks& marks);

}  // namespace pondmap::draw

#endif  // PONDMAP_PLOT_MARKS_H_
