// The page at the table: locks, re-rolls and their links against culture's
// bytes and an independent model of the re-roll rule, a world's changes
// and their file of choices through culture-worlds --choices, and the
// page's rough edges: drops told apart by what they hold, the world list's
// own base seed, no console instructions, results in view, the batch size
// in the link, the note on a link with one's own string file, and help
// topics named as the documents name aspects.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { axeViolations } from "./page_driver.mjs";
import { downloaded } from "./world_lists.mjs";

// The aspects and their dice, read from the program's table.
export const table = [...readFileSync(new URL("../../src/strings/keys.h", import.meta.url), "utf8")
  .matchAll(/\{"([a-z]{2})", ([0-9]+)(?:, ([0-9]+))?\}/g)]
  .map(([, code, dice, added]) => ({ code, dice: Number(dice), added: Number(added ?? 0) }));

// The documented rule, written out again from its words: 32-bit FNV-1a
// over seed, 0x1F, culture number, 0x1F, code, 0x1F and n, folded to 16
// bits; the aspect's dice rolled once from there; Mechanisation raised by
// the world profile as a rolled one is.
function fnv1a(bytes) {
  let hash = 0x811c9dc5;
  for (const byte of bytes) hash = Math.imul((hash ^ byte) >>> 0, 0x01000193) >>> 0;
  return hash;
}
export function rerollValue(seed, number, code, n, profile, given) {
  const hash = fnv1a(Buffer.from(`${seed}\x1f${number}\x1f${code}\x1f${n}`));
  let state = (hash >>> 16) ^ (hash & 0xffff);
  let sum = 0;
  const { dice } = table.find((aspect) => aspect.code === code);
  for (let i = 0; i < dice; ++i) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    sum += ((state >>> 16) % 6) + 1;
  }
  if (code !== "pm") return sum;
  const at = (position) => profile.charCodeAt(position - 1) || 0;
  const thin = given && "23479".includes(profile[2] ?? "x") && at(5) > 0x38;
  return sum + (at(9) > 0x38 ? 3 : 0) + (thin ? 1 : 0);
}

// The string file's texts by key, each key's lines as culture prints them.
function keyLines(stringFolder) {
  const lines = new Map();
  for (const [, key, text] of readFileSync(join(stringFolder, "culture.str"), "utf8")
    .matchAll(/^:([^:\r\n]+):(.*)\r$/gm))
    lines.set(key, `${lines.get(key) ?? ""}${text}\n`);
  return lines;
}

const textOf = (page, id) => page.$eval(`#${id}`, (element) => element.textContent);
const linkOf = (page) => page.$eval("#link", (input) => input.value.slice(input.value.indexOf("#")));
const section = (number) => `section[aria-labelledby="culture-${number}"]`;
// The engine's text of each line of culture number.
const lineTexts = (page, number) =>
  page.$$eval(`${section(number)} .aspect .text`, (blocks) => blocks.map((block) => block.textContent));
const press = (page, number, index, kind) =>
  page.click(`${section(number)} .aspect[data-aspect="${index}"] .${kind}`);

