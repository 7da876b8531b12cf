// Opens the built page from a file URL in Debian's headless Chromium and
// reads it back: the window's pixels, its controls, and the page's state.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const puppeteer = require("puppeteer-core");
const { PNG } = require("pngjs");

const root = path.resolve(__dirname, "../../..");
const pageFile = process.env.LESSON_PAGE || path.join(root, "build-web/linear-lesson.html");
const pageUrl = "file://" + pageFile;

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim(); } catch { /* next */ }
  }
  throw new Error("no chromium on PATH");
}

// A browser of its own with a fresh profile, removed once it has exited.
async function launch({ width = 1018, height = 662, scale = 1 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lesson-chromium-"));
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic",
                "--font-render-hinting=none"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox"); // root has no sandbox
  const browser = await puppeteer.launch({
    executablePath: chromium(), headless: true, userDataDir: profile, args,
    defaultViewport: { width, height, deviceScaleFactor: scale, hasTouch: true },
  });
  browser.process().once("exit", () => {
    try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch { /* left in tmp */ }
  });
  return browser;
}

// The lesson's page, opened and first painted, with every request and
// every error it makes recorded.
async function open(browser, url = pageUrl) {
  const page = await browser.newPage();
  const requests = [];
  const errors = [];
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  cdp.on("Network.requestWillBeSent", e => requests.push(e.request.url));
  page.on("pageerror", e => errors.push(String(e.message || e)));
  page.on("console", m => { if (m.type() === "error") errors.push(m.text()); });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.llFirstPaint !== undefined, { timeout: 20000 });
  return new LessonPage(page, requests, errors);
}

class LessonPage {
  constructor(page, requests, errors) {
    this.page = page;
    this.requests = requests;
    this.errors = errors;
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
    await this.page.$eval('[id="Combo1"]', (e, t) => { e.value = t; }, String(text));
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

module.exports = { launch, open, pageFile, pageUrl, hex, grey, Picture };
