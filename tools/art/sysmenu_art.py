#!/usr/bin/env python3
"""Pictures and screen templates of the in-game system menu, the save and
load screen and the section chart. Standard library only.

    python3 tools/art/sysmenu_art.py [assets/Resources]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402
from dialogs_art import DIM, PANEL  # noqa: E402
from stage_templates import image, node, rect, stretch, text, write  # noqa: E402

UI_LAYER = 5
ART = "Ui/SysMenu"

# Banner colours of titles 1 to 5 (top and bottom of the gradient).
TITLE_COLOURS = {
    1: ((40, 92, 104), (14, 34, 44)),
    2: ((118, 40, 48), (44, 12, 18)),
    3: ((52, 56, 120), (16, 18, 48)),
    4: ((88, 96, 44), (30, 34, 12)),
    5: ((92, 50, 112), (32, 14, 42)),
}


# --- Pictures ---

def plate(w, h, r, top, bottom, border, border_w, alpha, marks=0, mark_rgb=(255, 255, 255)):
    """A rounded plate with a vertical gradient and a border; marks draws
    that many small diamonds along the right end (the chapter of a banner)."""
    centres = [(w - 18 - i * 16, h * 0.72) for i in range(marks)]

    def px(x, y):
        cx = min(max(x + 0.5, r), w - r)
        cy = min(max(y + 0.5, r), h - r)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        cov = max(0.0, min(1.0, r - d + 0.5))
        if cov <= 0:
            return (0, 0, 0, 0)
        edge = min(x + 0.5, y + 0.5, w - x - 0.5, h - y - 0.5, r - d + 0.5 if d > 0 else r)
        t = y / max(1, h - 1)
        col = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
        a = alpha
        if edge < border_w:
            col, a = list(border), 255
        for mx, my in centres:
            if abs(x + 0.5 - mx) + abs(y + 0.5 - my) < 5.5:
                col, a = list(mark_rgb), 255
        return (col[0], col[1], col[2], a * cov)
    return px


def disc(d, fill, ring):
    def px(x, y):
        r = math.hypot(x + 0.5 - d / 2, y + 0.5 - d / 2)
        if r > d / 2:
            return (0, 0, 0, 0)
        return ring if r > d / 2 - 3 else fill
    return px


def frame_ring(w, h, r, thick, rgb):
    inner = plate(w - 2 * thick, h - 2 * thick, max(1, r - thick), (0, 0, 0), (0, 0, 0), (0, 0, 0), 0, 255)
    outer = plate(w, h, r, rgb, rgb, rgb, 0, 255)

    def px(x, y):
        o = outer(x, y)
        if 0 <= x - thick < w - 2 * thick and 0 <= y - thick < h - 2 * thick:
            i = inner(x - thick, y - thick)
            return (o[0], o[1], o[2], o[3] * (1 - i[3] / 255))
        return o
    return px


def arrow(w, h, left, rgba):
    def px(x, y):
        xx = x if not left else w - 1 - x
        half = (1 - (xx + 0.5) / w) * (h / 2)
        return rgba if abs(y + 0.5 - h / 2) <= half else (0, 0, 0, 0)
    return px


def cursor_mark(w, h, rgba):
    return arrow(w, h, False, rgba)


def draw(root, name, w, h, pixel):
    pngfile.write_pixels(os.path.join(root, ART, name + ".png"), w, h, pixel)


def draw_art(root):
    # Banners are drawn at 2/5 of their 1200 x 190 size and stretched.
    bw, bh = 480, 76
    draw(root, "banner_empty", bw, bh, plate(bw, bh, 10, (44, 44, 50), (22, 22, 26), (90, 90, 100), 2, 220))
    draw(root, "banner_empty_on", bw, bh, plate(bw, bh, 10, (74, 74, 84), (36, 36, 44), (255, 226, 140), 3, 240))
    for t, (top, bottom) in TITLE_COLOURS.items():
        for c in range(1, 8):
            draw(root, "banner_%d%d" % (t, c), bw, bh,
                 plate(bw, bh, 10, top, bottom, (150, 150, 160), 2, 225, marks=c, mark_rgb=(200, 200, 210)))
            lit_top = tuple(min(255, v * 1.6 + 20) for v in top)
            lit_bottom = tuple(min(255, v * 1.5 + 10) for v in bottom)
            draw(root, "banner_%d%d_on" % (t, c), bw, bh,
                 plate(bw, bh, 10, lit_top, lit_bottom, (255, 226, 140), 3, 245, marks=c, mark_rgb=(255, 236, 170)))
    draw(root, "backdrop", 64, 36, plate(64, 36, 1, (20, 24, 40), (6, 8, 16), (20, 24, 40), 0, 252))
    draw(root, "arrow_left", 60, 96, arrow(60, 96, True, (230, 220, 190, 240)))
    draw(root, "arrow_right", 60, 96, arrow(60, 96, False, (230, 220, 190, 240)))
    draw(root, "page_mark", 28, 28, disc(28, (90, 96, 120, 255), (200, 204, 220, 255)))
    draw(root, "button_plain", 240, 72, plate(240, 72, 16, (40, 46, 70), (18, 20, 34), (130, 140, 170), 3, 230))
    draw(root, "button_active", 240, 72, plate(240, 72, 16, (236, 196, 92), (170, 118, 36), (255, 244, 200), 3, 245))
    draw(root, "panel", 500, 150, plate(500, 150, 24, (26, 30, 52), (10, 12, 24), (150, 160, 200), 2, 235))
    # The menu's buttons are drawn at their size: in mode 1 the Top button
    # takes the Password button's pictures at their native size.
    mw, mh = 400, 84
    draw(root, "menu_plain", mw, mh, plate(mw, mh, 16, (34, 38, 60), (14, 16, 28), (110, 120, 150), 3, 225))
    draw(root, "menu_active", mw, mh, plate(mw, mh, 16, (236, 196, 92), (170, 118, 36), (255, 244, 200), 3, 245))
    draw(root, "menu_password", mw, mh, plate(mw, mh, 16, (92, 40, 70), (40, 14, 30), (220, 150, 190), 3, 230))
    draw(root, "menu_password_on", mw, mh,
         plate(mw, mh, 16, (230, 120, 170), (150, 50, 100), (255, 220, 236), 3, 245))
    draw(root, "cursor", 36, 48, cursor_mark(36, 48, (255, 226, 120, 255)))
    # Section chart: a button per chapter, its frame under the cursor, the
    # tab plates and the line that links chapters.
    for t, (top, bottom) in TITLE_COLOURS.items():
        for c in range(1, 8):
            base = plate(240, 96, 14, tuple(min(255, v * 1.3) for v in top), bottom, (210, 200, 170), 3, 240)
            # The chart writes "t-c" over the button in the game's font.
            draw(root, "chart_%d_%d" % (t, c), 240, 96, base)
    draw(root, "chart_frame", 264, 120, frame_ring(264, 120, 18, 6, (255, 220, 110)))
    draw(root, "tab_plain", 220, 72, plate(220, 72, 14, (40, 46, 70), (18, 20, 34), (130, 140, 170), 3, 230))
    draw(root, "tab_active", 200, 8, plate(200, 8, 3, (255, 220, 110), (230, 180, 60), (255, 220, 110), 0, 255))
    draw(root, "paper", 300, 200, plate(300, 200, 10, (236, 228, 206), (214, 202, 174), (150, 130, 96), 3, 255))
    draw(root, "panel_tall", 250, 400, plate(250, 400, 14, (26, 30, 52), (10, 12, 24), (150, 160, 200), 2, 235))
    draw(root, "link", 16, 16, plate(16, 16, 1, (200, 190, 160), (200, 190, 160), (200, 190, 160), 0, 200))


# --- Template helpers ---

def ref(path, comp=None):
    return {"ref": path, "component": comp} if comp else {"ref": path}


def sprite_button(plain, active, extra=None):
    """A button whose look the screen sets by swapping sprites: disabled is
    the plain look, pressed the look under the cursor."""
    b = {"type": "Button", "transition": "None",
         "spriteState": {"pressedSprite": active, "highlightedSprite": active, "disabledSprite": plain}}
    if extra:
        b.update(extra)
    return b


TINT = {"normalColor": "#FFFFFFFF", "highlightedColor": "#FFE2A0FF", "pressedColor": "#9C8A6CFF",
        "disabledColor": "#C8C8C880"}


def tint_button(on_click=None, target="", colors=None):
    b = {"type": "Button", "transition": "ColorTint", "colors": colors or TINT}
    if on_click:
        b["onClick"] = [{"target": ref(target[0], target[1]), "method": on_click}]
    return b


# --- Save and load screen ---

ROW_Y = [230, 0, -230]
BANNER = (1200, 190)


def banner(name, x, y):
    path = "ScrollView/Pages/" + name
    return node(name, rect((x, y), BANNER), [
        image(ART + "/banner_empty", raycast=True),
        sprite_button(ART + "/banner_empty", ART + "/banner_empty_on"),
        {"type": "SaveLoadBanner", "fileNo": ref(path + "/FileNo", "Text"),
         "dateTime": ref(path + "/Date", "Text"), "information": ref(path + "/Information", "Text")},
    ], [
        node("FileNo", rect((-330, 44), (480, 76)), [text("", 42, "#F6EBD0FF", "MiddleLeft")]),
        node("Date", rect((300, 44), (480, 60)), [text("", 34, "#D8D2C4FF", "MiddleRight")]),
        node("Information", rect((-30, -40), (1080, 60)), [text("", 36, "#FFFFFFFF", "MiddleLeft")]),
    ])


def save_load():
    # Banner buttons: path in the template relative to the root.
    pages_children = []
    ctrl = {"type": "SaveLoadCtrl"}
    for prefix, x in (("buttonDataL", -1920), ("buttonData", 0), ("buttonDataR", 1920)):
        for r in range(3):
            name = "%s%d" % (prefix[len("button"):], r + 1)
            pages_children.append(banner(name, x, ROW_Y[r]))
            ctrl["%s%d" % (prefix, r + 1)] = ref("ScrollView/Pages/" + name, "Button")
    arts = [node("Title00", rect(size=BANNER), [image(ART + "/banner_empty"),
                                                 sprite_button(ART + "/banner_empty", ART + "/banner_empty_on")])]
    ctrl["buttonTitle00"] = ref("ArtTemplates/Title00", "Button")
    for t in range(1, 6):
        for c in range(1, 8):
            nm = "Title%d%d" % (t, c)
            arts.append(node(nm, rect(size=BANNER), [
                image(ART + "/banner_%d%d" % (t, c)),
                sprite_button(ART + "/banner_%d%d" % (t, c), ART + "/banner_%d%d_on" % (t, c))]))
            ctrl["buttonTitle%d%d" % (t, c)] = ref("ArtTemplates/" + nm, "Button")
    marks = []
    mark_colors = {"normalColor": "#8A90A8FF", "highlightedColor": "#FFE2A0FF", "pressedColor": "#C0A060FF",
                   "disabledColor": "#FFD870FF"}
    for i in range(10):
        nm = "PageMark%02d" % i
        marks.append(node(nm, rect(((i - 4.5) * 48, 0), (28, 28)), [
            image(ART + "/page_mark", raycast=True),
            {"type": "Button", "transition": "ColorTint", "colors": mark_colors}]))
        ctrl["pageMark%02d" % i] = ref("PageMarks/" + nm, "Button")
    ctrl.update({
        "captionSave": ref("CaptionSave"), "captionLoad": ref("CaptionLoad"),
        "pageNoDisp": ref("PageNoDisp"), "textPage": ref("PageNoDisp/TextPage", "Text"),
        "pageMarks": ref("PageMarks"),
        "buttonL": ref("ButtonL", "Button"), "buttonR": ref("ButtonR", "Button"),
        "buttonCancel": ref("ButtonCancel", "Button"),
        "pages": ref("ScrollView/Pages"), "scrollView": ref("ScrollView"),
        "subSelect": ref("SubSelect"),
        "buttonYes": ref("SubSelect/ButtonYes", "Button"), "buttonNo": ref("SubSelect/ButtonNo", "Button"),
        "buttonOK": ref("SubSelect/ButtonOK", "Button"),
        "subMessage": ref("SubSelect/Message", "Text"),
    })

    def panel_button(name, label, x):
        return node(name, rect((x, -70), (240, 72)), [
            image(ART + "/button_plain", raycast=True),
            sprite_button(ART + "/button_plain", ART + "/button_active")], [
            node("Label", stretch(), [text(label, 36, "#FFFFFFFF")])], active=False)

    me = lambda method: [{"target": ref("", "SaveLoadCtrl"), "method": method}]
    return node("SaveLoad", stretch(), [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 30},
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        ctrl,
    ], [
        node("Background", rect(size=(1920, 1080)), [image(ART + "/backdrop", raycast=True)]),
        node("ArtTemplates", rect(size=(0, 0)), [], arts, active=False),
        node("CaptionSave", rect((-700, 450), (420, 90)), [text("セーブ", 60, "#F2D79AFF", "MiddleLeft")]),
        node("CaptionLoad", rect((-700, 450), (420, 90)), [text("ロード", 60, "#A8D8F2FF", "MiddleLeft")],
             active=False),
        node("PageNoDisp", rect((700, 450), (360, 80)), [], [
            node("Label", rect((-60, 0), (200, 80)), [text("PAGE", 40, "#D8D2C4FF", "MiddleRight")]),
            node("TextPage", rect((70, 0), (80, 80)), [text("1", 52, "#FFFFFFFF")]),
            node("Of", rect((150, 0), (100, 80)), [text("/ 10", 36, "#D8D2C4FF", "MiddleLeft")]),
        ]),
        node("ScrollView", rect((0, -10), (1920, 740)), [
            image(None, "#00000000", raycast=True), {"type": "EventTrigger"}], [
            node("Pages", rect(size=(1920, 740)), [], pages_children),
        ]),
        node("ButtonL", rect((-860, -10), (60, 96)), [image(ART + "/arrow_left", raycast=True),
                                                       tint_button("OnLClick", ("", "SaveLoadCtrl"))]),
        node("ButtonR", rect((860, -10), (60, 96)), [image(ART + "/arrow_right", raycast=True),
                                                      tint_button("OnRClick", ("", "SaveLoadCtrl"))]),
        node("PageMarks", rect((0, -430), (600, 40)), [], marks),
        node("ButtonCancel", rect((780, -440), (240, 72)), [
            image(ART + "/button_plain", raycast=True), tint_button("OnCancelClick", ("", "SaveLoadCtrl"))], [
            node("Label", stretch(), [text("戻る", 36, "#FFFFFFFF")])]),
        node("SubSelect", rect((0, -150), (1000, 300)), [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}], [
            node("Panel", rect(size=(1000, 300)), [image(ART + "/panel", raycast=True)]),
            node("Message", rect((0, 60), (940, 80)), [text("", 44, "#FFFFFFFF")]),
            panel_button("ButtonYes", "はい", -180),
            panel_button("ButtonNo", "いいえ", 180),
            panel_button("ButtonOK", "OK", 0),
        ]),
    ])


# --- In-game system menu ---

MENU_BUTTONS = [("buttonSave", "Save", "セーブ"), ("buttonLoad", "Load", "ロード"), ("buttonChart", "Chart", "チャート"),
                ("buttonConfig", "Config", "設定"), ("buttonHelp", "Help", "ヘルプ"), ("buttonTop", "Top", "タイトルへ")]
MENU_X = 560


def menu():
    ctrl = {"type": "MenuCtrl"}
    buttons = []
    for i, (field, name, label) in enumerate(MENU_BUTTONS):
        buttons.append(node(name, rect((MENU_X, 300 - 120 * i), (400, 84)), [
            image(ART + "/menu_plain", raycast=True),
            sprite_button(ART + "/menu_plain", ART + "/menu_active")], [
            node("Label", stretch(), [text(label, 40, "#FFFFFFFF")])]))
        ctrl[field] = ref(name, "Button")
    buttons.append(node("Password", rect((MENU_X, -420), (400, 84)), [
        image(ART + "/menu_password", raycast=True),
        sprite_button(ART + "/menu_password", ART + "/menu_password_on")], [
        node("Label", stretch(), [text("パスワード", 40, "#FFFFFFFF")])], active=False))
    ctrl["buttonPassword"] = ref("Password", "Button")
    ctrl["imageCursor"] = ref("Cursor", "Image")
    return node("Menu", stretch(), [
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        ctrl,
    ], [
        node("Dim", stretch(), [image(None, "#000000A0", raycast=True)]),
        node("Panel", rect((MENU_X, -20), (520, 960)), [image(ART + "/panel_tall")]),
        node("Caption", rect((MENU_X, 410), (440, 80)), [text("メニュー", 48, "#F2D79AFF")]),
    ] + buttons + [
        node("Cursor", rect((MENU_X - 226, 300), (36, 48)), [image(ART + "/cursor")]),
        node("ButtonClose", rect((MENU_X, -430), (240, 72)), [
            image(ART + "/button_plain", raycast=True),
            {"type": "Button", "transition": "ColorTint", "colors": TINT,
             "onClick": [{"target": ref("", "MenuCtrl"), "method": "OnCancelClick"}]}], [
            node("Label", stretch(), [text("閉じる", 36, "#FFFFFFFF")])]),
    ])


# --- Section chart ---

TAB_LABELS = ["第一部", "第二部", "第三部", "第四部", "第五部"]


def chart():
    tabs = []
    ctrl = {"type": "TitleSelectCtrl2"}
    for i, label in enumerate(TAB_LABELS):
        nm = "Tab%d" % (i + 1)
        tabs.append(node(nm, rect((-560 + i * 240, 0), (220, 72)), [
            image(ART + "/tab_plain", raycast=True),
            {"type": "Button", "transition": "ColorTint",
             "colors": {"normalColor": "#FFFFFFFF", "highlightedColor": "#FFE2A0FF", "pressedColor": "#9C8A6CFF",
                        "disabledColor": "#4A4A5060"}}], [
            node("Label", stretch(), [text(label, 34, "#F2EAD8FF")]),
            node("ActiveImage", rect((0, -40), (200, 8)), [image(ART + "/tab_active")], active=False),
        ]))
        ctrl["tab%d" % (i + 1)] = ref("Tabs/" + nm, "Button")
    fade_clip = {"name": "FadeOutIn", "loop": True,
                 "tracks": [{"path": "", "property": "alpha", "times": [0, 0.5, 1.0], "values": [1, 0.35, 1]}]}
    cursor = node("Cursor", rect((0, 0), (264, 120), anchor=(0.5, 1)),
                  [image(ART + "/chart_frame"), {"type": "Animation", "clips": [fade_clip]}])
    board = node("Board", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                           "anchoredPosition": [0, 0], "sizeDelta": [1200, 900]}, [], [cursor])
    viewport = node("Viewport", stretch(), [{"type": "RectMask"}], [board])
    me = lambda method: [{"target": ref("", "TitleSelectCtrl2"), "method": method}]
    scroll = node("ScrollView", rect((-250, -60), (1200, 800)), [
        image(ART + "/paper", raycast=True),
        {"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": "Clamped",
         "content": ref("ScrollView/Viewport/Board"), "viewport": ref("ScrollView/Viewport")},
        {"type": "EventTrigger", "triggers": [{"eventID": "BeginDrag", "handlers": me("OnBeginDrag")},
                                              {"eventID": "EndDrag", "handlers": me("OnEndDrag")}]},
    ], [viewport])
    ctrl.update({
        "scrollView": ref("ScrollView", "ScrollRect"), "panel0": ref("Panel0"),
        "startButtonN": ref("Panel0/StartButtonN"), "startButton": ref("Panel0/StartButton"),
        "startButtonX": ref("Panel0/StartButtonX"),
        "titleName": ref("Panel0/TitleName", "Text"), "titleDescription": ref("Panel0/TitleDescription", "Text"),
        "imageCursor": ref("ScrollView/Viewport/Board/Cursor", "Image"),
    })
    hidden = lambda nm: node(nm, rect((0, -250), (240, 72)), [image(ART + "/button_plain")], active=False)
    return node("TitleSelect2", stretch(), [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 32},
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        ctrl,
    ], [
        node("Background", rect(size=(1920, 1080)), [image(ART + "/backdrop", raycast=True)]),
        node("Caption", rect((-640, 470), (600, 80)), [text("セクションチャート", 50, "#F2D79AFF", "MiddleLeft")]),
        node("Tabs", rect((-250, 390), (1200, 80)), [], tabs),
        scroll,
        # The info panel ends 24 above the back button, which stands in the
        # lower right corner.
        node("Panel0", rect((630, -40), (500, 760)), [image(ART + "/panel_tall", raycast=False)], [
            node("TitleName", rect((0, 280), (460, 90)), [text("", 54, "#F6EBD0FF")]),
            node("TitleDescription", rect((0, 80), (440, 260)), [text("", 32, "#E8E2D4FF", "UpperLeft")]),
            hidden("StartButtonN"), hidden("StartButton"), hidden("StartButtonX"),
        ]),
        node("ButtonBack", rect((780, -480), (240, 72)), [
            image(ART + "/button_plain", raycast=True),
            {"type": "Button", "transition": "ColorTint", "colors": TINT, "onClick": me("OnClickCancel")}], [
            node("Label", stretch(), [text("戻る", 36, "#FFFFFFFF")])]),
    ])


def start_confirm():
    me = lambda method: [{"target": ref("", "TitleStartConfirmWindow"), "method": method}]

    # The highlighted answer (by keys or under the pointer) takes the lit
    # plate, so that a player without a pointer sees what A will take.
    def answer(name, label, x, method):
        return node(name, rect((x, -90), (240, 72)), [
            image(ART + "/button_plain", raycast=True),
            {"type": "Button", "transition": "SpriteSwap",
             "targetGraphic": ref("Background/" + name, "Image"),
             "spriteState": {"highlightedSprite": ART + "/button_active", "pressedSprite": ART + "/button_active"},
             "onClick": me(method)}], [
            node("Label", stretch(), [text(label, 36, "#FFFFFFFF")])])
    return node("TitleStartConfirmWindow", stretch(), [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 45},
        {"type": "TitleStartConfirmWindow", "description": ref("Background/Description", "Text"),
         "buttonOK": ref("Background/ButtonOK", "Button"), "buttonCancel": ref("Background/ButtonCancel", "Button"),
         "onOpenSENo": 0, "onCloseSENo": 0},
    ], [
        node("Dim", stretch(), [image(None, DIM, raycast=True)]),
        node("Background", rect(size=(1000, 340)), [image(PANEL, raycast=True)], [
            node("Description", rect((0, 60), (940, 120)), [text("「{0}」から始めますか？", 42, "#FFFFFFFF")]),
            answer("ButtonOK", "はい", -180, "OnClickOK"),
            answer("ButtonCancel", "いいえ", 180, "OnClickCancel"),
        ]),
    ])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                             "Resources")
    draw_art(root)
    write(root, "Prefabs/Common/Views/SaveLoad", save_load())
    write(root, "Prefabs/Top/TitleSelect2", chart())
    write(root, "Prefabs/Adv/Menu", menu())
    write(root, "Prefabs/Common/Views/TitleStartConfirmWindow", start_confirm())


if __name__ == "__main__":
    main()
