// The playground's worker: the module runs here, off the page's thread, so
// that a large map never freezes the page. A message { id, jobs, files }
// asks for `jobs` (names of the interface's calls) over `files`
// ({ name, text }); each job's result is posted as soon as it is done,
// { id, job, status, out, err, whole }, the fast ones (check, with the
// mends) first. Text that is too long to show (the largest map's trace
// holds 2 million lines, its pairs as many rows) comes cut short at a line
// in `out`, with the whole as a Blob in `whole` for downloading; a document
// (the picture, JSON) is never cut, which would break it: past what the
// page can show, `out` is empty and `tooLarge` says so.
let pondmap = null;
const ready = openPondmap(createPondmap).then((opened) => { pondmap = opened; });
const toBytes = new TextEncoder();
const toText = new TextDecoder();
const MOST_SHOWN = 1 << 18;  // bytes of a text shown in the page
const MOST_DOCUMENT = 1 << 25;  // bytes of a picture or JSON the page takes whole
const CUT_AT_A_LINE = new Set(["report", "pairs"]);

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
// report its last line (the result) after them; a document whole, or
// nothing where it is too large to show.
function shown(job, out) {
  if (!CUT_AT_A_LINE.has(job)) {
    return out.length <= MOST_DOCUMENT ? { out: toText.decode(out), cut: 0 } : { out: "", cut: 0, tooLarge: true };
  }
  if (out.length <= MOST_SHOWN) return { out: toText.decode(out), cut: 0 };
  const end = out.lastIndexOf(10, MOST_SHOWN) + 1;
  const last = job === "report" ? toText.decode(out.subarray(out.lastIndexOf(10) + 1)) : "";
  return { out: toText.decode(out.subarray(0, end)) + last, cut: out.length - end - last.length };
}

self.onmessage = async ({ data }) => {
  await ready;
  // A file as it was opened, where it is not edited since: its own bytes,
  // which its text may not say (a byte-order mark, bytes that are no UTF-8).
  const files = data.files.map(({ name, text, bytes }) => ({ name, bytes: bytes ?? toBytes.encode(text) }));
  for (const job of data.jobs) {
    const started = performance.now();
    const { status, out, err, ...more } = run[job](files, data.active ?? 0, data);
    const { out: text, cut, tooLarge } = shown(job, out);
    self.postMessage({ id: data.id, job, status, out: text, cut, tooLarge, err, whole: new Blob([out]),
                       milliseconds: performance.now() - started, ...more });
  }
};
