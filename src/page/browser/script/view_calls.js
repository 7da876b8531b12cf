// What the lesson shows, as the C++ view tells it. A call only records the
// item's latest state; the page shows it at the next frame (flush), or at
// once where the lesson then waits for the teacher or ends its runs.
// Each frame costs the browser far more than a step. So while a run steps on
// its own faster than the eye can follow a minute, the page measures what a
// frame costs. A frame that fits in a wait shows where it ends before the
// next step. One that does not delays the next step, so it shows only while
// the run, from its first wait, keeps within the C++'s share of its waits'
// time (`pacePercent`), that frame included: a fast processor shows most
// frames, a slow one as many as the run's pace leaves room for, whatever
// the step and the browser cost, and still one at least every
// `longestUnshownMs`. Whatever the teacher does (a click, a key, the pen)
// shows at the very next frame.
const dirty = new Set();
let drawing = [];                           // the panel's drawing since the last frame
let frameAsked = false;
let frameCost = 0;                          // what a frame has cost lately, ms: script, style, layout, paint
ll.holdWaits = 0;                           // in a fast run, how many waits a cheap frame may be held
ll.pacePercent = 0;                         // in a fast run, its time against its waits' it may take
ll.longestUnshownMs = 0;                    // in a fast run, the longest it goes unshown all the same
let sceneShownAt = 0;
ll.waitMs = -1;                             // the C++'s wait, ms (below 0: for the teacher)
ll.wakeAt = Infinity;                       // when it ends, on the page's clock
let paceFrom = 0;                           // when the fast run's first wait began
let paceWaits = 0;                          // the time of its waits begun since, ms
// Each wait of the C++'s, as it begins: a fast run's are counted.
ll.waitBegins = limitMs => {
  if (!(ll.pacePercent > 0)) { paceFrom = 0; paceWaits = 0; return; }
  if (!paceFrom) paceFrom = performance.now();
  paceWaits += limitMs;
};
ll.frames = 0;                              // frames that showed a change
// A task posted from a frame's callback runs once the browser has laid out
// and painted that frame. (The page's build, making the first screen, has
// no frames to measure.)
const painted = window.MessageChannel ? new MessageChannel() : null;
let paintedFrom = 0;
if (painted) painted.port1.onmessage = () => {
  const cost = performance.now() - paintedFrom;
  frameCost = frameCost ? frameCost + (cost - frameCost) / 4 : cost;
};
// The panel's text for a screen reader changes at every step and is read
// only when asked for: the page takes it from the C++ when it next shows
// the lesson.
let panelTextStale = false;
ll.panelTextChanged = () => { panelTextStale = true; askFrame(); };
const changesShown = () => dirty.size > 0 || drawing.length > 0;
const pending = () => changesShown() || panelTextStale;
function touch(n) {
  dirty.add(n);
  askFrame();
}
function askFrame() {
  if (frameAsked) return;
  // Over its pace, the next step asks again.
  if (!ll.prompt && !inkWaits() && beyondPace()) return;
  askFrameNow();
}
function askFrameNow() {
  frameAsked = true;
  requestAnimationFrame(onFrame);
}
// A frame cheaper than a fast run's wait costs the run nothing if it ends
// before the run's next step: one that would not waits for a frame that
// does, for no longer than `holdWaits` waits.
const wouldDelayRun = () => {
  const now = performance.now();
  return ll.holdWaits > 0 && !ll.prompt && frameCost < ll.waitMs && now + frameCost > ll.wakeAt
         && now - sceneShownAt < ll.holdWaits * ll.waitMs;
};
// A frame dearer than a wait delays the next step: it would put the run
// beyond its pace if the step then came later than its share of the waits.
const beyondPace = () => {
  if (!(ll.pacePercent > 0) || !paceFrom || frameCost < ll.waitMs) return false;
  const now = performance.now();
  if (now - sceneShownAt >= ll.longestUnshownMs) return false;
  const stepAt = Math.max(ll.wakeAt, now + frameCost);
  return stepAt - paceFrom > paceWaits * ll.pacePercent / 100;
};
const inkWaits = () => ll.inkPrompt && drawing.length > 0;
function onFrame() {
  frameAsked = false;
  if (!pending()) return;
  if (!ll.prompt && (beyondPace() || wouldDelayRun())) {
    // The scene keeps to the run's frames; the pen's ink shows at this one,
    // drawn in order with the run's trace as ever, at a bare canvas's cost.
    if (inkWaits()) drawInk();
    if (pending()) askFrame();
    return;
  }
  paintedFrom = performance.now();
  flush();
  if (painted) painted.port2.postMessage(0);
}
function flush() {
  if (changesShown()) ll.frames++;
  if (panelTextStale && ll.module) {
    panelTextStale = false;
    ll.module._ll_panel_text();
  }
  for (const n of dirty) render(n);
  dirty.clear();
  if (ll.buildingFirstScreen) ll.firstDrawing = { ops: [...(ll.firstDrawing ? ll.firstDrawing.ops : []), ...drawing],
                                                  back: panel.back, fore: panel.fore };
  drawInk();
  ll.prompt = false;
  sceneShownAt = performance.now();
}
ll.flush = flush;
ll.setTop = (h, top) => { const n = nodes[h]; n.y = top; touch(n); };
ll.setVisible = (h, v) => { const n = nodes[h]; n.visible = !!v; touch(n); };
ll.setEnds = (h, x1, y1, x2, y2) => { const n = nodes[h]; n.x1 = x1; n.y1 = y1; n.x2 = x2; n.y2 = y2; touch(n); };
ll.setWidth = (h, w) => { const n = nodes[h]; n.width = w; touch(n); };
ll.setLook = (h, rgb, w) => { const n = nodes[h]; n.stroke = colour(rgb); n.width = w; touch(n); };
// A line's name: its top left in the panel, and whether it shows.
ll.placeItem = (h, x, y, v) => { const n = nodes[h]; n.x = x; n.y = y; n.visible = !!v; touch(n); };
ll.placeMark = (h, x1, y1, x2, y2, v) => {
  const n = nodes[h];
  Object.assign(n, { x1, y1, x2, y2, visible: !!v });
  touch(n);
};
ll.placeText = (h, text, x, y, w, hh, v) => {
  const n = nodes[h];
  Object.assign(n, { text, x, y, w, h: hh, visible: !!v });
  touch(n);
};
ll.setValue = (h, text) => { const n = nodes[h]; n.text = text; touch(n); };
// A text box's face: a colour, or below 0 its own face as first laid out.
ll.setBack = (h, rgb) => {
  const n = nodes[h];
  if (!("back" in n)) n.back = n.input.style.backgroundColor;
  n.boxFace = rgb < 0 ? n.back : colour(rgb);
  touch(n);
};
ll.move = (h, x, y) => { const n = nodes[h]; n.x = x; n.y = y; touch(n); };
ll.setEnabled = (h, on) => {
  const n = nodes[h];
  if (n.kind === "label") { n.enabled = !!on; touch(n); return; }
  n.actor.disabled = !on;
  n.el.classList.toggle("disabled", !on);
  if (n.face) n.el.style.background = on ? n.face : n.mutedFace;
};
ll.setChecked = (h, on) => { nodes[h].input.checked = !!on; };

