#include "draw/draw_command.h"

#include "draw/render/picture_drawing.h"

namespace pondmap::draw {

std::string drawMaps(const std::vector<MapInput>& inputs, const DrawRequest& request) {
  return renderPicture(layOutPicture(inputs, request));
}

}  // namespace pondmap::draw
