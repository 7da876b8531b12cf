// The page for a pupil with a screen reader, and against the web's
// accessibility rules (WCAG 2.2 A and AA, as axe-core checks them): in
// Chromium and Firefox, on the first screen, during a run, paused, in memo
// mode, over the key sheet, in full screen and as the offline site's page.
// Only the designed colours may fail contrast, and in the high-contrast look
// (the system asking for more contrast) nothing fails. In Chromium, the
// accessibility tree names every control in Japanese, Tab moves in the
// designed order with the focus always shown, and a manual run driven by
// keys alone is told sentence by sentence in the live region.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const http = require("http");
const path = require("path");
const { launch, open, forEachEngine, pageFile } = require("./lib/lesson_page");

const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
const kRules = { runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] },
                 resultTypes: ["violations"] };
// What the design fails, kept as designed: in contrast, the manual frame's
// red caption on its cyan (2.9:1, where its large bold text needs 3:1); in
// target size, the pen buttons, two rows 16 pixels apart.
const kDesignedColours = [["#c00000", "#00c0c0"]];
const designed = (rule, node) =>
  (rule === "color-contrast" && kDesignedColours.some(([fg, bg]) => node.colours[0] === fg && node.colours[1] === bg))
  || (rule === "target-size" && node.pen);

// axe's violations on the page as it stands: each rule with its elements
// and, for contrast, the colours it measured.
async function violations(page) {
  if (!(await page.evaluate(() => typeof axe !== "undefined"))) await page.evaluate(axeSource);
  return page.evaluate(async rules => {
    const found = await axe.run(document, rules);
    return found.violations.map(v => ({
      rule: v.id,
      nodes: v.nodes.map(n => {
        const data = (n.any[0] && n.any[0].data) || {};
        return { target: n.target.join(" "), colours: [data.fgColor, data.bgColor], pen: / name="pen"/.test(n.html) };
      }),
    }));
  }, kRules);
}
// What is left once the design's own failures are set aside.
const beyondDesign = (found, kept = designed) =>
  found.map(v => ({ ...v, nodes: v.nodes.filter(n => !kept(v.rule, n)) })).filter(v => v.nodes.length > 0);

// The offline site's folder, served as a plain static server would.
function serveSite() {
  const siteDir = path.join(path.dirname(pageFile), "site");
  const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".webmanifest": "application/manifest+json",
                  ".svg": "image/svg+xml", ".png": "image/png" };
  return http.createServer((request, response) => {
    const name = request.url === "/" ? "index.html" : decodeURIComponent(request.url.slice(1).split("?")[0]);
    const file = path.join(siteDir, name);
    if (name.includes("..") || !fs.existsSync(file)) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" });
    response.end(fs.readFileSync(file));
  });
}

async function settled(l) {
  await l.page.waitForFunction(() => LL.queue.length === 0 && (LL.wake || !LL.busy));
  await l.page.evaluate(() => LL.flush());
}

