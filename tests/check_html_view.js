// pondmap draw --format html in a real browser: headless chromium, driven
// through the DevTools protocol by puppeteer-core. The page loads without a
// request beyond itself and without a console error; the wheel zooms about
// the pointer while the texts keep their size on screen; a drag pans;
// hovering a vertex shows its tooltip; a click on the closest pair's ring
// zooms to it; a double click shows the whole picture again.
//   node check_html_view.js PONDMAP EXAMPLES
// Exits with 77 (skipped) where puppeteer-core or chromium is missing.
"use strict";
const {spawnSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const {browserOrSkip, expectations} = require("./browser_check.js");

const {puppeteer, CHROMIUM} = browserOrSkip();
const [pondmap, examples] = process.argv.slice(2).map((given) => path.resolve(given));
const {expect, finish} = expectations();

// How far each leader's end lies from the nearest of its texts on screen:
// the texts hold on at that end, their pin, while the view zooms.
const leaderGaps = (page) =>
  page.$$eval("line.leader", (leaders) => leaders.map((leader) => {
    const point = leader.ownerSVGElement.createSVGPoint();
    point.x = Number(leader.getAttribute("x2"));
    point.y = Number(leader.getAttribute("y2"));
    const end = point.matrixTransform(leader.getScreenCTM());
    const pin = `${leader.getAttribute("x2")} ${leader.getAttribute("y2")}`;
    const texts = Array.from(document.querySelectorAll("g[data-pin]"))
      .filter((group) => group.getAttribute("data-pin") === pin)
      .map((group) => group.querySelector("text").getBoundingClientRect());
    return Math.min(...texts.map((r) => Math.hypot(Math.max(r.left - end.x, 0, end.x - r.right),
                                                   Math.max(r.top - end.y, 0, end.y - r.bottom))));
  }));
const expectLeadersMeetTheirTexts = async (page, when) => {
  const gaps = await leaderGaps(page);
  expect(gaps.length > 0 && gaps.every((gap) => gap < 4), `${when}, each leader ends by its text: ${gaps}`);
};

const viewBoxOf = (page) =>
  page.$eval("#view", (svg) => svg.getAttribute("viewBox").split(" ").map(Number));
// Where an element is on screen, and how tall.
const onScreen = (page, selector, index = 0) =>
  page.$$eval(selector, (elements, index) => {
    const r = elements[index].getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2, height: r.height};
  }, index);

async function main() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "pondmap-view-"));
  const file = path.join(folder, "view.html");
  const run = spawnSync(pondmap, ["draw", "-o", file, "pond.map", "river-valley.map"], {cwd: examples});
  if (run.status !== 0) throw new Error("pondmap draw: " + run.stderr);

  const browser = await puppeteer.launch({executablePath: CHROMIUM, headless: "new", args: ["--no-sandbox"]});
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1000, height: 800});
    const errors = [], requests = [];
    page.on("console", (message) => {
      if (message.type() === "error") errors.push(message.text());
    });
    page.on("pageerror", (error) => errors.push(String(error)));
    page.on("request", (request) => requests.push(request.url()));
    await page.goto("file://" + file, {waitUntil: "load"});

    // The wheel zooms in about the pointer; a label keeps its height, and a
    // label on a leader stays at the leader's end.
    const whole = await viewBoxOf(page);
    await expectLeadersMeetTheirTexts(page, "the whole picture");
    const label = await onScreen(page, "text", 0);
    await page.mouse.move(500, 400);
    await page.mouse.wheel({deltaY: -600});
    const zoomed = await viewBoxOf(page);
    expect(zoomed[2] < whole[2] / 2, `the wheel zooms in: ${whole} to ${zoomed}`);
    const labelZoomed = await onScreen(page, "text", 0);
    await expectLeadersMeetTheirTexts(page, "zoomed in by the wheel");
    expect(Math.abs(labelZoomed.height - label.height) < 0.1 * label.height,
           `a text keeps its size: ${label.height} px, then ${labelZoomed.height} px`);

    // A drag pans.
    await page.mouse.down();
    await page.mouse.move(400, 300, {steps: 5});
    await page.mouse.up();
    const panned = await viewBoxOf(page);
    expect(panned[0] > zoomed[0] && panned[1] > zoomed[1] && panned[2] === zoomed[2],
           `a drag pans: ${zoomed} to ${panned}`);

    // Hovering a vertex shows its tooltip.
    await page.mouse.click(500, 400, {count: 2});
    const vertex = await page.$$eval("circle", (circles) =>
      circles.findIndex((c) => (c.querySelector("title") || {}).textContent === undefined ? false :
        c.querySelector("title").textContent.startsWith("pond 0, vertex 0:")));
    expect(vertex >= 0, "a vertex with its title");
    const dot = await onScreen(page, "circle", vertex);
    await page.mouse.move(dot.x, dot.y);
    const tip = await page.$eval("#tip", (tip) => ({shown: tip.style.display, text: tip.textContent}));
    expect(tip.shown === "block" && tip.text.includes("smallest distance 5.000000"),
           `hovering pond 0, vertex 0 of pond.map shows its distance: ${JSON.stringify(tip)}`);

    // A click on the ring of river-valley.map's pair zooms to it.
    const rings = await page.$$eval("circle[r='9'][stroke='#e4002b']", (rings) =>
      rings.map((ring) => ring.closest("g[id^='map-']").id));
    const ring = rings.indexOf("map-1");
    expect(ring >= 0, `the second map's ring: ${rings}`);
    const target = await onScreen(page, "circle[r='9'][stroke='#e4002b']", ring);
    await page.mouse.click(target.x, target.y);
    const pair = await viewBoxOf(page);
    expect(pair[2] < whole[2] / 10, `a click on the ring zooms to the pair: ${pair}`);
    await expectLeadersMeetTheirTexts(page, "zoomed to the pair");
    const ringNow = await onScreen(page, "circle[r='9'][stroke='#e4002b']", ring);
    expect(Math.abs(ringNow.x - 500) < 150 && Math.abs(ringNow.y - 400) < 150,
           `the pair is in the middle of the view: ${JSON.stringify(ringNow)}`);

    // A double click shows the whole picture again.
    await page.mouse.click(500, 400, {count: 2});
    expect(JSON.stringify(await viewBoxOf(page)) === JSON.stringify(whole), "a double click shows the whole");

    expect(errors.length === 0, `no console error: ${errors}`);
    expect(requests.length === 1, `no request but the page: ${requests}`);
  } finally {
    await browser.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
  finish("the page zooms, pans, shows tooltips and the pair");
}

main().catch((error) => {
  console.log(String(error.stack || error));
  process.exit(1);
});
