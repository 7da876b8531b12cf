// Where each mover is at a minute, from the core that built the page
// (page-constants motion): its graph point, in panel pixels, and its
// distance from the station. The tests expect the motion the core has.
"use strict";
const path = require("path");
const { execFileSync } = require("child_process");
const { pageFile } = require("./lesson_page");

const motion = JSON.parse(execFileSync(process.execPath,
  [path.join(path.dirname(pageFile), "src/page/page-constants.js"), "motion"], { encoding: "utf8" }));
const point = mover => minute => motion[mover][minute].slice(0, 2);
const metres = mover => minute => motion[mover][minute][2];

module.exports = { asan: point("asan"), bsan: point("bsan"), bus: point("bus"), asanMetres: metres("asan") };