// Locks, re-rolls, put back and the link, against culture and the rule.
async function lockAndReroll(t, context, complaints, prompt) {
  const { check, open, shownText, consoleRun, stringFolder } = t;
  const texts = keyLines(stringFolder);
  const valueOf = (line) => [...texts].find(([, text]) => text === line)?.[0];
  const plain = "#seed=4242&profile=A788899-C&n=3";
  const page = await open(context, plain, complaints);
  const before = await shownText(page);
  check(before + prompt === consoleRun(4242, ["-uA788899-C", "-n3"], ""), "the cultures before any change are culture's");
  const rolled = (await lineTexts(page, 2)).map(valueOf);
  const others = [await lineTexts(page, 1), await lineTexts(page, 3)];
  check(rolled.length === table.length && rolled.every((key, i) => key?.startsWith(table[i].code)),
        `every line of culture 2 is the text of one key: ${rolled}`);
  const ic = table.findIndex((aspect) => aspect.code === "ic");
  const hl = table.findIndex((aspect) => aspect.code === "hl");
  await press(page, 2, ic, "reroll");
  await press(page, 2, ic, "reroll");
  await press(page, 2, hl, "reroll");
  const icValue = rerollValue(4242, 2, "ic", 2, "A788899-C", true);
  const hlValue = rerollValue(4242, 2, "hl", 1, "A788899-C", true);
  const after = await lineTexts(page, 2);
  const expectedLines = rolled.map((key) => texts.get(key));
  expectedLines[ic] = texts.get(`ic${icValue}`);
  expectedLines[hl] = texts.get(`hl${hlValue}`);
  check(JSON.stringify(after) === JSON.stringify(expectedLines),
        `re-rolled lines are the rule's keys' texts, ic${icValue} and hl${hlValue}, the rest as rolled`);
  const shown = await shownText(page);
  check(JSON.stringify([await lineTexts(page, 1), await lineTexts(page, 3)]) === JSON.stringify(others),
        "the other cultures stay as culture prints them");
  const changes = [`ic${icValue}`, `hl${hlValue}`].filter((key, i) => key !== rolled[[ic, hl][i]]);
  const part = changes.length === 0 ? "" : `&c2=${changes.join(".")}`;
  check(await linkOf(page) === `${plain}${part}`, `the link carries culture 2's changes: ${await linkOf(page)}`);
  const noted = await page.$eval(`${section(2)} .aspect[data-aspect="${ic}"] .changed`,
                                 (note) => (note.hidden ? "" : note.firstChild.textContent));
  const rolledText = texts.get(rolled[ic]).split("\n")[0];
  check(icValue === Number(rolled[ic].slice(2)) ? noted === "" : noted === `Changed from ${rolled[ic]}: ${rolledText}`,
        `a changed line says from what: ${noted}`);
  // The same link in a fresh page shows the same changed cultures.
  const fresh = await context.browser().createBrowserContext();
  const reopened = await open(fresh, await linkOf(page), complaints);
  check(await shownText(reopened) === shown && await linkOf(reopened) === await linkOf(page),
        "a link with changes reopens the same changed cultures");
  check(await page.$$eval(".is-changed", (rows) => rows.length) ===
        await reopened.$$eval(".is-changed", (rows) => rows.length), "and marks the same lines");
  await fresh.close();
  // Put back, every line is as rolled, and the link plain again.
  for (const index of [ic, hl]) {
    const back = `${section(2)} .aspect[data-aspect="${index}"] .back`;
    if (await page.$eval(back, (button) => button.closest(".changed").hidden)) continue;
    await page.click(back);
  }
  check(await shownText(page) === before && await linkOf(page) === plain,
        `put back, the cultures and the link are as rolled: ${await linkOf(page)}`);

  // Locked lines stay when the rest is re-rolled; the others take their
  // first re-roll.
  const first = (await lineTexts(page, 1)).map(valueOf);
  const pm = table.findIndex((aspect) => aspect.code === "pm");
  await press(page, 1, ic, "lock");
  await press(page, 1, pm, "lock");
  check(await page.$eval(`${section(1)} .aspect[data-aspect="${ic}"] .lock`,
                         (button) => button.getAttribute("aria-pressed")) === "true", "a lock is pressed");
  await page.click(`${section(1)} .rest`);
  const expected = table.map(({ code }, i) => (i === ic || i === pm ? first[i] :
    `${code}${rerollValue(4242, 1, code, 1, "A788899-C", true)}`));
  const now = (await lineTexts(page, 1)).map(valueOf);
  check(JSON.stringify(now) === JSON.stringify(expected), `re-roll the unlocked aspects: ${now}`);
  const kept = expected.filter((key, i) => key !== first[i]).join(".");
  check(await linkOf(page) === `${plain}${kept ? `&c1=${kept}` : ""}`, "the link of the re-rolled rest");
  // A locked line is not re-rolled alone either.
  await press(page, 1, ic, "reroll");
  check((await lineTexts(page, 1)).map(valueOf)[ic] === first[ic], "a locked line keeps its value");
  await page.close();

  // Mechanisation re-rolled keeps the profile's rule: C73A957-C, given,
  // adds 3 for its tech level and 1 for thin air over many people.
  const mech = await open(context, "#seed=7&profile=C73A957-C&n=1", complaints);
  const values = [];
  for (let n = 1; n <= 6; ++n) {
    await press(mech, 1, pm, "reroll");
    values.push((await lineTexts(mech, 1)).map(valueOf)[pm]);
  }
  const ruled = values.map((_, i) => `pm${rerollValue(7, 1, "pm", i + 1, "C73A957-C", true)}`);
  check(JSON.stringify(values) === JSON.stringify(ruled) && values.every((key) => Number(key.slice(2)) >= 5),
        `a re-rolled Mechanisation keeps the profile's 3 and 1: ${values}`);
  await mech.close();
  return 12;
}

