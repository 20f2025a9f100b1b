// The page under links and files of any size: a field longer than the
// engine takes is refused in words, a file larger than its reader takes is
// refused from its size, unread, and a fault of the engine is said and
// recovered from, with the next roll as culture's.  Big inputs are made in
// the page as Blobs of one repeated part, and big fixtures on disk in
// pieces.
import { appendFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { downloaded } from "./world_lists.mjs";

const mebibyte = 1 << 20;

// A file called name of size bytes, made in the page of the text filler
// repeated and the text fixed, which goes last or, with first, first,
// dropped on the element with the id target or on the page's body.  The
// filler makes one part of about a mebibyte, which the file repeats.
async function dropMadeFile(page, name, size, filler, fixed = "", target = null, first = false) {
  return await page.evaluate((fileName, total, fill, end, id, atStart, about) => {
    const part = new Blob(Array(Math.max(1, Math.floor(about / fill.length))).fill(fill));
    const parts = Array(Math.floor((total - end.length) / part.size)).fill(part);
    const filled = [...parts, part.slice(0, total - end.length - parts.length * part.size)];
    const file = new File(atStart ? [end, ...filled] : [...filled, end], fileName);
    if (file.size !== total) throw new Error(`made ${file.size} bytes, not ${total}`);
    const transfer = new DataTransfer();
    transfer.items.add(file);
    (id === null ? document.body : document.getElementById(id)).dispatchEvent(
      new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: transfer }));
    return performance.now();
  }, name, size, filler, fixed, target, first, mebibyte);
}

// The lines of count worlds, each its own, as a list holds them.
function worldLines(count, from = 0) {
  let lines = "";
  for (let i = from; i < from + count; ++i) {
    const hex = `${String((i % 32) + 1).padStart(2, "0")}${String((Math.floor(i / 32) % 40) + 1).padStart(2, "0")}`;
    lines += `${hex} A788899-C W${i}\n`;
  }
  return lines;
}

// The milliseconds from the page's time dropped to its next frame drawn.
const msSince = (page, dropped) => page.evaluate((start) => new Promise((done) =>
  requestAnimationFrame(() => done(Math.round(performance.now() - start)))), dropped);

const textOf = (page, id) => page.$eval(`#${id}`, (element) => element.textContent);

// Links whose fields are longer than the engine takes: each is refused
// at the field it would fill, which stays empty, and the page then rolls as
// ever.  A field so long, typed, is refused too.
async function longLinks(t, context, complaints, prompt) {
  const { check, open, shownText, rollOnPage, consoleRun } = t;
  const zeros = "0".repeat(1400000);
  const said = (field) => `The link's ${field} is longer than 1,000 bytes, the most the page takes.`;
  const links = [
    { what: "a seed of 1.4 million zeros", fragment: `#seed=${zeros}5&n=3`, refused: "seed",
      says: said("seed") },
    { what: "a profile of 1.4 million letters", fragment: `#seed=5&profile=${"A".repeat(1400000)}&n=3`,
      refused: "profile", says: said("world profile") },
    { what: "a count of 1.4 million zeros", fragment: `#seed=5&n=${zeros}3`, refused: "count",
      says: said("count") },
  ];
  let checked = 0;
  for (const link of links) {
    const page = await open(context, link.fragment, complaints);
    check(await textOf(page, "problem") === link.says &&
          await page.$eval(`#${link.refused}`, (input) => input.getAttribute("aria-invalid") === "true" &&
                           input.value === "") &&
          await textOf(page, "status") === "Nothing rolled." && await shownText(page) === "",
          `${link.what}: refused, and said: ${(await textOf(page, "problem")).slice(0, 200)}`);
    // Seed 2 then shows seed 2's cultures.
    const shown = await rollOnPage(page, 2, null, 3);
    check(consoleRun(2, ["-n3"], "") === shown + prompt && await textOf(page, "problem") === "" &&
          (await page.evaluate(() => location.hash)) === "#seed=2&n=3",
          `${link.what}: seed 2 rolls next, as culture does`);
    // The same link followed from a page that shows cultures leaves them,
    // and says whose they are.
    await page.evaluate((fragment) => { location.hash = fragment; }, link.fragment);
    await page.waitForFunction(() => document.getElementById("problem").textContent !== "");
    check(await shownText(page) === shown &&
          await textOf(page, "status") === "Nothing rolled: the cultures shown are still those of seed 2.",
          `${link.what}, followed: the cultures stay, said to be seed 2's`);
    await page.close();
    checked += 1;
  }
  // Typed or pasted, such a seed is refused where it is.
  const page = await open(context, "#seed=2&n=3", complaints);
  await rollOnPage(page, `${zeros}5`, null, 3);
  check(await textOf(page, "problem") ===
        "The seed is a number from 0 to 65535, and this one is longer than 1,000 characters." &&
        consoleRun(2, ["-n3"], "") === await shownText(page) + prompt,
        "a seed of 1.4 million zeros typed is refused, and the cultures stay");
  await page.close();
  return checked + 1;
}

