#!/usr/bin/python3
"""The desktop's accessibility tree and one announcement, read back over
AT-SPI as a screen reader reads them: on an X server of its own (Xvfb),
with a session bus and an accessibility bus of its own. Every control has
its Japanese name and role, the panel its description; pressing
「Ａさん（手動）」 through the tree is told by a notification, as a screen
reader says it.

Whatever cannot start fails the test at once with the reason, and
everything started here is ended before it returns.

Usage: atspi_test.py PATH-TO-linear-lesson
"""
import ctypes
import os
import select
import signal
import subprocess
import sys
import time

START_LIMIT = 10  # seconds for each helper to come up
started = []


def fail(reason):
    print("atspi_test: FAIL: " + reason, flush=True)
    raise SystemExit(1)


def start(command, env, pass_fds=()):
    try:
        process = subprocess.Popen(command, env=env, pass_fds=pass_fds, start_new_session=True,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    except OSError as error:
        fail(f"cannot start {command[0]}: {error}")
    started.append(process)
    return process


def read_line(fd, what, process):
    """A line the helper writes to `fd` once it is up, within START_LIMIT."""
    deadline = time.monotonic() + START_LIMIT
    text = b""
    while not text.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or process.poll() is not None:
            err = process.stderr.read().decode(errors="replace").strip() if process.poll() is not None else ""
            fail(f"{what} did not start{': ' + err if err else ' within %d s' % START_LIMIT}")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            chunk = os.read(fd, 256)
            if not chunk:
                fail(f"{what} closed its pipe before it was up")
            text += chunk
    return text.decode().strip()


def adopt_orphans():
    """The buses' own children, orphaned as they end, come to this process to be reaped."""
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def stop_all():
    for process in reversed(started):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
    for process in reversed(started):
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
    # Then whatever they started, ended with their groups.
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            break
        if pid == 0:
            time.sleep(0.05)


def bring_up(env):
    r, w = os.pipe()
    xvfb = start(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x800x24", "-nolisten", "tcp"], env, (w,))
    os.close(w)
    env["DISPLAY"] = ":" + read_line(r, "Xvfb", xvfb)
    r, w = os.pipe()
    bus = start(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={w}"], env, (w,))
    os.close(w)
    env["DBUS_SESSION_BUS_ADDRESS"] = read_line(r, "the session bus (dbus-daemon)", bus)
    launcher = "/usr/libexec/at-spi-bus-launcher"
    if not os.path.exists(launcher):
        fail(f"{launcher} is missing: install at-spi2-core")
    start([launcher, "--launch-immediately"], env)
    deadline = time.monotonic() + START_LIMIT
    while True:
        asked = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress"], env=env, capture_output=True, text=True, timeout=5)
        if asked.returncode == 0 and "unix:" in asked.stdout:
            break
        if time.monotonic() > deadline:
            fail("the accessibility bus (at-spi-bus-launcher) did not start: " + asked.stderr.strip())
        time.sleep(0.1)


def tree_of(node, depth=0, into=None):
    into = [] if into is None else into
    into.append(node)
    if depth < 12:
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                tree_of(child, depth + 1, into)
    return into


def main():
    if len(sys.argv) != 2:
        fail("usage: atspi_test.py PATH-TO-linear-lesson")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                                         "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM")}
    env["XDG_RUNTIME_DIR"] = env.get("XDG_RUNTIME_DIR") or "/tmp"
    bring_up(env)
    os.environ.update(env)
    try:
        import pyatspi
        from gi.repository import GLib
    except ImportError as error:
        fail(f"cannot read the tree: {error} (install python3-pyatspi)")

    app_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    lesson = start([sys.argv[1]], app_env)

    heard = []

    def on_shown(event):
        source = event.source
        try:
            if event.detail1 == 1 and source is not None and source.getRoleName() == "notification":
                heard.append(source.name)
        except Exception:  # an object gone meanwhile
            pass

    pyatspi.Registry.registerEventListener(on_shown, "object:state-changed:showing")
    context = GLib.MainContext.default()

    def pump(seconds, until=lambda: False):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and not until():
            context.iteration(False)
            time.sleep(0.01)
        return until()

    def find_window():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.childCount > 0 and app.name and "linear-lesson" in app.name:
                return app
        return None

    app = None
    deadline = time.monotonic() + 20
    while app is None and time.monotonic() < deadline:
        if lesson.poll() is not None:
            fail("the lesson ended at start: " + lesson.stderr.read().decode(errors="replace").strip())
        pump(0.2)
        app = find_window()
    if app is None:
        fail("the lesson's window never appeared on the accessibility bus")

    def nodes():
        return [(pyatspi.Registry and n.getRoleName(), n.name, n) for n in tree_of(app)]

    # Its controls by role and name; give the tree a moment to be complete.
    wanted = [("push button", "Ａさん（手動）"), ("push button", "Ａさん・バス（自動）"), ("push button", "次"),
              ("push button", "初期画面"), ("push button", "終了"), ("push button", "メモ"),
              ("check box", "グラフ"), ("check box", "シミュレーション"), ("check box", "位置の値"),
              ("check box", "時間の値"), ("radio button", "細字の赤色"), ("radio button", "太字の消しゴム"),
              ("text", "Ａさんが出発してからの時間（分）"), ("text", "位置の値（m）"), ("text", "表示速度")]
    deadline = time.monotonic() + 10
    while True:
        seen = {(role, name) for role, name, _ in nodes()}
        missing = [w for w in wanted if w not in seen]
        if not missing or time.monotonic() > deadline:
            break
        pump(0.3)
    if missing:
        fail(f"not in the tree: {missing}; the tree holds {sorted(seen)}")
    unnamed = sorted({role for role, name, _ in nodes()
                      if role in ("push button", "check box", "radio button") and not name})
    if unnamed:
        fail(f"controls with no name: {unnamed}")
    panel = [n for role, name, n in nodes() if name == "グラフの図"]
    if not panel or not panel[0].description.startswith("グラフ。横軸は時間、0分から80分。"):
        fail(f"the panel's description: {panel[0].description if panel else 'no panel named グラフの図'}")

    # 「Ａさん（手動）」 pressed through the tree: its start is announced.
    button = next(n for role, name, n in nodes() if role == "push button" and name == "Ａさん（手動）")
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    press = next((i for i, n in enumerate(names) if n.lower() in ("press", "click", "showmenu") or "press" in n.lower()), 0)
    action.doAction(press)
    expected = "Ａさん、手動で始めます。「次」で1分進みます。　0分　Ａさん 4000 m　1分　Ａさん 3950 m"
    if not pump(10, lambda: expected in heard):
        fail(f"announced {heard!r}, not {expected!r}")
    print("atspi_test: ok: %d controls named, the panel described, the run's start announced" % len(wanted), flush=True)


if __name__ == "__main__":
    adopt_orphans()
    try:
        main()
    finally:
        stop_all()
