// The action menu in the page, by pointer events: by the mouse, and by a
// finger where the driver gives one. Held open on the title, each entry is
// checked by what it does, also inside a run's wait; a press beside it
// closes it and reaches nothing under it, Esc closes it, a greyed entry
// does nothing, and until it is opened the window shows as designed. Open,
// it is the desktop's menu (grab-window --state menu) but for glyph edges.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { PNG } = require("pngjs");
const { launch, open, forEachEngine, cannot, knownFault } = require("./lib/lesson_page");
const { differingClusters, largeClusters, described } = require("./lib/pixel_clusters");
const { desktopGrab } = require("./lib/desktop_grab");

const TITLE = [38, 21];                   // on 「１次関数の利用」, window pixels
const sleep = ms => new Promise(r => setTimeout(r, ms));

// A window pixel on the viewport.
async function client(l, [x, y]) {
  return l.page.evaluate(([x, y]) => {
    const r = document.getElementById("window").getBoundingClientRect();
    return [r.left + x * LL.scale, r.top + y * LL.scale];
  }, [x, y]);
}

// Down at a window pixel for `ms`, then up, by the mouse or a finger.
async function press(l, how, point, ms) {
  const [x, y] = await client(l, point);
  if (how === "touch") {
    await l.page.touchscreen.touchStart(x, y);
    if (ms) await sleep(ms);
    await l.page.touchscreen.touchEnd();
  } else {
    await l.page.mouse.move(x, y);
    await l.page.mouse.down();
    if (ms) await sleep(ms);
    await l.page.mouse.up();
  }
}

const menuOpen = l => l.page.evaluate(() => document.getElementById("action-menu").style.display === "");

async function openMenu(l, how) {
  const hold = await l.page.evaluate(() => LL.menuHoldMilliseconds);
  await press(l, how, TITLE, hold + 250);
  await l.page.waitForFunction(() => document.getElementById("action-menu").style.display === "", { timeout: 5000 });
}

// An entry's middle, found by its keys as the key sheet writes them, and whether it is greyed.
function entry(l, keys) {
  return l.page.evaluate(keys => {
    const run = [...document.querySelectorAll("#action-menu svg svg")].find(e => e.textContent === keys);
    if (!run) return null;
    const [x, y, w, h] = ["x", "y", "width", "height"].map(a => Number(run.getAttribute(a)));
    return { at: [x + w / 2, y + h / 2], fill: run.querySelector("text").getAttribute("fill") };
  }, keys);
}

// Every queued command taken, by a waiting run or by none, and shown.
async function settled(l) {
  await l.page.waitForFunction(() => LL.queue.length === 0 && (LL.wake || !LL.busy));
  await l.page.evaluate(() => LL.flush());
}

// Opens the menu and chooses the entry of `keys`; the menu is closed after.
async function choose(l, how, keys) {
  await openMenu(l, how);
  const found = await entry(l, keys);
  assert.ok(found, `the menu has an entry for ${keys}`);
  await press(l, how, found.at, 0);
  assert.equal(await menuOpen(l), false, `the menu closes on ${keys}`);
  await settled(l);
}

async function stroke(l, points) {
  const at = p => client(l, [322 + p[0], 90 + p[1]]);
  await l.page.mouse.move(...await at(points[0]));
  await l.page.mouse.down();
  for (const p of points.slice(1)) await l.page.mouse.move(...await at(p), { steps: 4 });
  await l.page.mouse.up();
  await settled(l);
}

const traceHiddenCue = l => l.page.evaluate(() => [...document.querySelectorAll("#items text")]
  .some(t => t.textContent === "グラフを隠しています" && t.closest("svg").style.display !== "none"));
const namesShown = l => l.page.evaluate(() => [...document.querySelectorAll("#gamen .lines > svg")]
  .filter(e => e.style.display !== "none").length);
const minuteFace = l => l.page.evaluate(() => getComputedStyle(document.getElementById("Text1")).backgroundColor);
const cover = l => l.page.evaluate(() => {
  const c = document.getElementById("cover");
  return c.style.display === "" ? (c.querySelector("svg svg") ? "key sheet" : "black") : "none";
});
const full = l => l.page.evaluate(() => !!document.fullscreenElement);

