// The window's elements, made as the C++ builds the window from the layout
// table: the painted items as SVG (crisp at any scale), the controls as the
// browser's own at the layout's pixels, the panel's line items as SVG.

// A line of odd width on whole pixels covers whole pixels when its centre
// lies half a pixel in, like the desktop's aliased pen.
const lineOffset = width => (width % 2 ? 0.5 : 0);
// An end of a line item: the aliased pen takes a half pixel (B-san's rows)
// as the whole pixel before it, so an odd line covers the same whole rows
// in every engine instead of straddling one.
const lineEnd = (v, width) => (width % 2 ? Math.floor(v) + 0.5 : v);
// What each element shows, as last set: a step sets only what changed, since
// setting even the same value again makes the browser style and lay it out anew.
const shown = new WeakMap();
function changed(el, key, value) {
  let was = shown.get(el);
  if (!was) shown.set(el, was = {});
  if (was[key] === value) return false;
  was[key] = value;
  return true;
}
const attr = (el, name, value) => { if (changed(el, name, value)) el.setAttribute(name, value); };
const styled = (el, prop, value) => { if (changed(el, "style." + prop, value)) el.style[prop] = value; };
function renderLine(n) {
  const w = n.width;
  const e = n.el;
  attr(e, "x1", lineEnd(n.x1, w)); attr(e, "y1", lineEnd(n.y1, w));
  attr(e, "x2", lineEnd(n.x2, w)); attr(e, "y2", lineEnd(n.y2, w));
  if (n.stroke) attr(e, "stroke", n.stroke); // the pen's preview takes the pen's colour
  attr(e, "stroke-width", n.width);
  attr(e, "stroke-linecap", n.dashed ? "butt" : "round");
  if (n.dashed) attr(e, "stroke-dasharray", `${18 * n.width} ${6 * n.width}`);
  styled(e, "display", n.visible ? "" : "none");
}
function renderShape(n) {
  const e = n.el;
  // A one-pixel border covers the outermost pixels; wider ones are centred on that ring.
  const inset = n.penWidth > 0 ? 0.5 : 0;
  const x = n.x + inset, y = n.y + inset, w = n.w - 2 * inset, h = n.h - 2 * inset;
  if (n.kind === "oval") {
    attr(e, "cx", x + w / 2); attr(e, "cy", y + h / 2);
    attr(e, "rx", w / 2); attr(e, "ry", h / 2);
  } else {
    attr(e, "x", x); attr(e, "y", y);
    attr(e, "width", w); attr(e, "height", h);
  }
  styled(e, "display", n.visible ? "" : "none");
}
function renderLabel(n) {
  styled(n.light, "display", n.enabled ? "none" : "");
  attr(n.ink, "fill", n.enabled ? n.fore : LESSON.look.engravedInk);
  styled(n.el, "display", n.visible ? "" : "none");
}
// A control's place and, for a text box, its text and face.
function renderControl(n) {
  styled(n.el, "left", n.x + "px");
  styled(n.el, "top", n.y + "px");
  if (n.text !== undefined) { n.input.value = n.text; n.text = undefined; if (n.fit) n.fit(); }
  if (n.boxFace !== undefined) styled(n.input, "backgroundColor", n.boxFace);
}
function renderPanelLabel(n) {
  attr(n.el, "x", n.x); attr(n.el, "y", n.y);
  styled(n.el, "display", n.visible ? "" : "none");
}
function render(n) {
  if (n.kind === "line") renderLine(n);
  else if (n.kind === "panelLabel") renderPanelLabel(n);
  else if (n.kind === "mark") renderMark(n);
  else if (n.kind === "panelText") renderPanelText(n);
  else if (n.kind === "label") renderLabel(n);
  else if (n.kind === "notice") styled(n.el, "display", n.visible ? "" : "none");
  else if (n.kind === "control") renderControl(n);
  else renderShape(n);
}
function newLine(parent, x1, y1, x2, y2, rgb, width, dashed, before) {
  const el = svg("line", { stroke: colour(rgb), "shape-rendering": "crispEdges" });
  parent.insertBefore(el, before || null);
  const n = { kind: "line", el, x1, y1, x2, y2, width, dashed, visible: true, fore: rgb };
  renderLine(n);
  return n;
}

