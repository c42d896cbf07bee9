#!/usr/bin/env python3
"""Measures what the game costs a player in a window: the time from start to
its first picture, to the first character of a text page and to the first
text page complete, the CPU it uses while a page waits for a key and on the
title menu, and on a still page (the first text page with the message
window and buttons hidden by a tap on the picture, where nothing moves),
and its resident memory at a text page.

    python3 tools/probe.py build-rel/adv [--size 1280x720] [--runs 3]
    python3 tools/probe.py build-rel/adv --soak 600 [--seed 1]

With --soak SECONDS the probe instead plays random input into the game (keys,
clicks, wheel turns from an input script) for that long and samples its
resident memory every --every seconds: the table gives the samples and the
growth per hour, fitted over the second half of the run.

The game runs on a virtual X display of its own (Xvfb), or on --display when
one is given. Its window is looked up by the game's process id and resized to
--size; SDL may map a window, drop it and map another while it starts, so the
probe keeps following the newest one. The game's debug log lines on stderr
say when the first frame is presented, when a page shows its first
character and when it is complete ("page complete": the page's text is all
given and its prompt waits) and when it has typed out every character,
when the story's script waits for the stage
(its fades and pictures: the phase lines), when the title screen waits for
a button and when its menu takes input; the probe stamps them as they
arrive. The first picture is timed in a plain start (the start-up scene);
the page figures in a start at title 1, chapter 1, where the part of the
time that the script itself spends waiting for the stage before the first
character is given apart, and what is left when it is taken out is the
time to the first character without fades. The prompt is measured once
the page has typed out every character. CPU is the game's own run time
over the measuring span, all its threads, in percent of one core: the
kernel's own count of each thread's time (schedstat), or, where it keeps
none, its user and system time, which it counts in ticks of 10 ms. Every
run uses a fresh data folder.

The output is one table: the median of the runs, then each run's figure.
Standard library only; needs Xvfb and xdotool.
"""
import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

PAGE_COMPLETE = re.compile(r"page complete")
FIRST_CHARACTER = re.compile(r"page: first character shown")
PAGE_TYPED = re.compile(r"page: every character shown")
FIRST_PICTURE = re.compile(r"first frame presented")
STAGE_WAIT = re.compile(r"phase: (\w+) ⇒ (\w+)")
WAIT_PHASES = {"PHASE_GWAIT", "PHASE_WAIT"}
TITLE_WAITS = re.compile(r"title screen: waiting for a button")
MENU_TAKES_INPUT = re.compile(r"title menu: taking input")
NO_UI = re.compile(r"phase: \w+ ⇒ PHASE_NO_UI")


def parse_size(text):
    m = re.fullmatch(r"(\d+)x(\d+)", text)
    if not m:
        raise argparse.ArgumentTypeError("size must look like 1280x720")
    return int(m.group(1)), int(m.group(2))


class Display:
    """A virtual X display for the length of the probe."""

    def __init__(self, size, given):
        self.proc = None
        if given:
            self.name = given
            return
        w, h = max(size[0], 1920), max(size[1], 1080)
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{w}x{h}x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number

    def close(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()


def xdotool(display, *args):
    env = dict(os.environ, DISPLAY=display)
    r = subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True)
    return r.stdout.split() if r.returncode == 0 else []


