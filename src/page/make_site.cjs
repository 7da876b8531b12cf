// Makes the offline app's folder around its page, to copy onto any static
// web host: the web app manifest, the icons and the service worker that
// keeps the folder for use with no network.
// Usage: node make_site.cjs page-constants.js app.desktop icon.svg icon-192.png icon-512.png site-dir
// site-dir already holds index.html, the page as the offline app's.
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");
const crypto = require("crypto");
const { execFileSync } = require("child_process");
const [constantsTool, desktopEntry, iconSvg, icon192, icon512, siteDir] = process.argv.slice(2);

// The form's green, as the core gives it to the page's script.
const LESSON = vm.runInNewContext(execFileSync(process.execPath, [constantsTool, "script"], { encoding: "utf8" })
                                  + "\nLESSON;");
// The program's name, as the desktop's menu shows it.
const name = /^Name=(.+)$/m.exec(fs.readFileSync(desktopEntry, "utf8"))[1];

const icons = [[iconSvg, "icon.svg", "image/svg+xml", "any"], [icon192, "icon-192.png", "image/png", "192x192"],
               [icon512, "icon-512.png", "image/png", "512x512"]];
for (const [from, to] of icons) fs.copyFileSync(from, path.join(siteDir, to));

const manifest = {
  name, short_name: name, lang: "ja",
  start_url: "./", scope: "./", display: "fullscreen",
  background_color: LESSON.window.back, theme_color: LESSON.window.back,
  icons: icons.map(([, src, type, sizes]) => ({ src, type, sizes, purpose: "any" })),
};
fs.writeFileSync(path.join(siteDir, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");

// Every file of the folder, and a name for this build of them: a new build
// is a new worker, which the browser takes on the next visit while online.
const files = ["index.html", "manifest.webmanifest", ...icons.map(([, to]) => to)];
const build = crypto.createHash("sha256");
for (const file of files) build.update(fs.readFileSync(path.join(siteDir, file)));
const cacheName = "linear-lesson-" + build.digest("hex").slice(0, 16);

// How long the worker waits for the server before it answers with what it
// kept: a school network that is connected but cannot reach the server may
// never answer at all.
const networkWait = 3000;

fs.writeFileSync(path.join(siteDir, "service-worker.js"), `// Keeps the lesson for use with no network.
// Every request goes to the server first, so that a new build is taken at
// once, and what comes back is kept; when the server fails, or gives no
// answer within ${networkWait / 1000} s, what was kept answers.
"use strict";
const CACHE = ${JSON.stringify(cacheName)};
const FILES = ${JSON.stringify(["./", ...files])};
const NETWORK_WAIT = ${networkWait};
self.addEventListener("install", e => {
  e.waitUntil(caches.open(CACHE).then(c => c.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener("activate", e => {
  e.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});
self.addEventListener("fetch", e => {
  const request = e.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  const kept = () => caches.match(request, { ignoreSearch: true })
    .then(k => k || (request.mode === "navigate" ? caches.match("./") : undefined));
  let keeping;
  const network = fetch(request).then(response => {
    if (response.ok) {
      const copy = response.clone();
      keeping = caches.open(CACHE).then(c => c.put(request, copy));
    }
    return response;
  });
  // A late answer is still kept, for the next visit.
  e.waitUntil(network.then(() => keeping, () => {}));
  const late = new Promise(resolve => setTimeout(resolve, NETWORK_WAIT)).then(kept).then(k => k || network);
  e.respondWith(Promise.race([network, late])
    .catch(() => kept().then(k => k || Response.error())));
});
`);
