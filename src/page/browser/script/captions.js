// A control's one line of text on the baseline the C++ gives it. Each
// engine rounds the face's ascent and descent its own way and centres a
// line in a button or a text box by them, so the same caption would stand
// a pixel higher in one engine than in another. Here the line box is the
// engine's own ascent and descent, and padding puts its baseline on the
// desktop's (the styles' .placed). An engine that cannot tell its face's
// ascent centres the line itself. The control keeps where its line goes:
// the first screen, made at build time, is placed by this engine too.
ll.placeCaption = (h, baseline, height, px, bold) => {
  const el = nodes[h].actor;
  el.setAttribute("data-caption", [baseline, height, px, bold ? 1 : 0].join(" "));
  placeCaption(el);
};
function placeCaption(el) {
  const [baseline, height, px, bold] = el.getAttribute("data-caption").split(" ").map(Number);
  useFont(measureCtx, px, !!bold);
  const m = measureCtx.measureText("Ａあ");
  const ascent = m.fontBoundingBoxAscent, descent = m.fontBoundingBoxDescent;
  if (!(ascent >= 0 && descent >= 0)) return;
  el.style.setProperty("--caption-line", ascent + descent + "px");
  el.style.setProperty("--caption-top", baseline - ascent + "px");
  el.style.setProperty("--caption-bottom", height - baseline - descent + "px");
  el.classList.add("placed");
}
