#!/usr/bin/env python3
"""Runs Word Burrow in a real window under its own Xvfb and prints what a player's machine pays for it,
next to the same figures for the peer word games that are installed (tanglet, connectagram, kanagram):

  first paint   start of the process to the first frame that shows on the screen (median of runs)
  static CPU    % of one core over 10 s on a screen where nothing moves (the arcade game-over panel)
  playing CPU   % of one core over 10 s of an arcade round under way (the clock bar running)
  peak RSS      the process's peak resident memory 5 s after start (Word Burrow: 5 s into the round)

Word Burrow is measured with the renderer it picks ("default": SDL's GL renderer on a machine with a
graphics device, else SDL's software renderer), with SDL's software renderer and with SDL's GL renderer
forced, and its headless arcade run's peak memory is given too. Its runs are a returning player's: the
consent question is answered, so no dialog stands over the screens measured. Peers have no arcade round: their static figure is
their idle window and they have no playing figure.

Usage: bench/window_bench.py [--game build/wordburrow] [--runs 5] [--seconds 10]
Needs Xvfb and xdotool (apt-get install -y xvfb xdotool): the arcade's round is reached through its menus
with the keys a player would press. Speed figures are read by hand; nothing here passes or fails.
"""

import argparse
import ctypes
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf("SC_CLK_TCK")
PEERS = [("tanglet", "/usr/games/tanglet"), ("connectagram", "/usr/games/connectagram"),
         ("kanagram", "/usr/bin/kanagram")]


# --- The screen --------------------------------------------------------------------------------------

class Screen:
    """Reads a few rows of the X root window, to tell when something has been painted on it."""

    ROWS = 12

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.dpy = self.x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)
        self.root = self.x.XDefaultRootWindow(self.dpy)
        self.width = self.x.XDisplayWidth(self.dpy, 0)
        self.height = self.x.XDisplayHeight(self.dpy, 0)

    def rows(self):
        """The sampled rows as bytes, top to bottom."""
        out = []
        for i in range(self.ROWS):
            y = int((i + 0.5) * self.height / self.ROWS)
            image = self.x.XGetImage(self.dpy, self.root, 0, y, self.width, 1, 0xFFFFFFFFFFFFFFFF, 2)  # ZPixmap
            if not image:
                return None
            # XImage on x86-64: four ints, then the data pointer at 16 ... the function table at 88.
            data = ctypes.cast(image + 16, ctypes.POINTER(ctypes.c_void_p))[0]
            out.append(ctypes.string_at(data, self.width * 4))
            # XDestroyImage is a macro for the table's second entry; data and struct go with it.
            destroy = ctypes.cast(image + 96, ctypes.POINTER(ctypes.c_void_p))[0]
            ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)(destroy)(image)
        return out

    @staticmethod
    def changed(before, after):
        """The fraction of sampled pixels that differ."""
        total = diff = 0
        for a, b in zip(before, after):
            for k in range(0, len(a), 16):  # every fourth pixel of a row is plenty
                total += 1
                if a[k:k + 3] != b[k:k + 3]:
                    diff += 1
        return diff / max(1, total)


def start_xvfb():
    if shutil.which("Xvfb") is None:
        sys.exit("window_bench: Xvfb is missing (apt-get install -y xvfb)")
    if shutil.which("xdotool") is None:
        sys.exit("window_bench: xdotool is missing (apt-get install -y xdotool)")
    for n in range(71, 99):
        if os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
            continue
        proc = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1920x1080x24", "-br", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % n):
                return proc, ":%d" % n
            time.sleep(0.05)
        proc.kill()
    sys.exit("window_bench: no free display for Xvfb")


# --- One process ------------------------------------------------------------------------------------

def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def peak_rss_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


class Run:
    def __init__(self, command, env, log):
        self.started = time.monotonic()
        self.proc = subprocess.Popen(command, env=env, stdout=log, stderr=log, start_new_session=True)

    def alive(self):
        return self.proc.poll() is None

    def wait_until(self, seconds_after_start):
        time.sleep(max(0.0, self.started + seconds_after_start - time.monotonic()))

    def cpu_percent(self, seconds):
        before, t0 = cpu_seconds(self.proc.pid), time.monotonic()
        time.sleep(seconds)
        return 100.0 * (cpu_seconds(self.proc.pid) - before) / (time.monotonic() - t0)

    def stop(self):
        if self.alive():
            os.killpg(self.proc.pid, signal.SIGTERM)
            try:
                self.proc.wait(3)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()


