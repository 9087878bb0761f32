// The playground's page in a real browser: headless chromium through
// puppeteer-core. It opens from file:// with no request beyond itself and
// no console error; a broken line gets its finding at the right line and
// column as it is typed (how soon, shown); each finding's mend mends its own
// line; the picture and ponddist's output follow the text; the address
// restores the same maps; the downloads hold what the command line writes;
// the survey's nine files open as nine tabs; the largest map gives its
// closest pair while the page answers and says it is working. Then what
// once went wrong: a picture or JSON past a quarter MiB shown whole; the
// closest pair as closest says it; a link of more than 8 KiB deflated; a
// broken, empty or enormous link said, its address kept; a file's own
// bytes kept (a byte-order mark, FF FE); a map that cannot be read said in
// every view it empties.
//   node check_playground.js PAGE EXAMPLES PONDDIST
// Exits with 77 (skipped) where puppeteer-core or chromium is missing.
"use strict";
const { spawnSync } = require("child_process");
const fs = require("fs");
const zlib = require("zlib");
const os = require("os");
const path = require("path");

const { browserOrSkip, expectations } = require("../browser_check.js");

const { puppeteer, CHROMIUM } = browserOrSkip();
const [page_, examples, ponddist] = process.argv.slice(2).map((given) => path.resolve(given));
const { expect, finish } = expectations();

// The largest map a file holds: 127 paths, 127 ponds of 127 vertices.
function largestMap() {
  let seed = 1;
  const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) % 256 - 128;
  const lines = ["127"];
  for (let i = 0; i < 127; i++) lines.push(`${next()} ${next()} ${next()} ${next()}`);
  lines.push("127");
  for (let p = 0; p < 127; p++) {
    lines.push("127");
    for (let v = 0; v < 127; v++) lines.push(`${next()} ${next()}`);
  }
  return lines.join("\n") + "\n";
}

const typeMap = async (page, text) => {
  await page.$eval("#text", (area, text) => {
    area.value = text;
    area.dispatchEvent(new Event("input"));
  }, text);
};
const reportText = (page) => page.$eval("#report pre", (pre) => pre.textContent);
const waitForReport = (page, expected) =>
  page.waitForFunction((expected) => document.querySelector("#report pre").textContent === expected,
                       { timeout: 60000 }, expected);

// A link to the page holding `files` ({ name, text }), made as the page makes one.
const linkTo = (files) =>
  `file://${page_}#maps=${zlib.deflateRawSync(JSON.stringify({ files, active: 0 })).toString("base64url")}`;

// A map of `amount` paths and `amount` ponds of `amount` vertices, from
// `seed`, its numbers as random as deflate finds them (xorshift).
function mapOf(amount, seed) {
  const next = () => {
    seed ^= seed << 13;
    seed ^= seed >>> 17;
    seed ^= seed << 5;
    return ((seed >>> 0) % 256) - 128;
  };
  const lines = [String(amount)];
  for (let i = 0; i < amount; i++) lines.push(`${next()} ${next()} ${next()} ${next()}`);
  lines.push(String(amount));
  for (let p = 0; p < amount; p++) {
    lines.push(String(amount));
    for (let v = 0; v < amount; v++) lines.push(`${next()} ${next()}`);
  }
  return lines.join("\n") + "\n";
}

const statusOf = (page) => page.$eval("#status", (status) => status.textContent);

