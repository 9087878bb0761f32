// The playground's page: maps edited in tabs, check's findings as they are
// typed, and the picture, closest pair, ponddist's output and the pairs
// beside them, all from the WebAssembly module in a worker.
(() => {
  const $ = (selector) => document.querySelector(selector);
  const examples = JSON.parse($("#example-maps").textContent);
  const workerUrl = URL.createObjectURL(new Blob([$("#worker-source").textContent], { type: "text/javascript" }));
  const worker = new Worker(workerUrl);
  const state = { files: [{ name: "pond.map", text: examples["pond.map"] ?? "0\n0\n" }], active: 0 };
  const latest = {};  // the newest request's id, by job
  const results = {};  // the newest result, by job
  let requests = 0;
  let pairsPage = 0;
  let pairsOrder = null;  // { column, descending }

  // What the worker is asked, the newest request of a job winning.
  const ask = (jobs, extra = {}) => {
    const id = ++requests;
    for (const job of jobs) latest[job] = id;
    worker.postMessage({ id, jobs, files: state.files, active: state.active, ...extra });
    // Said where the work takes longer than half a second, until it is done.
    setTimeout(() => {
      if (pending()) sayStatus("working…");
    }, 500);
  };
  const pending = () => Object.keys(latest).some((job) => results[job]?.id !== latest[job]);
  // How the work goes, where no link's error stands in the status line.
  const sayStatus = (said) => {
    if (!addressHeld) $("#status").textContent = said;
  };

  worker.onmessage = ({ data }) => {
    if (latest[data.job] !== data.id) return;  // overtaken by a newer request
    results[data.job] = data;
    if (data.job === "check") sayStatus(`checked in ${data.milliseconds.toFixed(0)} ms`);
    else if (!pending()) sayStatus("");
    ({ check: showFindings, report: showReport, closest: showClosest, draw: showPicture, pairs: showPairs,
       fix: takeText, mend: takeText, fmt: takeText, explain: showExplanation, geojson: () => {} })[data.job](data);
    if (wanted.delete(data.job)) downloadResult(data.job);
  };

  // --- the maps and the editor ---
  const text = $("#text");
  const byteColumnToIndex = (line, column) => {
    // check's columns count bytes; the editor's, UTF-16 units.
    const bytes = new TextEncoder().encode(line);
    return new TextDecoder().decode(bytes.subarray(0, Math.max(0, column - 1))).length;
  };
  const escaped = (s) => s.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

  const showTabs = () => {
    $("#tabs").replaceChildren(...state.files.map((file, i) => {
      const tab = document.createElement("button");
      tab.type = "button";
      tab.setAttribute("role", "tab");
      tab.setAttribute("aria-selected", String(i === state.active));
      tab.textContent = file.name;
      tab.title = `${file.name} (Delete closes it)`;
      tab.onclick = () => select(i);
      tab.onkeydown = (event) => {
        if (event.key === "Delete" && state.files.length > 1) {
          state.files.splice(i, 1);
          select(Math.min(state.active, state.files.length - 1));
        }
      };
      return tab;
    }));
  };
  const showGutter = () => {
    const lines = text.value.split("\n");
    $("#gutter").textContent = Array.from(lines, (_, i) => i + 1).join("\n");
    text.style.height = `${lines.length * 18 + 8}px`;
    text.style.width = `${lines.reduce((longest, line) => Math.max(longest, line.length), 0) + 4}ch`;
  };
  const select = (index) => {
    state.active = index;
    text.value = state.files[index].text;
    showTabs();
    edited();
  };
  let later = null, linking = null;
  // A link that could not be restored stays in the address, and its error
  // on the page, until the maps are edited.
  let addressHeld = false;
  let editedAt = 0;  // the first request that saw the maps as they are
  const edited = () => {
    state.files[state.active].text = text.value;
    showGutter();
    ask(["check"]);
    editedAt = requests;
    clearTimeout(later);
    later = setTimeout(() => ask(viewJobs()), 120);
    clearTimeout(linking);
    if (!addressHeld) linking = setTimeout(keepLink, 300);
  };
  const viewJobs = () => ["draw", "closest", "report", ...(visibleView() === "pairs" ? ["pairs"] : [])];
  // Once edited, a file is its text: the bytes it was opened with (which
  // the text may not say: a byte-order mark, bytes that are no UTF-8, CR LF
  // line ends, which a text area makes LF) no longer stand for it.
  const changed = () => {
    delete state.files[state.active].bytes;
    addressHeld = false;
    edited();
  };
  text.addEventListener("input", changed);

  const takeText = (data) => {
    if (data.status !== 0) {
      $("#status").textContent = data.err;
      return;
    }
    text.value = data.out;
    changed();
    // What the form dropped, as fmt says it on the command line.
    if (data.err) $("#status").textContent = data.err;
  };

  // --- check's findings ---
  function showFindings(data) {
    const found = data.out ? JSON.parse(data.out).files[0].diagnostics : [];
    const mends = data.mends ? JSON.parse(data.mends).mends : [];
    const offered = new Set();  // the mends a finding offers
    const lines = text.value.split("\n");
    const marks = lines.map((line) => escaped(line));
    // Underline from the end of the line back, so that earlier columns stay put.
    const placed = found.filter((d) => d.line && d.line <= lines.length && d.severity !== "note")
      .sort((a, b) => b.line - a.line || b.column - a.column);
    for (const d of placed) {
      const line = lines[d.line - 1];
      const from = byteColumnToIndex(line, d.column), to = Math.max(from + 1, byteColumnToIndex(line, d.endColumn));
      const plain = line;
      marks[d.line - 1] = `${escaped(plain.slice(0, from))}<mark class="${d.severity}">${escaped(plain.slice(from, to) || " ")}</mark>${
        escaped(plain.slice(to))}`;
    }
    $("#marks").innerHTML = marks.join("\n");
    const list = found.map((d) => {
      const item = document.createElement("li");
      item.className = d.severity;
      const place = d.line ? `${d.line}:${d.column}: ` : "";
      item.append(`${place}${d.severity}: ${d.message} `);
      const rule = d.name ? `-W${d.name}` : d.rule;
      if (rule) {
        item.append(button(`[${rule}]`, "What this rule means (check --explain)",
                           () => ask(["explain"], { rule: d.name || d.rule })));
      }
      if (d.severity !== "note") {
        // The mends of this finding, one click each, as the language
        // server's quick fixes are.
        mends.forEach((m, index) => {
          if (m.findingLine !== d.line || !m.rules.includes(d.name)) return;
          offered.add(index);
          item.append(" ", mendButton(m, index));
        });
        item.onclick = (event) => {
          if (event.target !== item) return;
          const start = lines.slice(0, d.line - 1).reduce((n, l) => n + l.length + 1, 0);
          text.focus();
          text.setSelectionRange(start, start + lines[d.line - 1].length);
        };
      }
      return item;
    });
    // A mend of a line check stopped before: its own item.
    mends.forEach((m, index) => {
      if (offered.has(index)) return;
      const item = document.createElement("li");
      item.className = "mend";
      item.append(`${m.line}: check --fix mends: ${m.what} `, mendButton(m, index));
      list.push(item);
    });
    if (mends.length > 1) {
      const all = document.createElement("li");
      all.append(button(`Mend all (${mends.length} mends)`, "Mend the file as check --fix does", () => ask(["fix"])));
      list.unshift(all);
    }
    if (!data.mends && data.refusal) {
      // check --fix's own words: its mends would not make a map ponddist reads.
      const refused = document.createElement("li");
      refused.className = "note";
      refused.textContent = data.refusal.trim().replace(/^pondmap: /, "check --fix: ");
      list.push(refused);
    }
    $("#diagnostics").replaceChildren(...list);
  }
  function button(label, title, onclick) {
    const made = document.createElement("button");
    made.type = "button";
    made.textContent = label;
    made.title = title;
    made.onclick = onclick;
    return made;
  }
  function mendButton(mend, index) {
    return button("Mend", `Mend line ${mend.line}: ${mend.what}`, () => ask(["mend"], { index }));
  }
  function showExplanation(data) {
    $("#explanation pre").textContent = data.out || data.err;
    $("#explanation").hidden = false;
  }
  $("#close-explanation").onclick = () => { $("#explanation").hidden = true; };

  // --- the results ---
  function showReport(data) {
    const cut = data.cut ? `\n… ${data.cut} bytes more before the result line (not shown)\n` : "";
    $("#report pre").textContent = data.status !== 0 ? data.err
      : data.cut ? data.out.replace(/\n(?=[^\n]*$)/, `\n${cut}`) : data.out;
  }
  // What stands in a view instead of its result: the error the result
  // failed with, or that it is too large to show.
  function showInstead(view, data) {
    const said = document.createElement("p");
    said.className = "instead";
    said.textContent = data.status !== 0 ? data.err : "too large to show here; download it";
    view.querySelector(".instead")?.remove();
    view.prepend(said);
  }
  function showPicture(data) {
    const picture = $("#picture");
    picture.querySelector("svg")?.remove();
    picture.querySelector(".instead")?.remove();
    if (data.status !== 0 || data.tooLarge) return showInstead(picture, data);
    // draw's SVG holds no script and no reference outside it.
    const svg = new DOMParser().parseFromString(data.out, "image/svg+xml").documentElement;
    picture.append(document.importNode(svg, true));
    pondmapView(picture.querySelector("svg"), $("#tip"));
  }
  // As closest's text shows them: "0  (-100, -40) to (90, 60)", "3  (-38, 0)".
  const point = ([x, y]) => `(${x}, ${y})`;
  const pathText = (path) => (path ? `${path.index}  ${point(path.start)} to ${point(path.end)}` : "");
  const vertexText = (vertex) => (vertex ? `${vertex.index}  ${point(vertex.at)}` : "");
  function showClosest(data) {
    const view = $("#closest");
    const table = view.querySelector("table");
    view.querySelector(".instead")?.remove();
    if (data.status !== 0 || data.tooLarge) {
      table.replaceChildren();
      return showInstead(view, data);
    }
    const { maps, smallest } = JSON.parse(data.out);
    const rows = maps.map((m) => [m.file, m.text ?? "", pathText(m.path), m.pond ?? "", vertexText(m.vertex)]);
    table.innerHTML = `<tr><th>file</th><th>distance</th><th>path</th><th>pond</th><th>vertex</th></tr>${
      rows.map((r) => `<tr>${r.map((v) => `<td>${escaped(String(v))}</td>`).join("")}</tr>`).join("")}`;
    table.insertAdjacentHTML("beforeend", `<tr><td>smallest</td><td>${escaped(String(smallest?.text ?? ""))}</td></tr>`);
  }
  const pageRows = 100;
  function showPairs() {
    const data = results.pairs;
    const table = $("#pairs table");
    if (!data || data.status !== 0) {
      table.replaceChildren();
      return;
    }
    const lines = data.out.split("\r\n").filter((l) => l);
    const header = lines[0].split(",");
    let rows = lines.slice(1).map((l) => l.split(","));
    if (pairsOrder) {
      const { column, descending } = pairsOrder;
      rows = rows.slice().sort((a, b) => (Number(a[column]) - Number(b[column])) * (descending ? -1 : 1));
    }
    const pages = Math.max(1, Math.ceil(rows.length / pageRows));
    pairsPage = Math.min(pairsPage, pages - 1);
    const more = data.cut ? ` (the first; the download has them all)` : "";
    $("#page").textContent =
      ` rows ${pairsPage * pageRows + 1}–${Math.min(rows.length, (pairsPage + 1) * pageRows)} of ${rows.length}${more} `;
    table.innerHTML = `<tr>${header.map((h, i) => `<th data-column="${i}">${escaped(h)}</th>`).join("")}</tr>${
      rows.slice(pairsPage * pageRows, (pairsPage + 1) * pageRows)
        .map((r) => `<tr>${r.map((v) => `<td>${escaped(v)}</td>`).join("")}</tr>`).join("")}`;
  }
  $("#pairs table").onclick = (event) => {
    const column = Number(event.target.dataset?.column);
    if (Number.isNaN(column)) return;
    pairsOrder = { column, descending: pairsOrder?.column === column && !pairsOrder.descending };
    showPairs();
  };
  $("#previous").onclick = () => { pairsPage = Math.max(0, pairsPage - 1); showPairs(); };
  $("#next").onclick = () => { pairsPage += 1; showPairs(); };

  const visibleView = () => document.querySelector("#views [aria-selected='true']").dataset.view;
  for (const tab of document.querySelectorAll("#views button")) {
    tab.onclick = () => {
      for (const other of document.querySelectorAll("#views button")) {
        other.setAttribute("aria-selected", String(other === tab));
        $(`#${other.dataset.view}`).hidden = other !== tab;
      }
      if (tab.dataset.view === "pairs") ask(["pairs"]);
    };
  }

  // --- downloads ---
  const download = (name, content, type) => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([content], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  };
  // The picture and the GeoJSON hold every map; the pairs, the map shown.
  const stem = () => state.files[state.active].name.replace(/\.map$/, "").replace(/.*\//, "");
  const allStem = () => (state.files.length === 1 ? stem() : "maps");
  const downloaded = {
    draw: () => [`${allStem()}.svg`, "image/svg+xml"],
    pairs: () => [`${stem()}.csv`, "text/csv"],
    geojson: () => [`${allStem()}.geojson`, "application/geo+json"],
  };
  const wanted = new Set();  // jobs whose result is to be downloaded when it comes
  const downloadResult = (job) => {
    const data = results[job];
    if (data.status !== 0) {
      $("#status").textContent = data.err;
      return;
    }
    const [name, type] = downloaded[job]();
    download(name, data.whole, type);
  };
  for (const control of document.querySelectorAll("[data-download]")) {
    control.onclick = () => {
      const job = control.dataset.download;
      if (job === "map") {
        const file = state.files[state.active];
        download(file.name.replace(/.*\//, ""), file.bytes ?? text.value, "text/plain");
        return;
      }
      // A result of the maps as they are now is taken; else it is asked for.
      const data = results[job];
      if (data && data.id === latest[job] && data.id >= editedAt) {
        downloadResult(job);
      } else {
        wanted.add(job);
        ask([job]);
      }
    };
  }

  // --- opening maps ---
  // A file as its bytes: File.text() would drop a UTF-8 byte-order mark and
  // read FF FE as UTF-16, and the page would then call clean a map that
  // ponddist stops on. The text shown is the bytes as UTF-8, as they are.
  const asIs = new TextDecoder("utf-8", { ignoreBOM: true });
  const mapOf = async (file, name) => {
    const bytes = new Uint8Array(await file.arrayBuffer());
    return { name, text: asIs.decode(bytes), bytes };
  };
  const openFiles = async (files) => {
    const maps = [];
    for (const file of files) maps.push(await mapOf(file, file.webkitRelativePath || file.name));
    take(maps);
  };
  const take = (maps) => {
    if (maps.length === 0) return;
    maps.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));  // as pondmap walks a folder
    state.files = maps;
    addressHeld = false;
    select(0);
  };
  $("#open").onclick = () => $("#file-input").click();
  $("#open-folder").onclick = () => $("#folder-input").click();
  $("#file-input").onchange = (event) => openFiles([...event.target.files]);
  $("#folder-input").onchange = (event) => openFiles([...event.target.files].filter((f) => f.name.endsWith(".map")));
  const entriesOf = (entry, path) => new Promise((resolve) => {
    if (entry.isFile) {
      entry.file((file) => resolve(entry.name.endsWith(".map") || path === "" ? [{ file, name: path + entry.name }] : []),
                 () => resolve([]));
      return;
    }
    const reader = entry.createReader(), found = [];
    const more = () => reader.readEntries(async (entries) => {
      if (entries.length === 0) {
        resolve(found);
        return;
      }
      for (const child of entries) found.push(...await entriesOf(child, `${path}${entry.name}/`));
      more();
    }, () => resolve(found));
    more();
  });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", async (event) => {
    event.preventDefault();
    // Everything dropped is taken first: it is gone once the handler waits.
    // A folder is walked through its entry; a file is read as the File it
    // is, the file item's own (the same place in the list).
    const dropped = [...event.dataTransfer.items].filter((item) => item.kind === "file");
    const entries = dropped.map((item) => item.webkitGetAsEntry?.());
    const files = dropped.map((item) => item.getAsFile());
    const found = [];
    for (const [i, entry] of entries.entries()) {
      if (entry?.isDirectory) found.push(...await entriesOf(entry, ""));
      else if (files[i]) found.push({ file: files[i], name: files[i].name });
    }
    const maps = [];
    for (const { file, name } of found) maps.push(await mapOf(file, name));
    take(maps);
  });
  // Each example, and a folder of them as one choice that opens them all.
  const examplesIn = (folder) => Object.keys(examples).filter((name) => name.startsWith(`${folder}/`));
  for (const name of Object.keys(examples)) {
    const folder = name.includes("/") ? name.slice(0, name.lastIndexOf("/")) : null;
    if (folder && !$("#examples").querySelector(`option[value="${CSS.escape(folder)}"]`)) {
      $("#examples").append(new Option(`${folder}/ (all ${examplesIn(folder).length} maps)`, folder));
    }
    $("#examples").append(new Option(name, name));
  }
  $("#examples").onchange = (event) => {
    const chosen = event.target.value;
    if (!chosen) return;
    const inFolder = examplesIn(chosen);
    take(inFolder.length ? inFolder.map((name) => ({ name, text: examples[name] }))
                         : [{ name: chosen, text: examples[chosen] }]);
  };
  $("#format").onclick = () => ask(["fmt"]);

  // --- a link that holds the maps: their JSON, deflated, in the fragment ---
  // What a link may inflate to: far more than the largest map, far less
  // than what would hold the page up (a million blank lines froze it).
  const MOST_LINKED = 1 << 20;
  const toBase64Url = (bytes) => {
    // One base64 text of all the bytes (pieces of it would each end in
    // padding), its binary string made a piece at a time.
    let binary = "";
    for (let i = 0; i < bytes.length; i += 8192) binary += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  };
  const fromBase64Url = (text) => Uint8Array.from(atob(text.replace(/-/g, "+").replace(/_/g, "/")), (c) => c.charCodeAt(0));
  const makeShared = async () => {
    // A file not edited since it was opened travels as its bytes.
    const files = state.files.map(({ name, text: t, bytes }) => (bytes ? { name, bytes: toBase64Url(bytes) } : { name, text: t }));
    const json = new Blob([JSON.stringify({ files, active: state.active })]);
    const deflated = new Uint8Array(await new Response(json.stream().pipeThrough(new CompressionStream("deflate-raw"))).arrayBuffer());
    return `maps=${toBase64Url(deflated)}`;
  };
  // The address always holds the maps as they are now.
  async function keepLink() { history.replaceState(null, "", `#${await makeShared()}`); }
  $("#share").onclick = async () => {
    addressHeld = false;
    await keepLink();
    await navigator.clipboard?.writeText(location.href).catch(() => {});
    $("#status").textContent = "the link to these maps is in the address bar";
  };
  // The inflated text of a link, as far as MOST_LINKED bytes; an Error past it.
  const inflated = async (bytes) => {
    const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw")).getReader();
    const pieces = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > MOST_LINKED) {
        reader.cancel();
        throw new Error(`it holds more than ${MOST_LINKED >> 20} MiB of maps`);
      }
      pieces.push(value);
    }
    return new TextDecoder().decode(await new Blob(pieces).arrayBuffer());
  };
  // The maps a link's JSON holds, or an Error saying why it holds none.
  const mapsOfLink = (saved) => {
    if (!Array.isArray(saved?.files) || saved.files.length === 0) throw new Error("it holds no maps");
    return saved.files.map((file) => {
      const { name, text: t, bytes } = file ?? {};
      // A file's name goes to the library as C text, which ends at a NUL.
      if (typeof name !== "string" || name === "" || name.includes("\0")) throw new Error("a map's name is no file name");
      if (typeof bytes === "string") {
        const kept = fromBase64Url(bytes);
        return { name, text: asIs.decode(kept), bytes: kept };
      }
      if (typeof t !== "string") throw new Error(`${name} holds no text`);
      return { name, text: t };
    });
  };
  const restore = async () => {
    const found = /^#maps=(.*)$/s.exec(location.hash);
    if (!found) return false;
    try {
      const saved = JSON.parse(await inflated(fromBase64Url(found[1])));
      state.files = mapsOfLink(saved);
      select(Math.min(Math.max(0, Math.trunc(Number(saved.active)) || 0), state.files.length - 1));
      return true;
    } catch (error) {
      // Said, and the address left as it is, so that nothing of it is lost.
      addressHeld = true;
      select(0);
      $("#status").textContent = `the link's maps could not be read: ${error.message}; the example is shown instead`;
      return true;
    }
  };

  document.addEventListener("keydown", (event) => {
    if (event.ctrlKey && event.key.toLowerCase() === "o") {
      event.preventDefault();
      $("#file-input").click();
    }
    if (event.ctrlKey && event.shiftKey && event.key.toLowerCase() === "f") {
      event.preventDefault();
      ask(["fmt"]);
    }
  });
  restore().then((restored) => { if (!restored) select(0); });
})();
