// The key sheet (F1) is the desktop's: the page shows each of its texts
// where the desktop's sheet shows it (grab-window --state keysheet), in
// every engine, whether the sheet was shown at that size or the viewport
// came to it while the sheet was up. Two rasterisers set the glyphs a pixel
// or so apart, so what is held is each text's ink: where it starts and
// ends across and down, its colour, and how much of it there is against
// the other texts (the weight); and that no patch of the picture differs
// more than a glyph's edges do.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const { PNG } = require("pngjs");
const { launch, open, forEachEngine } = require("./lib/lesson_page");

const { grabTool, desktopGrab } = require("./lib/desktop_grab");
// How far a text's ink may start or end from the desktop's, across and down.
const kInkEdge = 2;
// How far the brightest pixel of a text's ink may lie from the desktop's,
// per channel: the sheet's three inks lie 63 or more apart.
const kInkColour = 16;
// A text's ink against the desktop's, over the same for the whole sheet:
// each engine sets a little heavier or lighter overall. Measured: 0.81 to
// 1.11; a bold text set regular comes out at 0.64, a regular one set bold
// at 1.29 or more.
const kInkWeight = [0.75, 1.2];
// A pixel differs when its largest channel differs by more than this; the
// most differing pixels that may touch each other. Measured: 54 where the
// glyphs' edges are blended otherwise, 118 where an engine sets glyphs on
// whole pixels; the lesson showing through, or a text drawn elsewhere,
// makes far more.
const kTolerance = 96;
const kLargestPatch = 150;

const read = file => {
  const png = PNG.sync.read(file);
  png.at = (x, y) => { const i = (png.width * y + x) * 4; return [png.data[i], png.data[i + 1], png.data[i + 2]]; };
  return png;
};

// A text's ink inside its rectangle, on the sheet's black: its first and
// last columns and rows, its brightest pixel and its sum of channels.
function ink(picture, [x, y, w, h]) {
  const box = { left: Infinity, right: -Infinity, top: Infinity, bottom: -Infinity, brightest: [0, 0, 0], mass: 0 };
  const sum = rgb => rgb[0] + rgb[1] + rgb[2];
  for (let py = Math.round(y); py < Math.round(y + h); py++) {
    for (let px = Math.round(x); px < Math.round(x + w); px++) {
      const rgb = picture.at(px, py);
      box.mass += sum(rgb);
      if (sum(rgb) > sum(box.brightest)) box.brightest = rgb;
      if (Math.max(...rgb) < 96) continue;
      box.left = Math.min(box.left, px); box.right = Math.max(box.right, px);
      box.top = Math.min(box.top, py); box.bottom = Math.max(box.bottom, py);
    }
  }
  return box;
}

// The most differing pixels that touch each other, sideways or corner to corner.
function largestPatch(a, b) {
  const { width, height } = a;
  const differs = new Uint8Array(width * height);
  for (let i = 0; i < differs.length; i++) {
    const d = Math.max(Math.abs(a.data[4 * i] - b.data[4 * i]), Math.abs(a.data[4 * i + 1] - b.data[4 * i + 1]),
                       Math.abs(a.data[4 * i + 2] - b.data[4 * i + 2]));
    differs[i] = d > kTolerance ? 1 : 0;
  }
  let largest = { size: 0, at: null };
  for (let start = 0; start < differs.length; start++) {
    if (differs[start] !== 1) continue;
    differs[start] = 2;
    const stack = [start];
    let size = 0;
    while (stack.length) {
      const i = stack.pop();
      size++;
      const x = i % width, y = (i - x) / width;
      for (let dy = -1; dy <= 1; dy++) for (let dx = -1; dx <= 1; dx++) {
        const nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        const j = ny * width + nx;
        if (differs[j] === 1) { differs[j] = 2; stack.push(j); }
      }
    }
    if (size > largest.size) largest = { size, at: [start % width, Math.floor(start / width)] };
  }
  return largest;
}

// The sheet's texts as the page shows them, against the desktop's picture.
async function sheetAgainst(desktop, lesson) {
  await lesson.page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
  const page = read(Buffer.from(await lesson.page.screenshot({ type: "png" })));
  assert.deepEqual([page.width, page.height], [desktop.width, desktop.height]);
  // Where the C++ laid each text, as it lays the desktop's.
  const runs = await lesson.page.$$eval("#cover svg svg", boxes => boxes.map(b => ({
    text: b.textContent, rect: ["x", "y", "width", "height"].map(a => Number(b.getAttribute(a))) })));
  assert.equal(runs.length, 23 * 3 + 2, "the title, the twenty-three key lines' three texts and the footer");
  const inks = runs.map(({ rect }) => [ink(desktop, rect), ink(page, rect)]);
  const sheetWeight = inks.reduce((s, [own, shown]) => s + shown.mass, 0) / inks.reduce((s, [own]) => s + own.mass, 0);
  const wrong = [];
  runs.forEach(({ text }, i) => {
    const [own, shown] = inks[i];
    const off = ["left", "right", "top", "bottom"].filter(e => !(Math.abs(own[e] - shown[e]) <= kInkEdge));
    if (off.length)
      wrong.push(`"${text}": ink ${shown.left}-${shown.right} × ${shown.top}-${shown.bottom}, `
                 + `the desktop's ${own.left}-${own.right} × ${own.top}-${own.bottom}`);
    if (own.brightest.some((c, k) => Math.abs(c - shown.brightest[k]) > kInkColour))
      wrong.push(`"${text}": ink ${shown.brightest}, the desktop's ${own.brightest}`);
    const weight = shown.mass / own.mass / sheetWeight;
    if (!(weight >= kInkWeight[0] && weight <= kInkWeight[1]))
      wrong.push(`"${text}": ${Math.round(100 * weight)} % of the desktop's ink`);
  });
  const patch = largestPatch(page, desktop);
  if (patch.size > kLargestPatch) wrong.push(`${patch.size} differing pixels touch each other at ${patch.at}`);
  return wrong;
}

forEachEngine(engine => {
  let browser;
  after(() => browser && browser.close());

  test("the page's key sheet is the desktop's, text by text, shown at its size or resized to it", async () => {
    assert.ok(fs.existsSync(grabTool), `the desktop's grab tool is built: ${grabTool}`);
    const desktop = read(desktopGrab(["--state", "keysheet"]).png);
    const size = { width: desktop.width, height: desktop.height };
    const seen = {};
    // The sheet shown on a viewport of the desktop window's size, and shown
    // on a wider one that then comes to that size while the sheet is up.
    for (const [how, opened] of [["shown", size], ["resized", { width: 1280, height: 720 }]]) {
      if (browser) await browser.close();
      browser = await launch({ engine, ...opened });
      const lesson = await open(browser);
      await lesson.page.keyboard.press("F1");
      await lesson.page.waitForFunction(() => document.getElementById("cover").style.display === "");
      if (how === "resized") {
        await lesson.page.setViewport({ ...size, deviceScaleFactor: 1, hasTouch: true });
        await lesson.page.waitForFunction((w, h) => innerWidth === w && innerHeight === h, {}, size.width, size.height);
      }
      seen[how] = await sheetAgainst(desktop, lesson);
    }
    assert.deepEqual(seen, { shown: [], resized: [] });
  });
});
