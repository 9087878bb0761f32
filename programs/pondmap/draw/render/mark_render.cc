/*
 * Turns marks into SVG elements in the order of the vector, so that a later mark paints over an
 * earlier one. renderMark chooses how the tooltip is attached, attributesOf and elementOf supply
 * the element itself, and renderCross adds the second element of a crossed ring. Marks with an
 * arrowhead refer to the marker that defineArrowhead writes, so a picture holding such marks needs
 * that definition too.
 */
#include "draw/render/mark_render.h"

#include <string>

#include "draw/draw_style.h"

namespace pondmap::draw {

namespace {

// The geometry's attributes first, then the style's in one fixed order.
std::vector<SvgAttribute> attributesOf(const Mark& mark) {
  // The points are read by index: a line must carry at least two, a circle or crossed ring at
  // least one, its centre.
  std::vector<SvgAttribute> attributes;
  const std::vector<PlanePoint>& p = mark.points;
  switch (mark.shape) {
    case MarkShape::kLine:
      attributes = {{"x1", svgNumber(p[0].x)},
                    {"y1", svgNumber(p[0].y)},
                    {"x2", svgNumber(p[1].x)},
                    {"y2", svgNumber(p[1].y)}};
      break;
    case MarkShape::kPolygon: {
      std::string points;
      for (const PlanePoint& point : p) points += joined({svgNumber(point.x), ",", svgNumber(point.y), " "});
      attributes = {{"points", points}};
      break;
    }
    case MarkShape::kCircle:
    case MarkShape::kCrossedRing:
      attributes = {{"cx", svgNumber(p[0].x)}, {"cy", svgNumber(p[0].y)}, {"r", svgNumber(mark.radius)}};
      break;
  }
  const MarkStyle& style = mark.style;
  // An empty value writes no attribute at all, which leaves the property to a style sheet, an
  // enclosing group or SVG's default. The stroke width below is likewise left out unless above
  // zero.
  const auto add = [&attributes](std::string_view name, const std::string& value) {
    if (!value.empty()) attributes.push_back({name, value});
  };
  add("class", style.cssClass);
  add("fill", style.fill);
  add("fill-opacity", style.fillOpacity);
  add("stroke", style.stroke);
  add("stroke-opacity", style.strokeOpacity);
  if (style.strokeWidth > 0) add("stroke-width", svgNumber(style.strokeWidth));
  add("stroke-dasharray", style.dashes);
  if (style.roundCaps) add("stroke-linecap", "round");
  // The name must stay the id that defineArrowhead gives its marker.
  if (style.arrowhead) add("marker-end", "url(#arrow)");
  return attributes;
}

const char* elementOf(MarkShape shape) {
  switch (shape) {
    case MarkShape::kLine:
      return "line";
    case MarkShape::kPolygon:
      return "polygon";
    case MarkShape::kCircle:
    case MarkShape::kCrossedRing:
      break;
  }
  return "circle";
}

// The cross through a path of length zero's ring, corner to corner.
void renderCross(SvgWriter& svg, const Mark& mark) {
  // The path's steps are relative after the first move. For a centre of (10, 10) and a radius of 6
  // it draws from (4, 4) to (16, 16), moves up to (16, 4) and draws to (4, 16).
  const PlanePoint a = mark.points[0];
  const double r = mark.radius;
  svg.element("path", {{"d", joined({"M", svgNumber(a.x - r), " ", svgNumber(a.y - r), "l", svgNumber(2 * r),
                                     " ", svgNumber(2 * r), "m0 ", svgNumber(-2 * r), "l", svgNumber(-2 * r),
                                     " ", svgNumber(2 * r)})},
                       {"stroke", mark.style.stroke},
                       {"stroke-width", svgNumber(mark.style.strokeWidth)}});
}

void renderMark(SvgWriter& svg, const Mark& mark) {
  // An SVG title is the tooltip of the element that holds it. Grouped, it serves all elements in
  // the group; otherwise it goes inside the mark's own element, and a mark without a tooltip is
  // written as one empty element.
  const bool grouped = mark.groupedTooltip && !mark.tooltip.empty();
  if (grouped) {
    svg.open("g");
    svg.textElement("title", {}, mark.tooltip);
  }
  if (mark.tooltip.empty() || grouped) {
    svg.element(elementOf(mark.shape), attributesOf(mark));
  } else {
    svg.open(elementOf(mark.shape), attributesOf(mark));
    svg.textElement("title", {}, mark.tooltip);
    svg.close();
  }
  // The cross follows its ring and comes before the group closes, so that a grouped tooltip covers
  // both.
  if (mark.shape == MarkShape::kCrossedRing) renderCross(svg, mark);
  if (grouped) svg.close();
}

}  // namespace

void renderMarks(SvgWriter& svg, const std::vector<Mark>& marks) {
  for (const Mark& mark : marks) renderMark(svg, mark);
}

void defineArrowhead(SvgWriter& svg) {
  // The reference point is what lands on the path's end. If kArrowheadBeyond is 0.2, refX is 8 of
  // the 10 units, leaving 2 to reach past the end. Marker sizes count in stroke widths by default,
  // so the head grows with its path.
  svg.open("marker", {{"id", "arrow"},
                      {"viewBox", "0 0 10 10"},
                      {"refX", svgNumber(10 * (1 - kArrowheadBeyond))},
                      {"refY", "5"},
                      {"markerWidth", svgNumber(kArrowheadWidths)},
                      {"markerHeight", svgNumber(kArrowheadWidths)},
                      {"orient", "auto"}});
  svg.element("path", {{"d", "M0 0L10 5L0 10z"}, {"fill", kPathColour}});
  svg.close();
}

}  // namespace pondmap::draw
