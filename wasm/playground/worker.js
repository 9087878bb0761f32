// The playground's worker: the module runs here, off the page's thread, so
// that a large map never freezes the page. A message { id, jobs, files }
// asks for `jobs` (names of the interface's calls) over `files`
// ({ name, text }); each job's result is posted as soon as it is done,
// { id, job, status, out, err, whole }, the fast ones (check, with the
// mends) first. What
// is too long to show (the largest map's trace holds 2 million lines) comes
// cut short in `out`, with the whole as a Blob in `whole` for downloading.
let pondmap = null;
const ready = openPondmap(createPondmap).then((opened) => { pondmap = opened; });
const toBytes = new TextEncoder();
const toText = new TextDecoder();
const MOST_SHOWN = 1 << 18;  // bytes of an output shown in the page

const run = {
  // The findings, and check --fix's mends one by one (as JSON, or null with
  // check --fix's refusal where they would not make a map ponddist reads).
  check: (files, active) => {
    const found = pondmap.checkJson(files[active]);
    const mends = pondmap.mends(files[active]);
    return { ...found, mends: mends.status === 0 ? toText.decode(mends.out) : null, refusal: mends.err };
  },
  fix: (files, active) => pondmap.fix(files[active]),
  mend: (files, active, asked) => pondmap.mend(files[active], asked.index),
  fmt: (files, active) => pondmap.fmt(files[active]),
  report: (files) => pondmap.report(files),
  closest: (files) => pondmap.closestJson(files),
  draw: (files) => pondmap.drawSvg(files, 960),
  pairs: (files, active) => pondmap.pairsCsv([files[active]]),
  geojson: (files) => pondmap.geojson(files),
  explain: (files, active, asked) => pondmap.explain(asked.rule),
};

// The first lines of `out` up to MOST_SHOWN bytes, and for ponddist's
// report its last line (the result) after them.
function shown(job, out) {
  if (out.length <= MOST_SHOWN) return { out: toText.decode(out), cut: 0 };
  const end = out.lastIndexOf(10, MOST_SHOWN) + 1;
  const last = job === "report" ? toText.decode(out.subarray(out.lastIndexOf(10) + 1)) : "";
  return { out: toText.decode(out.subarray(0, end)) + last, cut: out.length - end - last.length };
}

self.onmessage = async ({ data }) => {
  await ready;
  const files = data.files.map(({ name, text }) => ({ name, bytes: toBytes.encode(text) }));
  for (const job of data.jobs) {
    const started = performance.now();
    const { status, out, err, ...more } = run[job](files, data.active ?? 0, data);
    const { out: text, cut } = shown(job, out);
    self.postMessage({ id: data.id, job, status, out: text, cut, err, whole: new Blob([out]),
                       milliseconds: performance.now() - started, ...more });
  }
};
