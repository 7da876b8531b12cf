// The three browser engines every page test runs in, each from Debian and
// each launched by its own driver, and what an engine's driver cannot do.
// LESSON_ENGINES=chromium,firefox narrows a run.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { describe } = require("node:test");
const { execFileSync } = require("child_process");
const puppeteer = require("puppeteer-core");
const { WebKitBrowser } = require("./webkit_page");

const all = ["chromium", "firefox", "webkit"];
const names = (process.env.LESSON_ENGINES || all.join(",")).split(",").map(s => s.trim()).filter(Boolean);
for (const n of names) if (!all.includes(n)) throw new Error(`LESSON_ENGINES: no engine "${n}" (${all.join(", ")})`);

function onPath(...candidates) {
  for (const name of candidates) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim(); } catch { /* next */ }
  }
  throw new Error(`none of ${candidates.join(", ")} on PATH`);
}

// What a test needs that an engine, as driven here, cannot give: the
// reason, which the test prints when it skips that part.
const limits = {
  touch: { webkit: "WebKitWebDriver delivers touch pointer actions as mouse events" },
  chordedButtons: { webkit: "WebKitWebDriver reports the release of a second button as the first's, and keeps the second held" },
  keysInFullScreen: { webkit: "WebKitWebDriver leaves full screen itself before it delivers a key" },
  escapeInFullScreen: {
    firefox: "Firefox leaves full screen itself at Esc, before the page hears the key, and lets no page keep it",
    webkit: "WebKitWebDriver leaves full screen itself before it delivers a key",
  },
  clipboardRead: {
    firefox: "puppeteer cannot grant a Firefox page clipboard-read, so the copied picture cannot be read back",
    webkit: "WebKitWebDriver cannot grant a page clipboard-read, so the copied picture cannot be read back",
  },
};
// The reason why `engine` cannot do `what`, or false.
const cannot = (engine, what) => (limits[what] && limits[what][engine]) || false;

// Where the page itself still draws otherwise in an engine than the
// desktop does: such a test runs there and is reported, but does not fail
// the run until the page is mended.
const faults = {
  firstScreen: { webkit: "WebKit sets glyphs otherwise: 0.19 % of pixels differ" },
  boxGlyphs: { webkit: "WebKit sets the time value's 27 px digits up to a pixel otherwise: clusters of up to 90 px differ inside the box" },
  // With the panel's drawing in memory (sharp at any scale), WebKit paints
  // the line items over it again with the drawing, and rounds the corner
  // pixels of a 3-pixel line's round end one way on the first paint and
  // the other on a repaint of the whole drawing: two pixels at the time
  // axis's end.
  repaintedEnds: { webkit: "WebKit sets a 3-pixel line's round end a pixel longer when it repaints the whole panel" },
};
const knownFault = (engine, what) => (faults[what] && faults[what][engine]) || false;

async function launchChromium({ width, height, scale }) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lesson-chromium-"));
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic",
                "--font-render-hinting=none"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox"); // root has no sandbox
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || onPath("chromium", "chromium-browser"), headless: true,
    userDataDir: profile, args,
    defaultViewport: { width, height, deviceScaleFactor: scale, hasTouch: true },
  });
  browser.process().once("exit", () => {
    try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch { /* left in tmp */ }
  });
  return browser;
}

function launchFirefox({ width, height, scale }) {
  return puppeteer.launch({
    browser: "firefox", executablePath: process.env.FIREFOX || onPath("firefox-esr", "firefox"), headless: true,
    defaultViewport: { width, height, deviceScaleFactor: scale, hasTouch: true },
  });
}

// Why an engine could not start in this test file, once it could not: its
// later tests then fail at once with that reason instead of waiting again.
const notStarted = {};

// A browser of its own with a fresh profile, at a viewport in CSS pixels.
async function launch({ width = 1018, height = 662, scale = 1, engine = "chromium" } = {}) {
  if (notStarted[engine]) throw notStarted[engine];
  const launcher = { chromium: launchChromium, firefox: launchFirefox, webkit: WebKitBrowser.launch }[engine];
  try {
    const browser = await launcher({ width, height, scale });
    browser.engine = engine;
    return browser;
  } catch (e) {
    notStarted[engine] = e;
    throw e;
  }
}

// The same suite once per engine.
function forEachEngine(suite) {
  for (const engine of names) describe(engine, () => suite(engine));
}

module.exports = { names, cannot, knownFault, launch, forEachEngine };
