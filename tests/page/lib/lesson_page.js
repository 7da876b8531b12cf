// Opens the built page from a file URL in any of the three engines and
// reads it back: the window's pixels, its controls, and the page's state.
"use strict";
const path = require("path");
const { PNG } = require("pngjs");
const { launch, cannot, knownFault, forEachEngine, names: engines } = require("./engines");

const root = path.resolve(__dirname, "../../..");
const pageFile = process.env.LESSON_PAGE || path.join(root, "build-web/linear-lesson.html");
const pageUrl = "file://" + pageFile;

// What the page asked for and what failed in it. Puppeteer sees every
// request and error in both its engines; WebDriver sees neither, so in
// WebKit the page's own resource timings and the errors raised after load
// stand for them.
function record(browser, page) {
  const requests = [];
  const errors = [];
  if (browser.engine !== "webkit") {
    page.on("request", r => requests.push(r.url()));
    page.on("pageerror", e => errors.push(String(e.message || e)));
    page.on("console", m => { if (m.type() === "error") errors.push(m.text()); });
  }
  return { requests, errors };
}
const heardInPage = () => {
  if (window.llHeard) return;
  window.llHeard = [];
  addEventListener("error", e => llHeard.push(String(e.message)));
  const write = console.error.bind(console);
  console.error = (...a) => { llHeard.push(a.join(" ")); write(...a); };
};

// The lesson's page, opened and first painted, with every request and
// every error it makes recorded.
async function open(browser, url = pageUrl) {
  const page = await browser.newPage();
  const { requests, errors } = record(browser, page);
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.llFirstPaint !== undefined, { timeout: 20000 });
  const lesson = new LessonPage(page, browser.engine, requests, errors, url);
  await lesson.listen();
  return lesson;
}

class LessonPage {
  constructor(page, engine, requests, errors, url) {
    this.page = page;
    this.engine = engine;
    this.requested = requests;
    this.heard = errors;
    this.url = url;
  }

  async listen() { if (this.engine === "webkit") await this.page.evaluate(heardInPage); }
  // Every URL the page has asked for.
  async requests() {
    if (this.engine !== "webkit") return this.requested;
    const seen = await this.page.evaluate(() => performance.getEntriesByType("resource").map(e => e.name));
    return [this.url, ...seen];
  }
  async errors() {
    if (this.engine !== "webkit") return this.heard;
    return this.page.evaluate(() => window.llHeard || []);
  }
  // Reloads the page, or lets `action` navigate it, until it is first painted again.
  async navigated(action = () => this.page.reload({ waitUntil: "load" })) {
    const before = await this.page.evaluate(() => performance.timeOrigin);
    await action();
    await this.page.waitForFunction(t => performance.timeOrigin !== t && document.readyState === "complete"
                                         && window.llFirstPaint !== undefined, { timeout: 20000 }, before);
    await this.listen();
  }

