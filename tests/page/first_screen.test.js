// The page as delivered already holds its first screen, made at build time
// from the very calls the core makes at start. It is shown, fitted, before
// the lesson's module has even run; the core then takes over those very
// elements, and not a pixel changes. A click on the first screen waits
// for the core, and what the teacher set meanwhile stays.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { PNG } = require("pngjs");
const { launch, forEachEngine, pageFile } = require("./lib/lesson_page");

// The page with its lesson held back until the test lets it go.
const held = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "lesson-held-")), "linear-lesson.html");
fs.writeFileSync(held, fs.readFileSync(pageFile, "utf8").replace("<body>", () =>
  "<body>\n<script>window.llHoldLesson = new Promise(r => { window.llReleaseLesson = r; });</script>"));

const frames = page => page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
const picture = async page => { await frames(page); return PNG.sync.read(Buffer.from(await page.screenshot({ type: "png" }))); };
// Pixels that differ by more than a glyph's edge blended a level otherwise
// when a text is drawn again.
function differing(a, b) {
  const where = [];
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.max(Math.abs(a.data[i] - b.data[i]), Math.abs(a.data[i + 1] - b.data[i + 1]),
                       Math.abs(a.data[i + 2] - b.data[i + 2]));
    if (d > 2) where.push(`${(i / 4) % a.width},${Math.floor(i / 4 / a.width)}`);
  }
  return where;
}

forEachEngine(engine => {
  let browser;
  after(() => browser && browser.close());
  const openHeld = async size => {
    if (browser) await browser.close();
    browser = await launch({ engine, ...size });
    const page = await browser.newPage();
    await page.goto("file://" + held, { waitUntil: "load" });
    await page.waitForFunction(() => typeof LL !== "undefined" && LL.takesClicks && LL.firstScreenDrawn, { timeout: 20000 });
    return page;
  };
  const release = async page => {
    await page.evaluate(() => window.llReleaseLesson());
    await page.waitForFunction(() => LL.ready && window.llFirstPaint !== undefined, { timeout: 20000 });
  };

  test("the first screen is shown before the core runs, and the core takes it over unchanged", async () => {
    for (const size of [{}, { width: 1366, height: 768 }]) {
      const page = await openHeld(size);
      const before = await page.evaluate(() => ({ ready: LL.ready, module: typeof createLesson,
                                                  transform: document.getElementById("window").style.transform }));
      assert.equal(before.ready, false);
      assert.equal(before.module, "undefined", "the lesson's module has not run yet");
      const first = await picture(page);
      await release(page);
      const taken = await picture(page);
      assert.deepEqual(differing(first, taken).slice(0, 40).join(" "), "", `at ${JSON.stringify(size)}, fitted by ${before.transform}`);
    }
  });

  test("a click on the first screen runs once the core is there, and what was set meanwhile stays", async () => {
    const page = await openHeld({});
    await page.$eval('[id="Combo1"]', e => { e.value = "10"; });
    await page.$eval('[id="sim"] input', e => e.click());
    await page.$eval('[id="abus1"]', e => e.click());
    await release(page);
    await page.waitForFunction(() => !LL.busy && LL.queue.length === 0 && LL.runsEnded > 0, { timeout: 30000 });
    const shown = await page.evaluate(() => ({ minute: document.getElementById("Text1").value.trim(),
                                               speed: document.getElementById("Combo1").value,
                                               sim: document.querySelector('[id="sim"] input').checked }));
    assert.deepEqual(shown, { minute: "80", speed: "10", sim: true });
  });

  test("a reload starts the lesson afresh, whatever was ticked or typed before", async () => {
    const page = await openHeld({});
    await release(page);
    await page.$eval('[id="sim"] input', e => e.click());
    await page.$eval('[id="Combo1"]', e => { e.value = "10"; });
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => typeof LL !== "undefined" && LL.takesClicks, { timeout: 20000 });
    await release(page);
    const shown = await page.evaluate(() => ({ speed: document.getElementById("Combo1").value,
                                               sim: document.querySelector('[id="sim"] input').checked }));
    assert.deepEqual(shown, { speed: "100", sim: false });
  });
});
