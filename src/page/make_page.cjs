// Makes the one self-contained page: the page skeleton with the styles and
// constants the core writes, the page's script, the compiled module (its
// WebAssembly inside), the face and the face's licence put in their places.
// Usage: node make_page.cjs [--site=site-page.html] [--carry=face.woff2] [--bold=bold.woff2]
//        [--first-screen=first-screen.json --fit=page-fit.wasm]
//        page.html page-constants.js module.js face.ttf licence.txt out.html
//        script/*.js...  (the page's script, in the order it runs)
// --site also writes the same page as the offline app's: it names its manifest
// and registers its worker, both from its own origin. --carry gives the face
// as the page carries it (packed), where it is not face.ttf itself, whose
// metrics and advances the page reads in any case. --bold gives the face's
// bold, embedded beside it; without it each browser makes its own.
// --first-screen puts in the window's first screen, as make_first_screen.cjs
// made it from this same page without one, and --fit the module that fits
// it to the screen before the lesson's own module is ready.
"use strict";
const fs = require("fs");
const { execFileSync } = require("child_process");
const args = process.argv.slice(2);
const options = {};
while (args.length && args[0].startsWith("--")) {
  const [name, value] = args.shift().slice(2).split(/=(.*)/s);
  options[name] = value;
}
const siteOut = options.site || null;
const [skeleton, constantsTool, moduleScript, face, licence, out, ...scripts] = args;
const fromCore = what => execFileSync(process.execPath, [constantsTool, what], { encoding: "utf8" });
let page = fs.readFileSync(skeleton, "utf8");
// "</script" inside a script would end the element early.
const script = file => fs.readFileSync(file, "utf8").replace(/<\/script/gi, "<\\/script");
const notice = "<!--\nThe embedded face and its licence:\n"
  + fs.readFileSync(licence, "utf8").replace(/--/g, "- -") + "\n-->";
// Replacement functions: a replacement string would expand "$&" and "$'",
// which minified code and base64 can hold.
const put = (marker, text) => {
  if (!page.includes(marker)) throw new Error(skeleton + " lacks " + marker);
  page = page.replace(marker, () => text);
};
// Where the face's table `tag` starts; a table the face lacks is an error.
function faceTable(ttf, tag) {
  for (let i = 0, n = ttf.readUInt16BE(4); i < n; i++) {
    const at = 12 + 16 * i;
    if (ttf.toString("latin1", at, at + 4) === tag) return ttf.readUInt32BE(at + 8);
  }
  throw new Error("the face has no " + tag + " table");
}
// The face's line metrics as the desktop takes them: the OS/2 table's
// Windows ascent and descent, in units of the em.
function lineMetrics(ttf) {
  const em = ttf.readUInt16BE(faceTable(ttf, "head") + 18);
  const os2 = faceTable(ttf, "OS/2");
  return { ascent: ttf.readUInt16BE(os2 + 74) / em, descent: ttf.readUInt16BE(os2 + 76) / em };
}
// Each character's advance in the face, in units of its em: the page sets
// and measures its text by them (the face has no kerning).
function faceAdvances(ttf) {
  const em = ttf.readUInt16BE(faceTable(ttf, "head") + 18);
  const metrics = ttf.readUInt16BE(faceTable(ttf, "hhea") + 34);
  const hmtx = faceTable(ttf, "hmtx");
  const advance = glyph => ttf.readUInt16BE(hmtx + 4 * Math.min(glyph, metrics - 1));
  const glyphs = new Map();
  const cmap = faceTable(ttf, "cmap");
  for (let i = 0, n = ttf.readUInt16BE(cmap + 2); i < n; i++) {
    const sub = cmap + ttf.readUInt32BE(cmap + 4 + 8 * i + 4);
    if (ttf.readUInt16BE(sub) !== 4) continue; // the face's characters all lie in the basic plane
    const segments = ttf.readUInt16BE(sub + 6) / 2;
    const ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
    for (let s = 0; s < segments; s++) {
      const end = ttf.readUInt16BE(ends + 2 * s), start = ttf.readUInt16BE(starts + 2 * s);
      const delta = ttf.readInt16BE(deltas + 2 * s), offset = ttf.readUInt16BE(offsets + 2 * s);
      for (let c = start; c <= end && c !== 0xffff; c++) {
        const index = offset === 0 ? c : ttf.readUInt16BE(offsets + 2 * s + offset + 2 * (c - start));
        const glyph = offset !== 0 && index === 0 ? 0 : (index + delta) & 0xffff;
        if (glyph) glyphs.set(String.fromCodePoint(c), advance(glyph));
      }
    }
  }
  return { em, advances: Object.fromEntries(glyphs) };
}
const first = options["first-screen"] ? JSON.parse(fs.readFileSync(options["first-screen"], "utf8")) : null;
if (first) {
  const window = /<div id="window">[\s\S]*?<\/svg>\s*<\/div>/;
  if (!window.test(page)) throw new Error(skeleton + " lacks the window's element");
  page = page.replace(window, () => `<div id="window">${first.markup}</div>`);
}
const faceData = fs.readFileSync(face);
// The page's script: one closure over its parts, which share its names.
const glue = [`const LL = (() => {\n"use strict";\n${fromCore("script")}`,
  ...scripts.map(file => `// ---- ${require("path").basename(file)}\n` + script(file)),
  "return ll;\n})();"].join("\n")
  .replace("/*LL_FACE_METRICS*/null", () => JSON.stringify(lineMetrics(faceData)))
  .replace("/*LL_FACE_ADVANCES*/null", () => JSON.stringify(faceAdvances(faceData)))
  .replace("/*LL_FIRST_SCREEN*/null", () => (first ? JSON.stringify(first.drawing) : "null"));
