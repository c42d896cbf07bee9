#!/usr/bin/env python3
"""Pictures and screen templates of the dialog kit: the plain dialog, the
busy overlay, the download and network-error dialogs and the cache-clear
dialogs, with a shared button. Standard library only.

    python3 tools/art/dialogs_art.py [assets/Resources]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import pngfile  # noqa: E402
from choices_art import image, label, node, rect, write  # noqa: E402

UI_LAYER = 5
ART = "Ui/Dialog"
VIEWS = "Prefabs/Common/Views"
# Dialogs lie above the scenes' screens, the letter-box frames (90) and the
# screen fade (100): the content check runs while a scene is still black.
# The network-error dialog raises itself by 10; the busy overlay lies above
# every dialog.
DIALOG_ORDER = 110
OVERLAY_ORDER = 130

FRAME_W, FRAME_H = 1120, 600
# Every dialog of the game has one look: an opaque navy plate with a light
# rim (the kit's frame adds a rule under its title) over the screen dimmed
# by DIM. Other screens' dialogs take PANEL and DIM from here.
PANEL = "Ui/Dialog/panel"
PANEL_W, PANEL_H = 1280, 720
DIM = "#000000B8"
BUTTON_W, BUTTON_H = 300, 96
BAR_W, BAR_H = 760, 32

NAVY_TOP = (44, 58, 100)
NAVY_BOTTOM = (16, 20, 42)
RIM = (214, 222, 255)
GOLD = (255, 206, 110)


def rounded(w, h, r, top, bottom, border, border_w, alpha):
    """A rounded plate with a vertical gradient and a solid border."""
    def px(x, y):
        cx = min(max(x + 0.5, r), w - r)
        cy = min(max(y + 0.5, r), h - r)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        cov = max(0.0, min(1.0, r - d + 0.5))
        if cov <= 0:
            return (0, 0, 0, 0)
        inner = r - d if d > 0 else min(x + 0.5, y + 0.5, w - x - 0.5, h - y - 0.5)
        t = y / max(1, h - 1)
        col = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
        a = alpha
        if inner < border_w:
            col, a = list(border), 255
        return (col[0], col[1], col[2], a * cov)
    return px


def frame(w, h):
    """The dialog frame: a plate with a thin gold rule under the title."""
    base = rounded(w, h, 28, NAVY_TOP, NAVY_BOTTOM, RIM, 4, 255)

    def px(x, y):
        r, g, b, a = base(x, y)
        if a > 0 and 118 <= y <= 120 and 80 <= x <= w - 80:
            return (GOLD[0], GOLD[1], GOLD[2], 255)
        return (r, g, b, a)
    return px


def spinner(d):
    """Twelve dots on a ring, fading round the circle."""
    def px(x, y):
        best = 0.0
        for k in range(12):
            ang = 2 * math.pi * k / 12
            cx = d / 2 + math.cos(ang) * d * 0.36
            cy = d / 2 - math.sin(ang) * d * 0.36
            dist = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            cov = max(0.0, min(1.0, d * 0.075 - dist + 0.5))
            best = max(best, cov * (0.25 + 0.75 * k / 11))
        return (235, 240, 255, 255 * best)
    return px


def draw_art(root):
    base = os.path.join(root, ART)
    pngfile.write_pixels(os.path.join(base, "frame.png"), FRAME_W, FRAME_H, frame(FRAME_W, FRAME_H))
    pngfile.write_pixels(os.path.join(base, "panel.png"), PANEL_W, PANEL_H,
                         rounded(PANEL_W, PANEL_H, 28, NAVY_TOP, NAVY_BOTTOM, RIM, 4, 255))
    pngfile.write_pixels(os.path.join(base, "button.png"), BUTTON_W, BUTTON_H,
                         rounded(BUTTON_W, BUTTON_H, 20, (70, 88, 150), (34, 42, 86), RIM, 3, 255))
    pngfile.write_pixels(os.path.join(base, "button_pressed.png"), BUTTON_W, BUTTON_H,
                         rounded(BUTTON_W, BUTTON_H, 20, (255, 214, 130), (196, 140, 48), (255, 244, 214), 3, 255))
    pngfile.write_pixels(os.path.join(base, "bar_back.png"), BAR_W, BAR_H,
                         rounded(BAR_W, BAR_H, 14, (10, 12, 24), (30, 36, 64), RIM, 2, 255))
    pngfile.write_pixels(os.path.join(base, "bar_fill.png"), BAR_W, BAR_H,
                         rounded(BAR_W, BAR_H, 14, (255, 226, 150), (214, 150, 50), (255, 244, 214), 2, 255))
    pngfile.write_pixels(os.path.join(base, "spinner.png"), 128, 128, spinner(128))


def full():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def dialog_button():
    """The shared dialog button: a plate with a label; dialogs bind its
    onClick and set the label through overrides."""
    return {"name": "DialogButton", "layer": UI_LAYER, "rect": rect((0, 0), (BUTTON_W, BUTTON_H)),
            "components": [image(ART + "/button", raycast=True),
                           {"type": "Button", "transition": "SpriteSwap",
                            "targetGraphic": {"ref": "", "component": "Image"},
                            "spriteState": {"pressedSprite": ART + "/button_pressed",
                                            "highlightedSprite": ART + "/button_pressed"}}],
            "children": [node("Label", full(), [label("", 40)])]}


def button(name, pos, text, ctrl, method, active=True):
    n = {"template": VIEWS + "/DialogButton", "name": name, "rect": {"anchoredPosition": list(pos)},
         "overrides": [{"path": "Label", "type": "Text", "text": text},
                       {"path": "", "type": "Button",
                        "onClick": [{"target": {"ref": "", "component": ctrl}, "method": method, "arg": "Background/" + name}]}]}
    if not active:
        n["active"] = False
    return n


def background(children):
    return node("Background", rect((0, 0), (FRAME_W, FRAME_H)), [image(ART + "/frame", raycast=True)], children)


def title(text):
    return node("Title", rect((0, 222), (FRAME_W - 120, 80)), [label(text, 46, "#FFE6A8FF")])


def message(text, name="Message", pos=(0, 40), size=(FRAME_W - 140, 200)):
    return node(name, rect(pos, size), [label(text, 38)])


def bar(name="LoadingBar", pos=(0, -60), active=False):
    fill_area = node("Fill Area", full(), None,
                     [node("Fill", full(), [image(ART + "/bar_fill")])])
    return node(name, rect(pos, (BAR_W, BAR_H)),
                [{"type": "Slider", "interactable": False, "minValue": 0, "maxValue": 1, "value": 0,
                  "fillRect": {"ref": "Background/" + name + "/Fill Area/Fill"}}],
                [node("Back", full(), [image(ART + "/bar_back")]), fill_area], active=active)


def dialog(name, ctrl, children, order=DIALOG_ORDER):
    """A dialog's root: its own canvas above the scene, a dimming layer that
    catches the pointer, and the frame."""
    comps = [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": order}, ctrl]
    dim = node("Dim", full(), [image(None, DIM, raycast=True)])
    return {"name": name, "layer": UI_LAYER, "rect": full(), "components": comps,
            "children": [dim, background(children)]}


def popup_window():
    ctrl = {"type": "PopupWindow"}
    return dialog("PopupWindow", ctrl, [title(""), message(""),
                                        button("ButtonOK", (0, -190), "OK", "PopupWindow", "OnButtonClickBase")])


def ref(path, component):
    return {"ref": path, "component": component}


def loading_window():
    ctrl = {"type": "LoadingWindow", "buttonOK": ref("Background/ButtonOK", "Button"),
            "textTitle": ref("Background/Title", "Text"), "textMainMessage": ref("Background/Message", "Text"),
            "loadingBar": ref("Background/LoadingBar", "Slider"),
            "loadingText": ref("Background/LoadingText", "Text")}
    pct = node("LoadingText", rect((0, -120), (300, 60)), [label("0%", 40)], active=False)
    return dialog("LoadingWindow", ctrl,
                  [title("データの確認"), message("データを確認しています"), bar(), pct,
                   button("ButtonOK", (0, -190), "Yes", "LoadingWindow", "OnClickOK", active=False)])


def network_error_window():
    ctrl = {"type": "NetworkErrorWindow", "buttonRetry": ref("Background/ButtonRetry", "Button"),
            "buttonOK": ref("Background/ButtonOK", "Button"), "buttonTop": ref("Background/ButtonTop", "Button"),
            "textTitle": ref("Background/Title", "Text"), "textMainMessage": ref("Background/Message", "Text")}
    return dialog("NetworkErrorWindow", ctrl,
                  [title("通信エラー"), message("通信に失敗しました"),
                   button("ButtonRetry", (0, -190), "リトライ", "NetworkErrorWindow", "OnClickRetry", active=False),
                   button("ButtonOK", (0, -190), "OK", "NetworkErrorWindow", "OnClickOK", active=False),
                   button("ButtonTop", (0, -190), "タイトルへ", "NetworkErrorWindow", "OnClickTop", active=False)])


def cache_clear_window():
    ctrl = {"type": "CacheClearWindow", "message": ref("Background/Message", "Text"),
            "message2": ref("Background/Message2", "Text"), "loadingBar": ref("Background/LoadingBar", "Slider"),
            "buttonOK": ref("Background/ButtonOK", "Button"), "buttonCancel": ref("Background/ButtonCancel", "Button")}
    steps = node("Message2", rect((0, -120), (300, 60)), [label("0/9", 40)], active=False)
    return dialog("CacheClearWindow", ctrl,
                  [title("キャッシュクリア"), message("ダウンロードしたデータを削除します\nよろしいですか？"),
                   bar(), steps,
                   button("ButtonOK", (-180, -190), "OK", "CacheClearWindow", "OnClickCacheClear"),
                   button("ButtonCancel", (180, -190), "キャンセル", "CacheClearWindow", "OnClickClose")])


def cache_clear_result_window():
    ctrl = {"type": "CacheClearResultWindow"}
    return dialog("CacheClearResultWindow", ctrl,
                  [title("キャッシュクリア"), message("キャッシュクリアが完了しました"),
                   button("ButtonClose", (0, -190), "閉じる", "CacheClearResultWindow", "OnClickCancel")])


def loading_view():
    block = node("Block", full(), [image(None, "#00000060", raycast=True)])
    spin = node("Spinner", rect((0, 0), (128, 128)), [image(ART + "/spinner")])
    return {"name": "LoadingView", "layer": UI_LAYER, "rect": full(),
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": OVERLAY_ORDER},
                           {"type": "LoadingView", "image": {"ref": "Spinner", "component": "Image"}}],
            "children": [block, spin]}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                             "Resources")
    draw_art(root)
    write(root, VIEWS + "/DialogButton", dialog_button())
    write(root, VIEWS + "/PopupWindow", popup_window())
    write(root, VIEWS + "/LoadingView", loading_view())
    write(root, VIEWS + "/LoadingWindow", loading_window())
    write(root, VIEWS + "/NetworkErrorWindow", network_error_window())
    write(root, VIEWS + "/CacheClearWindow", cache_clear_window())
    write(root, VIEWS + "/CacheClearResultWindow", cache_clear_result_window())


if __name__ == "__main__":
    main()
