// The page's figures on a slower processor (`make bench`): Chromium's CPU
// throttling at 1x, 4x and 6x, as on a school's cheapest machine. Every
// figure is a ratio to a reference measured in the same browser at the same
// throttling, alternated with it, the median of `REPEATS`; beside the pace
// of a fast run, the pictures a second it showed, and beside the pen's
// latency during it, the milliseconds. A fresh page's first frames cost
// more than later ones (they style, lay out and paint the run's boxes,
// guides and figures for the first time): the fast runs are measured after
// `WARMUP` runs, and the first of those, on the fresh page, is reported apart.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { launch, pageFile } = require("../tests/page/lib/lesson_page");

const REPEATS = Number(process.env.BENCH_REPEATS || 5);
const RATES = (process.env.BENCH_RATES || "1,4,6").split(",").map(Number);
const WARMUP = Number(process.env.BENCH_WARMUP || 3);
const OVERLAYS = ["sim", "iti", "atai2", "jikan", "atai"]; // every overlay the graph's check box does not already show
const median = xs => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// The reference page: one Japanese button on the form's green, ready once
// its script has run.
const trivialFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "lesson-trivial-")), "trivial.html");
fs.writeFileSync(trivialFile, '<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><title>trivial</title></head>'
  + '<body style="background:#008000"><button id="b" type="button">始める</button>'
  + "<script>document.getElementById('b').addEventListener('click', () => {}); window.readyForClick = true;</script>"
  + "</body></html>");

// Before anything of the page runs: records the first frame at which it
// takes a click (the lesson once its first screen is shown, where a click
// waits for the core, the reference once its listener is there), and the
// first at which the lesson's core has started and acts on a click.
const readyProbe = () => {
  const poll = () => {
    // The page's script keeps its state in a global lexical binding, not on window.
    const lesson = typeof LL !== "undefined" ? LL : null;
    if (window.benchReady === undefined && (window.readyForClick || (lesson && lesson.takesClicks)))
      window.benchReady = performance.now();
    if (window.readyForClick || (lesson && lesson.ready)) window.benchCoreReady = performance.now();
    else requestAnimationFrame(poll);
  };
  requestAnimationFrame(poll);
};

// The reference for the pen: a bare canvas the panel's size, where the
// panel is, that draws each point of a stroke in its listener, as the
// lesson's ink looks.
const INK = "#ff0000";                    // the pen's colour after the lesson's reset
const canvasFile = path.join(path.dirname(trivialFile), "canvas.html");
fs.writeFileSync(canvasFile, '<!DOCTYPE html><html><head><meta charset="utf-8"><title>canvas</title></head>'
  + '<body style="margin:0;background:#008000"><canvas width="640" height="480" style="position:absolute;left:322px;'
  + 'top:90px;touch-action:none;background:#ffff00"></canvas><script>'
  + 'const c = document.querySelector("canvas"), g = c.getContext("2d"); let last = null;'
  + 'const at = e => { const r = c.getBoundingClientRect(); return [e.clientX - r.left, e.clientY - r.top]; };'
  + 'c.addEventListener("pointerdown", e => { c.setPointerCapture(e.pointerId); last = at(e); });'
  + 'c.addEventListener("pointerup", () => { last = null; });'
  + 'c.addEventListener("pointermove", e => {'
  + ' if (!last) return; const ms = e.getCoalescedEvents ? e.getCoalescedEvents() : [];'
  + ` for (const m of ms.length ? ms : [e]) { const p = at(m); g.strokeStyle = "${INK}"; g.lineWidth = 3;`
  + ' g.lineCap = "round"; g.lineJoin = "round"; g.beginPath(); g.moveTo(last[0] + 0.5, last[1] + 0.5);'
  + ' g.lineTo(p[0] + 0.5, p[1] + 0.5); g.stroke(); last = p; } });'
  + "window.readyForPen = true;</script></body></html>");

