#!/usr/bin/env python3
"""A seeded random player for the desktop table: clicks, drags and keys on a virtual X display.

The program is started on a private Xvfb display (with openbox, or bare), driven for the given
minutes and started again whenever it ends. The run fails on a crash (an exit by a signal or with
a status other than 0), on any sanitizer report, and on a process left behind: one that keeps
running without a window, or that does not end once its window is gone. The same seed gives the
same input; what the program does with it depends on timing.

    python3 tests/app/monkey.py --program build/asan/app/ravelstone --minutes 10 --seed 1 --wm openbox
"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TABLE_WIDTH, TABLE_HEIGHT = 640, 440
# Keys a player presses on the table and in its windows; Alt + a menu letter opens the menus.
KEYS = ["Return", "Escape", "Escape", "Tab", "space", "Up", "Down", "Left", "Right", "F1", "F5",
        "BackSpace", "Delete", "Home", "End", "ctrl+s", "ctrl+alt+e", "ctrl+1", "ctrl+a"]
MENU_KEYS = ["alt+g", "alt+a", "alt+s", "alt+o", "alt+h"]
LETTERS = "abcdefghijklmnopqrstuvwxyz"
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "ERROR: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer")
NO_WINDOW_SECONDS = 8  # a running program must show a window again within this time
EXIT_SECONDS = 30      # and end within this time of the player's exit


class Failure(Exception):
    pass


def start_display(wm):
    """A private Xvfb on a free display number, and openbox on it when asked."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        display = ":" + f.readline().strip()
    helpers = [xvfb]
    if wm == "openbox":
        helpers.append(subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1)
    return display, helpers


