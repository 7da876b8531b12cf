// The pen's strokes follow the desktop's rules for every combination of
// mouse buttons: a press of another button while one is held starts the
// stroke again there, and the release of any button ends it, so moving on
// with the first button still held draws nothing.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const { launch, open, cannot, forEachEngine } = require("./lib/lesson_page");

forEachEngine(engine => {
  let browser;
  after(() => browser && browser.close());

  // Panel (x, y) in the page's CSS pixels, at scale 1.
  const at = (x, y) => [322 + x, 90 + y];
  // Each case: the button held through the stroke, the one pressed and
  // released at panel x 200; the stroke runs from x 100 to 300 at y 300.
  const cases = [
    ["left held, right pressed and released", "left", "right"],
    ["right held, left pressed and released", "right", "left"],
    ["left held, middle pressed and released", "left", "middle"],
    ["left alone", "left", null],
  ];
  test("releasing any button ends the stroke; moving on with another held draws nothing", async t => {
    browser = await launch({ engine });
    const chords = !cannot(engine, "chordedButtons");
    if (!chords) t.diagnostic(`one button at a time only: ${cannot(engine, "chordedButtons")}`);
    const tried = cases.filter(([, , other]) => chords || !other);
    const seen = [];
    for (const [name, held, other] of tried) {
      const lesson = await open(browser);
      const { mouse } = lesson.page;
      await lesson.click("Command5");
      await mouse.move(...at(100, 300));
      await mouse.down({ button: held });
      await mouse.move(...at(200, 300), { steps: 6 });
      if (other) { await mouse.down({ button: other }); await mouse.up({ button: other }); }
      await mouse.move(...at(300, 300), { steps: 6 });
      await mouse.up({ button: held });
      await mouse.move(...at(300, 350), { steps: 4 }); // no button: never draws
      await lesson.waitForIdle();
      seen.push([name, ...(await lesson.drawn([[150, 300], [250, 300], [300, 325]]))]);
    }
    assert.deepEqual(seen, tried.map(([name, , other]) => [name, "#FF0000", other ? "#FFFF00" : "#FF0000", "#FFFF00"]));
  });

  // During a fast run the ink shows ahead of the rest of the scene; it must
  // still be drawn once and whole, in order with the trace. The stroke lies
  // below Ａさん's trace, which it never crosses.
  test("a stroke drawn during a fast run inks the panel as the same stroke drawn after the run", async () => {
    browser = browser || await launch({ engine });
    const lesson = await open(browser);
    const { mouse } = lesson.page;
    // The panel's drawing under the stroke, as one number, and how much of it is the pen's red.
    const inked = () => lesson.page.evaluate(() => {
      LL.flush();
      const c = document.querySelector("#gamen canvas");
      const k = c.width / 677;
      const d = c.getContext("2d").getImageData(Math.floor(90 * k), Math.floor(320 * k), Math.ceil(240 * k), Math.ceil(80 * k)).data;
      let sum = 0, red = 0;
      for (let i = 0; i < d.length; i += 4) {
        sum = (sum * 31 + d[i] * 65536 + d[i + 1] * 256 + d[i + 2]) % 2147483647;
        if (d[i] === 255 && d[i + 1] === 0 && d[i + 2] === 0) red++;
      }
      return [sum, red];
    });
    const stroke = async () => {
      await lesson.click("Command5"); // the run's reset turned the pen off
      await mouse.move(...at(100, 330));
      await mouse.down();
      await mouse.move(...at(200, 390), { steps: 8 });
      await mouse.move(...at(300, 340), { steps: 8 });
      await mouse.up();
    };
    await lesson.setSpeed("25");
    await lesson.click("a1");
    await stroke();
    const inRun = await lesson.page.evaluate(() => LL.busy);
    await lesson.waitForIdle();
    const during = await inked();
    await lesson.setSpeed("0");
    await lesson.click("a1");
    await lesson.waitForIdle();
    await stroke();
    await lesson.waitForIdle();
    assert.ok(inRun, "the stroke ended before the run");
    assert.ok(during[1] > 100, "the stroke inked the panel");
    assert.deepEqual(during, await inked());
  });
});

// With the trace hidden the eraser erases only what shows: across the first
// line at panel row 240, it leaves the line whole once H shows it again;
// with the trace shown, it cuts it.
forEachEngine(engine => {
  let browser;
  after(() => browser && browser.close());

  test("the eraser leaves a hidden trace whole", async () => {
    browser = await launch({ engine });
    const seen = [];
    for (const hidden of [true, false]) {
      const lesson = await open(browser);
      await lesson.setSpeed(0);
      await lesson.click("abus1");
      await lesson.waitForIdle();
      const picture = () => lesson.page.evaluate(() => {
        LL.flush();
        const c = document.querySelector("#gamen canvas");
        return Array.from(c.getContext("2d").getImageData(0, 0, c.width, c.height).data).join();
      });
      const traced = await picture();
      const x = await lesson.page.evaluate(() => {
        const c = document.querySelector("#gamen canvas");
        const k = c.width / 677, row = c.getContext("2d").getImageData(0, Math.floor(240.5 * k), c.width, 1).data;
        for (let x = 100; x < 600; x++) if (row[4 * Math.floor((x + 0.5) * k)] < 64) return x;
        return -1;
      });
      assert.ok(x > 0);
      await lesson.page.evaluate(([x, hidden]) => {
        const C = LL.commands;
        LL.post(C.toggleMemo);
        LL.post(C.choosePen, 7); // the bold eraser
        if (hidden) LL.post(C.toggleTrace);
        LL.post(C.penPressed, 0, x - 20, 225);
        LL.post(C.penMoved, 0, x + 20, 255);
        LL.post(C.penReleased);
        if (hidden) LL.post(C.toggleTrace);
      }, [x, hidden]);
      await lesson.waitForIdle();
      seen.push([hidden, (await picture()) === traced]);
    }
    assert.deepEqual(seen, [[true, true], [false, false]]);
  });
});
