// Both shells show the same pixels: the page as it opens, against the
// desktop window as it opens (grabbed offscreen by the desktop's own grab
// tool), pixel by pixel. Glyphs are drawn by two different rasterisers, so
// their edges differ a little; everything else must match: few pixels
// differ, and none of them in a cluster larger than a glyph's edge leaves.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const { PNG } = require("pngjs");
const { launch, open, forEachEngine, knownFault } = require("./lib/lesson_page");
const { kTolerance, differingClusters, largeClusters, described } = require("./lib/pixel_clusters");

const { grabTool, desktopGrab } = require("./lib/desktop_grab");

// Measured: 0.04 % of the window in Chromium and in Firefox, all at the
// edges of glyphs (0.16 % while each engine made its own bold); one grid
// line or the lane's divider a pixel off passes 0.1 % (0.13 % and more).
const kMostDiffering = 0.001;

// Where each control's one line of text stands: the mean row of its dark
// ink, inside the bevel. Each engine rounds the face's metrics its own way,
// so a caption set by the engine's centring can stand a pixel off.
const kLines = [
  ["初期画面", [16, 48, 81, 33]], ["Ａさん, bold", [16, 128, 65, 33]], ["Ｂさん, bold, in its frame", [16, 168, 65, 33]],
  ["Ａさん・Ｂさん", [16, 248, 81, 41]], ["Ａさん・バス", [16, 296, 81, 41]], ["バ　ス, bold", [16, 472, 65, 33]],
  ["メモ", [584, 8, 57, 33]], ["終了", [928, 8, 73, 33]], ["the minute box", [664, 48, 73, 33]],
  ["the speed box", [944, 632, 29, 21]], ["the time value box", [482, 602, 41, 28]],
  ["a distance value box", [602, 602, 65, 28]],
];
const meanInkRow = (png, [x0, y0, w, h]) => {
  let n = 0, rows = 0;
  for (let y = y0 + 3; y < y0 + h - 3; y++) {
    for (let x = x0 + 3; x < x0 + w - 3; x++) {
      const i = (png.width * y + x) * 4, d = png.data;
      if ((d[i] * 11 + d[i + 1] * 16 + d[i + 2] * 5) / 32 < 90) { n++; rows += y; }
    }
  }
  return rows / n;
};

forEachEngine(engine => {
  let browser, desktop, page;
  before(async () => {
    assert.ok(fs.existsSync(grabTool), `the desktop's grab tool is built: ${grabTool}`);
    desktop = PNG.sync.read(desktopGrab().png);
    browser = await launch({ engine });
    const lesson = await open(browser);
    await lesson.page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
    page = PNG.sync.read(Buffer.from(await lesson.page.screenshot({ type: "png" })));
  });
  after(() => browser && browser.close());

  test("the page's first screen is the desktop window's, but for glyph edges", { todo: knownFault(engine, "firstScreen") }, () => {
    assert.deepEqual([page.width, page.height], [desktop.width, desktop.height]);
    const { differing, clusters } = differingClusters(page, desktop, kTolerance);
    const share = differing / (page.width * page.height);
    assert.ok(share <= kMostDiffering, `${differing} pixels differ (${(100 * share).toFixed(2)} %)`);
    assert.deepEqual(largeClusters(clusters).map(described), [], "clusters beyond a glyph's edge");
  });

  // Measured: every engine within 0.45 px of the desktop; a line a pixel
  // higher or lower moves its mean by about 1.
  test("each button's caption and each box's text stand on the desktop's rows", () => {
    const off = kLines.map(([name, rect]) => [name, meanInkRow(page, rect) - meanInkRow(desktop, rect)])
      .filter(([, d]) => !(Math.abs(d) <= 0.5)).map(([name, d]) => `${name}: ${d.toFixed(2)} px`);
    assert.deepEqual(off, []);
  });
});
