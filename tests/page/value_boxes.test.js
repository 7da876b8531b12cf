// Every text box shows at every value it can take what the desktop's box
// shows: the minutes 0 to 80 and the distances 0 to 4000, each box held to
// the desktop's own picture of it (grab-window --state boxes). Two
// rasterisers set the digits a pixel or so apart, so what is held is the
// ink inside the bevel: where it starts and ends across the box, and how
// much of it there is. A digit cut off at the box's margin fails both.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const { PNG } = require("pngjs");
const { launch, open, forEachEngine } = require("./lib/lesson_page");

const { grabTool, desktopGrab } = require("./lib/desktop_grab");
const kRow = 40;
// How far the ink's first and last columns may lie from the desktop's, and
// the least and most of the desktop's ink the page may show.
const kColumns = 2;
const kInk = [0.7, 1.5];

// The text's ink inside a box's bevel: its first and last columns and how
// many pixels it covers.
function ink(picture, w, h) {
  let first = Infinity, last = -Infinity, count = 0;
  for (let y = 2; y < h - 2; y++) {
    for (let x = 2; x < w - 2; x++) {
      const p = picture.at(x, y);
      if (((p >> 16) * 11 + ((p >> 8) & 255) * 16 + (p & 255) * 5) / 32 < 128) {
        first = Math.min(first, x); last = Math.max(last, x); count++;
      }
    }
  }
  return { first, last, count };
}

// The desktop's boxes: per box name, its texts in order, each with its picture.
function desktopBoxes() {
  const grab = desktopGrab(["--state", "boxes"]);
  const listed = grab.printed, png = PNG.sync.read(grab.png);
  const boxes = {};
  listed.split("\n").filter(Boolean).forEach((line, row) => {
    const [name, text] = line.split("\t");
    (boxes[name] = boxes[name] || []).push({ text, row });
  });
  const pixel = (x, y) => { const i = (png.width * y + x) * 4; return (png.data[i] << 16) | (png.data[i + 1] << 8) | png.data[i + 2]; };
  return { boxes, picture: (row, w, h) => ({ width: w, height: h, at: (x, y) => pixel(x, kRow * row + y) }) };
}

forEachEngine(engine => {
  let browser;
  after(() => browser && browser.close());

  test("every text box at every value it can take shows what the desktop's shows", async () => {
    assert.ok(fs.existsSync(grabTool), `the desktop's grab tool is built: ${grabTool}`);
    const desktop = desktopBoxes();
    browser = await launch({ engine });
    const lesson = await open(browser);
    const names = Object.keys(desktop.boxes);
    // The value boxes wait parked below the panel's inside until a run
    // shows them: here they stand inside it, side by side, as a run puts them.
    await lesson.page.evaluate(() => { for (const n of ["Text2", "Text3", "Text4"]) document.getElementById(n).style.top = "200px"; });
    const places = {};
    for (const name of names) places[name] = await lesson.box(name);
    const wrong = [];
    const longest = Math.max(...names.map(n => desktop.boxes[n].length));
    for (let k = 0; k < longest; k++) {
      // Each box at once, as typed into it: the page's box takes the text as it takes the lesson's.
      const shown = names.map(n => desktop.boxes[n][Math.min(k, desktop.boxes[n].length - 1)]);
      await lesson.page.evaluate((names, texts) => names.forEach((n, i) => {
        const e = document.getElementById(n);
        e.value = texts[i];
        e.dispatchEvent(new Event("input"));
      }), names, shown.map(s => s.text));
      const picture = await lesson.grab();
      names.forEach((name, i) => {
        const [x, y, w, h] = places[name];
        const page = ink({ at: (dx, dy) => picture.at(x + dx, y + dy) }, w, h);
        const own = ink(desktop.picture(shown[i].row, w, h), w, h);
        const ratio = page.count / own.count;
        if (Math.abs(page.first - own.first) > kColumns || Math.abs(page.last - own.last) > kColumns
            || ratio < kInk[0] || ratio > kInk[1])
          wrong.push(`${name} "${shown[i].text}": columns ${page.first}-${page.last} against ${own.first}-${own.last}, `
                     + `${Math.round(100 * ratio)} % of the ink`);
      });
    }
    assert.deepEqual([...new Set(wrong)], []);
  });
});
