// A string file of one's own on the page, against culture-check, culture
// and culture-worlds.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

// "a", "a and b", "a, b and c", as the warning names up to five keys.
const named = (keys) => keys.length < 2 ? keys.join("") :
  `${keys.slice(0, -1).join(", ")} and ${keys.at(-1)}`;

// The warning above the cultures that culture prints from the shipped file
// with these options and keys, when the string file in use, called name,
// lacks the keys of one aspect that lacked matches: each culture's key of
// it is told by its text there.  Empty when they ask for none of them.
function lackingWarning(t, shipped, lacked, options, keys, name) {
  const byText = new Map();
  for (const [, key, text] of shipped.matchAll(new RegExp(`^:(${lacked}):(.*)\r$`, "gm")))
    byText.set(text, key);
  const rolled = t.consoleRun(4242, options, keys).split("\n").filter((line) => byText.has(line));
  if (rolled.length === 0) return "";
  const value = (key) => Number(key.slice(2));
  const asked = [...new Set(rolled.map((line) => byText.get(line)))].sort((a, b) => value(a) - value(b));
  const one = rolled.length === 1;
  return `The string file has no entry for ${named(asked)}, so ${rolled.length} ` +
    `line${one ? "" : "s"} of the cultures shown ${one ? "holds" : "hold"} the text for a ` +
    `missing key; culture-check "${name}" tells more.`;
}

// A string file of the user's own, given through the file picker or
// dropped on the page: culture-check's report, and the cultures of the
// file when culture would load it, or of the file in use before when not
// or when it holds no entry.  Above the cultures of a file that lacks keys
// they ask for, the warning that culture-worlds words.
export async function ownStringFiles(t, context, complaints, scratch) {
  const { check, open, shownText, dropFile, consoleRun, checkRun, worldsErrors, stringFolder } = t;
  const shipped = readFileSync(join(stringFolder, "culture.str"));
  const text = shipped.toString("latin1");
  const files = [
    { name: "missing-ic3.str", how: "picked", loads: true, lacks: "ic3",
      bytes: Buffer.from(text.replace(/^:ic3:.*\r\n/m, ""), "latin1") },
    { name: "lf-alone.str", how: "dropped", loads: false,
      bytes: Buffer.from(text.replaceAll("\r\n", "\n"), "latin1") },
    { name: "ours.str", how: "dropped", loads: true, lacks: "none",
      bytes: Buffer.from(text.replaceAll(":Contact: ", ":Contact: (ours) "), "latin1") },
    { name: "no-entries.str", how: "dropped", loads: false, noEntry: true,
      bytes: Buffer.from("# nothing here\r\n", "latin1") },
    { name: "no-feasts.str", how: "picked", loads: true, lacks: "fe[0-9]+",
      bytes: Buffer.from(text.replace(/^:fe[0-9]+:.*\r\n/gm, ""), "latin1") },
  ];
  const page = await open(context, "#seed=4242&n=2", complaints);
  let before = await shownText(page);
  let checked = 0;
  for (const file of files) {
    const folder = join(scratch, file.name.replace(".str", ""));
    mkdirSync(folder);
    writeFileSync(join(folder, file.name), file.bytes);
    writeFileSync(join(folder, "culture.str"), file.bytes);
    if (file.how === "picked") {
      const input = await page.$("#strings-file");
      await input.uploadFile(join(folder, file.name));
    } else {
      await dropFile(page, file.name, file.bytes);
    }
    await page.waitForFunction((name) => document.getElementById("file-status").textContent
                                 .startsWith(name), {}, file.name);
    const findings = await page.$eval("#findings", (pre) => pre.textContent);
    check(findings === checkRun(folder, file.name), `culture-check's report of ${file.name}`);
    const status = await page.$eval("#file-status", (p) => p.textContent);
    const shown = await shownText(page);
    const warning = await page.$eval("#missing", (p) => (p.hidden ? "" : p.textContent));
    if (file.loads) {
      check(status.includes("is in use"), `${file.name} is in use`);
      const expected = consoleRun(4242, ["-n2"], "", folder);
      check(expected.startsWith(shown) && shown !== before, `the cultures of ${file.name}`);
      check(warning === lackingWarning(t, text, file.lacks, ["-n2"], "", file.name),
            `the warning above the cultures of ${file.name}: ${warning}`);
    } else if (file.noEntry) {
      check(status === `${file.name} is not in use: the page refuses it. It holds no entry (no ` +
            "line of the form :KEY:TEXT), so every text would be missing.\nThe string file in " +
            "use before stays. culture-check reports:", `${file.name} refused, and why: ${status}`);
      check(shown === before, `the file in use stays after ${file.name}`);
    } else {
      check(status.includes("Cannot load CULTURE.STR") && status.includes("not in use"),
            `${file.name} refused, and why: ${status}`);
      check(shown === before, `the file in use stays after ${file.name}`);
    }
    before = shown;
    checked += 1;
  }
  // The warning counts every batch shown, and a world list's document
  // warns as culture-worlds does.
  await page.click("#more");
  check(await page.$eval("#missing", (p) => p.textContent) ===
        lackingWarning(t, text, "fe[0-9]+", ["-n2"], "yn", "no-feasts.str"),
        "the warning after another batch");
  const list = "0101 A788899-C Regina\n0102 C73A957-C Twin\n";
  writeFileSync(join(scratch, "no-feasts", "world-list.txt"), list);
  await page.evaluate((bytes) => {
    const area = document.getElementById("worlds-text");
    area.value = bytes;
    area.dispatchEvent(new Event("input"));
  }, list);
  await page.select("#worlds-format", "json");
  await page.evaluate(() => { document.getElementById("worlds-seed").value = "4242"; });
  await page.click("#worlds-make");
  const said = await page.$eval("#worlds-status", (p) => p.textContent);
  const errors = worldsErrors(join(scratch, "no-feasts"), 4242, "json", "world-list.txt");
  check(errors.includes("no entry for fe") && said.endsWith(`\n${errors}`),
        `a document from no-feasts.str warns as culture-worlds does: ${said}`);
  await page.click("#builtin");
  check(consoleRun(4242, ["-n2"], "").startsWith(await shownText(page)), "the built-in file again");
  check(await page.$eval("#missing", (p) => p.hidden && p.textContent === ""),
        "no warning above the built-in file's cultures");
  await page.close();
  return checked;
}

