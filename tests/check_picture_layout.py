#!/usr/bin/env python3
"""pondmap's pictures as a browser lays them out. The pictures are put into
HTML pages beside a small script, a page of many pictures for each of a
few headless chromiums (a browser started for each picture took most of
the time), and the browser itself measures every <text> element's box,
each panel's box and each picture's box; the script writes them into the
page as JSON, which is read back from the dumped DOM. No two texts may intersect, every
text must lie inside its panel (where it belongs to one) and inside the
picture, no text inside a plot may lie across a mark (a path, a pond's
outline, a dot, the ring, a leader; dashed lines are counted apart), and
each closest pair's perpendicular must reach out of its ring in the plot or
its inset. Exits with 77 (skipped) where chromium is not installed.
  check_picture_layout.py PONDMAP EXAMPLES [CASE...]"""
import concurrent.futures
import html
import json
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
# A box may touch its neighbour: antialiasing, not overlap.
SLACK = 0.5

MEASURE = """
<script>
const box = element => {
  const r = element.getBoundingClientRect();
  return [r.left, r.top, r.right, r.bottom];
};
const measure = svg => {
const measured = {picture: box(svg), panels: {}, texts: []};
for (const frame of svg.querySelectorAll('rect.panel'))
  measured.panels[frame.closest('g[id^="map-"]').id] = box(frame);
for (const text of svg.querySelectorAll('text')) {
  const panel = text.closest('g[id^="map-"]');
  measured.texts.push({box: box(text), panel: panel ? panel.id : null, text: text.textContent});
}
// The marks in screen coordinates: solid and dashed segments (lines and
// pond outlines) and dots (circles), for the texts to be held against.
measured.segments = [];
measured.dots = [];
const onScreen = (element, x, y) => {
  const point = svg.createSVGPoint();
  point.x = x;
  point.y = y;
  const p = point.matrixTransform(element.getScreenCTM());
  return [p.x, p.y];
};
const drawn = element => !element.closest('defs, clipPath, marker, title, g.inset');
for (const line of svg.querySelectorAll('line')) {
  if (!drawn(line)) continue;
  const at = name => Number(line.getAttribute(name));
  measured.segments.push({a: onScreen(line, at('x1'), at('y1')), b: onScreen(line, at('x2'), at('y2')),
                          dashed: line.hasAttribute('stroke-dasharray')});
}
for (const shape of svg.querySelectorAll('polygon, polyline')) {
  if (!drawn(shape)) continue;
  const points = Array.from(shape.points, p => onScreen(shape, p.x, p.y));
  const ends = shape.tagName === 'polygon' ? points.length : points.length - 1;
  for (let i = 0; i < ends; ++i)
    measured.segments.push({a: points[i], b: points[(i + 1) % points.length], dashed: false});
}
measured.plots = {};
// Each plot's area: the first rect of its panel painted in the plot's colour.
for (const panel of svg.querySelectorAll('g[id^="map-"]')) {
  const plot = panel.querySelector('rect[fill="#fbfbf8"]');
  if (plot !== null) measured.plots[panel.id] = box(plot);
}
for (const circle of svg.querySelectorAll('circle')) {
  if (!drawn(circle)) continue;
  const centre = onScreen(circle, circle.cx.baseVal.value, circle.cy.baseVal.value);
  measured.dots.push({at: centre, r: circle.r.baseVal.value * circle.getScreenCTM().a});
}
// The closest pair of each panel, as each view shows it (the plot, and an
// inset where there is one): its ring and its perpendicular.
measured.pairs = {};
for (const panel of svg.querySelectorAll('g[id^="map-"]')) {
  const views = {};
  const viewOf = element => {
    const name = element.closest('g.inset') ? 'inset' : 'plot';
    return views[name] = views[name] || {rings: [], lines: [], pointers: 0};
  };
  for (const ring of panel.querySelectorAll('circle[stroke="#e4002b"]')) {
    const scale = ring.getScreenCTM().a;
    viewOf(ring).rings.push({at: onScreen(ring, ring.cx.baseVal.value, ring.cy.baseVal.value),
                             r: (ring.r.baseVal.value + Number(ring.getAttribute('stroke-width')) / 2) * scale});
  }
  for (const line of panel.querySelectorAll('line[stroke="#e4002b"]:not(.leader):not(.pointer)')) {
    const at = name => Number(line.getAttribute(name));
    viewOf(line).lines.push([onScreen(line, at('x1'), at('y1')), onScreen(line, at('x2'), at('y2'))]);
  }
  for (const pointer of panel.querySelectorAll('line.pointer[stroke="#e4002b"]')) viewOf(pointer).pointers += 1;
  measured.pairs[panel.id] = views;
}
return measured;
};
const all = {};
for (const picture of document.querySelectorAll('div.case')) all[picture.dataset.name] = measure(picture.querySelector('svg'));
const out = document.createElement('pre');
out.id = 'measured';
out.textContent = JSON.stringify(all);
document.body.appendChild(out);
</script>
"""