  control(name) { return this.page.$(`[id="${name}"]`); }
  async click(name) { await (await this.control(name)).click(); }
  value(name) { return this.page.$eval(`[id="${name}"]`, e => e.value); }
  disabled(name) { return this.page.$eval(`[id="${name}"]`, e => e.disabled); }
  // A control's place in window pixels.
  box(name) {
    return this.page.$eval(`[id="${name}"]`, e => {
      const w = document.getElementById("window").getBoundingClientRect();
      const r = e.getBoundingClientRect();
      const s = LL.scale;
      return [(r.left - w.left) / s, (r.top - w.top) / s, r.width / s, r.height / s].map(v => Math.round(v * 100) / 100);
    });
  }
  async setSpeed(text) {
    await this.page.$eval('[id="Combo1"]', (e, t) => { e.value = t; e.dispatchEvent(new Event("input")); }, String(text));
  }
  async check(name, on = true) {
    const checked = await this.page.$eval(`[id="${name}"] input`, e => e.checked);
    if (checked !== on) await this.click(name);
  }
  // Until the C++ sleeps in a wait with the minute display showing `minute`.
  waitForWait(minute) {
    // What the run showed last reaches the elements by the next frame at the latest.
    return this.page.waitForFunction(m => { LL.flush(); return LL.wake && document.getElementById("Text1").value === m; },
                                     { timeout: 30000 }, " " + minute);
  }
  // A waiter for the window as it is now: out of full screen, the viewport
  // at this size and the window fitted to it. A browser still resizing out
  // of full screen refuses to go back into it, and until the page has
  // handled the resize its buttons stand where the full screen put them.
  async windowedWaiter() {
    const windowed = await this.page.evaluate(() => [innerWidth, innerHeight,
                                                     document.getElementById("window").style.transform]);
    return () => this.page.waitForFunction(([w, h, fit]) => !document.fullscreenElement && innerWidth === w
                                           && innerHeight === h
                                           && document.getElementById("window").style.transform === fit,
                                           {}, windowed);
  }
  // Until no run is in progress and every queued event is dispatched.
  waitForIdle() {
    return this.page.waitForFunction(() => !LL.busy && LL.queue.length === 0, { timeout: 60000 });
  }
  // Presses 次 and waits until the run sleeps again at the next minute.
  async next(minute) {
    await this.click("tugihe");
    await this.waitForWait(minute);
  }

  // The panel's persistent drawing alone, without the line items in front.
  drawn(points) {
    return this.page.evaluate(ps => {
      LL.flush();
      const c = document.querySelector("#gamen canvas");
      const k = c.width / 677;
      const ctx = c.getContext("2d");
      return ps.map(([x, y]) => {
        const d = ctx.getImageData(Math.floor((x + 0.5) * k), Math.floor((y + 0.5) * k), 1, 1).data;
        return "#" + ((d[0] << 16) | (d[1] << 8) | d[2]).toString(16).padStart(6, "0").toUpperCase();
      });
    }, points);
  }

  // The viewport's pixels after the next frame.
  async grab() {
    await this.page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
    return Picture.of(await this.page.screenshot({ type: "png" }),
                      await this.page.evaluate(() => devicePixelRatio * LL.scale),
                      await this.page.evaluate(() => {
                        const r = document.getElementById("window").getBoundingClientRect();
                        return [r.left * devicePixelRatio, r.top * devicePixelRatio];
                      }));
  }
}

// A screenshot read in window pixels: `at(x, y)` is the device pixel at the
// window pixel's top left corner, pushed half a window pixel in.
class Picture {
  static of(buffer, k, origin) { return new Picture(PNG.sync.read(Buffer.from(buffer)), k, origin); }
  constructor(png, k, origin) { this.png = png; this.k = k; this.origin = origin; }
  device(dx, dy) {
    const i = (this.png.width * dy + dx) * 4;
    const d = this.png.data;
    return (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
  }
  at(x, y) {
    return this.device(Math.floor(this.origin[0] + (x + 0.5) * this.k), Math.floor(this.origin[1] + (y + 0.5) * this.k));
  }
  panel(x, y) { return this.at(x + 322, y + 90); }
  // How many device pixels in a window rectangle `match`.
  count(x, y, w, h, match) {
    let n = 0;
    const x0 = Math.round(this.origin[0] + x * this.k), y0 = Math.round(this.origin[1] + y * this.k);
    const x1 = Math.round(this.origin[0] + (x + w) * this.k), y1 = Math.round(this.origin[1] + (y + h) * this.k);
    for (let dy = y0; dy < y1; dy++) for (let dx = x0; dx < x1; dx++) if (match(this.device(dx, dy))) n++;
    return n;
  }
}

const hex = rgb => "#" + rgb.toString(16).padStart(6, "0").toUpperCase();
const grey = rgb => (((rgb >> 16) & 255) * 11 + ((rgb >> 8) & 255) * 16 + (rgb & 255) * 5) / 32;

module.exports = { launch, open, cannot, knownFault, forEachEngine, engines, pageFile, pageUrl, hex, grey, Picture };