forEachEngine(engine => {
  let browser, server;
  const axeEngine = engine !== "webkit";
  before(async () => {
    if (!axeEngine) return;
    browser = await launch({ engine });
    server = serveSite();
    await new Promise(r => server.listen(0, "127.0.0.1", r));
  });
  after(async () => {
    if (browser) await browser.close();
    if (server) { server.closeAllConnections(); server.close(); }
  });

  test("axe finds nothing but the designed colours in any state, and nothing in the high-contrast look",
       { skip: !axeEngine && "axe is driven through puppeteer, in Chromium and Firefox" }, async () => {
    const l = await open(browser);
    const found = {};
    const look = async state => { found[state] = beyondDesign(await violations(l.page)); };
    await look("first screen");
    await l.setSpeed("250");
    await l.click("a1");
    await l.waitForWait(3);
    await look("run in progress");
    await l.page.keyboard.press("p");
    await settled(l);
    await look("paused run");
    await l.page.keyboard.press("p");
    await l.click("syoki");
    await settled(l);
    await l.click("Command5");
    await settled(l);
    await look("memo mode");
    await l.click("Command5");
    await settled(l);
    await l.page.keyboard.press("F1");
    await l.page.waitForFunction(() => document.getElementById("cover").style.display !== "none");
    await look("key sheet");
    await l.page.keyboard.press("Escape");
    await l.page.waitForFunction(() => document.getElementById("cover").style.display === "none");
    await l.page.keyboard.press("f");
    await l.page.waitForFunction(() => document.fullscreenElement);
    await look("full screen");
    await l.page.evaluate(() => document.exitFullscreen());
    const site = await open(browser, `http://127.0.0.1:${server.address().port}/`);
    found["offline site"] = beyondDesign(await violations(site.page));
    await site.page.close();
    if (engine === "chromium") {
      // The system asks for more contrast: the design's colours are mended too.
      const cdp = await l.page.createCDPSession();
      await cdp.send("Emulation.setEmulatedMedia", { features: [{ name: "prefers-contrast", value: "more" }] });
      await l.click("Command5");
      await settled(l);
      found["high contrast, memo mode"] = beyondDesign(await violations(l.page), (rule, node) => rule === "target-size" && node.pen);
    }
    await l.page.close();
    const expected = Object.fromEntries(Object.keys(found).map(state => [state, []]));
    assert.deepEqual(found, expected);
  });

  test("the accessibility tree names every control in Japanese, with its role and the panel's description",
       { skip: engine !== "chromium" && "read through Chromium's DevTools Accessibility domain" }, async () => {
    const l = await open(browser);
    const tree = await l.page.accessibility.snapshot({ interestingOnly: false });
    const nodes = [];
    const walk = n => { nodes.push(n); (n.children || []).forEach(walk); };
    walk(tree);
    const named = (role, name) => nodes.find(n => n.role === role && n.name === name);
    const expected = [
      ["button", "Ａさん（自動）"], ["button", "Ａさん・バス（手動）"], ["button", "次"], ["button", "初期画面"],
      ["button", "終了"], ["button", "メモ"], ["checkbox", "グラフ"], ["checkbox", "シミュレーション"],
      ["checkbox", "位置"], ["checkbox", "位置の値"], ["checkbox", "時間"], ["checkbox", "時間の値"],
      ["radio", "細字の赤色"], ["radio", "太字の消しゴム"], ["textbox", "Ａさんが出発してからの時間（分）"],
      ["textbox", "表示速度"], ["textbox", "位置の値（m）"], ["group", "自動"], ["group", "手動"],
      ["group", "グラフの図"], ["application", "３.１次関数 (by Tavrel)"],
    ];
    assert.deepEqual(expected.filter(([role, name]) => !named(role, name)), []);
    assert.ok(nodes.some(n => n.role === "status"), "the live region");
    assert.match(named("group", "グラフの図").description, /^グラフ。横軸は時間、0分から80分。縦軸は駅からの道のり、0 mから4000 m。線はありません。/);
    // Nothing a control shows goes unnamed.
    const unnamed = nodes.filter(n => ["button", "checkbox", "radio", "textbox"].includes(n.role) && !n.name);
    assert.deepEqual(unnamed, []);
    await l.page.close();
  });

  test("Tab goes in the designed order, the focus always shown; a manual run by keys alone is told step by step",
       { skip: engine !== "chromium" && "read through Chromium's DevTools Accessibility domain" }, async () => {
    const l = await open(browser);
    await l.page.bringToFront();
    // From the panel, which holds the focus at first, every enabled control
    // in turn (the pens are disabled until memo mode).
    const order = [];
    const shown = [];
    for (let i = 0; i < 24; i++) {
      await l.page.keyboard.press("Tab");
      const [id, marked] = await l.page.evaluate(() => {
        const e = document.activeElement;
        const control = e.closest("[id]") || { id: e.tagName };
        const s = getComputedStyle(e), after = getComputedStyle(e, "::after");
        const marked = (s.outlineStyle !== "none" && parseFloat(s.outlineWidth) > 0)
                       || (after.content !== "none" && after.content !== "normal");
        return [control.id, marked];
      });
      order.push(id);
      if (!marked) shown.push(id);
    }
    assert.deepEqual(order, ["end", "a1", "Text1", "Combo1", "ab1", "syoki", "iti", "a2", "ab2", "jikan", "Text2",
                             "atai", "sen", "b1", "bus1", "abus1", "b2", "bus2", "abus2", "atai2", "Text3", "Text4",
                             "sim", "Command5"]);
    assert.deepEqual(shown, [], "focused with no mark");

    // The live region's every sentence, as a screen reader hears them.
    await l.page.evaluate(() => {
      window.heard = [];
      new MutationObserver(() => heard.push(document.getElementById("spoken").textContent))
        .observe(document.getElementById("spoken"), { childList: true, characterData: true, subtree: true });
    });
    await l.page.focus('[id="a2"]');
    await l.page.keyboard.press("Enter");
    await l.waitForWait(1);
    for (let m = 2; m <= 3; m++) {
      await l.page.keyboard.press("PageDown");
      await l.waitForWait(m);
    }
    await l.page.keyboard.press("PageUp");
    await l.waitForWait(2);
    await l.page.keyboard.press("h");
    await settled(l);
    const description = await l.page.evaluate(() => document.getElementById("panel-text").textContent);
    await l.page.keyboard.press("h");
    await settled(l);
    const heard = await l.page.evaluate(() => heard.filter(s => s !== "").map(s => s.replace(/\u200b/g, "")));
    // Minute 0 of a manual run passes unheld: it is told with minute 1.
    assert.deepEqual(heard, ["Ａさん、手動で始めます。「次」で1分進みます。　0分　Ａさん 4000 m　1分　Ａさん 3950 m",
                             "2分　Ａさん 3900 m", "3分　Ａさん 3850 m", "1分戻りました。　2分　Ａさん 3900 m", "グラフを隠しました。",
                             "グラフを表示しました。"]);
    assert.match(description, /いま2分。線は隠しています。/);
    const tree = await l.page.accessibility.snapshot({ interestingOnly: true });
    const panel = JSON.stringify(tree).match(/"name":"グラフの図","description":"([^"]*)"/);
    assert.match(panel[1], /Ａさんの線、0分 4000 mから2分 3900 mまで。/);
    await l.page.close();
  });
});