class Game:
    """One run of the game, its log lines stamped as they arrive and its
    window followed and kept at the wanted size."""

    def __init__(self, exe, args, display, size):
        self.display, self.size = display, size
        self.user_dir = tempfile.mkdtemp(prefix="probe-")
        env = dict(os.environ, DISPLAY=display)
        self.start = time.monotonic()
        self.proc = subprocess.Popen([exe, "--user-dir", self.user_dir, *args], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                     errors="replace")
        self.lines = []  # (seconds since start, line)
        self.lock = threading.Lock()
        self.window = None
        self.windows_seen = 0
        self.follow_every = 0.02
        self.stop = threading.Event()
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=self._follow, daemon=True).start()

    def _read(self):
        for line in self.proc.stderr:
            with self.lock:
                self.lines.append((time.monotonic() - self.start, line.rstrip("\n")))

    def _follow(self):
        # The game keeps its window hidden until its first frame is drawn;
        # looking for it before then would only load the X server while the
        # game starts.
        while not self.stop.is_set() and self.proc.poll() is None and not self._has_line(FIRST_PICTURE):
            self.stop.wait(0.005)
        while not self.stop.is_set() and self.proc.poll() is None:
            ids = xdotool(self.display, "search", "--onlyvisible", "--pid", str(self.proc.pid))
            if ids and ids[-1] != self.window:
                self.window = ids[-1]
                self.windows_seen += 1
                xdotool(self.display, "windowsize", self.window, str(self.size[0]), str(self.size[1]))
            self.stop.wait(self.follow_every)

    def _has_line(self, pattern):
        with self.lock:
            return any(pattern.search(line) for _, line in self.lines)

    def wait_line(self, pattern, timeout):
        """Seconds from start to the first line matching pattern, or None."""
        deadline = time.monotonic() + timeout
        seen = 0
        while time.monotonic() < deadline and self.proc.poll() is None:
            with self.lock:
                new = self.lines[seen:]
                seen = len(self.lines)
            for at, line in new:
                if pattern.search(line):
                    return at
            time.sleep(0.005)
        return None

    def waited_before(self, seconds):
        """Seconds the script spent in its wait phases before the given time."""
        total, since = 0.0, None
        with self.lock:
            lines = list(self.lines)
        for at, line in lines:
            if at > seconds:
                break
            m = STAGE_WAIT.search(line)
            if not m:
                continue
            if m.group(2) in WAIT_PHASES and since is None:
                since = at
            elif m.group(2) not in WAIT_PHASES and since is not None:
                total += at - since
                since = None
        if since is not None:
            total += seconds - since
        return total

    def cpu_seconds(self):
        # Each thread's run time in nanoseconds, kept exactly. A thread that
        # ends while measuring takes its time with it; the game's threads
        # live as long as the game.
        try:
            total = 0
            for task in os.listdir(f"/proc/{self.proc.pid}/task"):
                with open(f"/proc/{self.proc.pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            return total / 1e9
        except (OSError, ValueError, IndexError):
            pass
        with open(f"/proc/{self.proc.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        # utime and stime: fields 14 and 15 of the line, 12 and 13 after the name.
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def rss_mb(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
        return None

    def cpu_percent(self, seconds):
        # The window stays put while measuring; looking for it less often
        # keeps the X server quiet.
        self.follow_every = 1.0
        c0, t0 = self.cpu_seconds(), time.monotonic()
        time.sleep(seconds)
        c1, t1 = self.cpu_seconds(), time.monotonic()
        self.follow_every = 0.02
        return 100 * (c1 - c0) / (t1 - t0)

    def click_at(self, fx, fy):
        """Clicks at a fraction of the window's width and height."""
        if not self.window:
            return False
        xdotool(self.display, "mousemove", "--window", self.window, str(int(self.size[0] * fx)),
                str(int(self.size[1] * fy)), "click", "1")
        return True

    def click_centre(self):
        return self.click_at(0.5, 0.5)

    def close(self):
        self.stop.set()
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        shutil.rmtree(self.user_dir, ignore_errors=True)


def prompt_run(opts, display):
    g = Game(opts.game, ["--title", "1", "--chapter", "1"], display, opts.size)
    try:
        first = g.wait_line(PAGE_COMPLETE, opts.timeout)
        if first is None:
            return {"windows": g.windows_seen}
        char = g.wait_line(FIRST_CHARACTER, opts.timeout)
        typed = g.wait_line(PAGE_TYPED, opts.timeout)
        time.sleep(opts.settle)
        cpu = g.cpu_percent(opts.span)
        r = {"first_page_ms": first * 1000, "prompt_cpu": cpu, "prompt_rss": g.rss_mb(),
             "windows": g.windows_seen}
        if typed is not None:
            r["first_typed_ms"] = typed * 1000
        if char is not None:
            r["first_char_ms"] = char * 1000
            r["first_char_waits_ms"] = g.waited_before(char) * 1000
            r["first_char_unwaited_ms"] = r["first_char_ms"] - r["first_char_waits_ms"]
        # A tap on the picture above the message window hides the window
        # and the buttons with it: the prompt stops, and nothing on the
        # page moves any more.
        if g.click_at(0.5, 0.28) and g.wait_line(NO_UI, opts.timeout) is not None:
            time.sleep(opts.settle)
            r["still_cpu"] = g.cpu_percent(opts.span)
        return r
    finally:
        g.close()


def title_run(opts, display):
    g = Game(opts.game, [], display, opts.size)
    try:
        picture = g.wait_line(FIRST_PICTURE, opts.timeout)
        if g.wait_line(TITLE_WAITS, opts.timeout) is None:
            return {"first_picture_ms": picture * 1000} if picture is not None else {}
        # A click opens the menu; the petals come up to speed meanwhile.
        time.sleep(0.5)
        if not g.click_centre() or g.wait_line(MENU_TAKES_INPUT, opts.timeout) is None:
            return {}
        time.sleep(opts.settle + 1)
        r = {"title_cpu": g.cpu_percent(opts.span), "title_rss": g.rss_mb()}
        if picture is not None:
            r["first_picture_ms"] = picture * 1000
        return r
    finally:
        g.close()


KEYS = ["Return"] * 8 + ["Space", "Escape", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Mouse1"]


def random_script(seconds, seed):
    """An input script of random presses, taps and wheel turns, a step every
    quarter second to two seconds, for the given length of play."""
    rng = random.Random(seed)
    lines, frame, last = [], 60, int(seconds * 60)
    while frame < last:
        r = rng.random()
        if r < 0.7:
            key = rng.choice(KEYS)
            lines += [f"{frame} press {key}", f"{frame + 3} release {key}"]
        elif r < 0.95:
            lines.append(f"{frame} tap {rng.uniform(0, 1919):.0f} {rng.uniform(0, 1079):.0f}")
        else:
            lines.append(f"{frame} scroll {rng.choice([-3, -1, 1, 3])}")
        frame += rng.randint(15, 120)
    return "\n".join(lines) + "\n"


def soak_run(opts, display):
    fd, script = tempfile.mkstemp(prefix="probe-soak-", suffix=".txt")
    with os.fdopen(fd, "w") as f:
        f.write(random_script(opts.soak, opts.seed))
    g = Game(opts.game, ["--input", script], display, opts.size)
    samples = []  # (seconds, MB)
    try:
        start = time.monotonic()
        while time.monotonic() - start < opts.soak and g.proc.poll() is None:
            samples.append((time.monotonic() - start, g.rss_mb()))
            time.sleep(opts.every)
        ended = g.proc.poll()
    finally:
        g.close()
        os.unlink(script)
    return samples, ended


def slope_mb_per_hour(samples):
    half = [s for s in samples if s[0] >= samples[-1][0] / 2]
    if len(half) < 2:
        return None
    n = len(half)
    mx = sum(t for t, _ in half) / n
    my = sum(m for _, m in half) / n
    var = sum((t - mx) ** 2 for t, _ in half)
    return 3600 * sum((t - mx) * (m - my) for t, m in half) / var if var else None


def print_soak(opts, samples, ended):
    print(f"| resident memory, random input ({opts.size[0]}x{opts.size[1]}, seed {opts.seed}) | MB |")
    print("|---|---|")
    step = max(1, len(samples) // 12)
    shown = samples[::step]
    if samples and shown[-1] is not samples[-1]:
        shown.append(samples[-1])
    for t, mb in shown:
        print(f"| {t:.0f} s | {mb:.0f} |")
    if samples:
        print(f"| highest | {max(m for _, m in samples):.0f} |")
    slope = slope_mb_per_hour(samples) if samples else None
    print(f"| growth over the second half | {slope:+.0f} MB/h |" if slope is not None else "| growth | — |")
    if ended is not None:
        print(f"| the game ended early (exit code {ended}) | |")


ROWS = [
    ("first_picture_ms", "start to the first picture (start-up scene)", "ms", "{:.0f}"),
    ("first_char_ms", "start to the first character of a page", "ms", "{:.0f}"),
    ("first_char_waits_ms", "… of which the script waits for the stage", "ms", "{:.0f}"),
    ("first_char_unwaited_ms", "… the rest: start to the first character without fades", "ms", "{:.0f}"),
    ("first_page_ms", "start to the first text page complete", "ms", "{:.0f}"),
    ("first_typed_ms", "start to the first page typed out", "ms", "{:.0f}"),
    ("prompt_cpu", "CPU at a text prompt", "% of a core", "{:.1f}"),
    ("still_cpu", "CPU on a still page", "% of a core", "{:.2f}"),
    ("title_cpu", "CPU on the title menu", "% of a core", "{:.1f}"),
    ("prompt_rss", "resident memory at a text page", "MB", "{:.0f}"),
    ("title_rss", "resident memory on the title menu", "MB", "{:.0f}"),
    ("windows", "windows the game mapped at start", "", "{:.0f}"),
]


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("game", help="the game's program")
    p.add_argument("--size", type=parse_size, default=(1280, 720), help="window size, e.g. 1920x1080")
    p.add_argument("--runs", type=int, default=3, help="runs of each measurement (medians are shown)")
    p.add_argument("--span", type=float, default=10, help="seconds over which CPU is measured")
    p.add_argument("--settle", type=float, default=1, help="seconds to wait before measuring CPU")
    p.add_argument("--timeout", type=float, default=60, help="seconds to wait for a log line")
    p.add_argument("--display", help="an X display to use instead of a virtual one")
    p.add_argument("--soak", type=float, help="seconds of random input, sampling memory (instead of the rest)")
    p.add_argument("--every", type=float, default=10, help="seconds between memory samples in --soak")
    p.add_argument("--seed", type=int, default=1, help="seed of the random input in --soak")
    opts = p.parse_args()
    if not shutil.which("xdotool") or (not opts.display and not shutil.which("Xvfb")):
        sys.exit("probe: needs xdotool and Xvfb")

    display = Display(opts.size, opts.display)
    if opts.soak:
        try:
            samples, ended = soak_run(opts, display.name)
        finally:
            display.close()
        print_soak(opts, samples, ended)
        return

    results = []
    try:
        for _ in range(opts.runs):
            r = prompt_run(opts, display.name)
            r.update(title_run(opts, display.name))
            results.append(r)
    finally:
        display.close()

    print(f"| figure ({opts.size[0]}x{opts.size[1]}, {opts.span:g} s spans) | median | runs |")
    print("|---|---|---|")
    for key, label, unit, fmt in ROWS:
        values = [r[key] for r in results if r.get(key) is not None]
        med = fmt.format(statistics.median(values)) + (" " + unit if unit else "") if values else "—"
        runs = ", ".join(fmt.format(r[key]) if r.get(key) is not None else "—" for r in results)
        print(f"| {label} | {med} | {runs} |")


if __name__ == "__main__":
    main()
