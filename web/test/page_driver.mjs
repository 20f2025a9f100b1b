// Pages of culture.html opened from disk, and what they show.
export function pageDriver(pageUrl) {
  // Everything the page watches for: requests that leave the file, and
  // errors in its console or its script.
  function watch(page, complaints) {
    page.on("request", (request) => {
      const url = request.url();
      if (url !== pageUrl && !url.startsWith(`${pageUrl}#`) && !/^(data|blob):/.test(url))
        complaints.push(`request to ${url}`);
    });
    page.on("console", (message) => {
      if (message.type() === "error") complaints.push(`console: ${message.text()}`);
    });
    page.on("pageerror", (error) => complaints.push(`page error: ${error}`));
  }

  async function open(context, fragment, complaints) {
    const page = await context.newPage();
    watch(page, complaints);
    await page.goto(`${pageUrl}${fragment}`, { waitUntil: "load" });
    await page.waitForSelector("html[data-ready]");
    return page;
  }

  // The engine's text on the page: the header and every culture, in order.
  const shownText = (page) =>
    page.$$eval("#cultures .text", (blocks) => blocks.map((b) => b.textContent).join(""));

  async function rollOnPage(page, seed, profile, count) {
    await page.evaluate(
      (s, p, n) => {
        document.getElementById("seed").value = s;
        document.getElementById("profile").value = p ?? "";
        document.getElementById("count").value = n;
        document.getElementById("controls").requestSubmit();
      },
      String(seed), profile, String(count));
    return shownText(page);
  }

  // Drops a file called name that holds bytes (a Buffer) on the element
  // with the id target, or on the page's body, as a drag from the desktop
  // ends.
  async function dropFile(page, name, bytes, target = null) {
    await page.evaluate((fileName, base64, id) => {
      const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([data], fileName));
      (id === null ? document.body : document.getElementById(id)).dispatchEvent(
        new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: transfer }));
    }, name, bytes.toString("base64"), target);
  }

  return { watch, open, shownText, rollOnPage, dropFile };
}

// How many violations axe-core finds on the page as it is now, each one
// written out with its first three places; the caller has injected axe.
export async function axeViolations(page, label) {
  const results = await page.evaluate(() => window.axe.run(document));
  for (const violation of results.violations)
    console.error(`axe (${label}): ${violation.id}: ${violation.help}: ` +
                  violation.nodes.slice(0, 3).map((n) => n.target.join(" ")).join(", "));
  return results.violations.length;
}

// The count of checks that held and that failed, each failure named.
export class Tally {
  passed = 0;
  failed = 0;
  check = (ok, what) => {
    if (ok) this.passed += 1;
    else {
      this.failed += 1;
      console.error(`FAILED: ${what}`);
    }
  };
}
