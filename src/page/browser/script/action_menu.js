// The action menu: every key's action without a keyboard. A press held on
// the title opens it, by the core's rule; the C++ lays it on the window in
// window pixels and says what a press on it hits and what an entry does.
// It lies over the window, scaled with it, on a veil over the whole page
// that takes every press beside it: that press closes it and reaches
// nothing under it. It opens and chooses inside a run's waits too.
const menuVeil = document.getElementById("action-menu");
let menuSvg = null;                       // the menu's drawing, as it last opened
const actionMenuOpen = () => menuVeil.style.display !== "none";
ll.menuHoldMilliseconds = LESSON.actionMenu.holdMilliseconds; // for a test that holds the title
// A pointer's place in window pixels.
function windowPoint(e) {
  const r = win.getBoundingClientRect();
  return [(e.clientX - r.left) / scale, (e.clientY - r.top) / scale];
}

// ---- the long press on the title ----
let holding = null;                       // { pointerId, press, timer } while a press may become a hold
function stopHolding() {
  if (!holding) return;
  clearTimeout(holding.timer);
  holding = null;
}
win.addEventListener("pointerdown", e => {
  if (!ll.module || ll.closed || actionMenuOpen() || holding) return;
  const press = ll.module._ll_menu_hold(0, ...windowPoint(e));
  if (!press) return;
  const timer = setTimeout(() => {
    holding = null;
    if (ll.module._ll_menu_held(press) && !covered() && !ll.closed) openActionMenu();
  }, LESSON.actionMenu.holdMilliseconds);
  holding = { pointerId: e.pointerId, press, timer };
});
win.addEventListener("pointermove", e => {
  if (holding && e.pointerId === holding.pointerId) ll.module._ll_menu_hold(1, ...windowPoint(e));
});
for (const type of ["pointerup", "pointercancel"])
  document.addEventListener(type, e => {
    if (!holding || e.pointerId !== holding.pointerId) return;
    ll.module._ll_menu_hold(2, 0, 0);
    stopHolding();
  });
// A finger held still asks some browsers for their own menu: not on the title.
win.addEventListener("contextmenu", e => { if (holding || actionMenuOpen()) e.preventDefault(); });

// ---- the menu ----
ll.startMenu = () => {
  menuSvg = svg("svg", { width: W, height: H });
  menuVeil.replaceChildren(menuSvg);
};
ll.addMenuFill = (x, y, w, h, rgb) => svg("rect", { x, y, width: w, height: h, fill: colour(rgb) }, menuSvg);
ll.addMenuRun = (x, y, w, h, text, rgb, bold, px) => textRun(menuSvg, x, y, w, h, text, rgb, bold, px);
// Laid on the window where it stands now.
const followWindow = () => { if (menuSvg) menuSvg.style.transform = win.style.transform; };
window.addEventListener("resize", followWindow); // after the window's own fit
function openActionMenu() {
  ll.module._ll_lay_action_menu(fullScreen() ? 1 : 0);
  followWindow();
  menuVeil.style.display = "";
}
// Its drawing stays in the document until it opens again: the press that
// closed it goes on to its end on it, and to nothing under it.
function closeActionMenu() {
  menuVeil.style.display = "none";
  chosen = null;
}
let chosen = null;                        // { pointerId, entry } pressed on an entry
menuVeil.addEventListener("pointerdown", e => {
  e.preventDefault();
  const entry = ll.module._ll_menu_entry_at(...windowPoint(e));
  if (entry === LESSON.actionMenu.outside) { closeActionMenu(); return; }
  chosen = entry >= 0 ? { pointerId: e.pointerId, entry } : null;
});
// Chosen where it is let go, inside that event, as a browser asks of full
// screen and the clipboard.
menuVeil.addEventListener("pointerup", e => {
  if (!chosen || chosen.pointerId !== e.pointerId) return;
  const { entry } = chosen;
  chosen = null;
  if (ll.module._ll_menu_entry_at(...windowPoint(e)) !== entry) return;
  closeActionMenu();
  ll.module._ll_menu_choose(entry);
});
menuVeil.addEventListener("pointercancel", () => { chosen = null; });
// A finger's tap brings a click after it, aimed anew where the finger
// lifts: the menu is gone by then, and the click would press what lay under
// it. The touch's own default is refused, and its click with it.
menuVeil.addEventListener("touchstart", e => e.preventDefault(), { passive: false });
menuVeil.addEventListener("contextmenu", e => e.preventDefault());
