// Where the browser refuses the lesson's WebAssembly (an engine too old for
// 'wasm-unsafe-eval', or a school's policy), the page says so in Japanese
// and in English instead of staying a plain green screen. The page's own
// policy without 'wasm-unsafe-eval' is that refusal, in every engine.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { launch, forEachEngine, pageFile } = require("./lib/lesson_page");

const refusing = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "lesson-refused-")), "linear-lesson.html");
const page = fs.readFileSync(pageFile, "utf8");
const policy = page.match(/<meta http-equiv="Content-Security-Policy" content="[^"]*"/)[0];
fs.writeFileSync(refusing, page.replace(policy, policy.replace(" 'wasm-unsafe-eval'", "")));

forEachEngine(engine => {
  let browser;
  after(() => browser && browser.close());

  test("with its WebAssembly refused the page says so, in Japanese and in English", async () => {
    assert.ok(!policy.replace(" 'wasm-unsafe-eval'", "").includes("wasm"), "the copy's policy refuses WebAssembly");
    browser = await launch({ engine });
    const tab = await browser.newPage();
    await tab.goto("file://" + refusing, { waitUntil: "load" });
    await tab.waitForFunction(() => getComputedStyle(document.getElementById("refused")).display !== "none",
                              { timeout: 20000 });
    const shown = await tab.evaluate(() => {
      const notice = document.getElementById("refused");
      const r = notice.getBoundingClientRect();
      return { japanese: notice.innerText.includes("このブラウザーでは、この授業を動かせません"),
               english: notice.innerText.includes("This browser cannot run the lesson"),
               onScreen: r.width > 0 && r.height > 0,
               window: getComputedStyle(document.getElementById("window")).display,
               started: window.llFirstPaint !== undefined };
    });
    assert.deepEqual(shown, { japanese: true, english: true, onScreen: true, window: "none", started: false });
  });
});