// A link whose changes cannot all apply opens what it can and says, in
// words and escaped, what it left out.
async function linksLeftOut(t, context, complaints, prompt) {
  const { check, open, shownText, consoleRun, stringFolder } = t;
  const texts = keyLines(stringFolder);
  const page = await open(context, "#seed=4242&n=3&c2=ic13.pr9&c9=ic5&c1=zz3.%3Cb%3Ex%3C%2Fb%3E&c02=ic5", complaints);
  const unchanged = await open(context, "#seed=4242&n=3", complaints);
  check(await shownText(unchanged) + prompt === consoleRun(4242, ["-n3"], ""), "the plain link's cultures are culture's");
  const pr = table.findIndex((aspect) => aspect.code === "pr");
  const lines = await lineTexts(page, 2);
  const expected2 = await lineTexts(unchanged, 2);
  expected2[pr] = texts.get("pr9");
  check(JSON.stringify(lines) === JSON.stringify(expected2), "the change that applies is shown, the rest as rolled");
  check(JSON.stringify([await lineTexts(page, 1), await lineTexts(page, 3)]) ===
        JSON.stringify([await lineTexts(unchanged, 1), await lineTexts(unchanged, 3)]),
        "cultures whose changes could not apply are culture's");
  await unchanged.close();
  const said = await textOf(page, "left-out");
  const expected = "The link's cultures are shown, but for changes that could not apply, which the page " +
    "left out: c2: \"ic13\" is outside the dice of ic, which give 2 to 12; c9: there is no culture 9 " +
    "among the 3 shown; c1: \"zz3\" names no aspect; c1: \"<b>x</b>\" names no aspect; \"c02\" names no culture.";
  check(said === expected && await page.$("#left-out b") === null, `what the link left out, said: ${said}`);
  check(await linkOf(page) === "#seed=4242&n=3&c2=pr9", `the link keeps what applied: ${await linkOf(page)}`);
  await page.close();
  return 5;
}

// The batch size stays in a link of several batches; a plain link keeps
// its form; after Roll the first new culture is in view and focused.
async function batchesAndView(t, context, complaints, prompt) {
  const { check, open, shownText, consoleRun } = t;
  const page = await open(context, "#seed=4242&n=6&batch=3", complaints);
  check(await page.$eval("#count", (input) => input.value) === "3", "the link's batch size is in its field");
  check(await shownText(page) + prompt === consoleRun(4242, ["-n6"], ""), "a link of two batches shows six cultures");
  await page.click("#more");
  check(await linkOf(page) === "#seed=4242&n=9&batch=3" &&
        await shownText(page) + prompt === consoleRun(4242, ["-n9"], ""), "another batch of the link's size");
  for (const [name, width, height] of [["phone", 390, 844], ["desktop", 1280, 900]]) {
    await page.setViewport({ width, height });
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.evaluate(() => { document.getElementById("count").value = "4"; });
    await page.click("#roll");
    const view = await page.evaluate(() => {
      const focused = document.activeElement;
      const box = focused.getBoundingClientRect();
      return { id: focused.id, top: box.top, bottom: box.bottom, height: window.innerHeight };
    });
    check(view.id === "culture-1" && view.top >= 0 && view.bottom <= view.height,
          `after Roll the first culture is focused and in view at the ${name} width: ${JSON.stringify(view)}`);
  }
  check(await linkOf(page) === "#seed=4242&n=4", "a plain link keeps its form");
  await page.close();
  return 6;
}

