// Checks culture.html in headless Chromium, opened from disk: its cultures
// against the console program's for the same seed, profile and count, the
// share link, another batch against "y" at the prompt, the help, that no
// request leaves the page and nothing is logged as an error, the order of
// the controls for the keyboard, the print style, axe-core's rules in both
// colour schemes, and screenshots at a phone's and a desktop's width; then
// a string file of one's own, world lists' documents, the page at the
// table (locks, re-rolls, their links, a world's choices and the page's
// rough edges), and links, files and lists beyond the page's limits.
//
//     node check_page.mjs PAGE CULTURE STRING_FOLDER SCREENSHOT_FOLDER
//
// CULTURE is the console program, run in STRING_FOLDER, which holds the
// string file the page has built in.  Chromium is Debian's, or the one
// CHROMIUM names, without its sandbox only when run as root.  The string
// files of one's own and the world lists have modules of their own.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";
import { ownStringFiles } from "./own_files.mjs";
import { axeViolations, pageDriver, Tally } from "./page_driver.mjs";
import { pageLimits } from "./page_limits.mjs";
import { consolePrograms } from "./programs.mjs";
import { atTheTable, table as aspectTable } from "./table.mjs";
import { worldMaps } from "./page_maps.mjs";
import { worldDocuments } from "./world_lists.mjs";

const [pageFile, cultureBinary, stringFolder, screenshots] = process.argv.slice(2);
if (!screenshots) {
  console.error("usage: node check_page.mjs PAGE CULTURE STRING_FOLDER SCREENSHOT_FOLDER");
  process.exit(2);
}
const pageUrl = pathToFileURL(resolve(pageFile)).href;
const tally = new Tally();
const { check } = tally;
const { consoleRun, options, checkRun, worldsRun, worldsErrors } =
  consolePrograms(cultureBinary, stringFolder);
const { open, shownText, rollOnPage, dropFile } = pageDriver(pageUrl);
const t = { check, open, shownText, rollOnPage, dropFile, consoleRun, checkRun, worldsRun, worldsErrors,
            stringFolder };

const profiles = ["A788899-C", "C73A957-C", "X000000-0", "B566543-7", "E9AA9AF-F", "A7", "a788899-c",
                  "A788899-CXYZ", "C566?43-?", "", "ÿé?", "D8C7777-A"];

async function compareSeeds(page, prompt) {
  let compared = 0;
  for (let i = 0; i < 240; ++i) {
    const seed = i === 0 ? 0 : i === 1 ? 65535 : (i * 7919 + 13) % 65536;
    const profile = i % 2 === 0 ? null : profiles[(i >> 1) % profiles.length];
    const count = 1 + (i % 4);
    const shown = await rollOnPage(page, seed, profile === "" ? null : profile, count);
    // An empty -u fixes an empty profile, which the page's empty field does
    // not: the page rolls profiles then, as culture without -u.
    const expected = consoleRun(seed, options(profile === "" ? null : profile, count), "");
    check(expected === shown + prompt, `seed ${seed}, profile ${profile}, count ${count}`);
    compared += 1;
  }
  return compared;
}

