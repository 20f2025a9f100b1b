// Opens a page of culture-worlds in headless Chromium and checks it with
// axe-core: no violation of the rules that axe runs by default, and no
// complaint from the page's Content-Security-Policy.
//
//     node check_page.mjs PAGE
//
// Chromium is the first "chromium" on PATH, run with a profile folder of
// its own that is removed afterwards, and without its sandbox only when
// run as root, where the sandbox cannot start.
import { accessSync, constants, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { delimiter, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

class Failure extends Error {}

function fail(message) {
  throw new Failure(message);
}

function chromiumOnPath() {
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    const candidate = join(folder || ".", "chromium");
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  return fail("no chromium on PATH");
}

async function check(browser, page_file) {
  const page = browser.pages()[0] ?? (await browser.newPage());
  const complaints = [];
  page.on("console", (message) => {
    if (message.type() === "error" || /Content.Security.Policy/i.test(message.text()))
      complaints.push(message.text());
  });
  page.on("pageerror", (error) => complaints.push(String(error)));
  await page.goto(pathToFileURL(resolve(page_file)).href, { waitUntil: "load" });
  if (complaints.length > 0) fail(`Chromium complained of the page: ${complaints.join("; ")}`);
  // Evaluated through the browser's debugging protocol, which the page's
  // policy does not govern, as the page itself allows no script.
  const require = createRequire(import.meta.url);
  await page.evaluate(readFileSync(require.resolve("axe-core/axe.min.js"), "utf8"));
  const results = await page.evaluate(() => window.axe.run(document));
  for (const violation of results.violations) {
    const where = violation.nodes.slice(0, 3).map((node) => node.target.join(" ")).join(", ");
    console.error(`axe: ${violation.id} (${violation.impact}): ${violation.help}; ` +
                  `${violation.nodes.length} element(s), such as ${where}`);
  }
  if (results.violations.length > 0) fail(`${results.violations.length} axe rule(s) violated`);
  console.log(`check_page: axe-core ${results.testEngine.version}: ${results.passes.length} rules ` +
              `passed, ${results.incomplete.length} need a person's review, 0 violations`);
}

async function main() {
  if (process.argv.length !== 3) fail("usage: node check_page.mjs PAGE");
  const profile = mkdtempSync(join(tmpdir(), "culture-worlds-axe-"));
  try {
    const browser = await chromium.launchPersistentContext(profile, {
      executablePath: chromiumOnPath(),
      headless: true,
      chromiumSandbox: process.geteuid() !== 0,
      args: ["--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync"],
    });
    try {
      await check(browser, process.argv[2]);
    } finally {
      await browser.close();
    }
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
}

try {
  await main();
} catch (error) {
  if (!(error instanceof Failure)) throw error;
  console.error(`check_page: ${error.message}`);
  process.exitCode = 1;
}