// String files larger than culture loads are refused unread, one of the
// most it loads is used, and a file whose cultures spend the engine's
// memory ends the engine, which the page says and replaces.
async function bigStringFiles(t, context, complaints, scratch, prompt) {
  const { check, open, shownText, rollOnPage, dropFile, consoleRun } = t;
  const page = await open(context, "#seed=4242&n=2", complaints);
  const before = await shownText(page);
  for (const size of [mebibyte + 1, 1024 * mebibyte]) {
    const dropped = await dropMadeFile(page, "big.str", size, "#".repeat(4095) + "\r\n");
    await page.waitForFunction(() => document.getElementById("file-status").textContent.startsWith("big.str"));
    const took = await msSince(page, dropped);
    const status = await textOf(page, "file-status");
    check(status === `big.str is not in use: the page refuses it unread, since it holds ${size.toLocaleString("en-US")} ` +
          "bytes, more than the 1,048,576 that culture loads. The string file in use before stays." &&
          await shownText(page) === before && await page.$eval("#findings", (pre) => pre.hidden),
          `a string file of ${size} bytes is refused unread: ${status}`);
    console.log(`a string file of ${size} bytes refused in ${took} ms`);
    await page.evaluate(() => { document.getElementById("file-status").textContent = ""; });
  }
  // The shipped file padded with comment lines to the most culture loads.
  const shipped = readFileSync(join(t.stringFolder, "culture.str"), "latin1");
  const folder = join(scratch, "padded");
  mkdirSync(folder);
  const padded = join(folder, "culture.str");
  writeFileSync(padded, shipped, "latin1");
  let size = shipped.length;
  while (size < mebibyte) {
    const line = "#".repeat(Math.min(1000, mebibyte - size) - 2) + "\r\n";
    appendFileSync(padded, line);
    size += line.length;
  }
  await dropFile(page, "padded.str", readFileSync(padded));
  await page.waitForFunction(() => document.getElementById("file-status").textContent.startsWith("padded.str"));
  check((await textOf(page, "file-status")).startsWith("padded.str is in use") &&
        consoleRun(4242, ["-n2"], "", folder) === await shownText(page) + prompt,
        "a string file of 1,048,576 bytes is used, and its cultures are culture's");
  // Every text of this file is its 45,000-byte text for a missing key, so
  // that a batch of 1000 cultures needs more memory than the engine has.
  const spending = join(scratch, "spending");
  mkdirSync(spending);
  writeFileSync(join(spending, "culture.str"), `:zz0:Spent\r\n:zz3:${"x".repeat(45000)}\r\n`);
  await dropFile(page, "spending.str", readFileSync(join(spending, "culture.str")));
  await page.waitForFunction(() => document.getElementById("file-status").textContent.startsWith("spending.str is in use"));
  await rollOnPage(page, 7, null, 1000);
  await page.waitForFunction(() => document.getElementById("problem").textContent.startsWith("The page's engine failed"));
  check(await shownText(page) === "" && await textOf(page, "status") === "Nothing rolled." &&
        await page.$eval("#more", (button) => button.disabled) &&
        (await textOf(page, "problem")).endsWith("and was started afresh; nothing it was making is shown. Roll again."),
        `a batch beyond the engine's memory is said, and nothing of it shown: ${await textOf(page, "problem")}`);
  // The file has no prompt of its own: culture prints its text for a
  // missing key there.
  const again = await rollOnPage(page, 7, null, 1);
  check(consoleRun(7, ["-n1"], "", spending) === `${again}${"x".repeat(45000)}\n` &&
        await textOf(page, "problem") === "",
        "the next roll after the engine failed is culture's, from the string file in use");
  await page.click("#builtin");
  check(consoleRun(4242, ["-n2"], "") === await rollOnPage(page, 4242, null, 2) + prompt,
        "the built-in file after the engine failed");
  await page.close();
  return 4;
}

