// Ctrl+C: the window's picture, where the browser allows it.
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
  flush();
  const k = panel.k;
  const out = document.createElement("canvas");
  out.width = Math.round(W * k); out.height = Math.round(H * k);
  const c = out.getContext("2d");
  c.scale(k, k);
  c.fillStyle = LESSON.window.back; c.fillRect(0, 0, W, H);
  const faces = [...document.styleSheets[0].cssRules].filter(r => r instanceof CSSFontFaceRule)
    .map(r => r.cssText).join("\n");
  const svgImage = async (svgEl, x, y, w, h) => {
    const copy = svgEl.cloneNode(true);
    copy.setAttribute("xmlns", SVG);
    copy.setAttribute("width", w); copy.setAttribute("height", h);
    copy.setAttribute("font-family", "LessonFace");
    // An SVG image sees none of the page's faces: it carries its own copy
    // of each, the bold too.
    svg("style", {}, copy).textContent = faces;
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
  const sunken = (x, y, w, h) => rings(x, y, w, h, ...LESSON.look.sunken);
  // A line of text where the screen sets it: on the baseline the C++ gave
  // the control (captions.js), or, in an element that is its own line box,
  // on the engine's line centred in it; inside the element's border and
  // padding, at its left, its right or its middle.
  const caption = (el, text, x, y, w, h, align) => {
    const style = getComputedStyle(el);
    const px = parseFloat(style.fontSize), bold = Number(style.fontWeight) >= 600;
    c.font = font(px, bold);
    const placed = el.getAttribute("data-caption"), line = engineLine(px, bold);
    const ty = placed ? y + Number(placed.split(" ")[0])
      : line ? y + (h - line.ascent - line.descent) / 2 + line.ascent
      : y + h / 2;
    c.textBaseline = placed || line ? "alphabetic" : "middle"; // else the engine centres the line itself
    const left = x + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft);
    const right = x + w - parseFloat(style.borderRightWidth) - parseFloat(style.paddingRight);
    c.textAlign = align;
    const tx = align === "center" ? (left + right) / 2 : align === "right" ? right : left;
    if (el.disabled || el.closest(".disabled")) {
      c.fillStyle = LESSON.look.engravedLight; c.fillText(text, tx + 1, ty + 1);
      c.fillStyle = LESSON.look.engravedInk;
    } else {
      c.fillStyle = style.color;
    }
    c.fillText(text, tx, ty);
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
      c.beginPath(); c.rect(ix, iy, PANEL.width, PANEL.height); c.clip();
    }
    if (el.classList.contains("panel")) {
      sunken(x, y, w, h);
      const [ix, iy] = at(panel.inside);
      c.drawImage(panel.canvas, ix, iy, PANEL.width, PANEL.height);
      await svgImage(panel.lines, ix, iy, PANEL.width, PANEL.height);
    } else if (el.classList.contains("frame")) {
      c.fillStyle = getComputedStyle(el).backgroundColor; c.fillRect(x, y, w, h);
      const [ex, ey, ew, eh] = at(el.querySelector(".edge"));
      c.strokeStyle = LESSON.look.shadow; c.strokeRect(ex + 0.5, ey + 0.5, ew - 1, eh - 1);
      const cap = el.querySelector(".caption");
      const [cx, cy, cw, ch] = at(cap);
      c.fillStyle = getComputedStyle(el).backgroundColor; c.fillRect(cx, cy, cw, ch);
      caption(cap, cap.textContent, cx, cy, cw, ch, "left");
    } else if (el.classList.contains("standard")) {
      const face = c.createLinearGradient(0, y, 0, y + h);
      face.addColorStop(0, "#fefefe"); face.addColorStop(1, "#ededed");
      c.fillStyle = face; c.fillRect(x, y, w, h);
      c.strokeStyle = "#ababab"; c.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
      caption(el, el.textContent, x, y, w, h, "center");
    } else if (el.tagName === "BUTTON") {
      c.fillStyle = getComputedStyle(el).backgroundColor; c.fillRect(x, y, w, h);
      rings(x, y, w, h, ...LESSON.look.raised);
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
      if (span) caption(span, span.textContent, ...at(span), "left");
    }
    c.restore();
  }
  return out;
}
