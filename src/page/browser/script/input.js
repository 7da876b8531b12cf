// The user's input. The pointer on the panel queues the pen's commands;
// a key goes to the C++, which says whether it is the lesson's and queues
// the lesson's command or asks for a presenter's action here.

// ---- pointer on the panel: mouse, finger and pen all draw ----
let pointerId = null;                     // the pointer drawing on the panel
// A button's bit in a pointer event's `buttons`: the middle and right
// buttons swap places against their numbers in `button`.
const buttonBit = button => 1 << ([0, 2, 1][button] ?? button);
// The panel's place, looked up once a stroke and kept for its points:
// looked up at each, it cost a stroke during a fast run a layout at some of
// them. A resize or a scroll has it looked up again.
let strokePlace = null;
const forgetStrokePlace = () => { strokePlace = null; };
window.addEventListener("resize", forgetStrokePlace);
window.addEventListener("scroll", forgetStrokePlace, true);
function panelPoint(e) {
  if (!strokePlace) strokePlace = panel.inside.getBoundingClientRect();
  return [(e.clientX - strokePlace.left) / scale, (e.clientY - strokePlace.top) / scale];
}
// Fingers go to the core's rule of taps (two undo, three redo), which
// queues what a tap asks for and says what a finger coming down is: one
// that may draw (0), one that draws nothing (1), or a tap's that drops the
// stroke in progress (2).
const finger = (kind, e) =>
  ll.module ? ll.module._ll_finger(kind, e.pointerId, e.clientX, e.clientY, performance.now()) : 0;
function listenPanel(canvas) {
  const press = e => {
    if (e.pointerType === "touch") {
      const down = finger(0, e);
      if (down === 2) pointerId = null;
      if (down !== 0) return;
    }
    if (pointerId !== null) return; // one stroke at a time
    pointerId = e.pointerId;
    strokePlace = null;
    canvas.setPointerCapture(e.pointerId);
    postPen(COMMAND.penPressed, e.shiftKey ? 1 : 0, ...panelPoint(e));
  };
  canvas.addEventListener("pointerdown", press);
  // A stroke that begins on a value box in the panel is the pen's while the
  // core says so (memo mode): the box then gets neither the focus nor a
  // selection. Else the box keeps the press, to select its figure.
  canvas.parentElement.addEventListener("pointerdown", e => {
    if (e.target === canvas || e.target.tagName !== "INPUT" || !ll.module || !ll.module._ll_pen_over_boxes()) return;
    e.preventDefault();
    press(e);
  });
  canvas.addEventListener("pointermove", e => {
    if (e.pointerType === "touch") finger(1, e);
    if (e.pointerId !== pointerId) return;
    // Another button pressed or released while one is held comes as a
    // move: as on the desktop, a press starts the stroke again from here
    // and the release of any button ends it.
    if (e.button >= 0) {
      if (e.buttons & buttonBit(e.button)) postPen(COMMAND.penPressed, 0, ...panelPoint(e));
      else postPen(COMMAND.penReleased);
      return;
    }
    // Every move the pointer reported, not only the frame's last.
    const moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    for (const m of moves.length ? moves : [e]) postPen(COMMAND.penMoved, 0, ...panelPoint(m));
  });
  const up = e => {
    if (e.pointerType === "touch") finger(2, e);
    if (e.pointerId !== pointerId) return;
    pointerId = null;
    postPen(COMMAND.penReleased);
  };
  canvas.addEventListener("pointerup", up);
  canvas.addEventListener("pointercancel", up);
  canvas.addEventListener("contextmenu", e => e.preventDefault());
}

// ---- full screen, the black screen and the key sheet ----
// Older Safari on iPad has only the prefixed calls; where neither exists,
// full screen quietly does nothing.
const fullScreenElement = () => document.fullscreenElement || document.webkitFullscreenElement || null;
const fullScreen = () => !!fullScreenElement();
function setFullScreen(on) {
  const d = document, e = d.documentElement;
  const enter = e.requestFullscreen || e.webkitRequestFullscreen;
  const leave = d.exitFullscreen || d.webkitExitFullscreen;
  try {
    const done = !on && fullScreen() ? leave && leave.call(d) : on && !fullScreen() ? enter && enter.call(e) : null;
    if (done && done.catch) done.catch(() => {}); // the prefixed calls return nothing
  } catch { /* the browser does not allow it here */ }
}
// Full screen a browser leaves at Esc by itself, before the page hears the
// key, so Esc would close an open speed list only after the screen had
// gone. Where the browser lets a page keep Esc in full screen (Chromium's
// keyboard lock; held down, Esc still leaves), the core's key table has it:
// the list's first, then the window's.
function keepEscape(on) {
  const keyboard = navigator.keyboard;
  if (!keyboard || !keyboard.lock) return;
  if (!on) { keyboard.unlock(); return; }
  const kept = keyboard.lock(["Escape"]);
  if (kept && kept.catch) kept.catch(() => {});
}
document.addEventListener("fullscreenchange", () => keepEscape(fullScreen()));
const toggleFullScreen = () => setFullScreen(!fullScreen());

