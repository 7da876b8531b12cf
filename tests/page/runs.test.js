// The scenario runs in the page: traces through their points, a manual run
// stepped by 次 with its overlays, runs started inside other runs' waits,
// the reset inside a wait and 終了 from any depth. The waits really sleep
// here, so every case waits for the state it needs, never for a time.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { launch, open, forEachEngine, hex } = require("./lib/lesson_page");
const { asan, bsan, bus, asanMetres } = require("./lib/core_motion");

const BLACK = "#000000", YELLOW = "#FFFF00", BLUE = "#0000FF", GUIDE_GREEN = "#00C000";

// Whether a grid line (axes 3 pixels wide, the others 2) covers the pixel.
const nearGrid = ([x, y]) =>
  [...Array(9).keys()].some(k => Math.abs(x - 70 - 70 * k) < 3 && y >= 8 && y <= 442)
  || [...Array(5).keys()].some(k => Math.abs(y - 40 - 100 * k) < 3 && x >= 68 && x <= 652);

forEachEngine(engine => {
  let browser, lesson;
  before(async () => { browser = await launch({ engine }); lesson = await open(browser); });
  after(() => browser && browser.close());

  // A fresh page for each case that needs the lesson's start state.
  async function fresh() {
    await lesson.navigated();
  }

  test("automatic runs at speed 10: each trace passes through its points", async () => {
    const cases = {
      a1: [[asan(13), BLACK], [asan(57), BLACK], [asan(35), BLACK], [[640, 447], YELLOW]],
      b1: [[bsan(24), BLACK], [bsan(45), BLACK], [[511, 437], BLACK], [[520, 447], YELLOW]],
      ab1: [[asan(23), BLACK], [bsan(23), BLACK], [asan(73), BLACK]],
      bus1: [[bus(7), BLACK], [bus(37), BLACK], [bus(63), BLACK], [bus(75), BLACK]],
      abus1: [[[182, 120], BLACK], [[350, 240], BLACK], [bus(45), BLACK], [asan(45), BLACK]],
    };
    const seen = {}, want = {};
    await lesson.setSpeed(10);
    for (const [button, points] of Object.entries(cases)) {
      await lesson.click(button);
      await lesson.waitForIdle();
      const picture = await lesson.grab();
      const at = points.map(([p]) => p.map(Math.floor));
      // In the drawing; where no grid line lies over it, also on the screen.
      const shown = at.filter(p => !nearGrid(p)).map(p => hex(picture.panel(...p)));
      seen[button] = [await lesson.value("Text1"), ...(await lesson.drawn(at)), ...shown];
      want[button] = [button === "b1" ? " 63" : " 80", ...points.map(([, c]) => c),
                      ...points.filter(([p]) => !nearGrid(p.map(Math.floor))).map(([, c]) => c)];
    }
    assert.deepEqual(seen, want);
  });

  test("while nothing runs, the page works the runs' minutes out ahead to the end", async () => {
    await fresh();
    // From the start, and again once a command is done, however the engine idles.
    await lesson.page.waitForFunction(() => LL.aheadEnds >= 1, { timeout: 30000 });
    const ends = await lesson.page.evaluate(() => LL.aheadEnds);
    await lesson.setSpeed(20);
    await lesson.waitForIdle();
    await lesson.page.waitForFunction(n => LL.aheadEnds > n, { timeout: 30000 }, ends);
    assert.equal(await lesson.page.evaluate(() => LL.module._ll_work_ahead()), 0);
  });

  test("a manual run stepped by 次 shows its guides and values at every minute", async () => {
    await fresh();
    for (const box of ["iti", "jikan", "atai", "atai2"]) await lesson.check(box);
    await lesson.click("a2");
    await lesson.waitForWait(1); // minute 0 runs on at once: the reset left the step released
    const rows = [];
    const expected = [];
    for (let m = 1; m <= 79; m++) {
      if (m > 1) await lesson.next(m);
      if (![1, 9, 26, 79].includes(m)) continue;
      const picture = await lesson.grab();
      const [x, y] = asan(m);
      rows.push([m, await lesson.disabled("tugihe"), hex(picture.panel(x - 10, y)), hex(picture.panel(x, Math.round((y + 440) / 2) + 3)),
                 await lesson.value("Text2"), await lesson.box("Text2"), await lesson.value("Text3"), await lesson.box("Text3"),
                 (await lesson.drawn([asan(m - 1)]))[0]]);
      expected.push([m, false, BLUE, GUIDE_GREEN, " " + m, [322 + x - 25, 90 + 444, 41, 28],
                     " " + asanMetres(m), [322, 90 + y - 15, 65, 28], BLACK]);
    }
    assert.deepEqual(rows, expected);
    // The last minute disables 次 and ends the run without a wait.
    await lesson.click("tugihe");
    await lesson.waitForIdle();
    assert.deepEqual([await lesson.value("Text1"), await lesson.disabled("tugihe")], [" 80", true]);
  });

  // Steps the manual A-san run to its wait at `minute`.
  async function manualAsanAt(minute) {
    await lesson.click("a2");
    await lesson.waitForWait(1);
    for (let m = 2; m <= minute; m++) await lesson.next(m);
  }

  test("runs started inside a manual run's wait end as on the desktop", async () => {
    await fresh();
    await lesson.setSpeed(10);
    // B-san inside A-san's wait at minute 30: B-san runs to 63, A-san goes on at 65.
    await manualAsanAt(30);
    await lesson.click("b1");
    await lesson.waitForWait(65);
    let picture = await lesson.grab();
    const joined = [(asan(30)[0] + asan(65)[0]) / 2, (asan(30)[1] + asan(65)[1]) / 2].map(Math.floor);
    assert.deepEqual([hex(picture.panel(...joined)), hex(picture.panel(...bsan(24))), hex(picture.panel(...asan(13))),
                      await lesson.disabled("tugihe")],
                     [BLACK, BLACK, YELLOW, false], "A-san's 30-to-65 segment on B-san's cleared panel");
    await lesson.click("syoki"); // releases the wait: A-san steps to 66 and waits again
    await lesson.waitForWait(66);

    // A-san automatic inside the manual wait at minute 20: its reset releases
    // the outer wait, which then finds 81, steps to 82 and ends.
    await fresh();
    await lesson.setSpeed(10);
    await manualAsanAt(20);
    await lesson.click("a1");
    await lesson.waitForIdle();
    picture = await lesson.grab();
    assert.deepEqual([await lesson.value("Text1"), await lesson.disabled("tugihe"), hex(picture.panel(...asan(57)))],
                     [" 80", true, BLACK]);

    // A manual run inside a manual run: the outer keeps waiting, 次 disabled,
    // until the reset sets the step free; then it ends at 82.
    await fresh();
    await manualAsanAt(5);
    await manualAsanAt(79);
    await lesson.click("tugihe");
    await lesson.page.waitForFunction(() => LL.wake && document.getElementById("tugihe").disabled
                                      && document.getElementById("Text1").value === " 80");
    assert.deepEqual(await lesson.page.evaluate(() => [LL.busy, LL.depth]), [true, 1]);
    await lesson.click("syoki");
    await lesson.waitForIdle();
    assert.equal(await lesson.value("Text1"), "0");
  });

  test("the reset inside a manual wait clears the panel and steps one minute", async () => {
    await fresh();
    await manualAsanAt(5);
    await lesson.click("syoki");
    await lesson.waitForWait(6);
    const picture = await lesson.grab();
    assert.deepEqual([hex(picture.panel(...asan(3))), hex(picture.panel(...asan(6))), await lesson.disabled("tugihe")],
                     [YELLOW, BLACK, false]);
  });

  test("終了 ends the lesson at once, from any depth of nested runs", async () => {
    const depths = [];
    for (const [name, start] of [
      ["an automatic run", async () => { await lesson.setSpeed(100); await lesson.click("a1"); await lesson.waitForWait(2); }],
      ["three runs deep", async () => {
        await manualAsanAt(3);
        await manualAsanAt(2);
        await lesson.setSpeed(100000);
        await lesson.click("b1");
        await lesson.waitForWait(0);
      }],
    ]) {
      await fresh();
      await start();
      const depth = await lesson.page.evaluate(() => LL.depth);
      // Read and clicked at once: a run stepping on in between would sleep again.
      const sleeps = await lesson.page.evaluate(() => { const s = LL.sleeps; document.getElementById("end").click(); return s; });
      await lesson.waitForIdle(); // every run has returned
      const after = await lesson.page.evaluate(() => ({
        closed: LL.closed, sleeps: LL.sleeps,
        window: getComputedStyle(document.getElementById("window")).display,
        ended: document.getElementById("ended").innerText.includes("授業を終了しました"),
        again: !!document.getElementById("again"),
      }));
      depths.push([name, depth, after]);
      assert.deepEqual(after, { closed: true, sleeps, window: "none", ended: true, again: true }, name);
    }
    assert.deepEqual(depths.map(d => d[1]), [1, 3]);
    // The button starts the lesson again.
    await lesson.navigated(() => lesson.click("again"));
    assert.equal(await lesson.value("Text1"), "0");
    assert.deepEqual(await lesson.errors(), []);
  });
});
