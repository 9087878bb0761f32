// A picture laid out, written as one SVG document: the heading, a panel a
// map, the shared legend.
#ifndef PONDMAP_PICTURE_DRAWING_H_
#define PONDMAP_PICTURE_DRAWING_H_

#include <string>

#include "draw/layout/picture_layout.h"

namespace pondmap::draw {

std::string renderPicture(const Picture& picture);

}  // namespace pondmap::draw

#endif  // PONDMAP_PICTURE_DRAWING_H_
