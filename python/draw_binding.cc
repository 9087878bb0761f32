/*
 * Turns Python arguments into a draw request and gives the picture back as text. Both entry
 * points, the module's draw function and Map's _repr_svg_, fill a DrawOptions and end in
 * pictureOf. There requestOf checks the options first, so a bad one raises ValueError before
 * anything is drawn. The drawing itself then runs without the GIL.
 */
#include "python/draw_binding.h"

#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

#include "draw/draw_command.h"
#include "draw/draw_settings.h"
#include "python/map_binding.h"
#include "python/pairs_binding.h"

namespace pondmap::python {

namespace py = pybind11;

namespace {

// A notebook's cell is narrower than a page.
constexpr int kCellWidth = 640;

// Field order matters: bindDraw fills this by position, and neighbours of one type, such as lines
// and legend, would swap without a compile error. The defaults here serve _repr_svg_; draw has its
// own in its py::arg list, so change both together.
struct DrawOptions {
  std::string format = "svg";
  int width = draw::kDefaultWidth;
  int columns = 0;
  std::optional<std::string> scale, colorScale;
  std::string title;
  bool lines = true;
  bool legend = true;
};

draw::DrawRequest requestOf(const DrawOptions& options) {
  // The match is exact, so "SVG" is refused. pictureOf relies on this check when it takes whatever
  // is not "html" to be svg.
  if (options.format != "svg" && options.format != "html")
    throw py::value_error("format: svg or html (pondmap draw writes PNG and PDF)");
  using draw::kColumnsInARow, draw::kWidthPixels;
  if (options.width < kWidthPixels.low || options.width > kWidthPixels.high) {
    throw py::value_error("width: " + std::to_string(kWidthPixels.low) + " to " +
                          std::to_string(kWidthPixels.high) + " pixels");
  }
  // 0 stands for the columns chosen, as the command line's --columns left out.
  if (options.columns != 0 &&
      (options.columns < kColumnsInARow.low || options.columns > kColumnsInARow.high)) {
    throw py::value_error("columns: " + std::to_string(kColumnsInARow.low) + " to " +
                          std::to_string(kColumnsInARow.high) + ", or 0 to choose");
  }
  draw::DrawRequest request;
  request.width = options.width;
  request.columns = static_cast<size_t>(options.columns);
  // An option left as None keeps the request's own default; a word that scaleNamed does not know
  // leaves request.scale empty and raises.
  if (options.scale) {
    request.scale = draw::scaleNamed(*options.scale);
    if (!request.scale) throw py::value_error("scale: " + draw::eitherOf(draw::kScaleWords));
  }
  if (options.colorScale) {
    request.logScale = draw::logScaleNamed(*options.colorScale);
    if (!request.logScale) throw py::value_error("color_scale: " + draw::eitherOf(draw::kColourScaleWords));
  }
  request.title = options.title;
  request.lines = options.lines;
  request.legend = options.legend;
  return request;
}

std::string pictureOf(const std::vector<PyMap>& maps, const DrawOptions& options) {
  const draw::DrawRequest request = requestOf(options);
  const std::vector<MapInput> inputs = inputsOf(maps);
  // Options and maps are converted before this line, and nothing after it may touch a Python
  // object. The GIL is taken again when the function is left, also by an exception.
  const py::gil_scoped_release released;
  const std::string svg = draw::drawMaps(inputs, request);
  return options.format == "html" ? draw::pageOfPicture(svg) : svg;
}

}  // namespace

void bindDraw(py::module_& module) {
  module.def(
      "draw",
      [](const py::object& given, const std::string& format, int width, int columns,
         const std::optional<std::string>& scale, const std::optional<std::string>& colorScale,
         const std::string& title, bool lines, bool legend) {
        // An empty result means a single map, which mapOf takes as a Map or reads from a path or
        // binary file object.
        std::optional<std::vector<PyMap>> many = manyMapsOf(given);
        const std::vector<PyMap> maps = many ? std::move(*many) : std::vector<PyMap>{mapOf(given)};
        return pictureOf(maps, {format, width, columns, scale, colorScale, title, lines, legend});
      },
      py::arg("maps"), py::kw_only(), py::arg("format") = "svg", py::arg("width") = draw::kDefaultWidth,
      py::arg("columns") = 0, py::arg("scale") = py::none(), py::arg("color_scale") = py::none(),
      py::arg("title") = "", py::arg("lines") = true, py::arg("legend") = true,
      "pondmap draw's picture of a map or of many, as text: the SVG, or with format=\"html\" the page to "
      "zoom in. The options are draw's: width in pixels, columns (0 chooses), scale shared or panel, "
      "color_scale linear or log, title, lines (the dashed lines through the paths), legend. In a notebook, "
      "IPython.display.SVG(pondmap.draw(maps)) shows it.");
  // A map shows itself in a notebook's cell as draw's panel of it.
  py::type::of<PyMap>().attr("_repr_svg_") = py::cpp_function(
      [](const PyMap& map) {
        // The format stays "svg", which _repr_svg_ has to return.
        DrawOptions options;
        options.width = kCellWidth;
        return pictureOf({map}, options);
      },
      py::is_method(py::type::of<PyMap>()));
}

}  // namespace pondmap::python
