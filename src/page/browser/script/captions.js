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
// The engine's ascent and descent, asked once for each font: setting a
// context's font is the dear part of a measure, and the first screen
// places some twenty captions in six fonts.
const lineMetrics = new Map();
function engineLine(px, bold) {
  const f = font(px, bold);
  let line = lineMetrics.get(f);
  if (!line) {
    useFont(measureCtx, px, bold);
    const m = measureCtx.measureText("Ａあ");
    line = { ascent: m.fontBoundingBoxAscent, descent: m.fontBoundingBoxDescent };
    if (!(line.ascent >= 0 && line.descent >= 0)) return null;
    lineMetrics.set(f, line);
  }
  return line;
}
function placeCaption(el) {
  const [baseline, height, px, bold] = el.getAttribute("data-caption").split(" ").map(Number);
  const line = engineLine(px, !!bold);
  if (!line) return;
  const { ascent, descent } = line;
  el.style.setProperty("--caption-line", ascent + descent + "px");
  el.style.setProperty("--caption-top", baseline - ascent + "px");
  el.style.setProperty("--caption-bottom", height - baseline - descent + "px");
  el.classList.add("placed");
}