class Monkey:
    def __init__(self, args, display, scratch):
        self.args = args
        self.rng = random.Random(args.seed)
        self.env = dict(os.environ, DISPLAY=display, HOME=scratch, XDG_DATA_HOME=os.path.join(scratch, "share"),
                        XDG_RUNTIME_DIR=scratch, QT_QPA_PLATFORM="xcb",
                        ASAN_OPTIONS="abort_on_error=0:detect_leaks=1",
                        LSAN_OPTIONS="suppressions=" + args.suppressions)
        self.scratch = scratch
        self.data = os.path.join(scratch, "data")
        self.counts = {"clicks": 0, "drags": 0, "keys": 0, "starts": 0, "exits": 0}
        self.log = os.path.join(scratch, "stderr.txt")

    def xdotool(self, *words):
        try:
            done = subprocess.run(["xdotool", *words], env=self.env, capture_output=True, text=True, timeout=5)
            return done.stdout
        except subprocess.TimeoutExpired:
            return ""

    def windows(self):
        """(id, x, y, width, height) of the program's visible windows, the main window first. The
        display runs nothing else, so they are the windows of its class."""
        found = []
        for wid in self.xdotool("search", "--onlyvisible", "--class", "^Ravelstone$").split():
            geometry = {}
            for line in self.xdotool("getwindowgeometry", "--shell", wid).splitlines():
                key, _, value = line.partition("=")
                geometry[key] = int(value) if value.isdigit() else 0
            if geometry.get("WIDTH", 0) > 20 and geometry.get("HEIGHT", 0) > 20:
                found.append((wid, geometry["X"], geometry["Y"], geometry["WIDTH"], geometry["HEIGHT"]))
        found.sort(key=lambda w: -(w[3] * w[4]))
        return found

    def start(self):
        self.counts["starts"] += 1
        stderr = open(self.log, "a")
        process = subprocess.Popen([self.args.program, "--data-dir", self.data], env=self.env, cwd=self.scratch,
                                   stdout=subprocess.DEVNULL, stderr=stderr)
        return process, stderr

    def act(self):
        shown = self.windows()
        if not shown:
            return False
        # Mostly the window on top (a question waits there), else the table.
        wid, x, y, w, h = shown[-1] if self.rng.random() < 0.6 else shown[0]
        px, py = x + self.rng.randrange(w), y + self.rng.randrange(h)
        roll = self.rng.random()
        if roll < 0.55:
            button = self.rng.choice([1, 1, 1, 1, 3])
            modifier = self.rng.choice([None] * 8 + ["ctrl", "shift", "alt"])
            if modifier:
                self.xdotool("keydown", modifier)
            self.xdotool("mousemove", str(px), str(py), "click", str(button))
            if modifier:
                self.xdotool("keyup", modifier)
            self.counts["clicks"] += 1
        elif roll < 0.62:
            tx, ty = x + self.rng.randrange(w), y + self.rng.randrange(h)
            self.xdotool("keydown", "alt", "mousemove", str(px), str(py), "mousedown", "1",
                         "mousemove", str(tx), str(ty), "mouseup", "1", "keyup", "alt")
            self.counts["drags"] += 1
        elif roll < 0.75:
            self.xdotool("key", self.rng.choice(MENU_KEYS))
            self.xdotool("key", self.rng.choice(LETTERS))
            self.counts["keys"] += 2
        elif roll < 0.85:
            self.xdotool("key", self.rng.choice(LETTERS + "0123456789"))
            self.counts["keys"] += 1
        else:
            self.xdotool("key", self.rng.choice(KEYS))
            self.counts["keys"] += 1
        time.sleep(self.rng.choice([0.01, 0.03, 0.08, 0.2]))
        return True

    def check_log(self):
        with open(self.log, errors="replace") as f:
            text = f.read()
        for mark in SANITIZER_MARKS:
            if mark in text:
                raise Failure("sanitizer report:\n" + text[text.index(mark) - 200 if text.index(mark) > 200 else 0:][:4000])

    def run(self):
        deadline = time.monotonic() + self.args.minutes * 60
        while time.monotonic() < deadline:
            process, stderr = self.start()
            time.sleep(2)
            last_window = time.monotonic()
            while process.poll() is None and time.monotonic() < deadline:
                if self.act():
                    last_window = time.monotonic()
                elif time.monotonic() - last_window > NO_WINDOW_SECONDS:
                    process.kill()
                    raise Failure(f"the program kept running without a window for {NO_WINDOW_SECONDS} s")
            if process.poll() is None:  # the time is up: leave as a player would
                self.leave(process)
            status = process.wait()
            stderr.close()
            self.check_log()
            if status != 0:
                raise Failure(f"the program ended with status {status}")
            self.counts["exits"] += 1

    def focus(self, window):
        """Keys go to this window, with or without a window manager (the pointer then decides)."""
        wid, x, y, w, h = window
        self.xdotool("mousemove", str(x + w // 2), str(y + min(h // 2, 10)))
        self.xdotool("windowactivate", wid)
        self.xdotool("windowfocus", wid)

    def title(self, wid):
        return self.xdotool("getwindowname", wid).strip()

    def leave(self, process):
        """Ends the program through its own exit: automatic play is stopped, nothing is saved, and
        every other window is closed first."""
        end = time.monotonic() + EXIT_SECONDS
        while process.poll() is None and time.monotonic() < end:
            shown = self.windows()
            if len(shown) > 1:
                wid = shown[-1][0]
                self.focus(shown[-1])
                title = self.title(wid)
                answer = "y" if title in ("Hyper-Drive Active", "Auto-Bet Active") else \
                    "n" if title.startswith("Save") else "Escape"
                self.xdotool("key", "--window", wid, answer)
            elif shown:
                self.focus(shown[0])
                self.xdotool("key", "alt+g", "x")
            time.sleep(0.5)
        if process.poll() is None:
            titles = ", ".join(self.title(w[0]) for w in self.windows())
            process.kill()
            raise Failure(f"the program did not end within {EXIT_SECONDS} s of Game > Exit (windows: {titles})")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the ravelstone binary")
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--wm", choices=["openbox", "none"], default="openbox")
    parser.add_argument("--suppressions", default=os.path.join(here, "lsan.supp"))
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool") + (("openbox",) if args.wm == "openbox" else ()):
        if shutil.which(tool) is None:
            sys.exit(f"monkey: {tool} is not installed")
    display, helpers = start_display(args.wm)
    scratch = tempfile.mkdtemp(prefix="ravelstone-monkey-")
    monkey = Monkey(args, display, scratch)
    began = time.monotonic()
    print(f"monkey: seed {args.seed}, {args.minutes:g} min, window manager {args.wm}, display {display}", flush=True)
    failure = None
    try:
        monkey.run()
    except Failure as f:
        failure = f
    finally:
        for helper in reversed(helpers):
            helper.send_signal(signal.SIGTERM)
            helper.wait()
    c = monkey.counts
    print(f"monkey: {c['clicks']} clicks, {c['drags']} drags, {c['keys']} keys, {c['starts']} starts, "
          f"{c['exits']} clean exits in {(time.monotonic() - began) / 60:.1f} min", flush=True)
    if failure:
        print(f"monkey: FAILED: {failure}\nthe program's stderr: {monkey.log}", file=sys.stderr)
        sys.exit(1)
    shutil.rmtree(scratch, ignore_errors=True)
    print("monkey: no crash, no sanitizer report, no process left behind")


if __name__ == "__main__":
    main()
