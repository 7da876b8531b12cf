// Pointer, keys and the page's scale: mouse and finger strokes on the panel,
// the presenter's keys, and the page at twice its size, crisp at device
// pixels with pointer positions mapped back to window pixels.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const { launch, open, hex } = require("./lib/lesson_page");

const browsers = [];
after(() => Promise.all(browsers.map(b => b.close())));
async function lessonAt(viewport) {
  const browser = await launch(viewport);
  browsers.push(browser);
  return open(browser);
}

// A stroke across the panel from panel (x0, y) to (x1, y), in the page's
// CSS pixels: window pixels times the scale.
async function stroke(lesson, how, [x0, x1], y) {
  const s = await lesson.page.evaluate(() => LL.scale);
  const at = x => [(322 + x) * s, (90 + y) * s];
  if (how === "mouse") {
    await lesson.page.mouse.move(...at(x0));
    await lesson.page.mouse.down();
    await lesson.page.mouse.move(...at(x1), { steps: 8 });
    await lesson.page.mouse.up();
  } else {
    await lesson.page.touchscreen.touchStart(...at(x0));
    for (let i = 1; i <= 8; i++) await lesson.page.touchscreen.touchMove(...at(x0 + ((x1 - x0) * i) / 8));
    await lesson.page.touchscreen.touchEnd();
  }
  await lesson.waitForIdle();
}

test("memo strokes by mouse and by finger draw in the chosen pen; the page does not scroll", async () => {
  for (const viewport of [{}, { width: 2036, height: 1324 }]) {
    const lesson = await lessonAt(viewport);
    await lesson.click("Command5");
    await stroke(lesson, "mouse", [100, 200], 300);
    await stroke(lesson, "touch", [100, 200], 350);
    await lesson.click("Option1(6)"); // bold blue
    await stroke(lesson, "touch", [400, 500], 250);
    const drawn = await lesson.drawn([[150, 300], [150, 350], [150, 325], [95, 300], [205, 350], [450, 248], [450, 252], [450, 256]]);
    const scrolled = await lesson.page.evaluate(() => [scrollX, scrollY, document.scrollingElement.scrollTop]);
    assert.deepEqual({ drawn, scrolled }, {
      drawn: ["#FF0000", "#FF0000", "#FFFF00", "#FFFF00", "#FFFF00", "#0000FF", "#0000FF", "#FFFF00"],
      scrolled: [0, 0, 0],
    }, JSON.stringify(viewport));
  }
});

test("PageDown and the right arrow press 次; the arrow not in a text box", async () => {
  const lesson = await lessonAt();
  await lesson.click("a2");
  await lesson.waitForWait(1);
  const steps = [];
  for (const [key, focus] of [["PageDown", "gamen"], ["ArrowRight", "gamen"], ["PageDown", "Combo1"], ["ArrowRight", "Combo1"]]) {
    await lesson.page.focus(`[id="${focus}"]`);
    const before = await lesson.value("Text1");
    await lesson.page.keyboard.press(key);
    await lesson.page.waitForFunction(() => LL.wake);
    steps.push([key, focus, before, await lesson.value("Text1")]);
  }
  assert.deepEqual(steps, [["PageDown", "gamen", " 1", " 2"], ["ArrowRight", "gamen", " 2", " 3"],
                           ["PageDown", "Combo1", " 3", " 4"], ["ArrowRight", "Combo1", " 4", " 4"]]);
});

test("P pauses an automatic run, 次 then steps one minute, P again resumes", async () => {
  const lesson = await lessonAt();
  await lesson.setSpeed(10);
  await lesson.click("a1");
  await lesson.page.waitForFunction(() => LL.wake && Number(document.getElementById("Text1").value) >= 3);
  await lesson.page.keyboard.press("p");
  const cue = () => lesson.page.$eval('[id="Text1"]', e => e.style.backgroundColor !== "");
  await lesson.page.waitForFunction(() => LL.wake && document.getElementById("Text1").style.backgroundColor !== "");
  const held = await lesson.value("Text1");
  const next = Number(held) + 1;
  await lesson.next(next);
  const steps = [held, await lesson.value("Text1"), await lesson.disabled("tugihe"), await cue()];
  await lesson.page.keyboard.press("Pause");
  await lesson.waitForIdle();
  assert.deepEqual([...steps, await lesson.value("Text1"), await cue()], [held, " " + next, false, true, " 80", false]);
});

test("at twice the size the window scales by 2 and stays crisp at device pixels", async () => {
  for (const [name, viewport, k] of [["2036 x 1324 viewport", { width: 2036, height: 1324 }, 2],
                                      ["device scale 2", { scale: 2 }, 2],
                                      ["wider viewport, centred", { width: 1400, height: 662 }, 1]]) {
    const lesson = await lessonAt(viewport);
    const picture = await lesson.grab();
    const layout = await lesson.page.evaluate(() => {
      const r = document.getElementById("window").getBoundingClientRect();
      const c = document.querySelector("#gamen canvas");
      return { scale: LL.scale, left: r.left, width: r.width, canvas: [c.width, c.height] };
    });
    // Across the minute 10 grid line, one device row: only grid green and
    // panel yellow, the line 2 window pixels wide; across the 1-pixel lane
    // divider: black or road grey only.
    const row = (x0, x1, y) => { const out = []; for (let dx = Math.round(x0 * picture.k); dx < x1 * picture.k; dx++) out.push(picture.device(picture.origin[0] + dx, Math.round(picture.origin[1] + y * picture.k))); return out; };
    const grid = row(322 + 136, 322 + 144, 90 + 300);
    const lane = row(181, 188, 140);
    const panelCanvasK = (await lesson.page.evaluate(() => devicePixelRatio)) * layout.scale;
    assert.deepEqual({
      scale: layout.scale,
      canvas: layout.canvas,
      gridColours: [...new Set(grid.map(hex))].sort(),
      gridWidth: grid.filter(p => p === 0x008000).length,
      laneColours: [...new Set(lane.map(hex))].sort(),
      laneWidth: lane.filter(p => p === 0).length,
      border: hex(picture.at(320, 300)),
      centred: layout.left === (viewport.width ? (viewport.width - layout.width) / 2 : 0),
    }, {
      scale: viewport.scale ? 1 : k,
      canvas: [Math.round(677 * panelCanvasK), Math.round(501 * panelCanvasK)],
      gridColours: ["#008000", "#FFFF00"],
      gridWidth: 2 * k,
      laneColours: ["#000000", "#E0E0E0"],
      laneWidth: k,
      border: "#808080",
      centred: true,
    }, name);
  }
});
