// The page as it first opens from a file URL: the same probes as the
// desktop window's, plus what only a page must hold (no request leaves it,
// its title, its face).
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { launch, open, forEachEngine, hex, grey } = require("./lib/lesson_page");

forEachEngine(engine => {
  let browser, lesson, picture;
  before(async () => {
    browser = await launch({ engine });
    lesson = await open(browser);
    picture = await lesson.grab();
  });
  after(() => browser && browser.close());

  test("no request leaves the page, nothing fails, the title is the caption", async () => {
    const outside = (await lesson.requests()).filter(u => !u.startsWith("file:") && !u.startsWith("data:"));
    assert.deepEqual(outside, []);
    assert.deepEqual(await lesson.errors(), []);
    assert.equal(await lesson.page.title(), "３.１次関数 (by Tavrel)");
    assert.ok(await lesson.page.evaluate(() => document.fonts.check("12px LessonFace")));
  });

  test("at 1018 x 662 the window fills the viewport from (0, 0) at scale 1", async () => {
    const rect = await lesson.page.evaluate(() => {
      const r = document.getElementById("window").getBoundingClientRect();
      return [r.left, r.top, r.width, r.height, LL.scale];
    });
    assert.deepEqual(rect, [0, 0, 1018, 662, 1]);
  });

  const panel = (x, y) => [x + 322, y + 90];
  const colours = [
    ["form, bottom left", [5, 655], 0x008000],
    ["form, between road and panel", [310, 300], 0x008000],
    ["panel inside", panel(100, 100), 0xFFFF00],
    ["panel right of the grid", panel(660, 20), 0xFFFF00],
    ["panel bottom left", panel(5, 495), 0xFFFF00],
    ["panel first pixel", panel(0, 0), 0xFFFF00],
    ["panel border, outer shadow", [320, 300], 0x808080],
    ["panel border, inner shadow", [321, 300], 0x404040],
    ["panel border, outer light", [1000, 300], 0xFFFFFF],
    ["time axis", panel(300, 440), 0x008000],
    ["minute 10 line", panel(140, 300), 0x008000],
    ["4000 m line past minute 80", panel(645, 40), 0x008000],
    ["road surface", [150, 300], 0xE0E0E0],
    ["lane divider dash", [184, 140], 0x000000],
    ["road's park end", [200, 128], 0xFF0000],
    ["road's station end", [200, 528], 0xFF0000],
    ["station, lower part", [125, 610], 0xFFC080],
    ["station, lower border", [120, 600], 0x804000],
    ["station, upper part", [240, 575], 0xFFC080],
    ["station, upper border", [184, 575], 0xC04000],
    ["park", [270, 68], 0xC0FFC0],
    ["park's wide border", [278, 68], 0x00C000],
    ["pond", [196, 72], 0x00FFFF],
    ["pond's white rim", [177, 72], 0xFFFFFF],
    ["title back", [9, 34], 0x0000FF],
    ["A-san's name tag", [137, 561], 0x00FFFF],
    ["B-san's name tag", [201, 561], 0xFFFF00],
    ["bus's name tag", [257, 561], 0xFF8000],
    ["automatic frame", [100, 200], 0xC0C000],
    ["manual frame", [100, 500], 0x00C0C0],
    // The coloured buttons show exactly their back colour.
    ["a1's face", [20, 150], 0xFFFF80],
    ["ab1's face", [20, 280], 0xFFFF80],
    ["a2's face", [20, 415], 0x00FFFF],
    ["abus2's face", [20, 592], 0x00FFFF],
    ["syoki's face", [20, 75], 0x80FF80],
    ["tugihe's face, disabled: muted", [44, 635], 0xD9C0A6],
    ["a1's raised border, light", [16, 140], 0xFFFFFF],
    ["a1's raised border, dark", [80, 140], 0x404040],
    // Bevels whole to their corners: a raised one's dark edges, a sunken one's light ones.
    ["a1's top right corner", [80, 128], 0x404040],
    ["a1's bottom left corner", [16, 160], 0x404040],
    ["the panel's top right corner", [1000, 88], 0xFFFFFF],
    ["the panel's inner ring at that corner", [999, 89], 0xD4D0C8],
    // The standard buttons as the desktop's style draws them.
    ["メモ's outline", [584, 20], 0xABABAB],
    ["メモ's face at its top", [600, 9], 0xFEFEFE],
    ["終了's outline", [1000, 24], 0xABABAB],
    ["the speed box's arrow button, its edge", [972, 642], 0xBCBCBC],
    // The pen buttons are disabled until 「メモ」: grey faces, the thin red's mark light grey.
    ["a disabled pen button's face", [684, 16], 0xEFEFEF],
    ["the marked pen button's mark, disabled", [688, 32], 0xB6B6B6],
  ];
  test("colours at the desktop's probes", () => {
    const seen = colours.map(([name, [x, y]]) => [name, hex(picture.at(x, y))]);
    assert.deepEqual(seen, colours.map(([name, , colour]) => [name, hex(colour)]));
  });

  // Across each grid line: its colour, its width (3 for the axes, 2 else),
  // yellow on both sides.
  test("grid lines: places, widths and ends", () => {
    const lines = [];
    for (let k = 0; k <= 4; k++) lines.push({ at: [105, 440 - 100 * k], across: [0, 1], width: k === 0 ? 3 : 2 });
    for (let k = 0; k <= 8; k++) lines.push({ at: [70 + 70 * k, 190], across: [1, 0], width: k === 0 ? 3 : 2 });
    const measured = lines.map(({ at: [x, y], across: [dx, dy] }) => {
      let run = 0;
      for (let i = -4; i <= 4; i++) if (picture.panel(x + dx * i, y + dy * i) === 0x008000) run++;
      return { width: run, sides: [hex(picture.panel(x - 4 * dx, y - 4 * dy)), hex(picture.panel(x + 4 * dx, y + 4 * dy))],
               onLine: [0, -1].some(i => picture.panel(x + dx * i, y + dy * i) === 0x008000) };
    });
    assert.deepEqual(measured, lines.map(l => ({ width: l.width, sides: ["#FFFF00", "#FFFF00"], onLine: true })));
    assert.deepEqual([picture.panel(350, 12), picture.panel(350, 6), picture.panel(648, 340), picture.panel(655, 340)].map(hex),
                     ["#008000", "#FFFF00", "#008000", "#FFFF00"]);
  });

  test("text is printed where the desktop prints it", () => {
    const areas = [
      ["time labels", 322 + 50, 90 + 445, 630, 31, true, 400],
      ["4000", 322, 90 + 25, 68, 28, true, 100],
      ["1000", 322, 90 + 325, 68, 28, true, 80],
      ["(m)", 322 + 35, 90 + 5, 30, 21, true, 30],
      ["(分)", 322 + 640, 90 + 480, 36, 21, true, 30],
      ["Ａ of A-san's tag", 136, 560, 33, 27, true, 40],
      ["title", 8, 8, 181, 27, false, 200],
      ["header", 336, 56, 319, 27, false, 300],
      ["グラフ", 352, 608, 74, 19, false, 40],
    ];
    const short = areas.filter(([, x, y, w, h, dark, minimum]) =>
      picture.count(x, y, w, h, p => (dark ? grey(p) < 90 : (p & 0xF0F0F0) === 0xF0F0F0)) < minimum).map(a => a[0]);
    assert.deepEqual(short, []);
    // Glyphs only: the yellow shows between 0 and 10.
    assert.equal(picture.count(322 + 100, 90 + 450, 8, 20, p => p !== 0xFFFF00), 0);
  });

  // Each time label 10 to 80 stands centred under its grid line, as the
  // desktop's probe has it: the middle of its ink's extent within a pixel
  // of the line's middle, whatever the face's widths.
  test("time labels centred under their grid lines", () => {
    const off = [];
    for (let k = 1; k <= 8; k++) {
      const line = 70 + 70 * k;
      let first = Infinity, last = -Infinity;
      for (let x = line - 34; x <= line + 34; x++)
        for (let y = 445; y <= 475; y++) if (grey(picture.panel(x, y)) < 90) { first = Math.min(first, x); last = Math.max(last, x); }
      const centre = (first + last + 1) / 2;
      if (!(Math.abs(centre - (line + 0.5)) <= 1)) off.push(`${10 * k}: ink ${first}..${last} around line ${line}`);
    }
    assert.deepEqual(off, []);
  });

  test("controls stand at the layout's places, inside their containers", async () => {
    const places = [
      ["a1", [16, 128, 65, 33], "window"], ["b1", [16, 168, 65, 33], "Frame1"],
      ["abus1", [16, 296, 81, 41], "Frame1"], ["bus2", [16, 472, 65, 33], "Frame2"],
      ["abus2", [16, 560, 81, 41], "Frame2"], ["tugihe", [40, 608, 57, 33], "window"],
      ["gamen", [320, 88, 681, 505], "window"], ["Text1", [664, 48, 73, 33], "window"],
      ["Text2", [322 + 160, 90 + 512, 41, 28], "gamen"], ["Text4", [322 + 280, 90 + 512, 65, 28], "gamen"],
      ["Combo1", [944, 632, 49, 21], "window"], ["sen", [440, 608, 17, 17], "window"],
      ["Option1(7)", [848, 8, 81, 17], "window"], ["Option1(0)", [680, 24, 57, 17], "window"],
      ["end", [928, 8, 73, 33], "window"],
    ];
    const seen = [];
    for (const [name] of places) {
      const owner = await lesson.page.$eval(`[id="${name}"]`, e => {
        const o = e.parentElement.closest("[id]");
        return o.id;
      });
      seen.push([name, await lesson.box(name), owner]);
    }
    assert.deepEqual(seen, places);
  });

  test("stacking: what a click at a point reaches", async () => {
    const points = [[20, 140, "a1"], [20, 260, "ab1"], [20, 400, "a2"], [60, 620, "tugihe"],
                    [20, 180, "b1"], [500, 300, "gamen"], [700, 60, "Text1"]];
    const hits = await lesson.page.evaluate(ps => ps.map(([x, y]) => document.elementFromPoint(x, y).closest("[id]").id), points);
    assert.deepEqual(hits, points.map(p => p[2]));
  });

  test("controls start as laid out, focus on the panel, focus order", async () => {
    const state = await lesson.page.evaluate(() => {
      const $ = id => document.getElementById(id);
      const pens = [...Array(8).keys()].map(i => $(`Option1(${i})`).querySelector("input"));
      return {
        speeds: [...document.querySelectorAll("#speed-list [role=option]")].map(o => o.textContent),
        speed: $("Combo1").value,
        checks: ["sen", "sim", "iti", "atai2", "jikan", "atai"].map(id => $(id).querySelector("input").checked),
        texts: ["Text1", "Text2", "Text3", "Text4"].map(id => $(id).value),
        pensChecked: pens.map(p => p.checked), pensEnabled: pens.filter(p => !p.disabled).length,
        penGroup: new Set(pens.map(p => p.name)).size,
        nextDisabled: $("tugihe").disabled,
        focus: document.activeElement.id,
      };
    });
    assert.deepEqual(state, {
      speeds: ["10", "50", "100", "150", "200", "250"], speed: "100",
      checks: [true, false, false, false, false, false], texts: ["0", "80", "4000", "4000"],
      pensChecked: [true, false, false, false, false, false, false, false], pensEnabled: 0, penGroup: 1,
      nextDisabled: true, focus: "gamen",
    });
    // Tab walks the layout's focus order, skipping what is disabled.
    const order = [];
    for (let i = 0; i < 24; i++) {
      await lesson.page.keyboard.press("Tab");
      order.push(await lesson.page.evaluate(() => document.activeElement.closest("[id]").id));
    }
    assert.deepEqual(order, ["end", "a1", "Text1", "Combo1", "ab1", "syoki", "iti", "a2", "ab2", "jikan", "Text2",
                             "atai", "sen", "b1", "bus1", "abus1", "b2", "bus2", "abus2", "atai2", "Text3", "Text4",
                             "sim", "Command5"]);
  });

  test("a disabled caption is engraved: grey, white 1 px below right", () => {
    // 細字, disabled by the reset: grey ink and white highlight, no white ink alone.
    // White as the desktop's test counts it, every channel above 0xC0: the
    // highlight shows only beside the grey strokes over it, blended at their
    // edges, and the desktop itself has but 2 pixels at 0xF0 and above.
    const ink = picture.count(648, 27, 26, 14, p => p === 0x808080 || (grey(p) > 100 && grey(p) < 160));
    const light = picture.count(648, 27, 26, 14, p => ((p >> 16) & 255) > 0xC0 && ((p >> 8) & 255) > 0xC0 && (p & 255) > 0xC0);
    assert.ok(ink >= 10 && light >= 10, `grey ${ink}, white ${light}`);
  });

  test("a coloured button sinks while pressed and shows its focus mark on the face", async () => {
    const ring = p => [hex(p.at(16, 60)), hex(p.at(17, 60)), hex(p.at(96, 60)), hex(p.at(95, 60)), hex(p.at(40, 80))];
    await lesson.page.mouse.move(50, 60);
    await lesson.page.mouse.down();
    const pressed = ring(await lesson.grab());
    await lesson.page.mouse.up();
    await lesson.waitForIdle();
    const released = await lesson.grab();
    const mark = released.count(20, 52, 1, 25, p => p === 0);
    assert.deepEqual({ pressed, released: ring(released), focus: await lesson.page.evaluate(() => document.activeElement.id),
                       markDots: mark >= 8 && mark <= 16 },
                     { pressed: ["#808080", "#404040", "#FFFFFF", "#D4D0C8", "#FFFFFF"],
                       released: ["#FFFFFF", "#80FF80", "#404040", "#808080", "#404040"], focus: "syoki", markDots: true });
  });
});
