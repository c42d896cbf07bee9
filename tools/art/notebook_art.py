#!/usr/bin/env python3
"""Pictures and screen templates of the notebook: the frame behind every
page, the investigation page, the people page and the relationship page,
plus a few portraits and diagram cards for the tests and the demo story.
Standard library only.

    python3 tools/art/notebook_art.py [assets/Resources]
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402

UI_LAYER = 5
ART = "Ui/Memo"
SELECT_ART = "Ui/Select"

PAPER = (243, 235, 216)
LEATHER = (92, 58, 38)
INK = (40, 34, 30)

# Layout shared by the frame and the pages, so the pages' tab and back
# buttons lie over the frame's pictures of them.
BINDER_POS = (0, -40)
BINDER_SIZE = (1800, 960)
TAB_SIZE = (300, 80)
TAB_Y = 470
TAB_X = (-560, -240, 80)
BACK_POS = (740, -460)
BACK_SIZE = (220, 80)


# --- drawing ---------------------------------------------------------------

def coverage_rounded(x, y, w, h, r):
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, r - d + 0.5))


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def binder(w, h):
    border = 40

    def px(x, y):
        cov = coverage_rounded(x, y, w, h, 36)
        if cov <= 0:
            return (0, 0, 0, 0)
        inner = x >= border and y >= border and x < w - border and y < h - border
        if not inner:
            grain = ((x * 7 + y * 13) % 17) / 17.0 * 10
            c = tuple(v + grain - 5 for v in LEATHER)
            edge = min(x, y, w - 1 - x, h - 1 - y)
            if edge < 4:
                c = mix(c, (40, 24, 16), 0.6)
            return (*c, 255 * cov)
        c = PAPER
        iy = y - border
        if iy > 70 and iy % 52 == 0:
            c = mix(c, (150, 170, 200), 0.45)
        ix = x - border
        if 96 <= ix <= 98:
            c = mix(c, (210, 120, 110), 0.5)
        # a soft shadow along the inner edge
        e = min(x - border, y - border, w - border - 1 - x, h - border - 1 - y)
        if e < 14:
            c = mix(c, (120, 100, 80), (14 - e) / 14 * 0.35)
        return (*c, 255)
    return px


def board(w, h):
    def px(x, y):
        cov = coverage_rounded(x, y, w, h, 20)
        if cov <= 0:
            return (0, 0, 0, 0)
        c = (248, 244, 232)
        if x % 40 == 0 or y % 40 == 0:
            c = mix(c, (190, 200, 215), 0.35)
        e = min(x, y, w - 1 - x, h - 1 - y)
        if e < 3:
            c = (170, 150, 120)
        return (*c, 255 * cov)
    return px


def tab(w, h, fill, border, alpha=255):
    def px(x, y):
        # rounded at the top only
        cov = coverage_rounded(x, min(y, h // 2), w, h, 22)
        if cov <= 0:
            return (0, 0, 0, 0)
        e = min(x, y, w - 1 - x)
        c = border if e < 3 else mix(fill, (255, 255, 255), max(0.0, 0.15 - y / h * 0.15))
        return (*c, alpha * cov)
    return px


def plate(w, h, r, fill, border, alpha=255, border_w=3):
    def px(x, y):
        cov = coverage_rounded(x, y, w, h, r)
        if cov <= 0:
            return (0, 0, 0, 0)
        e = min(x + 0.5, y + 0.5, w - x - 0.5, h - y - 0.5)
        cx = min(max(x + 0.5, r), w - r)
        cy = min(max(y + 0.5, r), h - r)
        d = r - math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        if e < border_w or d < border_w:
            return (*border, 255 * cov)
        return (*fill, alpha * cov)
    return px


def row(w, h, fill, alpha, line):
    def px(x, y):
        if y >= h - 3 and 8 <= x < w - 8:
            return (*line, 200)
        cov = coverage_rounded(x, y, w, h - 6, 10) if y < h - 6 else 0
        return (*fill, alpha * cov)
    return px


def triangle(w, h, direction, rgba):
    def px(x, y):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        if direction == "left":
            inside = abs(v - 0.5) <= u / 2
        else:
            inside = abs(v - 0.5) <= (1 - u) / 2
        return rgba if inside else (0, 0, 0, 0)
    return px


def dashed_frame(w, h):
    def px(x, y):
        e = min(x, y, w - 1 - x, h - 1 - y)
        if e < 4 and ((x + y) // 18) % 2 == 0:
            return (160, 140, 110, 255)
        return (236, 228, 208, 255)
    return px


def person(w, h, bg, body, ring=None, ring_w=0, photo_border=0):
    """A head-and-shoulders silhouette on a coloured ground."""
    def px(x, y):
        if photo_border and min(x, y, w - 1 - x, h - 1 - y) < photo_border:
            return (250, 250, 246, 255)
        if ring and min(x, y, w - 1 - x, h - 1 - y) < ring_w:
            return (*ring, 255)
        u, v = (x + 0.5) / w, (y + 0.5) / h
        head = math.hypot((u - 0.5) * w / h, v - 0.38) < 0.17
        shoulders = ((u - 0.5) / 0.42) ** 2 + ((v - 1.02) / 0.42) ** 2 < 1
        if head or shoulders:
            return (*body, 255)
        c = mix(bg, (255, 255, 255), v * 0.25)
        return (*c, 255)
    return px


def line(w, h, rgba):
    return lambda x, y: rgba


PEOPLE = [
    ("mc01", (120, 150, 190), (40, 50, 80)),
    ("mc02", (200, 140, 150), (80, 30, 50)),
    ("mc03", (140, 180, 130), (30, 70, 40)),
    ("mc04", (210, 180, 110), (90, 60, 20)),
    ("mc05", (170, 150, 200), (60, 40, 90)),
    ("mc06", (150, 190, 200), (20, 70, 80)),
]


def draw_art(root):
    def out(path, w, h, pixel):
        pngfile.write_pixels(os.path.join(root, path + ".png"), w, h, pixel)

    out(ART + "/binder", BINDER_SIZE[0], BINDER_SIZE[1], binder(*BINDER_SIZE))
    out(ART + "/board", 1720, 860, board(1720, 860))
    out(ART + "/tab_plain", TAB_SIZE[0], TAB_SIZE[1], tab(*TAB_SIZE, (176, 146, 104), (110, 84, 56)))
    out(ART + "/tab_current", TAB_SIZE[0], TAB_SIZE[1], tab(*TAB_SIZE, PAPER, (150, 120, 84)))
    out(ART + "/tab_dim", TAB_SIZE[0], TAB_SIZE[1], tab(*TAB_SIZE, (130, 122, 112), (96, 88, 80), 200))
    out(ART + "/badge", 84, 40, plate(84, 40, 20, (214, 48, 48), (255, 226, 226)))
    out(ART + "/back", BACK_SIZE[0], BACK_SIZE[1], plate(*BACK_SIZE, 30, (60, 44, 34), (214, 190, 150), 240))
    out(ART + "/row_plain", 720, 80, row(720, 80, (255, 255, 255), 0, (180, 160, 130)))
    out(ART + "/row_active", 720, 80, row(720, 80, (246, 206, 120), 200, (200, 140, 60)))
    out(ART + "/entry_blank", 560, 380, dashed_frame(560, 380))
    out(ART + "/panel_dark", 980, 470, plate(980, 470, 24, (28, 26, 32), (150, 130, 100), 225))
    out(ART + "/plate_dark", 380, 72, plate(380, 72, 36, (40, 32, 30), (200, 170, 120), 235))
    out(ART + "/strip", 1040, 220, plate(1040, 220, 18, (70, 54, 40), (150, 120, 84), 120))
    out(ART + "/cursor", 36, 48, triangle(36, 48, "right", (176, 74, 40, 255)))
    out(ART + "/arrow_left", 36, 64, triangle(36, 64, "left", (90, 64, 40, 240)))
    out(ART + "/arrow_right", 36, 64, triangle(36, 64, "right", (90, 64, 40, 240)))

    for name, bg, body in PEOPLE:
        out("Memo/Ch/" + name, 180, 180, person(180, 180, bg, body, (110, 90, 70), 4))
        out("Memo/Ch/" + name + "_on", 180, 180, person(180, 180, mix(bg, (255, 255, 255), 0.3), body,
                                                        (255, 204, 80), 8))
        out("Memo/Ch/" + name + "_b", 360, 440, person(360, 440, bg, body, (110, 90, 70), 6))
    for i, (_name, bg, body) in enumerate(PEOPLE[:4], start=1):
        out("Memo/Diagram/card%02d" % i, 150, 190, person(150, 190, bg, body, photo_border=8))
    out("Memo/Diagram/line_h", 260, 8, line(260, 8, (60, 50, 44, 255)))
    out("Memo/Diagram/line_v", 8, 160, line(8, 160, (60, 50, 44, 255)))
    out("Memo/Diagram/line_h_red", 260, 8, line(260, 8, (196, 40, 40, 255)))


# --- templates -------------------------------------------------------------

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def image(sprite=None, color="#FFFFFFFF", raycast=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def label(s, size, color="#FFFFFFFF", align="MiddleCenter"):
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align,
            "supportRichText": True, "raycastTarget": False}


def node(name, r=None, components=None, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if r is not None:
        n["rect"] = r
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def sprite_button(path, disabled=None, highlighted=None, pressed=None, interactable=True):
    states = {}
    if disabled:
        states["disabledSprite"] = disabled
    if highlighted:
        states["highlightedSprite"] = highlighted
    if pressed:
        states["pressedSprite"] = pressed
    return {"type": "Button", "transition": "SpriteSwap", "interactable": interactable,
            "targetGraphic": {"ref": path, "component": "Image"}, "spriteState": states}


def canvas_group():
    return {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}


FADE_CLIP = {"name": "FadeOutIn", "loop": True,
             "tracks": [{"path": "", "property": "alpha", "times": [0, 0.6, 1.2], "values": [1, 0.3, 1]}]}

TAB_WORDS = ("調査記録", "人物", "相関図")


def frame_tab(i):
    name = "Tab%d" % (i + 1)
    badge = node("Badge", rect((118, 30), (84, 40)), [image(ART + "/badge")],
                 [node("Text", rect((0, 0), (84, 40)), [label("NEW", 24)])], active=False)
    return node(name, rect((TAB_X[i], TAB_Y), TAB_SIZE),
                [image(ART + "/tab_plain"), sprite_button(name, disabled=ART + "/tab_current", interactable=False)],
                [node("Label", rect((0, -4), (280, 70)), [label(TAB_WORDS[i], 38, "#3A2E24")]), badge],
                active=False)


def memo_top():
    """The frame: the binder, the tab pictures with their badges and the
    back-button picture. It never takes pointer input."""
    back = node("ButtonBack", rect(BACK_POS, BACK_SIZE), [image(ART + "/back")],
                [node("Label", rect((0, 0), BACK_SIZE), [label("戻る", 40)])], active=False)
    return {"name": "MemoTop", "layer": UI_LAYER, "rect": rect((0, 0), (1920, 1080)),
            "components": [canvas_group(),
                           {"type": "MemoTopCtrl", "tab1": {"ref": "Tab1"}, "tab2": {"ref": "Tab2"},
                            "badge1": {"ref": "Tab1/Badge"}, "badge2": {"ref": "Tab2/Badge"},
                            "buttonBack": {"ref": "ButtonBack"}}],
            "children": [node("Binder", rect(BINDER_POS, BINDER_SIZE), [image(ART + "/binder")]),
                         frame_tab(0), frame_tab(1), back]}


def hit_tab(i):
    """A page's tab button over the frame's picture of it: it draws nothing
    and only takes the pointer."""
    name = "Tab%d" % (i + 1)
    return node(name, rect((TAB_X[i], TAB_Y), TAB_SIZE),
                [image(None, "#FFFFFF00", raycast=True),
                 {"type": "Button", "transition": "None", "interactable": False}])


def shown_tab(i, current):
    name = "Tab%d" % (i + 1)
    return node(name, rect((TAB_X[i], TAB_Y), TAB_SIZE),
                [image(ART + "/tab_plain", raycast=True),
                 sprite_button(name, disabled=ART + ("/tab_current" if current else "/tab_dim"),
                               interactable=False)],
                [node("Label", rect((0, -4), (280, 70)), [label(TAB_WORDS[i], 38, "#3A2E24")])])


def arrows(up_pos, down_pos, up_sprite, down_sprite, size):
    up = node("ButtonU", rect(up_pos, size), [image(up_sprite, raycast=True),
                                                {"type": "Animation", "clips": [FADE_CLIP]}], active=False)
    down = node("ButtonD", rect(down_pos, size), [image(down_sprite, raycast=True),
                                                    {"type": "Animation", "clips": [FADE_CLIP]}], active=False)
    return up, down


def prompt(pos):
    return node("Prompt", rect(pos, (48, 48)), [image("Ui/Message/prompt")], active=False)


def page_back():
    """A listing page's own back button, over the frame's picture of it."""
    return node("ButtonBack", rect(BACK_POS, BACK_SIZE),
                [image(ART + "/back", raycast=True), {"type": "Button", "transition": "ColorTint"}],
                [node("Label", rect((0, 0), BACK_SIZE), [label("戻る", 40)])], active=False)


def memo_research():
    view_w, view_h = 760, 510
    view_pos = (-420, 40)
    item = node("ItemBase", rect((30, -42.5), (720, 80), anchor=(0.5, 1)),
                [image(ART + "/row_plain", raycast=True),
                 sprite_button("ScrollView/Viewport/Content/ItemBase", highlighted=ART + "/row_active",
                               pressed=ART + "/row_active")],
                [node("Text", rect((10, 0), (640, 76)), [label("", 42, "#000000FF", "MiddleLeft")])],
                active=False)
    cursor = node("Cursor", rect((-350, -42.5), (36, 48), anchor=(0.5, 1)), [image(ART + "/cursor")])
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "anchoredPosition": [0, 0], "sizeDelta": [0, view_h]}, [], [item, cursor])
    viewport = node("Viewport", stretch(), [{"type": "RectMask"}], [content])
    scroll = node("ScrollView", rect(view_pos, (view_w, view_h)),
                  [{"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": "Clamped",
                    "content": {"ref": "ScrollView/Viewport/Content"},
                    "viewport": {"ref": "ScrollView/Viewport"}}],
                  [viewport])
    up, down = arrows((view_pos[0], view_pos[1] + view_h / 2 + 34), (view_pos[0], view_pos[1] - view_h / 2 - 34),
                      SELECT_ART + "/arrow_up", SELECT_ART + "/arrow_down", (64, 36))
    heading = node("Heading", rect((-420, 362), (760, 70)), [label("調査記録", 44, "#5A4632", "MiddleLeft")])
    entry = node("ItemCurrent", rect((420, 150), (560, 380)), [image(ART + "/entry_blank")])
    message = node("MessageArea", rect((420, -250), (820, 300)))
    return {"name": "MemoResearch", "layer": UI_LAYER, "rect": rect((0, 0), (1920, 1080)),
            "components": [canvas_group(),
                           {"type": "MemoResearchCtrl", "tab1": {"ref": "Tab1"}, "tab2": {"ref": "Tab2"},
                            "tab3": {"ref": "Tab3"}, "bg": {"ref": "Bg"},
                            "itemBase": {"ref": "ScrollView/Viewport/Content/ItemBase"},
                            "scrollView": {"ref": "ScrollView"}, "buttonU": {"ref": "ButtonU"},
                            "buttonD": {"ref": "ButtonD"},
                            "imageCursor": {"ref": "ScrollView/Viewport/Content/Cursor"},
                            "messageArea": {"ref": "MessageArea"}, "prompt": {"ref": "Prompt"},
                            "itemCurrent": {"ref": "ItemCurrent"}, "buttonBack": {"ref": "ButtonBack"}}],
            "children": [node("Bg", rect(BINDER_POS, BINDER_SIZE), [image(ART + "/binder")], active=False),
                         heading, scroll, up, down, entry, message, prompt((790, -380)), page_back(),
                         hit_tab(0), hit_tab(1), hit_tab(2)]}


def memo_char():
    view_w, view_h = 1000, 200
    view_pos = (-200, -320)
    item = node("ItemBase", rect((100, 0), (180, 180), anchor=(0, 0.5)),
                [image("Memo/Ch/mc01", raycast=True),
                 sprite_button("ScrollView/Viewport/Content/ItemBase")], active=False)
    content = node("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                               "anchoredPosition": [0, 0], "sizeDelta": [view_w, 0]}, [], [item])
    viewport = node("Viewport", stretch(), [{"type": "RectMask"}], [content])
    scroll = node("ScrollView", rect(view_pos, (view_w, view_h)),
                  [{"type": "ScrollRect", "horizontal": True, "vertical": False, "movementType": "Clamped",
                    "content": {"ref": "ScrollView/Viewport/Content"},
                    "viewport": {"ref": "ScrollView/Viewport"}}],
                  [viewport])
    strip = node("Strip", rect(view_pos, (1040, 220)), [image(ART + "/strip")])
    up, down = arrows((view_pos[0] - view_w / 2 - 40, view_pos[1]), (view_pos[0] + view_w / 2 + 40, view_pos[1]),
                      ART + "/arrow_left", ART + "/arrow_right", (36, 64))
    portrait = node("ItemCurrent", rect((-580, 130), (360, 440)), [image(None)])
    name_plate = node("ItemNameCurrent", rect((-580, -130), (380, 72)), [image(ART + "/plate_dark")],
                      [node("Text", rect((0, 0), (360, 64)), [label("", 52)])])
    panel = node("Panel", rect((250, 130), (980, 470)), [image(ART + "/panel_dark")])
    caption = node("Caption", rect((250, 300), (920, 100)), [label("", 44, "#FFFFFFFF", "UpperLeft")])
    message = node("MessageArea", rect((250, 70), (920, 300)))
    return {"name": "MemoChar", "layer": UI_LAYER, "rect": rect((0, 0), (1920, 1080)),
            "components": [canvas_group(),
                           {"type": "MemoCharCtrl", "tab1": {"ref": "Tab1"}, "tab2": {"ref": "Tab2"},
                            "itemBase": {"ref": "ScrollView/Viewport/Content/ItemBase"},
                            "scrollView": {"ref": "ScrollView"}, "buttonU": {"ref": "ButtonU"},
                            "buttonD": {"ref": "ButtonD"}, "itemCurrent": {"ref": "ItemCurrent"},
                            "itemNameCurrent": {"ref": "ItemNameCurrent"}, "messageArea": {"ref": "MessageArea"},
                            "prompt": {"ref": "Prompt"}, "captionText": {"ref": "Caption", "component": "Text"},
                            "buttonBack": {"ref": "ButtonBack"}}],
            "children": [portrait, name_plate, panel, caption, message, prompt((700, -70)), strip, scroll, up, down,
                         page_back(), hit_tab(0), hit_tab(1)]}


def memo_diagram():
    return {"name": "MemoDiagram", "layer": UI_LAYER, "rect": rect((0, 0), (1920, 1080)),
            "components": [canvas_group(),
                           {"type": "MemoDiagramCtrl", "tab1": {"ref": "Tab1"}, "tab2": {"ref": "Tab2"},
                            "tab3": {"ref": "Tab3"}, "bg": {"ref": "Board", "component": "Image"},
                            "buttonBack": {"ref": "ButtonBack"}}],
            "children": [node("Board", rect((0, -40), (1720, 860)), [image(ART + "/board")]),
                         page_back(), shown_tab(0, False), shown_tab(1, False), shown_tab(2, True)]}


def write(root, path, tree):
    full = os.path.join(root, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                             "Resources")
    if "--templates" not in sys.argv:
        draw_art(root)
    write(root, "Prefabs/Adv/MemoTop", memo_top())
    write(root, "Prefabs/Adv/MemoResearch", memo_research())
    write(root, "Prefabs/Adv/MemoChar", memo_char())
    write(root, "Prefabs/Adv/MemoDiagram", memo_diagram())


if __name__ == "__main__":
    main()
