// The desktop window's own pictures, grabbed offscreen by its grab tool
// (grab-window), for the page to be held to.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");

const root = path.resolve(__dirname, "../../..");
const grabTool = process.env.LESSON_DESKTOP_GRAB || path.join(root, "build/tests/desktop/grab-window");

// The PNG file grab-window writes with `options`, and what it prints.
function desktopGrab(options = []) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "lesson-grab-")), "desktop.png");
  const printed = execFileSync(grabTool, [...options, file], {
    env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, encoding: "utf8", stdio: ["ignore", "pipe", "ignore"],
  });
  return { png: fs.readFileSync(file), printed };
}

module.exports = { grabTool, desktopGrab };
