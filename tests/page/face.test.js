// The page carries its own face, cut down to the characters it can show:
// every character the page shows, its key sheet and its notices included,
// is in that face, in every engine; and the build's check fails on a text
// with a character the face lacks.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");
const { launch, open, forEachEngine, pageFile } = require("./lib/lesson_page");

const root = path.resolve(__dirname, "../..");
const pageFaces = path.join(root, "src/page/page_faces.py");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "lesson-face-"));
const face = path.join(work, "face.woff2");
fs.writeFileSync(face, Buffer.from(fs.readFileSync(pageFile, "utf8").match(/base64,([A-Za-z0-9+/=]+)\)/)[1], "base64"));
const noMarkup = path.join(work, "empty.html");
fs.writeFileSync(noMarkup, "");

// The build's own check, over `text`: its exit status and what it said.
function check(text) {
  const texts = path.join(work, "texts.txt");
  fs.writeFileSync(texts, text);
  const run = spawnSync("/usr/bin/python3", [pageFaces, face, texts, noMarkup, path.join(work, "measures.json")],
                        { encoding: "utf8" });
  return { status: run.status, said: run.stderr.trim() };
}

test("the build's check fails on a character the face lacks, and names it", () => {
  assert.deepEqual(check("停止\n"), { status: 0, said: "" });
  const lacking = check("停止\n鬱\n");
  assert.equal(lacking.status, 1);
  assert.match(lacking.said, /lacks 1 character\(s\) the page can show: 鬱 \(U\+9B31\)/);
});

forEachEngine(engine => {
  let browser;
  after(() => browser && browser.close());

  test("every character the page shows is in its face: the window, the speed list, the key sheet, the notices", async () => {
    browser = await launch({ engine });
    const lesson = await open(browser);
    await lesson.page.keyboard.press("F1");
    await lesson.page.waitForFunction(() => document.getElementById("cover").style.display === "");
    const shown = await lesson.page.evaluate(() => {
      const parts = [document.title, document.getElementById("window").textContent,
                     document.getElementById("cover").textContent, document.getElementById("ended").textContent,
                     document.getElementById("refused").textContent,
                     ...[...document.querySelectorAll("input")].map(e => e.value)];
      return parts.join("\n");
    });
    assert.ok(shown.includes("キー操作") && shown.includes("表示速度"), "the key sheet and the window were read");
    assert.deepEqual(check(shown), { status: 0, said: "" });
  });
});
