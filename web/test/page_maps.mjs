// The world list's map on the page: the map that culture-worlds' booklet
// draws of each region, every world of the list on it, and a click or
// Enter on a world picks it for changing.
export async function worldMaps(t, context, complaints) {
  const { check, open } = t;
  const list = "Hex\tName\tUWP\tSector\n0101\tFerr\u00e9 <b>\tA788899-C\tDeneb\n" +
               "0912\tTwin\tC73A957-C\tDeneb\n0102\tOther\tB000000-0\tRegina\n";
  const page = await open(context, "#seed=4242&n=1", complaints);
  await page.evaluate((text) => {
    const area = document.getElementById("worlds-text");
    area.value = text;
    area.dispatchEvent(new Event("input"));
    document.getElementById("worlds-make").click();
  }, list);
  await page.waitForSelector("#worlds-map svg");
  const titles = await page.$$eval("#worlds-map svg > title", (all) => all.map((t) => t.textContent));
  check(JSON.stringify(titles) === JSON.stringify(["Map of Deneb", "Map of Regina"]),
        `the page's maps are the regions' (${titles})`);
  const links = await page.$$eval("#worlds-map a", (all) => all.length);
  check(links === 3, `every world of the list on the page's maps (${links})`);
  const picked = () => page.$eval("#world-pick", (pick) => pick.selectedOptions[0].textContent);
  await page.click('#worlds-map a[href="#world-2"]');
  check((await picked()).startsWith("Twin (Deneb 0912)") &&
        (await page.evaluate(() => location.hash)) === "#seed=4242&n=1",
        `a click on a world of the map picks it (${await picked()})`);
  await page.$eval('#worlds-map a[href="#world-3"]', (link) => link.focus());
  await page.keyboard.press("Enter");
  check((await picked()).startsWith("Other (Regina 0102)"),
        `Enter on a world of the map picks it (${await picked()})`);
  await page.close();
  return 3;
}
