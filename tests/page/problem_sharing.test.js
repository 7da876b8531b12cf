// A problem from outside in the page: a link opens it at start and when the
// fragment changes, in every engine, and from the offline site with the
// network cut; a broken link or file is refused with the reader's words and
// the lesson keeps its problem; saved as a download and opened again by the
// file chooser it is the same problem; the sharing sheet's QR code reads
// back to its link, and from the one-file page the sheet offers the file.
// What problem the window holds is read as the teacher sees it: T shows its
// title and text.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { launch, open, forEachEngine, pageFile, pageUrl } = require("./lib/lesson_page");

const brothers = {
  format: "linear-lesson problem", version: 1, title: "兄と弟", text: "弟が家を出て 12 分後に、兄が自転車で追いかけました。",
  note: "kept when saved again",
  road: { metres: 3600, top: "図書館", bottom: "家" }, minutes: 60, clock: "弟が出発してからの時間",
  movers: [{ name: "弟", start: { minute: 0, metres: 0 }, legs: [{ speed: 60, to: 3600 }] },
           { name: "兄", start: { minute: 12, metres: 0 }, legs: [{ speed: 180, to: 3600 }] }],
};
const race = { ...brothers, title: "800 m の競走", text: "", road: { metres: 800, top: "ゴール", bottom: "スタート" },
               minutes: 8, clock: "スタートしてからの時間",
               movers: [{ name: "歩く", start: { minute: 0, metres: 0 }, legs: [{ speed: 100, to: 800 }] }] };
const fragment = problem => "#problem=" + Buffer.from(JSON.stringify(problem)).toString("base64url");
// The shorter form: the file deflated first, as the browser's CompressionStream writes it.
const deflated = bytes => "#z=" + zlib.deflateRawSync(bytes).toString("base64url");
const shortFragment = problem => deflated(Buffer.from(JSON.stringify(problem)));

// The texts the cover shows, once it is up, then the cover taken away.
async function coverTexts(lesson) {
  await lesson.page.waitForFunction(() => document.getElementById("cover").style.display === "", { timeout: 20000 });
  const texts = await lesson.page.$$eval("#cover .run", runs => runs.map(r => r.textContent));
  await lesson.page.keyboard.press("x");
  await lesson.page.waitForFunction(() => document.getElementById("cover").style.display === "none");
  return texts;
}
// A sheet of text as the cover shows it: its title, and its body's lines
// joined again.
const titleAndBody = texts => [texts[0], texts.slice(1, -1).join("")];
// The window's problem as T shows it.
async function shownProblem(lesson) {
  await lesson.waitForIdle();
  await lesson.page.keyboard.press("t");
  return titleAndBody(await coverTexts(lesson));
}

forEachEngine(engine => {
  let browser;
  after(() => browser && browser.close());

  test("a link opens its problem at start and when the fragment changes; a broken one is refused and the lesson stays", async () => {
    browser = await launch({ engine });
    const lesson = await open(browser, pageUrl + fragment(brothers));
    assert.deepEqual(await shownProblem(lesson), ["兄と弟", "弟が家を出て 12 分後に、兄が自転車で追いかけました。"]);

    await lesson.page.evaluate(f => { location.hash = f; }, fragment(race));
    assert.deepEqual(await shownProblem(lesson), ["800 m の競走", "この問題には問題文がありません。"]);

    const cut = fragment(brothers).slice(0, -7);
    await lesson.page.evaluate(f => { location.hash = f; }, cut);
    const refused = await coverTexts(lesson);
    assert.equal(refused[0], "この問題は開けません");
    assert.match(refused.slice(1, -1).join(""), /JSON として読めません|こわれています/);
    await lesson.page.evaluate(f => { location.hash = f; }, fragment({ ...brothers, movers: [] }));
    assert.match((await coverTexts(lesson)).slice(1, -1).join(""), /動くもの：\[ \] で囲んで 1 つから 3 つまで/);
    assert.deepEqual(await shownProblem(lesson), ["800 m の競走", "この問題には問題文がありません。"]);
    // The shorter form opens too; one that inflates past 64 KiB is refused
    // as too large, one damaged as broken.
    await lesson.page.evaluate(f => { location.hash = f; }, shortFragment(brothers));
    assert.deepEqual(await shownProblem(lesson), ["兄と弟", "弟が家を出て 12 分後に、兄が自転車で追いかけました。"]);
    await lesson.page.evaluate(f => { location.hash = f; }, deflated(Buffer.alloc(10 * 1024 * 1024, 32)));
    assert.deepEqual(titleAndBody(await coverTexts(lesson)), ["この問題は開けません", "問題のファイルが大きすぎます（64 KiB まで）。"]);
    await lesson.page.evaluate(f => { location.hash = f; }, "#z=" + Buffer.from("not deflated at all").toString("base64url"));
    assert.match(titleAndBody(await coverTexts(lesson))[1], /こわれています/);
    assert.deepEqual(await shownProblem(lesson), ["兄と弟", "弟が家を出て 12 分後に、兄が自転車で追いかけました。"]);

    // A name of markup is shown as text, never taken for markup.
    await lesson.page.evaluate(f => { location.hash = f; }, fragment({ ...race, title: "<b>太字</b>" }));
    assert.deepEqual(await shownProblem(lesson), ["<b>太字</b>", "この問題には問題文がありません。"]);
    assert.equal(await lesson.page.evaluate(() => document.querySelectorAll("#cover b").length), 0);
    assert.deepEqual(await lesson.errors(), []);
  });

  test("from the one-file page the sharing sheet offers the file instead, and says why", async () => {
    if (!browser) browser = await launch({ engine });
    const lesson = await open(browser);
    await lesson.page.keyboard.press("s");
    await lesson.page.waitForFunction(() => document.querySelector("#cover .share-sheet") !== null);
    const sheet = await lesson.page.$eval("#cover .share-sheet", s => ({
      why: s.querySelector(".why")?.textContent, code: !!s.querySelector("canvas"),
      buttons: [...s.querySelectorAll("button")].map(b => b.textContent) }));
    assert.deepEqual(sheet, { why: "このページはファイルとして開かれているので、ほかの人が開けるアドレスがありません。"
                                   + "リンクのかわりに、問題をファイルに保存して渡してください。",
                              code: false, buttons: ["ファイルに保存…", "ファイルを開く…", "閉じる"] });
  });
});

