// Any screen: the C++ fits the window to it (one uniform scale, centred on
// the form's green, on whole device pixels) and the page applies the fit.
ll.applyFit = (s, left, top) => {
  scale = s;
  ll.scale = s;
  win.style.transform = `translate(${left}px, ${top}px) scale(${s})`;
  fitDrawing();
};
window.addEventListener("resize", () => { if (ll.module) ll.module._ll_fit(); });

// The panel's drawing in the processor's memory, not the graphics card's:
// an engine that composites such a canvas on a layer of its own lays the
// whole scaled window on that layer too, drawn at one device pixel per
// window pixel and stretched, soft. Drawn in memory the canvas is painted
// with the rest of the window at its device pixels, and reading it back
// (the copied picture) is cheap.
function drawingContext(canvas) { return canvas.getContext("2d", { willReadFrequently: true }); }

// The panel's drawing at device pixels: its backing store is its size x
// devicePixelRatio x the page's scale. A change of either draws again, at
// the new pixels, what the core holds; unless a picture is kept at those
// pixels (the full screen's, and the one shown before a switch), which is
// then taken at once, however much is drawn.
function pictureAt(k) {
  const canvas = document.createElement("canvas");
  canvas.width = Math.round(PANEL.width * k);
  canvas.height = Math.round(PANEL.height * k);
  const ctx = drawingContext(canvas);
  ctx.setTransform(canvas.width / PANEL.width, 0, 0, canvas.height / PANEL.height, 0, 0);
  return { canvas, ctx, k, pending: [], timer: 0 };
}
function copyPicture(from, to) {
  to.save();
  to.setTransform(1, 0, 0, 1, 0, 0);
  to.drawImage(from, 0, 0);
  to.restore();
}
// Everything the core holds, drawn again at once so that no frame shows the
// panel empty; what was still to draw comes with it.
function redrawPanel() {
  drawing = [];
  if (ll.module) ll.module._ll_redraw_panel();
  drawBatch(drawing);
  drawing = [];
}
function fitDrawing() {
  if (!panel) return;
  const k = (window.devicePixelRatio || 1) * scale;
  if (k === panel.k) return;
  const { canvas, ctx } = panel;
  const kept = panel.kept && panel.kept.k === k ? panel.kept : null;
  // What shows now, with what is still to draw, is kept for a switch back.
  let shown = null;
  if (panel.k && !ll.buildingFirstScreen) {
    drawBatch(drawing);
    drawing = [];
    shown = pictureAt(panel.k);
    copyPicture(canvas, shown.ctx);
  }
  if (panel.kept) { clearTimeout(panel.kept.timer); panel.kept.timer = 0; }
  canvas.width = Math.round(PANEL.width * k);
  canvas.height = Math.round(PANEL.height * k);
  ctx.llFont = ctx.llStroke = ctx.llWidth = ctx.llRound = undefined; // a new size resets the context's pen
  ctx.setTransform(canvas.width / PANEL.width, 0, 0, canvas.height / PANEL.height, 0, 0);
  panel.k = k;
  panel.kept = shown;
  if (kept) {
    catchUp(kept);
    copyPicture(kept.canvas, ctx);
    return;
  }
  clearDrawing(ctx);
  // While the C++ builds the page there is nothing drawn yet to draw again.
  panel.kept = null; // exact as it is
  redrawPanel();
  panel.kept = shown;
}
// The picture at the scale full screen would show, kept from the start.
ll.keepFullScreenPicture = () => {
  if (!panel || !ll.module) return;
  const k = (window.devicePixelRatio || 1) * ll.module._ll_full_screen_scale(screen.width, screen.height);
  if (k === panel.k || (panel.kept && panel.kept.k === k)) return;
  panel.kept = pictureAt(k);
  redrawPanel();
};
