#include "draw/render/picture_page.h"

#include <string>
#include <string_view>

#include "draw/render/picture_view_script.h"

namespace pondmap::draw {

namespace {

constexpr std::string_view kHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'unsafe-inline'; "
    "style-src 'unsafe-inline'\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";

constexpr std::string_view kStyle =
    "<style>\n"
    "html, body { margin: 0; height: 100%; overflow: hidden; background: #ffffff; }\n"
    "#view { display: block; width: 100vw; height: 100vh; cursor: grab; touch-action: none; }\n"
    "#view.dragging { cursor: grabbing; }\n"
    "#view circle[r='9'][stroke='#e4002b'] { pointer-events: all; cursor: zoom-in; }\n"
    "#tip { position: fixed; display: none; pointer-events: none; max-width: 40em; padding: 3px 6px;\n"
    "  font: 12px sans-serif; background: #ffffff; border: 1px solid #8a8a8a; white-space: pre-wrap; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n";

// The page's view script (picture_view.js, kept in its own file so that
// the playground's page takes the same), started on the page's picture.
std::string pageScript() {
  std::string script = "<div id=\"tip\"></div>\n<script>\n\"use strict\";\n";
  script += kPictureViewScript;
  script += "pondmapView(document.getElementById(\"view\"), document.getElementById(\"tip\"));\n";
  script += "</script>\n</body>\n</html>\n";
  return script;
}

// The text of the SVG's first <title>, escaped as it stands.
std::string_view titleOf(std::string_view svg) {
  const size_t start = svg.find("<title>");
  if (start == std::string_view::npos) return "pondmap";
  const size_t end = svg.find("</title>", start);
  return svg.substr(start + 7, end - start - 7);
}

}  // namespace

std::string picturePage(const std::string& svg) {
  std::string page(kHead);
  page += "<title>";
  page += titleOf(svg);
  page += "</title>\n";
  page += kStyle;
  // The SVG without its XML declaration, its root element named the view.
  const size_t root = svg.find("<svg ");
  page += "<svg id=\"view\" ";
  page += std::string_view(svg).substr(root + 5);
  page += pageScript();
  return page;
}

}  // namespace pondmap::draw
