/*
 * Turns draw's SVG into the format asked for. SVG and HTML are made without the rendering module;
 * PNG and PDF go through its render function, and a failure there is thrown as a PondmapFailure.
 */
#include "draw/render/picture_render.h"

#include "common/failure.h"
#include "common/module_loader.h"
#include "draw/render/picture_page.h"

namespace pondmap::draw {

namespace {

const RenderPlugin* load(std::string& why) {
#ifdef PONDMAP_RENDER_MODULE
  why = "PNG and PDF need this pondmap's rendering module, which cannot be loaded:";
  return static_cast<const RenderPlugin*>(
      loadModuleEntry(PONDMAP_RENDER_MODULE, PONDMAP_MODULE_FROM_PROGRAM, kRenderPluginEntry, why));
#else
  why = "this pondmap is built without PNG and PDF (librsvg and cairo)";
  return nullptr;
#endif
}

}  // namespace

std::string renderedPicture(const std::string& svg, PictureFormat format, double dpi) {
  if (format == PictureFormat::kSvg) return svg;
  if (format == PictureFormat::kHtml) return picturePage(svg);
  // Both statics are set once, at the first PNG or PDF, so a failed load is remembered and later
  // calls throw the same reason. whyNot comes first because load writes into it.
  static std::string whyNot;
  static const RenderPlugin* const kPlugin = load(whyNot);
  if (kPlugin == nullptr) throw PondmapFailure(whyNot);
  std::string out, error;
  if (!kPlugin->render(svg, format, dpi, out, error)) throw PondmapFailure(error);
  return out;
}

}  // namespace pondmap::draw