// Before anything of a page runs: each point of a stroke from the time the
// browser took it to the end of the frame that shows its ink, the first
// frame after the ink's stroke on a canvas (the one being made, where the
// stroke comes in a frame's callback).
const inkProbe = ink => {
  const askFrame = window.requestAnimationFrame.bind(window);
  let inFrame = false;
  window.requestAnimationFrame = cb => askFrame(t => { inFrame = true; try { cb(t); } finally { inFrame = false; } });
  const points = [];
  window.penLatencies = [];
  addEventListener("pointermove", e => {
    if (!e.buttons) return;
    const moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    for (const m of moves.length ? moves : [e]) points.push(m.timeStamp);
  }, true);
  const stroke = CanvasRenderingContext2D.prototype.stroke;
  CanvasRenderingContext2D.prototype.stroke = function (...args) {
    stroke.apply(this, args);
    if (String(this.strokeStyle).toLowerCase() !== ink || !points.length) return;
    const inked = points.splice(0);
    const painted = () => {   // a task posted in a frame runs once it is painted
      const channel = new MessageChannel();
      channel.port1.onmessage = () => { const t = performance.now(); for (const p of inked) penLatencies.push(t - p); };
      channel.port2.postMessage(0);
    };
    if (inFrame) painted(); else askFrame(painted);
  };
};
// One stroke across the panel, a point every 8 ms as a mouse reports them,
// sent without waiting for the page: each point's latency, ms.
async function stroke(page, cdp) {
  const [left, top, k] = await page.evaluate(() => {
    const r = document.querySelector("canvas").getBoundingClientRect();
    return [r.left, r.top, r.width / 640];
  });
  const at = (x, y) => ({ x: left + x * k, y: top + y * k });
  const send = (type, p, buttons) => cdp.send("Input.dispatchMouseEvent", { type, ...p, button: "left", buttons, clickCount: 1 });
  await page.evaluate(() => { penLatencies.length = 0; });
  await send("mouseMoved", at(100, 100), 0);
  await send("mousePressed", at(100, 100), 1);
  const sent = [];
  for (let i = 1; i <= 48; i++) {
    sent.push(send("mouseMoved", at(100 + i * 9, 100 + 120 * Math.abs(Math.sin(i / 6))), 1));
    await new Promise(r => setTimeout(r, 8));
  }
  await Promise.all(sent);
  await send("mouseReleased", at(100 + 48 * 9, 100), 0);
  await new Promise(r => setTimeout(r, 300));
  return page.evaluate(() => penLatencies.slice());
}

async function throttledPage(browser, rate) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await cdp.send("Performance.enable");
  page.on("pageerror", e => console.error("page error:", e.message));
  return { page, cdp };
}

// First contentful paint, the first frame that takes a click and the first
// with the core started, in ms from the navigation's start.
async function opening(browser, rate, file) {
  const { page } = await throttledPage(browser, rate);
  await page.evaluateOnNewDocument(readyProbe);
  await page.goto("file://" + file, { waitUntil: "load" });
  await page.waitForFunction(() => window.benchCoreReady !== undefined
    && performance.getEntriesByName("first-contentful-paint").length, { timeout: 60000 });
  const t = await page.evaluate(() => [performance.getEntriesByName("first-contentful-paint")[0].startTime,
                                       window.benchReady, window.benchCoreReady]);
  await page.close();
  return t;
}

const taskMs = async cdp => (await cdp.send("Performance.getMetrics")).metrics
  .find(m => m.name === "TaskDuration").value * 1000;

// Until the runs started at `t0` have ended, for two minutes at most.
// Looked for in the page, four times a second: the driver's own polling, a
// call into the page every 50 ms, cost the throttled main thread some 0.6 ms
// a minute of the run, and the run's reference pays nothing like it.
const runEnded = (page, t0) => page.evaluate(t => new Promise((resolve, reject) => {
  const given = performance.now() + 120000;
  const check = () => {
    if (!LL.busy && LL.queue.length === 0 && LL.idleAt > t) resolve();
    else if (performance.now() > given) reject(new Error("the run did not end within two minutes"));
    else setTimeout(check, 250);
  };
  check();
}), t0);

// One automatic A-san-and-bus run at `speed`: its time from the click to
// its end, the pictures it showed a second (the frames that showed a
// change, as the page counts them), and the main thread's work meanwhile.
async function run(page, cdp, speed) {
  // Typed, as a teacher types it: the box tells the lesson at each input.
  await page.$eval('[id="Combo1"]', (e, t) => { e.value = t; e.dispatchEvent(new Event("input")); }, String(speed));
  const work0 = await taskMs(cdp);
  const [t0, f0] = await page.evaluate(() => {
    const t = performance.now();
    document.getElementById("abus1").click();
    return [t, LL.frames];
  });
  await runEnded(page, t0);
  const [t1, f1] = await page.evaluate(() => [LL.idleAt, LL.frames]);
  return { ms: t1 - t0, pictures: (f1 - f0) / ((t1 - t0) / 1000), work: (await taskMs(cdp)) - work0 };
}
// The reference: 81 chained timers of `ms` on the same page.
async function timers(page, cdp, ms) {
  const work0 = await taskMs(cdp);
  const took = await page.evaluate(wait => new Promise(resolve => {
    const t0 = performance.now();
    let left = 81;
    const next = () => { if (--left === 0) resolve(performance.now() - t0); else setTimeout(next, wait); };
    setTimeout(next, wait);
  }), ms);
  return { ms: took, work: (await taskMs(cdp)) - work0 };
}

const fmt = (x, d = 2) => x.toFixed(d);