// Dropped anywhere, a file is what it holds; one that is neither is
// refused, and nothing the referee had is replaced.
async function drops(t, context, complaints, scratch) {
  const { check, open, shownText, dropFile, worldsRun, stringFolder } = t;
  const folder = join(scratch, "drops");
  mkdirSync(folder);
  const shipped = readFileSync(join(stringFolder, "culture.str"));
  writeFileSync(join(folder, "culture.str"), shipped);
  const list = "Hex\tName\tUWP\n0101\tRegina\tA788899-C\n0102\tTwin\tC73A957-C\n";
  writeFileSync(join(folder, "map.txt"), list);
  const page = await open(context, "#seed=4242&n=2", complaints);
  const cultures = await shownText(page);
  check(await page.$eval("#worlds-seed", (input) => input.value) === "0", "the world list's base seed is 0 at first");
  await dropFile(page, "map.txt", Buffer.from(list));
  await page.waitForFunction(() => document.getElementById("worlds-status").textContent.includes("map.txt"));
  check(await textOf(page, "worlds-document") === worldsRun(folder, 0, "markdown", "map.txt").toString("utf8") &&
        (await textOf(page, "worlds-status")).startsWith("The document of map.txt from seed 0,") &&
        await shownText(page) === cultures && await textOf(page, "file-status") === "The built-in string file is in use.",
        `a world list dropped outside its section is a world list, from base seed 0: ${await textOf(page, "worlds-status")}`);
  // Another base seed is the referee's, and said.
  await page.evaluate(() => {
    const input = document.getElementById("worlds-seed");
    input.value = "77";
    input.dispatchEvent(new Event("change"));
  });
  await page.waitForFunction(() => document.getElementById("worlds-status").textContent.includes("seed 77"));
  check(await textOf(page, "worlds-document") === worldsRun(folder, 77, "markdown", "map.txt").toString("utf8"),
        "a base seed set by the referee");
  const documentShown = await textOf(page, "worlds-document");
  // A string file dropped on the world list's section is a string file.
  const ours = Buffer.from(shipped.toString("latin1").replaceAll(":Contact: ", ":Contact: (ours) "), "latin1");
  await dropFile(page, "ours.str", ours, "worlds-title");
  await page.waitForFunction(() => document.getElementById("file-status").textContent.startsWith("ours.str"));
  check((await textOf(page, "file-status")).startsWith("ours.str is in use") &&
        (await shownText(page)).includes("Contact: (ours) "), "a string file dropped on the world list is a string file");
  const oursShown = await shownText(page);
  // A file that is neither is refused with the reason; nothing is replaced.
  for (const [name, bytes, target] of [["notes.txt", "Some notes\nof mine\n", null],
                                       ["picture.png", "\x89PNG\r\n\x1a\n\0\0", "worlds-title"]]) {
    await dropFile(page, name, Buffer.from(bytes, "latin1"), target);
    await page.waitForFunction(() => !document.getElementById("dropped").hidden);
    check(await textOf(page, "dropped") === `${name} is not used: it holds neither a string file's entries ` +
          "(lines such as :ic7:Contact: ...) nor a world list's worlds (profiles such as A788899-C). " +
          "Nothing you had is replaced." &&
          await shownText(page) === oursShown && await textOf(page, "worlds-document") === documentShown &&
          (await textOf(page, "file-status")).startsWith("ours.str is in use"),
          `${name}, neither, is refused and replaces nothing: ${await textOf(page, "dropped")}`);
    await page.evaluate(() => { document.getElementById("dropped").hidden = true; });
  }
  // The link of cultures from one's own string file says it rolls the
  // built-in texts.
  check(!(await page.$eval("#link-note", (note) => note.hidden)) &&
        (await textOf(page, "link-note")).startsWith("This link rolls the built-in texts"),
        "the link of one's own string file says it rolls the built-in texts");
  await page.click("#builtin");
  check(await page.$eval("#link-note", (note) => note.hidden), "no note with the built-in file");
  await page.close();
  return 8;
}

