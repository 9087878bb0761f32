// What the checks that drive a real browser share: headless chromium
// through puppeteer-core, the run skipped (exit status 77) where either is
// missing, and failures collected and reported at the end.
"use strict";
const fs = require("fs");

const SKIPPED = 77;
const CHROMIUM = "/usr/bin/chromium";

// puppeteer-core, and chromium's path; ends the run as skipped without them.
function browserOrSkip() {
  let puppeteer;
  try {
    puppeteer = require("puppeteer-core");
  } catch (error) {
    console.log("puppeteer-core is not installed (tools/install_prerequisites.sh --checks installs it)");
    process.exit(SKIPPED);
  }
  if (!fs.existsSync(CHROMIUM)) {
    console.log("chromium is not installed");
    process.exit(SKIPPED);
  }
  return { puppeteer, CHROMIUM };
}

// expect(holds, what) collects what did not hold; finish(passed) says each
// and ends the run with its status.
function expectations() {
  const failures = [];
  return {
    expect: (holds, what) => {
      if (!holds) failures.push(what);
    },
    finish: (passed) => {
      for (const failure of failures) console.log(`FAIL: ${failure}`);
      console.log(failures.length === 0 ? passed : "");
      process.exit(failures.length === 0 ? 0 : 1);
    },
  };
}

module.exports = { browserOrSkip, expectations };
