// Pictures as PNG and PDF: the SVG that draw writes, rendered by librsvg
// onto a cairo surface, in a module of its own (pondmap-render.so) that
// pondmap loads only for them, as it does GDAL for export.
#ifndef PONDMAP_PICTURE_RENDER_H_
#define PONDMAP_PICTURE_RENDER_H_

#include <string>
#include <string_view>

namespace pondmap::draw {

enum class PictureFormat { kSvg, kPng, kPdf, kHtml };

// The picture `svg` (draw's SVG, its size in CSS pixels) as a page to
// explore in a browser, or as PNG with `dpi`
// dots per inch (96 keeps a pixel a pixel), or as PDF at its size in
// points. Throws PondmapFailure where the module is missing or the picture
// cannot be rendered.
std::string renderedPicture(const std::string& svg, PictureFormat format, double dpi);

// What the module offers: the picture rendered into `out`, else false with
// `error` saying why.
struct RenderPlugin {
  bool (*render)(std::string_view svg, PictureFormat format, double dpi, std::string& out,
                 std::string& error);
};

// The name of the function the module exports, which returns its
// RenderPlugin (as const void*).
inline constexpr const char* kRenderPluginEntry = "pondmapRenderPlugin";

}  // namespace pondmap::draw

#endif  // PONDMAP_PICTURE_RENDER_H_
