#!/usr/bin/env python3
"""Writes the scripted playthrough of the demo story (content/playthrough.txt)
by playing the game headless and answering it as a player would: pages are
turned with Return once the engine waits for them, and each choice of PLAN is
made with the cursor keys and Return (or Escape for a back row). Which cursor
step gives the wanted answer is found by trying: a choice counts once the
debug log shows the line PLAN expects of it.

The playthrough depends on the game's timing frame by frame; when a change to
the game moves it, run this again and commit the new file:

    python3 tools/playthrough.py build-rel/adv [content/playthrough.txt]

Standard library only. Every run uses a fresh data folder.
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

# (what the choice is, key that decides, line the log shows once it is made)
PLAN = [
    # Chapter 1: the command menu, its lists and the name list.
    ("think too early", "Return", r"見落としている"),
    ("look", "Return", r'SELECTX_SET "ショーケース"'),
    ("the show case", "Return", r"# SET F10 1"),
    ("look", "Return", r'SELECTX_SET "ショーケース"'),
    ("the clock", "Return", r"# SET F11 1"),
    ("look", "Return", r'SELECTX_SET "ショーケース"'),
    ("the floor", "Return", r"# SET F12 1"),
    ("look", "Return", r'SELECTX_SET "ショーケース"'),
    ("back from the list", "Escape", r'SELECTX_SET "見る"'),
    ("talk", "Return", r'SELECTX_SET "黒田源三"'),
    ("Genzo", "Return", r"# SET F13 1"),
    ("talk", "Return", r'SELECTX_SET "黒田源三"'),
    ("Saki", "Return", r"# SET F14 1"),
    ("move", "Return", r'SELECTX_SET "喫茶店'),
    ("the cafe", "Return", r"# DRB 3 12"),
    ("think", "Return", r"# FLASH 8 2"),
    # Chapter 2: the list of whom to ask, the name list of the accusation.
    ("call Genzo", "Return", r"# SET F20 1"),
    ("back from the list", "Escape", r"順番に確かめれば"),
    ("find Kashiwagi", "Return", r"# SET F21 1"),
    ("the workshop", "Return", r"# DRB 5 11"),
    ("accuse Genzo", "Return", r"自分の時計を隠して"),
    ("back from the names", "Escape", r"手がかりを思い出して"),
    ("accuse Kashiwagi", "Return", r"眺めていただけ"),
    ("accuse Saki", "Return", r"# FLASH 6 2"),
]

# Choices shown in the screenshots (the first of each kind of screen).
SHOT_AT = {"think too early", "the show case", "Genzo", "the cafe", "call Genzo", "accuse Saki"}

MAX_DOWNS = 6     # cursor steps tried for a choice
# Before the story: keys pressed once the log shows each line.
OPENING = [
    ("title screen: waiting for a button", "Return"),  # opens the title menu
    ("title menu: taking input", "Return"),  # its first entry: a new game
]
# The end: the title screen waiting again.
BACK_AT_TITLE = "title screen: waiting for a button"

WINDOW = 240      # frames looked at per run
MARK_EVERY = 1    # a marker step every so many frames inside the window
KEY_GAP = 6       # frames between cursor steps
PAGE_MARGIN = 4   # frames after the engine starts to wait for a page
SELECT_MARGIN = 45  # frames for a choice screen to fade in

PHASE = re.compile(r"## phase: (\w+) ⇒ (\w+)")
MARK = re.compile(r"input: frame (\d+)")


class Game:
    def __init__(self, program):
        self.program = program
        self.runs = 0

    def run(self, steps, first_mark, last_frame):
        """Plays steps [(frame, action)] with markers from first_mark to
        last_frame; returns the log as (frame of the next marker or None, line)."""
        self.runs += 1
        marks = [(f, "scroll 0") for f in range(first_mark, last_frame + 1, MARK_EVERY)]
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "input.txt")
            with open(script, "w", encoding="utf-8") as f:
                for frame, action in sorted(steps + marks, key=lambda s: s[0]):
                    f.write(f"{frame} {action}\n")
            log = os.path.join(tmp, "log.txt")
            subprocess.run([self.program, "--headless", "--user-dir", os.path.join(tmp, "user"),
                            "--input", script, "--frames", str(last_frame), "--log", log],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with open(log, encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
        # Each line is given the frame of the first marker at or after it.
        out, pending = [], []
        for line in lines:
            m = MARK.search(line)
            if m:
                frame = int(m.group(1))
                out.extend((frame, l) for l in pending)
                pending = []
                out.append((frame, line))
            else:
                pending.append(line)
        out.extend((None, l) for l in pending)
        return out


def phase_at(log, frame):
    """The engine's phase at the start of frame, or False when the log does
    not reach that far."""
    phase = None
    for f, line in log:
        if f is None:
            return False
        if f >= frame and MARK.search(line) and int(MARK.search(line).group(1)) == frame:
            return phase
        m = PHASE.search(line)
        if m:
            phase = m.group(2)
    return False


def first_after(log, frame, pattern):
    """The frame of the first line after frame's marker that matches."""
    seen = False
    for f, line in log:
        if not seen:
            seen = f == frame and MARK.search(line) is not None
            continue
        if re.search(pattern, line):
            return f
    return None


