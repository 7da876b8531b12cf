// Both shells show the same pixels: the page as it opens, against the
// desktop window as it opens (grabbed offscreen by the desktop's own grab
// tool), pixel by pixel. Glyphs are drawn by two different rasterisers, so
// their edges differ a little; everything else must match: few pixels
// differ, and none of them in a cluster larger than a glyph's edge leaves.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { PNG } = require("pngjs");
const { launch, open, forEachEngine, knownFault } = require("./lib/lesson_page");
const { kTolerance, differingClusters, largeClusters, described } = require("./lib/pixel_clusters");

const root = path.resolve(__dirname, "../..");
const grabTool = process.env.LESSON_DESKTOP_GRAB || path.join(root, "build/tests/desktop/grab-window");

// Measured today: 0.16 % of the window, all at the edges of glyphs; a
// line of the layout a pixel off, or a bevel without its inner ring, passes
// 0.25 %.
const kMostDiffering = 0.0025;

forEachEngine(engine => {
  let browser;
  after(() => browser && browser.close());

  test("the page's first screen is the desktop window's, but for glyph edges", { todo: knownFault(engine, "firstScreen") }, async () => {
    assert.ok(fs.existsSync(grabTool), `the desktop's grab tool is built: ${grabTool}`);
    const desktopFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "lesson-grab-")), "desktop.png");
    execFileSync(grabTool, [desktopFile], { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, stdio: "ignore" });
    const desktop = PNG.sync.read(fs.readFileSync(desktopFile));

    browser = await launch({ engine });
    const lesson = await open(browser);
    await lesson.page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
    const page = PNG.sync.read(Buffer.from(await lesson.page.screenshot({ type: "png" })));
    assert.deepEqual([page.width, page.height], [desktop.width, desktop.height]);

    const { differing, clusters } = differingClusters(page, desktop, kTolerance);
    const share = differing / (page.width * page.height);
    assert.ok(share <= kMostDiffering, `${differing} pixels differ (${(100 * share).toFixed(2)} %)`);
    assert.deepEqual(largeClusters(clusters).map(described), [], "clusters beyond a glyph's edge");
  });
});
