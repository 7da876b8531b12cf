// The offline app's folder, served by a plain static web server as a
// school's would be: its worker installs and keeps it, so that with the
// network cut a reload still runs a lesson; a new build replaces the kept
// one on the next visit while online; Chromium finds the manifest valid and
// the app installable; nothing is asked of any other origin; and where the
// network takes requests but never answers, the kept copy opens.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const http = require("http");
const path = require("path");
const { launch, open, forEachEngine, pageFile } = require("./lib/lesson_page");

const siteDir = path.join(path.dirname(pageFile), "site");
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".webmanifest": "application/manifest+json",
                ".svg": "image/svg+xml", ".png": "image/png" };
// What the server hands out: the folder as built, or as a later build
// would be, whose page and worker differ.
let build = 1;
const asked = [];
// Answers `request` with the folder's file, as `change` makes its body.
function serve(request, response, change = (name, body) => body) {
  const name = request.url === "/" ? "index.html" : decodeURIComponent(request.url.slice(1).split("?")[0]);
  const file = path.join(siteDir, name);
  if (name.includes("..") || !fs.existsSync(file)) { response.writeHead(404); response.end(); return; }
  response.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream", "Cache-Control": "no-cache" });
  response.end(change(name, fs.readFileSync(file)));
}
const server = http.createServer((request, response) => {
  asked.push(request.url);
  serve(request, response, (name, body) => {
    if (build > 1 && name === "index.html") return Buffer.from(String(body).replace("<title>", `<meta name="build" content="${build}"><title>`));
    if (build > 1 && name === "service-worker.js") return Buffer.from(String(body) + `// build ${build}\n`);
    return body;
  });
});
let browser, origin;
before(async () => {
  await new Promise(r => server.listen(0, "127.0.0.1", r));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await launch();
});
after(async () => { if (browser) await browser.close(); server.close(); server.closeAllConnections(); });

const runsALesson = async lesson => {
  await lesson.setSpeed(10);
  await lesson.click("a1");
  await lesson.waitForIdle();
  return lesson.value("Text1");
};
const reload = async lesson => {
  await lesson.page.reload({ waitUntil: "load" });
  await lesson.page.waitForFunction(() => window.llFirstPaint !== undefined, { timeout: 20000 });
};
const buildShown = lesson => lesson.page.evaluate(() => document.querySelector('meta[name="build"]')?.content || "1");

test("the folder installs as an app, runs offline, and takes a new build on the next online visit", async () => {
  const lesson = await open(browser, origin + "/");
  await lesson.page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });

  const cdp = await lesson.page.createCDPSession();
  const manifest = await cdp.send("Page.getAppManifest");
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  const data = JSON.parse(manifest.data);
  const formGreen = await lesson.page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  const hexToRgb = h => `rgb(${[1, 3, 5].map(i => parseInt(h.slice(i, i + 2), 16)).join(", ")})`;
  assert.deepEqual({ errors: manifest.errors, installabilityErrors, display: data.display, theme: hexToRgb(data.theme_color),
                     named: !!data.name && !!data.short_name, icons: data.icons.map(i => i.sizes) },
                   { errors: [], installabilityErrors: [], display: "fullscreen", theme: formGreen, named: true,
                     icons: ["any", "192x192", "512x512"] });

  // The network cut, for the page and for its worker: the page, the worker's
  // answers and a lesson all from what was kept.
  await browser.waitForTarget(t => t.type() === "service_worker" && t.url().startsWith(origin));
  const sessions = new Map(); // one per target: the cut holds as long as its session
  const network = async offline => {
    const workers = browser.targets().filter(t => t.type() === "service_worker" && t.url().startsWith(origin));
    for (const target of [lesson.page.target(), ...workers]) {
      if (!sessions.has(target)) sessions.set(target, await target.createCDPSession());
      const s = sessions.get(target);
      await s.send("Network.enable");
      await s.send("Network.emulateNetworkConditions", { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    }
  };
  await network(true);
  const servedBefore = asked.length;
  await reload(lesson);
  assert.deepEqual({ minute: await runsALesson(lesson), served: asked.length - servedBefore, errors: await lesson.errors() },
                   { minute: " 80", served: 0, errors: [] });

  // Online again, with a new build on the server: the next visit shows it,
  // and it is what the worker keeps from then on.
  await network(false);
  build = 2;
  await reload(lesson);
  const shownOnline = await buildShown(lesson);
  await lesson.page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).active.scriptURL
                                    && (await caches.keys()).length === 1, { timeout: 20000 });
  await network(true);
  const servedOnline = asked.length;
  await reload(lesson);
  assert.deepEqual([shownOnline, await buildShown(lesson), await runsALesson(lesson), asked.length - servedOnline],
                   ["2", "2", " 80", 0]);

  const outside = (await lesson.requests()).filter(u => !u.startsWith(origin + "/") && !u.startsWith("data:"));
  assert.deepEqual({ outside, errors: await lesson.errors() }, { outside: [], errors: [] });
});

// A school network that is connected but cannot reach the server: the
// connection is taken and never answered. The worker gives up on it after a
// few seconds and opens what it kept, well within the page's wait here.
forEachEngine(engine => {
  let silent = false;
  const held = [];
  const server = http.createServer((request, response) => {
    if (silent) held.push(response);
    else serve(request, response);
  });
  let browser;
  after(async () => { if (browser) await browser.close(); server.closeAllConnections(); server.close(); });

  test("with a server that never answers, a reload opens the kept copy and runs a lesson", async () => {
    await new Promise(r => server.listen(0, "127.0.0.1", r));
    browser = await launch({ engine });
    const lesson = await open(browser, `http://127.0.0.1:${server.address().port}/`);
    await lesson.page.waitForFunction(async () => navigator.serviceWorker.controller !== null
                                      && (await caches.keys()).length === 1, { timeout: 20000 });
    silent = true;
    await lesson.navigated(() => lesson.page.evaluate(() => { location.reload(); }));
    assert.deepEqual({ minute: await runsALesson(lesson), unanswered: held.length > 0, errors: await lesson.errors() },
                     { minute: " 80", unanswered: true, errors: [] });
  });
});
