// Every scenario ends on the page as it ends on the desktop, every check
// box ticked and the lines named (L): the traces, the figures, the guides,
// the time guide, the value boxes and the names held pixel by pixel against the desktop window's picture of
// the same run (grab-window --scenario), and the manual runs also in their
// waits at the minutes where walkers and bus meet. The page is driven as a
// teacher drives it: the check boxes and the button clicked, a manual run
// stepped by 次 or PageDown. Pixels that differ are held by clusters
// (lib/pixel_clusters.js): a glyph's edge blended otherwise passes, a
// cluster beyond that fails wherever it lies.
"use strict";
const { test, before, after, describe } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { PNG } = require("pngjs");
const { launch, open, forEachEngine, knownFault } = require("./lib/lesson_page");
const { differingClusters, largeClusters, described } = require("./lib/pixel_clusters");

const { grabTool, desktopGrab } = require("./lib/desktop_grab");

// Where an engine's own glyph setting, a known fault of the page, leaves
// larger clusters, those wholly inside such elements are left out there
// (and named in the test's diagnostics); everything else is held as in
// the other engines. Measured: WebKit's time value digits leave 64 to 90 px
// inside its box.
const kGlyphPlaces = { boxGlyphs: "#window .box" };

// Each scenario button, the manual runs' minutes held besides the end, and
// how 次 is pressed: the two pairs' meetings (B-san overtakes A-san at 30;
// A-san and the bus meet at 16, 40 and 64).
const kScenarios = [
  { button: "a1" }, { button: "b1" }, { button: "ab1" }, { button: "bus1" }, { button: "abus1" },
  { button: "a2" }, { button: "b2", key: "PageDown" }, { button: "ab2", minutes: [30] }, { button: "bus2", key: "PageDown" },
  { button: "abus2", minutes: [16, 40, 64], key: "PageDown" },
];

const desktopPictures = new Map();
// The desktop's picture at the end of `button`'s run, or in its wait at `minute`.
function desktopPicture(button, minute) {
  const key = `${button}@${minute}`;
  if (!desktopPictures.has(key)) {
    const options = ["--scenario", button, "--overlays", "all", ...(minute === undefined ? [] : ["--minute", String(minute)])];
    desktopPictures.set(key, PNG.sync.read(desktopGrab(options).png));
  }
  return desktopPictures.get(key);
}

// What in `page` differs from `desktop` beyond glyph edges, in words; the
// clusters wholly inside one of `leftOut`'s rectangles are given apart.
function faults(page, desktop, leftOut = []) {
  const { clusters } = differingClusters(page, desktop);
  const inside = ([x, y, w, h]) => leftOut.some(([rx, ry, rw, rh]) => x >= rx && y >= ry && x + w <= rx + rw && y + h <= ry + rh);
  const large = largeClusters(clusters);
  return { held: large.filter(c => !inside(c.box)).map(described), leftOut: large.filter(c => inside(c.box)).map(described) };
}

// The ink columns of the text in a window rectangle of `png`: dark pixels.
function inkColumns(png, [x, y, w, h]) {
  const columns = [];
  for (let dx = 0; dx < w; dx++) {
    let ink = false;
    for (let dy = 0; dy < h && !ink; dy++) {
      const i = (png.width * (y + dy) + x + dx) * 4;
      ink = png.data[i] + png.data[i + 1] + png.data[i + 2] < 3 * 128;
    }
    columns.push(ink);
  }
  return columns;
}

