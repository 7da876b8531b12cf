// The teaching aids in the page, with real keys, pointers and fingers, by
// the page's pixels: a manual run stepped back, ink taken back and done
// again (also by two- and three-finger taps), the trace hidden and shown,
// and the lines' names at the meeting.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const { launch, open } = require("./lib/lesson_page");
const { PNG } = require("pngjs");

let browser = null;
after(() => browser && browser.close());
async function lesson() {
  browser = browser || await launch();
  return open(browser);
}

// A mouse stroke through panel points, the window at scale 1.
async function stroke(l, points) {
  const at = ([x, y]) => [322 + x, 90 + y];
  await l.page.mouse.move(...at(points[0]));
  await l.page.mouse.down();
  for (const p of points.slice(1)) await l.page.mouse.move(...at(p), { steps: 4 });
  await l.page.mouse.up();
  await settled(l);
}
// Every queued command taken, by a waiting run or by none.
const settled = l => l.page.waitForFunction(() => LL.queue.length === 0 && (LL.wake || !LL.busy));
const INK = [[150, 120], [260, 200], [330, 180], [420, 300]];

// The graph panel's pixels, border and value boxes included, after the
// next frame (the buttons' hover and focus marks lie outside it).
async function shot(l) {
  await l.grab();
  const png = PNG.sync.read(Buffer.from(await l.page.screenshot({ type: "png" })));
  const [x0, y0, w, h] = [320, 88, 681, 505];
  const out = Buffer.alloc(w * h * 4);
  for (let y = 0; y < h; y++) png.data.copy(out, y * w * 4, ((y0 + y) * png.width + x0) * 4, ((y0 + y) * png.width + x0 + w) * 4);
  return out;
}

// Steps a manual run with PageDown up to `minute`.
async function stepTo(l, minute) {
  for (let m = 2; m <= minute; m++) {
    await l.page.keyboard.press("PageDown");
    await l.waitForWait(m);
  }
}

test("minute 28 reached back from 30, with the ink drawn at 30, is minute 28 reached forwards", async () => {
  const pictures = [];
  for (const [inkAt, backs] of [[28, 0], [30, 2]]) {
    const l = await lesson();
    await l.click("a2");
    await l.waitForWait(1);
    await stepTo(l, inkAt);
    await l.click("Command5");
    await stroke(l, INK);
    for (let i = 0; i < backs; i++) await l.page.keyboard.press("PageUp");
    await l.waitForWait(28);
    pictures.push(await shot(l));
    await l.page.close();
  }
  assert.ok(pictures[0].equals(pictures[1]));
});

test("Ctrl+Z takes the stroke back, Ctrl+Y and Ctrl+Shift+Z put it back, Delete clears and Ctrl+Z undoes that", async () => {
  const l = await lesson();
  await l.setSpeed(0);
  await l.click("abus1");
  await l.waitForIdle();
  await l.click("Command5");
  const before = await shot(l);
  await stroke(l, INK);
  const inked = await shot(l);
  assert.ok(!inked.equals(before));
  const seen = [];
  for (const keys of [["Control", "z"], ["Control", "y"], ["Control", "z"], ["Control", "Shift", "Z"],
                      ["Delete"], ["Control", "z"]]) {
    for (const k of keys) await l.page.keyboard.down(k);
    for (const k of keys.reverse()) await l.page.keyboard.up(k);
    await settled(l);
    const now = await shot(l);
    seen.push(now.equals(before) ? "before" : now.equals(inked) ? "inked" : "other");
  }
  assert.deepEqual(seen, ["before", "inked", "before", "inked", "before", "inked"]);
  await l.page.close();
});

test("a two-finger tap undoes and a three-finger tap redoes, drawing nothing", async () => {
  const l = await lesson();
  await l.click("Command5");
  const before = await shot(l);
  await stroke(l, INK);
  const inked = await shot(l);
  const cdp = await l.page.createCDPSession();
  const tap = async fingers => {
    const points = fingers.map(([x, y], id) => ({ x: 322 + x, y: 90 + y, id }));
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await settled(l);
    return shot(l);
  };
  const undone = await tap([[500, 100], [540, 110]]);
  const redone = await tap([[500, 100], [540, 110], [580, 120]]);
  assert.deepEqual([undone.equals(before), redone.equals(inked)], [true, true]);
  await l.page.close();
});

test("H hides the trace while the run goes on, with its cue; H again shows it as never hidden", async () => {
  const plain = await lesson();
  await plain.setSpeed(0);
  await plain.click("abus1");
  await plain.waitForIdle();
  const reference = await shot(plain);
  await plain.page.close();

  const l = await lesson();
  await l.setSpeed(0);
  await l.page.keyboard.press("h");
  await l.click("abus1");
  await l.waitForIdle();
  // On A-san's line at minute 40, and the bus's at 45: the panel's yellow.
  const hidden = await l.drawn([[70 + 7 * 40, 440 - 200], [70 + 7 * 45, 440 - 100]]);
  const cue = await l.page.evaluate(() => [...document.querySelectorAll("#items text")]
    .some(t => t.textContent === "グラフを隠しています" && t.closest("svg").style.display !== "none"));
  await l.page.keyboard.press("h");
  await l.waitForIdle();
  assert.deepEqual([hidden, cue], [["#FFFF00", "#FFFF00"], true]);
  assert.ok((await shot(l)).equals(reference));
  await l.page.close();
});

test("L names both lines at the minute-30 meeting, apart", async () => {
  const l = await lesson();
  await l.page.keyboard.press("l");
  await l.click("ab2");
  await l.waitForWait(1);
  await stepTo(l, 30);
  const boxes = await l.page.evaluate(() => [...document.querySelectorAll("#gamen .lines > svg")]
    .filter(e => e.style.display !== "none")
    .map(e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom, e.textContent]; }));
  assert.deepEqual(boxes.map(b => b[4]).sort(), ["Ａ", "Ｂ"]);
  const [a, b] = boxes;
  assert.ok(a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1]);
  await l.page.close();
});
