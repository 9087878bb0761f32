// Runs calls of the playground's WebAssembly module for the tests: a JSON
// list of calls on standard input, each { call, files: [paths], names,
// width?, rule?, index? }, a JSON list of their results on standard output, each
// { status, out (Base64), err }.
//     node tests/wasm/run_module.js build-wasm/pondmap.js < calls.json
"use strict";
const fs = require("fs");
const path = require("path");
const { pathToFileURL } = require("url");

async function main() {
  const createPondmap = require(path.resolve(process.argv[2]));
  const api = await import(pathToFileURL(path.join(__dirname, "../../wasm/pondmap_api.mjs")));
  const pondmap = await api.openPondmap(createPondmap);
  const calls = JSON.parse(fs.readFileSync(0, "utf8"));
  const results = calls.map(({ call, files = [], names = [], rule, width, index }) => {
    const given = files.map((file, i) => ({ name: names[i] ?? file, bytes: fs.readFileSync(file) }));
    const result =
      ["report", "closestJson", "pairsCsv", "geojson"].includes(call) ? pondmap[call](given)
      : call === "drawSvg" ? pondmap.drawSvg(given, width)
      : call === "explain" ? pondmap.explain(rule)
      : call === "mend" ? pondmap.mend(given[0], index)
      : pondmap[call](given[0]);
    return { status: result.status, out: Buffer.from(result.out).toString("base64"), err: result.err };
  });
  process.stdout.write(JSON.stringify(results));
}

main().catch((failure) => {
  process.stderr.write(`${failure.stack}\n`);
  process.exit(1);
});