// No instructions for the console: the header is the string file's own
// text, folded away, and the help shown first is the page's own.
async function ownWords(t, context, complaints, scratch) {
  const { check, open, dropFile, stringFolder } = t;
  const page = await open(context, "#seed=1&n=1", complaints);
  // What is seen, but for the string file's own topics in the menu of help.
  const seen = await page.evaluate(() => [...document.querySelectorAll("#topic optgroup:last-child option")]
    .reduce((text, option) => text.replace(option.textContent.replace(/ +/g, " "), ""),
            document.body.innerText.replace(/ +/g, " ")));
  check(!/culture -h|Type +culture/.test(seen), `the page shows no instructions for the console: ${
    seen.split("\n").filter((line) => /culture -h|Type +culture/.test(line))}`);
  check(await textOf(page, "help-text") !== "" && (await textOf(page, "help-text")).startsWith("USING THIS PAGE") &&
        (await textOf(page, "help-text")).includes("FNV-1a"), "the page's help is its own and says the re-roll rule");
  check(await page.$eval(".header-box", (box) => !box.open && box.querySelector("summary").textContent) ===
        "The string file's header (culture.str), in its own words", "the header is the string file's own text");
  // Help topics are named as the documents name aspects: by the label
  // most of an aspect's texts carry, though its first one lacks it.
  const shipped = readFileSync(join(stringFolder, "culture.str"), "latin1");
  const renamed = shipped.replaceAll(":Contact: ", ":Touch: ").replace(/^:ic2:Touch: /m, ":ic2:");
  await dropFile(page, "touch.str", Buffer.from(renamed, "latin1"));
  await page.waitForFunction(() => document.getElementById("file-status").textContent.startsWith("touch.str is in use"));
  const option = await page.$eval('#topic option[value="ic"]', (o) => o.textContent);
  const lockName = await page.$eval(`${section(1)} .lock`, (button) => button.textContent);
  check(option === "ic: Touch" && lockName === "Lock Touch, culture 1", `the aspect's name: ${option}, ${lockName}`);
  void scratch;
  await page.close();
  return 4;
}