async function checkWhatOnceWentWrong(browser) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  const openLink = async (link) => {
    await page.goto("about:blank");  // a new fragment alone would not load the page again
    await page.goto(link, { waitUntil: "load" });
    await new Promise((resolve) => setTimeout(resolve, 700));  // past the 300 ms the address once took
  };

  // A picture and a JSON past a quarter MiB, whole.
  const big = mapOf(40, 7);
  const many = Array.from({ length: 800 }, (_, i) => ({ name: `m${String(i).padStart(3, "0")}.map`, text: "1\n0 0 10 0\n1\n1\n3 4\n" }));
  await openLink(linkTo([{ name: "big.map", text: big }]));
  await page.waitForFunction(() => document.querySelector("#picture svg")?.outerHTML.length > (1 << 18),
                             { timeout: 60000 }).catch(() => expect(false, "a picture of more than 256 KiB is shown"));
  await openLink(linkTo(many));
  await page.click('#views [data-view="closest"]');
  await page.waitForFunction(() => document.querySelectorAll("#closest tr").length === 802, { timeout: 60000 })
    .catch(() => expect(false, "the closest pairs of 800 maps are shown"));
  const row = await page.$eval("#closest tr:nth-child(2)", (tr) => [...tr.cells].map((cell) => cell.textContent));
  expect(JSON.stringify(row) === JSON.stringify(["m000.map", "4.000000", "0  (0, 0) to (10, 0)", "0", "0  (3, 4)"]),
         `the closest pair as closest says it: ${row}`);

  // A link the page makes of more than 8 KiB deflated restores.
  await openLink(linkTo([{ name: "pond.map", text: "0\n0\n" }]));
  const large = mapOf(80, 3);
  await typeMap(page, large);
  // More than 8192 bytes deflated: their base64 is longer than 10,923.
  await page.waitForFunction(() => location.hash.length > 12000, { timeout: 10000 })
    .catch(() => expect(false, "the address holds a map of more than 8 KiB deflated"));
  await new Promise((resolve) => setTimeout(resolve, 500));
  await openLink(await page.evaluate(() => location.href));
  expect(await page.$eval("#text", (area) => area.value) === large, "a link of more than 8 KiB deflated restores");

  // Links that hold no maps are said, and left in the address.
  for (const [hash, said] of [
    ["#maps=bm90IGRlZmxhdGVk", "could not be read"],
    [linkTo([]).slice(linkTo([]).indexOf("#")), "holds no maps"],
    [linkTo([{ name: "a\u0000b", text: "0\n0\n" }]).replace(/^[^#]*/, ""), "no file name"],
    [linkTo([{ name: "blank.map", text: "0\n0\n" + "\n".repeat(1000000) }]).replace(/^[^#]*/, ""), "more than 1 MiB"],
  ]) {
    const started = Date.now();
    await openLink(`file://${page_}${hash}`);
    const status = await statusOf(page);
    expect(status.includes(said) && status.includes("could not be read"), `the link's fault is said: ${status}`);
    expect(await page.evaluate(() => location.hash) === hash, `the address is kept: ${hash.slice(0, 40)}`);
    expect(Date.now() - started < 20000, `a link is refused at once: ${Date.now() - started} ms`);
  }
  await typeMap(page, "0\n0\n");  // the page lives on
  await page.waitForFunction(() => document.querySelector("#report pre").textContent.includes("The max distance"),
                             { timeout: 10000 }).catch(() => expect(false, "the page works after a broken link"));

  // A file's own bytes: a byte-order mark, and FF FE, are what check reads.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "playground-bytes-"));
  const input = await page.$("#file-input");
  for (const [name, bytes] of [
    ["bom.map", Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from("1\n0 0 10 0\n0\n")])],
    ["utf16.map", Buffer.from("\ufeff1\n0 0 10 0\n0\n", "utf16le")],
  ]) {
    fs.writeFileSync(path.join(folder, name), bytes);
    await input.uploadFile(path.join(folder, name));
    await page.waitForFunction((name) => document.querySelector("#tabs button")?.textContent === name, { timeout: 10000 }, name);
    await page.waitForFunction(() => document.querySelector("#diagnostics .error") !== null, { timeout: 10000 })
      .catch(() => expect(false, `${name}: the count its bytes spoil is an error, as ponddist stops on it`));
  }
  fs.rmSync(folder, { recursive: true, force: true });

  // A map that cannot be read: each view it empties says why.
  await openLink(linkTo([{ name: "bad.map", text: "1\n0 0\n" }, { name: "good.map", text: "0\n0\n" }]));
  await page.click('#views [data-view="closest"]');
  await page.waitForFunction(() => document.querySelector("#closest .instead")?.textContent.includes("bad.map:2:"),
                             { timeout: 10000 }).catch(() => expect(false, "closest says why it is empty"));
  expect(await page.$eval("#picture", (view) => view.querySelector(".instead")?.textContent.includes("bad.map:2:")),
         "the picture says why it is empty");
  expect(errors.length === 0, `no page error: ${errors}`);
  await page.close();
}

async function main() {
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: "new", args: ["--no-sandbox"] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    const errors = [], requests = [];
    page.on("console", (message) => {
      if (message.type() === "error") errors.push(message.text());
    });
    page.on("pageerror", (error) => errors.push(String(error)));
    page.on("request", (request) => {
      if (!request.url().startsWith("blob:") && !request.url().startsWith("data:")) requests.push(request.url());
    });
    await page.goto(`file://${page_}`, { waitUntil: "load" });
    await page.waitForSelector("#picture svg", { timeout: 30000 });
    const pond = fs.readFileSync(path.join(examples, "pond.map"), "utf8");
    const native = spawnSync(ponddist, ["pond.map"], { cwd: examples }).stdout.toString();
    await waitForReport(page, native);

    // A path line one field short: the finding at line 2, column 1.
    const started = Date.now();
    await typeMap(page, "1\n0 0 10\n0\n");
    await page.waitForFunction(() => document.querySelector("#diagnostics .error") !== null, { timeout: 5000 });
    // A figure, not a test of speed: a loaded machine takes longer.
    console.log(`first finding shown ${Date.now() - started} ms after typing`);
    const finding = await page.$eval("#diagnostics .error", (item) => item.textContent);
    expect(finding.startsWith("2:1: error: path line has 3 fields, needs 4"), `the finding's place: ${finding}`);
    const marked = await page.$eval("#marks", (marks) => marks.innerHTML.split("\n").findIndex((l) => l.includes("<mark")));
    expect(marked === 1, `the underline on line 2: ${marked}`);

    // Tabs between numbers on two lines: each finding's own mend changes its
    // line alone; the last one left has no "Mend all" beside it.
    await typeMap(page, "2\n0\t0 10 0\n5\t5 6 6\n1\n1\n3 4\n");
    const clickMend = (line) => page.evaluate((line) => {
      const item = [...document.querySelectorAll("#diagnostics li")].find((li) => li.textContent.startsWith(`${line}:`));
      const mend = item && [...item.querySelectorAll("button")].find((b) => b.textContent === "Mend");
      if (mend) mend.click();
      return Boolean(mend);
    }, line);
    const mendAll = () => page.evaluate(() =>
      [...document.querySelectorAll("#diagnostics button")].some((b) => b.textContent.startsWith("Mend all")));
    await page.waitForFunction(() => document.querySelectorAll("#diagnostics li").length > 1, { timeout: 5000 });
    expect(await mendAll(), "two mends, and one to make both");
    expect(await clickMend(3), "a mend on line 3's finding");
    await page.waitForFunction(() => document.querySelector("#text").value === "2\n0\t0 10 0\n5 5 6 6\n1\n1\n3 4\n",
                               { timeout: 5000 }).catch(() => expect(false, "line 3's mend mends line 3 alone"));
    await page.waitForFunction(() => [...document.querySelectorAll("#diagnostics li")].every((li) => !li.textContent.startsWith("3:")),
                               { timeout: 5000 });
    expect(!(await mendAll()), "no Mend all for one mend");
    expect(await clickMend(2), "a mend on line 2's finding");
    await page.waitForFunction(() => document.querySelector("#text").value === "2\n0 0 10 0\n5 5 6 6\n1\n1\n3 4\n",
                               { timeout: 5000 }).catch(() => expect(false, "line 2's mend mends the tab"));

    // The outputs follow the text.
    await typeMap(page, pond);
    await waitForReport(page, native);
    const picture = await page.$eval("#picture svg", (svg) => svg.outerHTML.length);
    const moved = pond.replace("3 4", "3 2");
    fs.writeFileSync(path.join(os.tmpdir(), "playground-moved.map"), moved);
    const nativeMoved = spawnSync(ponddist, ["playground-moved.map"], { cwd: os.tmpdir() }).stdout.toString()
      .replace("playground-moved.map", "pond.map");
    await typeMap(page, moved);
    await waitForReport(page, nativeMoved).catch(() => expect(false, "ponddist's output follows the text"));
    await page.waitForFunction((before) => document.querySelector("#picture svg")?.outerHTML.length !== before,
                               { timeout: 10000 }, picture).catch(() => expect(false, "the picture follows the text"));

    // The address holds the maps: opened again, the same text and output.
    await page.waitForFunction(() => location.hash.startsWith("#maps="), { timeout: 5000 });
    await new Promise((resolve) => setTimeout(resolve, 400));
    const link = await page.evaluate(() => location.href);
    const again = await browser.newPage();
    await again.goto(link, { waitUntil: "load" });
    await again.waitForFunction((text) => document.querySelector("#text").value === text, { timeout: 30000 }, moved)
      .catch(() => expect(false, "the link restores the maps"));
    await waitForReport(again, nativeMoved).catch(() => expect(false, "the link restores the output"));
    await again.close();

    // Downloads, of the maps as they are: the map itself and the picture as
    // the command line writes them; the pairs and the GeoJSON with the
    // command line's rows and features (a full double may differ in its
    // last bits, which the module's tests count).
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "playground-downloads-"));
    const into = path.join(downloads, "downloaded");
    fs.mkdirSync(into);
    const cdp = await page.target().createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: into });
    const pondmap = path.join(path.dirname(ponddist), "pondmap");
    // The command line's output for the map as the page names it.
    fs.writeFileSync(path.join(downloads, "pond.map"), moved);
    const natively = (...args) => spawnSync(pondmap, [...args, "pond.map"], { cwd: downloads }).stdout.toString();
    const lines = (text) => text.split("\n").length;
    const features = (text) => JSON.parse(text).features.length;
    for (const [job, name, same] of [
      ["map", "pond.map", (got) => got === moved],
      ["draw", "pond.svg", (got) => got === natively("draw", "-o", "-", "--format", "svg", "--width", "960")],
      ["pairs", "pond.csv", (got) => lines(got) === lines(natively("pairs"))],
      ["geojson", "pond.geojson", (got) => features(got) === features(natively("export", "--format", "geojson"))],
    ]) {
      await page.click(`[data-download="${job}"]`);
      const file = path.join(into, name);
      for (let waited = 0; !fs.existsSync(file) && waited < 30000; waited += 100) await new Promise((r) => setTimeout(r, 100));
      expect(fs.existsSync(file) && same(fs.readFileSync(file, "utf8")), `the ${job} download, as ${name}`);
    }
    fs.rmSync(downloads, { recursive: true, force: true });

    // The survey's files, dropped on the page as a desktop drops them (a
    // drag from outside, through the browser's input): nine tabs. A folder
    // dropped so comes as its entry, which Chromium will not read in a
    // drop it did not get from the desktop; the page walks it as a real
    // drop gives it.
    const survey = path.join(examples, "survey");
    const dropped = fs.readdirSync(survey).filter((n) => n.endsWith(".map")).map((n) => path.join(survey, n));
    const drag = { items: [], files: dropped, dragOperationsMask: 1 };
    await page.mouse.move(1000, 600);
    for (const type of ["dragEnter", "dragOver", "drop"]) {
      await cdp.send("Input.dispatchDragEvent", { type, x: 1000, y: 600, data: drag });
    }
    await page.waitForFunction(() => document.querySelectorAll("#tabs button").length === 9, { timeout: 10000 })
      .catch(() => expect(false, "nine tabs for the survey's nine files dropped"));
    // The examples one choice away, a folder of them as one.
    await page.select("#examples", "pond.map");
    await page.waitForFunction(() => document.querySelectorAll("#tabs button").length === 1, { timeout: 10000 });
    await page.select("#examples", "survey");
    await page.waitForFunction(() => document.querySelectorAll("#tabs button").length === 9, { timeout: 10000 })
      .catch(() => expect(false, "the survey's nine maps as one example"));
    const input = await page.$("#file-input");

    // The largest map: the page answers before its closest pair comes (the
    // work is the worker's), says it is working meanwhile, and shows the
    // pair. How long the page waited at most is a figure, not a test.
    const largest = path.join(os.tmpdir(), "playground-largest.map");
    fs.writeFileSync(largest, largestMap());
    // Watched from inside the page, from before the map is opened: a timer
    // that runs while its text is in the editor and its pair not yet shown
    // is the page answering.
    await page.evaluate(() => {
      window.watched = new Promise((resolve) => {
        const shown = () => document.querySelector("#closest table").textContent.includes("playground-largest.map");
        let answered = false, working = false, longest = 0, last = performance.now();
        const tick = () => {
          const now = performance.now();
          longest = Math.max(longest, now - last);
          last = now;
          const loaded = document.querySelector("#text").value.length > 100000;
          answered = answered || (loaded && !shown());
          working = working || document.querySelector("#status").textContent === "working…";
          if (shown()) resolve({ answeredFirst: answered, longest, working });
          else setTimeout(tick, 10);
        };
        setTimeout(tick, 0);
      });
    });
    const startedLargest = Date.now();
    await input.uploadFile(largest);
    const watched = await page.evaluate(() => window.watched);
    console.log(`largest map: closest pair shown after ${Date.now() - startedLargest} ms, ` +
                `the page's longest wait ${watched.longest.toFixed(0)} ms`);
    expect(watched.answeredFirst, "the page answers while the largest map is measured");
    expect(watched.working, "the page says it is working on the largest map");

    expect(errors.length === 0, `no console error: ${errors}`);
    expect(requests.length <= 2 && requests.every((url) => url.startsWith("file://")),
           `no request but the page: ${requests}`);
    await checkWhatOnceWentWrong(browser);
  } finally {
    await browser.close();
  }
  finish("the playground reads, mends, draws, shares and opens maps");
}

main().catch((error) => {
  console.log(String(error.stack || error));
  process.exit(1);
});