def first_paint_ms(screen, command, env, log, timeout=10.0):
    before = screen.rows()
    run = Run(command, env, log)
    try:
        while time.monotonic() - run.started < timeout and run.alive():
            rows = screen.rows()
            if rows and Screen.changed(before, rows) >= 0.05:
                return 1000.0 * (time.monotonic() - run.started)
            time.sleep(0.002)
        return float("nan")
    finally:
        run.stop()
        time.sleep(0.3)  # the window goes before the next run looks at the screen


def median_first_paint(screen, command, env, log, runs):
    return statistics.median(first_paint_ms(screen, command, env, log) for _ in range(runs))


# --- Word Burrow ------------------------------------------------------------------------------------

def arcade_assets(scratch, round_seconds):
    """An asset folder, searched first, whose arcade scene gives the round `round_seconds`."""
    folder = os.path.join(scratch, "round%d" % round_seconds)
    os.makedirs(os.path.join(folder, "scenes"), exist_ok=True)
    with open(os.path.join(ROOT, "assets", "scenes", "ArcadeGameScene.json")) as f:
        scene = json.load(f)

    def visit(node):
        if isinstance(node, dict):
            if node.get("type") == "TRVGameController":
                node["time"] = round_seconds
            for v in node.values():
                visit(v)
        elif isinstance(node, list):
            for v in node:
                visit(v)

    visit(scene)
    with open(os.path.join(folder, "scenes", "ArcadeGameScene.json"), "w") as f:
        json.dump(scene, f)
    return folder


def returning_player(folder):
    """A preferences folder of a player who has answered the consent question already, so no dialog
    stands over the screens measured."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "preferences.json"), "w") as f:
        json.dump({"version": 1, "ints": {}, "floats": {}, "texts": {"GDPR_npa": "0"}}, f)
    return folder


def keys(env, pid, names):
    """Presses keys in the game's window as a player would (xdotool through XTEST)."""
    found = subprocess.run(["xdotool", "search", "--sync", "--pid", str(pid)], env=env, capture_output=True,
                           text=True, timeout=10)
    for window in found.stdout.split()[:1]:
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=False, timeout=10)
    for name in names:
        subprocess.run(["xdotool", "key", name], env=env, check=False, timeout=10)


def menus_to_round(run, env):
    """From the arcade's title to a three-letter round under way: Play, the first length, Go. Returns once the
    round's clock runs."""
    run.wait_until(3.0)  # the title is up once the first word list is read
    keys(env, run.proc.pid, ["Return"])
    time.sleep(1.5)  # the length list slides in
    keys(env, run.proc.pid, ["Return"])
    time.sleep(2.5)  # the board and its start panel
    keys(env, run.proc.pid, ["Return"])
    return time.monotonic()


def measure_game(args, screen, env, scratch, log, renderer):
    env = dict(env)
    if renderer != "default":
        env["SDL_RENDER_DRIVER"] = renderer
    prefs = returning_player(os.path.join(scratch, "prefs-" + renderer))
    base = [args.game, "--prefs-dir", prefs, "--seed", "3"]
    row = {"first paint ms": median_first_paint(screen, base, env, log, args.runs)}

    # A round that lasts: the clock bar moves every frame.
    run = Run(base + ["--scene", "ArcadeGameScene", "--assets", arcade_assets(scratch, 600)], env, log)
    try:
        started = menus_to_round(run, env)
        time.sleep(max(0.0, started + 5.0 - time.monotonic()))
        row["peak RSS MiB"] = peak_rss_mib(run.proc.pid)
        row["playing CPU %"] = run.cpu_percent(args.seconds)
    finally:
        run.stop()

    # A one-second round left alone ends on the game-over panel, which then stands still.
    run = Run(base + ["--scene", "ArcadeGameScene", "--assets", arcade_assets(scratch, 1)], env, log)
    try:
        started = menus_to_round(run, env)
        time.sleep(max(0.0, started + 6.0 - time.monotonic()))
        row["static CPU %"] = run.cpu_percent(args.seconds)
        if args.shots:
            subprocess.run(["xwd", "-root", "-silent", "-display", env["DISPLAY"], "-out",
                            os.path.join(args.shots, "static-%s.xwd" % renderer)], check=False)
    finally:
        run.stop()
    return row


