// A problem from a file (chosen or dropped) or the page's link, saved as a
// download, its text shown large, and the sharing sheet. The C++ reads,
// checks and keeps every problem; here bytes are only handed over, and
// what the C++ lays out is shown, a teacher's text only ever as text.

// Bytes into the C++'s memory for one call, then freed.
function withBytes(bytes, call) {
  const m = ll.module, at = m._malloc(Math.max(1, bytes.length));
  m.HEAPU8.set(bytes, at);
  try { call(at, bytes.length); } finally { m._free(at); }
}
const utf8 = text => new TextEncoder().encode(text);

// The shorter link's file, by the browser's own DEFLATE, for the C++: read
// no further than a byte past `limit`.
async function streamed(bytes, transform, limit = Infinity) {
  const reader = new Blob([bytes]).stream().pipeThrough(transform).getReader();
  const chunks = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    size += value.length;
    if (size > limit) { reader.cancel().catch(() => {}); break; }
  }
  const out = new Uint8Array(Math.min(size, limit + 1));
  let at = 0;
  for (const chunk of chunks) { const part = chunk.subarray(0, out.length - at); out.set(part, at); at += part.length; }
  return out;
}
ll.inflate = (bytes, limit) => {
  streamed(bytes, new DecompressionStream("deflate-raw"), limit)
    .then(out => withBytes(out, (at, n) => ll.module._ll_inflated(at, n)), () => ll.module._ll_inflated(0, -1));
};
ll.deflate = bytes => {
  streamed(bytes, new CompressionStream("deflate-raw"))
    .then(out => withBytes(out, (at, n) => ll.module._ll_deflated(at, n)), () => ll.module._ll_deflated(0, -1));
};

// The page's link: at start, and whenever its fragment changes.
function openLink() {
  if (ll.module && location.hash) withBytes(utf8(location.hash), (at, n) => ll.module._ll_open_problem_link(at, n));
}
ll.whenStarted.push(openLink);
window.addEventListener("hashchange", openLink);

// A file: its size asked about first, so that one too large is never read.
function openFile(file) {
  if (!file || !ll.module || !ll.module._ll_problem_file_size(file.size)) return;
  file.arrayBuffer().then(buffer => withBytes(new Uint8Array(buffer), (at, n) => ll.module._ll_open_problem_file(at, n)));
}
const chooser = document.createElement("input");
Object.assign(chooser, { type: "file", accept: ".json,application/json", id: "problem-file" });
chooser.style.display = "none";
chooser.addEventListener("change", () => { openFile(chooser.files[0]); chooser.value = ""; });
document.body.append(chooser);
function chooseProblemFile() { cover.style.display = "none"; chooser.click(); }
const dropsFile = e => e.dataTransfer && [...e.dataTransfer.types].includes("Files");
document.addEventListener("dragover", e => { if (dropsFile(e)) { e.preventDefault(); e.dataTransfer.dropEffect = "copy"; } });
document.addEventListener("drop", e => {
  if (!dropsFile(e)) return;
  e.preventDefault();
  if (e.dataTransfer.files.length === 1) openFile(e.dataTransfer.files[0]);
});

// The problem as a download, under the name the C++ gives it.
ll.download = (name, text) => {
  const url = URL.createObjectURL(new Blob([text], { type: "application/json" }));
  const link = Object.assign(document.createElement("a"), { href: url, download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
};
function saveProblem(fromSheet) { ll.module._ll_save_problem(fromSheet ? 1 : 0); }

// The text sheet: the problem's text (T), or why a problem was refused;
// each line where the C++ lays it, until any key or a click.
let textSheet = null;
ll.startTextSheet = () => { textSheet = sheetElement("div", "text-sheet"); cover.replaceChildren(textSheet); };
ll.addTextRun = (x, y, w, h, text, rgb, bold, px) => {
  const run = sheetElement("div", "run", textSheet);
  Object.assign(run.style, { left: x + "px", top: y + "px", width: w + "px", height: h + "px",
                             lineHeight: h + "px", fontSize: px + "px", fontWeight: bold ? 700 : 400, color: colour(rgb) });
  run.textContent = text;
};
ll.showTextSheet = () => {
  sheet = null;
  ll.module._ll_lay_text_sheet();
  cover.style.display = "";
};
window.addEventListener("resize", () => { if (textSheet && textSheet.isConnected && covered()) ll.module._ll_lay_text_sheet(); });
function showProblemText() { ll.module._ll_show_problem_text(); }

// The sharing sheet, in the cover: the code as large as the screen lets
// it be, the link beside it to copy, and the file's buttons. A click on the
// sheet is the sheet's; any key, or a click beside it, closes it.
function sheetElement(tag, className, parent) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (parent) parent.append(e);
  return e;
}
function drawCode(canvas, link, side) {
  const code = qrcode(0, "L");
  code.addData(link, "Byte");
  code.make();
  const count = code.getModuleCount(), quiet = 4, modules = count + 2 * quiet;
  const module = Math.max(1, Math.floor(side / modules)); // whole pixels a module, every one as sharp
  const ratio = window.devicePixelRatio || 1;
  canvas.width = Math.round(modules * module * ratio);
  canvas.height = canvas.width;
  canvas.style.width = canvas.style.height = modules * module + "px";
  const ctx = canvas.getContext("2d");
  ctx.fillStyle = "#ffffff";
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  ctx.fillStyle = "#000000";
  const at = n => Math.round(n * module * ratio);
  for (let r = 0; r < count; r++)
    for (let c = 0; c < count; c++)
      if (code.isDark(r, c)) ctx.fillRect(at(c + quiet), at(r + quiet), at(c + quiet + 1) - at(c + quiet), at(r + quiet + 1) - at(r + quiet));
}
ll.showShareSheet = words => {
  textSheet = null;
  sheet = null;
  const panel = sheetElement("div", "share-sheet");
  panel.addEventListener("pointerdown", e => e.stopPropagation());
  const side = sheetElement("div", "side");
  sheetElement("h2", "", side).textContent = words.title;
  if (words.link) {
    const canvas = sheetElement("canvas", "code");
    panel.append(canvas);
    try {
      drawCode(canvas, words.link, Math.min(innerHeight * 0.9, innerWidth * 0.6));
    } catch {
      canvas.remove(); // too long for a code: the link and the file remain
    }
    sheetElement("p", "", side).textContent = words.caption;
    const box = sheetElement("textarea", "link", side);
    box.readOnly = true;
    box.value = words.link;
    const copy = sheetElement("button", "", side);
    copy.textContent = words.copy;
    copy.addEventListener("click", () => {
      box.select();
      if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(words.link).catch(() => {});
    });
  } else {
    sheetElement("p", "why", side).textContent = words.why;
  }
  const button = (text, act) => {
    const b = sheetElement("button", "", side);
    b.type = "button";
    b.textContent = text;
    b.addEventListener("click", act);
  };
  button(words.save, () => saveProblem(true));
  button(words.open, () => chooseProblemFile());
  button(words.close, () => { cover.style.display = "none"; });
  panel.append(side);
  cover.replaceChildren(panel);
  cover.style.display = "";
};
function showShareSheet() { ll.module._ll_share_window_problem(); }
