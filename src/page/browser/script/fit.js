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
// the new pixels, what the core holds.
function fitDrawing() {
  if (!panel) return;
  const k = (window.devicePixelRatio || 1) * scale;
  if (k === panel.k) return;
  const { canvas, ctx } = panel;
  canvas.width = Math.round(PANEL.width * k);
  canvas.height = Math.round(PANEL.height * k);
  ctx.llFont = undefined; // a new size resets the context's font
  ctx.setTransform(canvas.width / PANEL.width, 0, 0, canvas.height / PANEL.height, 0, 0);
  clearDrawing();
  panel.k = k;
  // While the C++ builds the page there is nothing drawn yet to draw again.
  // What was still to draw comes again with everything the core holds, drawn
  // at once so that no frame shows the panel empty.
  drawing = [];
  if (ll.module) ll.module._ll_redraw_panel();
  drawBatch(drawing);
  drawing = [];
}
