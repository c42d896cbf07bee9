#!/usr/bin/env python3
"""Writes the scripted playthroughs of the demo story by playing the game
headless and answering it as a player would: pages are turned with Return
once the engine waits for them, and each choice of a chapter's plan is made
with the cursor keys and a deciding key (Return, Escape for a back row, an
arrow on a page that moves by itself) or with the plan's own steps (a tap,
a held direction). Which cursor step gives the wanted answer is found by
trying: a choice counts once the debug log shows the line the plan expects.

Each chapter is played on its own, started with --title 1 --chapter N, so a
trial run replays only that chapter, and each has its own script. The whole
title is also played in one go from start-up, through the title menu, the
seven chapters, the end roll and back to the title (content/playthrough.txt).
Each chapter's own script is laid where that run reaches the chapter and
the run is checked to make every choice of the chapter's plan; a chapter
that does not (one reached through the ones before it need not keep the
timing it has alone) is played again there, as a player would.

The playthrough depends on the game's timing frame by frame; when a change to
the game moves it, run this again and commit the new files:

    python3 tools/playthrough.py build-rel/adv [main [N...]|whole|badend]

"main" (the default) plays the seven chapters of title 1, chapter 7 through
the end roll and back to the title (content/playthrough_chN.txt; further
arguments pick chapters); "whole" plays the title from start-up
(content/playthrough.txt); "badend" plays chapter 7 into the wrong
accusation and its bad end (content/playthrough_badend.txt). Standard
library only. Every run uses a fresh data folder.
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")

# A choice: (what, key that decides, line the log shows once it is made),
# optionally with the steps that make it instead of the cursor search
# ([(frame offset, action)], the last one deciding). A choice marked
# "page" is made at the next page instead of turning it.
SMOKE = ("the smoke break", "r", r"髪の先を指で", "page")
PLANS = {
    1: [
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
    ],
    2: [
        ("call Genzo", "Return", r"# SET F20 1"),
        ("back from the list", "Escape", r"順番に確かめれば"),
        ("find Kashiwagi", "Return", r"# SET F21 1"),
        ("the workshop", "Return", r"# DRB 5 11"),
        ("accuse Genzo", "Return", r"自分の時計を隠して"),
        ("back from the names", "Escape", r"手がかりを思い出して"),
        ("accuse Kashiwagi", "Return", r"眺めていただけ"),
        ("accuse Saki", "Return", r"# FLASH 6 2"),
    ],
    3: [
        ("look", "Return", r'SELECTX_SET "割れたガラス"'),
        ("the glass", "Return", r"# SET F30 1"),
        ("look", "Return", r'SELECTX_SET "割れたガラス"'),
        ("the back door", "Return", r"# SET F31 1"),
        ("think too early", "Return", r"手がかりが足りない"),
        ("talk", "Return", r'SELECTX_SET "黒田源三"'),
        ("Saki", "Return", r"# SET F33 1"),
        ("the notebook", "Return", r"ふたの裏に、小さく名前が"),
        ("show the photo", "Return", r"# SET F35 1"),
        ("the notebook", "Return", r"ふたの裏に、小さく名前が"),
        ("to the key", "RightArrow", r"工房の裏口の合鍵"),
        ("to the ticket", "RightArrow", r"判が押してある"),
        ("show the ticket", "Return", r"# SET F34 1"),
        ("the notebook", "Return", r"ふたの裏に、小さく名前が"),
        ("the people tab", "r", r"源三の孫|亡き妻の形見"),
        ("the next person", "RightArrow", r"源三の孫|昔は時計職人"),
        ("close the notebook", "Escape", r'SELECTX_SET "見る"'),
        ("think", "Return", r"# #00032"),
    ],
    4: [
        ("the footprints", "Return", r"# SET F40 1"),
        ("the lamp", "Return", r"# SET F41 1"),
        ("the alley", "Return", r"# SET F42 1"),
        ("leave the street", "Escape", r"# DRB 3 5"),
        ("the counter", "tap", r"飲みかけのコーヒー", [(0, "tap 1020 640")]),
        ("the window seat", "tap", r"# SET F43 1", [(0, "tap 300 800")]),
        ("leave the cafe", "Escape", r"# SET F44 1"),
    ],
    5: [
        SMOKE,
        ("move", "Return", r"# SELECTX 4 1"),
        ("the antique shop", "Return", r"# DRB 9 1"),
        ("the notebook", "Return", r"ガラスは外から割られていた"),
        ("the next record", "DownArrow", r"質札。日付は一週間前"),
        ("the people tab", "r", r"亡き妻の形見"),
        ("close the notebook", "Escape", r'SELECTX_SET "移動"'),
        ("move", "Return", r"# SELECTX 4 1"),
        ("the clock shop", "Return", r"# DRB 7 10"),
        ("the diagram", "Return", r"# SELECTX 22 1"),
        ("close the diagram", "Escape", r'SELECTX_SET "移動"'),
        ("touch her hair", "Return", r"髪の先を指で"),
        ("think", "Return", r"# #00053"),
    ],
    6: [
        ("a wrong answer", "Return", r"見当違いだね"),
        ("the tools", "Return", r"修理道具を、一式預かった"),
        ("Kashiwagi", "Return", r"寂しそうにしてた"),
        ("the watch he made", "Return", r"初めて一人で作った時計だ"),
    ],
    7: [
        ("the names, back", "Escape", r"もう一度、落ち着いて"),
        ("accuse Kashiwagi", "Return", r"# #00072"),
    ],
}
# The bad end: chapter 7 into a wrong name.
BADEND_PLAN = [("accuse Saki", "Return", r"私は、時計を直しただけ")]

# Choices shown in the screenshots (the first of each kind of screen).
SHOT_AT = {"think too early", "the show case", "Genzo", "the cafe", "call Genzo", "accuse Saki", "the glass",
           "the notebook", "show the photo", "the people tab", "the footprints", "the window seat", "move",
           "the antique shop", "the diagram", "the next record", "a wrong answer", "the tools", "accuse Kashiwagi",
           "the smoke break", "the names, back"}

MAX_DOWNS = 6     # cursor steps tried for a choice
CHAPTER_END = re.compile(r"end code -?\d+ in title 1")
# From start-up: keys pressed once the log shows each line.
OPENING = [
    ("title screen: waiting for a button", "Return"),  # opens the title menu
    ("title menu: taking input", "Return"),  # its first entry: a new game
]
BACK_AT_TITLE = "title screen: waiting for a button"
ADV_LOADED = 'scene "Adv" loaded'

WINDOW = 240      # frames looked at per run
KEY_GAP = 6       # frames between cursor steps
PAGE_MARGIN = 4   # frames after the engine starts to wait for a page
SELECT_MARGIN = 45  # frames for a choice screen to fade in

PHASE = re.compile(r"## phase: (\w+) ⇒ (\w+)")
MARK = re.compile(r"input: frame (\d+)")


def is_choice(phase):
    return bool(phase) and (phase.startswith("PHASE_SELECT") or phase == "PHASE_SEARCH")


class Game:
    def __init__(self, program, start=None):
        self.program = program
        self.start = start  # (title, chapter), or None for start-up
        self.runs = 0

    def run(self, steps, first_mark, last_frame):
        """Plays steps [(frame, action)] with markers from first_mark to
        last_frame; returns the log as [(frame of the next marker or None, line)]."""
        self.runs += 1
        args = ("--title", str(self.start[0]), "--chapter", str(self.start[1])) if self.start else ()
        return play_log(self.program, steps, first_mark, last_frame, args=args)


def play_log(program, steps, first_mark, last_frame, user=None, args=()):
    """Plays steps [(frame, action)] headless with a marker on every frame
    from first_mark to last_frame (in a fresh data folder unless one is
    given); returns the log as [(frame of the next marker or None, line)]."""
    marks = [(f, "scroll 0") for f in range(max(1, first_mark), last_frame + 1)]
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "input.txt")
        with open(script, "w", encoding="utf-8") as f:
            for frame, action in sorted(steps + marks, key=lambda s: s[0]):
                f.write(f"{frame} {action}\n")
        log = os.path.join(tmp, "log.txt")
        cmd = [program, "--headless", "--user-dir", user or os.path.join(tmp, "user"),
               "--input", script, "--frames", str(last_frame), "--log", log] + list(args)
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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
        m = MARK.search(line)
        if m and int(m.group(1)) == frame:
            return phase
        m = PHASE.search(line)
        if m:
            phase = m.group(2)
        elif ADV_LOADED in line or CHAPTER_END.search(line):
            # Between chapters no engine waits for anything.
            phase = None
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
        if m and (m.group(2) == "PHASE_PFWAIT" or is_choice(m.group(2))):
            return f
    return None


def press(frame, key):
    return [(frame, f"press {key}"), (frame + 2, f"release {key}")]


def opening(game):
    """The keys that take the game from start-up into a new game: (steps,
    shots, notes, frame after them)."""
    steps, notes, frame = [], [], 1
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
    return steps, [(frame - KEY_GAP - 3, "title_menu")], notes, frame


def play_chapter(program, chapter, plan):
    """Finds the steps of one chapter started on its own: (steps, shots,
    notes, end frame) with frames counted from the run's start."""
    return play(Game(program, (1, chapter)), [(chapter, plan)], ([], [], [], 1))