// The black screen and the key sheet lie over everything until any key
// or a click; the lesson goes on underneath. The C++ lays the sheet on the
// viewport as the desktop lays it on the screen it covers, each text at
// its rectangle's left, centred on its height and clipped to it; again
// whenever the viewport changes while the sheet is up.
const cover = document.getElementById("cover");
let sheet = null;                         // the sheet's drawing while it is up
ll.startKeySheet = () => { sheet = svg("svg", {}); cover.replaceChildren(sheet); };
ll.addKeySheetRun = (x, y, w, h, text, rgb, bold, px) => textRun(sheet, x, y, w, h, text, rgb, bold, px);
// One text of the sheet or the action menu, at its rectangle's left,
// centred on its height and clipped to it.
function textRun(parent, x, y, w, h, text, rgb, bold, px) {
  const box = svg("svg", { x, y, width: w, height: h, overflow: "hidden" }, parent);
  const m = metrics(px);
  // The line's ascent and descent centred on the run's height, its
  // baseline on a whole pixel of the screen, as the desktop sets a line.
  const baseline = Math.round(y + (h - m.ascent - m.descent) / 2 + m.ascent) - y;
  // As wide as the face's advances make it: along a line of the sheet an
  // engine's own rounding would drift by several pixels.
  const run = svg("text", { y: baseline, "font-size": px,
                            "font-weight": bold ? 700 : 400, fill: colour(rgb), ...facePlaces(text, px, 0, "start") }, box);
  run.setAttributeNS("http://www.w3.org/XML/1998/namespace", "xml:space", "preserve"); // keys stand two spaces apart
  run.textContent = text;
}
function showCover(withSheet) {
  cover.replaceChildren();
  sheet = null;
  if (withSheet) ll.module._ll_lay_key_sheet();
  cover.style.display = "";
}
window.addEventListener("resize", () => { if (sheet && covered()) ll.module._ll_lay_key_sheet(); });
const covered = () => cover.style.display !== "none";
cover.addEventListener("pointerdown", e => { e.preventDefault(); cover.style.display = "none"; });

// The presenter's actions, by the names the core gives them.
const presenter = {
  none: () => {},
  enterFullScreen: () => setFullScreen(true),   // F5: not a reload
  leaveFullScreen: () => setFullScreen(false),
  toggleFullScreen,
  blank: () => showCover(false),
  keySheet: () => showCover(true),
  uncover: () => { cover.style.display = "none"; },
  copyPicture: () => copyPicture(),
  problemEditor: () => editor.open(),
  closeProblemEditor: () => editor.close(),
  closeMenu: () => closeActionMenu(),
  problemText: () => showProblemText(),
  shareSheet: () => showShareSheet(),
  saveProblem: () => saveProblem(false),
  openProblem: () => chooseProblemFile(),
};
for (const name of LESSON.presenterActions)
  if (!presenter[name]) throw new Error("the page cannot do the presenter's " + name);
ll.present = name => presenter[name]();

// ---- the teacher's keys: the core's one table decides ----
// The box with the focus: one typed in, or a value box, read only.
const focusedBox = () => {
  const e = document.activeElement;
  return e && e.tagName === "INPUT" && e.type === "text" ? e : null;
};
document.addEventListener("keydown", e => {
  if (ll.closed || !ll.module) return;
  const box = focusedBox();
  ll.keyPress = { key: e.key, ctrl: e.ctrlKey, alt: e.altKey, meta: e.metaKey, shift: e.shiftKey,
                  repeat: e.repeat, typing: !!box && !box.readOnly,
                  selection: !!box && box.selectionStart !== box.selectionEnd,
                  covered: covered(), fullScreen: fullScreen(), listOpen: speedList.isOpen(),
                  editorOpen: editor.isOpen(), menuOpen: actionMenuOpen() };
  if (ll.module._ll_key()) e.preventDefault();
  else speedList.key(e);
});
document.addEventListener("dblclick", e => {
  if (e.target === win || e.target === itemsSvg || e.target === document.body
      || e.target === document.documentElement) toggleFullScreen();
});