// World lists beyond the page's limits are refused in words that point to
// culture-worlds, files from their size alone; a list just within them
// gives culture-worlds' document, of which the page shows the lines of
// its first 262,144 bytes.
async function bigWorldLists(t, browser, context, complaints, scratch) {
  const { check, open, worldsRun } = t;
  const page = await open(context, "#seed=4242&n=1", complaints);
  const limits = "The page writes the documents of lists of up to 1,048,576 bytes and 2,000 worlds; " +
                 "culture-worlds writes those of any size.";
  check(await textOf(page, "worlds-limits") === limits, "the page states its limits");
  await page.evaluate(() => { document.getElementById("worlds-seed").value = "4242"; });
  const worldsStatus = () => textOf(page, "worlds-status");
  const waitFor = (start) => page.waitForFunction(
    (text) => document.getElementById("worlds-status").textContent.startsWith(text), {}, start);
  const line = worldLines(1);
  let checked = 1;
  // 300,000 worlds as the map of a large region holds them, and more.
  for (const size of [mebibyte + 1, 300000 * 27, 1024 * mebibyte]) {
    const dropped = await dropMadeFile(page, "big.txt", size, line.repeat(100), "", "worlds-title");
    await waitFor("big.txt");
    const took = await msSince(page, dropped);
    const said = await worldsStatus();
    check(said === `big.txt: no document: it holds ${size.toLocaleString("en-US")} bytes, more than the ` +
          `1,048,576 that the page reads of a list. ${limits}` &&
          await page.$eval("#worlds-document", (pre) => pre.hidden),
          `a list of ${size} bytes is refused unread: ${said}`);
    console.log(`a world list of ${size} bytes refused in ${took} ms`);
    await page.evaluate(() => { document.getElementById("worlds-status").textContent = ""; });
    checked += 1;
  }
  // Pasted, a list larger than the page reads is refused before it is
  // handed over.
  await page.evaluate((count) => {
    const area = document.getElementById("worlds-text");
    area.value = "\n".repeat(count);
    area.dispatchEvent(new Event("input"));
  }, mebibyte + 1);
  await page.click("#worlds-make");
  check(await worldsStatus() === "world-list.txt: no document: it holds more than the 1,048,576 " +
        `bytes that the page reads of a list. ${limits}`, "a pasted list too large is refused");
  // Pasted, a large list is held as the list rather than laid out in the
  // box, and its document made; a larger one is refused.
  const paste = (text) => page.evaluate((pasted) => {
    const area = document.getElementById("worlds-text");
    area.value = "";
    const transfer = new DataTransfer();
    transfer.setData("text/plain", pasted);
    area.dispatchEvent(new ClipboardEvent("paste", { bubbles: true, cancelable: true, clipboardData: transfer }));
    return area.value.length;
  }, text);
  await page.select("#worlds-format", "text");
  const heldWorlds = worldLines(3);
  const inBox = await paste(heldWorlds + "\n".repeat(mebibyte - heldWorlds.length));
  await waitFor("The document of world-list.txt");
  check(inBox === 0 && (await worldsStatus()).startsWith("The document of world-list.txt from seed 4242"),
        `a pasted list of 1,048,576 bytes is held, not laid out, and its document made: ${await worldsStatus()}`);
  await paste("\n".repeat(mebibyte + 1));
  check(await worldsStatus() === "world-list.txt: no document: it holds more than the 1,048,576 " +
        `bytes that the page reads of a list. ${limits}`, "a larger paste is refused");
  // 2,000 worlds padded with blank lines to 1,048,576 bytes: just within
  // both limits.
  const folder = join(scratch, "big-lists");
  mkdirSync(folder);
  writeFileSync(join(folder, "culture.str"), readFileSync(join(t.stringFolder, "culture.str")));
  const worlds = worldLines(2000);
  const list = join(folder, "most.txt");
  writeFileSync(list, worlds);
  for (let left = mebibyte - worlds.length; left > 0; left -= Math.min(left, 65536))
    appendFileSync(list, "\n".repeat(Math.min(left, 65536)));
  await page.select("#worlds-format", "json");
  const dropped = await dropMadeFile(page, "most.txt", mebibyte, "\n", worlds, "worlds-title", true);
  await waitFor("The document of most.txt");
  const took = await msSince(page, dropped);
  const expected = worldsRun(folder, 4242, "json", "most.txt");
  const part = expected.subarray(0, expected.subarray(0, 262144).lastIndexOf(10) + 1);
  check(await textOf(page, "worlds-document") === part.toString("utf8") &&
        await worldsStatus() === "The document of most.txt from seed 4242, as culture-worlds writes " +
        `it. Its first ${part.length.toLocaleString("en-US")} bytes are shown below, and the download ` +
        `holds all ${expected.length.toLocaleString("en-US")}.`,
        `a list of 2,000 worlds in 1,048,576 bytes: its document's first lines shown: ${await worldsStatus()}`);
  check(Buffer.compare(await downloaded(browser, page, folder), expected) === 0,
        "a list of 2,000 worlds in 1,048,576 bytes: culture-worlds' document downloaded");
  console.log(`2,000 worlds' document (${expected.length} bytes) made and shown in ${took} ms`);
  // One world more is refused once the list is read.
  writeFileSync(join(folder, "more.txt"), worldLines(2001));
  const input = await page.$("#worlds-file");
  await input.uploadFile(join(folder, "more.txt"));
  await waitFor("more.txt");
  check(await worldsStatus() === "more.txt: no document.\nculture-worlds: more.txt: the list has " +
        "2,001 worlds, more than 2,000, the most the page takes: culture-worlds writes its document\n" &&
        await page.$eval("#worlds-document", (pre) => pre.hidden),
        `a list of 2,001 worlds is refused: ${await worldsStatus()}`);
  await page.close();
  return checked + 6;
}

export async function pageLimits(t, browser, context, complaints, scratch, prompt) {
  return await longLinks(t, context, complaints, prompt) +
    await bigStringFiles(t, context, complaints, scratch, prompt) +
    await bigWorldLists(t, browser, context, complaints, scratch);
}
