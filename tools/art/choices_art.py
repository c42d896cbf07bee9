#!/usr/bin/env python3
"""Pictures and screen templates of the selection screens: the root command
menu, the scrolling choice list and the name list. Standard library only.
The command words are Text labels on the buttons (the built-in font), so
every button reads as its command.

    python3 tools/art/choices_art.py [assets/Resources]
"""
import json
import math
import os
import struct
import sys
import zlib

UI_LAYER = 5
ART = "Ui/Select"

# The root menu's buttons: field name, node name, the word on its picture.
ROOT_BUTTONS = [
    ("rootLook", "Look", "見る"), ("rootSpeak", "Speak", "話す"), ("rootMemo", "Memo", "手帳"),
    ("rootMove", "Move", "移動"), ("rootSearch", "Search", "捜索"), ("rootThink", "Think", "考える"),
    ("rootItem", "Item", "持ち物"), ("rootSmoke", "Smoke", "煙草を吸う"), ("rootHair", "Hair", "髪を触る"),
    ("rootMustache", "Mustache", "髭を触る"), ("rootCall", "Call", "呼ぶ"), ("rootAnswer", "Answer", "解読"),
    ("rootTaxi", "Taxi", "乗る"), ("rootHearing", "Hearing", "聞き込む"), ("rootConsider", "Consider", "整理する"),
    ("rootQuestion", "Question", "問い詰める"), ("rootRemember", "Remember", "思い出す"),
    ("rootTelephone", "Telephone", "電話する"), ("rootTail", "Tail", "尾行する"),
    ("rootOpen", "Open", "ドアを開ける"), ("rootPush", "Push", "押す"), ("rootTackle", "Tackle", "体当たり"),
]


def png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(bytes(max(0, min(255, int(c))) for c in pixel(x, y)))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def plate(w, h, r, top, bottom, border, border_w, alpha, slant=0):
    """A rounded plate with a vertical gradient and a border; slant cuts the
    left edge for the command buttons."""
    def px(x, y):
        xs = x - slant * (1 - y / max(1, h - 1))
        cx = min(max(xs + 0.5, r), w - r)
        cy = min(max(y + 0.5, r), h - r)
        d = math.hypot(xs + 0.5 - cx, y + 0.5 - cy)
        cov = max(0.0, min(1.0, r - d + 0.5))
        if xs < 0:
            cov = 0
        if cov <= 0:
            return (0, 0, 0, 0)
        edge = min(xs + 0.5, y + 0.5, w - x - 0.5, h - y - 0.5, r - d + 0.5 if d > 0 else r)
        t = y / max(1, h - 1)
        col = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
        a = alpha
        if edge < border_w:
            col, a = list(border), 255
        return (col[0], col[1], col[2], a * cov)
    return px


def triangle(w, h, up, rgba):
    def px(x, y):
        yy = y if up else h - 1 - y
        half = (yy + 0.5) / h * (w / 2)
        inside = abs(x + 0.5 - w / 2) <= half
        return rgba if inside else (0, 0, 0, 0)
    return px


def check(s, rgba):
    def px(x, y):
        u, v = (x + 0.5) / s, (y + 0.5) / s
        # two strokes of a tick
        d1 = abs((v - 0.55) - (u - 0.2)) if 0.15 <= u <= 0.42 else 9
        d2 = abs((v - 0.78) + (u - 0.42) * 1.25) if 0.38 <= u <= 0.88 else 9
        return rgba if min(d1, d2) < 0.09 else (0, 0, 0, 0)
    return px


def cursor(w, h, rgba):
    return triangle_right(w, h, rgba)


def triangle_right(w, h, rgba):
    def px(x, y):
        half = (1 - (x + 0.5) / w) * (h / 2)
        return rgba if abs(y + 0.5 - h / 2) <= half else (0, 0, 0, 0)
    return px


