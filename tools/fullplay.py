#!/usr/bin/env python3
"""Writes content/play_keys.txt: the whole game played by keys alone from
start-up, headless, the way a player without a pointer goes through it:
the title menu, the settings, the (empty) load screen, the section chart
and its question, a new game through the seven chapters of title 1 with a
detour in chapter 1 (the system menu, saving into slot 2, the help, the
text log), the end roll back to the title, the bonus area and its gallery,
and slot 2 loaded again with auto and skip and left through the system
menu's return to the title.

The chapters are the per-chapter plays of tools/playthrough.py
(content/playthrough_chN.txt), moved to where each chapter starts in this
run; the steps between them are found by playing and reading the debug
log. Run it again, and commit the new file, when the game's timing moves:

    python3 tools/fullplay.py build-rel/adv

Standard library only; every run uses a fresh data folder.
"""
import concurrent.futures
import os
import re
import shutil
import sys
import tempfile

from playthrough import first_after, play_log as run

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
KEY_GAP = 6
ADV_LOADED = r'scene "Adv" loaded'
TITLE_WAITS = r"title screen: waiting for a button"
MENU_INPUT = r"title menu: taking input"


def read_script(path):
    steps = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            frame, action = line.split(None, 1)
            steps.append((int(frame), action))
    return steps


def travel(frames):
    """How far the touch pointer goes when a direction is held this many
    frames: its speed grows by 0.5 a frame up to 10, each step truncated."""
    return sum(int(min(0.5 * k, 10)) for k in range(1, frames + 1))


def hold_for(distance):
    n = 0
    while travel(n) < distance:
        n += 1
    return n


def by_keys(steps):
    """A chapter's play with every tap on the touch pointer made by keys: the
    pointer (which starts at the centre and stays where it was left) is
    held towards the tapped spot and decided with Return; the steps after
    it move by the time that takes."""
    out, shift, at = [], 0, (960, 540)
    for frame, action in steps:
        frame += shift
        if not action.startswith("tap "):
            out.append((frame, action))
            continue
        x, y = (float(v) for v in action.split()[1:3])
        moves = []
        for dist, plus, minus in ((x - at[0], "RightArrow", "LeftArrow"), (y - at[1], "DownArrow", "UpArrow")):
            n = hold_for(abs(dist)) if abs(dist) >= 1 else 0
            if n:
                moves.append((n, plus if dist > 0 else minus, travel(n) * (1 if dist > 0 else -1)))
        longest = max((n for n, _, _ in moves), default=0)
        for n, key, _ in moves:
            out += [(frame, f"press {key}"), (frame + n, f"release {key}")]
        decide = frame + longest + 2
        out += [(decide, "press Return"), (decide + 2, "release Return")]
        dx = next((d for n, k, d in moves if k in ("RightArrow", "LeftArrow")), 0)
        dy = next((d for n, k, d in moves if k in ("DownArrow", "UpArrow")), 0)
        at = (at[0] + dx, at[1] + dy)
        shift += decide - frame
    return out


class Play:
    """Steps of a play and the frame it has reached; waits are found by
    playing everything so far."""

    def __init__(self, program, user=None, before_run=None):
        self.program, self.user, self.before_run = program, user, before_run
        self.steps, self.frame, self.since = [], 1, 1
        self.marks = []  # (frame, what) for the notes

    def wait(self, pattern, within=900, what=None):
        # From the last key: what it brought about may show in the frames
        # the key's gap has already passed.
        since = min(self.since, self.frame)
        if self.before_run:
            self.before_run()
        log = run(self.program, self.steps, since, self.frame + within, self.user)
        f = first_after(log, since, pattern)
        if f is None:
            sys.exit(f"frame {self.frame}: the log never shows {pattern!r} within {within} frames")
        self.frame = max(f, self.frame)
        self.since = self.frame
        if what:
            self.marks.append((f, what))
        return f

    def key(self, k, gap=KEY_GAP):
        self.steps += [(self.frame, f"press {k}"), (self.frame + 2, f"release {k}")]
        self.since = self.frame
        self.frame += gap

    def hold(self, k, frames):
        self.steps += [(self.frame, f"press {k}"), (self.frame + frames, f"release {k}")]
        self.since = self.frame
        self.frame += frames + KEY_GAP

    def act(self, action, frames=1):
        """A pointer step (a tap, a drag over frames, a wheel turn) and the
        gap after it."""
        self.steps.append((self.frame, action))
        self.since = self.frame
        self.frame += frames + KEY_GAP

    def idle(self, n):
        self.frame += n
        self.since = self.frame

    def seq(self, items):
        for item in items:
            if isinstance(item, int):
                self.idle(item)
            elif isinstance(item, str):
                name, _, times = item.partition("*")
                for _ in range(int(times or 1)):
                    self.key(name)
            elif item[0] == "wait":
                self.wait(*item[1:])
            elif item[0] == "hold":
                self.hold(item[1], item[2])
            elif item[0] in ("tap", "touch"):
                self.act(f"{item[0]} {item[1]:g} {item[2]:g}")
            elif item[0] == "drag":
                self.act("drag " + " ".join(f"{v:g}" for v in item[1:]), item[5])
            elif item[0] == "scroll":
                self.act(f"scroll {item[1]:g}")
            else:
                self.marks.append((self.frame, item[1]))

    def splice(self, other, offset):
        self.steps += [(f + offset, a) for f, a in other.steps]
        self.marks += [(f + offset, w) for f, w in other.marks]
        self.frame = other.frame + offset


