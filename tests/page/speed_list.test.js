// The speed box's list, as the desktop's: every speed in the core's order
// whatever the box holds, opened and chosen from by mouse, by finger and by
// the keyboard; picking sets the box's text and closes the list.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const { launch, open, cannot, forEachEngine } = require("./lib/lesson_page");

const speeds = ["10", "50", "100", "150", "200", "250"];

forEachEngine(engine => {
  let browser, lesson;
  after(() => browser && browser.close());

  const listed = () => lesson.page.evaluate(() => {
    const list = document.getElementById("speed-list");
    return list && list.style.display !== "none" ? [...list.children].map(e => e.textContent) : null;
  });
  // Where the arrow or a listed speed is, in the page's CSS pixels.
  const centre = selector => lesson.page.$eval(selector, e => {
    const r = e.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
  const arrow = '[id="Combo1"] + .drop';
  const item = text => `#speed-list [role=option]:nth-child(${speeds.indexOf(text) + 1})`;
  const tap = async (how, selector) => {
    const [x, y] = await centre(selector);
    if (how === "touch") { await lesson.page.touchscreen.touchStart(x, y); await lesson.page.touchscreen.touchEnd(); }
    else await lesson.page.mouse.click(x, y);
  };
  const keys = async (...names) => {
    for (const name of names) {
      const [held, key] = name.includes("+") ? name.split("+") : [null, name];
      if (held) await lesson.page.keyboard.down(held);
      await lesson.page.keyboard.press(key);
      if (held) await lesson.page.keyboard.up(held);
    }
  };

  // Each case: the box's text before, how the list is opened, what is
  // listed then, how a speed is chosen, and the box's text after.
  const cases = [
    ["by mouse", "100", "mouse", () => tap("mouse", arrow), () => tap("mouse", item("250")), "250"],
    ["by mouse, a typed speed in the box", "37", "mouse", () => tap("mouse", arrow), () => tap("mouse", item("10")), "10"],
    ["by finger", "100", "touch", () => tap("touch", arrow), () => tap("touch", item("50")), "50"],
    ["Alt+↓, ↓, Return", "100", "keys", () => keys("Alt+ArrowDown"), () => keys("ArrowDown", "Enter"), "150"],
    ["F4, ↑ ↑, Return", "150", "keys", () => keys("F4"), () => keys("ArrowUp", "ArrowUp", "Enter"), "50"],
    ["F4, ↓, Esc: nothing chosen", "100", "keys", () => keys("F4"), () => keys("ArrowDown", "Escape"), "100"],
    ["a press beside the list closes it", "200", "mouse", () => tap("mouse", arrow),
     () => lesson.page.mouse.click(310, 300), "200"],
  ];
  for (const [name, before, how, openList, choose, after] of cases) {
    test(`the speed list, ${name}`, { skip: how === "touch" && cannot(engine, "touch") }, async () => {
      if (!browser) browser = await launch({ engine });
      lesson = await open(browser);
      await lesson.setSpeed(before);
      await lesson.page.focus('[id="Combo1"]');
      await openList();
      const shown = await listed();
      await choose();
      assert.deepEqual({ shown, after: await lesson.value("Combo1"), closed: await listed(), errors: await lesson.errors() },
                       { shown: speeds, after, closed: null, errors: [] });
    });
  }

  // The core's key rule hears that the list is open: the teacher's keys that
  // act wherever the focus is (F1's key sheet, PageUp's step back) are then
  // the list's, and act again once it is closed.
  test("an open list takes every key, the teacher's keys too", async () => {
    if (!browser) browser = await launch({ engine });
    lesson = await open(browser);
    const sheet = () => lesson.page.evaluate(() => document.getElementById("cover").style.display === "");
    await lesson.page.focus('[id="Combo1"]');
    await keys("F4");
    const seen = [];
    for (const key of ["F1", "PageUp", "Escape", "F1"]) {
      await keys(key);
      seen.push([key, (await listed()) ? "open" : "closed", (await sheet()) ? "sheet" : "no sheet"]);
    }
    assert.deepEqual({ seen, errors: await lesson.errors() },
                     { seen: [["F1", "open", "no sheet"], ["PageUp", "open", "no sheet"], ["Escape", "closed", "no sheet"],
                              ["F1", "closed", "sheet"]],
                       errors: [] });
  });

  // Full screen, as on the desktop: Esc with the list open closes the list
  // and stays full screen; the next Esc leaves. Where the browser lets a
  // page keep Esc in full screen, the page has asked to.
  test("full screen, Esc closes the open list alone; the next Esc leaves full screen", { skip: cannot(engine, "escapeInFullScreen") }, async () => {
    if (!browser) browser = await launch({ engine });
    lesson = await open(browser);
    await lesson.page.evaluate(() => {
      window.llKept = [];
      const keyboard = navigator.keyboard;
      if (keyboard && keyboard.lock) {
        const lock = keyboard.lock.bind(keyboard);
        keyboard.lock = keys => { llKept.push(keys); return lock(keys); };
      }
    });
    const state = async () => ({ list: (await listed()) ? "open" : "closed",
                                 fullScreen: await lesson.page.evaluate(() => !!document.fullscreenElement) });
    await keys("f");
    await lesson.page.waitForFunction(() => document.fullscreenElement);
    await lesson.page.focus('[id="Combo1"]');
    await keys("F4");
    const seen = [await state()];
    await keys("Escape");
    seen.push(await state());
    await keys("Escape");
    await lesson.page.waitForFunction(() => !document.fullscreenElement);
    seen.push(await state());
    const canKeep = await lesson.page.evaluate(() => !!(navigator.keyboard && navigator.keyboard.lock));
    assert.deepEqual({ seen, kept: await lesson.page.evaluate(() => llKept), errors: await lesson.errors() },
                     { seen: [{ list: "open", fullScreen: true }, { list: "closed", fullScreen: true },
                              { list: "closed", fullScreen: false }],
                       kept: canKeep ? [["Escape"]] : [], errors: [] });
  });
});