// A world's aspects changed in the world list's view, the file of choices
// downloaded exactly, and culture-worlds --choices writing the same
// documents from it.
async function worldChoices(t, browser, context, complaints, scratch) {
  const { check, open, worldsRun } = t;
  const folder = join(scratch, "choices");
  mkdirSync(folder);
  writeFileSync(join(folder, "culture.str"), readFileSync(join(t.stringFolder, "culture.str")));
  const deneb = "Hex\tName\tUWP\tSector\n0101\tFerr\u00e9\tA788899-C\tDeneb\n0102\tCantrel\tC566?43-?\tDeneb\n" +
                "0103\tEmpty Rock\tB000000-0\tDeneb\n";
  writeFileSync(join(folder, "deneb.tab"), deneb);
  const page = await open(context, "#seed=4242&n=1", complaints);
  await page.select("#worlds-format", "json");
  const input = await page.$("#worlds-file");
  await input.uploadFile(join(folder, "deneb.tab"));
  await page.waitForFunction(() => !document.getElementById("world-change").hidden);
  const rolled = JSON.parse(worldsRun(folder, 0, "json", "deneb.tab").toString("utf8")).worlds;
  const picks = await page.$$eval("#world-pick option", (all) => all.map((o) => o.textContent));
  check(JSON.stringify(picks) === JSON.stringify(["Ferr\u00e9 (Deneb 0101), A788899-C", "Cantrel (Deneb 0102), C566?43-?",
                                                  "Empty Rock (Deneb 0103), B000000-0"]), `the worlds to change: ${picks}`);
  await page.select("#world-pick", "1");
  const cantrel = rolled[1];
  const code = (index) => table[index].code;
  const ic = 0;
  const pr = table.findIndex((aspect) => aspect.code === "pr");
  const icValue = cantrel.aspects[ic].value === 5 ? 6 : 5;
  const options = await page.$$eval(`#world-aspect-${ic} option`, (all) => all.map((o) => o.textContent));
  check(options.length === 11 && options[3] === `5: ${keyFirst(t, "ic5")}`, `the scale of Contact: ${options[3]}`);
  await page.select(`#world-aspect-${ic}`, String(icValue));
  let prValue = cantrel.aspects[pr].value;
  for (let n = 1; prValue === cantrel.aspects[pr].value; ++n) {
    await page.click(`#world-aspects .world-aspect:nth-child(${pr + 1}) .reroll`);
    prValue = rerollValue(cantrel.seed, 1, "pr", n, "C566?43-?", true);
  }
  const shownValue = await page.$eval(`#world-aspect-${pr}`, (select) => select.value);
  check(shownValue === String(prValue), `a world's re-roll follows the rule: pr${shownValue}, pr${prValue}`);
  const choices = await downloaded(browser, page, folder, "#worlds-choices");
  const expected = `# culture-worlds choices\nHex\tName\tAspect\tValue\n0102\tCantrel\t${code(ic)}\t${icValue}\n` +
                   `0102\tCantrel\tpr\t${prValue}\n`;
  check(choices.toString("utf8") === expected, `the file of choices: ${JSON.stringify(choices.toString("utf8"))}`);
  writeFileSync(join(folder, "deneb-choices.txt"), choices);
  let compared = 0;
  for (const format of ["json", "markdown", "text"]) {
    await page.select("#worlds-format", format);
    await page.waitForFunction((f) => document.getElementById("worlds-download").download.endsWith(
      { json: "json", markdown: "md", text: "txt" }[f]), {}, format);
    const fromFile = worldsRun(folder, 0, format, "deneb.tab", ["--choices=deneb-choices.txt"]).toString("utf8");
    const onPage = await textOf(page, "worlds-document");
    const at = [...onPage].findIndex((c, i) => c !== fromFile[i]);
    if (at >= 0) console.error(`${format}: ${JSON.stringify(onPage.slice(at - 80, at + 80))}\n${JSON.stringify(fromFile.slice(at - 80, at + 80))}`);
    check(onPage === fromFile,
          `the page's ${format} document with its choices is culture-worlds --choices' own`);
    compared += 1;
  }
  await page.select("#worlds-format", "json");
  const json = JSON.parse(await textOf(page, "worlds-document"));
  const aspects = json.worlds[1].aspects;
  check(aspects[ic].value === icValue && aspects[ic].chosen === true && aspects[pr].chosen === true &&
        json.worlds[0].aspects.every((aspect) => aspect.chosen !== true), "the chosen aspects are marked");
  // Put back, a world's aspect is as rolled and leaves the file.
  await page.click(`#world-aspects .world-aspect:nth-child(${ic + 1}) .back`);
  const again = await downloaded(browser, page, folder, "#worlds-choices");
  check(again.toString("utf8") === `# culture-worlds choices\nHex\tName\tAspect\tValue\n0102\tCantrel\tpr\t${prValue}\n`,
        "a choice put back leaves the file");
  await page.close();
  return compared + 6;
}

