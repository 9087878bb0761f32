#!/usr/bin/env python3
"""pondmap's pictures as a browser lays them out. Each picture is put into an
HTML page beside a small script, the page is loaded by headless chromium,
and the browser itself measures every <text> element's box, each panel's
box and the picture's box; the script writes them into the page as JSON,
which is read back from the dumped DOM. No two texts may intersect, and
every text must lie inside its panel (where it belongs to one) and inside
the picture. Exits with 77 (skipped) where chromium is not installed.
  check_picture_layout.py PONDMAP EXAMPLES [CASE...]"""
import concurrent.futures
import html
import json
import os
import random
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
const svg = document.querySelector('svg');
const measured = {picture: box(svg), panels: {}, texts: []};
for (const frame of svg.querySelectorAll('rect.panel'))
  measured.panels[frame.closest('g[id^="map-"]').id] = box(frame);
for (const text of svg.querySelectorAll('text')) {
  const panel = text.closest('g[id^="map-"]');
  measured.texts.push({box: box(text), panel: panel ? panel.id : null, text: text.textContent});
}
const out = document.createElement('pre');
out.id = 'measured';
out.textContent = JSON.stringify(measured);
document.body.appendChild(out);
</script>
"""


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


def measure(chromium, work, name, svg):
    page = os.path.join(work, name + ".html")
    with open(page, "w") as out:
        out.write('<!DOCTYPE html><html><head><meta charset="utf-8"></head><body style="margin:0">')
        out.write(svg[svg.index("<svg"):])
        out.write(MEASURE + "</body></html>")
    profile = os.path.join(work, name + ".profile")
    dom = subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + profile,
                          "--dump-dom", "file://" + page], capture_output=True, text=True, timeout=300).stdout
    start = dom.find('<pre id="measured">')
    if start < 0:
        raise RuntimeError(name + ": the browser measured nothing")
    start += len('<pre id="measured">')
    return json.loads(html.unescape(dom[start:dom.index("</pre>", start)]))


def check_case(pondmap, chromium, work, name, maps, options):
    run = subprocess.run([pondmap, "draw"] + options + maps, cwd=work, capture_output=True, text=True)
    if run.returncode != 0:
        return ["pondmap draw exits %d: %s" % (run.returncode, run.stderr.strip())]
    return faults_of(measure(chromium, work, name, run.stdout))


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
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(2, os.cpu_count() or 2)) as pool:
            results = {name: pool.submit(check_case, pondmap, chromium, work, name, *cases[name]) for name in wanted}
            for name in wanted:
                faults = results[name].result()
                print("%-24s %s" % (name, "ok" if not faults else "%d faults" % len(faults)))
                for fault in faults[:8]:
                    print("    " + fault)
                failed += bool(faults)
    print("%d of %d pictures laid out without a collision" % (len(wanted) - failed, len(wanted)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
