// WebKitGTK driven through WebKitWebDriver and the MiniBrowser, with the
// few calls of a page that the tests make, named as puppeteer names them,
// so that each test is written once for every engine.
"use strict";
const net = require("net");
const os = require("os");
const { spawn, execFileSync } = require("child_process");
const { remote, Key } = require("webdriverio");

const driverBinary = process.env.WEBKIT_DRIVER || "WebKitWebDriver";
// How long the X server, the driver and its first session may take to
// start, each attempt; a busy machine takes a few seconds at most.
const startLimit = Number(process.env.LESSON_WEBKIT_START_LIMIT) || 30000;
// How long one WebDriver command may take before the session counts as
// lost; the driver's own script limit is 30 s.
const commandLimit = 60000;

function miniBrowser() {
  if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
  const listed = execFileSync("dpkg", ["-L", "libwebkit2gtk-4.1-0"], { encoding: "utf8" });
  const found = listed.split("\n").find(p => p.endsWith("/MiniBrowser"));
  if (!found) throw new Error("no MiniBrowser in libwebkit2gtk-4.1-0");
  return found;
}

const freePort = () => new Promise((resolve, reject) => {
  const server = net.createServer().once("error", reject);
  server.listen(0, "127.0.0.1", () => { const { port } = server.address(); server.close(() => resolve(port)); });
});
const sleep = ms => new Promise(r => setTimeout(r, ms));

