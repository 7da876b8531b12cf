// A WebKit driver that cannot start a session, as on a busy machine: the
// start is tried once more, then fails with the reason within its limit;
// the driver and what it started are ended at once, the X server with the
// test's process, and a test's process ended by a signal ends them too.
// Nothing here needs WebKit itself: a stub stands for its driver.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn } = require("child_process");

const stub = path.join(__dirname, "lib/stub_webkit_driver.js");
const launcher = `
  const { WebKitBrowser } = require(${JSON.stringify(path.join(__dirname, "lib/webkit_page"))});
  WebKitBrowser.launch({ width: 1018, height: 662, scale: 1 })
    .then(() => "started", e => e.message)
    .then(said => console.log("said: " + JSON.stringify(said)));
  process.stdin.resume();
  process.stdin.on("end", () => process.exit(0));
`;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "lesson-webkit-start-"));
after(() => fs.rmSync(work, { recursive: true, force: true }));

// A test's process that starts a session through the stub in `mode`, with
// a limit of a second for each attempt.
function testProcess(mode) {
  const log = path.join(work, `${mode}-${Date.now()}.log`);
  const child = spawn(process.execPath, ["-e", launcher], {
    env: { ...process.env, WEBKIT_DRIVER: stub, STUB_DRIVER_MODE: mode, STUB_DRIVER_LOG: log, LESSON_WEBKIT_START_LIMIT: "1000" },
    stdio: ["pipe", "pipe", "inherit"],
  });
  let out = "";
  child.stdout.on("data", d => { out += d; });
  const said = new Promise(resolve => child.stdout.on("data", () => {
    const line = out.split("\n").find(l => l.startsWith("said: "));
    if (line) resolve(JSON.parse(line.slice(6)));
  }));
  const ended = new Promise(resolve => child.once("exit", (code, signal) => resolve(signal || code)));
  // The processes each start of the stub reported, in its whole lines.
  const starts = () => (fs.existsSync(log) ? fs.readFileSync(log, "utf8").split("\n").slice(0, -1).map(l => JSON.parse(l)) : []);
  return { child, said, ended, starts };
}

// A process's command name, state and parent, or null once it is gone.
const stat = pid => {
  try {
    const [, name, state, parent] = fs.readFileSync(`/proc/${pid}/stat`, "utf8").match(/^\d+ \((.*)\) (\S) (\d+)/);
    return { name, state, parent: Number(parent) };
  } catch { return null; }
};
const running = pid => { const s = stat(pid); return s !== null && s.state !== "Z"; };
// The X servers that the test's process `pid` started.
const serversOf = pid => fs.readdirSync("/proc").filter(e => /^\d+$/.test(e)).map(Number)
  .filter(p => { const s = stat(p); return s && s.parent === pid && s.name === "Xvfb" && s.state !== "Z"; });
// Which of `pids` still run once an ended process has had a moment to go.
async function stillRunning(pids) {
  for (let i = 0; i < 100 && pids.some(running); i++) await new Promise(r => setTimeout(r, 50));
  return pids.filter(running);
}

test("a driver that cannot start a session is tried twice, then fails with the reason and leaves nothing", async t => {
  const cases = [
    { mode: "exits", step: "ended \\(exit status 1\\), waiting for the driver to listen" },
    { mode: "deaf", step: "no answer within 1000 ms, waiting for the driver to listen" },
    { mode: "silent", step: "no answer within 1000 ms, starting a session \\(POST /session\\)" },
  ];
  for (const { mode, step } of cases) {
    await t.test(mode, async () => {
      const p = testProcess(mode);
      const said = await p.said;
      const servers = serversOf(p.child.pid);
      const starts = p.starts();
      const drivers = starts.flatMap(s => [s.driver, s.browser]).filter(Boolean);
      const atFailure = await stillRunning(drivers);
      p.child.stdin.end();
      const status = await p.ended;
      assert.match(said, new RegExp(`^WebKit did not start, twice: .*${step}; then .*${step}$`));
      assert.deepEqual({ starts: starts.length, servers: servers.length, atFailure, status, atEnd: await stillRunning(servers) },
                       { starts: 2, servers: 1, atFailure: [], status: 0, atEnd: [] });
    });
  }
});

test("a test's process ended by a signal while its driver hangs ends the driver, its browser and the X server", async t => {
  for (const signal of ["SIGTERM", "SIGINT"]) {
    await t.test(signal, async () => {
      const p = testProcess("silent");
      // Until the stub has started; a start that fails before it fails the test.
      const failed = p.said.then(said => { throw new Error(`the start failed before the stub ran: ${said}`); });
      while (p.starts().length === 0) await Promise.race([failed, new Promise(r => setTimeout(r, 25))]);
      const [start] = p.starts();
      const servers = serversOf(p.child.pid);
      p.child.kill(signal);
      assert.deepEqual({ servers: servers.length, status: await p.ended, left: await stillRunning([start.driver, start.browser, ...servers]) },
                       { servers: 1, status: 128 + os.constants.signals[signal], left: [] });
    });
  }
});
