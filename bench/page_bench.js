// Figures of the page for docs/figures.md (`make bench`): its size, the time
// from opening the file to the lesson's first paint against a blank page,
// the processor share of all of Chromium's processes while a run waits,
// the pace at speed 50 and the deepest nesting of runs.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { launch, open, pageFile } = require("../tests/page/lib/lesson_page");

const sleep = ms => new Promise(r => setTimeout(r, ms));
const median = xs => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// The process tree under the browser, and the processor time each has used
// (ns, from schedstat).
function tree(rootPid) {
  const parent = new Map();
  for (const name of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, "utf8");
      parent.set(Number(name), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch { /* gone meanwhile */ }
  }
  const pids = new Set([rootPid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, ppid] of parent) if (!pids.has(pid) && pids.has(ppid)) { pids.add(pid); grown = true; }
  }
  return pids;
}
function cpuNs(pid) {
  let total = 0;
  try {
    for (const task of fs.readdirSync(`/proc/${pid}/task`))
      total += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, "utf8").split(" ")[0]);
  } catch { /* gone meanwhile */ }
  return total;
}
// Processor share of the browser's whole tree over `ms`: 1 is one core.
async function share(browser, ms = 3000) {
  const root = browser.process().pid;
  const before = new Map([...tree(root)].map(pid => [pid, cpuNs(pid)]));
  const t0 = process.hrtime.bigint();
  await sleep(ms);
  const wall = Number(process.hrtime.bigint() - t0);
  let used = 0;
  for (const pid of tree(root)) used += cpuNs(pid) - (before.get(pid) || 0);
  return used / wall;
}
const percent = x => (100 * x).toFixed(2) + " % of a core";

// Taking ink back, clearing it and switching to full screen's scale and
// back, with 1,000 and 5,000 strokes of 50 points on the panel, each timed
// in the page from its command to its drawing on the canvas, against one
// stroke drawn on an empty panel, a tenth of ten (and, for the switch,
// switching with no ink).
async function inkCost() {
  const b = await launch();
  const l = await open(b);
  await l.page.evaluate(() => LL.post(LL.commands.toggleMemo));
  await l.waitForIdle();
  // Stroke k: a scribble at a place of its own, as handwriting fills the panel.
  const draw = ([from, to]) => {
    const C = LL.commands;
    for (let k = from; k < to; k++) {
      const x = 40 + (k * 37) % 600, y = 30 + (k * 53) % 440;
      LL.post(C.penPressed, 0, x, y);
      for (let i = 1; i < 50; i++) LL.post(C.penMoved, 0, x + (i * 7) % 40, y + (i * 3) % 30);
      LL.post(C.penReleased);
    }
  };
  // ms from queuing `what` to its drawing, the median of `times`.
  const timed = (what, times = 7) => l.page.evaluate(async ([what, times, draw]) => {
    const act = { tenStrokes: () => eval(draw)([0, 10]) };
    const ms = [];
    for (let i = 0; i < times; i++) {
      const t0 = performance.now();
      if (what === "fullScreen") {
        const s = LL.scale, fs = LL.module._ll_full_screen_scale(screen.width, screen.height);
        LL.applyFit(fs, 0, 0);
        LL.applyFit(s, 0, 0);
      } else {
        if (act[what]) act[what](); else LL.post(LL.commands[what]);
        while (LL.busy || LL.queue.length) await null;
      }
      LL.flush();
      ms.push(performance.now() - t0);
    }
    ms.sort((a, b) => a - b);
    return ms[Math.floor(ms.length / 2)];
  }, [what, times, draw.toString()]);
  let drawn = 0, oneStroke = 0, emptySwitch = 0;
  for (const strokes of [0, 1000, 5000]) {
    for (; drawn < strokes; drawn += 400) {
      await l.page.evaluate(draw, [drawn, drawn + 400]);
      await l.waitForIdle();
    }
    if (strokes === 0) {
      emptySwitch = await timed("fullScreen");
      oneStroke = (await timed("tenStrokes")) / 10; // one alone is near the clock's resolution
      await l.page.evaluate(() => { for (let i = 0; i < 70; i++) LL.post(LL.commands.undoInk); });
      await l.waitForIdle();
      console.log(`ink: one stroke of 50 points drawn          ${oneStroke.toFixed(3)} ms; full screen's scale and back, no ink: ${emptySwitch.toFixed(2)} ms`);
      continue;
    }
    const undo = await timed("undoInk"), redo = await timed("redoInk");
    const clear = await timed("clearInk", 1), unclear = await timed("undoInk", 1);
    const fullScreen = await timed("fullScreen");
    const figure = (what, ms) => console.log(`ink, ${strokes} strokes: ${what.padEnd(28)}${ms.toFixed(2).padStart(9)} ms = ${(ms / oneStroke).toFixed(1).padStart(7)} x one stroke`);
    figure("one undo", undo);
    figure("one redo", redo);
    figure("Delete (clear all ink)", clear);
    figure("undoing Delete", unclear);
    figure("full screen's scale and back", fullScreen);
    console.log(`ink, ${strokes} strokes: full screen's scale and back ${(fullScreen / emptySwitch).toFixed(2)} x with no ink`);
  }
  await b.close();
}