# The plays between the chapters, as steps: a key name is pressed (with
# "*N", N times), a number is that many frames of waiting, and
# ("wait", pattern, frames[, what]) waits until the log shows the pattern
# (noting what the play has reached); ("hold", key, frames) holds a key,
# ("tap", x, y), ("touch", x, y), ("drag", x1, y1, x2, y2, frames) and
# ("scroll", notches) are the pointer's, and ("note", what) notes the frame.
FRONT = [
    ("wait", TITLE_WAITS, 900, "the title screen"), "Return",
    ("wait", MENU_INPUT, 300, "the title menu"), "DownArrow*3", "Return",
    ("wait", r"dialog ConfigWindowSP: open", 300, "the settings"),
    "DownArrow", "RightArrow", "LeftArrow", "UpArrow", "Escape", 60, "UpArrow*2", "Return",
    ("wait", r"save and load screen: open in load mode", 300, "the load screen"), 40, "DownArrow", "Escape",
    ("wait", MENU_INPUT, 300), "DownArrow", "Return", 120, "Return",
    ("wait", r"dialog TitleStartConfirmWindow: open", 300, "the chart's question"),
    "RightArrow", "LeftArrow", "Escape", 40, "Escape",
    ("wait", MENU_INPUT, 300), "UpArrow*2", "Return",
    ("wait", ADV_LOADED, 300, "chapter 1"),
]

# At a page of chapter 1: the system menu, a save into slot 2, the help and
# the text log; back at the same page.
DETOUR = [
    "F1", ("wait", r"system menu: open", 120, "the system menu"), 30, "Return",
    ("wait", r"save and load screen: open in save mode", 120, "the save screen"), 40,
    "DownArrow", "Return", 90, "Return", 60, "Escape", 40, "DownArrow*4", "Return",
    ("wait", r"help: open", 120, "the help"), 30, "Escape", 40, "Escape",
    ("wait", r"PHASE_SYSMENU ⇒", 120), 10, "RightControl",
    ("wait", r"⇒ PHASE_TEXTLOG", 60, "the text log"), 30, ("hold", "UpArrow", 40), "Escape",
    ("wait", r"PHASE_TEXTLOG ⇒", 60), 10,
]

# The system menu's last entry, the return to the title, and its Yes.
TO_TITLE = [
    "F1", ("wait", r"system menu: open", 120), 30, "UpArrow", "Return",
    ("wait", r"confirmation: type 0", 120, "the return to the title"), 30, "UpArrow", "Return",
]

# From the title after the story: the bonus area and a picture of its
# gallery (the story opens the first four; the third is shown), and slot 2
# loaded with auto while x is held and skip while y is (the section was
# read in the story), into the chapter's first choice and back to the
# title by the system menu's return.
AFTER = [
    "Return", ("wait", MENU_INPUT, 300), "DownArrow*4", "Return",
    ("wait", r'scene "Pass" loaded', 300, "the bonus area"), 120, "Return",
    ("wait", r"bonus area: gallery", 300, "the gallery"), 90, "RightArrow*2", "Return",
    60, ("note", "a gallery picture"), 60, "Return", 60, "Escape", 60, "DownArrow", "Return", 20, "Escape",
    ("wait", TITLE_WAITS, 600, "the title"), "Return", ("wait", MENU_INPUT, 300), "DownArrow", "Return",
    ("wait", r"save and load screen: open in load mode", 300, "the load screen"), 40, "DownArrow", "Return", 90,
    "RightArrow", "Return", ("wait", ADV_LOADED, 300, "slot 2"), ("wait", r"⇒ PHASE_PFWAIT", 900), 10,
    ("note", "auto"), ("hold", "x", 240), ("wait", r"⇒ PHASE_PFWAIT", 900), 10,
    ("note", "skip"), ("hold", "y", 120), ("wait", r"⇒ PHASE_SELECT", 900), 60,
] + TO_TITLE + [
    ("wait", TITLE_WAITS, 600, "the title at the end"), 30,
]


