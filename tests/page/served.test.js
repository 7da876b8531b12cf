// The same file from a plain static web server: it starts and runs there as
// from a file URL, and asks the server for nothing but itself.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const http = require("http");
const { launch, open, forEachEngine, pageFile } = require("./lib/lesson_page");

forEachEngine(engine => {
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    if (request.url !== "/linear-lesson.html") { response.writeHead(404); response.end(); return; }
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    response.end(fs.readFileSync(pageFile));
  });
  let browser;
  after(async () => { if (browser) await browser.close(); server.close(); });

  test("served over http, the page asks for itself only and runs a lesson", async () => {
    await new Promise(r => server.listen(0, "127.0.0.1", r));
    const url = `http://127.0.0.1:${server.address().port}/linear-lesson.html`;
    browser = await launch({ engine });
    const lesson = await open(browser, url);
    await lesson.setSpeed(10);
    await lesson.click("a1");
    await lesson.waitForIdle();
    const outside = (await lesson.requests()).filter(u => u !== url && !u.startsWith("data:"));
    assert.deepEqual({ asked, outside, minute: await lesson.value("Text1"), errors: await lesson.errors() },
                     { asked: ["/linear-lesson.html"], outside: [], minute: " 80", errors: [] });
  });
});
