// The problem editor in the page, in every engine, through its real
// inputs: E opens it filled with the window's problem; a teacher's problem
// typed in, each wrong field saying so beside it and holding the start
// back; 「この問題で始める」 puts it in the window, as the editor opened
// again shows; 「もとの問題にもどす」 and Esc as on the desktop.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { launch, open, forEachEngine } = require("./lib/lesson_page");

forEachEngine(engine => {
  let browser, l;
  before(async () => { browser = await launch({ engine }); l = await open(browser); });
  after(() => browser && browser.close());

  const id = (key, mover, leg) => "editor-" + key + (mover === undefined ? "" : "-" + mover) + (leg === undefined ? "" : "-" + leg);
  const shown = () => l.page.evaluate(() => document.getElementById("editor").style.display !== "none");
  const value = (...field) => l.value(id(...field));
  const message = (...field) => l.page.$eval(`[id="${id(...field)}-message"]`, e => e.textContent);
  const press = async name => { await l.click(name); await l.waitForIdle(); };
  // Typed as a teacher types: the box emptied, then key by key; what is
  // not on the keys committed as an input method commits it.
  async function type(text, ...field) {
    const selector = `[id="${id(...field)}"]`;
    await l.page.focus(selector);
    await l.page.$eval(selector, e => e.select());
    await l.page.keyboard.press("Backspace");
    for (const c of text) {
      if (c.charCodeAt(0) < 0x80) await l.page.keyboard.press(c);
      else await l.page.$eval(selector, (e, c) => {
        e.value += c;
        e.dispatchEvent(new InputEvent("input", { inputType: "insertText", data: c, bubbles: true }));
      }, c);
    }
    assert.equal(await value(...field), text);
  }
  const choose = (choice, ...field) => l.page.$eval(`[id="${id(...field)}"]`, (e, v) => {
    e.value = v;
    e.dispatchEvent(new Event("change", { bubbles: true }));
  }, choice);
  async function openEditor() {
    await l.page.evaluate(() => document.activeElement && document.activeElement.blur());
    await l.page.keyboard.press("e");
    await l.page.waitForFunction(() => !!document.getElementById("editor-roadMetres"));
  }

  test("a teacher's problem typed in and started", async () => {
    assert.equal(await shown(), false);
    assert.equal(await l.page.evaluate(() => document.getElementById("window").contains(document.getElementById("editor"))), false);
    await openEditor();
    assert.equal(await value("roadMetres"), "4000");
    assert.equal(await value("name", 2), "バス");
    assert.equal(await l.page.$$eval("#editor-graph polyline", lines => lines.length), 3);
    // Every input has a name a screen reader reads.
    const unnamed = await l.page.$$eval("#editor input, #editor select, #editor textarea",
      es => es.filter(e => !e.getAttribute("aria-label") && !document.querySelector(`label[for="${e.id}"]`)).map(e => e.id));
    assert.deepEqual(unnamed, []);
    // H in a box types: taken by the lesson, it would never reach the box.
    await type("h", "title");
    assert.equal(await l.page.evaluate(() => document.getElementById("editor-heading").textContent), "問題をつくる");

    await press("editor-removeMover-2");
    await type("兄と弟", "title");
    await type("3600", "roadMetres");
    await type("図書館", "topEnd");
    await type("家", "bottomEnd");
    await type("60", "minutes");
    await type("弟が出発してからの時間", "clock");
    await type("弟", "name", 0);
    await type("0", "startMetres", 0);
    await type("60", "legSpeed", 0, 0);
    await type("3600", "legTo", 0, 0);
    await type("おにいさん", "name", 1);
    assert.equal(await message("name", 1), "1 文字から 3 文字までにしてください。");
    await type("兄", "name", 1);
    assert.equal(await message("name", 1), "");
    await type("12", "startMinute", 1);
    await type("0", "startMetres", 1);
    await choose("km", "legUnit", 1, 0);
    await type("12", "legSpeed", 1, 0);
    await type("2400", "legTo", 1, 0);
    await press("editor-addLeg-1-0");
    await choose("stay", "legKind", 1, 1);
    assert.equal(await l.page.$eval(`[id="${id("legSpeed", 1, 1)}"]`, e => e.offsetParent === null), true);
    await type("3", "legStay", 1, 1);
    await press("editor-addLeg-1-1");
    // A speed of 0 never gets there: said beside it, and nothing starts.
    await type("0", "legSpeed", 1, 2);
    await type("3600", "legTo", 1, 2);
    assert.equal(await message("legSpeed", 1, 2), "0 より大きくしてください。");
    assert.equal(await l.disabled("editor-start"), true);
    assert.equal(await l.page.$eval("#editor-summary", e => e.textContent), "直すところが 1 か所あります。");
    await type("180", "legSpeed", 1, 2);
    assert.equal(await message("legSpeed", 1, 2), "");
    assert.equal(await l.disabled("editor-start"), false);
    assert.equal(await l.page.$eval('#editor-graph polyline[data-mover="1"]',
                                    e => e.getAttribute("points").split(" ").length), 4);
    await press("editor-start");
    assert.equal(await shown(), false);
    assert.deepEqual(await l.errors(), []);

    // Opened again, it holds the window's problem.
    await openEditor();
    assert.equal(await value("roadMetres"), "3600");
    assert.equal(await value("legUnit", 1, 0), "km");
    assert.equal(await value("legStay", 1, 1), "3");
    assert.equal(await l.page.evaluate(() => !!document.getElementById("editor-name-2")), false);
    // Esc closes it, nothing changed.
    await type("5000", "roadMetres");
    await l.page.keyboard.press("Escape");
    assert.equal(await shown(), false);
    await openEditor();
    assert.equal(await value("roadMetres"), "3600");
    // 「もとの問題にもどす」 puts the lesson's own back.
    await press("editor-restore");
    await openEditor();
    assert.equal(await value("roadMetres"), "4000");
    assert.equal(await value("name", 2), "バス");
    await press("editor-close");
    assert.equal(await shown(), false);
    assert.deepEqual(await l.errors(), []);
  });

  // Started while a manual run waits for 「次」: the run ends, and the
  // window stands at its initial screen with the new problem.
  test("a problem started inside a waiting run", async () => {
    await l.click("a2");
    await l.waitForWait(1);
    await openEditor();
    await type("90", "minutes");
    await press("editor-start");
    assert.equal(await l.page.evaluate(() => { LL.flush(); return document.getElementById("Text1").value; }), "0");
    assert.equal(await l.page.evaluate(() => LL.wake), null);
    await openEditor();
    assert.equal(await value("minutes"), "90");
    await press("editor-restore");
    assert.deepEqual(await l.errors(), []);
  });
});
