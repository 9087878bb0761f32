// The picture's view: the root SVG's viewBox zoomed by the wheel, moved by
// dragging, back whole on a double click; a mark's title beside the pointer
// in `tip`; a click on the closest pair's ring zooms to it. Every text is
// scaled back about its own anchor (or the end of its leader) by as much as
// the view zooms, so that it keeps its size. The same script serves draw's
// HTML page and the playground's picture.
function pondmapView(svg, tip) {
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
}