ll.addItem = (kind, x, y, w, h, x1, y1, x2, y2, text, back, fore, penWidth, dashed, px, bold, centred, visible) => {
  let n;
  if (kind === "line") {
    n = newLine(itemsSvg, x1, y1, x2, y2, fore, penWidth, dashed);
  } else if (kind === "label") {
    const el = svg("svg", { x, y, width: w, height: h, overflow: "hidden" }, itemsSvg);
    const face = svg("rect", { width: w, height: h, fill: colour(back), "shape-rendering": "crispEdges" }, el);
    const m = metrics(px);
    const x0 = centred ? w / 2 : 0, anchor = centred ? "middle" : "start";
    const at = { y: m.ascent, "font-size": px, "font-weight": bold ? 700 : 400, ...facePlaces(text, px, x0, anchor) };
    // A disabled caption is engraved: grey over a light copy 1 px below right.
    const light = svg("text", { ...at, ...facePlaces(text, px, x0 + 1, anchor), y: at.y + 1, fill: LESSON.look.engravedLight }, el);
    const ink = svg("text", at, el);
    light.textContent = ink.textContent = text;
    n = { kind, el, face, light, ink, fore: colour(fore), enabled: true, px, centred };
  } else {
    const el = svg(kind === "oval" ? "ellipse" : "rect", { fill: colour(back), "shape-rendering": "crispEdges" }, itemsSvg);
    if (penWidth > 0) { el.setAttribute("stroke", colour(fore)); el.setAttribute("stroke-width", penWidth); }
    n = { kind, el, x, y, w, h, penWidth };
  }
  n.visible = !!visible;
  render(n);
  return add(n);
};
ll.textWidth = textWidth;
// A label given another text by the C++, at the place and size it worked out.
ll.relabel = (h, text, x, y, w, hh, visible) => {
  const n = nodes[h];
  for (const [key, value] of [["x", x], ["y", y], ["width", w], ["height", hh]]) attr(n.el, key, value);
  attr(n.face, "width", w); attr(n.face, "height", hh);
  const x0 = n.centred ? w / 2 : 0, anchor = n.centred ? "middle" : "start";
  attr(n.ink, "x", facePlaces(text, n.px, x0, anchor).x);
  attr(n.light, "x", facePlaces(text, n.px, x0 + 1, anchor).x);
  n.ink.textContent = n.light.textContent = text;
  n.visible = !!visible;
  render(n);
};
// A button given another caption, or hidden.
ll.recaption = (h, text, visible) => {
  const n = nodes[h];
  n.actor.textContent = text;
  styled(n.el, "display", visible ? "" : "none");
};
ll.lineHeight = px => { const m = metrics(px); return m.ascent + m.descent; };