def play(game, chapters, start, skip_ends=0):
    """Plays the chapters [(number, plan)] one after the other in one run,
    from start = (steps, shots, notes, frame) on: (steps, shots, notes,
    frame of the last chapter's end code)."""
    steps, shots, notes, frame = list(start[0]), list(start[1]), list(start[2]), start[3]
    chapters = list(chapters)
    chapter, plan = chapters.pop(0)
    plan, pages, settled, end_frame = list(plan), 0, False, None
    done = skip_ends  # chapters ended: the log's next end code is this chapter's
    since = frame
    log = game.run(steps, frame, frame + WINDOW)
    while end_frame is None:
        phase = phase_at(log, frame)
        if phase is False:
            log = game.run(steps, frame, frame + WINDOW)
            if phase_at(log, frame) is False:
                sys.exit(f"chapter {chapter}, frame {frame}: the game stopped")
            continue
        # Lines before a run's first marker take that marker's frame, so an
        # end code is told by its order in the log, not by its frame.
        ends = [f for f, l in log if CHAPTER_END.search(l)]
        ended = ends[done] if len(ends) > done and ends[done] is not None and ends[done] <= frame else None
        if ended is not None:
            done += 1
            if plan:
                sys.exit(f"chapter {chapter} ended before its choices: {[p[0] for p in plan]}")
            print(f"chapter {chapter}: {len(steps)} steps, {ended} frames, {pages} pages, {game.runs} runs",
                  file=sys.stderr)
            if not chapters:
                end_frame = ended
                break
            chapter, plan = chapters.pop(0)
            plan, pages, settled = list(plan), 0, False
            frame = max(frame, ended + 1)
            since = frame
            continue
        if not is_choice(phase):
            settled = False
        if phase == "PHASE_PFWAIT":
            if plan and len(plan[0]) > 3 and plan[0][3] == "page":
                # Once the page's text has finished typing.
                what, key, expect = plan.pop(0)[:3]

                def at_page(delay):
                    trial = steps + press(frame + delay, key)
                    tlog = game.run(trial, frame + delay, frame + delay + WINDOW)
                    return trial, tlog, first_after(tlog, frame + delay, expect)

                with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
                    tried = list(pool.map(at_page, (0, 30, 60, 120)))
                made = None
                for trial, tlog, made in tried:
                    if made is not None:
                        steps, log = trial, tlog
                        break
                if made is None:
                    sys.exit(f"chapter {chapter}, frame {frame}: {key} at a page does not give \"{what}\"")
                if what in SHOT_AT:
                    shots.append((made + 20, f"ch{chapter}_" + re.sub(r"\W+", "_", what)))
                notes.append(f"# chapter {chapter} frame {frame}: {what} ({key} at a page)")
                frame = made
                continue
            steps += press(frame, "Return")
            pages += 1
            if pages % 12 == 1:
                shots.append((frame - 1, f"ch{chapter}_page{pages:02d}"))
            log = game.run(steps, frame, frame + WINDOW)
            frame += KEY_GAP
            continue
        if is_choice(phase):
            if not settled:
                # The screen fades in before it takes input.
                settled = True
                frame += SELECT_MARGIN
                continue
            settled = False
            if not plan:
                sys.exit(f"chapter {chapter}, frame {frame}: a choice after the last one planned ({phase})")
            item = plan.pop(0)
            what, key, expect = item[:3]
            fixed = item[3] if len(item) > 3 and isinstance(item[3], list) else None

            def attempt(downs):
                trial = list(steps)
                if fixed is not None:
                    for off, action in fixed:
                        trial.append((frame + off, action))
                    decide = frame + fixed[-1][0]
                else:
                    for i in range(downs):
                        trial += press(frame + i * KEY_GAP, "DownArrow")
                    decide = frame + downs * KEY_GAP
                    trial += press(decide, key)
                tlog = game.run(trial, decide, decide + WINDOW)
                return trial, decide, tlog, first_after(tlog, decide, expect)

            tries = [0] if fixed is not None else range(MAX_DOWNS)
            with concurrent.futures.ThreadPoolExecutor(max_workers=MAX_DOWNS) as pool:
                tried = list(pool.map(attempt, tries))
            for downs, (trial, decide, tlog, made) in zip(tries, tried):
                if made is not None:
                    steps, log = trial, tlog
                    if what in SHOT_AT:
                        shots.append((decide - 1, f"ch{chapter}_" + re.sub(r"\W+", "_", what)))
                    notes.append(f"# chapter {chapter} frame {decide}: {what} ({downs} down, {key})")
                    frame = max(made, decide + 1)
                    break
            else:
                sys.exit(f"chapter {chapter}, frame {frame}: no cursor step makes the choice \"{what}\" ({expect})")
            continue
        # Playing on its own: on to when it next waits.
        nxt = next_wait(log, frame)
        if nxt is None:
            last = max((f for f, _ in log if f is not None), default=frame)
            if last <= frame:
                log = game.run(steps, frame, frame + WINDOW * 4)
                last = max((f for f, _ in log if f is not None), default=frame)
                if last <= frame:
                    sys.exit(f"chapter {chapter}, frame {frame}: the game stopped")
            frame = max(frame + 1, last - 1)
        else:
            frame = nxt + PAGE_MARGIN
        if frame - since > 40000:
            sys.exit(f"chapter {chapter} never reached its end")
    return steps, shots, notes, end_frame


