#!/usr/bin/env python3
"""Writes content/play_pointer.txt: the whole game played by the pointer
alone (taps, drags, wheel turns and a few touches; not one key) from
start-up, headless,
the way a touch-screen player goes through it: the title screen's terms,
the title menu, the settings changed by a tap, the (empty) load screen,
the section chart and its question, a new game through the seven chapters
of title 1 with a detour in chapter 1 (the system menu, saving into slot
2, the help, the text log dragged and wheeled), the end roll back to the
title, the bonus area with its gallery (a picture opened and wheeled) and
the password keyboard, slot 2 loaded again, a later chapter started from
the chart, and the system menu's return to the title.

Each chapter is the keys play of tools/playthrough.py
(content/playthrough_chN.txt) turned into taps: a page turned by Return is
tapped on the message window at the same frame, and a choice made by the
cursor and a deciding key is made by a tap on the row, button or tab that
gives the line the chapter's plan expects (found by trying the screen's
candidates in the chapter's own run). The chapters are then laid where
this run reaches them, as tools/fullplay.py does for the keys play. Run it
again, and commit the new file, when the game's timing moves:

    python3 tools/pointerplay.py build-rel/adv

Standard library only; every run uses a fresh data folder.
"""
import concurrent.futures
import hashlib
import os
import re
import sys
import tempfile

import fullplay
from fullplay import ADV_LOADED, MENU_INPUT, TITLE_WAITS, Play
from playthrough import CONTENT, KEY_GAP, PLANS, SMOKE, WINDOW, first_after, play_log as run, read_script

# Where a page is tapped: the message window, clear of its buttons.
PAGE = (960, 960)

# The rows of the list screens (by the kind the log names in "# SELECTX K").
ROWS = {
    0: [(1259, 149 + 144.5 * i) for i in range(5)],   # a text list
    13: [(250, 92 + 128 * i) for i in range(5)],      # the name list
    4: [(670, 335), (1079, 551), (1460, 185)],        # the map's places
    19: [(640, 870), (468, 459), (959, 659), (1580, 560)],  # the examine markers
}
NOTEBOOK_BACK = (1698, 1002)
PEOPLE_TAB = (719, 75)
USE = (1458, 589)
STRIP = [(299, 860), (500, 860), (699, 860)]  # belongings, and the people page's faces
FACES = [(359, 860), (559, 860), (758, 860)]
RECORDS = [(364, 289 + 85 * i) for i in range(4)]  # the investigation page
LOOK_BACK = (1740, 70)     # the examine markers' back button, at the top right
TOUCH_BACK = (1740, 70)    # the touch pointer's back button, at the top right
SMOKE_BUTTON = (1619, 745)
MOVES = {"UpArrow", "DownArrow", "LeftArrow", "RightArrow"}

KIND = re.compile(r"# (?:SELECTX (\d+) |(TOUCHSEL) )")
ITEM = re.compile(r"# SELECTX_SET ")
CHOICE_NOTE = re.compile(r"# chapter \d+ frame (\d+): (.+) \((?:(\d+) down, (\S+)|(\S+) at a page)\)")


def root_rows(count):
    """The root command menu's rows: a column centred on the fourth row of
    a four-command menu."""
    top = 319 - (count - 4) * 64.25
    return [(290, top + 128.5 * i) for i in range(count)]


def candidates(kind, key, count):
    """Taps that may make a choice the keys play makes with key on a screen
    of this kind with count items, likeliest first."""
    if kind == 6:
        return root_rows(count)
    if kind == "TOUCHSEL":
        return [TOUCH_BACK] if key == "Escape" else []
    if kind == 19 and key == "Escape":
        return [LOOK_BACK]
    if kind in ROWS:
        # A list's back row is its last.
        return ROWS[kind][::-1] if key == "Escape" else ROWS[kind]
    # The notebook's pages.
    if key == "Escape":
        return [NOTEBOOK_BACK]
    if key == "r":
        return [PEOPLE_TAB]
    if key == "RightArrow":
        return STRIP[1:] + FACES[1:]
    if key == "DownArrow":
        return RECORDS[1:]
    return [USE] + STRIP + RECORDS


