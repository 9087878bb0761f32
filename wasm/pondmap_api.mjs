// The playground's interface to the WebAssembly module: maps in as bytes,
// each call's result out as the command line's would be, { status, out, err }
// (out the bytes of standard output, err the text of standard error). The
// same in the page, its worker and Node.
//
//   import createPondmap from "./pondmap.mjs";
//   const pondmap = await openPondmap(createPondmap);
//   pondmap.report([{ name: "pond.map", bytes }]).out

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export async function openPondmap(createPondmap) {
  const module = await createPondmap();

  // Copies `bytes` into the module's memory for the length of `use`.
  function withBytes(bytes, use) {
    const at = module._malloc(Math.max(bytes.length, 1));
    module.HEAPU8.set(bytes, at);
    try {
      return use(at);
    } finally {
      module._free(at);
    }
  }

  // A C string, NUL-terminated.
  function withText(text, use) {
    const bytes = encoder.encode(text);
    const terminated = new Uint8Array(bytes.length + 1);
    terminated.set(bytes);
    return withBytes(terminated, use);
  }

  // The arrays of pointers, sizes and names for a call over several maps.
  function withFiles(files, use) {
    const pointers = [];
    try {
      const held = files.map((file) => {
        const data = module._malloc(Math.max(file.bytes.length, 1));
        pointers.push(data);
        module.HEAPU8.set(file.bytes, data);
        const name = encoder.encode(file.name);
        const text = module._malloc(name.length + 1);
        pointers.push(text);
        module.HEAPU8.set(name, text);
        module.HEAPU8[text + name.length] = 0;
        return [data, file.bytes.length, text];
      });
      const table = module._malloc(4 * 3 * Math.max(files.length, 1));
      pointers.push(table);
      const words = table / 4;
      held.forEach(([data, size, name], i) => {
        module.HEAPU32[words + i] = data;
        module.HEAPU32[words + files.length + i] = size;
        module.HEAPU32[words + 2 * files.length + i] = name;
      });
      return use(table, table + 4 * files.length, table + 8 * files.length, files.length);
    } finally {
      pointers.forEach((pointer) => module._free(pointer));
    }
  }

  // What the call just made left.
  function result(status) {
    const out = module.HEAPU8.slice(module._pondmap_out(), module._pondmap_out() + module._pondmap_out_size());
    const err = decoder.decode(
      module.HEAPU8.subarray(module._pondmap_err(), module._pondmap_err() + module._pondmap_err_size()));
    return { status, out, err };
  }

  // A call over one map (and any further arguments), from the table
  // withFiles makes for it.
  const one = (call) => (file, ...more) =>
    withFiles([file], (bytes, sizes, names) =>
      result(call(module.HEAPU32[bytes / 4], module.HEAPU32[sizes / 4], module.HEAPU32[names / 4], ...more)));

  return {
    // ponddist's report of the maps, in order.
    report: (files) => withFiles(files, (...table) => result(module._pondmap_report(...table))),
    // fmt's canonical form.
    fmt: one(module._pondmap_fmt),
    // check --format json: the findings, and check's exit status.
    checkJson: one(module._pondmap_check_json),
    // check --fix: the mended bytes.
    fix: one(module._pondmap_check_fix),
    // check --fix's mends one by one, as JSON ({ mends: [{ line, what, rules,
    // findingLine }] }); status 2 where check --fix would refuse.
    mends: one(module._pondmap_check_mends),
    // The map with the `index`th of those mends made.
    mend: one(module._pondmap_check_mend),
    // check --explain RULE.
    explain: (rule) => withText(rule, (name) => result(module._pondmap_explain(name))),
    // closest --format json of the maps.
    closestJson: (files) => withFiles(files, (...table) => result(module._pondmap_closest_json(...table))),
    // pairs' CSV of the maps, its default columns.
    pairsCsv: (files) => withFiles(files, (...table) => result(module._pondmap_pairs_csv(...table))),
    // export's GeoJSON of the maps, export's default layers.
    geojson: (files) => withFiles(files, (...table) => result(module._pondmap_geojson(...table))),
    // draw's SVG picture of the maps, `width` pixels wide.
    drawSvg: (files, width = 960) =>
      withFiles(files, (...table) => result(module._pondmap_draw_svg(...table, width))),
  };
}
