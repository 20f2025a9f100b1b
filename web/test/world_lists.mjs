// World lists on the page, against culture-worlds.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

// The page's download of the document (or of what link names), through Chromium's own downloads
// into folder, where it is named by its download's id.
export async function downloaded(browser, page, folder, link = "#worlds-download") {
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior",
                     { behavior: "allowAndName", downloadPath: folder, eventsEnabled: true });
  const finished = new Promise((done, failed) => session.on("Browser.downloadProgress", (event) => {
    if (event.state === "completed") done(event.guid);
    if (event.state === "canceled") failed(new Error("the download was cancelled"));
  }));
  await page.click(link);
  const guid = await finished;
  await session.detach();
  return readFileSync(join(folder, guid));
}

// A world list, pasted, picked or dropped, gives culture-worlds' documents
// for the same base seed, byte for byte, shown and downloaded.
export async function worldDocuments(t, browser, context, complaints, scratch, prompt) {
  const { check, open, shownText, dropFile, consoleRun, worldsRun, stringFolder } = t;
  const folder = join(scratch, "worlds");
  mkdirSync(folder);
  writeFileSync(join(folder, "culture.str"), readFileSync(join(stringFolder, "culture.str")));
  const three = "Name\tHex\tUWP\nFerr\u00e9 <b>\t0101\tA788899-C\n\t0102\t???????-?\nTwin\t0103\tC73A957-C\n";
  const deneb = "Hex\tName\tUWP\tBases\tSector\n0101\tFerr\u00e9\tA788899-C\tN S\tDeneb\n" +
                "0102\tCantrel\tC566?43-?\t\tDeneb\n0103\tEmpty Rock\tB000000-0\t\tDeneb\n";
  writeFileSync(join(folder, "world-list.txt"), three);
  writeFileSync(join(folder, "deneb.tab"), deneb);
  const page = await open(context, "#seed=4242&n=1", complaints);
  // The documents' base seed is the referee's, set apart from the page's.
  await page.evaluate(() => { document.getElementById("worlds-seed").value = "4242"; });
  await page.evaluate((text) => {
    const area = document.getElementById("worlds-text");
    area.value = text;
    area.dispatchEvent(new Event("input"));
  }, three);
  let compared = 0;
  const compare = async (format, name, how) => {
    await page.select("#worlds-format", format);
    await page.click("#worlds-make");
    const expected = worldsRun(folder, 4242, format, name);
    const shown = await page.$eval("#worlds-document", (pre) => pre.textContent);
    check(shown === expected.toString("utf8"), `${how} ${name}, ${format}: shown as culture-worlds writes it`);
    if (format === "json" || format === "markdown") {
      const bytes = await downloaded(browser, page, folder);
      check(Buffer.compare(bytes, expected) === 0, `${how} ${name}, ${format}: downloaded byte for byte`);
    }
    compared += 1;
  };
  for (const format of ["json", "markdown", "html", "text"]) await compare(format, "world-list.txt", "pasted");
  const input = await page.$("#worlds-file");
  await input.uploadFile(join(folder, "deneb.tab"));
  await page.waitForFunction(() => document.getElementById("worlds-status").textContent.includes("deneb.tab"));
  for (const format of ["json", "markdown"]) await compare(format, "deneb.tab", "picked");
  await dropFile(page, "dropped.txt", Buffer.from(three), "worlds-title");
  writeFileSync(join(folder, "dropped.txt"), three);
  await page.waitForFunction(() => document.getElementById("worlds-status").textContent.includes("dropped.txt"));
  await compare("json", "dropped.txt", "dropped");
  // The same map as a spreadsheet saves it, semicolon-separated with its
  // leading zeros lost, gives the same worlds as its export.
  const saved = "\ufeffHex;Name;UWP;Bases;Sector\r\n101;Ferr\u00e9;A788899-C;N S;Deneb\r\n" +
                "102;\"Cantrel\";C566?43-?;;Deneb\r\n103;Empty Rock;B000000-0;;Deneb\r\n;;;;\r\n";
  await dropFile(page, "deneb.csv", Buffer.from(saved), "worlds-title");
  writeFileSync(join(folder, "deneb.csv"), saved);
  await page.waitForFunction(() => document.getElementById("worlds-status").textContent.includes("deneb.csv"));
  await compare("json", "deneb.csv", "dropped");
  const exportJson = worldsRun(folder, 4242, "json", "deneb.tab").toString("utf8");
  check(worldsRun(folder, 4242, "json", "deneb.csv").toString("utf8") ===
        exportJson.replace("deneb.tab", "deneb.csv"), "a map saved as CSV gives the worlds of its export");
  // Another batch still continues the run after a document.
  const before = await shownText(page);
  await page.click("#more");
  const both = await shownText(page);
  check(consoleRun(4242, ["-n1"], "yn") === before + prompt + both.slice(before.length) + prompt,
        "another batch after a document continues the run as y does");
  await page.close();
  return compared;
}