def tap(frame, at):
    return (frame, f"tap {at[0]:g} {at[1]:g}")


def chapter_by_pointer(program, n):
    """Chapter n's keys play with every key turned into a tap: (steps, notes).
    What was found is kept in the temporary folder for the same keys play,
    so a second run of the tool starts where the first stopped (delete
    adv-pointer-ch* there when the game changes)."""
    path = os.path.join(CONTENT, f"playthrough_ch{n}.txt")
    with open(path, "rb") as f:
        digest = hashlib.sha1(f.read()).hexdigest()[:12]
    cache = os.path.join(tempfile.gettempdir(), f"adv-pointer-ch{n}-{digest}.txt")
    if os.path.exists(cache):
        steps, _ = read_script(cache)
        with open(cache, encoding="utf-8") as f:
            return steps, [l.rstrip("\n") for l in f if l.startswith("# chapter")]
    steps, _ = read_script(path)
    frames = max(f for f, _ in steps) + 300
    choices = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = CHOICE_NOTE.match(line.strip())
            if m:
                decide, what = int(m.group(1)), m.group(2)
                downs, key = (int(m.group(3)), m.group(4)) if m.group(4) else (0, m.group(5))
                if m.group(5):
                    # A key at a page is pressed once the page has typed,
                    # some frames after the page's note.
                    decide = min(f for f, a in steps if a == f"press {key}" and f >= decide)
                choices.append((decide, what, downs, key))
    plan = [p for p in PLANS[n]]
    assert len(plan) == len(choices), f"chapter {n}: the notes and the plan differ"

    # The keys of the choices go; the pages' Returns become taps.
    drop = set()
    for decide, _, downs, key in choices:
        for i in range(downs):
            drop |= {(decide - (downs - i) * KEY_GAP, "press DownArrow"),
                     (decide - (downs - i) * KEY_GAP + 2, "release DownArrow")}
        drop |= {(decide, f"press {key}"), (decide + 2, f"release {key}")}
    fixed = {d for d, _, _, k in choices if k == "tap"}
    base = []
    for frame, action in steps:
        if (frame, action) in drop and frame not in fixed:
            continue
        if action == "press Return":
            base.append(tap(frame, PAGE))
        elif action != "release Return":
            base.append((frame, action))

    # Which screen each choice is made on.
    keys_log = run(program, steps, 1, frames, args=("--title", "1", "--chapter", str(n)))
    kinds, kind, count = {}, None, 0
    at = {d for d, _, _, _ in choices}
    for f, line in keys_log:
        m = KIND.search(line)
        if m:
            kind, count = (int(m.group(1)) if m.group(1) else m.group(2)), 0
        elif ITEM.search(line):
            count += 1
        if f in at and f not in kinds and "input: frame" in line:
            kinds[f] = (kind, count)

    notes, last = [], 1
    for (decide, what, downs, key), item in zip(choices, plan):
        expect = item[2]
        if key == "tap":
            notes.append(f"# chapter {n} frame {decide}: {what} (its own tap)")
            last = decide
            continue
        if len(item) > 3 and item[3] == "page":
            tries = [SMOKE_BUTTON]
        else:
            kind, count = kinds.get(decide, (None, 0))
            tries = candidates(kind, key, count)

        # A cursor step may already be made by the pointer standing over
        # the row since the last tap: the line then shows before this one.
        since = last if key in MOVES else decide

        def attempt(at):
            trial = base + [tap(decide, at)]
            log = run(program, trial, since, decide + WINDOW, args=("--title", "1", "--chapter", str(n)))
            return first_after(log, since, expect) is not None

        made = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            for i in range(0, len(tries), 4):
                made += list(pool.map(attempt, tries[i:i + 4]))
                if True in made:
                    break
        if True not in made:
            with open(os.path.join(tempfile.gettempdir(), f"adv-pointer-ch{n}-failed.txt"), "w") as f:
                f.writelines(f"{fr} {a}\n" for fr, a in sorted(base, key=lambda s: s[0]))
            sys.exit(f"chapter {n} frame {decide}: no tap makes the choice \"{what}\" "
                     f"(screen {kind}, tried {tries})")
        where = tries[made.index(True)]
        base.append(tap(decide, where))
        last = decide
        notes.append(f"# chapter {n} frame {decide}: {what} (tap {where[0]:g} {where[1]:g})")
        print(f"chapter {n} frame {decide}: {what}: tap {where}", file=sys.stderr)
    base.sort(key=lambda s: s[0])
    with open(cache, "w", encoding="utf-8") as f:
        f.writelines(n + "\n" for n in notes)
        f.writelines(f"{fr} {a}\n" for fr, a in base)
    return base, notes