# The ids a picture refers to itself by (its markers, clip paths, insets):
# made its own in a page of many pictures, where the first of an id would
# otherwise be taken for all.
REFERENCED = re.compile(r'url\(#([^)]+)\)|href="#([^"]+)"')


def write_map(path, rng, span):
    paths = rng.randint(1, 6)
    lines = [str(paths)]
    point = lambda: "%d %d" % (rng.randint(-span, span - 1), rng.randint(-span, span - 1))
    lines += ["%s %s" % (point(), point()) for _ in range(paths)]
    ponds = rng.randint(1, 4)
    lines.append(str(ponds))
    for _ in range(ponds):
        vertices = rng.randint(3, 8)
        lines.append(str(vertices))
        lines += [point() for _ in range(vertices)]
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def largest_map(path):
    lines = ["127"] + ["%d %d %d %d" % (i - 64, -100, 64 - i, 100) for i in range(127)] + ["127"]
    for pond in range(127):
        lines.append("127")
        lines += ["%d %d" % ((pond * 7 + k * 13) % 256 - 128, (pond * 11 + k * 5) % 256 - 128) for k in range(127)]
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def make_cases(work, examples):
    """Each case: a name, the maps, and the options."""
    rng = random.Random(18)
    generated = []
    for i in range(100):
        name = "generated-%03d.map" % i
        write_map(os.path.join(work, name), rng, rng.choice([4, 16, 64, 128]))
        generated.append(name)
    spanning = "spanning.map"
    with open(os.path.join(work, spanning), "w") as out:
        out.write("2\n-128 -128 127 127\n-128 127 127 -128\n1\n4\n-128 0\n0 -128\n127 0\n0 127\n")
    # A name of 300 characters, through folders, since one name may have 255 bytes.
    long_name = os.path.join("d" * 100, "e" * 100, "f" * 95 + ".map")
    os.makedirs(os.path.join(work, os.path.dirname(long_name)))
    shutil.copy(os.path.join(examples, "lake-district.map"), os.path.join(work, long_name))
    largest = "largest.map"
    largest_map(os.path.join(work, largest))
    example_maps = sorted(os.path.join(examples, name) for name in os.listdir(examples) if name.endswith(".map"))

    survey = os.path.join(examples, "survey")
    cases = {"examples": (example_maps, []), "survey": ([survey], []), "survey-200": ([survey], ["--width", "200"])}
    for name in example_maps:
        cases["example-" + os.path.basename(name)[:-4]] = ([name], ["--width", "640"])
    for amount in (1, 4, 9, 20, 100):
        for width in (None, 200, 640):
            options = [] if width is None else ["--width", str(width)]
            cases["%d-maps-%s" % (amount, width or "default")] = (generated[:amount], options)
    # A short perpendicular in the middle of the smallest plot, where no
    # inset fits beside it: pointers show it.
    middle = "pair-in-the-middle.map"
    with open(os.path.join(work, middle), "w") as out:
        out.write("1\n-100 -100 100 100\n1\n3\n0 1\n-100 100\n100 -100\n")
    cases["pair-in-the-middle-200"] = ([middle], ["--width", "200"])
    cases["spanning"] = ([spanning], [])
    cases["spanning-200"] = ([spanning], ["--width", "200"])
    cases["long-name"] = ([long_name], [])
    cases["long-name-200"] = ([long_name, spanning], ["--width", "200"])
    cases["largest"] = ([largest], [])
    cases["largest-200"] = ([largest], ["--width", "200"])
    cases["9-maps-panel-scales"] = (generated[:9], ["--scale", "panel"])
    cases["20-maps-in-2-columns"] = (generated[:20], ["--columns", "2", "--width", "640"])
    title = "Survey of the north estate, June 2026: every field, measured against the new drainage paths"
    cases["titled"] = (generated[:9], ["--title", title])
    cases["titled-200"] = (generated[:4], ["--title", title, "--width", "200"])
    # Base names that repeat: the titles take the folders that tell them apart.
    repeated = []
    for folder in ("north/2025", "south/2025", "south/2026"):
        os.makedirs(os.path.join(work, folder))
        repeated.append(os.path.join(folder, "field.map"))
        shutil.copy(os.path.join(work, generated[len(repeated)]), os.path.join(work, repeated[-1]))
    cases["repeated-base-names-200"] = (repeated, ["--width", "200"])
    return cases