// The site's folder, served as a school's server would.
const siteDir = path.join(path.dirname(pageFile), "site");
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".webmanifest": "application/manifest+json",
                ".svg": "image/svg+xml", ".png": "image/png" };
const server = http.createServer((request, response) => {
  const name = request.url === "/" ? "index.html" : decodeURIComponent(request.url.slice(1).split("?")[0]);
  const file = path.join(siteDir, name);
  if (name.includes("..") || !fs.existsSync(file)) { response.writeHead(404); response.end(); return; }
  response.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream", "Cache-Control": "no-cache" });
  response.end(fs.readFileSync(file));
});
let chromium, origin;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "lesson-problems-"));
before(async () => {
  await new Promise(r => server.listen(0, "127.0.0.1", r));
  origin = `http://127.0.0.1:${server.address().port}`;
  chromium = await launch();
});
after(async () => {
  if (chromium) await chromium.close();
  server.closeAllConnections();
  server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

test("saved as a download and opened again by the file chooser, it is the same problem; a file too large is refused", async () => {
  const lesson = await open(chromium, pageUrl + fragment(brothers));
  assert.equal((await shownProblem(lesson))[0], "兄と弟");
  const downloads = path.join(scratch, "downloads");
  fs.mkdirSync(downloads);
  const cdp = await lesson.page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await lesson.page.keyboard.down("Control");
  await lesson.page.keyboard.press("s");
  await lesson.page.keyboard.up("Control");
  const saved = path.join(downloads, "兄と弟.json");
  for (let i = 0; i < 100 && !fs.existsSync(saved); i++) await new Promise(r => setTimeout(r, 100));
  assert.deepEqual(JSON.parse(fs.readFileSync(saved, "utf8")), brothers);

  const again = await open(chromium);
  assert.equal((await shownProblem(again))[0], "Ａさん、Ｂさんとバス");
  const choose = async file => {
    const [chooser] = await Promise.all([again.page.waitForFileChooser(), (async () => {
      await again.page.keyboard.down("Control");
      await again.page.keyboard.press("o");
      await again.page.keyboard.up("Control");
    })()]);
    await chooser.accept([file]);
  };
  await choose(saved);
  await again.page.waitForFunction(() => LL.queue.length === 0 && !LL.busy);
  assert.deepEqual(await shownProblem(again), await shownProblem(lesson));

  const large = path.join(scratch, "large.json");
  fs.writeFileSync(large, " ".repeat(64 * 1024 + 1));
  await choose(large);
  assert.deepEqual(titleAndBody(await coverTexts(again)), ["この問題は開けません", "問題のファイルが大きすぎます（64 KiB まで）。"]);
  assert.equal((await shownProblem(again))[0], "兄と弟");
});

test("the sharing sheet's QR code reads back to its link, which opens the problem, also offline from the site", async () => {
  const lesson = await open(chromium, origin + "/" + fragment(brothers));
  await lesson.page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  assert.equal((await shownProblem(lesson))[0], "兄と弟");
  await lesson.page.keyboard.press("s");
  await lesson.page.waitForFunction(() => document.querySelector("#cover .share-sheet canvas") !== null);
  const link = await lesson.page.$eval("#cover .share-sheet textarea", t => t.value);
  // The shorter form, where the browser deflates: about half as long.
  assert.ok(link.startsWith(origin + "/#z="), link);
  assert.ok(link.length < (origin + fragment(brothers)).length * 0.8, `${link.length} characters`);
  const side = await lesson.page.$eval("#cover .share-sheet canvas", c => c.getBoundingClientRect().width);
  assert.ok(side >= 560, `the code is ${side} px across on a 1018 × 662 screen`);
  const shot = path.join(scratch, "sheet.png");
  fs.writeFileSync(shot, await lesson.page.screenshot({ type: "png" }));
  const read = execFileSync("zbarimg", ["--raw", "-q", "-Sbinary", shot], { encoding: "utf8", timeout: 30000 }).trim();
  assert.equal(read, link);
  const linked = await open(chromium, link);
  assert.equal((await shownProblem(linked))[0], "兄と弟");
  await linked.page.close();

  // The network cut: the kept page opens the link.
  const workers = chromium.targets().filter(t => t.type() === "service_worker" && t.url().startsWith(origin));
  for (const target of [lesson.page.target(), ...workers]) {
    const s = await target.createCDPSession();
    await s.send("Network.enable");
    await s.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
  await lesson.navigated(() => lesson.page.goto(origin + "/index.html" + fragment(race), { waitUntil: "load" }));
  assert.equal((await shownProblem(lesson))[0], "800 m の競走");
  await lesson.navigated(() => lesson.page.goto(origin + "/" + shortFragment({ ...race, title: "短い形" }), { waitUntil: "load" }));
  assert.equal((await shownProblem(lesson))[0], "短い形");
  assert.deepEqual(await lesson.errors(), []);
});