// The panel's persistent drawing. What it holds the core keeps: a new
// scale clears the canvas and asks the C++ to draw it all again.
function clearDrawing(c) {
  c.fillStyle = panel.back;
  c.fillRect(0, 0, PANEL.width, PANEL.height);
}
function drawInk() {
  if (drawing.length) drawBatch(drawing);
  drawing = [];
  ll.inkPrompt = false;
}
const KEPT_REST_MS = 500; // how long the teacher rests before the kept picture follows
// Drawn in order, each line a path of its own: where two lines overlap their
// edges blend as they did when drawn one by one, whichever frame drew them,
// so the drawing is the same however the frames fell. The picture kept at
// another scale is drawn alike.
function drawBatch(ops) {
  drawOn(panel.ctx, ops);
  const kept = panel.kept;
  if (!kept || !ops.length) return;
  // The kept picture follows when the teacher rests, not at each step: half
  // a second after the last drawing. One timer, moved on only when it comes,
  // not set again at each of a pen's points.
  kept.pending.push(ops);
  kept.drawnAt = performance.now();
  if (!kept.timer) kept.timer = setTimeout(() => followWhenRested(kept), KEPT_REST_MS);
}
function followWhenRested(kept) {
  const rest = kept.drawnAt + KEPT_REST_MS - performance.now();
  if (rest > 0) kept.timer = setTimeout(() => followWhenRested(kept), rest);
  else catchUp(kept);
}
// The kept picture brought up to what the panel shows.
function catchUp(kept) {
  clearTimeout(kept.timer);
  kept.timer = 0;
  for (const ops of kept.pending) drawOn(kept.ctx, ops);
  kept.pending = [];
}
// A context's pen, set only where it changes: setting it costs more than
// many a short line.
function usePen(c, stroke, width) {
  if (c.llStroke !== stroke) { c.strokeStyle = stroke; c.llStroke = stroke; }
  if (c.llWidth !== width) { c.lineWidth = width; c.llWidth = width; }
  if (!c.llRound) { c.lineCap = "round"; c.lineJoin = "round"; c.llRound = true; }
}
function drawOn(canvasCtx, ops) {
  let c = canvasCtx.llRepair ? canvasCtx.llRepair.ctx : canvasCtx;
  for (const op of ops) {
    if (op.length === 0) { clearDrawing(c); continue; }
    if (op[0] === "repair") { c = beginRepair(canvasCtx, op); continue; }
    if (op[0] === "repaired") { endRepair(canvasCtx); c = canvasCtx; continue; }
    if (typeof op[0] === "string") {
      const [text, x, y, px] = op;
      useFont(c, px, false);
      c.fillStyle = panel.fore;
      c.textBaseline = "alphabetic";
      fillFaceText(c, text, x, y + metrics(px).ascent, px);
      continue;
    }
    const [x1, y1, x2, y2, stroke, width] = op;
    const o = lineOffset(width);
    usePen(c, stroke, width);
    c.beginPath();
    c.moveTo(x1 + o, y1 + o);
    c.lineTo(x2 + o, y2 + o);
    c.stroke();
  }
}
// A part of the drawing painted again: what follows, until "repaired", is
// drawn on a scratch canvas of the same pixels, on the panel's colour in
// that part, then that part alone, on whole device pixels, is copied over.
// A clip instead would change how the engine blends a line's edges.
function beginRepair(c, [, x, y, w, h]) {
  const { canvas } = c;
  let scratch = c.llScratch;
  if (!scratch || scratch.canvas.width !== canvas.width || scratch.canvas.height !== canvas.height) {
    const made = document.createElement("canvas");
    made.width = canvas.width;
    made.height = canvas.height;
    scratch = c.llScratch = drawingContext(made);
  }
  scratch.setTransform(c.getTransform());
  const t = c.getTransform();
  const left = Math.max(0, Math.floor(x * t.a)), top = Math.max(0, Math.floor(y * t.d));
  const right = Math.min(canvas.width, Math.ceil((x + w) * t.a));
  const bottom = Math.min(canvas.height, Math.ceil((y + h) * t.d));
  const area = [left, top, Math.max(0, right - left), Math.max(0, bottom - top)];
  scratch.save();
  scratch.setTransform(1, 0, 0, 1, 0, 0);
  scratch.fillStyle = panel.back;
  scratch.fillRect(...area);
  scratch.restore();
  c.llRepair = { ctx: scratch, area };
  return scratch;
}
function endRepair(c) {
  const repair = c.llRepair;
  if (!repair) return;
  c.llRepair = null;
  const [left, top, width, height] = repair.area;
  if (!width || !height) return;
  c.save();
  c.setTransform(1, 0, 0, 1, 0, 0);
  c.drawImage(repair.ctx.canvas, left, top, width, height, left, top, width, height);
  c.restore();
}
ll.beginRepair = (x, y, w, h) => { drawing.push(["repair", x, y, w, h]); askFrame(); };
ll.endRepair = () => { drawing.push(["repaired"]); askFrame(); };
// A clear makes everything drawn before it moot.
ll.clearPanel = () => { drawing = [[]]; askFrame(); };
ll.print = (x, y, px, text) => { drawing.push([text, x, y, px]); askFrame(); };
ll.panelLine = (x1, y1, x2, y2, rgb, width) => {
  drawing.push([x1, y1, x2, y2, rgb < 0 ? panel.fore : colour(rgb), width]);
  askFrame();
};
ll.setTitle = text => { document.title = text; win.setAttribute("aria-label", text); };
ll.close = () => {
  ll.closed = true;
  ll.queue.length = 0;
  win.style.display = "none";
  document.getElementById("ended").style.display = "";
  document.getElementById("again").focus();
};
// The lesson's module has stopped, its memory spent: nothing more is taken,
// what is drawn stays on the screen, and the teacher is told why.
ll.stopped = () => {
  if (ll.closed) return;
  ll.closed = true;
  ll.queue.length = 0;
  flush();
  const notice = document.createElement("p");
  notice.id = "stopped";
  notice.textContent = LESSON.notices.outOfMemory;
  document.body.append(notice);
};
ll.shown = panelHandle => {
  flush(); // the first frame shows the lesson as loaded
  firstScreen.length = 0; // taken over, all of it
  ll.takesClicks = true;
  nodes[panelHandle].actor.focus({ preventScroll: true }); // the panel holds the focus at first
  requestAnimationFrame(() => { window.llFirstPaint = performance.now(); });
};
