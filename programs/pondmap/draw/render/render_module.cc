// pondmap-render.so: draw's SVG rendered by librsvg onto cairo's PNG and
// PDF surfaces. librsvg finds the fonts through fontconfig, as the browser
// does: sans-serif is DejaVu Sans, whose widths the layout reckons with.
#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <string>

#include "draw/render/picture_render.h"

namespace pondmap::draw {

namespace {

// The largest side of an image surface that cairo makes.
constexpr double kLargestSide = 32767;
// And its area: 100 million pixels take 400 MB as cairo draws them, and
// a minute or two; a side alone let through 31,250 by 30,000 (4 GB).
constexpr double kMostPixels = 100e6;
// CSS pixels to PDF points.
constexpr double kPointsPerPixel = 72.0 / 96.0;

// Cairo's write callback, for the PDF stream and the PNG alike: closure is the output string. An
// exception must not unwind through cairo's C frames, so a failed append becomes a status, which
// cairo then reports to the caller.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  } catch (...) {
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

// One deleter for all the C objects held here, the overload being picked by the pointer's type.
// unique_ptr does not call it for null, so an error that was not set needs no check of its own.
struct Unref {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
  void operator()(GError* error) const { g_error_free(error); }
};

template <typename T>
using Owned = std::unique_ptr<T, Unref>;

// Fills error and gives false, so that a caller can report and leave in one statement.
bool failed(std::string& error, const std::string& what) {
  error = what;
  return false;
}

// Render `handle` on `surface`, `width` by `height` in the surface's units.
bool renderOn(RsvgHandle* handle, cairo_surface_t* surface, double width, double height, std::string& error) {
  // Released when this function returns, before the caller finishes the surface or writes it out.
  const Owned<cairo_t> cairo(cairo_create(surface));
  const RsvgRectangle viewport{0, 0, width, height};
  GError* rendering = nullptr;
  if (rsvg_handle_render_document(handle, cairo.get(), &viewport, &rendering) == FALSE) {
    const Owned<GError> owned(rendering);
    return failed(error,
                  std::string("render the picture: ") + (rendering != nullptr ? rendering->message : "?"));
  }
  // A cairo context keeps the first error it meets, so this one check after the drawing also
  // covers a cairo_create that failed.
  if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS)
    return failed(error,
                  std::string("render the picture: ") + cairo_status_to_string(cairo_status(cairo.get())));
  return true;
}

// Cairo measures PDF surfaces in points, so the size is converted first: 800 by 600 pixels become
// a page of 600 by 450 points. The dpi has no part in it.
bool renderPdf(RsvgHandle* handle, double width, double height, std::string& out, std::string& error) {
  width *= kPointsPerPixel;
  height *= kPointsPerPixel;
  const Owned<cairo_surface_t> surface(cairo_pdf_surface_create_for_stream(appendTo, &out, width, height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "pondmap");
  if (!renderOn(handle, surface.get(), width, height, error)) return false;
  // Finishing writes out the rest of the PDF through appendTo, so the status is read only
  // afterwards. If it were left to the surface's destructor, out would be incomplete here and a
  // failed write would go unnoticed.
  cairo_surface_finish(surface.get());
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS)
    return failed(error, std::string("write the PDF: ") + cairo_status_to_string(status));
  return true;
}

// Scales the size by dpi / 96 and rounds up, so that no part of a pixel is cut off at the edge:
// 801 pixels at 144 dpi give 1201.5, hence 1202. At 96 dpi a whole size stays as it is.
bool renderPng(RsvgHandle* handle, double width, double height, double dpi, std::string& out,
               std::string& error) {
  width = std::ceil(width * dpi / 96);
  height = std::ceil(height * dpi / 96);
  // Checked while the sizes are still doubles, before they are cast to int and cairo allocates the
  // image.
  if (width > kLargestSide || height > kLargestSide) {
    return failed(error, "the PNG would be " + std::to_string(static_cast<long>(width)) + " by " +
                             std::to_string(static_cast<long>(height)) +
                             " pixels, more than 32767 a side; give a smaller --dpi or --width");
  }
  // Two sides that each pass the check above can still be too much together: 12,000 by 9,000 is
  // 108 million pixels and is refused.
  if (width * height > kMostPixels) {
    return failed(error, "the PNG would be " + std::to_string(static_cast<long>(width)) + " by " +
                             std::to_string(static_cast<long>(height)) +
                             " pixels, more than 100 million; give a smaller --dpi or --width");
  }
  const Owned<cairo_surface_t> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height)));
  // Cairo does not return null when it cannot make a surface but one in an error state, so the
  // status tells, not the pointer.
  const cairo_status_t made = cairo_surface_status(surface.get());
  if (made != CAIRO_STATUS_SUCCESS)
    return failed(error, std::string("make the PNG: ") + cairo_status_to_string(made));
  if (!renderOn(handle, surface.get(), width, height, error)) return false;
  const cairo_status_t written = cairo_surface_write_to_png_stream(surface.get(), appendTo, &out);
  if (written != CAIRO_STATUS_SUCCESS)
    return failed(error, std::string("write the PNG: ") + cairo_status_to_string(written));
  return true;
}

// Reads the SVG, takes its size in pixels and passes both to the renderer of the format. An error
// text from librsvg is copied into the message before its owner frees it.
bool render(std::string_view svg, PictureFormat format, double dpi, std::string& out, std::string& error) {
  GError* reading = nullptr;
  const Owned<RsvgHandle> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &reading));
  if (handle == nullptr) {
    const Owned<GError> owned(reading);
    return failed(error, std::string("read the picture: ") + (reading != nullptr ? reading->message : "?"));
  }
  // Fixed at 96 whatever dpi was asked for, so that lengths in the SVG resolve to CSS pixels. The
  // requested dpi is applied once, by renderPng; setting it here too could scale such lengths
  // twice.
  rsvg_handle_set_dpi(handle.get(), 96);
  double width = 0, height = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) == FALSE)
    return failed(error, "the picture has no size");
  // Any format other than kPdf ends up as PNG, so SVG and HTML have to be dealt with before the
  // module is called, as renderedPicture does.
  return format == PictureFormat::kPdf ? renderPdf(handle.get(), width, height, out, error)
                                       : renderPng(handle.get(), width, height, dpi, out, error);
}

}  // namespace

// Of the one type that the loader calls every module's entry as.
extern "C" [[gnu::visibility("default")]] const void* pondmapRenderPlugin() {
  // Static, so that the address handed out stays valid after the return, for as long as the module
  // is loaded.
  static constexpr RenderPlugin kPlugin{render};
  return &kPlugin;
}

}  // namespace pondmap::draw
