// The picture as a page to explore in a browser: one self-contained HTML
// file (no network: its policy forbids any fetch) holding the SVG and a
// small script. The wheel zooms about the pointer and a drag pans, the
// texts keeping their size on screen; hovering a path or a vertex shows its
// tooltip (its smallest distance and the pair); a click on the closest
// pair's ring zooms to the pair, a double click shows the whole picture.
#ifndef PONDMAP_PICTURE_PAGE_H_
#define PONDMAP_PICTURE_PAGE_H_

#include <string>

namespace pondmap::draw {

// The page of draw's SVG `svg`, titled as the picture is.
std::string picturePage(const std::string& svg);

}  // namespace pondmap::draw

#endif  // PONDMAP_PICTURE_PAGE_H_
