/*
 * Draws maps by laying out a picture and rendering it, and turns a finished SVG into an HTML page.
 */
#include "draw/draw_command.h"

#include "draw/render/picture_drawing.h"
#include "draw/render/picture_render.h"

namespace pondmap::draw {

std::string drawMaps(const std::vector<MapInput>& inputs, const DrawRequest& request) {
  return renderPicture(layOutPicture(inputs, request));
}

std::string pageOfPicture(const std::string& svg) { return renderedPicture(svg, PictureFormat::kHtml, 96); }

}  // namespace pondmap::draw