# Buttons of the front end and the system menu.
TERMS = (190, 1030)
TERMS_CLOSE = (760, 940)
MENU_ROWS = {"new": (960, 672), "continue": (960, 756), "chart": (960, 840), "config": (960, 924),
             "bonus": (960, 1009)}
CONFIG_AUTO_8 = (1371, 477)   # the eighth dot of the auto speed
CONFIG_CLOSE = (1600, 120)
SLOT_1 = (960, 549)           # File.01 on the save and load screen's first page
NEXT_PAGE = (1818, 549)
SAVE_BACK = (1739, 980)
SAVED_OK = (959, 761)
CHART_1_1 = (260, 353)
CHART_BACK = (1739, 1019)
YES, NO = (779, 630), (1139, 630)   # the chart's question
TITLE_YES = (960, 559)              # the return to the title's question
SYSTEM_MENU = (1779, 745)
TEXT_LOG = (1460, 745)
SYS_ROWS = {"save": (1519, 240), "load": (1519, 360), "chart": (1519, 481), "config": (1519, 601),
            "help": (1519, 720), "title": (1519, 840), "close": (1519, 969)}
HELP_CLOSE = (959, 970)
LOG_CLOSE = (1699, 79)


def t(at):
    return ("tap",) + tuple(at)


FRONT = [
    ("wait", TITLE_WAITS, 900, "the title screen"), 30, t(TERMS),
    ("wait", r"dialog TermsWindow: open", 120, "the terms"), 40,
    ("drag", 960, 750, 960, 350, 20), 20, ("scroll", -3), 30, t(TERMS_CLOSE), 60,
    ("tap", 960, 540), ("wait", MENU_INPUT, 300, "the title menu"), 10, t(MENU_ROWS["config"]),
    ("wait", r"dialog ConfigWindowSP: open", 300, "the settings"), 40, t(CONFIG_AUTO_8), 30, t(CONFIG_CLOSE), 60,
    t(MENU_ROWS["continue"]), ("wait", r"save and load screen: open in load mode", 300, "the load screen"), 40,
    t(NEXT_PAGE), 30, t(SAVE_BACK),
    ("wait", MENU_INPUT, 300), 10, t(MENU_ROWS["chart"]), 120, ("note", "the chart"), 60, t(CHART_1_1),
    ("wait", r"dialog TitleStartConfirmWindow: open", 300, "the chart's question"), 40, t(NO), 40, t(CHART_BACK),
    ("wait", MENU_INPUT, 300), 10, t(MENU_ROWS["new"]),
    ("wait", ADV_LOADED, 300, "chapter 1"),
]

# At a page of chapter 1: the system menu, a save into File.01, the help
# and the text log, dragged and wheeled; back at the same page.
DETOUR = [
    t(SYSTEM_MENU), ("wait", r"system menu: open", 120, "the system menu"), 30, t(SYS_ROWS["save"]),
    ("wait", r"save and load screen: open in save mode", 120, "the save screen"), 40, t(SLOT_1), 60, t(SAVED_OK),
    60, t(SAVE_BACK), 60, t(SYS_ROWS["help"]), ("wait", r"help: open", 120, "the help"), 30, t(HELP_CLOSE), 40,
    t(SYS_ROWS["close"]), ("wait", r"PHASE_SYSMENU ⇒", 120), 10, t(TEXT_LOG),
    ("wait", r"⇒ PHASE_TEXTLOG", 60, "the text log"), 30, ("drag", 960, 300, 960, 700, 20), 20, ("scroll", 2), 20,
    ("scroll", -2), 20, t(LOG_CLOSE), ("wait", r"PHASE_TEXTLOG ⇒", 60), 10,
]

