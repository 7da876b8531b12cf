// The teaching aids in the page, with real keys, pointers and fingers, by
// the page's pixels: a manual run stepped back, ink taken back and done
// again (also by two- and three-finger taps), the trace hidden and shown,
// and the lines' names at the meeting.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { launch, open, forEachEngine, knownFault, cannot } = require("./lib/lesson_page");
const { asan, bus } = require("./lib/core_motion");

const INK = [[150, 120], [260, 200], [330, 180], [420, 300]];

// The graph panel's device pixels, border and value boxes included (the
// buttons' hover and focus marks lie outside it), after the next frame.
async function shot(l) {
  const p = await l.grab();
  const [x0, y0] = [Math.round(p.origin[0] + 320 * p.k), Math.round(p.origin[1] + 88 * p.k)];
  const [w, h] = [Math.round(681 * p.k), Math.round(505 * p.k)];
  const out = Buffer.alloc(w * h * 4);
  for (let y = 0; y < h; y++) p.png.data.copy(out, y * w * 4, ((y0 + y) * p.png.width + x0) * 4, ((y0 + y) * p.png.width + x0 + w) * 4);
  return out;
}

// Every queued command taken, by a waiting run or by none, and shown.
async function settled(l) {
  await l.page.waitForFunction(() => LL.queue.length === 0 && (LL.wake || !LL.busy));
  await l.page.evaluate(() => LL.flush());
}

// A mouse stroke through panel points.
async function stroke(l, points) {
  const s = await l.page.evaluate(() => LL.scale);
  const at = ([x, y]) => [(322 + x) * s, (90 + y) * s];
  await l.page.mouse.move(...at(points[0]));
  await l.page.mouse.down();
  for (const p of points.slice(1)) await l.page.mouse.move(...at(p), { steps: 4 });
  await l.page.mouse.up();
  await settled(l);
}

async function chord(l, keys) {
  for (const k of keys) await l.page.keyboard.down(k);
  for (const k of [...keys].reverse()) await l.page.keyboard.up(k);
  await settled(l);
}

// Steps a manual run with PageDown up to `minute`.
async function stepTo(l, minute) {
  for (let m = 2; m <= minute; m++) {
    await l.page.keyboard.press("PageDown");
    await l.waitForWait(m);
  }
}

