// What every part of the page's script shares. LESSON, written at build time
// from the core, gives every name, number, colour and size the C++ holds.
const W = LESSON.window.width, H = LESSON.window.height;
const PANEL = LESSON.panel;               // the graph panel's inside
const COMMAND = LESSON.commands;          // the commands' numbers, by name
const SVG = "http://www.w3.org/2000/svg";
const win = document.getElementById("window");
const itemsSvg = document.getElementById("items");
// Text is measured off the document: a canvas of the document resolves its
// font through the document's styles, so each measure between two new
// elements would restyle the whole page.
const measureCtx = (window.OffscreenCanvas ? new OffscreenCanvas(1, 1) : document.createElement("canvas")).getContext("2d");
const nodes = [];                         // every handle the C++ holds
let panel = null;                         // the panel's drawing and line layer
let scale = 1;

const ll = { queue: [], wake: null, busy: false, ready: false, closed: false, prompt: false,
             sleeps: 0, depth: 0, deepest: 0, runsEnded: 0, module: null, scale: 1 };

const colour = rgb => "#" + (rgb >>> 0).toString(16).padStart(6, "0");
const font = (px, bold) => (bold ? "bold " : "") + px + "px LessonFace";
// A context's font set only when it changes: each setting is parsed and
// resolved anew, the dearest part of measuring or printing a short text.
function useFont(ctx, px, bold) {
  const f = font(px, bold);
  if (ctx.llFont !== f) { ctx.font = f; ctx.llFont = f; }
}
function svg(tag, attrs, parent) {
  const e = document.createElementNS(SVG, tag);
  for (const k in attrs) e.setAttribute(k, attrs[k]);
  if (parent) parent.appendChild(e);
  return e;
}
// The line's ascent and descent in whole pixels, from the face's Windows
// metrics as the desktop reads them (the page's build puts them here);
// the browser's own measure would take another table of the face.
const FACE_METRICS = /*LL_FACE_METRICS*/null;
function metrics(px, bold) {
  if (FACE_METRICS)
    return { ascent: Math.round(px * FACE_METRICS.ascent), descent: Math.round(px * FACE_METRICS.descent) };
  useFont(measureCtx, px, bold);
  const m = measureCtx.measureText("Ａあ");
  return { ascent: Math.round(m.fontBoundingBoxAscent), descent: Math.round(m.fontBoundingBoxDescent) };
}
// The face's own ascent and descent at a size, unrounded.
ll.faceLine = (px, bold) => {
  if (FACE_METRICS) return { ascent: px * FACE_METRICS.ascent, descent: px * FACE_METRICS.descent };
  useFont(measureCtx, px, bold);
  const m = measureCtx.measureText("Ａあ");
  return { ascent: m.fontBoundingBoxAscent, descent: m.fontBoundingBoxDescent };
};
function add(node) { nodes.push(node); return nodes.length - 1; }
