// What one panel of a picture shows, worked out before any of it is drawn:
// plain data, so that it can be checked without reading SVG.
#ifndef PONDMAP_PANEL_CONTENT_H_
#define PONDMAP_PANEL_CONTENT_H_

#include <vector>

#include "closest.h"
#include "exact_geometry.h"
#include "map_inputs.h"

// The distances a panel colours and names.
struct PanelDistances {
  // Each vertex's own smallest distance over the map's paths that have a
  // line (a path of length zero measures nothing but NaN), as ponddist
  // measures it; NaN where no path has a line. By the vertex's position
  // among all the map's vertices.
  std::vector<double> vertices;
  // Each path's smallest distance over all the map's vertices, as
  // calcMinPath gives it: kNoPairDistance when there is no vertex.
  std::vector<double> paths;
};

// Both kinds of distance, from one measurement of every pair.
PanelDistances distancesOf(const Map& map);

struct PanelContent {
  const MapInput* input;
  MapClosest closest;  // the closest pair, by the closest-pair search
  bool hasClosest;     // the closest pair has a finite distance: it is marked
  bool hasFoot;        // and its path has a line, so the perpendicular has a foot
  FootPoint foot;
  PanelDistances distances;
  double lowest, highest;  // range of the vertices' finite distances; NaN if none
};

PanelContent contentOf(const MapInput& input);

#endif  // PONDMAP_PANEL_CONTENT_H_