forEachEngine(engine => {
  let browser, l;
  before(async () => { browser = await launch({ engine }); l = await open(browser); });
  after(() => browser && browser.close());

  test("minute 28 reached back from 30, with the ink drawn at 30, is minute 28 reached forwards", { todo: knownFault(engine, "repaintedEnds") }, async () => {
    const pictures = [];
    for (const [inkAt, backs] of [[28, 0], [30, 2]]) {
      await l.navigated();
      await l.click("a2");
      await l.waitForWait(1);
      await stepTo(l, inkAt);
      await l.click("Command5");
      await stroke(l, INK);
      for (let i = 0; i < backs; i++) await l.page.keyboard.press("PageUp");
      await l.waitForWait(28);
      await settled(l);
      pictures.push(await shot(l));
    }
    assert.ok(pictures[0].equals(pictures[1]));
  });

  test("位置 ticked at minute 30 shows A-san's guide at minute 29 reached back", async () => {
    await l.navigated();
    await l.click("a2");
    await l.waitForWait(1);
    await stepTo(l, 30);
    await l.check("iti");
    await l.page.keyboard.press("PageUp");
    await l.waitForWait(29);
    await settled(l);
    // The panel's half of the guide, left of the trace, on minute 29's row.
    const p = await l.grab();
    assert.deepEqual([p.panel(20, 185), p.panel(60, 185)], [0x0000FF, 0x0000FF]);
  });

  test("at a manual run's last minute PageUp steps back into its minutes, and PageDown steps on to its end again", async () => {
    await l.navigated();
    await l.click("a2");
    await l.waitForWait(1);
    await stepTo(l, 79);
    await l.page.keyboard.press("PageDown"); // minute 80, and the run has ended
    await l.waitForIdle();
    await settled(l);
    const end = await shot(l);
    const seen = [[await l.value("Text1"), await l.disabled("tugihe")]];
    for (const key of ["PageUp", "PageUp", "PageDown", "PageDown"]) {
      await l.page.keyboard.press(key);
      await settled(l);
      seen.push([await l.value("Text1"), await l.disabled("tugihe")]);
    }
    await l.waitForIdle();
    assert.deepEqual(seen, [[" 80", true], [" 79", false], [" 78", false], [" 79", false], [" 80", true]]);
    // Stepped back, the panel is drawn again whole, which WebKit sets otherwise.
    if (!knownFault(engine, "repaintedEnds")) assert.ok((await shot(l)).equals(end));
  });

  // A value box brought into the panel's view, as a run puts it.
  const boxInView = () => l.page.evaluate(() => { document.getElementById("Text2").style.top = "200px"; });
  const boxState = () => l.page.evaluate(() => {
    const box = document.getElementById("Text2");
    return { value: box.value, focused: document.activeElement === box,
             selected: box.selectionStart !== box.selectionEnd };
  });
  const traceHiddenCue = () => l.page.evaluate(() => [...document.querySelectorAll("#items text")]
    .some(t => t.textContent === "グラフを隠しています" && t.closest("svg").style.display !== "none"));

  test("in memo mode a stroke that begins on a value box draws on the panel; no key types into the box", async () => {
    await l.navigated();
    await boxInView();
    await l.click("Command5");
    const figure = (await boxState()).value;
    await stroke(l, [[180, 214], [300, 214], [300, 300]]); // Text2 stands at (160, 200), 41 by 28
    const drawn = await l.drawn([[250, 214], [300, 260]]);
    const afterStroke = await boxState();
    // With the keyboard in the box even, H, L, Delete and Ctrl+Z are the lesson's.
    await l.page.focus('[id="Text2"]');
    for (const keys of [["h"], ["l"], ["Delete"]]) await chord(l, keys);
    const cleared = await l.drawn([[250, 214]]);
    const hidden = await traceHiddenCue();
    await chord(l, ["Control", "z"]);
    assert.deepEqual([drawn, afterStroke.focused, cleared, hidden, await l.drawn([[250, 214]]), (await boxState()).value],
                     [["#FF0000", "#FF0000"], false, ["#FFFF00"], true, ["#FF0000"], figure]);
  });

  test("out of memo mode a value box's figure is selected by the mouse, and keys still never change it", async () => {
    await l.navigated();
    await boxInView();
    const figure = (await boxState()).value;
    const s = await l.page.evaluate(() => LL.scale);
    const at = ([x, y]) => [(322 + x) * s, (90 + y) * s];
    await l.page.mouse.move(...at([163, 214]));
    await l.page.mouse.down();
    await l.page.mouse.move(...at([199, 214]), { steps: 4 });
    await l.page.mouse.up();
    await settled(l);
    const selected = await boxState();
    await l.page.keyboard.press("7");
    await settled(l);
    assert.deepEqual([selected.focused, selected.selected, (await boxState()).value], [true, true, figure]);
  });

  test("Ctrl+Z takes the stroke back, Ctrl+Y and Ctrl+Shift+Z put it back, Delete clears and Ctrl+Z undoes that", { todo: knownFault(engine, "repaintedEnds") }, async () => {
    await l.navigated();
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
      await chord(l, keys);
      const now = await shot(l);
      seen.push(now.equals(before) ? "before" : now.equals(inked) ? "inked" : "other");
    }
    assert.deepEqual(seen, ["before", "inked", "before", "inked", "before", "inked"]);
  });

  test("a two-finger tap undoes and a three-finger tap redoes, drawing nothing",
       { skip: engine !== "chromium" && "taps of several fingers are sent through Chromium's DevTools protocol" }, async () => {
    await l.navigated();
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
  });

  test("a second finger after the first has drawn is no tap: the stroke stays, and the one before too",
       { skip: cannot(engine, "touch") }, async () => {
    await l.navigated();
    await l.click("Command5");
    await stroke(l, [[100, 100], [200, 100]]); // the stroke before
    const s = await l.page.evaluate(() => LL.scale);
    const at = ([x, y]) => [(322 + x) * s, (90 + y) * s];
    const first = await l.page.touchscreen.touchStart(...at([300, 300]));
    for (let i = 1; i <= 5; i++) await first.move(...at([300 + 10 * i, 300]));
    const second = await l.page.touchscreen.touchStart(...at([500, 400]));
    await second.end();
    await first.end();
    await settled(l);
    assert.deepEqual(await l.drawn([[150, 100], [325, 300], [500, 400]]), ["#FF0000", "#FF0000", "#FFFF00"]);
  });

  test("H hides the trace while the run goes on, with its cue; H again shows it as never hidden", { todo: knownFault(engine, "repaintedEnds") }, async () => {
    await l.navigated();
    await l.setSpeed(0);
    await l.click("abus1");
    await l.waitForIdle();
    const reference = await shot(l);

    await l.navigated();
    await l.setSpeed(0);
    await l.page.keyboard.press("h");
    await l.click("abus1");
    await l.waitForIdle();
    // On A-san's line at minute 40, and the bus's at 45: the panel's yellow.
    const hidden = await l.drawn([asan(40), bus(45)]);
    const cue = await l.page.evaluate(() => [...document.querySelectorAll("#items text")]
      .some(t => t.textContent === "グラフを隠しています" && t.closest("svg").style.display !== "none"));
    await l.page.keyboard.press("h");
    await settled(l);
    assert.deepEqual([hidden, cue], [["#FFFF00", "#FFFF00"], true]);
    assert.ok((await shot(l)).equals(reference));
  });

  test("L names both lines at the minute-30 meeting, apart", async () => {
    await l.navigated();
    await l.page.keyboard.press("l");
    await l.click("ab2");
    await l.waitForWait(1);
    await stepTo(l, 30);
    await settled(l);
    const boxes = await l.page.evaluate(() => [...document.querySelectorAll("#gamen .lines > svg")]
      .filter(e => e.style.display !== "none")
      .map(e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom, e.textContent]; }));
    assert.deepEqual(boxes.map(b => b[4]).sort(), ["Ａ", "Ｂ"]);
    const [a, b] = boxes;
    assert.ok(a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1]);
  });
});
