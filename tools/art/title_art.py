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
from dialogs_art import DIM, PANEL  # noqa: E402

UI_LAYER = 5
ART = "Ui/Title"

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
    png(os.path.join(base, "menu_plain.png"), 480, 76,
        plate(480, 76, 38, (24, 28, 52), (10, 12, 26), (150, 140, 110), 3, 200))
    png(os.path.join(base, "menu_active.png"), 480, 76,
        plate(480, 76, 38, (236, 200, 110), (176, 124, 44), (255, 246, 214), 4, 245))
    def ground(x, y):
        # Night blue, lighter towards a glow behind the title.
        t = y / 269
        g = math.exp(-(((x - 240) / 170) ** 2 + ((y - 80) / 70) ** 2))
        return (12 + 20 * t + 60 * g, 16 + 14 * t + 48 * g, 40 - 10 * t + 50 * g, 255)
    png(os.path.join(base, "ground.png"), 480, 270, ground)
    png(os.path.join(base, "corner.png"), 300, 64,
        plate(300, 64, 32, (20, 24, 44), (8, 10, 22), (120, 132, 170), 3, 200))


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
                      [image(PANEL, raycast=True)],
                      [text_node("Title", (0, 420), (600, 80), "設定", 56),
                       sample, close,
                       text_node("GuideBarDefault", (0, -462), (1500, 60), hint, 30, color="#D8DEF0FF"),
                       node("GuideBar", rect((0, -462), (1500, 60)), [label("", 30)], active=False)])
    return {"name": "ConfigWindowSP", "layer": UI_LAYER,
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                     "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 40},
                           {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": True}, ctrl],
            "children": [node("Shade", rect((0, 0), (8000, 8000)), [image(None, DIM, raycast=True)]),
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
    children = [node("Shade", rect((0, 0), (8000, 8000)), [image(None, DIM, raycast=True)]),
                node("Background", rect((0, 20), (1100, 520)), [image(PANEL, raycast=True)])]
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


MENU_ENTRIES = [
    # field, node, word
    ("buttonNew", "New", "はじめから"),
    ("buttonContinue", "Continue", "つづきから"),
    ("buttonChart", "Chart", "チャプター選択"),
    ("buttonConfig", "Config", "設定"),
    ("buttonPassword", "Password", "おまけ"),
]


def top_menu():
    ctrl = {"type": "TopMenuCtrl", "imageCursor": {"ref": "Cursor"}}
    children = []
    for i, (field, name, word) in enumerate(MENU_ENTRIES):
        children.append(node(name, dict(rect((0, 168 - 84 * i), (480, 76)), localScale=[0.9, 0.9, 1]),
                             [image(ART + "/menu_plain", raycast=True),
                              self_button(ART + "/menu_plain", ART + "/menu_active", name),
                              {"type": "Animator"}],
                             [text_node("Label", (0, 0), (460, 68), word, 40)]))
        ctrl[field] = {"ref": name, "component": "Button"}
    fade_clip = {"name": "FadeOutIn", "loop": False,
                 "tracks": [{"path": "Arrow", "property": "alpha", "times": [0, 0.12, 0.3], "values": [1, 0, 1]}]}
    children.append(node("Cursor", rect((0, 168), (480, 76)), [{"type": "Animation", "clips": [fade_clip]}],
                         [node("Arrow", rect((-274, 0), (36, 48)), [image(ART + "/cursor")])]))
    return {"name": "TopMenu", "layer": UI_LAYER, "rect": rect((0, -300), (600, 440)),
            "components": [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}, ctrl],
            "children": children}


def corner_button(name, word, pos, method):
    return node(name, rect(pos, (300, 64)),
                [image(ART + "/corner", raycast=True),
                 {"type": "Button", "transition": "ColorTint", "targetGraphic": {"ref": "Canvas/" + name, "component": "Image"},
                  "onClick": [{"target": {"ref": "", "component": "TopScene"}, "method": method}]}],
                [text_node("Label", (0, 0), (280, 56), word, 30)])


def top_scene():
    full = {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
            "sizeDelta": [0, 0]}
    logo = text_node("Logo", (0, 250), (1600, 200), "止まった懐中時計", 112, color="#D6B268FF")
    sub = text_node("Subtitle", (0, 140), (900, 60), "ミステリーアドベンチャー", 40, color="#C9C2B4FF")
    canvas_children = [
        node("Ground", rect((0, 0), (1920, 1080)), [image(ART + "/ground")]),
        node("Bg", rect((0, 0), (1920, 1080)), [{"type": "RawImage", "color": "#FFFFFFFF", "raycastTarget": True}]),
        logo, sub,
        node("Prompt", rect((0, -330), (720, 200)), [],
             [{"template": "Prefabs/Spine/UI/title_prompt", "name": "Bar", "rect": {"anchoredPosition": [0, -40]}},
              text_node("Label", (0, 20), (900, 70), "PRESS ANY BUTTON", 44, color="#F2EEE4FF")]),
        {"template": "Prefabs/Top/TopMenu", "name": "TopMenu"},
        corner_button("TermsButton", "利用規約", (-770, -490), "TermsDisp"),
        corner_button("CacheClearButton", "キャッシュクリア", (770, -490), "CacheClear"),
    ]
    canvas = node("Canvas", full, [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 0}],
                  canvas_children)
    scene = {"type": "TopScene", "prompt": {"ref": "Canvas/Prompt"},
             "menuCtrl": {"ref": "Canvas/TopMenu", "component": "TopMenuCtrl"},
             "mainCanvas": {"ref": "Canvas", "component": "Canvas"},
             "bg": {"ref": "Canvas/Bg", "component": "RawImage"},
             "termsButton": {"ref": "Canvas/TermsButton", "component": "Button"},
             "cacheClearButton": {"ref": "Canvas/CacheClearButton", "component": "Button"}}
    return {"name": "TopScene", "layer": UI_LAYER, "components": [scene], "children": [canvas]}


def terms_window():
    text = label("", 32)
    text["alignment"] = "UpperLeft"
    text["horizontalOverflow"] = "Overflow"
    text["verticalOverflow"] = "Overflow"
    text["lineSpacing"] = 1.1
    top_left = {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [0, 0],
                "sizeDelta": [100, 100]}
    content = node("Content", dict(top_left), [], [])
    viewport = node("Viewport", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                    [image(None, "#00000001", raycast=True), {"type": "RectMask"}], [content])
    scroll = node("ScrollView", rect((0, -10), (1320, 640)),
                  [{"type": "ScrollRect", "horizontal": True, "vertical": True, "movementType": "Elastic",
                    "content": {"ref": "Background/ScrollView/Viewport/Content"},
                    "viewport": {"ref": "Background/ScrollView/Viewport"}, "scrollSensitivity": 60}],
                  [viewport], active=False)
    body = node("TermsText", dict(top_left, anchoredPosition=[12, -8]), [text])
    close = node("Close", rect((-200, -400), (300, 72)),
                 [image(ART + "/small_plain", raycast=True),
                  {"type": "Button", "transition": "ColorTint",
                   "targetGraphic": {"ref": "Background/Close", "component": "Image"},
                   "onClick": [{"target": {"ref": "", "component": "TermsWindow"}, "method": "OnClickCancel"}]}],
                 [text_node("Label", (0, 0), (280, 64), "閉じる", 36)])
    inquiry = node("Inquiry", rect((200, -400), (300, 72)),
                   [image(ART + "/small_plain", raycast=True),
                    {"type": "Button", "transition": "ColorTint",
                     "targetGraphic": {"ref": "Background/Inquiry", "component": "Image"},
                     "onClick": [{"target": {"ref": "", "component": "TermsWindow"}, "method": "OnClickInquiry"}]}],
                   [text_node("Label", (0, 0), (280, 64), "お問い合わせ", 34)])
    background = node("Background", rect((0, 0), (1440, 940)), [image(PANEL, raycast=True)],
                      [text_node("Title", (0, 400), (800, 80), "利用規約", 52), scroll, close, inquiry, body])
    return {"name": "TermsWindow", "layer": UI_LAYER,
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                     "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 40},
                           {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": True},
                           {"type": "TermsWindow", "onCloseSENo": 2,
                            "_scrollObjOrigin": {"ref": "Background/TermsText"},
                            "_scrollRect": {"ref": "Background/ScrollView", "component": "ScrollRect"},
                            "_scrollContent": {"ref": "Background/ScrollView/Viewport/Content"}}],
            "children": [node("Shade", rect((0, 0), (8000, 8000)), [image(None, DIM, raycast=True)]),
                         background]}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                             "Resources")
    draw_art(root)
    write(root, "Prefabs/Common/Views/ConfigWindowSP", config_window())
    write(root, "Prefabs/Adv/GoTop", go_top())
    write(root, "Prefabs/Top/TopMenu", top_menu())
    write(root, "Prefabs/Top/Top", top_scene())
    write(root, "Prefabs/Common/Views/TermsWindow", terms_window())


if __name__ == "__main__":
    main()