async function main() {
  const profileDir = mkdtempSync(join(tmpdir(), "culture-page-"));
  const scratch = mkdtempSync(join(tmpdir(), "culture-page-files-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    userDataDir: profileDir,
    args: [...(process.geteuid() === 0 ? ["--no-sandbox"] : []), "--disable-gpu", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  const complaints = [];
  try {
    const context = browser.defaultBrowserContext();
    const page = await open(context, "#seed=4242&profile=A788899-C&n=3", complaints);
    const first = await page.evaluate(() => performance.getEntriesByName("first-culture")[0]?.startTime);
    console.log(`time to the first culture: ${first?.toFixed(1)} ms after navigation start`);

    // The prompt is what culture prints after a batch, which the page does not.
    const header = consoleRun(1, ["-n0"], "");
    const opened = await shownText(page);
    const linked = consoleRun(4242, ["-uA788899-C", "-n3"], "");
    const prompt = linked.slice(opened.length);
    check(header.endsWith(prompt) && prompt.length > 0, "the prompt follows the header at -n0");
    check(linked === opened + prompt,
          "the linked cultures are culture's");
    check(await page.evaluate(() => location.hash) === "#seed=4242&profile=A788899-C&n=3",
          "the fragment is the link's");

    const compared = await compareSeeds(page, prompt);
    console.log(`compared with culture: ${compared} seeds, half with fixed profiles`);

    // Another batch continues as "y" does.
    let batches = 0;
    for (const [seed, profile, count] of [[4242, null, 2], [7, "C73A957-C", 3], [65535, null, 1]]) {
      const shown = await rollOnPage(page, seed, profile, count);
      await page.click("#more");
      const both = await shownText(page);
      const second = both.slice(shown.length);
      const expected = consoleRun(seed, options(profile, count), "yn");
      check(expected === shown + prompt + second + prompt, `another batch, seed ${seed}`);
      // The address then holds both batches as one count, whose cultures
      // are the same, and the batch size.
      const bothLink = await page.$eval("#link", (input) => input.value);
      const profilePart = profile === null ? "" : `&profile=${profile}`;
      check(bothLink.endsWith(`#seed=${seed}${profilePart}&n=${2 * count}&batch=${count}`),
            `the link counts both batches and keeps the batch size, seed ${seed}: ${bothLink}`);
      const fresh = await browser.createBrowserContext();
      const linked = await open(fresh, bothLink.slice(pageUrl.length), complaints);
      check(await shownText(linked) === both, `the link of two batches shows them, seed ${seed}`);
      await fresh.close();
      batches += 1;
    }
    console.log(`another batch against y: ${batches} runs`);

    // The page holds at most 1000 cultures, the most one batch may hold,
    // so that its address can always name them.
    await rollOnPage(page, 99, null, 500);
    check(!(await page.$eval("#more", (button) => button.disabled)), "500 shown leave room for 500 more");
    await page.click("#more");
    check(await page.$eval("#more", (button) => button.disabled), "1000 shown leave no room for more");
    check((await page.$eval("#link", (input) => input.value)).endsWith("#seed=99&n=1000&batch=500"),
          "the link of 1000 cultures in batches of 500");

    // A share link opened in a fresh page gives the same cultures.
    await rollOnPage(page, 31337, "B566543-7", 2);
    const link = await page.$eval("#link", (input) => input.value);
    check(link.endsWith("#seed=31337&profile=B566543-7&n=2"), "the link holds seed, profile and n");
    const fresh = await browser.createBrowserContext();
    const shared = await open(fresh, link.slice(pageUrl.length), complaints);
    check(await shownText(shared) === await shownText(page), "a shared link shows the same cultures");
    await shared.close();
    // A profile with the fragment's own characters comes back whole.
    const odd = "Ä&#=+ %1";
    await rollOnPage(page, 12, odd, 1);
    const oddLink = await page.$eval("#link", (input) => input.value);
    const reopened = await open(fresh, oddLink.slice(pageUrl.length), complaints);
    check(await reopened.$eval("#profile", (input) => input.value) === odd &&
          consoleRun(12, [`-u${odd}`, "-n1"], "") === await shownText(reopened) + prompt,
          `a link with the profile ${odd}`);
    await reopened.close();
    await fresh.close();

    // The page's policy: nothing to fetch, scripts and style by their hashes.
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    check(policy.startsWith("default-src 'none'; script-src 'sha256-") &&
          !/'unsafe-(inline|eval)'|\*|https?:|data:|blob:/.test(policy), `the policy ${policy}`);

    console.log(`string files of one's own: ${await ownStringFiles(t, context, complaints, scratch)}`);

    console.log(`world-list documents against culture-worlds: ${
      await worldDocuments(t, browser, context, complaints, scratch, prompt)}`);
    console.log(`the world list's maps: ${await worldMaps(t, context, complaints)}`);

    const axeScript = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
    console.log(`locks, re-rolls, links, choices and the page's rough edges: ${
      await atTheTable(t, browser, context, complaints, scratch, prompt, screenshots, axeScript)}`);

    console.log(`links, files and lists beyond the page's limits: ${
      await pageLimits(t, browser, context, complaints, scratch, prompt)}`);

    // A new fragment in the address rolls what it says; a seed out of
    // range is refused where it was typed; the link is copied in one click.
    await page.evaluate(() => { location.hash = "#seed=99&profile=C73A957-C&n=2"; });
    await page.waitForFunction(() => document.getElementById("seed").value === "99");
    check(consoleRun(99, ["-uC73A957-C", "-n2"], "") === await shownText(page) + prompt,
          "a new fragment rolls its cultures");
    const kept = await shownText(page);
    await rollOnPage(page, "70000", null, 1);
    check(await page.$eval("#problem", (p) => p.textContent) !== "" &&
          await page.$eval("#seed", (input) => input.getAttribute("aria-invalid")) === "true" &&
          await shownText(page) === kept, "a seed out of range is refused and said so");
    await page.click("#copy");
    await page.waitForFunction(() => document.getElementById("status").textContent === "Link copied.");
    await rollOnPage(page, 4242, "A788899-C", 3);

    // Printed, the cultures stand alone.
    await page.emulateMediaType("print");
    const printed = await page.evaluate(() =>
      ["controls", "worlds", "help-title", "cultures"].map((id) =>
        getComputedStyle(document.getElementById(id).closest("form, section") ?? document.getElementById(id))
          .display));
    check(printed[0] === "none" && printed[1] === "none" && printed[2] === "none" && printed[3] !== "none",
          `print shows the cultures without the controls: ${printed.join(" ")}`);
    await page.pdf({ path: join(screenshots, "culture-print.pdf") });
    await page.emulateMediaType(null);

    // Without a fragment the seed is a fresh one, shown in its field.
    const plain = await open(context, "", complaints);
    const seed = await plain.$eval("#seed", (input) => input.value);
    check(/^[0-9]+$/.test(seed) && (await plain.evaluate(() => location.hash)) === `#seed=${seed}&n=1`,
          "a fresh seed, shown and in the fragment");
    check(consoleRun(seed, ["-n1"], "") === await shownText(plain) + prompt,
          "the fresh seed's culture is culture's");
    await plain.close();

    // The help and every aspect's scale, as -h prints them before its prompt.
    // The page's own help comes first; the string file's topics follow.
    const allTopics = await page.$$eval("#topic option", (all) => all.map((o) => o.value));
    check(allTopics[0] === "page", `the page's own help first: ${allTopics.slice(0, 3)}`);
    const topics = allTopics.filter((topic) => topic !== "page");
    check(topics.includes("hp") && aspectTable.every(({ code }) => topics.includes(code)), "help topics listed");
    let helpChecked = 0;
    await page.select("#topic", "hp");
    const enterPrompt = consoleRun(1, ["-hhp"], "").slice(
      (await page.$eval("#help-text", (pre) => pre.textContent)).length);
    for (const topic of topics) {
      await page.select("#topic", topic);
      const text = await page.$eval("#help-text", (pre) => pre.textContent);
      check(consoleRun(1, [`-h${topic}`], "") === text + enterPrompt, `help topic ${topic}`);
      helpChecked += 1;
    }
    console.log(`help topics against culture -h: ${helpChecked}`);

    // Keyboard only: Tab reaches every control in order, each with a
    // visible focus, and Enter in a field rolls.
    const keys = await open(context, "#seed=5&n=2", complaints);
    // Each culture's controls follow the link: the string file's header,
    // then for each culture its re-roll of the unlocked aspects and the
    // lock and re-roll of each line.
    const lineControls = ["rest", ...Array(aspectTable.length).fill(["lock", "reroll"]).flat()];
    const expectedOrder = ["skip", "seed", "fresh", "profile", "count", "roll", "more", "link", "copy",
                           "header-title", ...lineControls, ...lineControls,
                           "strings-file", "worlds-file", "worlds-format", "worlds-seed", "worlds-text",
                           "worlds-make", "topic", "help-text"];
    const order = [];
    for (let i = 0; i < expectedOrder.length + 2; ++i) {
      await keys.keyboard.press("Tab");
      order.push(await keys.evaluate(() => {
        const element = document.activeElement;
        const style = getComputedStyle(element);
        const visible = element.matches(":focus-visible") && style.outlineStyle !== "none" &&
                        parseFloat(style.outlineWidth) > 0;
        return `${element.id || element.className}${visible ? "" : "(no visible focus)"}`;
      }));
    }
    check(JSON.stringify(order.slice(0, expectedOrder.length)) === JSON.stringify(expectedOrder),
          `tab order ${order.join(" ")}`);
    await keys.focus("#seed");
    await keys.keyboard.down("Control");
    await keys.keyboard.press("a");
    await keys.keyboard.up("Control");
    await keys.keyboard.type("4242");
    await keys.keyboard.press("Enter");
    check(await keys.evaluate(() => location.hash) === "#seed=4242&n=2", "Enter in the seed field rolls");
    await keys.focus("#more");
    await keys.keyboard.press("Enter");
    check(await keys.$$eval(".culture", (all) => all.length) === 4, "Enter on Another batch rolls one");
    await keys.close();

    // axe-core, in both schemes, and screenshots at two widths.
    const require = createRequire(import.meta.url);
    const axe = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
    await page.evaluate(axe);
    for (const scheme of ["light", "dark"]) {
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      for (const [name, width, height] of [["phone", 390, 844], ["desktop", 1280, 900]]) {
        await page.setViewport({ width, height });
        check(await axeViolations(page, `${scheme}, ${name}`) === 0, `axe-core, ${scheme} scheme, ${name} width`);
        await page.screenshot({ path: join(screenshots, `culture-${name}-${scheme}.png`), fullPage: true });
        await page.screenshot({ path: join(screenshots, `culture-${name}-${scheme}-top.png`) });
      }
    }
    const size = readFileSync(pageFile).length;
    console.log(`page size: ${size} bytes`);
    check(complaints.length === 0, `no request and no error: ${complaints.join("; ")}`);
  } finally {
    await browser.close();
    rmSync(profileDir, { recursive: true, force: true });
    rmSync(scratch, { recursive: true, force: true });
  }
  console.log(`${tally.passed} passed, ${tally.failed} failed`);
  process.exitCode = tally.failed === 0 ? 0 : 1;
}

await main();