# The system menu's return to the title and its Yes.
TO_TITLE = [
    t(SYSTEM_MENU), ("wait", r"system menu: open", 120), 30, t(SYS_ROWS["title"]),
    ("wait", r"confirmation: type 0", 120, "the return to the title"), 30, t(TITLE_YES),
]

GALLERY = (960, 450)
MUSIC = (960, 649)
BONUS_BACK = (160, 1023)
PICTURE_3 = (1167, 281)
LOAD_YES = (779, 761)
AUTO, SKIP = (1139, 745), (1299, 745)
CHART_1_5 = (410, 494)

# From the title after the story: the bonus area, its gallery wheeled, a
# picture opened and closed by a tap (the story opens the first four), the
# music room (locked: the story never clears the title that opens it);
# File.01 loaded with auto turned on and off by a finger on its button (a
# touch, which the game takes apart from the mouse: it does not hover) and
# skip turned on up to the next choice; the return to the title; a later chapter started from the
# chart and left through the system menu again.
AFTER = [
    ("tap", 960, 540), ("wait", MENU_INPUT, 300), 10, t(MENU_ROWS["bonus"]),
    ("wait", r'scene "Pass" loaded', 300, "the bonus area"), 120, t(GALLERY),
    ("wait", r"bonus area: gallery", 300, "the gallery"), 90, ("scroll", -3), 30, ("scroll", 3), 30, t(PICTURE_3),
    60, ("note", "a gallery picture"), 60, ("tap", 960, 540), 60, t(BONUS_BACK), 60, t(MUSIC), 30,
    ("note", "the locked music room"), 30, t(BONUS_BACK),
    ("wait", TITLE_WAITS, 600, "the title"), 30, ("tap", 960, 540), ("wait", MENU_INPUT, 300), 10,
    t(MENU_ROWS["continue"]), ("wait", r"save and load screen: open in load mode", 300, "the load screen"), 40,
    t(SLOT_1), 60, t(LOAD_YES), ("wait", ADV_LOADED, 300, "File.01"), ("wait", r"⇒ PHASE_PFWAIT", 900), 10,
    ("note", "auto"), ("touch",) + AUTO, 240, ("touch",) + AUTO, 30, ("touch",) + PAGE, ("touch",) + PAGE,
    ("wait", r"⇒ PHASE_PFWAIT", 900), 10,
    ("note", "skip"), ("touch",) + SKIP, ("wait", r"⇒ PHASE_SELECT", 900, "skipped to a choice"), 60,
] + TO_TITLE + [
    ("wait", TITLE_WAITS, 600, "the title again"), 30, ("tap", 960, 540), ("wait", MENU_INPUT, 300), 10,
    t(MENU_ROWS["chart"]), 120, ("note", "the chart after the story"), 60, t(CHART_1_5),
    ("wait", r"dialog TitleStartConfirmWindow: open", 300, "the chart's question again"), 40, t(YES),
    ("wait", ADV_LOADED, 300, "chapter 5 from the chart"), ("wait", r"⇒ PHASE_PFWAIT", 900), 10,
] + TO_TITLE + [
    ("wait", TITLE_WAITS, 600, "the title at the end"), 30,
]


def main():
    program = sys.argv[1]
    with concurrent.futures.ThreadPoolExecutor(max_workers=7) as pool:
        steps = dict(zip(range(1, 8), pool.map(lambda n: chapter_by_pointer(program, n)[0], range(1, 8))))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        chapters = dict(zip(range(1, 8), pool.map(lambda n: fullplay.standalone(program, n, steps[n]), range(1, 8))))
    p = fullplay.compose(program, FRONT, chapters, DETOUR, f"tap {PAGE[0]} {PAGE[1]}", AFTER)
    fullplay.write(p, "play_pointer.txt", "The whole game by the pointer alone, from start-up back to the title.",
                   "pointerplay.py")


if __name__ == "__main__":
    main()