// Whether two pictures of the window are the same. Where the engine sets
// the time axis's round end a pixel longer whenever it paints the panel
// again (a focus leaving it does), those pixels alone may differ.
function same(engine, a, b) {
  const end = knownFault(engine, "repaintedEnds") ? [968, 524, 978, 536] : null;
  for (let y = 0; y < a.height; y++) for (let x = 0; x < a.width; x++) {
    const i = (y * a.width + x) * 4;
    if (a.data[i] === b.data[i] && a.data[i + 1] === b.data[i + 1] && a.data[i + 2] === b.data[i + 2]) continue;
    if (!end || x < end[0] || x > end[2] || y < end[1] || y > end[3]) return false;
  }
  return true;
}

forEachEngine(engine => {
  let browser, l;
  before(async () => { browser = await launch({ engine }); l = await open(browser); });
  after(() => browser && browser.close());
  // WebKit's driver gives no finger: there the mouse stands for it.
  const ways = cannot(engine, "touch") ? ["mouse"] : ["mouse", "touch"];

  for (const how of ways) {
    test(`by ${how}: pause, the trace, the names, the ink, the key sheet and the black screen`, async t => {
      if (cannot(engine, "touch")) t.diagnostic(`by mouse only: ${cannot(engine, "touch")}`);
      await l.navigated();
      const designedFace = await minuteFace(l);
      const seen = {};
      await choose(l, how, "P  Pause");
      seen.paused = await minuteFace(l) !== designedFace;
      await choose(l, how, "P  Pause");
      seen.resumed = await minuteFace(l) === designedFace;
      await choose(l, how, "H");
      seen.hidden = await traceHiddenCue(l);
      await choose(l, how, "H");
      seen.shownAgain = !(await traceHiddenCue(l));
      await l.setSpeed(0);
      await l.click("abus1");
      await l.waitForIdle();
      await choose(l, how, "L");
      seen.names = await namesShown(l);
      await l.click("Command5");
      await stroke(l, [[450, 100], [600, 100]]);
      const ink = [];
      for (const keys of ["Ctrl+Z", "Ctrl+Y  Ctrl+Shift+Z", "Delete", "Ctrl+Z"]) {
        await choose(l, how, keys);
        ink.push((await l.drawn([[525, 100]]))[0]);
      }
      seen.ink = ink;
      const covers = [];
      for (const keys of ["F1", ".  B"]) {
        await choose(l, how, keys);
        covers.push(await cover(l));
        await press(l, how, [500, 300], 0); // a tap takes it away
        covers.push(await cover(l));
      }
      seen.covers = covers;
      assert.deepEqual(seen, { paused: true, resumed: true, hidden: true, shownAgain: true, names: 2,
                               ink: ["#FFFF00", "#FF0000", "#FFFF00", "#FF0000"],
                               covers: ["key sheet", "none", "black", "none"] });
    });

    test(`by ${how}: full screen on and off, Esc's entry greyed in the window`, async () => {
      await l.navigated();
      const left = await l.windowedWaiter();
      const seen = [];
      await openMenu(l, how);
      const esc = await entry(l, "Esc");
      await press(l, how, esc.at, 0);
      seen.push(await menuOpen(l)); // greyed: nothing, and the menu stays
      await l.page.keyboard.press("Escape");
      await l.page.waitForFunction(() => document.getElementById("action-menu").style.display === "none");
      for (const [keys, on] of [["F  F11", true], ["Esc", false], ["F5", true], ["F  F11", false]]) {
        await choose(l, how, keys);
        // Once the window is fitted to the screen: the next hold is aimed by that fit.
        if (on) await l.page.waitForFunction(() => {
          const r = document.getElementById("window").getBoundingClientRect();
          const s = Math.min(innerWidth / 1018, innerHeight / 662);
          return document.fullscreenElement && Math.abs(r.left - (innerWidth - 1018 * s) / 2) < 1
                 && Math.abs(r.top - (innerHeight - 662 * s) / 2) < 1;
        });
        else await left();
        seen.push(await full(l));
      }
      assert.deepEqual(seen, [true, true, false, true, false]);
    });

    test(`by ${how}: inside a manual run's wait 次 steps on and back steps back; 次 is greyed with no run`, async () => {
      await l.navigated();
      await openMenu(l, how);
      const greyed = await entry(l, "PageDown  →");
      await press(l, how, greyed.at, 0);
      const stillOpen = await menuOpen(l);
      await press(l, how, [900, 600], 0); // beside it: it closes
      await l.click("a2");
      await l.waitForWait(1);
      await choose(l, how, "PageDown  →");
      await l.waitForWait(2);
      await choose(l, how, "PageDown  →");
      await l.waitForWait(3);
      await choose(l, how, "PageUp  ←");
      await l.waitForWait(2);
      assert.deepEqual([stillOpen, await l.value("Text1"), await l.disabled("tugihe")], [true, " 2", false]);
    });

    test(`by ${how}: inside an automatic run's wait the pause holds the run, and again lets it go`, async () => {
      await l.navigated();
      await l.setSpeed(100);
      await l.click("a1");
      await l.page.waitForFunction(() => { LL.flush(); return Number(document.getElementById("Text1").value) >= 2; });
      await choose(l, how, "P  Pause");
      const held = await l.value("Text1");
      await sleep(600);
      const still = await l.value("Text1");
      await choose(l, how, "P  Pause");
      await l.waitForIdle();
      await settled(l);
      assert.deepEqual([still, await l.value("Text1")], [held, " 80"]);
    });

    test(`by ${how}: a short press opens nothing; a press beside the menu or Esc closes it, doing nothing else; the window as designed before and after`, async () => {
      await l.navigated();
      // What the driver's pointer arrives as: a finger must come as one.
      await l.page.evaluate(() => {
        window.llPointers = new Set();
        document.addEventListener("pointerdown", e => llPointers.add(e.pointerType), true);
      });
      const designed = (await l.grab()).png;
      await press(l, how, TITLE, 50);
      await sleep(await l.page.evaluate(() => LL.menuHoldMilliseconds + 200));
      const seen = { shortPress: await menuOpen(l), unchanged: same(engine, (await l.grab()).png, designed) };
      await openMenu(l, how);
      seen.drawn = !same(engine, (await l.grab()).png, designed);
      await press(l, how, [448, 616], 0); // on グラフ's check box, beside the menu
      await sleep(200);
      await settled(l);
      seen.closedBeside = !(await menuOpen(l));
      seen.traceBoxTicked = await l.page.$eval('[id="sen"] input', e => e.checked);
      await openMenu(l, how);
      await l.page.keyboard.press("Escape");
      seen.closedByEsc = !(await menuOpen(l));
      seen.afterwards = same(engine, (await l.grab()).png, designed);
      seen.pointers = await l.page.evaluate(() => [...llPointers]);
      assert.deepEqual(seen, { shortPress: false, unchanged: true, drawn: true, closedBeside: true, traceBoxTicked: true,
                               closedByEsc: true, afterwards: true, pointers: [how] });
    });
  }

  test("the menu is the desktop's, but for glyph edges", async () => {
    const desktop = PNG.sync.read(desktopGrab(["--state", "menu"]).png);
    await l.navigated();
    await openMenu(l, "mouse");
    await l.page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
    const page = PNG.sync.read(Buffer.from(await l.page.screenshot({ type: "png" })));
    await l.page.keyboard.press("Escape");
    assert.deepEqual([page.width, page.height], [desktop.width, desktop.height]);
    const { clusters } = differingClusters(page, desktop);
    assert.deepEqual(largeClusters(clusters).map(described), []);
  });

  test("the copy entry puts the window's picture on the clipboard", { skip: cannot(engine, "clipboardRead") }, async () => {
    await l.navigated();
    await browser.defaultBrowserContext().overridePermissions("file://", ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    await choose(l, "mouse", "Ctrl+C");
    const size = await l.page.waitForFunction(async () => {
      try {
        const [item] = await navigator.clipboard.read();
        const bitmap = await createImageBitmap(await item.getType("image/png"));
        return [bitmap.width, bitmap.height];
      } catch { return null; }
    }, { polling: 100, timeout: 10000 }).then(h => h.jsonValue());
    assert.ok(size[0] >= 1018 && size[1] >= 662, String(size));
  });
});