put("/*LL_STYLES*/", fromCore("styles"));
put("/*LL_FIT_MODULE*/", options.fit ? fs.readFileSync(options.fit).toString("base64") : "");
put("/*LL_GLUE*/", glue);
put("/*LL_MODULE*/", script(moduleScript));
// A face in the page's styles, WOFF2 or TrueType as its first bytes say.
function faceSource(file) {
  const data = fs.readFileSync(file), packed = data.toString("latin1", 0, 4) === "wOF2";
  return `url(data:font/${packed ? "woff2" : "ttf"};base64,${data.toString("base64")}) format("${packed ? "woff2" : "truetype"}")`;
}
put("/*LL_FACE*/", faceSource(options.carry || face));
put("/*LL_BOLD_FACE*/", options.bold ? `@font-face { font-family: "LessonFace"; font-weight: 700; src: ${faceSource(options.bold)}; }` : "");
put("<!--LL_FACE_LICENCE-->", notice);
// The offline app's page: its policy lets in, from its own origin only, the
// manifest, the worker and the manifest's icons; the rest stays as strict.
const siteSources = { "manifest-src": "'self'", "worker-src": "'self'", "img-src": "'self'" };
const policyAt = /(http-equiv="Content-Security-Policy" content=")([^"]*)"/;
function sitePage() {
  if (!policyAt.test(page) || !page.includes("<!--LL_SITE_HEAD-->"))
    throw new Error(skeleton + " lacks its policy or the offline app's marker");
  return page.replace(policyAt, (_, head, policy) => {
    const directives = policy.split(";").map(d => d.trim().split(/\s+/));
    for (const [name, source] of Object.entries(siteSources)) {
      const directive = directives.find(d => d[0] === name);
      if (directive) directive.push(source); else directives.push([name, source]);
    }
    return head + directives.map(d => d.join(" ")).join("; ") + '"';
  }).replace("<!--LL_SITE_HEAD-->", () => '<link rel="manifest" href="manifest.webmanifest">\n'
    + '<script>if ("serviceWorker" in navigator) navigator.serviceWorker.register("service-worker.js").catch(() => {});</script>');
}
// The worker keeps the page for offline use; a file URL has none.
if (siteOut) fs.writeFileSync(siteOut, sitePage());
fs.writeFileSync(out, page.replace("<!--LL_SITE_HEAD-->", ""));
