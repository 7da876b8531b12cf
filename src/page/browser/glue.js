"use strict";
// The page's side of the lesson. The C++ builds the window through these
// calls from the layout table and changes it as the lesson runs; the script
// only makes the elements it is asked for, applies what it is told, and
// queues the user's events for the C++ to dispatch.
const LL = (() => {
  const W = 1018, H = 662;              // the window's client area
  const PANEL = { w: 677, h: 501 };     // the graph panel's inside
  const DROP_WIDTH = 20;                // the speed box's arrow button
  const SVG = "http://www.w3.org/2000/svg";
  const win = document.getElementById("window");
  const itemsSvg = document.getElementById("items");
  const measureCtx = document.createElement("canvas").getContext("2d");
  const nodes = [];                     // every handle the C++ holds
  let panel = null;                     // the panel's drawing and line layer
  let scale = 1;
  let pointerId = null;                 // the pointer drawing on the panel

  const ll = { queue: [], wake: null, busy: false, ready: false, closed: false,
               sleeps: 0, depth: 0, deepest: 0, runsEnded: 0, module: null };

  const colour = rgb => "#" + (rgb >>> 0).toString(16).padStart(6, "0");
  const font = (px, bold) => (bold ? "bold " : "") + px + "px LessonFace";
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
    measureCtx.font = font(px, bold);
    const m = measureCtx.measureText("Ａあ");
    return { ascent: Math.round(m.fontBoundingBoxAscent), descent: Math.round(m.fontBoundingBoxDescent) };
  }
  function add(node) { nodes.push(node); return nodes.length - 1; }

  // ---- queueing: listeners do nothing else ----
  function post(kind, arg = 0, x = 0, y = 0) {
    if (ll.closed) return;
    ll.queue.push([kind, arg, x, y]);
    if (ll.wake) ll.wake();             // the C++ sleeps in a wait: wake it
    else if (!ll.busy && ll.ready) dispatch();
  }
  function dispatch() {
    ll.busy = true;
    Promise.resolve(ll.module.ccall("ll_dispatch", null, [], [], { async: true })).then(() => {
      ll.busy = false;
      ll.runsEnded++;
      ll.idleAt = performance.now();
      if (ll.queue.length && !ll.closed) dispatch();
    });
  }
  ll.started = module => {
    ll.module = module;
    ll.ready = true;
    if (ll.queue.length) dispatch();
  };

  // ---- painted items: labels, shapes, lines (SVG, crisp at any scale) ----
  // A line of odd width on whole pixels covers whole pixels when its centre
  // lies half a pixel in, like the desktop's aliased pen.
  const lineOffset = width => (width % 2 ? 0.5 : 0);
  function renderLine(n) {
    const o = lineOffset(n.width);
    const e = n.el;
    e.setAttribute("x1", n.x1 + o); e.setAttribute("y1", n.y1 + o);
    e.setAttribute("x2", n.x2 + o); e.setAttribute("y2", n.y2 + o);
    e.setAttribute("stroke-width", n.width);
    e.setAttribute("stroke-linecap", n.dashed ? "butt" : "round");
    if (n.dashed) e.setAttribute("stroke-dasharray", `${18 * n.width} ${6 * n.width}`);
    e.style.display = n.visible ? "" : "none";
  }
  function renderShape(n) {
    const e = n.el;
    // A one-pixel border covers the outermost pixels; wider ones are centred on that ring.
    const inset = n.penWidth > 0 ? 0.5 : 0;
    const x = n.x + inset, y = n.y + inset, w = n.w - 2 * inset, h = n.h - 2 * inset;
    if (n.kind === 2) {
      e.setAttribute("cx", x + w / 2); e.setAttribute("cy", y + h / 2);
      e.setAttribute("rx", w / 2); e.setAttribute("ry", h / 2);
    } else {
      e.setAttribute("x", x); e.setAttribute("y", y);
      e.setAttribute("width", w); e.setAttribute("height", h);
    }
    e.style.display = n.visible ? "" : "none";
  }
  function renderLabel(n) {
    n.light.style.display = n.enabled ? "none" : "";
    n.ink.setAttribute("fill", n.enabled ? n.fore : "#808080");
    n.el.style.display = n.visible ? "" : "none";
  }
  function render(n) {
    if (n.kind === 3) renderLine(n);
    else if (n.kind === 0) renderLabel(n);
    else renderShape(n);
  }
  function newLine(parent, x1, y1, x2, y2, rgb, width, dashed, before) {
    const el = svg("line", { stroke: colour(rgb), "shape-rendering": "crispEdges" });
    parent.insertBefore(el, before || null);
    const n = { kind: 3, el, x1, y1, x2, y2, width, dashed, visible: true, fore: rgb };
    renderLine(n);
    return n;
  }

  ll.addItem = (kind, x, y, w, h, x1, y1, x2, y2, text, back, fore, penWidth, dashed, px, bold, centred, visible) => {
    let n;
    if (kind === 3) {
      n = newLine(itemsSvg, x1, y1, x2, y2, fore, penWidth, dashed);
    } else if (kind === 0) {
      const el = svg("svg", { x, y, width: w, height: h, overflow: "hidden" }, itemsSvg);
      svg("rect", { width: w, height: h, fill: colour(back), "shape-rendering": "crispEdges" }, el);
      const m = metrics(px, bold);
      const at = { x: centred ? w / 2 : 0, y: m.ascent, "font-size": px, "font-weight": bold ? 700 : 400,
                   "text-anchor": centred ? "middle" : "start" };
      // A disabled caption is engraved: grey over a white copy 1 px below right.
      const light = svg("text", { ...at, x: at.x + 1, y: at.y + 1, fill: "#ffffff" }, el);
      const ink = svg("text", at, el);
      light.textContent = ink.textContent = text;
      n = { kind, el, light, ink, fore: colour(fore), enabled: true };
    } else {
      const el = svg(kind === 2 ? "ellipse" : "rect", { fill: colour(back), "shape-rendering": "crispEdges" }, itemsSvg);
      if (penWidth > 0) { el.setAttribute("stroke", colour(fore)); el.setAttribute("stroke-width", penWidth); }
      n = { kind, el, x, y, w, h, penWidth };
    }
    n.visible = !!visible;
    render(n);
    return add(n);
  };
  ll.textWidth = (text, px, bold) => { measureCtx.font = font(px, bold); return measureCtx.measureText(text).width; };
  ll.lineHeight = (px, bold) => { const m = metrics(px, bold); return m.ascent + m.descent; };

  // ---- controls: the browser's own, at the layout's pixels ----
  function place(el, x, y, w, h) {
    Object.assign(el.style, { left: x + "px", top: y + "px", width: w + "px", height: h + "px" });
  }
  function makeControl(kind, name, x, y, w, h, text, back, fore, system, px, bold, right, value) {
    const n = { kind: "control", name };
    const fontCss = { fontSize: px + "px", fontWeight: bold ? "700" : "400" };
    let el;
    switch (kind) {
    case 0: case 1: {                    // standard and coloured buttons
      el = document.createElement("button");
      el.type = "button";
      el.className = "btn";
      el.textContent = text;
      if (system) el.classList.add("standard");
      else {
        // Three parts grey to two parts colour for a disabled face: the hue
        // still tells which button it is.
        const mix = shift => Math.floor((2 * ((back >> shift) & 255) + 3 * 0xC0 + 2) / 5) << shift;
        n.face = colour(back);
        n.mutedFace = colour(mix(16) | mix(8) | mix(0));
        el.style.background = n.face;
        el.style.color = colour(fore);
      }
      n.actor = el;
      break;
    }
    case 2: case 3: {                    // check box, option button: the whole rectangle clicks
      el = document.createElement("label");
      el.className = kind === 2 ? "check" : "option";
      const input = document.createElement("input");
      input.type = kind === 2 ? "checkbox" : "radio";
      if (kind === 3) input.name = "pen";
      input.checked = !!value;
      el.appendChild(input);
      if (kind === 3) {
        const caption = document.createElement("span");
        caption.textContent = text;
        caption.style.color = colour(fore);
        el.appendChild(caption);
      }
      n.actor = n.input = input;
      break;
    }
    case 4: case 5: {                    // text box, speed box
      el = document.createElement("input");
      el.type = "text";
      el.className = kind === 4 ? "box" : "box combo";
      el.value = text;
      el.spellcheck = false;
      el.autocomplete = "off";
      el.style.textAlign = right ? "right" : "left";
      n.actor = n.input = el;
      if (kind === 5) {
        // The speed box: an editable field with its list's arrow button at
        // its right end, which opens the list.
        el.setAttribute("list", "speeds");
        const arrow = document.createElement("div");
        arrow.className = "drop";
        arrow.addEventListener("pointerdown", e => {
          e.preventDefault();
          el.focus();
          try { el.showPicker(); } catch { /* no list to show here */ }
        });
        n.extra = arrow;
      }
      break;
    }
    case 6: {                            // frame: etched border through its caption's middle
      el = document.createElement("div");
      el.className = "frame";
      el.style.background = colour(back);
      const lh = ll.lineHeight(px, bold);
      const edge = document.createElement("div");
      edge.className = "edge";
      edge.style.top = Math.floor(lh / 2) + "px";
      const caption = document.createElement("span");
      caption.className = "caption";
      caption.textContent = text;
      Object.assign(caption.style, { color: colour(fore), background: colour(back), lineHeight: lh + "px" });
      el.append(edge, caption);
      n.inner = el;
      break;
    }
    case 7: {                            // the graph panel: sunken border, drawing, line items
      el = document.createElement("div");
      el.className = "panel";
      const inside = document.createElement("div");
      inside.className = "inside";
      inside.style.background = colour(back);
      const canvas = document.createElement("canvas");
      const lines = svg("svg", { width: PANEL.w, height: PANEL.h, class: "lines" });
      inside.append(canvas, lines);
      el.appendChild(inside);
      n.inner = inside;
      n.actor = el;
      panel = { canvas, ctx: canvas.getContext("2d"), lines, inside, back: colour(back), fore: colour(fore), k: 0, held: [] };
      fitDrawing();
      listenPanel(canvas);
      break;
    }
    }
    el.id = name;
    Object.assign(el.style, fontCss);
    place(el, x, y, w, h);
    n.el = el;
    return n;
  }
  ll.addControl = (kind, name, container, x, y, w, h, text, back, fore, system, px, bold, right, value) => {
    const n = makeControl(kind, name, x, y, w, h, text, back, fore, system, px, bold, right, value);
    const parent = container >= 0 ? nodes[container].inner : win;
    parent.appendChild(n.el);
    if (n.extra) {
      place(n.extra, x + w - DROP_WIDTH - 1, y, DROP_WIDTH, h);
      parent.appendChild(n.extra);
    }
    n.x = x; n.y = y;
    return add(n);
  };
  ll.addSpeedChoice = text => {
    const option = document.createElement("option");
    option.value = text;
    document.getElementById("speeds").appendChild(option);
  };
  ll.setFocusOrder = (h, position) => { nodes[h].actor.tabIndex = position; };
  ll.onClick = (h, kind, arg) => { nodes[h].actor.addEventListener("click", () => post(kind, arg)); };
  ll.addPanelLine = (x1, y1, x2, y2, rgb, width) => add(newLine(panel.lines, x1, y1, x2, y2, rgb, width, false));
  // A hidden copy of a panel line, behind every other panel line.
  ll.copyLine = h => {
    const t = nodes[h];
    const n = newLine(panel.lines, t.x1, t.y1, t.x2, t.y2, t.fore, t.width, false, panel.lines.firstChild);
    n.visible = false;
    renderLine(n);
    return add(n);
  };

  // ---- what the view is told ----
  ll.setTop = (h, top) => { const n = nodes[h]; n.y = top; render(n); };
  ll.setVisible = (h, v) => { const n = nodes[h]; n.visible = !!v; render(n); };
  ll.setEnds = (h, x1, y1, x2, y2) => { Object.assign(nodes[h], { x1, y1, x2, y2 }); renderLine(nodes[h]); };
  ll.setWidth = (h, w) => { nodes[h].width = w; renderLine(nodes[h]); };
  ll.setValue = (h, text) => { nodes[h].input.value = text; };
  // A text box's face: a colour, or below 0 its own face as first laid out.
  ll.setBack = (h, rgb) => {
    const n = nodes[h];
    if (!("back" in n)) n.back = n.input.style.backgroundColor;
    n.input.style.backgroundColor = rgb < 0 ? n.back : colour(rgb);
  };
  ll.move = (h, x, y) => { const n = nodes[h]; n.x = x; n.y = y; n.el.style.left = x + "px"; n.el.style.top = y + "px"; };
  ll.setEnabled = (h, on) => {
    const n = nodes[h];
    if (n.kind === 0) { n.enabled = !!on; renderLabel(n); return; }
    n.actor.disabled = !on;
    n.el.classList.toggle("disabled", !on);
    if (n.face) n.el.style.background = on ? n.face : n.mutedFace;
  };
  ll.isChecked = h => (nodes[h].input.checked ? 1 : 0);
  ll.setChecked = (h, on) => { nodes[h].input.checked = !!on; };
  ll.value = h => nodes[h].input.value;
  // The panel's drawing keeps what it was told since it was last cleared,
  // so a new scale draws it all again at the new device pixels.
  function clearDrawing() {
    const c = panel.ctx;
    c.fillStyle = panel.back;
    c.fillRect(0, 0, PANEL.w, PANEL.h);
  }
  function printOnDrawing(x, y, px, text) {
    const c = panel.ctx;
    c.font = font(px, false);
    c.fillStyle = panel.fore;
    c.textBaseline = "alphabetic";
    c.fillText(text, x, y + metrics(px, false).ascent);
  }
  function lineOnDrawing(x1, y1, x2, y2, rgb, width) {
    const c = panel.ctx, o = lineOffset(width);
    c.strokeStyle = rgb < 0 ? panel.fore : colour(rgb);
    c.lineWidth = width;
    c.lineCap = "round";
    c.lineJoin = "round";
    c.beginPath();
    c.moveTo(x1 + o, y1 + o);
    c.lineTo(x2 + o, y2 + o);
    c.stroke();
  }
  ll.clearPanel = () => { panel.held = []; clearDrawing(); };
  ll.print = (...args) => { panel.held.push([printOnDrawing, args]); printOnDrawing(...args); };
  ll.panelLine = (...args) => { panel.held.push([lineOnDrawing, args]); lineOnDrawing(...args); };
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
  ll.sleeping = (depth) => { ll.depth = depth; ll.deepest = Math.max(ll.deepest, depth); };

  // ---- the panel's drawing at device pixels ----
  // Its backing store is its size x devicePixelRatio x the page's scale; a
  // change of either keeps what was drawn.
  function fitDrawing() {
    if (!panel) return;
    const k = (window.devicePixelRatio || 1) * scale;
    if (k === panel.k) return;
    const { canvas, ctx } = panel;
    canvas.width = Math.round(PANEL.w * k);
    canvas.height = Math.round(PANEL.h * k);
    ctx.setTransform(canvas.width / PANEL.w, 0, 0, canvas.height / PANEL.h, 0, 0);
    clearDrawing();
    for (const [draw, args] of panel.held) draw(...args);
    panel.k = k;
  }

  // ---- fit any screen: one uniform scale, centred on the form's green ----
  function fit() {
    const vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
    scale = Math.min(vw / W, vh / H) || 1;
    const dpr = window.devicePixelRatio || 1;
    // On whole device pixels, so the edges stay sharp.
    const left = Math.round((vw - W * scale) / 2 * dpr) / dpr;
    const top = Math.round((vh - H * scale) / 2 * dpr) / dpr;
    win.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    ll.scale = scale;
    fitDrawing();
  }
  window.addEventListener("resize", fit);
  fit();

  // ---- pointer on the panel: mouse, finger and pen all draw ----
  function panelPoint(e) {
    const r = panel.inside.getBoundingClientRect();
    return [(e.clientX - r.left) / scale, (e.clientY - r.top) / scale];
  }
  function listenPanel(canvas) {
    canvas.addEventListener("pointerdown", e => {
      if (pointerId !== null) return;   // one stroke at a time
      pointerId = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
      post(8, 0, ...panelPoint(e));
    });
    canvas.addEventListener("pointermove", e => {
      if (e.pointerId !== pointerId) return;
      // Every move the pointer reported, not only the frame's last.
      const moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
      for (const m of moves.length ? moves : [e]) post(9, 0, ...panelPoint(m));
    });
    const up = e => {
      if (e.pointerId !== pointerId) return;
      pointerId = null;
      post(10);
    };
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", up);
    canvas.addEventListener("contextmenu", e => e.preventDefault());
  }

  // ---- the teacher's keys, full screen, the black screen and the key sheet ----
  const editable = () => {
    const e = document.activeElement;
    return e && e.tagName === "INPUT" && e.type === "text" ? e : null;
  };
  const fullScreen = () => !!document.fullscreenElement;
  function setFullScreen(on) {
    const d = document;
    try {
      if (!on && d.fullscreenElement) d.exitFullscreen().catch(() => {});
      else if (on && !d.fullscreenElement && d.documentElement.requestFullscreen)
        d.documentElement.requestFullscreen().catch(() => {});
    } catch { /* the browser does not allow it here */ }
  }
  const toggleFullScreen = () => setFullScreen(!fullScreen());

  // The black screen and the key sheet lie over everything until any key
  // or a click; the lesson goes on underneath. The sheet's lines come from
  // the C++, as on the desktop.
  const keySheet = { title: "", footer: "", lines: [] };
  ll.setKeySheetText = (title, footer) => { keySheet.title = title; keySheet.footer = footer; };
  ll.addKeyLine = (keys, japanese, english) => { keySheet.lines.push([keys, japanese, english]); };
  const cover = document.getElementById("cover");
  function showCover(sheet) {
    cover.replaceChildren();
    if (sheet) {
      const title = document.createElement("h1");
      title.textContent = keySheet.title;
      const table = document.createElement("table");
      for (const line of keySheet.lines) {
        const row = table.insertRow();
        line.forEach((text, i) => { const cell = row.insertCell(); cell.textContent = text; cell.className = "k" + i; });
      }
      const footer = document.createElement("p");
      footer.textContent = keySheet.footer;
      cover.append(title, table, footer);
    }
    cover.style.display = "";
  }
  const covered = () => cover.style.display !== "none";
  cover.addEventListener("pointerdown", e => { e.preventDefault(); cover.style.display = "none"; });

  // The teacher's keys: the C++ keeps their one table (teacher_keys.h), whose
  // TeacherKey numbers these are; bare keys only, and Ctrl+C.
  const TEACHER_KEYS = { PageDown: 1, ArrowRight: 2, PageUp: 3, ArrowLeft: 4, p: 5, P: 5, Pause: 6,
                         f: 7, F: 7, F1: 8, F5: 9, F11: 10, Escape: 11, ".": 12, b: 13, B: 13 };
  const COPY = 14;
  // KeyAction's numbers, in teacher_keys.h's order.
  const actions = [
    null,                                               // usual: the key is the control's
    () => {},                                           // nothing
    () => document.getElementById("tugihe").click(),    // next: a click does nothing while 次 is disabled
    () => post(11),                                     // pause
    () => setFullScreen(true),                          // enter full screen (F5: not a reload)
    () => setFullScreen(false),                         // leave it
    toggleFullScreen,
    () => showCover(false),                             // the black screen
    () => showCover(true),                              // the key sheet
    () => { cover.style.display = "none"; },            // uncover
    () => copyPicture(),
  ];
  document.addEventListener("keydown", e => {
    if (ll.closed || !ll.module) return;
    const copy = (e.ctrlKey || e.metaKey) && !e.altKey && (e.key === "c" || e.key === "C");
    const bare = !e.ctrlKey && !e.altKey && !e.metaKey;
    const key = copy ? COPY : (bare && TEACHER_KEYS[e.key]) || 0;
    const box = editable();
    const flags = (e.repeat ? 1 : 0) | (box ? 2 : 0)
                | (box && box.selectionStart !== box.selectionEnd ? 4 : 0)
                | (covered() ? 8 : 0) | (fullScreen() ? 16 : 0);
    const action = actions[ll.module._ll_key_action(key, flags)];
    if (!action) return;
    action();
    e.preventDefault();
  });
  document.addEventListener("dblclick", e => {
    if (e.target === win || e.target === itemsSvg || e.target === document.body
        || e.target === document.documentElement) toggleFullScreen();
  });

  // ---- Ctrl+C: the window's picture, where the browser allows it ----
  function copyPicture() {
    if (!navigator.clipboard || !window.ClipboardItem) return;
    const blob = picture().then(c => new Promise(r => c.toBlob(r, "image/png")));
    try {
      navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]).catch(() => {});
    } catch { /* the browser keeps the clipboard to itself */ }
  }
  // The window drawn again into a canvas at the page's device scale: the
  // painted items from their SVG, then each control in stacking order as
  // its face, border and caption, the panel with its drawing and lines.
  async function picture() {
    const k = panel.k;
    const out = document.createElement("canvas");
    out.width = Math.round(W * k); out.height = Math.round(H * k);
    const c = out.getContext("2d");
    c.scale(k, k);
    c.fillStyle = "#008000"; c.fillRect(0, 0, W, H);
    const svgImage = async (svgEl, x, y, w, h) => {
      const copy = svgEl.cloneNode(true);
      copy.setAttribute("xmlns", SVG);
      copy.setAttribute("width", w); copy.setAttribute("height", h);
      copy.setAttribute("font-family", "LessonFace");
      // An SVG image sees none of the page's faces: it carries its own copy.
      const face = [...document.styleSheets[0].cssRules].find(r => r instanceof CSSFontFaceRule);
      if (face) svg("style", {}, copy).textContent = face.cssText;
      const img = new Image();
      img.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(new XMLSerializer().serializeToString(copy));
      await img.decode();
      c.drawImage(img, x, y, w, h);
    };
    const at = el => {
      const r = el.getBoundingClientRect(), w0 = win.getBoundingClientRect();
      return [(r.left - w0.left) / scale, (r.top - w0.top) / scale, r.width / scale, r.height / scale];
    };
    const rings = (x, y, w, h, outer, inner) => {
      [[0, outer], [1, inner]].forEach(([i, [tl, br]]) => {
        if (tl) { c.fillStyle = tl; c.fillRect(x + i, y + i, w - 2 * i - 1, 1); c.fillRect(x + i, y + i, 1, h - 2 * i - 1); }
        c.fillStyle = br; c.fillRect(x + i, y + h - i - 1, w - 2 * i, 1); c.fillRect(x + w - i - 1, y + i, 1, h - 2 * i);
      });
    };
    const sunken = (x, y, w, h) => rings(x, y, w, h, ["#808080", "#ffffff"], ["#404040", "#d4d0c8"]);
    const caption = (el, text, x, y, w, h, align) => {
      const style = getComputedStyle(el);
      c.font = `${style.fontWeight} ${style.fontSize} LessonFace`;
      c.textBaseline = "middle";
      c.textAlign = align;
      const tx = align === "center" ? x + w / 2 : align === "right" ? x + w - 3 : x + 2;
      if (el.disabled || el.classList.contains("disabled")) {
        c.fillStyle = "#ffffff"; c.fillText(text, tx + 1, y + h / 2 + 1);
        c.fillStyle = "#808080";
      } else {
        c.fillStyle = style.color;
      }
      c.fillText(text, tx, y + h / 2);
      c.textAlign = "start";
    };
    await svgImage(itemsSvg, 0, 0, W, H);
    for (const n of nodes) {
      if (n.kind !== "control") continue;
      const el = n.el;
      const [x, y, w, h] = at(el);
      c.save();
      if (el.parentNode === panel.inside) {     // the panel's children show only inside it
        const [ix, iy] = at(panel.inside);
        c.beginPath(); c.rect(ix, iy, PANEL.w, PANEL.h); c.clip();
      }
      if (el.classList.contains("panel")) {
        sunken(x, y, w, h);
        const [ix, iy] = at(panel.inside);
        c.drawImage(panel.canvas, ix, iy, PANEL.w, PANEL.h);
        await svgImage(panel.lines, ix, iy, PANEL.w, PANEL.h);
      } else if (el.classList.contains("frame")) {
        c.fillStyle = getComputedStyle(el).backgroundColor; c.fillRect(x, y, w, h);
        const [ex, ey, ew, eh] = at(el.querySelector(".edge"));
        c.strokeStyle = "#808080"; c.strokeRect(ex + 0.5, ey + 0.5, ew - 1, eh - 1);
        const cap = el.querySelector(".caption");
        const [cx, cy, cw, ch] = at(cap);
        c.fillStyle = getComputedStyle(el).backgroundColor; c.fillRect(cx, cy, cw, ch);
        caption(cap, cap.textContent, cx, cy, cw, ch, "center");
      } else if (el.classList.contains("standard")) {
        const face = c.createLinearGradient(0, y, 0, y + h);
        face.addColorStop(0, "#fefefe"); face.addColorStop(1, "#ededed");
        c.fillStyle = face; c.fillRect(x, y, w, h);
        c.strokeStyle = "#ababab"; c.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
        caption(el, el.textContent, x, y, w, h, "center");
      } else if (el.tagName === "BUTTON") {
        c.fillStyle = getComputedStyle(el).backgroundColor; c.fillRect(x, y, w, h);
        rings(x, y, w, h, ["#ffffff", "#404040"], [null, "#808080"]);
        caption(el, el.textContent, x, y, w, h, "center");
      } else if (el.tagName === "INPUT") {
        c.fillStyle = getComputedStyle(el).backgroundColor; c.fillRect(x, y, w, h);
        sunken(x, y, w, h);
        caption(el, el.value, x, y, w, h, el.style.textAlign === "right" ? "right" : "left");
      } else {                                  // check box or option button
        const box = n.input.type === "checkbox" ? [x + 2, y + 2, 13, 13] : [x + 1, y + 2, 13, 13];
        c.fillStyle = n.input.disabled ? "#d4d0c8" : "#ffffff"; c.fillRect(...box);
        sunken(...box);
        if (n.input.checked) { c.fillStyle = "#000000"; c.fillRect(box[0] + 4, box[1] + 4, 5, 5); }
        const span = el.querySelector("span");
        if (span) caption(el, span.textContent, x + 16, y, w - 16, h, "left");
      }
      c.restore();
    }
    return out;
  }

  return ll;
})();
