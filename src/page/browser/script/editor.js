// The problem editor over the window (E). The C++ holds the form and says,
// as one JSON text, every field with its label, its text and its message,
// the rows, the buttons and the small graph's lines; the script lays them
// out as real, labelled inputs and tells the C++ what is typed and pressed.
// It lies outside the window's own elements, hidden until opened, so the
// window is drawn exactly as before.
const editor = (() => {
  const root = document.createElement("div");
  root.id = "editor";
  root.setAttribute("role", "dialog");
  root.setAttribute("aria-modal", "true");
  root.setAttribute("aria-labelledby", "editor-heading");
  root.style.display = "none";
  document.body.appendChild(root);
  let state = null, inputs = [], messages = [], rows = [];
  let graphBox = null, summary = null, startButton = null, opener = null;

  function make(tag, props, parent, style) {
    const e = document.createElement(tag);
    for (const k in props || {}) {
      if (k === "text") e.textContent = props[k];
      else e.setAttribute(k, props[k]);
    }
    if (style) e.style.cssText = style;
    if (parent) parent.appendChild(e);
    return e;
  }
  const fieldId = f => "editor-" + f.key + (f.mover >= 0 ? "-" + f.mover : "") + (f.leg >= 0 ? "-" + f.leg : "");
  const typed = (index, text) => {
    ll.editorTyped = { field: index, text };
    ll.module._ll_editor_type();
  };
  const press = (key, mover = -1, leg = -1) => {
    if (ll.module._ll_editor_press(state.buttons[key].index, mover, leg)) close();
  };
  function button(key, parent, mover = -1, leg = -1, enabled = true) {
    const b = make("button", { type: "button", id: "editor-" + key + (mover >= 0 ? "-" + mover : "") + (leg >= 0 ? "-" + leg : ""),
                               text: state.buttons[key].text }, parent, "margin: 0 2px; font: inherit;");
    b.disabled = !enabled;
    b.addEventListener("click", () => press(key, mover, leg));
    return b;
  }
  // One field: its label (for those with one shown), its input, its unit
  // and its message, which the input names as its description.
  function field(f, parent, withLabel) {
    const line = make("span", {}, parent, "display: inline-flex; align-items: center; gap: 4px; margin: 2px 8px 2px 0;");
    const id = fieldId(f);
    if (withLabel) make("label", { for: id, text: f.label }, line);
    let input;
    if (f.input === "lines") input = make("textarea", { id, rows: 3 }, line);
    else if (f.input === "choice") {
      input = make("select", { id }, line);
      for (const [value, text] of f.choices) make("option", { value, text }, input);
    } else input = make("input", { id, type: "text", inputmode: f.input === "number" ? "decimal" : "text", autocomplete: "off" }, line);
    input.value = f.value;
    input.style.width = f.width + "px";
    input.style.font = "inherit";
    if (!withLabel || f.mover >= 0) input.setAttribute("aria-label", f.spoken);
    input.setAttribute("aria-describedby", id + "-message");
    input.addEventListener(f.input === "choice" ? "change" : "input", () => typed(f.index, input.value));
    if (f.unit) make("span", { text: f.unit }, line);
    const message = make("span", { id: id + "-message", "aria-live": "polite" }, line, "color: " + state.look.fault + ";");
    inputs[f.index] = input;
    messages[f.index] = message;
    rows[f.index] = line;
  }
  function build() {
    const focused = document.activeElement && root.contains(document.activeElement) ? document.activeElement.id : null;
    const look = state.look;
    root.replaceChildren();
    inputs = []; messages = []; rows = [];
    // Centred on the screen; the movers' rows scroll between the problem's
    // fields and the buttons, which stay in sight, as on the desktop.
    root.style.cssText = "position: fixed; inset: 0; margin: auto; z-index: 10; display: flex; flex-direction: column;" +
      "box-sizing: border-box; width: " + look.width + "px; height: " + look.height + "px; max-width: 100vw; max-height: 100vh;" +
      "overflow: hidden; padding: 8px 12px; background: " + look.back + "; color: " + look.text + "; font: " + look.points +
      "pt sans-serif; border: 1px solid #808080; -webkit-user-select: text; user-select: text; touch-action: auto;";
    make("h2", { id: "editor-heading", text: look.title }, root, "margin: 0 0 6px; font-size: 1.3em; flex: none;");
    const head = make("div", {}, root, "display: flex; gap: 12px; flex: none;");
    const general = make("div", {}, head, "flex: 1;");
    for (const f of state.fields.filter(f => f.mover < 0)) field(f, make("div", {}, general), true);
    const graphColumn = make("figure", {}, head, "margin: 0;");
    make("figcaption", { text: look.graphCaption }, graphColumn);
    graphBox = make("div", { id: "editor-graph", role: "img", "aria-label": look.graphCaption }, graphColumn);
    const movers = make("div", { id: "editor-movers" }, root, "flex: 1; min-height: 0; overflow: auto; border: 1px solid #c0c0c0; padding: 0 6px;");
    state.movers.forEach((mover, m) => {
      const box = make("fieldset", {}, movers, "margin: 6px 0; padding: 4px 8px;");
      make("legend", { text: mover.caption }, box);
      const start = make("div", {}, box);
      for (const f of state.fields.filter(f => f.mover === m && f.leg < 0)) field(f, start, true);
      button("removeMover", start, m, -1, state.canRemoveMover);
      for (let k = 0; k < mover.legs; k++) {
        const row = make("div", {}, box, "display: flex; align-items: center; flex-wrap: wrap;");
        make("span", { text: (k + 1) + "." }, row, "margin-right: 4px;");
        for (const f of state.fields.filter(f => f.mover === m && f.leg === k)) field(f, row, false);
        button("addLeg", row, m, k, mover.canAddLeg);
        button("removeLeg", row, m, k, mover.canRemoveLeg);
      }
    });
    button("addMover", movers, -1, -1, state.canAddMover).style.margin = "0 0 6px";
    const bottom = make("div", {}, root, "display: flex; align-items: center; gap: 4px; margin-top: 8px; flex: none;");
    summary = make("span", { id: "editor-summary", "aria-live": "polite" }, bottom, "flex: 1; color: " + look.fault + ";");
    // The sharing sheet is yet to come: its button stands, disabled.
    button("share", bottom, -1, -1, false);
    button("restore", bottom);
    startButton = button("start", bottom);
    button("close", bottom);
    const again = focused && document.getElementById(focused);
    if (again) again.focus();
  }
  function drawGraph() {
    const g = state.graph;
    const ns = "http://www.w3.org/2000/svg";
    const draw = (tag, attrs, parent) => {
      const e = document.createElementNS(ns, tag);
      for (const k in attrs) e.setAttribute(k, attrs[k]);
      parent.appendChild(e);
      return e;
    };
    const pic = document.createElementNS(ns, "svg");
    pic.setAttribute("width", g.width);
    pic.setAttribute("height", g.height);
    draw("rect", { x: 0, y: 0, width: g.width, height: g.height, fill: g.back }, pic);
    const [x, y, w, h] = g.plot;
    draw("rect", { x: x + 0.5, y: y + 0.5, width: w, height: h, fill: "none", stroke: g.axes }, pic);
    for (const label of g.labels)
      draw("text", { x: label.x, y: label.y, fill: g.axes, "text-anchor": label.right ? "end" : "start",
                     "font-size": 12 }, pic).textContent = label.text;
    for (const line of g.lines)
      draw("polyline", { points: line.points.map(p => p.join(",")).join(" "), fill: "none", stroke: line.colour,
                         "stroke-width": g.lineWidth, "data-mover": line.mover }, pic);
    graphBox.replaceChildren(pic);
  }
  function update() {
    for (const f of state.fields) {
      const input = inputs[f.index];
      if (!input) continue;
      rows[f.index].style.display = f.used ? "inline-flex" : "none";
      messages[f.index].textContent = f.fault;
      input.setAttribute("aria-invalid", f.fault ? "true" : "false");
      if (f.mover >= 0) input.setAttribute("aria-label", f.spoken);
      if (f.input === "choice" && input.value !== f.value) input.value = f.value;
    }
    summary.textContent = state.summary;
    startButton.disabled = !state.canStart;
    drawGraph();
  }
  ll.editorShow = (json, rebuild) => {
    state = JSON.parse(json);
    if (rebuild || !inputs.length) build();
    update();
  };
  function open() {
    if (!ll.module || root.style.display !== "none") return;
    opener = document.activeElement;
    root.style.display = "";
    ll.module._ll_editor_open();
    const first = inputs.find(Boolean);
    if (first) first.focus();
  }
  function close() {
    root.style.display = "none";
    root.replaceChildren();
    inputs = [];
    if (opener && opener.focus) opener.focus();
  }
  return { open, close, isOpen: () => root.style.display !== "none" };
})();
