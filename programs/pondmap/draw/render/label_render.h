// Labels as SVG: each text on a halo of the background, coloured as what it
// names, with its leader where it stands away from it.
#ifndef PONDMAP_LABEL_RENDER_H_
#define PONDMAP_LABEL_RENDER_H_

#include <vector>

#include "draw/layout/placed_label.h"
#include "lib/formats/svg_writer.h"

namespace pondmap::draw {

void renderLabels(SvgWriter& svg, const std::vector<PlacedLabel>& labels);

}  // namespace pondmap::draw

#endif  // PONDMAP_LABEL_RENDER_H_
