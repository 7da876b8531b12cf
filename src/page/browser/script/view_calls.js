// What the lesson shows, as the C++ view tells it, applied to the elements.
ll.setTop = (h, top) => { const n = nodes[h]; n.y = top; render(n); };
ll.setVisible = (h, v) => { const n = nodes[h]; n.visible = !!v; render(n); };
ll.setEnds = (h, x1, y1, x2, y2) => { Object.assign(nodes[h], { x1, y1, x2, y2 }); renderLine(nodes[h]); };
ll.setWidth = (h, w) => { nodes[h].width = w; renderLine(nodes[h]); };
ll.setValue = (h, text) => { const n = nodes[h]; n.input.value = text; if (n.fit) n.fit(); };
// A text box's face: a colour, or below 0 its own face as first laid out.
ll.setBack = (h, rgb) => {
  const n = nodes[h];
  if (!("back" in n)) n.back = n.input.style.backgroundColor;
  n.input.style.backgroundColor = rgb < 0 ? n.back : colour(rgb);
};
ll.move = (h, x, y) => { const n = nodes[h]; n.x = x; n.y = y; n.el.style.left = x + "px"; n.el.style.top = y + "px"; };
ll.setEnabled = (h, on) => {
  const n = nodes[h];
  if (n.kind === "label") { n.enabled = !!on; renderLabel(n); return; }
  n.actor.disabled = !on;
  n.el.classList.toggle("disabled", !on);
  if (n.face) n.el.style.background = on ? n.face : n.mutedFace;
};
ll.isChecked = h => (nodes[h].input.checked ? 1 : 0);
ll.setChecked = (h, on) => { nodes[h].input.checked = !!on; };
ll.value = h => nodes[h].input.value;

// The panel's persistent drawing. What it holds the core keeps: a new
// scale clears the canvas and asks the C++ to draw it all again.
function clearDrawing() {
  const c = panel.ctx;
  c.fillStyle = panel.back;
  c.fillRect(0, 0, PANEL.width, PANEL.height);
}
ll.clearPanel = clearDrawing;
ll.print = (x, y, px, text) => {
  const c = panel.ctx;
  c.font = font(px, false);
  c.fillStyle = panel.fore;
  c.textBaseline = "alphabetic";
  c.fillText(text, x, y + metrics(px, false).ascent);
};
ll.panelLine = (x1, y1, x2, y2, rgb, width) => {
  const c = panel.ctx, o = lineOffset(width);
  c.strokeStyle = rgb < 0 ? panel.fore : colour(rgb);
  c.lineWidth = width;
  c.lineCap = "round";
  c.lineJoin = "round";
  c.beginPath();
  c.moveTo(x1 + o, y1 + o);
  c.lineTo(x2 + o, y2 + o);
  c.stroke();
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
  nodes[panelHandle].actor.focus({ preventScroll: true }); // the panel holds the focus at first
  requestAnimationFrame(() => { window.llFirstPaint = performance.now(); });
};
