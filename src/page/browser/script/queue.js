// The queue of commands. Listeners only queue; the C++ takes the queue
// inside a wait, or, when no run waits, in a dispatch of its own that
// starts once the listener has returned (never inside a call from C++).
function post(kind, arg = 0, x = 0, y = 0, pen = false) {
  if (!Number.isInteger(kind)) throw new Error("not a command of the core's: " + kind);
  if (ll.closed) return;
  ll.queue.push([kind, arg, x, y]);
  // What it changes shows at the next frame; what the pen draws does, and
  // the rest of a fast run's scene still at the run's own frames.
  if (pen) ll.inkPrompt = true;
  else ll.prompt = true;
  if (ll.wake) ll.wake();               // the C++ sleeps in a wait: wake it
  else schedule();
}
function schedule() {
  if (ll.busy || !ll.ready) return;
  ll.busy = true;
  queueMicrotask(dispatch);
}
function dispatch() {
  Promise.resolve(ll.module.ccall("ll_dispatch", null, [], [], { async: true })).then(() => {
    ll.busy = false;
    ll.holdWaits = 0; // no run steps on its own any more
    ll.pacePercent = 0;
    ll.waitBegins(0);
    ll.flush(); // every run has returned: show where they left the lesson now
    ll.runsEnded++;
    ll.idleAt = performance.now();
    if (ll.queue.length && !ll.closed) schedule();
    else goOnAhead(ll.aheadLeft);
  });
}
// While nothing runs, the core works out ahead what the runs will ask for
// at each minute, a slice at a time, so that a first run steps as cheaply
// as the next.
let aheadAsked = false;
const whenIdle = window.requestIdleCallback ? f => requestIdleCallback(f) : f => setTimeout(f, 50);
function workAhead() {
  if (aheadAsked || ll.closed) return;
  aheadAsked = true;
  whenIdle(() => {
    aheadAsked = false;
    if (ll.busy || ll.closed || ll.queue.length) return; // the command's end asks again
    goOnAhead(ll.module._ll_work_ahead());
  });
}
const goOnAhead = left => { if (left) workAhead(); else ll.aheadEnds++; };
const postPen = (kind, arg = 0, x = 0, y = 0) => post(kind, arg, x, y, true);
ll.post = post;
ll.commands = LESSON.commands; // every command by name, for a test that drives the lesson by its commands
ll.started = module => {
  ll.module = module;
  ll.ready = true;
  module._ll_fit(); // the window may have changed size while the page was built
  ll.keepFullScreenPicture();
  for (const tell of ll.whenStarted) tell();
  if (ll.queue.length) schedule();
  else workAhead();
};
ll.sleeping = depth => { ll.depth = depth; ll.deepest = Math.max(ll.deepest, depth); };
