// The page's own script: reads the controls and the address, hands them
// to the engine, and shows what the engine wrote.  The engine does the
// rolling and every text.
"use strict";
(async () => {
  const engine = await cultureEngine();
  const call = (name, type, args = [], types = args.map(() => "number")) =>
    engine.ccall(name, type, types, args);
  const $ = (id) => document.getElementById(id);
  const seedInput = $("seed");
  const profileInput = $("profile");
  const countInput = $("count");
  const problem = $("problem");
  const status = $("status");
  const cultures = $("cultures");
  const link = $("link");
  const more = $("more");
  // The run on screen, and how many of its cultures are shown.  The cultures
  // of one batch of n are those of n batches of one, so the address can hold
  // every culture shown as one count; a page shows at most as many as one
  // batch may hold.
  const mostShown = 1000;
  let run = null;
  let rolled = 0;

  // A block of the engine's text: one span a line, the blank lines of the
  // culture's separators hidden on screen but kept in the text.
  function textBlock(text, className) {
    const block = document.createElement("div");
    block.className = `text ${className}`;
    for (const line of text.split(/(?<=\n)/)) {
      const span = document.createElement("span");
      span.textContent = line;
      if (line === "\n") span.className = "blank";
      block.append(span);
    }
    return block;
  }

  function showBatch() {
    const count = call("culture_batch", "number");
    for (let i = 0; i < count; ++i) {
      rolled += 1;
      const section = document.createElement("section");
      section.className = "culture";
      section.setAttribute("aria-labelledby", `culture-${rolled}`);
      const heading = document.createElement("h3");
      heading.id = `culture-${rolled}`;
      const profile = call("culture_profile", "string", [i]);
      heading.textContent = `Culture ${rolled}` + (profile ? `, profile ${profile}` : "");
      section.append(heading, textBlock(call("culture_text", "string", [i]), "aspects"));
      cultures.append(section);
    }
    const full = rolled + run.count > mostShown;
    more.disabled = full;
    status.textContent = `${count} culture${count === 1 ? "" : "s"} rolled, ${rolled} in all.` +
      (full ? ` The page shows at most ${mostShown}; roll again for more.` : "");
    history.replaceState(null, "", `#${fragment(run.seed, run.profile, rolled)}`);
    link.value = location.href;
  }

  // The fragment of what is on screen: seed, profile when one is fixed,
  // and the count of cultures shown.
  function fragment(seed, profile, count) {
    const parts = [`seed=${seed}`];
    if (profile !== null) parts.push(`profile=${encodeURIComponent(profile)}`);
    parts.push(`n=${count}`);
    return parts.join("&");
  }

  function readCount(text) {
    return /^[0-9]+$/.test(text) && Number(text) >= 1 && Number(text) <= mostShown ? Number(text) : null;
  }

  // The seed in its field, as CULTURE_SEED takes it, or -1 after saying
  // what is wrong with it.
  function readSeed() {
    const seed = call("culture_parse_seed", "number", [seedInput.value], ["string"]);
    if (seed < 0) complain(seedInput, "The seed is a number from 0 to 65535.");
    return seed;
  }

  function roll() {
    const seed = readSeed();
    if (seed < 0) return;
    const count = readCount(countInput.value.trim());
    const profile = profileInput.value === "" ? null : profileInput.value;
    if (count === null) return complain(countInput, `The count is a number from 1 to ${mostShown}.`);
    for (const input of [seedInput, countInput]) input.removeAttribute("aria-invalid");
    problem.textContent = "";
    cultures.replaceChildren(
      textBlock(call("culture_begin", "string", [seed, profile, count], ["number", "string", "number"]),
                "header"));
    run = { seed, profile, count };
    rolled = 0;
    showBatch();
  }

  function complain(input, message) {
    input.setAttribute("aria-invalid", "true");
    problem.textContent = message;
    input.focus();
  }

  // The fragment's values go into the controls; a missing seed is a fresh one.
  function readFragment() {
    const values = new URLSearchParams(location.hash.slice(1));
    seedInput.value = values.get("seed") ?? freshSeed();
    profileInput.value = values.get("profile") ?? "";
    countInput.value = values.get("n") ?? "1";
  }

  function freshSeed() {
    return String(call("culture_clock_seed", "number", [Date.now() / 1000]));
  }

  function showHelp() {
    $("help-text").textContent = call("culture_help", "string", [$("topic").value], ["string"]);
  }

  function fillTopics() {
    const select = $("topic");
    const chosen = select.value;
    select.replaceChildren();
    for (const line of call("culture_topics", "string").split("\n")) {
      if (line === "") continue;
      const [code, title] = line.split("\t");
      select.append(new Option(`${code}: ${title}`, code));
    }
    if ([...select.options].some((option) => option.value === chosen)) select.value = chosen;
    showHelp();
  }

  async function copyLink() {
    link.select();
    try {
      await navigator.clipboard.writeText(link.value);
    } catch {
      document.execCommand("copy");
    }
    status.textContent = "Link copied.";
  }

  // A string file of the user's own: checked as culture-check checks it,
  // and used when culture would load it.
  async function useFile(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const [report, loaded] = withBytes(bytes, (pointer, size) => [
      call("culture_check", "string", [pointer, size, file.name], ["number", "number", "string"]),
      call("culture_load", "number", [pointer, size]),
    ]);
    const findings = $("findings");
    findings.textContent = report;
    findings.hidden = false;
    if (loaded) {
      $("file-status").textContent = `${file.name} is in use. culture-check reports:`;
      $("builtin").hidden = false;
      fillTopics();
      roll();
    } else {
      $("file-status").textContent =
        `${file.name} is not in use: culture would refuse it, saying\n` +
        call("culture_load_failure", "string") + "The string file in use before stays. " +
        "culture-check reports:";
    }
  }

  function useBuiltin() {
    call("culture_load", "number", [null, 0]);
    $("file-status").textContent = "The built-in string file is in use.";
    $("findings").hidden = true;
    $("builtin").hidden = true;
    $("strings-file").value = "";
    fillTopics();
    roll();
  }

  // The bytes of text or a file in the engine's memory, for the length
  // of body(pointer, size).
  function withBytes(bytes, body) {
    const pointer = engine._malloc(Math.max(bytes.length, 1));
    engine.HEAPU8.set(bytes, pointer);
    try {
      return body(pointer, bytes.length);
    } finally {
      engine._free(pointer);
    }
  }

  const extensions = { markdown: "md", html: "html", json: "json", text: "txt" };
  let worldList = null;
  let downloadAddress = null;

  // A world list's document, made by culture-worlds' own code from the
  // seed in the field.
  function makeDocument() {
    const format = $("worlds-format").value;
    const pasted = $("worlds-text").value;
    const list = worldList ?? { name: "world-list.txt", bytes: new TextEncoder().encode(pasted) };
    const seed = readSeed();
    if (seed < 0) return;
    const status = withBytes(list.bytes, (pointer, size) =>
      call("culture_worlds", "number", [pointer, size, list.name, format, seed],
           ["number", "number", "string", "string", "number"]));
    const diagnostics = call("culture_worlds_diagnostics", "string");
    const pointer = call("culture_worlds_bytes", "number");
    const bytes = engine.HEAPU8.slice(pointer, pointer + call("culture_worlds_size", "number"));
    const shown = $("worlds-document");
    const download = $("worlds-download");
    if (downloadAddress) URL.revokeObjectURL(downloadAddress);
    downloadAddress = null;
    if (status !== 0) {
      $("worlds-status").textContent = `${list.name}: no document.\n${diagnostics}`;
      shown.hidden = true;
      download.hidden = true;
      return;
    }
    shown.textContent = new TextDecoder().decode(bytes);
    shown.hidden = false;
    downloadAddress = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    download.href = downloadAddress;
    download.download = `${list.name.replace(/\.[^.]*$/, "")}.${extensions[format]}`;
    download.textContent = `Download ${download.download}`;
    download.hidden = false;
    $("worlds-status").textContent =
      `The document of ${list.name} from seed ${seed}, as culture-worlds writes it.` +
      (diagnostics ? `\n${diagnostics}` : "");
  }

  async function takeWorldList(file) {
    worldList = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    makeDocument();
  }

  if (!call("culture_load", "number", [null, 0])) {
    problem.textContent = call("culture_load_failure", "string");
    return;
  }
  $("controls").addEventListener("submit", (event) => {
    event.preventDefault();
    roll();
  });
  more.addEventListener("click", showBatch);
  $("fresh").addEventListener("click", () => {
    seedInput.value = freshSeed();
    roll();
  });
  $("copy").addEventListener("click", copyLink);
  $("topic").addEventListener("change", showHelp);
  $("strings-file").addEventListener("change", (event) => {
    if (event.target.files.length > 0) useFile(event.target.files[0]);
  });
  $("builtin").addEventListener("click", useBuiltin);
  document.addEventListener("dragover", (event) => event.preventDefault());
  // Dropped on the world list's part of the page, a file is a world
  // list; anywhere else, a string file.
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length === 0) return;
    const file = event.dataTransfer.files[0];
    if ($("worlds").contains(event.target)) takeWorldList(file);
    else useFile(file);
  });
  $("worlds-file").addEventListener("change", (event) => {
    if (event.target.files.length > 0) takeWorldList(event.target.files[0]);
  });
  $("worlds-text").addEventListener("input", () => {
    worldList = null;
    $("worlds-file").value = "";
  });
  $("worlds-make").addEventListener("click", makeDocument);
  $("worlds-format").addEventListener("change", () => {
    if (worldList || $("worlds-text").value !== "") makeDocument();
  });
  window.addEventListener("hashchange", () => {
    readFragment();
    roll();
  });
  fillTopics();
  readFragment();
  roll();
  performance.mark("first-culture");
  document.documentElement.dataset.ready = "true";
})();