def read_script(path):
    """A chapter's own script: (steps, shots)."""
    steps, shots = [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"# shot (\d+) (\S+)", line)
            if m:
                shots.append((int(m.group(1)), m.group(2)))
                continue
            m = re.match(r"(\d+) (.+)", line.strip())
            if m:
                steps.append((int(m.group(1)), m.group(2)))
    return steps, shots


def nth_after(log, pattern, n):
    """The frame of the n-th line (from 0) that matches, or None."""
    seen = [f for f, line in log if re.search(pattern, line)]
    return seen[n] if len(seen) > n else None


def made_in_order(log, start, plan):
    """Whether the log, from its start-th load of the adventure scene on,
    shows every choice of the plan in order and then an end code."""
    lines = [l for _, l in log]
    at = [i for i, l in enumerate(lines) if ADV_LOADED in l]
    if len(at) <= start:
        return False
    i = at[start]
    for item in plan:
        while i < len(lines) and not re.search(item[2], lines[i]):
            i += 1
        if i == len(lines):
            return False
        i += 1
    return any(CHAPTER_END.search(l) for l in lines[i:])


def play_whole(program):
    """The title from start-up to the title screen again: (steps, shots,
    notes, last frame)."""
    game = Game(program)
    steps, shots, notes, frame = opening(game)
    log = game.run(steps, frame, frame + WINDOW)
    for n in range(1, 8):
        own_steps, own_shots = read_script(os.path.join(CONTENT, f"playthrough_ch{n}.txt"))
        own_load = nth_after(Game(program, (1, n)).run([], 1, 400), re.escape(ADV_LOADED), 0)
        # Where this run loads the chapter (from a log with a marker on every
        # frame since the last chapter's load).
        while (load := nth_after(log, re.escape(ADV_LOADED), n - 1)) is None:
            last = max(f for f, _ in log if f is not None)
            if last > frame + 20000:
                sys.exit(f"chapter {n} never loads")
            log = game.run(steps, frame, last + WINDOW)
        shift = load - own_load
        trial = steps + [(f + shift, a) for f, a in own_steps]
        last = max(f for f, _ in trial) + 300
        log = game.run(trial, load, last)
        if made_in_order(log, n - 1, PLANS[n]):
            steps = trial
            shots += [(f + shift, name) for f, name in own_shots if name != "back_at_title"]
            notes.append(f"# chapter {n} from frame {load}: its own script shifted by {shift}")
            print(f"chapter {n}: its own script, shifted by {shift}", file=sys.stderr)
            frame = load
            continue
        notes.append(f"# chapter {n} from frame {load}: played again here")
        steps, shots, notes, end = play(game, [(n, PLANS[n])], (steps, shots, notes, load), skip_ends=n - 1)
        frame = load
        log = game.run(steps, load, end + 300)
    frame = nth_after(log, CHAPTER_END.pattern, 6) or frame
    # Through title 2, which has no script, back to the title screen.
    while True:
        log = game.run(steps, frame, frame + WINDOW * 4)
        top = first_after(log, frame, re.escape(BACK_AT_TITLE))
        if top is not None:
            break
        frame += WINDOW * 4
        if frame > 400000:
            sys.exit("the game never went back to the title")
    return steps, shots + [(top + 20, "back_at_title")], notes, top + 30


