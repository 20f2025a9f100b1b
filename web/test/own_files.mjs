// A string file of one's own on the page, against culture-check and culture.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

// A string file of the user's own, given through the file picker or
// dropped on the page: culture-check's report, and the cultures of the
// file when culture would load it, or of the file in use before when not.
export async function ownStringFiles(t, context, complaints, scratch) {
  const { check, open, shownText, dropFile, consoleRun, checkRun, stringFolder } = t;
  const shipped = readFileSync(join(stringFolder, "culture.str"));
  const text = shipped.toString("latin1");
  const files = [
    { name: "missing-ic3.str", how: "picked", loads: true,
      bytes: Buffer.from(text.replace(/^:ic3:.*\r\n/m, ""), "latin1") },
    { name: "lf-alone.str", how: "dropped", loads: false,
      bytes: Buffer.from(text.replaceAll("\r\n", "\n"), "latin1") },
    { name: "ours.str", how: "dropped", loads: true,
      bytes: Buffer.from(text.replaceAll(":Contact: ", ":Contact: (ours) "), "latin1") },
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
    if (file.loads) {
      check(status.includes("is in use"), `${file.name} is in use`);
      const expected = consoleRun(4242, ["-n2"], "", folder);
      check(expected.startsWith(shown) && shown !== before, `the cultures of ${file.name}`);
    } else {
      check(status.includes("Cannot load CULTURE.STR") && status.includes("not in use"),
            `${file.name} refused, and why: ${status}`);
      check(shown === before, `the file in use stays after ${file.name}`);
    }
    before = shown;
    checked += 1;
  }
  await page.click("#builtin");
  check(consoleRun(4242, ["-n2"], "").startsWith(await shownText(page)), "the built-in file again");
  await page.close();
  return checked;
}

