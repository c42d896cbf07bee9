#!/usr/bin/env python3
"""Pictures and screen templates of the title screen and its windows: the
settings dialog, the return-to-title confirmation, the terms-of-use window,
the title scene and its menu. Standard library only; the drawing helpers
and the node builders are the selection screens' own.

    python3 tools/art/title_art.py [assets/Resources]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from choices_art import button, image, label, node, outline, plate, png, rect, self_button, triangle_right, write  # noqa: E402

UI_LAYER = 5
ART = "Ui/Title"
PANEL = "Ui/Stage/base_panel"

SETTING_ROWS = [
    # field suffix, row word, shown
    ("TextSpeed", "文字送り速度", True),
    ("AutoTextSpeed", "オート文字送り速度", True),
    ("TextWindow", "ウィンドウ濃度", True),
    ("BGM", "BGM音量", True),
    ("SE", "SE音量", True),
    ("SystemSE", "システムSE音量", True),
    ("Voice", "ボイス音量", False),
    ("SystemVoice", "システムボイス音量", False),
    ("Guide", "操作ガイド", False),
]


def dot(d, fill, ring, ring_w=3):
    def px(x, y):
        r = math.hypot(x + 0.5 - d / 2, y + 0.5 - d / 2)
        cov = max(0.0, min(1.0, d / 2 - r + 0.5))
        if cov <= 0:
            return (0, 0, 0, 0)
        col = ring if r > d / 2 - ring_w else fill
        return (col[0], col[1], col[2], col[3] * cov)
    return px


def draw_art(root):
    base = os.path.join(root, ART)
    png(os.path.join(base, "row_plain.png"), 460, 72,
        plate(460, 72, 16, (30, 36, 60), (14, 16, 30), (110, 122, 160), 3, 220))
    png(os.path.join(base, "row_on.png"), 460, 72,
        plate(460, 72, 16, (236, 196, 92), (170, 118, 36), (255, 244, 200), 4, 250))
    png(os.path.join(base, "mark_off.png"), 40, 40, dot(40, (40, 46, 70, 230), (120, 132, 170, 255)))
    png(os.path.join(base, "mark_on.png"), 40, 40, dot(40, (255, 214, 110, 255), (255, 246, 210, 255)))
    png(os.path.join(base, "cursor.png"), 36, 48, triangle_right(36, 48, (255, 226, 120, 255)))
    png(os.path.join(base, "small_plain.png"), 240, 72,
        plate(240, 72, 16, (30, 36, 60), (14, 16, 30), (110, 122, 160), 3, 220))
    png(os.path.join(base, "small_active.png"), 240, 72,
        plate(240, 72, 16, (236, 196, 92), (170, 118, 36), (255, 244, 200), 4, 250))


def text_node(name, pos, size, s, font_size, align="MiddleCenter", color="#FFFFFFFF"):
    lab = label(s, font_size, color)
    lab["alignment"] = align
    return node(name, rect(pos, size), [lab, outline()])


def config_window():
    rows = []
    ctrl = {"type": "ConfigWindow"}
    y0, step = 150, 88
    for i, (suffix, word, shown) in enumerate(SETTING_ROWS):
        y = y0 - step * i if shown else -1000
        bname, sname = "Button" + suffix, "Scale" + suffix
        on = node("On", rect((0, 0), (460, 72)), [image(ART + "/row_on")], active=False)
        rows.append(node(bname, rect((-380, y), (460, 72)),
                         [image(ART + "/row_plain", raycast=True),
                          self_button(ART + "/row_plain", ART + "/row_on", "Rows/" + bname)],
                         [on, text_node("Label", (0, 0), (440, 64), word, 36)], active=shown))
        marks = 2 if suffix == "Guide" else 11
        children = []
        for m in range(marks):
            x = -280 + 56 * m
            children.append(node("Slot%d" % m, rect((x, 0), (40, 40)), [image(ART + "/mark_off")]))
        for m in range(marks):
            x = -280 + 56 * m
            children.append(node("Scale%d" % m, rect((x, 0), (40, 40)), [image(ART + "/mark_on", raycast=True)]))
        rows.append(node(sname, rect((300, y), (620, 60)), [], children, active=shown))
        ctrl["button" + suffix] = {"ref": "Rows/" + bname, "component": "Button"}
        ctrl["scale" + suffix] = {"ref": "Rows/" + sname}
    default_on = node("On", rect((0, 0), (460, 72)), [image(ART + "/row_on")], active=False)
    rows.append(node("ButtonDefault", rect((-380, y0 - step * 6 - 10), (460, 72)),
                     [image(ART + "/row_plain", raycast=True),
                      self_button(ART + "/row_plain", ART + "/row_on", "Rows/ButtonDefault")],
                     [default_on, text_node("Label", (0, 0), (440, 64), "初期設定に戻す", 36)]))
    cursor = node("Cursor", rect((-380, y0), (460, 72)), [],
                  [node("Arrow", rect((-262, 0), (36, 48)), [image(ART + "/cursor")])])
    rows.append(cursor)
    ctrl["buttonDefault"] = {"ref": "Rows/ButtonDefault", "component": "Button"}
    ctrl["imageCursor"] = {"ref": "Rows/Cursor"}
    ctrl["guideBar"] = {"ref": "Background/GuideBar"}
    ctrl["guideBarDefault"] = {"ref": "Background/GuideBarDefault"}
    ctrl["sampleMessageWindow"] = {"ref": "Background/Sample", "component": "SampleMessageWindow"}

    sample_label = label("", 42)
    sample_label["alignment"] = "MiddleLeft"
    sample = node("Sample", rect((0, 290), (1200, 130)),
                  [{"type": "SampleMessageWindow", "window": {"ref": "Background/Sample/Window", "component": "Image"},
                    "mainLabel": {"ref": "Background/Sample/Label", "component": "Text"}}],
                  [node("Window", rect((0, 0), (1200, 130)), [image("Ui/Message/window")]),
                   node("Label", rect((20, 0), (1080, 100)), [sample_label])])
    close = node("Close", rect((640, 420), (240, 72)),
                 [image(ART + "/small_plain", raycast=True),
                  dict(self_button(ART + "/small_plain", ART + "/small_active", "Background/Close"),
                       onClick=[{"target": {"ref": "", "component": "ConfigWindow"}, "method": "OnButtonClickSave"}])],
                 [text_node("Label", (0, 0), (220, 64), "閉じる", 36)])
    hint = "↑↓：項目選択　←→：変更　Y：初期設定　A・B：閉じる"
    background = node("Background", rect((0, 0), (1640, 1000)),
                      [image(PANEL, "#0C1024F0", raycast=True)],
                      [text_node("Title", (0, 420), (600, 80), "設定", 56),
                       sample, close,
                       text_node("GuideBarDefault", (0, -462), (1500, 60), hint, 30, color="#D8DEF0FF"),
                       node("GuideBar", rect((0, -462), (1500, 60)), [label("", 30)], active=False)])
    return {"name": "ConfigWindowSP", "layer": UI_LAYER,
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                     "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 40},
                           {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": True}, ctrl],
            "children": [node("Shade", rect((0, 0), (8000, 8000)), [image(None, "#00000080", raycast=True)]),
                         background,
                         node("Rows", rect((0, 0), (1640, 800)), [], rows)]}


GO_TOP_MESSAGES = [
    "タイトル画面に戻りますか？\n保存していない進行は失われます。",
    "セーブデータをロードしますか？\n現在の進行は失われます。",
    "選んだ章を始めますか？\n現在の進行は失われます。",
]


def go_top():
    ctrl = {"type": "GoTopCtrl", "buttonYes": {"ref": "Yes", "component": "Button"},
            "buttonNo": {"ref": "No", "component": "Button"}, "imageCursor": {"ref": "Cursor"}}
    children = [node("Shade", rect((0, 0), (8000, 8000)), [image(None, "#00000099", raycast=True)]),
                node("Background", rect((0, 20), (1100, 520)), [image(PANEL, "#0C1024F2", raycast=True)])]
    for i, text in enumerate(GO_TOP_MESSAGES):
        children.append(text_node("Message%d" % i, (0, 140), (1000, 160), text, 44))
        ctrl["message%d" % i] = {"ref": "Message%d" % i, "component": "Text"}
    for name, word, y in (("Yes", "はい", -20), ("No", "いいえ", -120)):
        children.append(node(name, rect((0, y), (460, 72)),
                             [image(ART + "/row_plain", raycast=True),
                              self_button(ART + "/row_plain", ART + "/row_on", name)],
                             [text_node("Label", (0, 0), (440, 64), word, 40)]))
    children.append(node("Cursor", rect((-262, -120), (36, 48)), [image(ART + "/cursor")]))
    return {"name": "GoTop", "layer": UI_LAYER,
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                     "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
            "components": [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}, ctrl],
            "children": children}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                             "Resources")
    draw_art(root)
    write(root, "Prefabs/Common/Views/ConfigWindowSP", config_window())
    write(root, "Prefabs/Adv/GoTop", go_top())


if __name__ == "__main__":
    main()
