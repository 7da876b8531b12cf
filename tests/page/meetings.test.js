// The meetings revealed with M in the page, by its pixels: each ring on the
// crossing it marks, the crossing itself left in view, each readout text of
// the document; and each line's 式 on L's second press.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { launch, open, forEachEngine } = require("./lib/lesson_page");

// Ａさん and the bus meet at minutes 16, 40 and 64, at 3200, 2000 and 800 m.
const CROSSINGS = [[70 + 7 * 16, 440 - 320], [70 + 7 * 40, 440 - 200], [70 + 7 * 64, 440 - 80]];
const READOUTS = ["Ａさんとバス　1回目\n16分　3200 m", "Ａさんとバス　2回目\n40分　2000 m", "Ａさんとバス　3回目\n64分　800 m"];
const RING = 11 + 3; // the ring's radius to its middle, and its width

// The ring's purple, its edges blended with what lies under them.
const markInk = p => { const r = p >> 16, g = (p >> 8) & 255, b = p & 255; return r > 0x60 && r < 0xB0 && b > 0x60 && b < 0xB0 && g < 0x40; };
const blackInk = p => ((p >> 16) + ((p >> 8) & 255) + (p & 255)) < 0xC0;

async function settled(l) {
  await l.page.waitForFunction(() => LL.queue.length === 0 && (LL.wake || !LL.busy));
  await l.page.evaluate(() => LL.flush());
}
async function press(l, key) {
  await l.page.keyboard.press(key);
  await settled(l);
}
// Around a crossing, in window pixels: the ring, and the square inside it.
const ringAt = (p, [x, y], match) => p.count(322 + x - RING, 90 + y - RING, 2 * RING + 1, 2 * RING + 1, match);
const insideAt = (p, [x, y], match) => p.count(322 + x - 4, 90 + y - 4, 9, 9, match);
const panelInk = (p, match) => p.count(322, 90, 677, 501, match);

function shownText(l, id) {
  return l.page.evaluate(name => {
    const e = document.getElementById(name);
    if (!e || e.style.display === "none") return null;
    const w = document.getElementById("window").getBoundingClientRect(), r = e.getBoundingClientRect(), s = LL.scale;
    return { text: e.textContent, box: [(r.left - w.left) / s, (r.top - w.top) / s, r.width / s, r.height / s] };
  }, id);
}

forEachEngine(engine => {
  let browser, l;
  before(async () => { browser = await launch({ engine }); l = await open(browser); });
  after(() => browser && browser.close());

  test("M rings each crossing of Ａさん and the bus in turn, its readout text of the page; then hides them", async () => {
    await l.navigated();
    await l.setSpeed("0");
    await l.click("abus1");
    await l.waitForIdle();
    await settled(l);
    assert.equal(panelInk(await l.grab(), markInk), 0);
    for (let n = 0; n < 3; n++) {
      await press(l, "m");
      const p = await l.grab();
      CROSSINGS.forEach((crossing, k) => {
        if (k <= n) {
          assert.ok(ringAt(p, crossing, markInk) > 60, `ring ${k} after ${n + 1} presses`);
          assert.equal(insideAt(p, crossing, markInk), 0);
          assert.ok(insideAt(p, crossing, blackInk) > 5, "the crossing shows inside its ring");
        } else {
          assert.equal(ringAt(p, crossing, markInk), 0);
        }
      });
      const readout = await shownText(l, `meetingReadout(${n})`);
      assert.ok(readout, `readout ${n} shows`);
      assert.equal(readout.text, READOUTS[n]);
      const [x, y, w, h] = readout.box;
      assert.ok(x >= 322 && y >= 90 && x + w <= 322 + 677 + 0.5 && y + h <= 90 + 501 + 0.5, "inside the panel");
      for (const [cx, cy] of CROSSINGS.slice(0, n + 1))
        assert.ok(x > 322 + cx + RING || x + w < 322 + cx - RING || y > 90 + cy + RING || y + h < 90 + cy - RING,
                  "off the crossings");
    }
    // As large as the value boxes' digits.
    const sizes = await l.page.evaluate(() => ["meetingReadout(0)", "Text3"]
      .map(id => parseFloat(getComputedStyle(document.getElementById(id)).fontSize)));
    assert.ok(sizes[0] >= sizes[1], `readout ${sizes[0]} px, value box ${sizes[1]} px`);
    await press(l, "m");
    assert.equal(panelInk(await l.grab(), markInk), 0);
    assert.equal(await shownText(l, "meetingReadout(0)"), null);
  });

  test("L's second press puts each line's 式 beside its name, the third takes both away", async () => {
    await l.navigated();
    await l.setSpeed("0");
    await l.click("abus1");
    await l.waitForIdle();
    await press(l, "l");
    assert.equal(await shownText(l, "headEquation(1)"), null);
    await press(l, "l");
    const asan = await shownText(l, "headEquation(1)");
    const bus = await shownText(l, "headEquation(2)");
    assert.equal(asan && asan.text, "y = −50x + 4000（0 ≦ x ≦ 80）");
    assert.equal(bus && bus.text, "y = 200x − 12000（60 ≦ x ≦ 80）");
    await press(l, "l");
    assert.equal(await shownText(l, "headEquation(1)"), null);
  });
});