def standalone(program, n, steps=None):
    """Chapter n's own play (by default its keys play): its steps, the
    frame its scene loaded and the frame the next scene (or the title,
    after the last) takes over."""
    if steps is None:
        steps = by_keys(read_script(os.path.join(CONTENT, f"playthrough_ch{n}.txt")))
    frames = max(f for f, _ in steps) + (2000 if n == 7 else 600)
    log = run(program, steps, 1, frames, args=("--title", "1", "--chapter", str(n)))
    loads = [f for f, l in log if f is not None and re.search(ADV_LOADED, l)]
    start = loads[0] if loads else 1
    if n == 7:
        nxt = first_after(log, start, TITLE_WAITS)
    else:
        nxt = next((f for f in loads if f > start), None)
    if nxt is None:
        sys.exit(f"chapter {n} on its own never reaches the next scene")
    return steps, start, nxt


def compose(program, front, chapters, detour, page, after):
    """The whole play: front from start-up, then the chapters
    ({n: standalone(...)}) laid where the run reaches each, with the detour
    at a page of chapter 1 (page is the step that turns one), and after,
    found on a fresh start with the story's data folder and moved to where
    the title shows again."""
    p = Play(program)
    p.seq(front)
    for n in range(1, 8):
        steps, start, nxt = chapters[n]
        offset = p.frame - start
        if n == 1:
            # The detour comes at the first page after the chapter's save
            # tag (frame 150), once its text has typed: the second step
            # there turns the page.
            cut = [f for f, a in steps if a == page and f > 150][1]
            p.steps += [(f + offset, a) for f, a in steps if f < cut]
            p.frame = cut + offset
            before = p.frame
            p.seq(detour)
            shift = p.frame - before
            p.steps += [(f + offset + shift, a) for f, a in steps if f >= cut]
            offset += shift
        else:
            p.steps += [(f + offset, a) for f, a in steps]
        if n > 1:  # the first is noted as the new game starts
            p.marks.append((start + offset, f"chapter {n}"))
        p.frame = nxt + offset
    p.marks.append((p.frame, "back at the title after the end roll"))
    print(f"the story ends at the title at frame {p.frame}", file=sys.stderr)

    with tempfile.TemporaryDirectory() as tmp:
        user = os.path.join(tmp, "user")
        run(program, p.steps, p.frame, p.frame + 5, user)
        copy = os.path.join(tmp, "copy")

        def fresh():
            shutil.rmtree(copy, ignore_errors=True)
            shutil.copytree(user, copy)

        q = Play(program, copy, fresh)
        base = q.wait(TITLE_WAITS, 900)
        q.seq(after)
    p.splice(q, p.frame - base)
    return p


def main():
    program = sys.argv[1]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        chapters = dict(zip(range(1, 8), pool.map(lambda n: standalone(program, n), range(1, 8))))
    p = compose(program, FRONT, chapters, DETOUR, "press Return", AFTER)
    write(p, "play_keys.txt", "The whole game by keys alone, from start-up back to the title.", "fullplay.py")


def write(p, name, heading, tool):
    path = os.path.join(CONTENT, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(f"# {heading}\n"
                f"# Played headless; made by tools/{tool} (run it again when the\n"
                "# game's timing changes).\n")
        f.write(f"# frames {p.frame}\n")
        for frame, what in sorted(p.marks):
            f.write(f"# frame {frame}: {what}\n")
        for frame, what in sorted(p.marks):
            f.write(f"# shot {frame + 30} " + re.sub(r"\W+", "_", what).strip("_") + "\n")
        for frame, action in sorted(p.steps, key=lambda s: s[0]):
            f.write(f"{frame} {action}\n")
    print(f"{path}: {len(p.steps)} steps, {p.frame} frames", file=sys.stderr)


if __name__ == "__main__":
    main()