function keyFirst(t, key) {
  return keyLines(t.stringFolder).get(key).split("\n")[0];
}

// The new controls by keyboard alone, axe-core with a changed culture and
// a world's changes in view, at a phone's and a desktop's width in both
// colour schemes, and screenshots of it.
async function accessible(t, context, complaints, scratch, screenshots, axe) {
  const { check, open } = t;
  const page = await open(context, "#seed=4242&profile=A788899-C&n=2&c1=ic5.pr9", complaints);
  await page.focus("#culture-1");
  const steps = [];
  const focused = () => page.evaluate(() => `${document.activeElement.className}:${document.activeElement.textContent}`);
  for (const key of ["Tab", "Tab", " ", "Tab", "Enter", "Shift+Tab", " ", "Tab", "Enter"]) {
    const [modifier, name] = key.includes("+") ? key.split("+") : [null, key];
    if (modifier) await page.keyboard.down(modifier);
    await page.keyboard.press(name);
    if (modifier) await page.keyboard.up(modifier);
    steps.push(await focused());
  }
  check(steps[1] === "lock:Lock Contact, culture 1" && steps[2] === "lock:Locked Contact, culture 1" &&
        steps[6] === "lock:Lock Contact, culture 1" && steps[8] === "reroll:Re-roll Contact, culture 1",
        `lock and re-roll by keyboard: ${steps.join(" | ")}`);
  const rerolled = rerollValue(4242, 1, "ic", 1, "A788899-C", true);
  const contact = (await lineTexts(page, 1))[0];
  check(contact === keyLines(t.stringFolder).get(`ic${rerolled}`), `Enter re-rolls: ic${rerolled}, ${contact}`);
  // Where the re-roll changed the line from the rolled one, Put back is next.
  if ((await linkOf(page)).includes("c1=ic")) {
    await page.keyboard.press("Tab");
    check(await focused() === "back:Put back Contact, culture 1", "Put back follows by Tab");
  }
  // A world's changes in view too.
  const folder = join(scratch, "accessible");
  mkdirSync(folder);
  writeFileSync(join(folder, "map.txt"), "0101 A788899-C Regina\n0102 C73A957-C Twin\n");
  const input = await page.$("#worlds-file");
  await input.uploadFile(join(folder, "map.txt"));
  await page.waitForFunction(() => !document.getElementById("world-change").hidden);
  await page.select("#world-aspect-0", "7");
  await press(page, 1, 1, "lock");
  await page.evaluate(axe);
  for (const scheme of ["light", "dark"]) {
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    for (const [name, width, height] of [["phone", 390, 844], ["desktop", 1280, 900]]) {
      await page.setViewport({ width, height });
      check(await axeViolations(page, `changed, ${scheme}, ${name}`) === 0,
            `axe-core with the new controls, ${scheme} scheme, ${name} width`);
      // The changed line, Property, in view with the locked one above it.
      await page.evaluate((phone) => document.querySelector(phone ? '[data-aspect="8"]' : "#culture-1")
        .scrollIntoView({ block: phone ? "center" : "start" }), name === "phone");
      await page.screenshot({ path: join(screenshots, `changed-${name}-${scheme}.png`) });
    }
  }
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "light" }]);
  await page.evaluate(() => document.getElementById("world-change").scrollIntoView());
  await page.screenshot({ path: join(screenshots, "world-change-desktop.png") });
  await page.close();
  return 7;
}

export async function atTheTable(t, browser, context, complaints, scratch, prompt, screenshots, axe) {
  return await lockAndReroll(t, context, complaints, prompt) +
    await linksLeftOut(t, context, complaints, prompt) +
    await batchesAndView(t, context, complaints, prompt) +
    await drops(t, context, complaints, scratch) +
    await ownWords(t, context, complaints, scratch) +
    await worldChoices(t, browser, context, complaints, scratch) +
    await accessible(t, context, complaints, scratch, screenshots, axe);
}