def circle(d, fill, ring):
    def px(x, y):
        r = math.hypot(x + 0.5 - d / 2, y + 0.5 - d / 2)
        if r > d / 2:
            return (0, 0, 0, 0)
        return ring if r > d / 2 - 5 else fill
    return px


def draw_art(root):
    base = os.path.join(root, ART)
    png(os.path.join(base, "command_plain.png"), 380, 108,
        plate(380, 108, 18, (28, 34, 58), (12, 14, 28), (120, 132, 170), 3, 215, slant=22))
    png(os.path.join(base, "command_active.png"), 380, 108,
        plate(380, 108, 18, (236, 196, 92), (170, 118, 36), (255, 244, 200), 4, 245, slant=22))
    png(os.path.join(base, "row_plain.png"), 480, 120,
        plate(480, 120, 22, (22, 28, 48), (10, 12, 24), (110, 122, 160), 3, 210))
    png(os.path.join(base, "row_active.png"), 480, 120,
        plate(480, 120, 22, (70, 112, 190), (30, 52, 110), (200, 226, 255), 4, 240))
    png(os.path.join(base, "name_plain.png"), 420, 108,
        plate(420, 108, 54, (48, 30, 40), (20, 12, 18), (170, 120, 140), 3, 215))
    png(os.path.join(base, "name_active.png"), 420, 108,
        plate(420, 108, 54, (220, 120, 150), (150, 60, 90), (255, 220, 230), 4, 245))
    png(os.path.join(base, "check.png"), 48, 48, check(48, (120, 236, 140, 255)))
    png(os.path.join(base, "cursor.png"), 36, 48, triangle_right(36, 48, (255, 226, 120, 255)))
    png(os.path.join(base, "arrow_up.png"), 64, 36, triangle(64, 36, True, (220, 230, 255, 230)))
    png(os.path.join(base, "arrow_down.png"), 64, 36, triangle(64, 36, False, (220, 230, 255, 230)))
    png(os.path.join(base, "memo_button.png"), 128, 128, circle(128, (40, 52, 90, 235), (210, 220, 255, 255)))
    png(os.path.join(base, "memo_mark.png"), 40, 40, circle(40, (255, 200, 80, 255), (255, 240, 200, 255)))


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(sprite=None, color="#FFFFFFFF", raycast=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def label(s, size, color="#FFFFFFFF"):
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": "MiddleCenter",
            "supportRichText": True, "raycastTarget": False}


def outline():
    return {"type": "Outline", "effectColor": [0, 0, 0, 0.9], "effectDistance": [2, -2], "useGraphicAlpha": False}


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


def button(plain, active):
    return {"type": "Button", "transition": "None", "targetGraphic": {"ref": "", "component": "Image"},
            "spriteState": {"pressedSprite": active, "disabledSprite": plain}}


def self_button(plain, active, path):
    b = button(plain, active)
    b["targetGraphic"] = {"ref": path, "component": "Image"}
    return b


def animator():
    return {"type": "Animator", "parameters": {"AnimIdx": 0}}


def root_command():
    buttons = []
    for _field, name, word in ROOT_BUTTONS:
        path = name
        # The column's left edge stands at the screen's position (x -873).
        buttons.append(node(name, rect((0, 0), (380, 108), pivot=(0, 0.5)),
                            [image(ART + "/command_plain", raycast=True),
                             self_button(ART + "/command_plain", ART + "/command_active", path)],
                            [node("Label", rect((14, 0), (340, 96)), [label(word, 44), outline()])],
                            active=False))
    ctrl = {"type": "SelectCtrl"}
    for field, name, _word in ROOT_BUTTONS:
        ctrl[field] = {"ref": name}
    return {"name": "RootCommand", "layer": UI_LAYER, "rect": rect((0, 0), (400, 1080)),
            "components": [{"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": False}, ctrl],
            "children": buttons}


