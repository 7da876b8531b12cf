// Makes the one self-contained page: the page skeleton with the glue script,
// the compiled module (its WebAssembly inside), the face and the face's
// licence put in their places.
// Usage: node make_page.cjs page.html glue.js module.js face.ttf licence.txt out.html
"use strict";
const fs = require("fs");
const [skeleton, glue, moduleScript, face, licence, out] = process.argv.slice(2);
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
// The face's line metrics as the desktop takes them: the OS/2 table's
// Windows ascent and descent, in units of the em.
function lineMetrics(ttf) {
  const tables = ttf.readUInt16BE(4);
  const table = tag => {
    for (let i = 0; i < tables; i++) {
      const at = 12 + 16 * i;
      if (ttf.toString("latin1", at, at + 4) === tag) return ttf.readUInt32BE(at + 8);
    }
    throw new Error("the face has no " + tag + " table");
  };
  const em = ttf.readUInt16BE(table("head") + 18);
  const os2 = table("OS/2");
  return { ascent: ttf.readUInt16BE(os2 + 74) / em, descent: ttf.readUInt16BE(os2 + 76) / em };
}
const faceData = fs.readFileSync(face);
put("/*LL_GLUE*/", script(glue).replace("/*LL_FACE_METRICS*/null", () => JSON.stringify(lineMetrics(faceData))));
put("/*LL_MODULE*/", script(moduleScript));
put("/*LL_FACE*/", faceData.toString("base64"));
put("<!--LL_FACE_LICENCE-->", notice);
fs.writeFileSync(out, page);