(async () => {
  const blankFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "lesson-blank-")), "blank.html");
  fs.writeFileSync(blankFile, '<!DOCTYPE html><html><head><meta charset="utf-8"><title>blank</title></head>'
    + '<body style="background:#008000"><script>requestAnimationFrame(() => { window.llFirstPaint = performance.now(); });'
    + "</script></body></html>");

  const size = fs.statSync(pageFile).size;
  console.log(`page size                                   ${size} bytes (${(size / 1024).toFixed(0)} KiB), ${pageFile}`);
  // The lesson's module as the page carries it: its script, its WebAssembly inside as base64.
  const moduleFile = path.join(path.dirname(pageFile), "src/page/linear-lesson-module.js");
  if (fs.existsSync(moduleFile)) {
    const moduleSize = fs.statSync(moduleFile).size;
    console.log(`the lesson's module inside it              ${moduleSize} bytes (${(moduleSize / 1024).toFixed(0)} KiB)`);
  }

  // First paint: ms from the navigation's start to the first frame, the
  // median of 7 openings of each, alternated, in one browser.
  const browser = await launch();
  const firstPaint = async file => {
    const page = await browser.newPage();
    await page.goto("file://" + file, { waitUntil: "load" });
    await page.waitForFunction(() => window.llFirstPaint !== undefined, { timeout: 20000 });
    const t = await page.evaluate(() => window.llFirstPaint);
    await page.close();
    return t;
  };
  const blank = [], lessonTimes = [];
  await firstPaint(pageFile); // the first opening also warms the disk cache
  for (let i = 0; i < 7; i++) { blank.push(await firstPaint(blankFile)); lessonTimes.push(await firstPaint(pageFile)); }
  console.log(`first paint, blank page                     ${median(blank).toFixed(0)} ms`);
  console.log(`first paint, the lesson                     ${median(lessonTimes).toFixed(0)} ms`);
  await browser.close();

  // Processor share, a browser of its own for each state.
  const shares = [];
  {
    const b = await launch();
    const page = await b.newPage();
    await page.goto("file://" + blankFile);
    await sleep(1000);
    shares.push(["blank page, for comparison", await share(b)]);
    await b.close();
  }
  for (const [what, setUp] of [
    ["idle lesson page", async () => {}],
    ["manual wait (a2 waiting for 次)", async l => { await l.click("a2"); await l.waitForWait(1); }],
    ["automatic wait (a1, speed 100000)", async l => { await l.setSpeed(100000); await l.click("a1"); await l.waitForWait(0); }],
  ]) {
    const b = await launch();
    const l = await open(b);
    await setUp(l);
    await sleep(1000);
    shares.push([what, await share(b)]);
    await b.close();
  }
  for (const [what, x] of shares) console.log(`processor, ${what.padEnd(34)}${percent(x)}`);

  // Pace at speed 50: from the click to the run's end, against 81 waits of 50 ms.
  const b = await launch();
  const l = await open(b);
  const paces = [];
  await l.setSpeed(50);
  for (let i = 0; i < 3; i++) {
    const t0 = await l.page.evaluate(() => { window.benchClick = performance.now(); document.getElementById("a1").click(); return window.benchClick; });
    await l.waitForIdle();
    const t1 = await l.page.evaluate(() => LL.idleAt);
    paces.push((t1 - t0) / (81 * 50));
  }
  console.log(`pace at speed 50 (measured / 81 x 50 ms)    ${median(paces).toFixed(3)} (runs: ${paces.map(p => p.toFixed(3)).join(", ")})`);

  // Nesting: 505 clicks of a1 queued at once, each taken by the previous
  // run's first wait; the page stops nesting at 500, with its notice.
  await l.page.evaluate(() => { for (let i = 0; i < 505; i++) document.getElementById("a1").click(); });
  await l.page.waitForFunction(() => LL.queue.length === 0 && LL.wake, { timeout: 60000 });
  await sleep(1500);
  const nested = await l.page.evaluate(() => [LL.deepest, LL.depth]);
  const depthShare = await share(b, 2000);
  await l.click("end");
  await l.waitForIdle();
  console.log(`deepest nesting of runs                     ${nested[0]} (now ${nested[1]}), ${percent(depthShare)} at that depth, speed 50; errors: ${(await l.errors()).length}`);
  await b.close();

  await inkCost();
})().catch(e => { console.error(e); process.exit(1); });
