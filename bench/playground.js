// What the playground's page takes, side by side with the command line in
// one run: the closest pair and the pairs' CSV of the largest map in the
// page's worker against pondmap's (medians of three), the page's size and
// how soon the first finding shows after typing.
//   NODE_PATH=/opt/ponddist-checks/node_modules node bench/playground.js [BUILD] [WASM_BUILD]
"use strict";
const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { browserOrSkip } = require("../tests/browser_check.js");

const { puppeteer, CHROMIUM } = browserOrSkip();
const root = path.dirname(__dirname);
const build = path.resolve(process.argv[2] ?? path.join(root, "build"));
const wasmBuild = path.resolve(process.argv[3] ?? path.join(root, "build-wasm"));
const pagePath = path.join(wasmBuild, "pondmap-playground.html");
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

function native(args, cwd) {
  const times = [];
  for (let i = 0; i < 3; i++) {
    const started = process.hrtime.bigint();
    const ran = spawnSync(path.join(build, "pondmap"), args, { cwd, maxBuffer: 1 << 30 });
    if (ran.status !== 0) throw new Error(`pondmap ${args.join(" ")}: ${ran.stderr}`);
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
  }
  return median(times);
}

async function main() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "playground-bench-"));
  spawnSync("/usr/bin/python3", ["-c", `import sys; sys.path.insert(0, ${JSON.stringify(path.join(root, "bench"))});
from generate_map import map_text; open(${JSON.stringify(path.join(folder, "largest.map"))}, "w").write(map_text(127, 127, 127))`]);
  const largest = fs.readFileSync(path.join(folder, "largest.map"), "utf8");
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: "new", args: ["--no-sandbox"] });
  try {
    const page = await browser.newPage();
    await page.goto(`file://${pagePath}`, { waitUntil: "load" });
    await page.waitForSelector("#picture svg", { timeout: 30000 });
    // The worker's own time for a job, as it reports it, over the largest map.
    const inPage = (job) => page.evaluate((job, text) => new Promise((resolve) => {
      const worker = new Worker(URL.createObjectURL(new Blob([document.querySelector("#worker-source").textContent])));
      const times = [];
      worker.onmessage = ({ data }) => {
        times.push(data.milliseconds);
        if (times.length < 4) worker.postMessage({ id: times.length, jobs: [job], files: [{ name: "largest.map", text }] });
        else resolve(times.slice(1).sort((a, b) => a - b)[1]);  // the first warms the module up
      };
      worker.postMessage({ id: 0, jobs: [job], files: [{ name: "largest.map", text }] });
    }), job, largest);
    const figures = [
      ["closest, largest map: page", await inPage("closest"), native(["closest", "--format", "json", "largest.map"], folder)],
      ["pairs CSV, largest map: page", await inPage("pairs"), native(["pairs", "largest.map"], folder)],
    ];
    for (const [what, page_, cli] of figures) {
      console.log(`${what} ${page_.toFixed(0)} ms, command line ${cli.toFixed(0)} ms (${(page_ / cli).toFixed(2)}x)`);
    }
    console.log(`page size ${(fs.statSync(pagePath).size / 1e6).toFixed(2)} MB`);
    const started = Date.now();
    await page.$eval("#text", (area) => {
      area.value = "1\n0 0 10\n0\n";
      area.dispatchEvent(new Event("input"));
    });
    await page.waitForFunction(() => document.querySelector("#diagnostics .error") !== null);
    console.log(`first finding ${Date.now() - started} ms after typing`);
  } finally {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.log(String(error.stack || error));
  process.exit(1);
});