def intersect(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]) > SLACK and min(a[3], b[3]) - max(a[1], b[1]) > SLACK


def inside(inner, outer):
    return (inner[0] >= outer[0] - SLACK and inner[1] >= outer[1] - SLACK and inner[2] <= outer[2] + SLACK
            and inner[3] <= outer[3] + SLACK)


def faults_of(measured):
    faults = []
    texts = measured["texts"]
    if not texts:
        faults.append("no text measured")
    # Sweep by left edge, so that a picture of 100 maps stays quick.
    order = sorted(range(len(texts)), key=lambda i: texts[i]["box"][0])
    for at, i in enumerate(order):
        a = texts[i]
        for j in order[at + 1:]:
            b = texts[j]
            if b["box"][0] >= a["box"][2]:
                break
            if intersect(a["box"], b["box"]):
                faults.append("%r overlaps %r" % (a["text"], b["text"]))
    for text in texts:
        if not inside(text["box"], measured["picture"]):
            faults.append("%r is not inside the picture" % text["text"])
        panel = text["panel"]
        if panel is not None and panel not in measured["panels"]:
            faults.append("%r: its panel %s has no frame" % (text["text"], panel))
        elif panel is not None and not inside(text["box"], measured["panels"][panel]):
            faults.append("%r is not inside %s" % (text["text"], panel))
    return faults


def hidden_pairs(measured, pointers_allowed):
    """The panels whose closest pair has a perpendicular (a distance above 0)
    that no view shows reaching out of its ring, nor points at from outside
    it (where `pointers_allowed`: plots too small for an inset)."""
    hidden = []
    for panel, views in measured["pairs"].items():
        longest = seen = 0
        for view in views.values():
            if pointers_allowed and view["pointers"] == 2:
                seen = 1
            for a, b in view["lines"]:
                longest = max(longest, math.dist(a, b))
                for ring in view["rings"]:
                    seen = max(seen, max(math.dist(a, ring["at"]), math.dist(b, ring["at"])) - ring["r"])
        if longest > 0.01 and seen <= 0:
            hidden.append("%s: the perpendicular (%.1f px) lies inside the ring in every view" % (panel, longest))
    return hidden


def segment_crosses(box, a, b):
    """Whether the segment from a to b passes through the box (shrunk by the
    slack), by its points a pixel apart."""
    left, top, right, bottom = box[0] + SLACK, box[1] + SLACK, box[2] - SLACK, box[3] - SLACK
    if max(a[0], b[0]) < left or min(a[0], b[0]) > right or max(a[1], b[1]) < top or min(a[1], b[1]) > bottom:
        return False
    steps = max(1, int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))))
    for i in range(steps + 1):
        x, y = a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps
        if left <= x <= right and top <= y <= bottom:
            return True
    return False


