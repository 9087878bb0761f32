// Marks as SVG: each mark one element (a path of length zero two, in a
// group), its tooltip inside it or, for a path, beside it in a group.
#ifndef PONDMAP_MARK_RENDER_H_
#define PONDMAP_MARK_RENDER_H_

#include <vector>

#include "draw/layout/plot_mark.h"
#include "lib/formats/svg_writer.h"

namespace pondmap::draw {

void renderMarks(SvgWriter& svg, const std::vector<Mark>& marks);

// The arrowhead that marks with `arrowhead` end in, once in a picture's
// definitions.
void defineArrowhead(SvgWriter& svg);

}  // namespace pondmap::draw

#endif  // PONDMAP_MARK_RENDER_H_
