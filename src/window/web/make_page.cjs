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
put("/*LL_GLUE*/", script(glue));
put("/*LL_MODULE*/", script(moduleScript));
put("/*LL_FACE*/", fs.readFileSync(face).toString("base64"));
put("<!--LL_FACE_LICENCE-->", notice);
fs.writeFileSync(out, page);