def headless_peak_rss(args, scratch):
    """Peak memory of five seconds of an arcade round in the headless game, as a test run has it: the same
    keys through the menus, then 150 frames of the round."""
    prefs = returning_player(os.path.join(scratch, "prefs-headless"))
    commands = "step 90\nkey Return\nstep 45\nkey Return\nstep 75\nkey Return\nstep 150\n" \
               "get GameController TRVGameController.timeRunning\nquit\n"
    proc = subprocess.Popen([args.game, "--headless", "--automation", "--scene", "ArcadeGameScene", "--prefs-dir",
                             prefs, "--seed", "3"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    proc.stdin.write(commands)
    proc.stdin.close()
    replies = proc.stdout.read()
    # Reaped here rather than by Popen, for this child's own peak.
    _, _, usage = os.wait4(proc.pid, 0)
    proc.returncode = 0
    if '"value":true' not in replies.replace(" ", ""):
        print("window_bench: the headless run never reached a round", file=sys.stderr)
    return usage.ru_maxrss / 1024.0


def measure_peer(args, screen, env, log, path):
    home = tempfile.mkdtemp(prefix="wb-peer-")
    env = dict(env, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home, QT_QPA_PLATFORM="xcb")
    row = {"first paint ms": median_first_paint(screen, [path], env, log, args.runs)}
    run = Run([path], env, log)
    try:
        run.wait_until(5.0)
        row["peak RSS MiB"] = peak_rss_mib(run.proc.pid)
        row["static CPU %"] = run.cpu_percent(args.seconds) if run.alive() else float("nan")
    finally:
        run.stop()
        shutil.rmtree(home, ignore_errors=True)
    return row


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "wordburrow"))
    parser.add_argument("--runs", type=int, default=5, help="first-paint runs per program (median)")
    parser.add_argument("--seconds", type=float, default=10.0, help="CPU measuring window")
    parser.add_argument("--shots", help="folder for xwd screenshots of the static screens")
    parser.add_argument("--no-peers", action="store_true")
    parser.add_argument("--renderers", default="default,software,opengl",
                        help="SDL renderers to run the game with (default: what the game picks)")
    args = parser.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit("window_bench: no game at %s (build it first)" % args.game)

    xvfb, display = start_xvfb()
    scratch = tempfile.mkdtemp(prefix="wb-window-bench-")
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11")
    env.pop("SDL_RENDER_DRIVER", None)
    rows = []
    try:
        screen = Screen(display)
        with open(os.path.join(scratch, "programs.log"), "w") as log:
            for renderer in args.renderers.split(","):
                rows.append(("Word Burrow (%s)" % renderer, measure_game(args, screen, env, scratch, log, renderer)))
            rows.append(("Word Burrow (headless)", {"peak RSS MiB": headless_peak_rss(args, scratch)}))
            if not args.no_peers:
                for name, path in PEERS:
                    if os.access(path, os.X_OK):
                        rows.append((name, measure_peer(args, screen, env, log, path)))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(scratch, ignore_errors=True)

    columns = ["first paint ms", "static CPU %", "playing CPU %", "peak RSS MiB"]
    print("%-26s" % "program" + "".join("%16s" % c for c in columns))
    for name, row in rows:
        cells = []
        for c in columns:
            v = row.get(c)
            cells.append("%16s" % ("-" if v is None or v != v else "%.1f" % v))
        print("%-26s" % name + "".join(cells))
    tanglet = dict(rows).get("tanglet", {}).get("first paint ms")
    ours = dict(rows).get("Word Burrow (default)", {}).get("first paint ms")
    if tanglet and tanglet == tanglet and ours is not None:
        print("first paint against tanglet's: %.2f times" % (ours / tanglet))


if __name__ == "__main__":
    main()
