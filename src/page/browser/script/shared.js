// What every part of the page's script shares. LESSON, written at build time
// from the core, gives every name, number, colour and size the C++ holds.
const W = LESSON.window.width, H = LESSON.window.height;
const PANEL = LESSON.panel;               // the graph panel's inside
const SVG = "http://www.w3.org/2000/svg";
// The commands the page's own listeners send, by the core's names, each
// checked at start: a name the core did not give would be posted as
// undefined, which the core takes for none.
const COMMAND = {};
for (const name of ["penPressed", "penMoved", "penReleased", "penCancelled", "undoInk", "redoInk"]) {
  if (!Number.isInteger(LESSON.commands[name])) throw new Error("the page sends a command the core does not have: " + name);
  COMMAND[name] = LESSON.commands[name];
}
const win = document.getElementById("window");
const itemsSvg = document.getElementById("items");
// What the engine itself sets, measured off the document: a canvas of the
// document resolves its font through the document's styles, so each
// measure between two new elements would restyle the whole page.
const measureCtx = (window.OffscreenCanvas ? new OffscreenCanvas(1, 1) : document.createElement("canvas")).getContext("2d");
const nodes = [];                         // every handle the C++ holds
let panel = null;                         // the panel's drawing and line layer
let scale = 1;

const ll = { queue: [], whenStarted: [], wake: null, busy: false, ready: false, closed: false, prompt: false, inkPrompt: false,
             sleeps: 0, depth: 0, deepest: 0, runsEnded: 0, aheadEnds: 0, aheadLeft: true, module: null, scale: 1,
             takesClicks: false, buildingFirstScreen: !!window.llBuildingFirstScreen };

// The window's elements, as the C++ makes them. The page as delivered may
// hold its first screen already, made by these same calls when the page was
// built, each element numbered in the order it was made: the C++ then takes
// over those very elements in that order instead of making new ones, and
// what the teacher did to them meanwhile (a tick, a typed speed) stays.
const firstScreen = [];
for (const e of document.querySelectorAll("#window [data-made]")) firstScreen[+e.getAttribute("data-made")] = e;
const takenOver = new WeakSet();
let made = 0;
function element(tag, ns) {
  const k = made++;
  const ready = firstScreen[k];
  if (ready && ready.localName === tag) { takenOver.add(ready); return ready; }
  if (ready) console.error("the first screen's element", k, "is a", ready.localName, "not a", tag);
  const e = ns ? document.createElementNS(ns, tag) : document.createElement(tag);
  if (ll.buildingFirstScreen) e.setAttribute("data-made", k);
  return e;
}

const colour = rgb => "#" + (rgb >>> 0).toString(16).padStart(6, "0");
const font = (px, bold) => (bold ? "bold " : "") + px + "px LessonFace";
// A context's font set only when it changes: each setting is parsed and
// resolved anew, the dearest part of measuring or printing a short text.
function useFont(ctx, px, bold) {
  const f = font(px, bold);
  if (ctx.llFont !== f) { ctx.font = f; ctx.llFont = f; }
}
function svg(tag, attrs, parent) {
  const e = element(tag, SVG);
  for (const k in attrs) e.setAttribute(k, attrs[k]);
  if (parent) parent.appendChild(e);
  return e;
}
// The face's measures, as the build read them from it: its line's ascent
// and descent (in ems), its em and each character's advance (font units).
const FACE = /*LL_FACE_MEASURES*/null;
// Text measured as the face's advances add up, as the desktop measures it
// and off the document: the same in every engine, whatever it rounds or
// widens, bold or not, and the same when the page is made at build time.
// A character the page's face lacks (a teacher's own name for a mover)
// comes from the system's face: a full-width one takes an em, as every
// Japanese face sets it, the rest half of one.
function advanceOf(ch) {
  const advance = FACE.advances[ch];
  if (advance !== undefined) return advance;
  return ch.codePointAt(0) >= 0x2E80 ? FACE.em : FACE.em / 2;
}
function textWidth(text, px) {
  let units = 0;
  for (const ch of text) units += advanceOf(ch);
  return units * px / FACE.em;
}
// Where each character of a line starts from `x`, by the face's advances,
// as the desktop sets a line: an engine that rounds each advance to whole
// pixels (WebKit) would otherwise spread a label's glyphs a pixel or more
// wider than the desktop's.
function faceStarts(text, px, x) {
  const starts = [];
  for (const ch of text) { starts.push(x); x += advanceOf(ch) * px / FACE.em; }
  return starts;
}
// Text printed on a canvas, each character at its start.
function fillFaceText(ctx, text, x, y, px) {
  const starts = faceStarts(text, px, x);
  [...text].forEach((ch, i) => { if (ch !== " ") ctx.fillText(ch, starts[i], y); });
}
// An SVG text's characters at their starts: left at `x`, or centred on it.
function facePlaces(text, px, x, anchor) {
  const left = anchor === "middle" ? x - textWidth(text, px) / 2 : x;
  return { x: faceStarts(text, px, left).map(at => +at.toFixed(3)).join(" "), "text-anchor": "start" };
}
// The line's ascent and descent in whole pixels, from the face's Windows
// metrics as the desktop reads them; the browser's own measure would take
// another table of the face.
function metrics(px) {
  return { ascent: Math.round(px * FACE.ascent), descent: Math.round(px * FACE.descent) };
}
// The face's own ascent and descent at a size, unrounded.
ll.faceLine = px => ({ ascent: px * FACE.ascent, descent: px * FACE.descent });
function add(node) { nodes.push(node); return nodes.length - 1; }
