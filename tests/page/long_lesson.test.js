// A whole day's ink, drawn by machine without a run or a reset: 20,000
// strokes of 50 points and 2,000 of 500. The page's memory grows with it:
// every stroke is kept, clearing and taking back still work, and a run
// still starts and ends.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const { launch, open, forEachEngine } = require("./lib/lesson_page");

// Queued in the page as the pen would queue them: stroke k is a scribble at
// a place of its own in the panel's upper part; the first one, green, lies
// alone below the others.
function drawStrokes([from, to, points]) {
  const C = LL.commands;
  for (let k = from; k < to; k++) {
    const x = 20 + (k * 37) % 600, y = 20 + (k * 53) % 360;
    LL.post(C.penPressed, 0, x, y);
    for (let i = 1; i < points; i++) LL.post(C.penMoved, 0, x + (i * 7) % 40, y + (i * 3) % 30);
    LL.post(C.penReleased);
  }
}

forEachEngine(engine => {
  let browser;
  after(() => browser && browser.close());

  test("a whole day's strokes are all kept, and the lesson stays alive", async () => {
    browser = await launch({ engine });
    const lesson = await open(browser);
    const post = (name, arg = 0) => lesson.page.evaluate(([n, a]) => LL.post(LL.commands[n], a), [name, arg]);
    await post("toggleMemo");
    await post("choosePen", 1); // green
    await lesson.page.evaluate(() => {
      const C = LL.commands;
      LL.post(C.penPressed, 0, 100, 440);
      for (let x = 110; x <= 300; x += 10) LL.post(C.penMoved, 0, x, 440);
      LL.post(C.penReleased);
      LL.post(C.choosePen, 0); // red for the rest
    });
    const batch = 20000; // commands queued at a time, each batch taken before the next
    for (const [count, points] of [[20000, 50], [2000, 500]])
      for (let from = 0; from < count; from += Math.ceil(batch / points)) {
        await lesson.page.evaluate(drawStrokes, [from, Math.min(count, from + Math.ceil(batch / points)), points]);
        await lesson.waitForIdle();
      }
    const green = "#00FF00", red = "#FF0000", back = "#FFFF00";
    const first = [[200, 440]], late = [[20, 20]];
    assert.deepEqual(await lesson.drawn([...first, ...late]), [green, red]);

    await post("clearInk");
    await lesson.waitForIdle();
    assert.deepEqual(await lesson.drawn([...first, ...late]), [back, back]);
    await post("undoInk");
    await lesson.waitForIdle();
    assert.deepEqual(await lesson.drawn([...first, ...late]), [green, red]);

    // A run starts and ends over all that ink.
    const ended = await lesson.page.evaluate(() => LL.runsEnded);
    await lesson.setSpeed(1);
    await lesson.click("a1");
    await lesson.page.waitForFunction(n => LL.runsEnded > n && !LL.busy, { timeout: 60000 }, ended);
    assert.equal(await lesson.page.evaluate(() => document.getElementById("stopped")), null);
    assert.deepEqual(await lesson.errors(), []);
  });

  // Where no more memory can be had, the teacher is told on the screen and
  // the drawing stays as it was. The memory is spent here from outside, to
  // its very last bytes, and the pen then asks for more.
  test("with no memory left, the page says so and keeps the drawing", async () => {
    const lesson = await open(browser);
    await lesson.page.evaluate(() => {
      const C = LL.commands;
      LL.post(C.toggleMemo);
      LL.post(C.penPressed, 0, 100, 100);
      LL.post(C.penMoved, 0, 300, 100);
      LL.post(C.penReleased);
    });
    await lesson.waitForIdle();
    await lesson.page.evaluate(() => {
      for (let size = 1 << 28; size >= 8; size >>= 1) while (LL.module._malloc(size)) { /* spent */ }
      const C = LL.commands;
      LL.post(C.penPressed, 0, 100, 200);
      for (let i = 1; i < 100000 && !document.getElementById("stopped"); i++) LL.post(C.penMoved, 0, 100 + i % 200, 200);
    });
    await lesson.page.waitForFunction(() => document.getElementById("stopped"), { timeout: 60000 });
    const notice = await lesson.page.evaluate(() => {
      const box = document.getElementById("stopped").getBoundingClientRect();
      return [document.getElementById("stopped").textContent, box.height > 0];
    });
    assert.match(notice[0], /^メモリーが足りなくなったため、授業を止めました。/);
    assert.equal(notice[1], true);
    assert.deepEqual(await lesson.drawn([[200, 100]]), ["#FF0000"]);
    assert.equal(await lesson.page.evaluate(() => getComputedStyle(document.getElementById("window")).display), "block");
  });
});