describe("the cluster rule", () => {
  test("differing pixels join their eight neighbours, not pixels two apart", () => {
    // 12 × 12 pictures, black against white where each case marks.
    const picture = marked => {
      const png = { width: 12, height: 12, data: Buffer.alloc(12 * 12 * 4, 255) };
      for (const [x, y] of marked) png.data.fill(0, 4 * (12 * y + x), 4 * (12 * y + x) + 3);
      return png;
    };
    const cases = {
      "a diagonal": [[1, 1], [2, 2], [3, 3], [4, 4]],
      "a dotted row": [[1, 5], [3, 5], [5, 5], [7, 5]],
      "a block and a dot": [[8, 8], [9, 8], [8, 9], [9, 9], [1, 10]],
    };
    const seen = {};
    for (const [name, marked] of Object.entries(cases))
      seen[name] = differingClusters(picture(marked), picture([]), 96).clusters.map(c => [c.size, c.box]);
    assert.deepEqual(seen, {
      "a diagonal": [[4, [1, 1, 4, 4]]],
      "a dotted row": [[1, [1, 5, 1, 1]], [1, [3, 5, 1, 1]], [1, [5, 5, 1, 1]], [1, [7, 5, 1, 1]]],
      "a block and a dot": [[4, [8, 8, 2, 2]], [1, [1, 10, 1, 1]]],
    });
  });

  test("a value box's last digit cut off fails; glyph edges blended otherwise pass", { skip: !fs.existsSync(grabTool) && "the desktop's grab tool is not built" }, () => {
    // A-san and the bus meet at minute 40 at 2000 m: A-san's value box
    // stands at the panel's left, its top 15 pixels above the 2000 m row.
    const desktop = desktopPicture("abus2", 40);
    const inside = [322 + 3, 90 + 240 - 15 + 3, 65 - 6, 28 - 6];
    const columns = inkColumns(desktop, inside);
    const last = columns.lastIndexOf(true);
    const start = columns.lastIndexOf(false, last) + 1;
    assert.ok(last - start >= 4, `the last digit found: columns ${start}-${last}`);
    const copy = png => ({ width: png.width, height: png.height, data: Buffer.from(png.data) });

    // The "0" of "2000" cut off: its columns painted as the box's white.
    const clipped = copy(desktop);
    for (let dy = 0; dy < inside[3]; dy++) {
      const row = clipped.width * (inside[1] + dy) + inside[0];
      for (let dx = start; dx <= last; dx++) clipped.data.fill(255, 4 * (row + dx), 4 * (row + dx) + 3);
    }
    const cut = faults(clipped, desktop).held;
    assert.equal(cut.length, 1, `the cut digit is one cluster beyond the rule: ${cut.join("; ")}`);

    // Glyph edges blended otherwise all over the window: on every third
    // row, each pixel between ink and its back pushed far, in runs of two
    // a column apart.
    const blended = copy(desktop);
    let pushed = 0;
    for (let y = 0; y < desktop.height; y++) {
      if (y % 3) continue;
      for (let x = 0; x < desktop.width; x += 1 + (x % 3 === 1)) {
        const i = (desktop.width * y + x) * 4;
        const grey = (desktop.data[i] + desktop.data[i + 1] + desktop.data[i + 2]) / 3;
        if (grey > 48 && grey < 208) {
          for (let c = 0; c < 3; c++) blended.data[i + c] = desktop.data[i + c] > 127 ? 0 : 255;
          pushed++;
        }
      }
    }
    assert.ok(pushed > 1000, `${pushed} edge pixels pushed`);
    assert.deepEqual(faults(blended, desktop).held, []);
  });
});

forEachEngine(engine => {
  let browser, lesson;
  before(async () => { browser = await launch({ engine }); lesson = await open(browser); });
  after(() => browser && browser.close());

  // The run sleeps in a wait for 次 at a minute after `previous`, or has
  // ended: the minute shown then, or "end".
  async function nextStop(previous) {
    const stop = await lesson.page.waitForFunction(before => {
      LL.flush();
      const minute = document.getElementById("Text1").value;
      if (!LL.busy && LL.queue.length === 0) return "end";
      return LL.wake && !document.getElementById("tugihe").disabled && minute !== before && minute;
    }, { timeout: 30000 }, previous);
    return stop.jsonValue();
  }

  for (const { button, minutes = [], key } of kScenarios) {
    test(`${button}, every check box ticked, the lines named: the end${minutes.map(m => `, minute ${m}`).join("")} as on the desktop`, async t => {
      assert.ok(fs.existsSync(grabTool), `the desktop's grab tool is built: ${grabTool}`);
      await lesson.navigated();
      const boxes = await lesson.page.$$eval("input[type=checkbox]", es => es.map(e => e.closest("[id]").id));
      for (const box of boxes) await lesson.check(box);
      await lesson.page.keyboard.press("l"); // the lines named at their heads
      await lesson.setSpeed(0);
      await lesson.click(button);
      const wrong = [], held = [];
      const hold = async (what, minute) => {
        held.push(minute);
        const page = (await lesson.grab()).png;
        // Where the engine's glyph faults lie now: the value boxes move with the run.
        const leftOut = [];
        for (const [fault, selector] of Object.entries(kGlyphPlaces)) {
          if (!knownFault(engine, fault)) continue;
          leftOut.push(...await lesson.page.$$eval(selector, es => es.map(e => {
            const w = document.getElementById("window").getBoundingClientRect(), r = e.getBoundingClientRect();
            return [r.left - w.left, r.top - w.top, r.width, r.height].map(Math.round);
          })));
        }
        // LESSON_PICTURES=DIR keeps the page's pictures, to look at what differs.
        if (process.env.LESSON_PICTURES) {
          fs.writeFileSync(path.join(process.env.LESSON_PICTURES, `${engine}-${button}-${minute ?? "end"}.png`), PNG.sync.write(page));
        }
        const found = faults(page, desktopPicture(button, minute), leftOut);
        if (found.held.length) wrong.push(`${what}: ${found.held.join("; ")}`);
        if (found.leftOut.length) t.diagnostic(`${what}, left out as the engine's glyph setting: ${found.leftOut.join("; ")}`);
      };
      for (let stop = await nextStop(null); stop !== "end"; stop = await nextStop(stop)) {
        if (minutes.includes(Number(stop))) await hold(`minute ${Number(stop)}`, Number(stop));
        if (key) await lesson.page.keyboard.press(key);
        else await lesson.click("tugihe");
      }
      await hold("the end");
      assert.deepEqual({ held, wrong }, { held: [...minutes, undefined], wrong: [] });
    });
  }
});
