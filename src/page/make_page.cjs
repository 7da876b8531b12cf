// Makes the one self-contained page: the page skeleton with the styles and
// constants the core writes, the page's script, the compiled module (its
// WebAssembly inside), the face and the face's licence put in their places.
// Usage: node make_page.cjs [--site=site-page.html] [--bold=bold.woff2]
//        [--first-screen=first-screen.json --fit=page-fit.wasm]
//        page.html page-constants.js module.js face.woff2|face.ttf face-measures.json licence.txt out.html
//        script/*.js...  (the page's script, in the order it runs)
// The face and its measures (its line metrics and advances) are as
// page_faces.py made them. --site also writes the same page as the offline
// app's: it names its manifest and registers its worker, both from its own
// origin. --bold gives the face's bold, embedded beside it; without it each
// browser makes its own.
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
const [skeleton, constantsTool, moduleScript, face, measures, licence, out, ...scripts] = args;
const fromCore = what => execFileSync(process.execPath, [constantsTool, what], { encoding: "utf8" });
let page = fs.readFileSync(skeleton, "utf8");
// "</script" inside a script would end the element early.
const script = file => fs.readFileSync(file, "utf8").replace(/<\/script/gi, "<\\/script");
// The face's licence, then each bundled library's (--notice=FILE).
const notice = "<!--\nThe embedded face and its licence:\n"
  + [licence, ...(options.notice ? [options.notice] : [])]
    .map(file => fs.readFileSync(file, "utf8").replace(/--/g, "- -")).join("\n") + "\n-->";
// Replacement functions: a replacement string would expand "$&" and "$'",
// which minified code and base64 can hold.
const put = (marker, text) => {
  if (!page.includes(marker)) throw new Error(skeleton + " lacks " + marker);
  page = page.replace(marker, () => text);
};
const first = options["first-screen"] ? JSON.parse(fs.readFileSync(options["first-screen"], "utf8")) : null;
if (first) {
  const window = /<div id="window">[\s\S]*?<\/svg>\s*<\/div>/;
  if (!window.test(page)) throw new Error(skeleton + " lacks the window's element");
  page = page.replace(window, () => `<div id="window">${first.markup}</div>`);
}
const faceMeasures = fs.readFileSync(measures, "utf8").trim();
// The page's script: one closure over its parts, which share its names.
const glue = [`const LL = (() => {\n"use strict";\n${fromCore("script")}`,
  ...scripts.map(file => `// ---- ${require("path").basename(file)}\n` + script(file)),
  "return ll;\n})();"].join("\n")
  .replace("/*LL_FACE_MEASURES*/null", () => faceMeasures)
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
put("/*LL_FACE*/", faceSource(face));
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
