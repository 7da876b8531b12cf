// Two pictures of the same size held against each other by clusters: the
// pixels whose largest channel differs by more than a tolerance, joined
// with their eight neighbours. Two rasterisers blend glyph edges otherwise
// in thin scattered runs; a box's digit cut off, a line a pixel off over
// its length or a face in another colour is one large cluster.
"use strict";

// Pixels whose largest channel differs by more than this differ: a glyph's
// edge blended another way mostly stays under it, a line or a face in
// another place or colour does not.
const kTolerance = 96;
// A cluster fails with more than `most` pixels or a side longer than `span`.
// Measured: glyphs set by another rasteriser leave clusters of up to 46 px
// in Chromium (公園's kanji, 16 × 18), 60 px in WebKit (a name tag's bold
// kana), 24 px on a side; a value box's "0" cut off is one of 83 px, a guide
// a pixel off one of 31 px (the map's) to 443 px (the panel's) in a row.
// A dotted ring missing, or a pattern's dots each a pixel off, leaves single
// pixels and passes: the rule holds what is drawn solid.
const kGlyphEdges = { most: 66, span: 24 };

// Whether pixel `i` (an index into RGBA data) differs by more than `tolerance`.
function differs(a, b, i, tolerance) {
  return Math.abs(a[i] - b[i]) > tolerance || Math.abs(a[i + 1] - b[i + 1]) > tolerance
    || Math.abs(a[i + 2] - b[i + 2]) > tolerance;
}

// The differing pixels of `a` against `b` (each { width, height, data } in
// RGBA), as clusters, largest first: each its pixel count and its bounding
// box [left, top, width, height].
function differingClusters(a, b, tolerance = kTolerance) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`pictures of ${a.width}×${a.height} and ${b.width}×${b.height}`);
  const { width, height } = a;
  const mask = new Uint8Array(width * height);
  let count = 0;
  for (let p = 0; p < mask.length; p++) if (differs(a.data, b.data, 4 * p, tolerance)) { mask[p] = 1; count++; }
  const clusters = [];
  const stack = new Int32Array(count);
  for (let start = 0; start < mask.length; start++) {
    if (mask[start] !== 1) continue;
    mask[start] = 2;
    let top = 0, size = 0;
    stack[top++] = start;
    let x0 = width, y0 = height, x1 = -1, y1 = -1;
    while (top > 0) {
      const p = stack[--top];
      const x = p % width, y = (p - x) / width;
      size++;
      x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
      for (let dy = -1; dy <= 1; dy++) {
        const ny = y + dy;
        if (ny < 0 || ny >= height) continue;
        for (let dx = -1; dx <= 1; dx++) {
          const nx = x + dx;
          if (nx < 0 || nx >= width) continue;
          const q = ny * width + nx;
          if (mask[q] === 1) { mask[q] = 2; stack[top++] = q; }
        }
      }
    }
    clusters.push({ size, box: [x0, y0, x1 - x0 + 1, y1 - y0 + 1] });
  }
  clusters.sort((m, n) => n.size - m.size);
  return { differing: count, clusters };
}

// The clusters that no glyph edge makes: more than `most` pixels, or a
// bounding box wider or taller than `span`.
function largeClusters(clusters, { most, span } = kGlyphEdges) {
  return clusters.filter(c => c.size > most || c.box[2] > span || c.box[3] > span);
}

// A cluster in words, for a failure's message.
const described = c => `${c.size} px at ${c.box[0]},${c.box[1]} (${c.box[2]}×${c.box[3]})`;

module.exports = { kTolerance, kGlyphEdges, differingClusters, largeClusters, described };
