// What the lesson shows, as the C++ view tells it. A call only records the
// item's latest state; the page shows it at the next frame (flush), or at
// once where the lesson then waits for the teacher or ends its runs.
// Each frame costs the browser far more than a step. So while a run steps on
// its own faster than the eye can follow a minute, the page measures what a
// frame costs: a frame that fits in a wait shows where it ends before the
// next step, and one that does not is followed by a rest of `rest` (from the
// C++'s wait) times that cost, with no frame at all asked for meanwhile. A
// fast processor shows most frames, a slow one fewer, and each keeps the
// run's pace. Whatever the teacher does (a click, a key, the pen) shows at
// the very next frame.
const dirty = new Set();
let drawing = [];                           // the panel's drawing since the last frame
let frameAsked = false;
let restTimer = 0;
let restUntil = 0;                          // no frame before this, unless the teacher acts
let frameCost = 0;                          // what a frame has cost lately, ms: script, style, layout, paint
ll.rest = 0;                                // in a fast run, how many times that to rest after a frame
ll.restInking = 0;                          // the same while the pen writes
let inked = false;                          // the pen's ink has shown since the scene last did
let sceneShownAt = 0;
ll.waitMs = -1;                             // the C++'s wait, ms (below 0: for the teacher)
ll.wakeAt = Infinity;                       // when it ends, on the page's clock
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
const pending = () => dirty.size > 0 || drawing.length > 0;
function touch(n) {
  dirty.add(n);
  askFrame();
}
function askFrame() {
  if (frameAsked) return;
  const wait = restUntil - performance.now();
  if (wait > 0 && !ll.prompt && !inkWaits()) {
    if (!restTimer) restTimer = setTimeout(() => { restTimer = 0; if (pending()) askFrame(); }, wait);
    return;
  }
  askFrameNow();
}
function askFrameNow() {
  frameAsked = true;
  requestAnimationFrame(onFrame);
}
// A frame cheaper than a fast run's wait costs the run nothing if it ends
// before the run's next step: one that would not waits for a frame that
// does, for no longer than `rest` waits.
const wouldDelayRun = () => {
  const now = performance.now();
  return ll.rest > 0 && !ll.prompt && frameCost < ll.waitMs && now + frameCost > ll.wakeAt
         && now - sceneShownAt < ll.rest * ll.waitMs;
};
const inkWaits = () => ll.inkPrompt && drawing.length > 0;
function onFrame() {
  frameAsked = false;
  if (!pending()) return;
  if (!ll.prompt && (performance.now() < restUntil || wouldDelayRun())) {
    // The scene keeps to the run's frames; the pen's ink shows at this one,
    // drawn in order with the run's trace as ever, at a bare canvas's cost.
    if (inkWaits()) { drawInk(); inked = true; }
    if (pending()) askFrame();
    return;
  }
  paintedFrom = performance.now();
  flush();
  if (painted) painted.port2.postMessage(0);
}
function flush() {
  if (pending()) ll.frames++;
  for (const n of dirty) render(n);
  dirty.clear();
  if (ll.buildingFirstScreen) ll.firstDrawing = { ops: [...(ll.firstDrawing ? ll.firstDrawing.ops : []), ...drawing],
                                                  back: panel.back, fore: panel.fore };
  drawInk();
  ll.prompt = false;
  // A frame dearer than a wait delays a step whenever it comes: then the page rests.
  // While the pen writes, the scene rests longer, and its ink keeps the frames.
  const rest = ll.rest > 0 && inked ? ll.restInking : ll.rest;
  restUntil = rest > 0 && frameCost >= ll.waitMs ? performance.now() + rest * frameCost : 0;
  inked = false;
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
ll.isChecked = h => (nodes[h].input.checked ? 1 : 0);
ll.setChecked = (h, on) => { nodes[h].input.checked = !!on; };
// What the C++ set last and the page has not shown yet, else what the box holds.
ll.value = h => { const n = nodes[h]; return n.text !== undefined ? n.text : n.input.value; };

// The panel's persistent drawing. What it holds the core keeps: a new
// scale clears the canvas and asks the C++ to draw it all again.
function clearDrawing() {
  const c = panel.ctx;
  c.fillStyle = panel.back;
  c.fillRect(0, 0, PANEL.width, PANEL.height);
}
function drawInk() {
  if (drawing.length) drawBatch(drawing);
  drawing = [];
  ll.inkPrompt = false;
}
// Drawn in order, each line a path of its own: where two lines overlap their
// edges blend as they did when drawn one by one, whichever frame drew them,
// so the drawing is the same however the frames fell.
function drawBatch(ops) {
  const c = panel.ctx;
  for (const op of ops) {
    if (op.length === 0) { clearDrawing(); continue; }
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
    c.strokeStyle = stroke;
    c.lineWidth = width;
    c.lineCap = "round";
    c.lineJoin = "round";
    c.beginPath();
    c.moveTo(x1 + o, y1 + o);
    c.lineTo(x2 + o, y2 + o);
    c.stroke();
  }
}
// A clear makes everything drawn before it moot.
ll.clearPanel = () => { drawing = [[]]; askFrame(); };
ll.print = (x, y, px, text) => { drawing.push([text, x, y, px]); askFrame(); };
ll.panelLine = (x1, y1, x2, y2, rgb, width) => {
  drawing.push([x1, y1, x2, y2, rgb < 0 ? panel.fore : colour(rgb), width]);
  askFrame();
};
ll.setTitle = text => { document.title = text; };
ll.close = () => {
  ll.closed = true;
  ll.queue.length = 0;
  win.style.display = "none";
  document.getElementById("ended").style.display = "";
  document.getElementById("again").focus();
};
ll.shown = panelHandle => {
  flush(); // the first frame shows the lesson as loaded
  firstScreen.length = 0; // taken over, all of it
  ll.takesClicks = true;
  nodes[panelHandle].actor.focus({ preventScroll: true }); // the panel holds the focus at first
  requestAnimationFrame(() => { window.llFirstPaint = performance.now(); });
};