def scroll_command():
    view_h = 576
    row = node("ItemBase", rect((0, -72), (480, 120), anchor=(0.5, 1)),
               [image(ART + "/row_plain", raycast=True),
                self_button(ART + "/row_plain", ART + "/row_active", "ScrollView/Viewport/Content/ItemBase")],
               [node("Text", rect((12, 0), (400, 108)), [label("", 42), outline()]),
                node("Check", rect((-206, 0), (48, 48)), [image(ART + "/check")], active=False)],
               active=False)
    cur = node("Cursor", rect((-272, -72), (36, 48), anchor=(0.5, 1)), [image(ART + "/cursor")], active=False)
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "anchoredPosition": [0, 0], "sizeDelta": [0, view_h]}, [], [row, cur])
    viewport = node("Viewport", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                    [{"type": "RectMask"}], [content])
    scroll = node("ScrollView", rect((0, 0), (620, view_h)),
                  [{"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": "Clamped",
                    "content": {"ref": "ScrollView/Viewport/Content"},
                    "viewport": {"ref": "ScrollView/Viewport"}}],
                  [viewport])
    fade_clip = {"name": "FadeOutIn", "loop": True,
                 "tracks": [{"path": "", "property": "alpha", "times": [0, 0.6, 1.2],
                             "values": [1, 0.3, 1]}]}
    up = node("ButtonU", rect((0, view_h / 2 + 30), (64, 36)),
              [image(ART + "/arrow_up", raycast=True), {"type": "Animation", "clips": [fade_clip]}], active=False)
    down = node("ButtonD", rect((0, -view_h / 2 - 30), (64, 36)),
                [image(ART + "/arrow_down", raycast=True), {"type": "Animation", "clips": [fade_clip]}],
                active=False)
    # The looping skeletal mark the examine markers and the map show too.
    mark = {"template": "Prefabs/Spine/UI/memo_mark", "name": "Mark", "rect": {"anchoredPosition": [40, 40]}}
    memo = node("ButtonM", rect((560, -300), (128, 128)),
                [image(ART + "/memo_button", raycast=True), self_button(ART + "/memo_button", ART + "/memo_button", "ButtonM")],
                [node("Label", rect((0, 0), (120, 60)), [label("手帳", 36), outline()]), mark], active=False)
    return {"name": "ScrollCommand", "layer": UI_LAYER, "rect": rect((0, 0), (1200, 760)),
            "components": [{"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": False},
                           {"type": "ScrollSelectCtrl", "itemBase": {"ref": "ScrollView/Viewport/Content/ItemBase"},
                            "scrollView": {"ref": "ScrollView"}, "buttonU": {"ref": "ButtonU"},
                            "buttonD": {"ref": "ButtonD"},
                            "imageCursor": {"ref": "ScrollView/Viewport/Content/Cursor"},
                            "buttonM": {"ref": "ButtonM"}, "markM": {"ref": "ButtonM/Mark"}}],
            "children": [scroll, up, down, memo]}


def char_list():
    plates = []
    ctrl = {"type": "CharCtrl"}
    for i in range(9):
        name = "Plate%d" % i
        plates.append(node(name, rect((0, 512 - 128 * i), (420, 108)),
                           [image(ART + "/name_plain", raycast=True),
                            self_button(ART + "/name_plain", ART + "/name_active", name)],
                           [node("Text", rect((0, 0), (380, 96)), [label("", 42)])], active=False))
        ctrl["itemSelect%d" % i] = {"ref": name}
    return {"name": "Char", "layer": UI_LAYER, "rect": rect((0, 0), (440, 1200)),
            "components": [{"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": False}, ctrl],
            "children": plates}


def write(root, path, tree):
    full = os.path.join(root, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                             "Resources")
    draw_art(root)
    write(root, "Prefabs/Adv/RootCommand", root_command())
    write(root, "Prefabs/Adv/ScrollCommand", scroll_command())
    write(root, "Prefabs/Adv/Char", char_list())


if __name__ == "__main__":
    main()