def marks_under_texts(measured):
    """How many times a text in a plot lies across a solid mark (a path, a
    perpendicular, a pond's outline, a dot or ring), and across a dashed
    line; the texts outside the plots (titles, ticks, legends) aside."""
    solid = dashed = 0
    for text in measured["texts"]:
        box = text["box"]
        if text["panel"] not in measured["plots"] or not inside(box, measured["plots"][text["panel"]]):
            continue
        for segment in measured["segments"]:
            if segment_crosses(box, segment["a"], segment["b"]):
                if segment["dashed"]:
                    dashed += 1
                else:
                    solid += 1
        for dot in measured["dots"]:
            (x, y), r = dot["at"], dot["r"]
            dx, dy = max(box[0] - x, 0, x - box[2]), max(box[1] - y, 0, y - box[3])
            if dx * dx + dy * dy < (r - SLACK) ** 2:
                solid += 1
    return solid, dashed


def own_ids(svg, prefix):
    referenced = {a or b for a, b in REFERENCED.findall(svg)}
    for name in referenced:
        for old, new in (('id="%s"', 'id="%s-%s"'), ('url(#%s)', 'url(#%s-%s)'), ('href="#%s"', 'href="#%s-%s"')):
            svg = svg.replace(old % name, new % (prefix, name))
    return svg


def measure_all(chromium, work, page_name, pictures):
    """Every picture of `pictures` (name: SVG) measured in one page."""
    page = os.path.join(work, page_name + ".html")
    with open(page, "w") as out:
        out.write('<!DOCTYPE html><html><head><meta charset="utf-8"></head><body style="margin:0">')
        for number, (name, svg) in enumerate(pictures.items()):
            out.write('<div class="case" data-name="%s">' % html.escape(name))
            out.write(own_ids(svg[svg.index("<svg"):], "c%d" % number))
            out.write("</div>")
        out.write(MEASURE + "</body></html>")
    profile = os.path.join(work, page_name + ".profile")
    dom = subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + profile,
                          "--dump-dom", "file://" + page], capture_output=True, text=True, timeout=600).stdout
    start = dom.find('<pre id="measured">')
    if start < 0:
        raise RuntimeError(page_name + ": the browser measured nothing")
    start += len('<pre id="measured">')
    return json.loads(html.unescape(dom[start:dom.index("</pre>", start)]))


def draw_case(pondmap, work, maps, options):
    """The picture, or the fault that there is none."""
    run = subprocess.run([pondmap, "draw", "-o", "-"] + options + maps, cwd=work, capture_output=True, text=True)
    if run.returncode != 0:
        return None, "pondmap draw exits %d: %s" % (run.returncode, run.stderr.strip())
    return run.stdout, None


def check_case(name, measured):
    solid, dashed = marks_under_texts(measured)
    # The river valley's pair must be seen itself, not pointed at.
    faults = faults_of(measured) + hidden_pairs(measured, "river-valley" not in name)
    if solid:
        faults.append("%d times a text lies across a mark" % solid)
    return faults, (solid, dashed)


def main():
    pondmap, examples = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if chromium is None:
        print("skipped: chromium is not installed (Debian's chromium package)")
        return SKIPPED
    with tempfile.TemporaryDirectory() as work:
        cases = make_cases(work, examples)
        wanted = sys.argv[3:] or list(cases)
        failed = 0
        workers = max(2, os.cpu_count() or 2)
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            drawn = dict(zip(wanted, pool.map(lambda name: draw_case(pondmap, work, *cases[name]), wanted)))
            pictures = [name for name in wanted if drawn[name][0] is not None]
            shares = [pictures[k::workers] for k in range(workers)]
            measured = {}
            for found in pool.map(lambda k: measure_all(chromium, work, "page-%d" % k,
                                                        {name: drawn[name][0] for name in shares[k]}),
                                  [k for k in range(workers) if shares[k]]):
                measured.update(found)
            for name in wanted:
                picture, fault = drawn[name]
                faults, (solid, dashed) = ([fault], (0, 0)) if picture is None else check_case(name, measured[name])
                # Dashed lines through the paths may lie under a text where
                # nothing else is free: counted, not held to zero.
                print("%-24s %-10s texts across marks: %d, across dashed lines: %d"
                      % (name, "ok" if not faults else "%d faults" % len(faults), solid, dashed))
                for fault in faults[:8]:
                    print("    " + fault)
                failed += bool(faults)
    print("%d of %d pictures laid out without a collision" % (len(wanted) - failed, len(wanted)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