(async () => {
  console.log(`throttled (median of ${REPEATS}, the fast runs after ${WARMUP} more; ratios to references in the same run)`);
  const rows = [];
  for (const rate of RATES) {
    const browser = await launch();
    const fcp = [], ready = [], readyMs = [], coreMs = [];
    await opening(browser, rate, pageFile); // warms the disk cache
    for (let i = 0; i < REPEATS; i++) {
      const [tf, tr] = await opening(browser, rate, trivialFile);
      const [lf, lr, lc] = await opening(browser, rate, pageFile);
      fcp.push(lf / tf); ready.push(lr / tr); readyMs.push(lr); coreMs.push(lc);
    }
    const { page, cdp } = await throttledPage(browser, rate);
    await page.goto("file://" + pageFile, { waitUntil: "load" });
    await page.waitForFunction(() => typeof LL !== "undefined" && LL.ready, { timeout: 60000 });
    for (const name of OVERLAYS) await page.click(`[id="${name}"]`);
    let firstPace10 = NaN;
    for (let i = 0; i < WARMUP; i++) {
      const ref = await timers(page, cdp, 10);
      const r = await run(page, cdp, 10);
      if (i === 0) firstPace10 = r.ms / ref.ms;
    }
    const pace10 = [], pictures10 = [], pace50 = [], work = [], timerWork = [];
    for (let i = 0; i < REPEATS; i++) {
      const ref = await timers(page, cdp, 10);
      const r = await run(page, cdp, 10);
      pace10.push(r.ms / ref.ms);
      pictures10.push(r.pictures);
      work.push(r.work / 81);
      timerWork.push(ref.work / 81);
      pace50.push((await run(page, cdp, 50)).ms / (81 * 50));
    }
    // The pen during a speed-10 run, alternated with the bare canvas.
    const canvas = await throttledPage(browser, rate);
    await canvas.page.evaluateOnNewDocument(inkProbe, INK);
    await canvas.page.goto("file://" + canvasFile, { waitUntil: "load" });
    await page.bringToFront();
    await page.evaluateOnNewDocument(inkProbe, INK);
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => typeof LL !== "undefined" && LL.ready, { timeout: 60000 });
    for (const name of OVERLAYS) await page.click(`[id="${name}"]`);
    await page.$eval('[id="Combo1"]', e => { e.value = "10"; e.dispatchEvent(new Event("input")); });
    // Every point of every stroke counts towards the median, the worst point
    // of each stroke towards the worst's; as for the fast runs, the strokes
    // are measured after `WARMUP` more on the reloaded page.
    const inkPoints = [], inkWorst = [], canvasPoints = [], canvasWorst = [];
    for (let i = -WARMUP; i < REPEATS; i++) {
      await canvas.page.bringToFront();
      const bare = await stroke(canvas.page, canvas.cdp);
      await page.bringToFront();
      const t0 = await page.evaluate(() => { const t = performance.now(); document.getElementById("abus1").click(); return t; });
      // The pen on, queued after the run whose reset turns it off.
      await page.evaluate(() => document.getElementById("Command5").click());
      const ink = await stroke(page, cdp);
      if (!(await page.evaluate(t => !(LL.idleAt > t), t0))) console.error("the stroke outlasted the run");
      await runEnded(page, t0);
      if (i < 0) continue;
      canvasPoints.push(...bare); canvasWorst.push(Math.max(...bare));
      inkPoints.push(...ink); inkWorst.push(Math.max(...ink));
    }
    await browser.close();
    rows.push([rate, median(fcp), median(ready), median(readyMs), median(pace10), median(pace50), median(work),
               median(timerWork), median(pictures10), median(inkPoints), median(canvasPoints), median(inkWorst),
               median(canvasWorst), median(coreMs), firstPace10]);
  }
  console.log("| figure | " + rows.map(r => `${r[0]}x`).join(" | ") + " |");
  console.log("|---|" + rows.map(() => "---").join("|") + "|");
  const line = (what, f) => console.log(`| ${what} | ${rows.map(f).join(" | ")} |`);
  line("first contentful paint, the lesson / one Japanese button", r => fmt(r[1]));
  line("ready for a click, the lesson / one Japanese button", r => fmt(r[2]));
  line("ready for a click, the lesson (ms)", r => fmt(r[3], 0));
  line("the core started, acting on a click at once (ms)", r => fmt(r[13], 0));
  line("automatic A-san and bus, speed 10, every overlay on / 81 chained 10 ms timers", r => fmt(r[4], 3));
  line("pictures a second that run showed (every frame: 60)", r => fmt(r[8], 1));
  line("the same run, the first on a fresh page / its chained timers", r => fmt(r[14], 3));
  line("the same at speed 50 / 81 x 50 ms", r => fmt(r[5], 3));
  line("the pen during that run, median point to ink / a bare canvas page's", r => fmt(r[9] / r[10]));
  line("the same, the worst point of a stroke / the bare canvas's", r => fmt(r[11] / r[12]));
  line("point to ink, median and worst, the lesson / the bare canvas (ms)",
       r => `${fmt(r[9], 0)}, ${fmt(r[11], 0)} / ${fmt(r[10], 0)}, ${fmt(r[12], 0)}`);
  line("main-thread work per minute of the run (ms)", r => fmt(r[6], 2));
  line("main-thread work per chained timer, for comparison (ms)", r => fmt(r[7], 2));
})().catch(e => { console.error(e); process.exit(1); });
