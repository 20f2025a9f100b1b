// culture-worlds' HTML booklet of a real sector's layout and of one full
// subsector, in headless Chromium: axe-core finds no violation, maps
// included; every world on a map links to its culture and stands in the
// hex of its location; Enter on a world shows its culture; and printed to
// A4 and to Letter, the sector takes at most 110 pages and the subsector at
// most 10, cover, index and maps included.  The PDFs and a picture of each
// map are left in OUT.
//
//     node booklet.mjs CULTURE_WORLDS STRING_FILE OUT
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";
import { axeViolations, Tally } from "./page_driver.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const sampleMap = join(here, "..", "..", "tests", "worlds", "sample_map.py");

// The booklets, each with the most pages it may print on.
const booklets = [
  { name: "sector", sample: ["439"], pages: 110 },
  { name: "subsector", sample: ["40", "F"], pages: 10 },
];
const papers = ["A4", "Letter"];

const pageCount = (pdf) => (pdf.toString("latin1").match(/\/Type\s*\/Page(?![a-zA-Z])/g) ?? []).length;

// For every world on every map: its link's target, the location in the
// target's heading, and how far its mark stands from the centre of that
// location's hex number, in the map's own units.
function mapPlacements() {
  const found = [];
  for (const svg of document.querySelectorAll("svg.map")) {
    const numbers = new Map();
    for (const text of svg.querySelectorAll("text"))
      if (/^\d{4}$/.test(text.textContent)) numbers.set(text.textContent, text.getBBox());
    for (const link of svg.querySelectorAll("a")) {
      const target = document.getElementById(link.getAttribute("href").slice(1));
      const heading = target?.querySelector("h2")?.textContent ?? "";
      const location = /\((\d{4})\)/.exec(heading)?.[1];
      const mark = link.querySelector("path, rect, circle").getBBox();
      const number = numbers.get(location);
      found.push({
        map: svg.querySelector("title").textContent,
        href: link.getAttribute("href"),
        target: target?.tagName ?? null,
        location,
        dx: number ? Math.abs(mark.x + mark.width / 2 - (number.x + number.width / 2)) : null,
        dy: number ? mark.y + mark.height / 2 - (number.y + number.height / 2) : null,
      });
    }
  }
  return { found, sections: document.querySelectorAll("section[id^=world-]").length };
}

async function checkBooklet(t, browser, axe, scratch, out, booklet) {
  const { check } = t;
  const list = join(scratch, `${booklet.name}.tsv`);
  writeFileSync(list, execFileSync("python3", [sampleMap, ...booklet.sample]));
  const html = join(scratch, `${booklet.name}.html`);
  execFileSync(t.worlds, ["--format=html", `--output=${booklet.name}.html`, `${booklet.name}.tsv`],
               { cwd: scratch, stdio: ["ignore", "ignore", "ignore"] });
  const page = await browser.newPage();
  const complaints = [];
  page.on("console", (message) => complaints.push(message.text()));
  page.on("pageerror", (error) => complaints.push(String(error)));
  await page.setViewport({ width: 1100, height: 1400 });
  await page.goto(pathToFileURL(html).href, { waitUntil: "load" });
  check(complaints.length === 0, `${booklet.name}: no complaint from Chromium (${complaints})`);

  const { found, sections } = await page.evaluate(mapPlacements);
  const worlds = Number(booklet.sample[0]);
  check(sections === worlds, `${booklet.name}: ${sections} worlds, not ${worlds}`);
  const misplaced = found.filter((f) => f.target !== "SECTION" || f.dx === null || f.dx > 12 ||
                                        f.dy < 3 || f.dy > 28);
  check(misplaced.length === 0,
        `${booklet.name}: every world on the maps in its hex (${JSON.stringify(misplaced.slice(0, 3))})`);
  const onMaps = new Set(found.map((f) => f.href));
  check(onMaps.size === worlds, `${booklet.name}: ${onMaps.size} worlds on the maps, not ${worlds}`);
  console.log(`booklet: ${booklet.name}: ${found.length} marks on the maps, each in its hex`);

  // Enter on a world of the first map goes to its culture.
  const first = found[0].href;
  await page.$eval(`svg.map a[href="${first}"]`, (link) => link.focus());
  check(await page.evaluate(() => document.activeElement?.closest("svg.map") !== null),
        `${booklet.name}: a world on the map takes the focus`);
  await page.keyboard.press("Enter");
  await page.waitForFunction((href) => location.hash === href, { timeout: 5000 }, first);
  check(true, `${booklet.name}: Enter on a world shows its culture`);

  await page.evaluate(axe);
  check(await axeViolations(page, booklet.name) === 0, `${booklet.name}: axe-core finds no violation`);

  const maps = await page.$$("figure.map");
  await maps[0].screenshot({ path: join(out, `${booklet.name}-map.png`) });
  for (const format of papers) {
    const pdf = Buffer.from(await page.pdf({ format, printBackground: true }));
    writeFileSync(join(out, `${booklet.name}-${format}.pdf`), pdf);
    const pages = pageCount(pdf);
    console.log(`booklet: ${booklet.name} of ${worlds} worlds prints on ${pages} ${format} pages ` +
                `(at most ${booklet.pages})`);
    check(pages > 0 && pages <= booklet.pages,
          `${booklet.name}: ${pages} ${format} pages, more than ${booklet.pages}`);
  }
  await page.close();
}

async function main() {
  if (process.argv.length !== 5) throw new Error("usage: node booklet.mjs CULTURE_WORLDS STRING_FILE OUT");
  const [worlds, stringFile, out] = process.argv.slice(2).map((a) => resolve(a));
  mkdirSync(out, { recursive: true });
  const scratch = mkdtempSync(join(tmpdir(), "culture-booklet-"));
  const profile = mkdtempSync(join(tmpdir(), "culture-booklet-profile-"));
  copyFileSync(stringFile, join(scratch, "culture.str"));
  const t = new Tally();
  t.worlds = worlds;
  const axe = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: [...(process.geteuid() === 0 ? ["--no-sandbox"] : []), "--disable-gpu", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  try {
    for (const booklet of booklets) await checkBooklet(t, browser, axe, scratch, out, booklet);
  } finally {
    await browser.close();
    rmSync(scratch, { recursive: true, force: true });
    rmSync(profile, { recursive: true, force: true });
  }
  console.log(`booklet: ${t.passed} checks passed, ${t.failed} failed`);
  if (t.failed > 0) process.exitCode = 1;
}

await main();