def next_wait(log, frame):
    """The first frame after frame at which the engine starts to wait for a
    page or a choice, or None."""
    for f, line in log:
        if f is None or f <= frame:
            continue
        m = PHASE.search(line)
        if m and (m.group(2) == "PHASE_PFWAIT" or m.group(2).startswith("PHASE_SELECT")):
            return f
    return None


def press(frame, key):
    return [(frame, f"press {key}"), (frame + 2, f"release {key}")]


def main():
    program = sys.argv[1]
    out_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "content",
                                                                   "playthrough.txt")
    verbose = bool(os.environ.get("PLAYTHROUGH_VERBOSE"))
    game = Game(program)
    steps, shots, notes = [], [], []
    frame, plan, pages, settled, end_frame = 1, list(PLAN), 0, False, None
    for pattern, key in OPENING:
        while True:
            log = game.run(steps, frame, frame + WINDOW)
            seen = first_after(log, frame, re.escape(pattern))
            if seen is not None:
                break
            frame += WINDOW
            if frame > 6000:
                sys.exit(f"the log never shows \"{pattern}\"")
        steps += press(seen + 2, key)
        frame = seen + 2 + KEY_GAP
        notes.append(f"# frame {seen + 2}: {key} once the log shows \"{pattern}\"")
    shots.append((frame - KEY_GAP - 3, "title_menu"))
    log = game.run(steps, frame, frame + WINDOW)
    while end_frame is None:
        phase = phase_at(log, frame)
        if phase is False:
            # Beyond what the last run saw.
            log = game.run(steps, frame, frame + WINDOW)
            continue
        if verbose:
            print(f"frame {frame}: {phase}", file=sys.stderr)
        if not plan:
            top = first_after(log, frame, re.escape(BACK_AT_TITLE))
            if top is not None:
                end_frame = top + 30
                shots.append((top + 20, "back_at_title"))
                break
        if not (phase and phase.startswith("PHASE_SELECT")):
            settled = False
        if phase == "PHASE_PFWAIT":
            steps += press(frame, "Return")
            pages += 1
            if pages % 9 == 1:
                shots.append((frame - 1, f"page{pages:02d}"))
            log = game.run(steps, frame, frame + WINDOW)
            frame += KEY_GAP
            continue
        if phase and phase.startswith("PHASE_SELECT"):
            if not settled:
                # The screen fades in before it takes input.
                settled = True
                frame += SELECT_MARGIN
                continue
            settled = False
            if not plan:
                sys.exit(f"frame {frame}: a choice after the last one planned")
            what, key, expect = plan.pop(0)

            def attempt(downs):
                trial = list(steps)
                for i in range(downs):
                    trial += press(frame + i * KEY_GAP, "DownArrow")
                decide = frame + downs * KEY_GAP
                trial += press(decide, key)
                tlog = game.run(trial, decide, decide + WINDOW)
                return trial, decide, tlog, first_after(tlog, decide, expect)

            # Every cursor step at once; the fewest steps that make the choice.
            with concurrent.futures.ThreadPoolExecutor(max_workers=MAX_DOWNS) as pool:
                tried = list(pool.map(attempt, range(MAX_DOWNS)))
            for downs, (trial, decide, tlog, made) in enumerate(tried):
                if made is not None:
                    steps, log = trial, tlog
                    if what in SHOT_AT:
                        shots.append((decide - 1, "choice_" + re.sub(r"\W+", "_", what)))
                    notes.append(f"# frame {decide}: {what} ({downs} down, {key})")
                    frame = made
                    break
            else:
                sys.exit(f"frame {frame}: no cursor step makes the choice \"{what}\" ({expect})")
            continue
        # Playing on its own: on to when it next waits.
        nxt = next_wait(log, frame)
        if nxt is None:
            last = max((f for f, _ in log if f is not None), default=frame)
            frame = max(frame + 1, last - 1)
        else:
            frame = nxt + PAGE_MARGIN
        if frame > 60000:
            sys.exit("the story never reached its end")
    frame = end_frame

    with open(out_path, "w", encoding="utf-8") as f:
        f.write("# The demo story played from start-up to the end of chapter 2 and back\n"
                "# to the title, headless: made by tools/playthrough.py (run it again\n"
                "# when the game's timing changes). Lines \"# frames N\" and \"# shot N NAME\"\n"
                "# tell the program test how long to run and which frames to look at.\n")
        f.write(f"# frames {frame}\n")
        for s_frame, name in shots:
            f.write(f"# shot {s_frame} {name}\n")
        for n in notes:
            f.write(n + "\n")
        for s_frame, action in sorted(steps, key=lambda s: s[0]):
            f.write(f"{s_frame} {action}\n")
    print(f"{out_path}: {len(steps)} steps, {frame} frames, {pages} pages, {game.runs} runs")


if __name__ == "__main__":
    main()