// `promise`, or a failure naming `what` once `ms` have passed.
function within(ms, what, promise) {
  let timer;
  const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms} ms`)), ms); });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Every process started here leads a process group of its own (the driver's
// holds the MiniBrowser and its web processes), and every group is ended
// with the test's process, however that ends: a test that cannot start its
// browser must leave nothing running.
const groups = new Map(); // child process → the signal that ends its group
function own(child, signal = "SIGKILL") {
  groups.set(child, signal);
  child.unref(); // the test's process ends when its tests do, and takes the group with it
  return child;
}
function end(child) {
  if (!groups.has(child)) return;
  try { process.kill(-child.pid, groups.get(child)); } catch { /* already gone */ }
  groups.delete(child);
}
const endAll = () => { for (const child of [...groups.keys()]) end(child); };
process.once("exit", endAll);
for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
  process.once(signal, () => { endAll(); process.exit(128 + os.constants.signals[signal]); });
}

// What a process last wrote to its error stream, kept for the reason of a
// failed start, read without holding the test's process open.
function lastWords(stream) {
  let said = "";
  stream.on("data", d => { said = (said + d).slice(-600); });
  stream.unref();
  return () => {
    const lines = said.split("\n").map(l => l.trim()).filter(Boolean);
    return lines.length ? `; it said: ${lines.slice(-3).join(" / ")}` : "";
  };
}

// A promise that fails, naming `name`, when `child` cannot start or ends.
const ended = (child, name, said = () => "") => new Promise((_, reject) => {
  child.once("error", e => reject(new Error(`${name} could not start: ${e.message}`)));
  child.once("exit", (code, signal) => reject(new Error(`${name} ended (${signal || "exit status " + code})${said()}`)));
});

// One X server for every WebKit window of the test file: the MiniBrowser
// needs a display, and a test must not take the developer's own. A server
// that has ended is replaced, so that a second start has one.
let display, server;
function xServer() {
  if (server && (server.exitCode !== null || server.signalCode !== null)) display = undefined;
  if (!display) {
    // SIGTERM, so that the server removes its socket and lock file.
    const x = own(spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "2400x1600x24", "-nolisten", "tcp"],
                        { stdio: ["ignore", "ignore", "pipe", "pipe"], detached: true }), "SIGTERM");
    x.said = lastWords(x.stderr);
    x.ended = ended(x, "Xvfb", x.said); // one watch of the server for every start that uses it
    const opened = new Promise(resolve => x.stdio[3].once("data", d => {
      x.stdio[3].destroy();
      resolve({ name: ":" + String(d).trim(), process: x });
    }));
    server = x;
    display = within(startLimit, "Xvfb", Promise.race([opened, x.ended]));
    display.catch(() => end(x));
  }
  return display;
}

// Until something listens on `port`, or fails once `live()` no longer holds.
async function listening(port, live) {
  const connects = () => new Promise(r => net.connect(port, "127.0.0.1").once("connect", function () { this.end(); r(true); })
                                                                     .once("error", () => r(false)));
  while (!(await connects())) {
    if (!live()) throw new Error(`nothing listens on port ${port}`);
    await sleep(25);
  }
}

// The MiniBrowser's window focused, as a teacher's window is: with no
// window manager on this X server nothing else focuses it, and a page whose
// window lacks focus matches no :focus, so no control would show its mark.
function focusWindow(display, driver) {
  const env = { ...process.env, DISPLAY: display };
  const [browser] = execFileSync("pgrep", ["-P", String(driver.pid)], { encoding: "utf8" }).trim().split("\n");
  execFileSync("xdotool", ["search", "--sync", "--onlyvisible", "--all", "--pid", browser, "--class", "MiniBrowser", "windowfocus"],
               { env, stdio: "ignore", timeout: startLimit });
}

// Puppeteer's key names as WebDriver's code points.
const keys = {
  PageDown: Key.PageDown, PageUp: Key.PageUp, ArrowRight: Key.ArrowRight, ArrowLeft: Key.ArrowLeft,
  ArrowUp: Key.ArrowUp, ArrowDown: Key.ArrowDown, Enter: Key.Enter, Escape: Key.Escape, Tab: Key.Tab,
  Pause: Key.Pause, Control: Key.Ctrl, Alt: Key.Alt, Shift: Key.Shift, Backspace: Key.Backspace,
  F1: Key.F1, F4: Key.F4, F5: Key.F5, F11: Key.F11, Delete: Key.Delete,
};
const key = name => keys[name] || name;
const buttons = { left: 0, middle: 1, right: 2 };

// A function and its arguments as a WebDriver script; a returned promise is
// awaited by the driver.
const script = (fn, prefix = "") => `return (${fn})(${prefix}...arguments[0]);`;

class WebKitPage {
  constructor(session, chrome) {
    this.session = session;
    this.chrome = chrome; // the window's size less its viewport's
    const pointer = () => session.action("pointer", { id: "mouse", parameters: { pointerType: "mouse" } });
    const at = (x, y) => ({ x: Math.round(x), y: Math.round(y), origin: "viewport" });
    let where = [0, 0];
    this.mouse = {
      move: async (x, y, { steps = 1 } = {}) => {
        const [x0, y0] = where;
        let a = pointer();
        for (let i = 1; i <= steps; i++) a = a.move(at(x0 + ((x - x0) * i) / steps, y0 + ((y - y0) * i) / steps));
        where = [x, y];
        await a.perform(true);
      },
      down: ({ button = "left" } = {}) => pointer().down({ button: buttons[button] }).perform(true),
      up: ({ button = "left" } = {}) => pointer().up({ button: buttons[button] }).perform(true),
      click: async (x, y, { count = 1, button = "left" } = {}) => {
        where = [x, y];
        let a = pointer().move(at(x, y));
        for (let i = 0; i < count; i++) a = a.down({ button: buttons[button] }).up({ button: buttons[button] });
        await a.perform(true);
      },
    };
    const keyboard = () => session.action("key", { id: "keyboard" });
    this.keyboard = {
      press: name => keyboard().down(key(name)).up(key(name)).perform(true),
      down: name => keyboard().down(key(name)).perform(true),
      up: name => keyboard().up(key(name)).perform(true),
    };
  }

  goto(url) { return this.session.url(url); }
  reload() { return this.session.refresh(); }
  title() { return this.session.getTitle(); }
  evaluate(fn, ...args) { return this.session.execute(script(fn), args); }
  $eval(selector, fn, ...args) {
    return this.session.execute(`return (${fn})(document.querySelector(arguments[1]), ...arguments[0]);`, args, selector);
  }
  $$eval(selector, fn, ...args) {
    return this.session.execute(`return (${fn})([...document.querySelectorAll(arguments[1])], ...arguments[0]);`, args, selector);
  }
  focus(selector) { return this.$eval(selector, e => e.focus()); }
  async $(selector) {
    const element = await this.session.$(selector);
    return { click: () => element.click() };
  }
  async waitForFunction(fn, { timeout = 30000, polling = 50 } = {}, ...args) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return { jsonValue: async () => value };
      if (Date.now() > until) throw new Error(`waiting failed: ${timeout} ms exceeded`);
      await new Promise(r => setTimeout(r, polling));
    }
  }
  async screenshot() { return Buffer.from(await this.session.takeScreenshot(), "base64"); }
  async setViewport({ width, height }) {
    await this.session.setWindowSize(width + this.chrome[0], height + this.chrome[1]);
    await this.waitForFunction((w, h) => innerWidth === w && innerHeight === h, {}, width, height);
  }
}

class WebKitBrowser {
  static async launch(size) {
    // The driver cannot set the device pixel ratio; the toolkit's own
    // scale, which the MiniBrowser takes from the driver's environment, can
    // in whole numbers.
    if (!Number.isInteger(size.scale) || size.scale < 1) throw new Error(`WebKitGTK scales by whole numbers only, not ${size.scale}`);
    // A session start that fails on a busy machine is tried once more.
    const reasons = [];
    for (let attempt = 0; attempt < 2; attempt++) {
      try { return await WebKitBrowser.start(size); } catch (e) { reasons.push(e.message); }
    }
    throw new Error(`WebKit did not start, twice: ${reasons.join("; then ")}`);
  }

  // A driver on a port of its own and its session, or a failure with the
  // reason, and then nothing of it left running.
  static async start({ width, height, scale }) {
    const [x, port] = await Promise.all([xServer(), freePort()]);
    const driver = own(spawn(driverBinary, [`--port=${port}`], {
      env: { ...process.env, DISPLAY: x.name, GDK_SCALE: String(scale) }, stdio: ["ignore", "ignore", "pipe"], detached: true,
    }));
    const said = lastWords(driver.stderr);
    let live = true;
    let step = "waiting for the driver to listen";
    const session = (async () => {
      await listening(port, () => live);
      step = "starting a session (POST /session)";
      const session = await remote({
        // What failed is in what is thrown; the client's log would repeat
        // it, and speak of every request cut short by a start given up.
        // A command that fails is tried again, as the client does by
        // default, each time for at most the command limit.
        hostname: "127.0.0.1", port, path: "/", logLevel: "silent",
        connectionRetryTimeout: commandLimit,
        capabilities: { "webkitgtk:browserOptions": { binary: miniBrowser(), args: ["--automation"] },
                        "wdio:enforceWebDriverClassic": true },
      });
      step = "sizing and focusing the window";
      await session.setWindowSize(width, height);
      focusWindow(x.name, driver);
      const inner = await session.execute(() => [innerWidth, innerHeight]);
      const page = new WebKitPage(session, [width - inner[0], height - inner[1]]);
      await page.setViewport({ width, height });
      return new WebKitBrowser(session, driver, page);
    })();
    try {
      return await within(startLimit, `${driverBinary} and its session`,
                          Promise.race([session, ended(driver, driverBinary), x.process.ended]));
    } catch (e) {
      live = false;
      end(driver);
      throw new Error(`${e.message}, ${step}${e.message.startsWith("Xvfb") ? "" : said()}`);
    }
  }
  constructor(session, driver, page) { this.session = session; this.driver = driver; this.page = page; }
  // The driver's one window is the page.
  async newPage() { return this.page; }
  async close() {
    try { await this.session.deleteSession(); } finally { end(this.driver); }
  }
}

module.exports = { WebKitBrowser };
