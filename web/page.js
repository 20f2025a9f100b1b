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
  // The page's own help: what its controls do, and the rules that make the
  // same link give the same cultures everywhere.
  const pageHelp = [
    "USING THIS PAGE",
    "",
    "Roll: the cultures of the seed, the world profile (empty: each culture rolls its own) and the " +
      "number of cultures in each batch. Another batch goes on from the last one. After Roll the " +
      "first new culture comes into view.",
    "",
    "Keep what fits, re-roll the rest. Each line of a culture has two buttons. Re-roll draws a " +
      "new value for that aspect alone. Lock keeps the line as it is when you press \"Re-roll the " +
      "unlocked aspects\". A changed line says which value it had, and Put back gives it that " +
      "value again. The world profile adds to a re-rolled Mechanisation what it adds to a rolled one.",
    "",
    "The rule of a re-roll. The n-th re-roll of an aspect of culture k of the run from seed s " +
      "rolls that aspect's dice once, starting from a seed of its own: 32-bit FNV-1a over s in " +
      "decimal, the byte 0x1F, k in decimal, 0x1F, the aspect's two-letter code, 0x1F and n in " +
      "decimal, folded to 16 bits by XOR of its two halves. A world of a list is culture 1 of " +
      "its world's seed.",
    "",
    "The link holds the seed, the profile, how many cultures are shown (n), the batch size when " +
      "that is not n (batch=3), and a part for each changed culture: c2=ic5.pr9 gives culture 2 " +
      "Contact 5 and Property 9. Opened, it shows the same cultures with the same changes; a " +
      "change that cannot apply, such as a value outside the aspect's dice, is left out, and the " +
      "page says so. A link rolls the built-in texts, whatever string file you use here.",
    "",
    "Files. Drop a file anywhere on the page: one with entries (lines such as :ic7:Contact: ...) " +
      "or lines that end in CR LF is taken as a string file, one with world profiles (such as " +
      "A788899-C) as a world list, and any other is refused, with nothing you had replaced.",
    "",
    "A world list's documents use base seed 0 unless you set another. Under \"Change a world\", " +
      "pick a world, then re-roll an aspect or set it to any value of its scale. \"Download the " +
      "choices\" saves them as a file of choices, one line per world and aspect, which " +
      "culture-worlds takes back to write the same changed cultures in every format.",
  ].join("\n");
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
  // The cultures on screen by number, each with its values as rolled and
  // as changed, its locks and how often each aspect was re-rolled.
  const shownCultures = new Map();
  // Every aspect of the string file in use: code, lowest and highest value,
  // name.
  let aspects = [];
  function readAspects() {
    aspects = call("culture_aspects", "string").split("\n").filter((line) => line !== "").map((line) => {
      const [code, lowest, highest, name] = line.split("\t");
      return { code, lowest: Number(lowest), highest: Number(highest), name };
    });
    keyFirstLines.clear();
  }
  // The first line of each key's texts, for the lists of an aspect's scale.
  const keyFirstLines = new Map();
  function keyFirstLine(index, value) {
    const key = `${aspects[index].code}${value}`;
    if (!keyFirstLines.has(key))
      keyFirstLines.set(key, call("culture_key_lines", "string", [index, value]).split("\n")[0]);
    return keyFirstLines.get(key);
  }
  const valueOfKey = (key) => Number(key.slice(2));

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

  // A button of a culture's line, with the words that name its line for
  // those who hear the page.
  function lineButton(className, words, named, data) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = className;
    Object.assign(button.dataset, data);
    const hidden = document.createElement("span");
    hidden.className = "unseen";
    hidden.textContent = ` ${named}`;
    button.append(words, hidden);
    return button;
  }

  // A culture of the run on screen, its lines each with its controls
  // beside it and outside the engine's text.
  function showCulture(number, profile) {
    const values = call("culture_rolled", "string", [number]).split(" ").map(valueOfKey);
    const section = document.createElement("section");
    section.className = "culture";
    section.setAttribute("aria-labelledby", `culture-${number}`);
    const heading = document.createElement("h3");
    heading.id = `culture-${number}`;
    heading.tabIndex = -1;
    heading.textContent = `Culture ${number}` + (profile ? `, profile ${profile}` : "");
    const rest = lineButton("rest", "Re-roll the unlocked aspects", `of culture ${number}`,
                            { number, action: "rest" });
    const culture = { number, section, rolled: values, values: [...values],
                      locked: values.map(() => false), rerolls: values.map(() => 0), blocks: [], rows: [] };
    const opening = textBlock("", "aspects");
    section.append(heading, rest, opening);
    culture.blocks.push(opening);
    aspects.forEach((aspect, index) => {
      const row = document.createElement("div");
      row.className = "aspect";
      row.dataset.aspect = index;
      const block = textBlock("", "aspects");
      const named = `${aspect.name}, culture ${number}`;
      const data = { number, aspect: index };
      const tools = document.createElement("div");
      tools.className = "tools";
      const lock = lineButton("lock", "Lock", named, { ...data, action: "lock" });
      lock.setAttribute("aria-pressed", "false");
      tools.append(lock, lineButton("reroll", "Re-roll", named, { ...data, action: "reroll" }));
      const changed = document.createElement("p");
      changed.className = "changed";
      changed.hidden = true;
      changed.append(document.createElement("span"), " ",
                     lineButton("back", "Put back", named, { ...data, action: "back" }));
      row.append(block, tools, changed);
      section.append(row);
      culture.blocks.push(block);
      culture.rows.push({ row, lock, changed });
    });
    const closing = textBlock("", "aspects");
    section.append(closing);
    culture.blocks.push(closing);
    shownCultures.set(number, culture);
    cultures.append(section);
    layOut(culture, "");
    return culture;
  }

  // The changes of a culture as its link part holds them: each changed
  // aspect's code and value, joined by dots, in table order.
  const changesOf = (culture) => culture.values.map((value, index) =>
    value === culture.rolled[index] ? "" : `${aspects[index].code}${value}`).filter((part) => part).join(".");

  // The culture's text with the changes given, as the engine lays it out,
  // and each changed line said beside it; the engine's values are kept.
  function layOut(culture, changes) {
    const count = call("culture_lay_out", "number", [culture.number, changes]);
    if (count !== culture.blocks.length) throw new Error(`the engine laid culture ${culture.number} out in ${count} parts`);
    culture.blocks.forEach((block, index) =>
      block.replaceChildren(...textBlock(call("culture_part", "string", [index]), "").childNodes));
    culture.values = call("culture_laid_out", "string").split(" ").map(valueOfKey);
    culture.rows.forEach(({ row, changed }, index) => {
      const from = culture.rolled[index];
      const differs = culture.values[index] !== from;
      row.classList.toggle("is-changed", differs);
      changed.hidden = !differs;
      // The earlier value's first line, as the scales show a value.
      changed.firstChild.textContent =
        differs ? `Changed from ${aspects[index].code}${from}: ${keyFirstLine(index, from)}` : "";
    });
    return call("culture_left_out", "string");
  }

  // The n-th re-roll of an aspect, by the engine's rule.
  function reroll(culture, index) {
    culture.rerolls[index] += 1;
    const value = call("culture_reroll", "number", [culture.number, index, culture.rerolls[index]]);
    if (value < 0) throw new Error(`the engine cannot re-roll culture ${culture.number}`);
    culture.values[index] = value;
  }

  // What a control of a culture's line does.
  function onCultureControl(event) {
    const button = event.target.closest("button[data-action]");
    if (button === null) return;
    const culture = shownCultures.get(Number(button.dataset.number));
    const index = Number(button.dataset.aspect);
    const { action } = button.dataset;
    if (action === "lock") {
      culture.locked[index] = !culture.locked[index];
      const { lock } = culture.rows[index];
      lock.setAttribute("aria-pressed", String(culture.locked[index]));
      lock.firstChild.textContent = culture.locked[index] ? "Locked" : "Lock";
      culture.rows[index].row.classList.toggle("is-locked", culture.locked[index]);
      return;
    }
    if (action === "rest") {
      culture.locked.forEach((locked, i) => { if (!locked) reroll(culture, i); });
    } else if (action === "reroll") {
      if (culture.locked[index]) {
        status.textContent = `${aspects[index].name} of culture ${culture.number} is locked; unlock it to re-roll it.`;
        return;
      }
      reroll(culture, index);
    } else if (action === "back") {
      culture.values[index] = culture.rolled[index];
      culture.rows[index].lock.focus();
    }
    layOut(culture, changesOf(culture));
    status.textContent = action === "back" ? `${aspects[index].name} of culture ${culture.number} put back.` :
      `Culture ${culture.number} changed: ${describeChanges(culture)}.`;
    showLink();
  }

  const describeChanges = (culture) => changesOf(culture).split(".").filter((part) => part).join(", ") || "none";

  function showBatch() {
    const count = call("culture_batch", "number");
    let first = null;
    for (let i = 0; i < count; ++i) {
      rolled += 1;
      const culture = showCulture(rolled, call("culture_profile", "string", [i]));
      first ??= culture;
    }
    showMissing();
    const full = rolled + run.count > mostShown;
    more.disabled = full;
    status.textContent = `${count} culture${count === 1 ? "" : "s"} rolled, ${rolled} in all.` +
      (full ? ` The page shows at most ${mostShown}; roll again for more.` : "");
    showLink();
    return first;
  }

  // The address and the link: what is on screen, and where the string
  // file in use is the referee's own, that the link rolls the built-in one.
  function showLink() {
    history.replaceState(null, "", `#${fragment()}`);
    link.value = location.href;
    $("link-note").hidden = inUseBytes === null;
  }

  // The first culture of a batch, in view and focused.
  function bringIntoView(culture) {
    if (culture === null) return;
    const heading = culture.section.querySelector("h3");
    heading.focus({ preventScroll: true });
    heading.scrollIntoView({ block: "start" });
  }

  // Above the cultures, the keys they asked for that the string file in use
  // lacks, as culture-worlds warns of them.
  function showMissing() {
    const warning = call("culture_missing_keys", "string", [inUse]);
    missing.textContent = warning === "" ? "" : warning[0].toUpperCase() + warning.slice(1) + ".";
    missing.hidden = warning === "";
  }

  // The fragment of what is on screen: seed, profile when one is fixed,
  // the count of cultures shown, the batch size where it is not that
  // count, and a part for each changed culture, as c2=ic5.pr9.
  function fragment() {
    const parts = [`seed=${run.seed}`];
    if (run.profile !== null) parts.push(`profile=${encodeURIComponent(run.profile)}`);
    parts.push(`n=${rolled}`);
    if (run.count !== rolled) parts.push(`batch=${run.count}`);
    for (const culture of shownCultures.values()) {
      const changes = changesOf(culture);
      if (changes !== "") parts.push(`c${culture.number}=${changes}`);
    }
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

  // Rolls from the fields; a link's total of cultures shown may exceed the
  // batch size in its field.  Gives the first culture, or null.
  function roll(total = null) {
    const seed = readSeed();
    if (seed < 0) return null;
    const count = readCount(countInput.value.trim());
    const profile = profileInput.value === "" ? null : profileInput.value;
    if (count === null) return complain(countInput, `The count is a number from 1 to ${mostShown}.`);
    if (profile !== null && tooLong(profile)) {
      return complain(profileInput, `The world profile is longer than ${grouped(limits.text)} ` +
                      "bytes, the most the page takes; only its first nine characters count.");
    }
    const first = total ?? count;
    for (const input of [seedInput, profileInput, countInput]) input.removeAttribute("aria-invalid");
    problem.textContent = "";
    const header = call("culture_begin", "string", [seed, profile, first]);
    if (header === "") throw new Error(`the engine refused seed ${seed} and count ${first}`);
    cultures.replaceChildren(headerBox(header));
    shownCultures.clear();
    $("left-out").hidden = true;
    run = { seed, profile, count };
    rolled = 0;
    const shown = showBatch();
    call("culture_batch_size", "number", [count]);
    return shown;
  }

  // The string file's header, which it wrote for the console, shown as
  // its own text, folded away.
  function headerBox(header) {
    const box = document.createElement("details");
    box.className = "header-box";
    const summary = document.createElement("summary");
    summary.className = "header-title";
    summary.textContent = `The string file's header (${inUse}), in its own words`;
    box.append(summary, textBlock(header, "header"));
    return box;
  }

  // A field's problem, said beside the cultures, which are still those of
  // the run rolled last, if any.
  function complain(input, message) {
    input.setAttribute("aria-invalid", "true");
    problem.textContent = message;
    status.textContent = run === null ? "Nothing rolled." :
      `Nothing rolled: the cultures shown are still those of seed ${run.seed}.`;
    input.focus();
    return null;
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
    shownCultures.clear();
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
    const total = values.get("n") ?? "1";
    const fields = [[seedInput, values.get("seed") ?? freshSeed(), "seed"],
                    [profileInput, values.get("profile") ?? "", "world profile"],
                    [countInput, values.get("batch") ?? total, "count"]];
    for (const [input, value] of fields) input.value = tooLong(value) ? "" : value;
    const long = fields.find(([, value]) => tooLong(value));
    if (long !== undefined) {
      return complain(long[0], `The link's ${long[2]} is longer than ${grouped(limits.text)} bytes, the ` +
                      "most the page takes.");
    }
    if (roll(readCount(total.trim())) === null) return;
    applyLinkChanges(values);
  }

  // The link's changes of its cultures, c2=ic5.pr9 and the like: those
  // that apply are shown, and what could not apply is said.
  function applyLinkChanges(values) {
    const leftOut = [];
    for (const [name, changes] of values) {
      const number = /^c([1-9][0-9]{0,5})$/.exec(name)?.[1];
      if (number === undefined) {
        if (/^c[0-9]/.test(name)) leftOut.push(`"${fromAddress(name)}" names no culture`);
        continue;
      }
      const culture = shownCultures.get(Number(number));
      if (culture === undefined) {
        leftOut.push(`c${number}: there is no culture ${number} among the ${rolled} shown`);
        continue;
      }
      if (tooLong(changes)) {
        leftOut.push(`c${number}: its changes are longer than ${grouped(limits.text)} bytes, the most the page takes`);
        continue;
      }
      for (const why of layOut(culture, changes).split("\n")) if (why !== "") leftOut.push(`c${number}: ${why}`);
    }
    const said = $("left-out");
    said.textContent = leftOut.length === 0 ? "" :
      `The link's cultures are shown, but for ${leftOut.length === 1 ? "a change" : "changes"} that ` +
      `could not apply, which the page left out: ${leftOut.join("; ")}.`;
    said.hidden = leftOut.length === 0;
    showLink();
  }

  // Text from the address, cut short and with its controls escaped, for
  // saying what it held.
  const fromAddress = (text) => [...text.slice(0, 40)].map((c) =>
    /[\p{Cc}\p{Cf}"\\]/u.test(c) ? `\\u{${c.codePointAt(0).toString(16).toUpperCase()}}` : c).join("") +
    (text.length > 40 ? "..." : "");

  function freshSeed() {
    return String(call("culture_clock_seed", "number", [Date.now() / 1000]));
  }

  function showHelp() {
    const topic = $("topic").value;
    $("help-text").textContent = topic === "page" ? pageHelp : call("culture_help", "string", [topic]);
  }

  // The page's own help, and then the string file's topics, in its words.
  function fillTopics() {
    readAspects();
    const select = $("topic");
    const chosen = select.value;
    const own = document.createElement("optgroup");
    own.label = "This page";
    own.append(new Option("Using this page", "page"));
    const theFile = document.createElement("optgroup");
    theFile.label = `The string file's help and scales (${inUse})`;
    for (const line of call("culture_topics", "string").split("\n")) {
      if (line === "") continue;
      const [code, title] = line.split("\t");
      theFile.append(new Option(`${code}: ${title}`, code));
    }
    select.replaceChildren(own, theFile);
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
    const seed = readWorldsSeed();
    if (seed < 0) return;
    const same = changing !== null && changing.seed === seed && sameList(changing.list, list);
    const choices = same && changing.chosen.size > 0 ? encoder.encode(choicesText()) : null;
    const status = call("culture_worlds", "number",
                        [list.bytes, list.name, format, seed, choices, choicesName(list)]);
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
      `The document of ${list.name} from seed ${seed}, as culture-worlds writes it` +
      (choices === null ? "." : `, with the choices of ${changing.chosen.size} ` +
       `world${changing.chosen.size === 1 ? "" : "s"}.`) +
      (part.length < bytes.length ? ` Its first ${grouped(part.length)} bytes are shown below, ` +
       `and the download holds all ${grouped(bytes.length)}.` : "") +
      (diagnostics ? `\n${diagnostics}` : "");
    if (!same) prepareWorldChanges(list, seed);
    showChoicesDownload(list);
  }

  // The base seed of the world list's documents, 0 unless the referee set
  // another, or -1 after saying what is wrong with it.
  function readWorldsSeed() {
    const input = $("worlds-seed");
    const long = tooLong(input.value);
    const seed = long ? -1 : call("culture_parse_seed", "number", [input.value]);
    if (seed < 0) {
      input.setAttribute("aria-invalid", "true");
      showNoDocument("The base seed is a number from 0 to 65535" +
                     (long ? `, and this one is longer than ${grouped(limits.text)} characters.` : "."));
      input.focus();
    } else {
      input.removeAttribute("aria-invalid");
    }
    return seed;
  }

  const sameList = (a, b) => a.name === b.name && a.bytes.length === b.bytes.length &&
    a.bytes.every((byte, i) => byte === b.bytes[i]);

  // The referee's changes of the worlds of the list shown: each world of
  // its document as rolled, the values chosen by world (location and name),
  // 0 where the rolled value stands, and how often each was re-rolled.
  let changing = null;
  const worldKey = (world) => `${world.location}\u001f${world.name}`;
  // A world whose location or name a line of choices cannot hold, or that
  // has neither, cannot be changed.
  const changeable = (world) => (world.location !== "" || world.name !== "") &&
    !/[\t\r\n]/.test(world.location + world.name);

  function prepareWorldChanges(list, seed) {
    changing = null;
    $("world-change").hidden = true;
    const status = call("culture_worlds", "number", [list.bytes, list.name, "json", seed, null, ""]);
    if (status !== 0) return;
    const pointer = call("culture_worlds_bytes", "number");
    const json = new TextDecoder().decode(engine.HEAPU8.subarray(pointer, pointer + call("culture_worlds_size", "number")));
    const worlds = JSON.parse(json).worlds.filter(changeable).map((world) => ({
      name: world.name, location: world.location, region: world.region, profile: world.profile,
      seed: world.seed, values: world.aspects.map((aspect) => aspect.value) }));
    if (worlds.length === 0) return;
    changing = { list, seed, worlds, chosen: new Map(), rerolls: new Map() };
    const pick = $("world-pick");
    pick.replaceChildren(...worlds.map((world, index) => {
      const place = [world.region, world.location].filter((part) => part).join(" ");
      const name = world.name === "" ? place : place === "" ? world.name : `${world.name} (${place})`;
      return new Option(`${name}, ${world.profile}`, String(index));
    }));
    $("world-change").hidden = false;
    $("choices-status").textContent = "";
    showWorld();
    showWorldMaps(list, seed);
  }

  // Each region's map as culture-worlds' booklet draws it, its
  // subsectors' left out; a click or Enter on a world picks it here.
  function showWorldMaps(list, seed) {
    const holder = $("worlds-map");
    holder.replaceChildren();
    if (call("culture_worlds", "number", [list.bytes, list.name, "html", seed, null, ""]) === 0) {
      const pointer = call("culture_worlds_bytes", "number");
      const html = new TextDecoder().decode(
        engine.HEAPU8.subarray(pointer, pointer + call("culture_worlds_size", "number")));
      for (const [svg] of html.matchAll(/<svg [\s\S]*?<\/svg>/g)) {
        const map = new DOMParser().parseFromString(svg, "image/svg+xml").documentElement;
        if (map.nodeName === "svg" && !/, subsector |^Map of Subsector /.test(map.querySelector("title").textContent))
          holder.append(document.importNode(map, true));
      }
    }
    holder.hidden = holder.childElementCount === 0;
  }

  // The world that a link on a map stands for, by the name, location and
  // profile that begin its title.
  function pickFromMap(event) {
    const link = event.target.closest("a");
    if (link === null || changing === null) return;
    event.preventDefault();
    const [, name = "", location] =
      /^(?:(.*) )?(\d{4}) \S{9}(?:,|$)/.exec(link.querySelector("title").textContent) ?? [];
    const index = changing.worlds.findIndex((world) => world.location === location && world.name === name);
    if (index < 0) return;
    $("world-pick").value = String(index);
    showWorld();
    $("world-pick").focus();
  }

  // The world picked, each of its aspects with the list of its scale and a
  // re-roll.
  function showWorld() {
    const world = changing.worlds[Number($("world-pick").value)];
    const rows = aspects.map((aspect, index) => {
      const row = document.createElement("div");
      row.className = "world-aspect";
      const label = document.createElement("label");
      label.htmlFor = `world-aspect-${index}`;
      label.textContent = aspect.name;
      const select = document.createElement("select");
      select.id = `world-aspect-${index}`;
      select.dataset.aspect = index;
      for (let value = aspect.lowest; value <= aspect.highest; ++value)
        select.append(new Option(`${value}: ${keyFirstLine(index, value)}`, String(value)));
      const rerollButton = lineButton("reroll", "Re-roll", `${aspect.name}, ${world.name || world.location}`,
                                      { aspect: index, action: "world-reroll" });
      const back = lineButton("back", "Put back", `${aspect.name}, ${world.name || world.location}`,
                              { aspect: index, action: "world-back" });
      const note = document.createElement("span");
      note.className = "changed";
      row.append(label, select, rerollButton, note, back);
      return row;
    });
    $("world-aspects").replaceChildren(...rows);
    refreshWorld();
  }

  function chosenValues(world) {
    return changing.chosen.get(worldKey(world))?.values ?? world.values.map(() => 0);
  }

  function refreshWorld() {
    const world = changing.worlds[Number($("world-pick").value)];
    const chosen = chosenValues(world);
    [...$("world-aspects").children].forEach((row, index) => {
      const value = chosen[index] || world.values[index];
      row.querySelector("select").value = String(value);
      row.querySelector(".back").hidden = chosen[index] === 0;
      row.querySelector(".changed").textContent = chosen[index] === 0 ? "" :
        `Chosen; rolled ${aspects[index].code}${world.values[index]}.`;
      row.classList.toggle("is-changed", chosen[index] !== 0);
    });
  }

  // Sets aspect index of the world picked to value, the rolled one taking
  // the choice back, and writes the document again.
  function chooseForWorld(index, value) {
    const world = changing.worlds[Number($("world-pick").value)];
    const key = worldKey(world);
    const chosen = chosenValues(world);
    chosen[index] = value === world.values[index] ? 0 : value;
    if (chosen.every((v) => v === 0)) changing.chosen.delete(key);
    else changing.chosen.set(key, { values: chosen });
    refreshWorld();
    makeDocument();
    $("choices-status").textContent = `${aspects[index].name} of ${world.name || world.location}: ` +
      (chosen[index] === 0 ? `as rolled, ${world.values[index]}.` : `${value}, chosen.`);
  }

  function onWorldControl(event) {
    const button = event.target.closest("button[data-action]");
    if (button === null) return;
    const index = Number(button.dataset.aspect);
    const world = changing.worlds[Number($("world-pick").value)];
    if (button.dataset.action === "world-back") {
      chooseForWorld(index, world.values[index]);
      $(`world-aspect-${index}`).focus();
      return;
    }
    const counted = `${worldKey(world)}\u001f${index}`;
    const n = (changing.rerolls.get(counted) ?? 0) + 1;
    changing.rerolls.set(counted, n);
    const value = call("culture_world_reroll", "number", [world.seed, world.profile, index, n]);
    if (value < 0) throw new Error(`the engine cannot re-roll ${world.name}`);
    chooseForWorld(index, value);
  }

  // The choices as a file: one line per world and aspect, the worlds in
  // the order of their document, the aspects in table order.
  function choicesText() {
    const lines = ["# culture-worlds choices", "Hex\tName\tAspect\tValue"];
    const written = new Set();
    for (const world of changing.worlds) {
      const key = worldKey(world);
      const chosen = changing.chosen.get(key);
      if (chosen === undefined || written.has(key)) continue;
      written.add(key);
      chosen.values.forEach((value, index) => {
        if (value !== 0) lines.push(`${world.location}\t${world.name}\t${aspects[index].code}\t${value}`);
      });
    }
    return `${lines.join("\n")}\n`;
  }

  // The name of the choices' download, which the document's command names.
  const choicesName = (list) => `${list.name.replace(/\.[^.]*$/, "")}-choices.txt`;
  let choicesAddress = null;
  function showChoicesDownload(list) {
    const download = $("worlds-choices");
    if (choicesAddress) URL.revokeObjectURL(choicesAddress);
    choicesAddress = null;
    download.hidden = changing === null || changing.chosen.size === 0;
    if (download.hidden) return;
    choicesAddress = URL.createObjectURL(new Blob([choicesText()], { type: "text/plain" }));
    download.href = choicesAddress;
    download.download = choicesName(list);
    download.textContent = `Download the choices, ${download.download}`;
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
    $("worlds-choices").hidden = true;
    $("world-change").hidden = true;
    changing = null;
  }

  function refuseList(name, why) {
    showNoDocument(`${name}: no document: ${why}. ${listLimits}`);
  }

  // What a dropped file is, from its first bytes: a string file when a
  // line is an entry (:KEY:TEXT), a world list when it holds a world
  // profile (A788899-C), else a string file when its every line ends in
  // CR LF, as a string file's do; null for neither.
  const sniffedBytes = 1 << 16;
  async function droppedKind(file) {
    const head = new TextDecoder("latin1").decode(await file.slice(0, sniffedBytes).arrayBuffer());
    if (/(^|\n):[^:\r\n]+:/.test(head)) return "strings";
    if (/(^|[\s,;"])[A-HXY?][0-9A-Z?]{6}-[0-9A-Z?](?=[\s,;"]|$)/i.test(head)) return "list";
    if (head.includes("\r\n") && !/(^|[^\r])\n/.test(head)) return "strings";
    return null;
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
    guarded(() => bringIntoView(roll()))();
  });
  more.addEventListener("click", guarded(showBatch));
  $("fresh").addEventListener("click", guarded(() => {
    seedInput.value = freshSeed();
    bringIntoView(roll());
  }));
  cultures.addEventListener("click", guarded(onCultureControl));
  $("copy").addEventListener("click", copyLink);
  $("topic").addEventListener("change", guarded(showHelp));
  const takeStrings = guarded(useFile, "file-status");
  const takeList = guarded(takeWorldList, "worlds-status");
  $("strings-file").addEventListener("change", (event) => {
    if (event.target.files.length > 0) takeStrings(event.target.files[0]);
  });
  $("builtin").addEventListener("click", guarded(useBuiltin, "file-status"));
  document.addEventListener("dragover", (event) => event.preventDefault());
  // Dropped anywhere, a file is what it holds says it is.
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length === 0) return;
    takeDropped(event.dataTransfer.files[0]);
  });
  const takeDropped = guarded(async (file) => {
    const kind = await droppedKind(file);
    const said = $("dropped");
    said.hidden = kind !== null;
    if (kind === "strings") return takeStrings(file);
    if (kind === "list") return takeList(file);
    said.textContent = `${fromAddress(file.name)} is not used: it holds neither a string file's ` +
      "entries (lines such as :ic7:Contact: ...) nor a world list's worlds (profiles such as " +
      "A788899-C). Nothing you had is replaced.";
  }, "dropped");
  $("world-pick").addEventListener("change", guarded(showWorld, "choices-status"));
  $("worlds-map").addEventListener("click", guarded(pickFromMap, "choices-status"));
  $("world-aspects").addEventListener("change", guarded((event) =>
    chooseForWorld(Number(event.target.dataset.aspect), Number(event.target.value)), "choices-status"));
  $("world-aspects").addEventListener("click", guarded(onWorldControl, "choices-status"));
  $("worlds-seed").addEventListener("change", () => {
    if (worldList || $("worlds-text").value !== "") makeGuarded();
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