def write(path, title, frames, shots, notes, steps):
    with open(path, "w", encoding="utf-8") as f:
        f.write(f"# {title}.\n"
                "# Played headless; made by tools/playthrough.py (run it again when the\n"
                "# game's timing changes). Lines \"# frames N\" and \"# shot N NAME\" tell\n"
                "# the program test how long to run and which frames to look at.\n")
        f.write(f"# frames {frames}\n")
        for s_frame, name in shots:
            f.write(f"# shot {s_frame} {name}\n")
        for n in notes:
            f.write(n + "\n")
        for s_frame, action in sorted(steps, key=lambda s: s[0]):
            f.write(f"{s_frame} {action}\n")
    print(f"{path}: {len(steps)} steps, {frames} frames")


def main():
    program = sys.argv[1]
    which = sys.argv[2] if len(sys.argv) > 2 else "main"
    if which == "badend":
        steps, shots, notes, end = play_chapter(program, 7, BADEND_PLAN)
        write(os.path.join(CONTENT, "playthrough_badend.txt"),
              "Chapter 7 of the demo story started on its own, into the wrong accusation and the bad end",
              end + 300, shots + [(end + 250, "back_at_title")], notes, steps)
        return
    if which == "whole":
        steps, shots, notes, last = play_whole(program)
        write(os.path.join(CONTENT, "playthrough.txt"),
              "The demo story played from start-up through its seven chapters, the end roll and back to the title",
              last, shots, notes, steps)
        return
    only = [int(a) for a in sys.argv[3:]] or list(range(1, 8))
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        found = list(pool.map(lambda n: (n, play_chapter(program, n, PLANS[n])), only))
    for n, (steps, shots, notes, end) in found:
        # The last chapter goes on through title 2, which has no script, to the title screen.
        extra = 400 if n == 7 else 60
        if n == 7:
            shots = shots + [(end + 350, "back_at_title")]
        write(os.path.join(CONTENT, f"playthrough_ch{n}.txt"),
              f"Chapter {n} of the demo story played on its own (--title 1 --chapter {n})",
              end + extra, shots, notes, steps)

if __name__ == "__main__":
    main()
