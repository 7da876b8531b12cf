// The first screen as the page is delivered: the window the build made from
// the very calls the C++ makes at start, fitted to the screen from its first
// frame (window.llFirstFit, by the core's own fit) and its panel drawn from
// what the build recorded. The C++ takes it over when it is ready, changing
// nothing; a click meanwhile waits in the queue for it.
const FIRST_SCREEN = /*LL_FIRST_SCREEN*/null;
(function showFirstScreen() {
  if (!FIRST_SCREEN || ll.buildingFirstScreen || !firstScreen.length || !window.llFirstFit) return;
  ll.applyFit(...window.llFirstFit);
  ll.takesClicks = true;
  // Its text is set once the face and its bold have loaded, which the core
  // too waits for before it takes over: each caption and box text by this
  // engine's own measure, then the panel's first drawing.
  Promise.all([document.fonts.load(font(12, false)), document.fonts.load(font(12, true))]).then(() => {
    if (panel) return; // the core was quicker
    const canvas = win.querySelector(".panel canvas");
    for (const control of win.querySelectorAll("[data-caption]")) placeCaption(control);
    for (const box of win.querySelectorAll("[data-fit]")) fitBoxText(box);
    panel = { canvas, ctx: drawingContext(canvas), back: FIRST_SCREEN.back, fore: FIRST_SCREEN.fore, k: 0 };
    fitDrawing(); // at the screen's device pixels, cleared
    drawBatch(FIRST_SCREEN.ops);
    ll.firstScreenDrawn = true;
  });
})();
