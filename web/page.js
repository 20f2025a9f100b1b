// The page's own script: reads the controls and the address, hands them
// to the engine, and shows what the engine wrote.  The engine does the
// rolling and every text.
"use strict";
(async () => {
  let engine = await cultureEngine();
  const encoder = new TextEncoder();
  // Calls the engine's function name, which gives type.  A number goes as
  // it is; text (a string) and bytes (a Uint8Array) go as their bytes in
  // the engine's heap and their number, for the length of the call; null
  // goes as no bytes at all.  Nothing goes on the engine's own stack, which
  // a long text would overrun.
  function call(name, type, args = []) {
    const numbers = [];
    const held = [];
    try {
      for (const arg of args) {
        if (typeof arg === "number") {
          numbers.push(arg);
        } else if (arg === null) {
          numbers.push(0, 0);
        } else {
          const bytes = typeof arg === "string" ? encoder.encode(arg) : arg;
          const pointer = engine._malloc(Math.max(bytes.length, 1));
          if (pointer === 0) throw new Error("the engine's memory is spent");
          held.push(pointer);
          engine.HEAPU8.set(bytes, pointer);
          numbers.push(pointer, bytes.length);
        }
      }
      return engine.ccall(name, type, numbers.map(() => "number"), numbers);
    } finally {
      for (const pointer of held) engine._free(pointer);
    }
  }
  // The engine's bounds, which the page checks before it hands anything
  // over or reads a file.
  const limits = {
    text: call("culture_limit", "number", [0]),
    stringFile: call("culture_limit", "number", [1]),
    listBytes: call("culture_limit", "number", [2]),
    worlds: call("culture_limit", "number", [3]),
    cultures: call("culture_limit", "number", [4]),
  };
  const grouped = (number) => number.toLocaleString("en-US");
  const $ = (id) => document.getElementById(id);
  const seedInput = $("seed");
  const profileInput = $("profile");
  const countInput = $("count");
  const problem = $("problem");
  const status = $("status");
  const cultures = $("cultures");
  const link = $("link");
  const more = $("more");
  const missing = $("missing");
  // The name of the string file in use, as the warning of its missing keys
  // tells culture-check of it, and its bytes (null for the built-in one),
  // to load again into a fresh engine.
  let inUse = "culture.str";
  let inUseBytes = null;
  // The run on screen, and how many of its cultures are shown.  The cultures
  // of one batch of n are those of n batches of one, so the address can hold
  // every culture shown as one count; a page shows at most as many as one
  // batch may hold.
  const mostShown = limits.cultures;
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
    showMissing();
    const full = rolled + run.count > mostShown;
    more.disabled = full;
    status.textContent = `${count} culture${count === 1 ? "" : "s"} rolled, ${rolled} in all.` +
      (full ? ` The page shows at most ${mostShown}; roll again for more.` : "");
    history.replaceState(null, "", `#${fragment(run.seed, run.profile, rolled)}`);
    link.value = location.href;
  }

  // Above the cultures, the keys they asked for that the string file in use
  // lacks, as culture-worlds warns of them.
  function showMissing() {
    const warning = call("culture_missing_keys", "string", [inUse]);
    missing.textContent = warning === "" ? "" : warning[0].toUpperCase() + warning.slice(1) + ".";
    missing.hidden = warning === "";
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

  // True when text is longer than the engine takes.
  const tooLong = (text) => text.length > limits.text || encoder.encode(text).length > limits.text;

  // The seed in its field, as CULTURE_SEED takes it, or -1 after saying
  // what is wrong with it.
  function readSeed() {
    const long = tooLong(seedInput.value);
    const seed = long ? -1 : call("culture_parse_seed", "number", [seedInput.value]);
    if (seed < 0) {
      complain(seedInput, "The seed is a number from 0 to 65535" +
               (long ? `, and this one is longer than ${grouped(limits.text)} characters.` : "."));
    }
    return seed;
  }

  function roll() {
    const seed = readSeed();
    if (seed < 0) return;
    const count = readCount(countInput.value.trim());
    const profile = profileInput.value === "" ? null : profileInput.value;
    if (count === null) return complain(countInput, `The count is a number from 1 to ${mostShown}.`);
    if (profile !== null && tooLong(profile)) {
      return complain(profileInput, `The world profile is longer than ${grouped(limits.text)} ` +
                      "bytes, the most the page takes; only its first nine characters count.");
    }
    for (const input of [seedInput, profileInput, countInput]) input.removeAttribute("aria-invalid");
    problem.textContent = "";
    const header = call("culture_begin", "string", [seed, profile, count]);
    if (header === "") throw new Error(`the engine refused seed ${seed} and count ${count}`);
    cultures.replaceChildren(textBlock(header, "header"));
    run = { seed, profile, count };
    rolled = 0;
    showBatch();
  }

  // A field's problem, said beside the cultures, which are still those of
  // the run rolled last, if any.
  function complain(input, message) {
    input.setAttribute("aria-invalid", "true");
    problem.textContent = message;
    status.textContent = run === null ? "Nothing rolled." :
      `Nothing rolled: the cultures shown are still those of seed ${run.seed}.`;
    input.focus();
  }

  // Whatever fault the engine meets (a trap, its memory spent) ends its
  // instance: a fresh one takes its place, with the string file in use
  // loaded again, and the cultures of the run go, as they cannot be
  // trusted.  The next roll then works as ever.  The fault is said beside
  // the cultures and, when given, in place, the part of the page it came
  // from.
  async function recover(error, place = null) {
    engine = await cultureEngine();
    call("culture_load", "number", [inUseBytes]);
    cultures.replaceChildren();
    run = null;
    rolled = 0;
    more.disabled = true;
    link.value = "";
    missing.hidden = true;
    const said = `The page's engine failed (${error.message}) and was started afresh; ` +
      "nothing it was making is shown.";
    problem.textContent = `${said} Roll again.`;
    status.textContent = "Nothing rolled.";
    if (place !== null) place.textContent = said;
  }

  // A handler of the page's events, whose faults the page recovers from.
  const guarded = (handler, place = null) => async (...args) => {
    try {
      await handler(...args);
    } catch (error) {
      await recover(error, place === null ? null : $(place));
    }
  };

  // The fragment's values go into the controls, and it rolls; a missing
  // seed is a fresh one.  A value longer than the engine takes stays out
  // of its field, where it would only slow the page down, and is refused
  // with the reason instead.
  function followFragment() {
    const values = new URLSearchParams(location.hash.slice(1));
    const fields = [[seedInput, values.get("seed") ?? freshSeed(), "seed"],
                    [profileInput, values.get("profile") ?? "", "world profile"],
                    [countInput, values.get("n") ?? "1", "count"]];
    for (const [input, value] of fields) input.value = tooLong(value) ? "" : value;
    const long = fields.find(([, value]) => tooLong(value));
    if (long === undefined) return roll();
    complain(long[0], `The link's ${long[2]} is longer than ${grouped(limits.text)} bytes, the ` +
             "most the page takes.");
  }

  function freshSeed() {
    return String(call("culture_clock_seed", "number", [Date.now() / 1000]));
  }

  function showHelp() {
    $("help-text").textContent = call("culture_help", "string", [$("topic").value]);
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
  // and used when culture would load it.  One larger than culture loads is
  // refused from its size, unread.
  async function useFile(file) {
    const findings = $("findings");
    const why = fileRefusal(file, limits.stringFile, "culture loads");
    if (why !== null) {
      $("file-status").textContent = `${file.name} is not in use: the page refuses it unread, since ` +
        `${why}. The string file in use before stays.`;
      findings.hidden = true;
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const report = call("culture_check", "string", [bytes, file.name]);
    const loaded = call("culture_load", "number", [bytes]);
    findings.textContent = report;
    findings.hidden = false;
    if (loaded === 1) {
      inUse = file.name;
      inUseBytes = bytes;
      $("file-status").textContent = `${file.name} is in use. culture-check reports:`;
      $("builtin").hidden = false;
      fillTopics();
      roll();
    } else if (loaded < 0) {
      $("file-status").textContent =
        `${file.name} is not in use: the page refuses it. ` + call("culture_load_failure", "string") +
        "The string file in use before stays. culture-check reports:";
    } else {
      $("file-status").textContent =
        `${file.name} is not in use: culture would refuse it, saying\n` +
        call("culture_load_failure", "string") + "The string file in use before stays. " +
        "culture-check reports:";
    }
  }

  // Why a file is refused before it is read, when its name is longer than
  // the engine takes or it holds more than the most bytes that reader
  // takes; null when it is not.
  function fileRefusal(file, most, reader) {
    if (tooLong(file.name))
      return `its name is longer than the ${grouped(limits.text)} bytes that the page takes of a name`;
    if (file.size > most) return `it holds ${grouped(file.size)} bytes, more than the ${grouped(most)} that ${reader}`;
    return null;
  }

  function useBuiltin() {
    call("culture_load", "number", [null]);
    inUse = "culture.str";
    inUseBytes = null;
    $("file-status").textContent = "The built-in string file is in use.";
    $("findings").hidden = true;
    $("builtin").hidden = true;
    $("strings-file").value = "";
    fillTopics();
    roll();
  }

  const extensions = { markdown: "md", html: "html", json: "json", text: "txt" };
  let worldList = null;
  let downloadAddress = null;

  // The page writes the document of a list within these limits in a second
  // or less, and in little memory.
  const listLimits = `The page writes the documents of lists of up to ${grouped(limits.listBytes)} ` +
    `bytes and ${grouped(limits.worlds)} worlds; culture-worlds writes those of any size.`;
  const listReader = "the page reads of a list";
  const pastedName = "world-list.txt";
  // The most characters of a paste that the box shows.
  const mostPastedShown = 1 << 16;

  // A world list's document, made by culture-worlds' own code from the
  // seed in the field.  A pasted list larger than the page takes is
  // refused before it is handed over.
  function makeDocument() {
    const format = $("worlds-format").value;
    const pasted = $("worlds-text").value;
    // Each character of the text is at least one byte of it.
    if (worldList === null && pasted.length > limits.listBytes)
      return refuseList(pastedName, `it holds more than the ${grouped(limits.listBytes)} bytes that ${listReader}`);
    const list = worldList ?? { name: pastedName, bytes: encoder.encode(pasted) };
    if (list.bytes.length > limits.listBytes)
      return refuseList(list.name, `it holds more than the ${grouped(limits.listBytes)} bytes that ${listReader}`);
    const seed = readSeed();
    if (seed < 0) return;
    const status = call("culture_worlds", "number", [list.bytes, list.name, format, seed]);
    const diagnostics = call("culture_worlds_diagnostics", "string");
    const pointer = call("culture_worlds_bytes", "number");
    const bytes = engine.HEAPU8.slice(pointer, pointer + call("culture_worlds_size", "number"));
    const shown = $("worlds-document");
    const download = $("worlds-download");
    if (status !== 0) return showNoDocument(`${list.name}: no document.\n${diagnostics}`);
    if (downloadAddress) URL.revokeObjectURL(downloadAddress);
    const part = shownPart(bytes);
    shown.textContent = new TextDecoder().decode(part);
    shown.hidden = false;
    downloadAddress = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    download.href = downloadAddress;
    download.download = `${list.name.replace(/\.[^.]*$/, "")}.${extensions[format]}`;
    download.textContent = `Download ${download.download}`;
    download.hidden = false;
    $("worlds-status").textContent =
      `The document of ${list.name} from seed ${seed}, as culture-worlds writes it.` +
      (part.length < bytes.length ? ` Its first ${grouped(part.length)} bytes are shown below, ` +
       `and the download holds all ${grouped(bytes.length)}.` : "") +
      (diagnostics ? `\n${diagnostics}` : "");
  }

  // The lines of a document that the page shows, up to mostShownBytes:
  // laid out, a long document would take the tab gigabytes of memory.
  const mostShownBytes = 1 << 18;
  function shownPart(bytes) {
    if (bytes.length <= mostShownBytes) return bytes;
    const end = bytes.subarray(0, mostShownBytes).lastIndexOf(10);
    return bytes.subarray(0, end < 0 ? mostShownBytes : end + 1);
  }

  // Where there is no document, what was wrong, said in its place.
  function showNoDocument(said) {
    if (downloadAddress) URL.revokeObjectURL(downloadAddress);
    downloadAddress = null;
    $("worlds-status").textContent = said;
    $("worlds-document").hidden = true;
    $("worlds-download").hidden = true;
  }

  function refuseList(name, why) {
    showNoDocument(`${name}: no document: ${why}. ${listLimits}`);
  }

  // A world list from a file, refused from its size alone when it is
  // larger than the page takes.
  async function takeWorldList(file) {
    worldList = null;
    const why = fileRefusal(file, limits.listBytes, listReader);
    if (why !== null) return refuseList(file.name, why);
    worldList = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    makeDocument();
  }

  $("worlds-limits").textContent = listLimits;
  $("strings-limit").textContent =
    ` It may hold up to ${grouped(limits.stringFile)} bytes, as culture loads.`;
  if (!call("culture_load", "number", [null])) {
    problem.textContent = call("culture_load_failure", "string");
    return;
  }
  $("controls").addEventListener("submit", (event) => {
    event.preventDefault();
    guarded(roll)();
  });
  more.addEventListener("click", guarded(showBatch));
  $("fresh").addEventListener("click", guarded(() => {
    seedInput.value = freshSeed();
    roll();
  }));
  $("copy").addEventListener("click", copyLink);
  $("topic").addEventListener("change", guarded(showHelp));
  const takeStrings = guarded(useFile, "file-status");
  const takeList = guarded(takeWorldList, "worlds-status");
  $("strings-file").addEventListener("change", (event) => {
    if (event.target.files.length > 0) takeStrings(event.target.files[0]);
  });
  $("builtin").addEventListener("click", guarded(useBuiltin, "file-status"));
  document.addEventListener("dragover", (event) => event.preventDefault());
  // Dropped on the world list's part of the page, a file is a world
  // list; anywhere else, a string file.
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length === 0) return;
    const file = event.dataTransfer.files[0];
    if ($("worlds").contains(event.target)) takeList(file);
    else takeStrings(file);
  });
  $("worlds-file").addEventListener("change", (event) => {
    if (event.target.files.length > 0) takeList(event.target.files[0]);
  });
  $("worlds-text").addEventListener("input", () => {
    worldList = null;
    $("worlds-file").value = "";
  });
  const makeGuarded = guarded(makeDocument, "worlds-status");
  $("worlds-make").addEventListener("click", makeGuarded);
  // A large paste is held as the list, not laid out in the box: a
  // megabyte of short lines there would take the tab gigabytes.
  $("worlds-text").addEventListener("paste", (event) => {
    const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    if (text.length <= mostPastedShown) return;
    event.preventDefault();
    $("worlds-text").value = "";
    $("worlds-file").value = "";
    worldList = null;
    if (text.length > limits.listBytes)
      return refuseList(pastedName, `it holds more than the ${grouped(limits.listBytes)} bytes that ${listReader}`);
    worldList = { name: pastedName, bytes: encoder.encode(text) };
    makeGuarded();
  });
  $("worlds-format").addEventListener("change", () => {
    if (worldList || $("worlds-text").value !== "") makeGuarded();
  });
  window.addEventListener("hashchange", guarded(followFragment));
  await guarded(() => {
    fillTopics();
    followFragment();
  })();
  performance.mark("first-culture");
  document.documentElement.dataset.ready = "true";
})();