function place(el, x, y, w, h) {
  Object.assign(el.style, { left: x + "px", top: y + "px", width: w + "px", height: h + "px" });
}
const makers = {
  standardButton: (n, c) => makeButton(n, c),
  colouredButton: (n, c) => makeButton(n, c),
  checkBox: (n, c) => makeChoice(n, c, "checkbox"),
  optionButton: (n, c) => makeChoice(n, c, "radio"),
  textBox: (n, c) => makeBox(n, c, false),
  comboBox: (n, c) => makeBox(n, c, true),
  frame: makeFrame,
  panel: makePanel,
};
function makeButton(n, c) {
  const el = element("button");
  el.type = "button";
  el.className = "btn";
  el.textContent = c.text;
  if (c.system) el.classList.add("standard");
  else {
    n.face = colour(c.back);
    n.mutedFace = colour(c.mutedBack); // the core's face for a disabled button
    el.style.background = n.face;
    el.style.color = colour(c.fore);
  }
  n.actor = el;
  return el;
}
function makeChoice(n, c, type) {           // the whole rectangle, caption included, clicks
  const el = element("label");
  el.className = type === "checkbox" ? "check" : "option";
  const input = element("input");
  input.type = type;
  input.setAttribute("autocomplete", "off"); // a reload starts the lesson afresh, in every browser
  if (type === "radio") input.name = "pen";
  if (!takenOver.has(input)) input.checked = !!c.value;
  el.appendChild(input);
  // The tick and the arrow are drawn inline: as images in the styles each
  // would be a document of its own to make before the first frame.
  if (type === "checkbox") {
    const tick = svg("svg", { class: "tick", width: 12, height: 12 }, el);
    svg("polyline", { points: "2.4,5.6 5.1,10.4 9.3,1.7", fill: "none", stroke: "#000000", "stroke-width": 1.7 }, tick);
  }
  if (type === "radio") {
    const caption = element("span");
    caption.textContent = c.text;
    caption.style.color = colour(c.fore);
    el.appendChild(caption);
  }
  n.actor = n.input = input;
  return el;
}
function makeBox(n, c, combo) {
  const el = element("input");
  el.type = "text";
  el.className = combo ? "box combo" : "box";
  if (!takenOver.has(el)) el.value = c.text;
  n.laidOutText = c.text;
  el.spellcheck = false;
  el.autocomplete = "off";
  el.style.textAlign = c.right ? "right" : "left";
  // A value box shows the core's figures: selected and copied, never typed in.
  if (!combo) el.readOnly = true;
  n.actor = n.input = el;
  if (combo) {
    // The speed box: an editable field with its list's arrow button at
    // its right end, which opens the list and closes it again.
    const arrow = element("div");
    arrow.className = "drop";
    const mark = svg("svg", { width: 18, height: 19 }, arrow);
    svg("polygon", { points: "5,7 12,7 8.5,11", fill: "#5b5b5b" }, mark);
    arrow.addEventListener("pointerdown", e => {
      e.preventDefault();
      if (speedList.isOpen()) e.stopPropagation(); // the list's own closing would reopen it
      speedList.isOpen() ? speedList.pick(-1) : speedList.open(el);
    });
    speedList.keys(el);
    n.extra = arrow;
  }
  return el;
}
// A box's width and font as it keeps them (data-fit).
const boxFit = e => e.getAttribute("data-fit").split(" ").map(Number);
// A right-aligned box's text wider than its margins leave may take them,
// up to the bevel, as the desktop's box shows it: no last digit is cut off.
// Text that fits starts, as on the desktop, its rounded width before the
// right margin, on a whole pixel, not where its fractional width would.
// The box keeps its width and font (data-fit): the first screen, made at
// build time, is fitted by this engine too.
function fitBoxText(e, [w, px, bold] = boxFit(e)) {
  const left = LESSON.look.boxTextLeft, right = LESSON.look.boxTextRight;
  // The text as wide as this engine sets it.
  useFont(measureCtx, px, !!bold);
  const width = measureCtx.measureText(e.value).width, whole = Math.round(width);
  const bevel = LESSON.look.bevelWidth;
  let rightNow = right, leftNow = left;
  if (whole <= w - left - right + LESSON.look.boxFitSlack) {
    rightNow = right + whole - width;
    // The field as wide as the text at least, or it would scroll.
    leftNow = Math.max(bevel, Math.min(left, Math.floor(w - rightNow - width - 1e-3)));
  } else {
    const over = width - (w - left - right);
    rightNow = Math.max(bevel, right - over);
    leftNow = Math.max(bevel, left - (over - (right - rightNow)));
  }
  e.style.paddingRight = rightNow === right ? "" : rightNow + "px";
  e.style.paddingLeft = leftNow === left ? "" : leftNow + "px";
}
function makeFrame(n, c) {                  // etched border through its caption's middle
  const el = element("div");
  el.className = "frame";
  el.style.background = colour(c.back);
  const lh = ll.lineHeight(c.px, c.bold);
  const edge = element("div");
  edge.className = "edge";
  edge.style.top = Math.floor(lh / 2) + "px";
  const caption = element("span");
  caption.className = "caption";
  caption.textContent = c.text;
  Object.assign(caption.style, { color: colour(c.fore), background: colour(c.back), lineHeight: lh + "px" });
  el.append(edge, caption);
  n.inner = el;
  return el;
}
function makePanel(n, c) {                  // sunken border, drawing, line items
  const el = element("div");
  el.className = "panel";
  const inside = element("div");
  inside.className = "inside";
  inside.style.background = colour(c.back);
  const canvas = element("canvas");
  const lines = svg("svg", { width: PANEL.width, height: PANEL.height, class: "lines" });
  inside.append(canvas, lines);
  el.appendChild(inside);
  n.inner = inside;
  n.actor = el;
  panel = { canvas, ctx: drawingContext(canvas), lines, inside, back: colour(c.back), fore: colour(c.fore), k: 0 };
  fitDrawing();
  listenPanel(canvas);
  return el;
}
ll.addControl = (kind, name, container, x, y, w, h, text, back, mutedBack, fore, system, px, bold, right, value) => {
  const n = { kind: "control", name };
  const el = makers[kind](n, { text, back, mutedBack, fore, system, px, bold, right, value });
  el.id = name;
  Object.assign(el.style, { fontSize: px + "px", fontWeight: bold ? "700" : "400" });
  place(el, x, y, w, h);
  n.el = el;
  const parent = container >= 0 ? nodes[container].inner : win;
  parent.appendChild(el);
  if (n.extra) {
    const drop = LESSON.look.dropButtonWidth;
    place(n.extra, x + w - drop - 1, y, drop, h);
    parent.appendChild(n.extra);
  }
  n.x = x; n.y = y;
  if (kind === "textBox" && right) {
    const fit = [w, px, bold ? 1 : 0];
    el.setAttribute("data-fit", fit.join(" "));
    n.fit = () => fitBoxText(el, fit); // at each new value: read once, here
    el.addEventListener("input", n.fit);
  }
  return add(n);
};
// A notice in front of the whole window, hidden until the C++ shows it: its
// face, its border, its text line centred; its button is a control inside.
ll.addNotice = (name, x, y, w, h, text, back, fore, border, px, bold, textTop) => {
  const el = element("div");
  el.id = name;
  el.className = "notice";
  Object.assign(el.style, { background: colour(back), boxShadow: `inset 0 0 0 ${border}px ${colour(fore)}` });
  place(el, x, y, w, h);
  const line = element("div");
  line.className = "line";
  const m = metrics(px);
  Object.assign(line.style, { top: textTop + "px", fontSize: px + "px", fontWeight: bold ? "700" : "400",
                              lineHeight: m.ascent + m.descent + "px", color: colour(fore) });
  line.textContent = text;
  el.appendChild(line);
  win.appendChild(el);
  const n = { kind: "notice", el, inner: el, visible: false };
  render(n);
  return add(n);
};
ll.addSpeedChoice = text => speedList.add(text);
ll.setFocusOrder = (h, position) => { nodes[h].actor.tabIndex = position; };
// A control queues the command the C++ named for it, whatever it is: the
// control carries it, and one listener for them all is there from the
// first screen on.
ll.onClick = (h, kind, arg) => { nodes[h].actor.setAttribute("data-command", kind + " " + arg); };
// The speed box queues its command at each text it shows, typed or picked,
// with the milliseconds the C++ reads in it; one typed on the first screen
// is told once the core is there.
ll.onType = (h, kind) => {
  const n = nodes[h];
  const tell = () => {
    if (!ll.module) return;
    ll.typed = n.input.value;
    post(kind, ll.module._ll_typed_milliseconds());
  };
  n.input.addEventListener("input", tell);
  if (n.input.value !== n.laidOutText) ll.whenStarted.push(tell);
};
win.addEventListener("click", e => {
  const control = e.target.closest ? e.target.closest("[data-command]") : null;
  if (!control) return;
  const [kind, arg] = control.getAttribute("data-command").split(" ").map(Number);
  post(kind, arg);
});
// A line's name at its head: bold, centred, in front of the panel's lines.
ll.addPanelLabel = (x, y, w, h, text, back, fore, px) => {
  const el = svg("svg", { x, y, width: w, height: h, overflow: "hidden" }, panel.lines);
  const face = svg("rect", { width: w, height: h, fill: colour(back), "shape-rendering": "crispEdges" }, el);
  const ink = svg("text", { y: metrics(px).ascent, "font-size": px, "font-weight": 700,
                            fill: colour(fore), ...facePlaces(text, px, w / 2, "middle") }, el);
  ink.textContent = text;
  const n = { kind: "panelLabel", el, face, ink, px, x, y, visible: false };
  renderPanelLabel(n);
  return add(n);
};
// A line's name given another text, in a box `w` wide.
ll.renamePanelLabel = (h, text, w) => {
  const n = nodes[h];
  attr(n.el, "width", w); attr(n.face, "width", w);
  attr(n.ink, "x", facePlaces(text, n.px, w / 2, "middle").x);
  n.ink.textContent = text;
};
// A meeting's mark: a hollow ring round the crossing, and a second at a
// stretch's end, in front of the lines' names.
ll.addMeetingMark = (radius, width, rgb) => {
  const el = svg("g", { fill: "none", stroke: colour(rgb), "stroke-width": width }, panel.lines);
  const rings = [svg("circle", { r: radius }, el), svg("circle", { r: radius }, el)];
  const n = { kind: "mark", el, rings, x1: 0, y1: 0, x2: 0, y2: 0, visible: false };
  renderMark(n);
  return add(n);
};
function renderMark(n) {
  attr(n.rings[0], "cx", n.x1); attr(n.rings[0], "cy", n.y1);
  attr(n.rings[1], "cx", n.x2); attr(n.rings[1], "cy", n.y2);
  styled(n.rings[1], "display", n.x1 !== n.x2 || n.y1 !== n.y2 ? "" : "none");
  styled(n.el, "display", n.visible ? "" : "none");
}
// A readout or a line's 式: text of the document, as the value boxes' are,
// in its box in the panel, behind the value boxes.
ll.addPanelText = (name, px, back, fore, border, borderRgb, padX, padY, lineHeight) => {
  const el = element("div");
  el.id = name;
  el.className = "panel-text";
  Object.assign(el.style, { fontSize: px + "px", lineHeight: lineHeight + "px", background: colour(back),
                            color: colour(fore), border: border ? `${border}px solid ${colour(borderRgb)}` : "0",
                            padding: `${padY}px ${padX}px`, display: "none" });
  panel.inside.insertBefore(el, panel.lines.nextSibling);
  const n = { kind: "panelText", el, text: "", x: 0, y: 0, w: 0, h: 0, visible: false };
  return add(n);
};
function renderPanelText(n) {
  if (changed(n.el, "text", n.text)) n.el.textContent = n.text;
  styled(n.el, "left", n.x + "px"); styled(n.el, "top", n.y + "px");
  styled(n.el, "width", n.w + "px"); styled(n.el, "height", n.h + "px");
  styled(n.el, "display", n.visible ? "" : "none");
}
ll.addPanelLine = (x1, y1, x2, y2, rgb, width) => add(newLine(panel.lines, x1, y1, x2, y2, rgb, width, false));
// A hidden copy of a panel line, behind every other panel line.
ll.copyLine = h => {
  const t = nodes[h];
  const n = newLine(panel.lines, t.x1, t.y1, t.x2, t.y2, t.fore, t.width, false, panel.lines.firstChild);
  n.visible = false;
  renderLine(n);
  return add(n);
};
