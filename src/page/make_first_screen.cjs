// Makes the page's first screen at build time: runs the page as built so
// far (its script, its module, the core inside) in a document of the
// build's own, until the core has built the window and loaded the lesson,
// then writes what it made: the window's elements, each numbered in the
// order it was made, and the panel's first drawing. It measures text by the
// face's measures (as page_faces.py wrote them) and lays the window out at
// the core's size (from page-constants).
// Usage: NODE_PATH=/usr/share/nodejs node make_first_screen.cjs page.html face-measures.json page-constants.js out.json
"use strict";
const fs = require("fs");
const vm = require("vm");
const { execFileSync } = require("child_process");
const { JSDOM, VirtualConsole } = require("jsdom");
const [pageFile, measures, constantsTool, out] = process.argv.slice(2);
const html = fs.readFileSync(pageFile, "utf8");
const face = JSON.parse(fs.readFileSync(measures, "utf8"));
const { window: size } = vm.runInNewContext(
  execFileSync(process.execPath, [constantsTool, "script"], { encoding: "utf8" }) + "LESSON");

// A 2D context that measures text as the face's advances add up, as
// Chromium and Firefox set this face, and draws nothing: the page records
// the drawing itself.
function context() {
  return {
    font: "12px sans-serif",
    measureText(text) {
      const px = Number((/(\d+(?:\.\d+)?)px/.exec(this.font) || [0, 12])[1]);
      let units = 0;
      for (const ch of text) units += face.advances[ch] || 0;
      return { width: units * px / face.em };
    },
    setTransform() {}, fillRect() {}, clearRect() {}, fillText() {}, beginPath() {}, moveTo() {}, lineTo() {},
    stroke() {}, save() {}, restore() {},
  };
}

const problems = [];
const virtualConsole = new VirtualConsole();
virtualConsole.on("error", e => problems.push(String(e && e.stack || e)));
virtualConsole.on("jsdomError", e => problems.push(String(e && e.stack || e)));
virtualConsole.on("warn", e => problems.push(String(e)));
const dom = new JSDOM(html, {
  runScripts: "dangerously", pretendToBeVisual: true, virtualConsole,
  beforeParse(window) {
    window.llBuildingFirstScreen = true;
    // The window as laid out, at one device pixel per pixel: the page fits
    // the first screen to its screen itself.
    Object.defineProperty(window, "innerWidth", { value: size.width });
    Object.defineProperty(window, "innerHeight", { value: size.height });
    Object.defineProperty(window, "devicePixelRatio", { value: 1 });
    window.document.fonts = { load: () => Promise.resolve([]) };
    window.HTMLCanvasElement.prototype.getContext = context;
  },
});
const { window } = dom;
const started = Date.now();
(function poll() {
  const LL = window.eval("typeof LL === 'undefined' ? null : LL");
  if (!LL || !LL.ready) {
    if (problems.length || Date.now() - started > 20000)
      throw new Error("the page did not start in the build's document:\n" + problems.join("\n"));
    setTimeout(poll, 5);
    return;
  }
  const doc = window.document;
  // What the page set as properties, written as attributes that the markup keeps.
  for (const input of doc.querySelectorAll("#window input")) {
    if (input.type === "checkbox" || input.type === "radio") input.toggleAttribute("checked", input.checked);
    else input.setAttribute("value", input.value);
    if (input.spellcheck === false) input.setAttribute("spellcheck", "false");
    if (input.autocomplete) input.setAttribute("autocomplete", input.autocomplete);
  }
  const markup = doc.getElementById("window").innerHTML;
  fs.writeFileSync(out, JSON.stringify({ markup, drawing: LL.firstDrawing }));
  window.close();
})();
