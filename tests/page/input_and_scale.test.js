// Pointer, keys and the page's scale: mouse and finger strokes on the panel,
// the presenter's keys, and the page at twice its size, crisp at device
// pixels with pointer positions mapped back to window pixels.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const { launch, open, cannot, knownFault, forEachEngine, hex } = require("./lib/lesson_page");

forEachEngine(engine => {
  const browsers = [];
  after(() => Promise.all(browsers.map(b => b.close())));
  async function lessonAt(viewport) {
    const browser = await launch({ ...viewport, engine });
    browsers.push(browser);
    return open(browser);
  }

  // A stroke across the panel from panel (x0, y) to (x1, y), in the page's
  // CSS pixels: window pixels times the scale.
  async function stroke(lesson, how, [x0, x1], y) {
    const s = await lesson.page.evaluate(() => LL.scale);
    const at = x => [(322 + x) * s, (90 + y) * s];
    if (how === "mouse") {
      await lesson.page.mouse.move(...at(x0));
      await lesson.page.mouse.down();
      await lesson.page.mouse.move(...at(x1), { steps: 8 });
      await lesson.page.mouse.up();
    } else {
      await lesson.page.touchscreen.touchStart(...at(x0));
      for (let i = 1; i <= 8; i++) await lesson.page.touchscreen.touchMove(...at(x0 + ((x1 - x0) * i) / 8));
      await lesson.page.touchscreen.touchEnd();
    }
    await lesson.waitForIdle();
  }

  test("memo strokes by mouse and by finger draw in the chosen pen; the page does not scroll", async t => {
    // Where the engine cannot be given a finger, the finger's strokes are the mouse's.
    const finger = cannot(engine, "touch") ? "mouse" : "touch";
    if (finger === "mouse") t.diagnostic(`by mouse only: ${cannot(engine, "touch")}`);
    for (const viewport of [{}, { width: 2036, height: 1324 }]) {
      const lesson = await lessonAt(viewport);
      await lesson.click("Command5");
      await stroke(lesson, "mouse", [100, 200], 300);
      await stroke(lesson, finger, [100, 200], 350);
      await lesson.click("Option1(6)"); // bold blue
      await stroke(lesson, finger, [400, 500], 250);
      const drawn = await lesson.drawn([[150, 300], [150, 350], [150, 325], [95, 300], [205, 350], [450, 248], [450, 252], [450, 256]]);
      const scrolled = await lesson.page.evaluate(() => [scrollX, scrollY, document.scrollingElement.scrollTop]);
      assert.deepEqual({ drawn, scrolled }, {
        drawn: ["#FF0000", "#FF0000", "#FFFF00", "#FFFF00", "#FFFF00", "#0000FF", "#0000FF", "#FFFF00"],
        scrolled: [0, 0, 0],
      }, JSON.stringify(viewport));
    }
  });

  // The eight pen buttons as the palette has them: each draws its colour at
  // its width; the erasers paint the panel's yellow over a bold red stroke.
  test("each of the eight pens draws in its colour and width", async () => {
    const pens = [
      ["Option1(0)", "#FF0000", 3], ["Option1(1)", "#00FF00", 3], ["Option1(2)", "#0000FF", 3],
      ["Option1(3)", "#FFFF00", 10], ["Option1(4)", "#FF0000", 6], ["Option1(5)", "#00FF00", 6],
      ["Option1(6)", "#0000FF", 6], ["Option1(7)", "#FFFF00", 20],
    ];
    const lesson = await lessonAt({});
    await lesson.click("Command5");
    const probes = [];
    const expected = [];
    for (const [i, [pen, colour, width]] of pens.entries()) {
      const y = 30 + 50 * i;
      if (colour === "#FFFF00") {                 // something to rub out
        await lesson.click("Option1(4)");
        for (const dy of [0, 6, 12]) await stroke(lesson, "mouse", [400, 600], y + dy);
      }
      await lesson.click(pen);
      await stroke(lesson, "mouse", [420, 580], y);
      const reach = Math.ceil(width / 2);
      probes.push([500, y], [500, y + reach - 1], [500, y + reach + 1]);
      expected.push(`${pen} ${colour}`, `${pen} ${colour}`, `${pen} ${colour === "#FFFF00" ? "#FF0000" : "#FFFF00"}`);
    }
    const seen = await lesson.drawn(probes);
    assert.deepEqual(seen.map((c, k) => `${pens[Math.floor(k / 3)][0]} ${c}`), expected);
  });

  test("a click anywhere in a check box's or option button's rectangle acts on it", async () => {
    const lesson = await lessonAt();
    await lesson.click("Command5"); // memo mode enables the pens
    const state = () => lesson.page.evaluate(() =>
      [document.querySelector('[id="sen"] input').checked, document.querySelector('[id="Option1(7)"] input').checked,
       document.querySelector('[id="Option1(0)"] input').checked]);
    const seen = [await state()];
    for (const [x, y] of [[456, 624], [926, 23], [681, 25]]) { // sen's far corner, 消しゴム's caption end, 赤色's edge
      await lesson.page.mouse.click(x, y);
      await lesson.waitForIdle();
      seen.push(await state());
    }
    assert.deepEqual(seen, [[true, false, true], [false, false, true], [false, true, false], [false, false, true]]);
  });

  test("PageDown and the right arrow press 次; the arrow not in a text box", async () => {
    const lesson = await lessonAt();
    await lesson.click("a2");
    await lesson.waitForWait(1);
    const steps = [];
    for (const [key, focus] of [["PageDown", "gamen"], ["ArrowRight", "gamen"], ["PageDown", "Combo1"], ["ArrowRight", "Combo1"]]) {
      await lesson.page.focus(`[id="${focus}"]`);
      const before = await lesson.value("Text1");
      await lesson.page.keyboard.press(key);
      await lesson.page.waitForFunction(() => LL.wake);
      steps.push([key, focus, before, await lesson.value("Text1")]);
    }
    assert.deepEqual(steps, [["PageDown", "gamen", " 1", " 2"], ["ArrowRight", "gamen", " 2", " 3"],
                             ["PageDown", "Combo1", " 3", " 4"], ["ArrowRight", "Combo1", " 4", " 4"]]);
  });

  test("P pauses an automatic run, 次 then steps one minute, P again resumes", async () => {
    const lesson = await lessonAt();
    await lesson.setSpeed(10);
    await lesson.click("a1");
    // What the run has stepped to, whether or not a frame has shown it yet.
    await lesson.page.waitForFunction(() => { LL.flush(); return LL.wake && Number(document.getElementById("Text1").value) >= 3; });
    await lesson.page.keyboard.press("p");
    const cue = () => lesson.page.$eval('[id="Text1"]', e => e.style.backgroundColor !== "");
    await lesson.page.waitForFunction(() => LL.wake && document.getElementById("Text1").style.backgroundColor !== "");
    const held = await lesson.value("Text1");
    const next = Number(held) + 1;
    await lesson.next(next);
    const steps = [held, await lesson.value("Text1"), await lesson.disabled("tugihe"), await cue()];
    await lesson.page.keyboard.press("Pause");
    await lesson.waitForIdle();
    assert.deepEqual([...steps, await lesson.value("Text1"), await cue()], [held, " " + next, false, true, " 80", false]);
  });

  test("at twice the size the window scales by 2 and stays crisp at device pixels", async () => {
    const sizes = [["2036 x 1324 viewport", { width: 2036, height: 1324 }, 2],
                   ["device scale 2", { scale: 2 }, 2],
                   ["wider viewport, centred", { width: 1400, height: 662 }, 1]];
    for (const [name, viewport, k] of sizes) {
      const lesson = await lessonAt(viewport);
      const picture = await lesson.grab();
      const layout = await lesson.page.evaluate(() => {
        const r = document.getElementById("window").getBoundingClientRect();
        const c = document.querySelector("#gamen canvas");
        return { scale: LL.scale, left: r.left, width: r.width, canvas: [c.width, c.height] };
      });
      // Across the minute 10 grid line, one device row: only grid green and
      // panel yellow, the line 2 window pixels wide; across the 1-pixel lane
      // divider: black or road grey only.
      const row = (x0, x1, y) => { const out = []; for (let dx = Math.round(x0 * picture.k); dx < x1 * picture.k; dx++) out.push(picture.device(picture.origin[0] + dx, Math.round(picture.origin[1] + y * picture.k))); return out; };
      const grid = row(322 + 136, 322 + 144, 90 + 300);
      const lane = row(181, 188, 140);
      const panelCanvasK = (await lesson.page.evaluate(() => devicePixelRatio)) * layout.scale;
      assert.deepEqual({
        scale: layout.scale,
        canvas: layout.canvas,
        gridColours: [...new Set(grid.map(hex))].sort(),
        gridWidth: grid.filter(p => p === 0x008000).length,
        laneColours: [...new Set(lane.map(hex))].sort(),
        laneWidth: lane.filter(p => p === 0).length,
        border: hex(picture.at(320, 300)),
        centred: layout.left === (viewport.width ? (viewport.width - layout.width) / 2 : 0),
      }, {
        scale: viewport.scale ? 1 : k,
        canvas: [Math.round(677 * panelCanvasK), Math.round(501 * panelCanvasK)],
        gridColours: ["#008000", "#FFFF00"],
        gridWidth: 2 * k,
        laneColours: ["#000000", "#E0E0E0"],
        laneWidth: k,
        border: "#808080",
        centred: true,
      }, name);
    }
  });

  // Sharp glyphs have few edge pixels for their solid ones; a window drawn
  // at fewer device pixels and stretched blurs every edge. The white title
  // on its blue: per solid white pixel, how many lie between white and
  // blue. Measured at 1366 x 768 (scale 1.16), Chromium 1.27, Firefox 1.27,
  // WebKit 1.16, a stretched WebKit 4.34; at device scale 2, 0.51, 0.48,
  // 0.48 and 1.22. The bounds allow a fifth above Chromium's.
  test("scaled to an odd size, at either device scale, the title's text is as sharp as Chromium draws it", async () => {
    const cases = [["1366 x 768", { width: 1366, height: 768 }, 1.52], ["1366 x 768 at device scale 2", { width: 1366, height: 768, scale: 2 }, 0.62]];
    const seen = [];
    for (const [name, viewport, most] of cases) {
      const picture = await (await lessonAt(viewport)).grab();
      const red = p => (p >> 16) & 255;
      const solid = picture.count(8, 8, 181, 27, p => red(p) >= 240);
      const edge = picture.count(8, 8, 181, 27, p => red(p) > 15 && red(p) < 240);
      seen.push([name, solid > 0 && edge / solid <= most ? "sharp" : `${edge} edge pixels for ${solid} solid`]);
    }
    assert.deepEqual(seen, cases.map(([name]) => [name, "sharp"]));
  });

  test("F and a double-click on the bare form switch full screen; a double-click on a control does not", async t => {
    if (cannot(engine, "keysInFullScreen")) t.diagnostic(`leaving by F untested: ${cannot(engine, "keysInFullScreen")}`);
    const lesson = await lessonAt();
    const full = () => lesson.page.evaluate(() => !!document.fullscreenElement);
    const left = await lesson.windowedWaiter();
    const seen = [];
    await lesson.page.keyboard.press("f");
    await lesson.page.waitForFunction(() => document.fullscreenElement);
    seen.push(await full());
    await lesson.page.keyboard.press("F");
    await left();
    seen.push(await full());
    await lesson.page.mouse.click(310, 300, { count: 2 }); // the green between road and panel
    await lesson.page.waitForFunction(() => document.fullscreenElement);
    seen.push(await full());
    await lesson.page.keyboard.press("f");
    await left();
    await lesson.page.mouse.click(50, 75, { count: 2 }); // 初期画面, twice: two resets
    await lesson.waitForIdle();
    seen.push(await full());
    assert.deepEqual(seen, [true, false, true, false]);
  });

  // Older Safari on iPad has only the prefixed calls, which return nothing;
  // some browsers have neither. The page's own calls are hidden here and
  // the prefixed ones stood in for by recorders over the real ones.
  test("F goes full screen by the prefixed calls where only they exist, and does nothing where none exists", async t => {
    const seen = {};
    const driverLeaves = cannot(engine, "keysInFullScreen");
    if (driverLeaves) t.diagnostic(`leaving by F untested: ${driverLeaves}`);
    for (const calls of ["prefixed", "none"]) {
      const lesson = await lessonAt();
      await lesson.page.evaluate(calls => {
        const E = Element.prototype, D = Document.prototype;
        const enter = E.requestFullscreen, leave = D.exitFullscreen;
        const element = Object.getOwnPropertyDescriptor(D, "fullscreenElement").get;
        window.llReallyFull = () => !!element.call(document);
        window.llPrefixed = [];
        for (const [o, name] of [[E, "requestFullscreen"], [D, "exitFullscreen"], [D, "fullscreenElement"],
                                 [E, "webkitRequestFullscreen"], [D, "webkitExitFullscreen"],
                                 [D, "webkitFullscreenElement"]])
          for (let on = o; on; on = Object.getPrototypeOf(on)) delete on[name]; // wherever an engine defines it
        if (calls !== "prefixed") return;
        E.webkitRequestFullscreen = function () { llPrefixed.push("enter"); enter.call(this); };
        D.webkitExitFullscreen = function () { llPrefixed.push("leave"); leave.call(this); };
        Object.defineProperty(D, "webkitFullscreenElement", { configurable: true, get() { return element.call(this); } });
      }, calls);
      if (calls === "prefixed") {
        await lesson.page.keyboard.press("f");
        await lesson.page.waitForFunction(() => llReallyFull());
        await lesson.page.keyboard.press("f");
        await lesson.page.waitForFunction(() => !llReallyFull());
      } else {
        await lesson.page.keyboard.press("f");
        await lesson.page.keyboard.press("F1"); // the keys go on working
        await lesson.page.waitForFunction(() => document.getElementById("cover").style.display === "");
      }
      seen[calls] = { calls: await lesson.page.evaluate(() => llPrefixed), full: await lesson.page.evaluate(() => llReallyFull()),
                      errors: await lesson.errors() };
    }
    assert.deepEqual(seen, { prefixed: { calls: driverLeaves ? ["enter"] : ["enter", "leave"], full: false, errors: [] },
                             none: { calls: [], full: false, errors: [] } });
  });

  test("Ctrl+C copies the window's picture, with the same pixels as the screen", { skip: cannot(engine, "clipboardRead") }, async () => {
    const lesson = await lessonAt();
    await browsers.at(-1).defaultBrowserContext().overridePermissions("file://", ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    await lesson.setSpeed(10);
    await lesson.click("a1");
    await lesson.waitForIdle();
    const picture = await lesson.grab();
    await lesson.page.focus('[id="gamen"]');
    await lesson.page.keyboard.down("Control");
    await lesson.page.keyboard.press("c");
    await lesson.page.keyboard.up("Control");
    const probes = [[5, 655], [310, 300], [322 + 100, 90 + 100], [322 + 300, 90 + 440], [322 + 161, 90 + 105],
                    [19, 132], [16, 140], [150, 300], [184, 140], [200, 128], [278, 68], [320, 300], [321, 300]];
    // The controls' texts, every pixel: a box's text at either end, a
    // button's centred caption, an engraved one, a frame's, a pen's, the
    // speed box's (its arrow button left out).
    const texts = await lesson.page.evaluate(() => {
      const w = document.getElementById("window").getBoundingClientRect();
      const rect = (e, until) => {
        const r = e.getBoundingClientRect(), right = until ? until.getBoundingClientRect().left : r.right;
        return [r.left - w.left, r.top - w.top, right - r.left, r.height].map(v => Math.round(v / LL.scale));
      };
      const byId = id => document.getElementById(id);
      return { "the time box": rect(byId("Text1")), "the speed box": rect(byId("Combo1"), document.querySelector("#Combo1 + .drop")),
               "a button": rect(byId("b1")), "the reset": rect(byId("syoki")), "次, disabled": rect(byId("tugihe")),
               "a frame's caption": rect(document.querySelector(".frame .caption")),
               "a pen's caption": rect(document.querySelector(".option span")) };
    });
    const inside = ([x, y, w, h]) => [...Array(w * h).keys()].map(i => [x + (i % w), y + Math.floor(i / w)]);
    const textPixels = Object.values(texts).flatMap(inside);
    const copied = await lesson.page.waitForFunction(async ps => {
      try {
        const [item] = await navigator.clipboard.read();
        const bitmap = await createImageBitmap(await item.getType("image/png"));
        const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
        c.drawImage(bitmap, 0, 0);
        return { size: [bitmap.width, bitmap.height],
                 pixels: ps.map(([x, y]) => [...c.getImageData(x, y, 1, 1).data].slice(0, 3)
                   .reduce((v, b) => (v << 8) | b, 0)) };
      } catch (e) { window.clipError = String(e); return null; }
    }, { polling: 100, timeout: 10000 }, [...probes, ...textPixels]).then(h => h.jsonValue(),
      async e => { throw new Error(e.message + ": " + await lesson.page.evaluate(() => window.clipError)); });
    const pixels = copied.pixels.slice(0, probes.length), textCopied = copied.pixels.slice(probes.length);
    assert.deepEqual({ size: copied.size, pixels: pixels.map(hex) },
                     { size: [1018, 662], pixels: probes.map(([x, y]) => hex(picture.at(x, y))) });
    // Each text's pixels that differ from the screen's by more than a level
    // of its glyphs' edges.
    const far = (a, b) => [16, 8, 0].some(shift => Math.abs(((a >> shift) & 255) - ((b >> shift) & 255)) > 8);
    let at = 0;
    const differing = {}, none = {};
    for (const [name, rect] of Object.entries(texts)) {
      differing[name] = inside(rect).filter(([x, y]) => far(textCopied[at++], picture.at(x, y))).length;
      none[name] = 0;
    }
    assert.deepEqual(differing, none);
    assert.deepEqual(await lesson.errors(), []);
  });

  // Not stretched: the drawing is made again at the new device pixels, the
  // same to the pixel as a page opened at that size from the start.
  test("the drawing keeps what was drawn when the page's scale changes, made again at the new pixels", async () => {
    const drawing = lesson => lesson.page.evaluate(() => document.querySelector("#gamen canvas").toDataURL());
    const runA1 = async lesson => {
      await lesson.setSpeed(10);
      await lesson.click("a1");
      await lesson.waitForIdle();
    };
    const lesson = await lessonAt();
    await runA1(lesson);
    await lesson.page.setViewport({ width: 2036, height: 1324, deviceScaleFactor: 1, hasTouch: true });
    await lesson.page.waitForFunction(() => LL.scale === 2);
    const picture = await lesson.grab();
    const points = [[161, 105], [525, 365], [100, 200]];
    assert.deepEqual({ drawn: await lesson.drawn(points), shown: points.map(p => hex(picture.panel(...p))) },
                     { drawn: ["#000000", "#000000", "#FFFF00"], shown: ["#000000", "#000000", "#FFFF00"] });
    const atTwiceFromTheStart = await lessonAt({ width: 2036, height: 1324 });
    await runA1(atTwiceFromTheStart);
    assert.ok(await drawing(lesson) === await drawing(atTwiceFromTheStart), "the drawing is not the one made at twice the size");
  });

  // Each nested run waits on stacks of its own, and a wake-up rewinds only
  // the innermost run's frames: the page nests as deep as the desktop, at
  // least 1,000, which once overflowed Chromium's stack. A click past the
  // limit shows the notice, 初期画面 and 終了 still work there, and the
  // notice's one button ends every run, after which the scenarios work again.
  test("runs nest 1,000 deep inside each other's waits; at the limit the notice's button ends them all", async () => {
    const lesson = await lessonAt();
    const noticeShown = () => lesson.page.evaluate(() => {
      LL.flush();
      return getComputedStyle(document.getElementById("runLimitNotice")).display !== "none";
    });
    // Queued at once, each click starts its run inside the wait of the one
    // before; the runs wait long, so nothing steps meanwhile.
    const nestPastTheLimit = async () => {
      await lesson.setSpeed(100000);
      await lesson.page.evaluate(() => { for (let i = 0; i < 1100; i++) document.getElementById(i % 2 ? "a1" : "bus2").click(); });
      await lesson.page.waitForFunction(() => LL.wake && LL.queue.length === 0);
    };
    const seen = [];
    await nestPastTheLimit();
    const limit = await lesson.page.evaluate(() => LL.depth);
    seen.push(["at the limit", limit >= 1000, await noticeShown()]);
    await lesson.click("syoki");
    await lesson.page.waitForFunction(() => LL.wake && LL.queue.length === 0);
    // What the reset shows waits for the next frame: shown now.
    await lesson.page.evaluate(() => LL.flush());
    seen.push(["初期画面", await lesson.page.evaluate(() => LL.depth) === limit, await lesson.value("Text1")]);
    await lesson.click("endRuns");
    await lesson.waitForIdle();
    seen.push(["the notice's button", await lesson.page.evaluate(() => LL.busy), await noticeShown(),
               await lesson.value("Text1")]);
    await lesson.setSpeed(10);
    await lesson.click("a1");
    await lesson.waitForIdle();
    const picture = await lesson.grab();
    seen.push(["a1 again", await lesson.value("Text1"), hex(picture.panel(161, 105))]);
    await nestPastTheLimit();
    await lesson.click("end");
    await lesson.waitForIdle();
    seen.push(["終了", await lesson.page.evaluate(() => LL.closed)]);
    assert.deepEqual(seen, [["at the limit", true, true], ["初期画面", true, "0"],
                            ["the notice's button", false, false, "0"], ["a1 again", " 80", "#000000"],
                            ["終了", true]]);
    assert.deepEqual(await lesson.errors(), []);
  });

  test("the black screen and the key sheet cover all until any key, which does nothing else", async () => {
    const lesson = await lessonAt();
    await lesson.click("a2");
    await lesson.waitForWait(1);
    const seen = [];
    for (const [cover, uncover] of [[".", "PageDown"], ["b", "click"], ["F1", "ArrowRight"]]) {
      await lesson.page.keyboard.press(cover);
      const picture = await lesson.grab();
      const sheet = await lesson.page.$$eval("#cover text", texts => texts.length); // the title, 23 lines of 3, the footer
      if (uncover === "click") await lesson.page.mouse.click(500, 300);
      else await lesson.page.keyboard.press(uncover);
      await lesson.page.waitForFunction(() => LL.wake);
      // Two corners, clear of the sheet's rows: black, the lesson covered.
      seen.push([cover, hex(picture.at(1012, 6)), hex(picture.at(5, 655)), sheet,
                 await lesson.page.$eval("#cover", e => e.style.display), await lesson.value("Text1")]);
    }
    assert.deepEqual(seen, [[".", "#000000", "#000000", 0, "none", " 1"], ["b", "#000000", "#000000", 0, "none", " 1"],
                            ["F1", "#000000", "#000000", 71, "none", " 1"]]);
    await lesson.page.keyboard.press("PageDown"); // uncovered, the key steps again
    await lesson.waitForWait(2);
  });
});
