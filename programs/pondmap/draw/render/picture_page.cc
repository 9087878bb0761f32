#include "draw/render/picture_page.h"

#include <string_view>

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

// The view is the root SVG's viewBox; every text is scaled back about its
// own anchor (or the end of its leader) by as much as the view zooms, so that
// it keeps its size.
constexpr std::string_view kScript = R"(<div id="tip"></div>
<script>
"use strict";
(() => {
  const svg = document.getElementById("view");
  const tip = document.getElementById("tip");
  const whole = svg.viewBox.baseVal;
  const full = {x: whole.x, y: whole.y, w: whole.width, h: whole.height};
  let box = {...full};
  // A text on a leader holds on at the leader's end, its pin.
  const texts = Array.from(svg.querySelectorAll("text"), (text) => {
    const pinned = text.closest("g[data-pin]");
    const [x, y] = pinned ? pinned.getAttribute("data-pin").split(" ").map(Number)
                          : [Number(text.getAttribute("x")) || 0, Number(text.getAttribute("y")) || 0];
    return {text, x, y};
  });
  const show = () => {
    svg.setAttribute("viewBox", `${box.x} ${box.y} ${box.w} ${box.h}`);
    const k = full.w / box.w;
    for (const {text, x, y} of texts) {
      if (k === 1) text.removeAttribute("transform");
      else text.setAttribute("transform", `translate(${x} ${y}) scale(${1 / k}) translate(${-x} ${-y})`);
    }
  };
  const pictureAt = (clientX, clientY) => {
    const point = svg.createSVGPoint();
    point.x = clientX;
    point.y = clientY;
    return point.matrixTransform(svg.getScreenCTM().inverse());
  };
  // Zoom by `factor` (under 1: in) about the picture point `at`.
  const zoom = (factor, at) => {
    const w = Math.min(full.w, Math.max(full.w / 2000, box.w * factor));
    const s = w / box.w;
    box = {x: at.x - (at.x - box.x) * s, y: at.y - (at.y - box.y) * s, w, h: box.h * s};
    show();
  };
  svg.addEventListener("wheel", (event) => {
    event.preventDefault();
    zoom(Math.exp(event.deltaY * 0.002), pictureAt(event.clientX, event.clientY));
  }, {passive: false});
  let drag = null;
  svg.addEventListener("pointerdown", (event) => {
    drag = {x: event.clientX, y: event.clientY, box: {...box}, moved: false};
    svg.classList.add("dragging");
  });
  svg.addEventListener("pointermove", (event) => {
    if (drag === null || event.buttons === 0) return;
    const scale = svg.getScreenCTM().a;
    const dx = event.clientX - drag.x, dy = event.clientY - drag.y;
    drag.moved = drag.moved || Math.abs(dx) + Math.abs(dy) > 3;
    box = {...drag.box, x: drag.box.x - dx / scale, y: drag.box.y - dy / scale};
    show();
  });
  const endDrag = () => {
    svg.classList.remove("dragging");
    setTimeout(() => { drag = null; }, 0);
  };
  svg.addEventListener("pointerup", endDrag);
  svg.addEventListener("pointerleave", endDrag);
  // A mark's own title, beside the pointer.
  svg.addEventListener("mouseover", (event) => {
    const title = event.target.querySelector(":scope > title");
    if (title === null || event.target === svg) return;
    tip.textContent = title.textContent;
    tip.style.left = `${event.clientX + 12}px`;
    tip.style.top = `${event.clientY + 12}px`;
    tip.style.display = "block";
  });
  svg.addEventListener("mouseout", () => { tip.style.display = "none"; });
  // The closest pair: its ring; a click zooms to the ring and the
  // perpendicular before it.
  svg.addEventListener("click", (event) => {
    if (drag !== null && drag.moved) return;
    const ring = event.target.closest("circle[r='9'][stroke='#e4002b']");
    if (ring === null) return;
    const marks = [ring];
    if (ring.previousElementSibling !== null && ring.previousElementSibling.tagName === "line") {
      marks.push(ring.previousElementSibling);
    }
    let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
    for (const mark of marks) {
      const b = mark.getBBox();
      left = Math.min(left, b.x); top = Math.min(top, b.y);
      right = Math.max(right, b.x + b.width); bottom = Math.max(bottom, b.y + b.height);
    }
    const side = Math.max(right - left, bottom - top) * 3;
    const w = Math.max(side, side * full.w / full.h), h = w * full.h / full.w;
    box = {x: (left + right) / 2 - w / 2, y: (top + bottom) / 2 - h / 2, w, h};
    show();
  });
  svg.addEventListener("dblclick", () => { box = {...full}; show(); });
})();
</script>
</body>
</html>
)";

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
  page += kScript;
  return page;
}

}  // namespace pondmap::draw
