// docs/page-screenshot.png: the page in headless Chromium at 1018 x 662,
// after an automatic A-san and B-san run with the guides and values on.
// Usage: node tests/page/screenshot.js OUT.png
"use strict";
const { launch, open } = require("./lib/lesson_page");

(async () => {
  const out = process.argv[2];
  const browser = await launch();
  const lesson = await open(browser);
  for (const box of ["iti", "jikan", "atai", "atai2"]) await lesson.check(box);
  await lesson.setSpeed(10);
  await lesson.click("ab1");
  await lesson.waitForIdle();
  await lesson.grab(); // after the run's last frame
  await lesson.page.screenshot({ path: out });
  await browser.close();
})().catch(e => { console.error(e); process.exit(1); });
