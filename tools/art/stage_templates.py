#!/usr/bin/env python3
"""Writes the screen templates of the stage, the hint bar, the help page,
the letter-box bars and the fade overlay under assets/Resources/Prefabs/.

    python3 tools/art/stage_templates.py [assets/Resources]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dialogs_art import DIM, PANEL  # noqa: E402

STAGE_LAYER = 8  # what the stage camera draws
UI_LAYER = 5


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def image(sprite=None, color="#FFFFFFFF", raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def text(s, size, color="#FFFFFFFF", align="MiddleCenter", **extra):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align,
         "supportRichText": True, "raycastTarget": False}
    c.update(extra)
    return c


def node(name, r=None, components=None, children=None, active=True, layer=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if layer is not None:
        n["layer"] = layer
    if r is not None:
        n["rect"] = r
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


# --- Stage ---

CH_HOME_X = [-560, 0, 560]


def layer_canvas(name, order, pictures):
    return node(name, stretch(), [
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": {
            "ref": "SceneCameraRootParent/SceneCameraRoot/CHCamera1", "component": "Camera"},
         "sortingOrder": order}], pictures, layer=STAGE_LAYER)


def bg_canvas(n, order, first_sprite):
    return layer_canvas("BGCanvas%d" % n, order, [
        node("RawImage0", rect(size=(1920, 1080)), [image(first_sprite)]),
        node("RawImage1", rect(size=(1920, 1080)), [image("Bg/bg000", "#FFFFFF00")]),
    ])


def ch_canvas(n, order):
    x = CH_HOME_X[n - 1]
    return layer_canvas("CHCanvas%d" % n, order, [
        node("RawImage0", rect(pos=(x, -40), size=(900, 1000)), [image("Ch/ch000")]),
        node("RawImage1", rect(pos=(x, -40), size=(900, 1000)), [image("Ch/ch000")]),
    ])


# The system buttons tint their picture: warm while the pointer is over
# them, darker while pressed, so a tap is seen before its release.
BUTTON_COLORS = {"normalColor": "#FFFFFFFF", "highlightedColor": "#FFE2A0FF",
                 "pressedColor": "#9C8A6CFF", "disabledColor": "#C8C8C880"}


def button(name, label, pos):
    return node(name, rect(pos=pos, size=(150, 54)), [
        image("Ui/Stage/button", raycast=True),
        {"type": "Button", "transition": "ColorTint", "colors": BUTTON_COLORS},
    ], [
        node("Label", stretch(), [text(label, 26, "#F2EAD8FF")]),
    ])


def stage():
    # The system buttons sit on the right above the message window (whose
    # template lays it along the bottom, 300 high).
    buttons = node("SystemButtons", rect(pos=(500, -540 + 300 + 36), size=(800, 54)), [], [
        button("TextAutoButton", "オート", (-320, 0)),
        button("TextSkipButton", "スキップ", (-160, 0)),
        button("TextLogButton", "ログ", (0, 0)),
        button("TabakoButton", "一服", (160, 0)),
        button("SysMenuButton", "メニュー", (320, 0)),
    ])
    message_window = {"template": "Prefabs/Adv/MessageWindow", "name": "MessageWindow"}
    toggles = node("ToggleFaces", rect(size=(0, 0)), [], [
        node("TextAutoOn", rect(size=(150, 54)), [image("Ui/Stage/button_on")]),
        node("TextAutoOff", rect(size=(150, 54)), [image("Ui/Stage/button")]),
        node("TextSkipOn", rect(size=(150, 54)), [image("Ui/Stage/button_on")]),
        node("TextSkipOff", rect(size=(150, 54)), [image("Ui/Stage/button")]),
    ], active=False)

    ref = lambda path, comp=None: {"ref": path, "component": comp} if comp else {"ref": path}
    ui = "UICanvas/"
    win = ui + "NormalModeRoot/MessageWindow/"
    btn = ui + "NormalModeRoot/SystemButtons/"
    graphics = {
        "type": "AdvGraphics",
        "sceneCameraRootParent": ref("SceneCameraRootParent"),
        "sceneCameraRoot": ref("SceneCameraRootParent/SceneCameraRoot"),
        "graphicsRoot": ref("GraphicsRoot"),
        "renderCamera": ref("SceneCameraRootParent/SceneCameraRoot/RenderCamera", "Camera"),
        "messageWindow": ref(win + "Window", "Image"),
        "faceWindow": ref(win + "FaceWindow", "Image"),
        "nameWindow": ref(win + "NamePlate", "Image"),
        "speakerName": ref(win + "NamePlate/SpeakerName", "Text"),
        "prompt": ref(win + "Window/Prompt", "Image"),
        "guide": ref(win + "Guide", "Image"),
        "uiCanvas": ref("UICanvas", "Canvas"),
        "normalModeRoot": ref(ui + "NormalModeRoot"),
        "textAutoOnImage": ref(ui + "ToggleFaces/TextAutoOn", "Image"),
        "textAutoOffImage": ref(ui + "ToggleFaces/TextAutoOff", "Image"),
        "textSkipOnImage": ref(ui + "ToggleFaces/TextSkipOn", "Image"),
        "textSkipOffImage": ref(ui + "ToggleFaces/TextSkipOff", "Image"),
        "sysMenuButton": ref(btn + "SysMenuButton"),
        "textLogButton": ref(btn + "TextLogButton"),
        "textAutoButton": ref(btn + "TextAutoButton"),
        "textSkipButton": ref(btn + "TextSkipButton"),
        "tabakoButton": ref(btn + "TabakoButton"),
        "basePanel": ref(ui + "BasePanel", "Image"),
        "menuCtrl": ref(ui + "Menu", "MenuCtrl"),
    }
    return node("AdvGame", None, [{"type": "AdvGame"}, graphics], [
        node("SceneCameraRootParent", None, [], [
            node("SceneCameraRoot", None, [], [
                # One camera draws the whole stage, so the scene blur on it
                # covers backgrounds and characters alike.
                node("CHCamera1", None, [{"type": "Camera", "depth": 0, "cullingLayers": [STAGE_LAYER],
                                          "clearFlags": "SolidColor", "backgroundColor": "#000000FF"}],
                     layer=STAGE_LAYER),
                node("RenderCamera", None, [{"type": "Camera", "depth": -1, "cullingLayers": [],
                                             "clearFlags": "SolidColor", "backgroundColor": "#00000000"}],
                     active=False, layer=STAGE_LAYER),
            ]),
        ]),
        node("GraphicsRoot", None, [], [
            bg_canvas(4, 0, "Bg/bg999"),
            bg_canvas(3, 1, "Bg/bg000"),
            ch_canvas(1, 2),
            ch_canvas(2, 3),
            ch_canvas(3, 4),
            bg_canvas(0, 5, "Bg/bg000"),
        ]),
        node("UICanvas", stretch(), [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10}], [
            # The tap panel: transparent, behind everything, catches taps that
            # reach no other control.
            node("BasePanel", rect(size=(1920, 1080)), [image("Ui/Stage/base_panel", "#FFFFFF00", raycast=True)]),
            node("NormalModeRoot", rect(size=(1920, 1080)), [{"type": "CanvasGroup", "alpha": 1}], [
                message_window,
                buttons,
            ]),
            toggles,
            # The system menu (tools/art/sysmenu_art.py); the stage puts it
            # last when it opens.
            {"template": "Prefabs/Adv/Menu", "name": "Menu"},
        ], layer=UI_LAYER),
    ])


# --- Hint bar ---

# key badge picture and its label for each button name used below
KEYS = {
    "A": ("Ui/Guide/key_a", "A"), "B": ("Ui/Guide/key_b", "B"), "X": ("Ui/Guide/key_x", "X"),
    "Y": ("Ui/Guide/key_y", "Y"), "L": ("Ui/Guide/key_shoulder", "L"), "R": ("Ui/Guide/key_shoulder", "R"),
    "LR": ("Ui/Guide/key_wide", "L/R"), "ZL": ("Ui/Guide/key_wide", "ZL"), "ZR": ("Ui/Guide/key_wide", "ZR"),
    "UD": ("Ui/Guide/key_dir", "↕"), "LRD": ("Ui/Guide/key_dir", "↔"), "DIR": ("Ui/Guide/key_dir", "✚"),
    "STICK": ("Ui/Guide/key_wide", "◎"),
}

HINT_SETS = {
    "Item": [("LRD", "選択"), ("A", "使う"), ("LR", "タブ切替"), ("B", "戻る")],
    "MemoChar": [("UD", "人物を選ぶ"), ("A", "詳しく見る"), ("LR", "タブ切替"), ("B", "閉じる")],
    "MemoChar2": [("UD", "人物を選ぶ"), ("A", "詳しく見る"), ("B", "閉じる")],
    "MemoResearch": [("UD", "項目を選ぶ"), ("A", "詳しく見る"), ("LR", "タブ切替"), ("B", "閉じる")],
    "MemoDiagram": [("DIR", "人物を選ぶ"), ("A", "関係を見る"), ("LR", "タブ切替"), ("B", "閉じる")],
    "Map": [("DIR", "行き先を選ぶ"), ("A", "移動する"), ("B", "戻る")],
    "Touch": [("STICK", "ポインタ移動"), ("A", "調べる"), ("B", "戻る")],
    "Touch2": [("STICK", "ポインタ移動"), ("A", "調べる")],
    "UseItem": [("UD", "選択"), ("A", "決定"), ("B", "戻る")],
    "Look": [("LRD", "場所を選ぶ"), ("A", "調べる"), ("B", "戻る")],
    "Char": [("UD", "人物を選ぶ"), ("A", "決定"), ("B", "戻る")],
    "RootCommand": [("DIR", "コマンド選択"), ("A", "決定"), ("R", "一服する"), ("ZR", "ログ")],
    "RootCommand2": [("DIR", "コマンド選択"), ("A", "決定"), ("ZR", "ログ")],
    "RootCommand_1": [("DIR", "コマンド選択"), ("A", "決定"), ("R", "髪に触れる"), ("ZR", "ログ")],
    "RootCommand2_1": [("DIR", "コマンド選択"), ("A", "決定"), ("ZR", "ログ")],
    "RootCommand_2": [("DIR", "コマンド選択"), ("A", "決定"), ("R", "ひげをなでる"), ("ZR", "ログ")],
    "RootCommand2_2": [("DIR", "コマンド選択"), ("A", "決定"), ("ZR", "ログ")],
    "NormalCommand": [("UD", "選択"), ("A", "決定"), ("B", "戻る")],
    "NormalCommand2": [("UD", "選択"), ("A", "決定")],
    "TextLog": [("UD", "スクロール"), ("LR", "ページ送り"), ("B", "閉じる")],
}

BADGE_W = {"Ui/Guide/key_wide": 76}


def hint_set(mode, hints):
    # Right-aligned row of hints, each a badge with its key and a label.
    children = []
    x = 930
    for key, label in reversed(hints):
        pic, glyph = KEYS[key]
        label_w = 34 * len(label) + 16
        x -= label_w
        children.append(node("Label_" + key, rect(pos=(x + label_w / 2, 0), size=(label_w, 50)),
                             [text(label, 30, "#EDE6D6FF", "MiddleLeft")]))
        bw = BADGE_W.get(pic, 44)
        x -= bw / 2 + 6
        children.append(node("Key_" + key, rect(pos=(x, 0), size=(bw, 44)), [image(pic)], [
            node("Glyph", stretch(), [text(glyph, 24 if len(glyph) < 3 else 20, "#FFFFFFFF")]),
        ]))
        x -= bw / 2 + 28
    children.reverse()
    return node(mode, rect(size=(1920, 60)), [], children, active=False)


def guide_bar():
    sets = [hint_set(m, h) for m, h in HINT_SETS.items()]
    return node("GuideBarSP", stretch(), [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 40},
        {"type": "GuideBar", "bg": {"ref": "Bg", "component": "Image"}},
    ], [
        node("Bg", rect(pos=(0, -540 + 30), size=(1920, 60)), [image("Ui/Guide/bar", "#FFFFFF00")], sets),
    ], layer=UI_LAYER)


# --- Help ---

HELP_ROWS = [
    ("A", "文章を進める・決定"), ("B", "戻る・閉じる"), ("X", "押している間オート"), ("Y", "押している間スキップ（既読のみ）"),
    ("R", "一服する"), ("ZL", "ウィンドウを消す"), ("ZR", "テキストログ"), ("UD", "選択・ログのスクロール"),
]


def help_page():
    rows = []
    y = 300
    for key, label in HELP_ROWS:
        pic, glyph = KEYS[key]
        bw = BADGE_W.get(pic, 44)
        rows.append(node("Key_" + key, rect(pos=(-420, y), size=(bw * 1.4, 62)), [image(pic)], [
            node("Glyph", stretch(), [text(glyph, 32, "#FFFFFFFF")])]))
        rows.append(node("Text_" + key, rect(pos=(120, y), size=(900, 64)),
                         [text(label, 40, "#EDE6D6FF", "MiddleLeft")]))
        y -= 80
    return node("Help", stretch(), [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 30},
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        {"type": "HelpCtrl"},
    ], [
        node("Shade", rect(size=(8000, 8000)), [image(None, DIM, raycast=True)]),
        node("Background", rect(size=(1800, 1000)), [image(PANEL, raycast=True)]),
        node("Title", rect(pos=(0, 420), size=(1200, 90)), [text("操作説明", 60, "#F2D79AFF")]),
        node("Rows", rect(size=(1920, 1080)), [], rows),
        node("CloseButton", rect(pos=(0, -430), size=(240, 70)), [
            image("Ui/Stage/button", raycast=True),
            {"type": "Button", "transition": "ColorTint",
             "onClick": [{"target": {"ref": "", "component": "HelpCtrl"}, "method": "OnCancelClick"}]}], [
            node("Label", stretch(), [text("閉じる", 34, "#F2EAD8FF")])]),
    ], layer=UI_LAYER)


# --- Letter-box bars and fade ---

def frame():
    return node("Frame", stretch(), [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 90},
        {"type": "Frame", "Left": {"ref": "Left", "component": "Image"}, "Right": {"ref": "Right", "component": "Image"}},
    ], [
        node("Left", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [1, 0.5],
                      "anchoredPosition": [0, 0], "sizeDelta": [1920, 4000]}, [image(None, "#000000FF")]),
        node("Right", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [0, 0.5],
                       "anchoredPosition": [0, 0], "sizeDelta": [1920, 4000]}, [image(None, "#000000FF")]),
    ], layer=UI_LAYER)


def frame_ud():
    return node("FrameUD", stretch(), [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 90},
        {"type": "FrameUD", "Up": {"ref": "Up", "component": "Image"}, "Down": {"ref": "Down", "component": "Image"}},
    ], [
        node("Up", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0],
                    "anchoredPosition": [0, 0], "sizeDelta": [8000, 1080]}, [image(None, "#000000FF")]),
        node("Down", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 1],
                      "anchoredPosition": [0, 0], "sizeDelta": [8000, 1080]}, [image(None, "#000000FF")]),
    ], layer=UI_LAYER)


def fade():
    # Opaque black until the scene starts or clears the fade; fadein set so
    # a scene that only sets startFade fades in.
    return node("Fade", stretch(), [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 100},
        {"type": "FadeScriptOverlay", "fadein": True, "fadeTime": 0.4, "startFade": False},
    ], [
        node("Panel", {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                       "anchoredPosition": [0, 0], "sizeDelta": [8000, 8000]}, [image(None, "#000000FF", raycast=True)]),
    ], layer=UI_LAYER)


def write(root, path, tree):
    full = os.path.join(root, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                             "Resources")
    write(root, "Prefabs/Adv/AdvGame", stage())
    write(root, "Prefabs/Common/Views/GuideBarSP", guide_bar())
    write(root, "Prefabs/Common/Views/Help", help_page())
    write(root, "Prefabs/Common/Frame", frame())
    write(root, "Prefabs/Common/FrameUD", frame_ud())
    write(root, "Prefabs/Common/Fade", fade())


if __name__ == "__main__":
    main()
