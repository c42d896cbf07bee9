#!/usr/bin/env python3
"""Pictures and screen templates of the inventory page, the item use panel
and the examine markers screen, and the demo item pictures. Standard
library only; the node and component helpers are the choice screens'.

    python3 tools/art/items_art.py [assets/Resources] [CONTENT_TEXT FONT]

With the lettering tool (build/tools/content_text) and the game's font the
two looks of the use button are lettered in the game's own font.
"""
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import choices_art as ca  # noqa: E402
import notebook_art as nb  # noqa: E402
from pngfile import write_pixels  # noqa: E402

UI_LAYER = 5
ART = "Ui/Item"
LOOK_ART = "Ui/Look"

# Demo belongings: resource stem, and how the picture is drawn.
ITEMS = ["envelope", "key", "photo", "watch", "knife", "ticket"]


def smooth(d, w=1.2):
    """Coverage of a signed distance (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d / w))


def over(dst, src, a):
    return tuple(dst[i] * (1 - a) + src[i] * a for i in range(3)), dst[3] + (1 - dst[3]) * a


def box(px, py, cx, cy, hw, hh, r=0.0):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def seg(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def item_shapes(name):
    """Layers of (distance function on u, v in 0..1, colour) drawn in order."""
    if name == "envelope":
        return [(lambda u, v: box(u, v, 0.5, 0.52, 0.36, 0.24, 0.02), (196, 48, 52)),
                (lambda u, v: seg(u, v, 0.14, 0.3, 0.5, 0.56) - 0.012, (120, 20, 28)),
                (lambda u, v: seg(u, v, 0.86, 0.3, 0.5, 0.56) - 0.012, (120, 20, 28)),
                (lambda u, v: math.hypot(u - 0.5, v - 0.56) - 0.06, (236, 200, 96))]
    if name == "key":
        return [(lambda u, v: abs(math.hypot(u - 0.3, v - 0.5) - 0.13) - 0.045, (222, 178, 64)),
                (lambda u, v: box(u, v, 0.6, 0.5, 0.2, 0.04), (222, 178, 64)),
                (lambda u, v: box(u, v, 0.72, 0.59, 0.025, 0.07), (222, 178, 64)),
                (lambda u, v: box(u, v, 0.8, 0.58, 0.025, 0.05), (222, 178, 64))]
    if name == "photo":
        return [(lambda u, v: box(u, v, 0.5, 0.5, 0.36, 0.3, 0.01), (238, 234, 222)),
                (lambda u, v: box(u, v, 0.5, 0.46, 0.3, 0.21), (70, 96, 128)),
                (lambda u, v: math.hypot(u - 0.42, v - 0.42) - 0.08, (214, 186, 150)),
                (lambda u, v: box(u, v, 0.42, 0.6, 0.1, 0.08, 0.05), (40, 44, 60))]
    if name == "watch":
        return [(lambda u, v: math.hypot(u - 0.5, v - 0.56) - 0.3, (200, 168, 80)),
                (lambda u, v: math.hypot(u - 0.5, v - 0.56) - 0.25, (246, 240, 224)),
                (lambda u, v: abs(math.hypot(u - 0.5, v - 0.18) - 0.06) - 0.02, (200, 168, 80)),
                (lambda u, v: seg(u, v, 0.5, 0.56, 0.5, 0.38) - 0.015, (40, 36, 40)),
                (lambda u, v: seg(u, v, 0.5, 0.56, 0.63, 0.62) - 0.012, (40, 36, 40))]
    if name == "knife":
        return [(lambda u, v: seg(u, v, 0.2, 0.78, 0.45, 0.53) - 0.06, (92, 56, 36)),
                (lambda u, v: max(seg(u, v, 0.45, 0.53, 0.82, 0.18) - 0.07, -(seg(u, v, 0.4, 0.45, 0.86, 0.1) - 0.05)),
                 (200, 206, 214))]
    return [(lambda u, v: box(u, v, 0.5, 0.5, 0.38, 0.18, 0.02), (92, 150, 110)),
            (lambda u, v: box(u, v, 0.66, 0.5, 0.005, 0.16), (40, 60, 48)),
            (lambda u, v: box(u, v, 0.4, 0.44, 0.16, 0.025), (232, 240, 230)),
            (lambda u, v: box(u, v, 0.36, 0.56, 0.12, 0.02), (232, 240, 230))]


# Pictures of the notebook's investigation records that are not belongings.
RECORDS = ["glass", "steps", "words"]
RECORD_ART = "Memo/Research"


def ellipse(u, v, cx, cy, rx, ry):
    """Roughly the signed distance to an ellipse, good enough near its edge."""
    k = math.hypot((u - cx) / rx, (v - cy) / ry)
    return (k - 1) * min(rx, ry)


def record_shapes(name):
    if name == "glass":
        # A pane cracked from where it was struck.
        cracks = [(0.2, 0.26), (0.78, 0.3), (0.84, 0.66), (0.3, 0.78), (0.16, 0.52), (0.56, 0.2)]
        layers = [(lambda u, v: box(u, v, 0.5, 0.5, 0.36, 0.32, 0.01), (176, 206, 222)),
                  (lambda u, v: box(u, v, 0.36, 0.36, 0.08, 0.05), (226, 240, 246))]
        for ex, ey in cracks:
            layers.append((lambda u, v, ex=ex, ey=ey: seg(u, v, 0.54, 0.5, ex, ey) - 0.006, (60, 80, 96)))
        return layers
    if name == "steps":
        # Shoe prints leaving towards the top right.
        layers = []
        for i in range(4):
            cx, cy = 0.22 + i * 0.19, 0.74 - i * 0.15 + (0.06 if i % 2 else -0.06)
            layers.append((lambda u, v, cx=cx, cy=cy: ellipse(u, v, cx, cy, 0.05, 0.075), (96, 72, 52)))
            layers.append((lambda u, v, cx=cx, cy=cy: ellipse(u, v, cx, cy + 0.1, 0.04, 0.035), (96, 72, 52)))
        return layers
    # A remark: a speech balloon with three dots.
    layers = [(lambda u, v: box(u, v, 0.5, 0.44, 0.34, 0.22, 0.1), (250, 250, 246)),
              (lambda u, v: seg(u, v, 0.36, 0.62, 0.26, 0.8) - 0.04, (250, 250, 246))]
    for x in (0.38, 0.5, 0.62):
        layers.append((lambda u, v, x=x: math.hypot(u - x, v - 0.44) - 0.035, (90, 90, 110)))
    return layers


def item_picture(name, w, h, ground, ring, shapes=None):
    layers = (shapes or item_shapes)(name)
    s = min(w, h)
    ox, oy = (w - s) / 2, (h - s) / 2

    def px(x, y):
        u, v = (x + 0.5 - ox) / s, (y + 0.5 - oy) / s
        d_ground = box(x + 0.5, y + 0.5, w / 2, h / 2, w / 2 - 2, h / 2 - 2, min(w, h) * 0.12)
        cov = smooth(d_ground)
        if cov <= 0:
            return (0, 0, 0, 0)
        t = (y + 0.5) / h
        col = tuple(ground[0][i] * (1 - t) + ground[1][i] * t for i in range(3))
        a = 1.0
        if ring and d_ground > -6:
            col = ring
        for f, c in layers:
            cov_l = smooth(f(u, v) * s)
            if cov_l > 0:
                col, a = over(col + (a,), c, cov_l)
        return (col[0], col[1], col[2], 255 * cov)
    return px


def draw_item_pictures(root):
    base = os.path.join(root, ART)
    for i, name in enumerate(ITEMS):
        stem = os.path.join(base, "it%03d" % i)
        write_pixels(stem + ".png", 160, 160, item_picture(name, 160, 160, ((52, 58, 84), (26, 28, 44)), None))
        write_pixels(stem + "_on.png", 160, 160,
                     item_picture(name, 160, 160, ((92, 120, 190), (40, 60, 120)), (255, 228, 140)))
        write_pixels(stem + "_l.png", 340, 255, item_picture(name, 340, 255, ((236, 230, 214), (200, 192, 172)), None))
    base = os.path.join(root, RECORD_ART)
    os.makedirs(base, exist_ok=True)
    for name in RECORDS:
        write_pixels(os.path.join(base, name + ".png"), 340, 255,
                     item_picture(name, 340, 255, ((236, 230, 214), (200, 192, 172)), None, record_shapes))


def draw_page_art(root):
    base = os.path.join(root, ART)
    write_pixels(os.path.join(base, "frame.png"), 380, 285,
                 ca.plate(380, 285, 16, (70, 64, 52), (40, 36, 30), (200, 176, 120), 5, 255))
    write_pixels(os.path.join(base, "use_base.png"), 300, 90,
                 ca.plate(300, 90, 45, (230, 150, 60), (170, 90, 30), (255, 230, 180), 4, 250))
    write_pixels(os.path.join(base, "decide_base.png"), 300, 90,
                 ca.plate(300, 90, 45, (80, 160, 110), (30, 100, 60), (200, 255, 220), 4, 250))


def magnifier(d, rim, glass, handle):
    """A marker: a looking glass whose handle points down to the left."""
    def px(x, y):
        cx, cy, r = d * 0.5, d * 0.5, d * 0.28
        dist = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        h = seg(x + 0.5, y + 0.5, cx - r * 0.75, cy + r * 0.75, d * 0.1, d * 0.9) - d * 0.06
        col, a = (0, 0, 0), 0.0
        ch = smooth(h)
        if ch > 0:
            col, a = over(col + (a,), handle, ch)
        cg = smooth(dist - r)
        if cg > 0:
            col, a = over(col + (a,), glass[:3], cg * glass[3] / 255)
        cr = smooth(abs(dist - r) - d * 0.05)
        if cr > 0:
            col, a = over(col + (a,), rim, cr)
        return (col[0], col[1], col[2], 255 * a)
    return px


def label_plate(w, h, rgba, border):
    """The name plate: a rounded bar with a notch pointing left, at the marker."""
    def px(x, y):
        d = box(x + 0.5, y + 0.5, w / 2 + 6, h / 2, w / 2 - 8, h / 2 - 2, h / 2 - 2)
        notch = max(abs(y + 0.5 - h / 2) - (x + 0.5) * 0.9, -(x + 0.5 - 1), (x + 0.5) - 20)
        dd = min(d, notch)
        cov = smooth(dd)
        if cov <= 0:
            return (0, 0, 0, 0)
        col = border if dd > -3 else rgba[:3]
        return (col[0], col[1], col[2], rgba[3] * cov if dd <= -3 else 255 * cov)
    return px


def draw_look_art(root):
    base = os.path.join(root, LOOK_ART)
    write_pixels(os.path.join(base, "marker.png"), 112, 112,
                 magnifier(112, (236, 230, 210), (180, 210, 255, 90), (120, 84, 56)))
    write_pixels(os.path.join(base, "marker_active.png"), 112, 112,
                 magnifier(112, (255, 214, 90), (255, 236, 160, 140), (160, 110, 60)))
    write_pixels(os.path.join(base, "plate.png"), 380, 64, label_plate(380, 64, (20, 22, 36, 225), (255, 214, 90)))


def letter(tool, font, root):
    """The words on the use button's two looks, in the game's font."""
    base = os.path.join(root, ART)
    for src, out, word in (("use_base", "use", "使う"), ("decide_base", "decide", "決定")):
        subprocess.run([tool, font, os.path.join(base, src + ".png"), os.path.join(base, out + ".png"),
                        "48", "150", "16", "#FFFFFF", word], check=True,
                       env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
        os.remove(os.path.join(base, src + ".png"))


def item_page():
    """The belongings page, laid out as the notebook's people page: it stands
    on the notebook frame's binder, and its tab buttons lie over the frame's
    tab pictures."""
    view_w, view_h = 1200, 200
    view_pos = (-160, -320)
    item = ca.node("ItemBase", ca.rect((100, 0), (160, 160), anchor=(0, 0.5)),
                   [ca.image(ART + "/it000", raycast=True),
                    ca.self_button(ART + "/it000", ART + "/it000_on", "ScrollView/Viewport/Content/ItemBase")],
                   active=False)
    content = ca.node("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                  "anchoredPosition": [0, 0], "sizeDelta": [view_w, 0]}, [], [item])
    viewport = ca.node("Viewport", nb.stretch(), [{"type": "RectMask"}], [content])
    scroll = ca.node("ScrollView", ca.rect(view_pos, (view_w, view_h)),
                     [{"type": "ScrollRect", "horizontal": True, "vertical": False, "movementType": "Clamped",
                       "content": {"ref": "ScrollView/Viewport/Content"}, "viewport": {"ref": "ScrollView/Viewport"}}],
                     [viewport])
    strip = ca.node("Strip", ca.rect(view_pos, (1240, 220)), [ca.image(nb.ART + "/strip")])
    up, down = nb.arrows((view_pos[0] - view_w / 2 - 40, view_pos[1]), (view_pos[0] + view_w / 2 + 40, view_pos[1]),
                         nb.ART + "/arrow_left", nb.ART + "/arrow_right", (36, 64))
    back = ca.node("ButtonBack", ca.rect(nb.BACK_POS, nb.BACK_SIZE),
                   [ca.image(nb.ART + "/back", raycast=True), {"type": "Button", "transition": "ColorTint"}],
                   [ca.node("Label", ca.rect((0, 0), nb.BACK_SIZE), [ca.label("戻る", 40)])], active=False)
    children = [
        ca.node("ItemFrame", ca.rect((-580, 150), (380, 285)), [ca.image(ART + "/frame")],
                [ca.node("ItemImage", ca.rect((0, 0), (340, 255)), [ca.image(ART + "/it000_l")])]),
        ca.node("ItemName", ca.rect((-580, -130), (380, 72)), [ca.image(nb.ART + "/plate_dark")],
                [ca.node("Text", ca.rect((0, 0), (360, 64)), [ca.label("", 52), ca.outline()])]),
        ca.node("Panel", ca.rect((250, 130), (980, 470)), [ca.image(nb.ART + "/panel_dark")]),
        ca.node("Caption", ca.rect((250, 304), (920, 96)),
                [{"type": "Text", "text": "", "fontSize": 44, "color": "#FFFFFFFF", "alignment": "UpperLeft",
                  "raycastTarget": False}]),
        ca.node("MessageArea", ca.rect((250, 90), (920, 330))),
        nb.prompt((700, -70)),
        strip, scroll, up, down, back, nb.hit_tab(0), nb.hit_tab(1),
    ]
    ctrl = {"type": "ItemCtrl", "tab1": {"ref": "Tab1"}, "tab2": {"ref": "Tab2"},
            "itemBase": {"ref": "ScrollView/Viewport/Content/ItemBase"}, "scrollView": {"ref": "ScrollView"},
            "buttonU": {"ref": "ButtonU"}, "buttonD": {"ref": "ButtonD"},
            "itemImageCurrent": {"ref": "ItemFrame/ItemImage"}, "itemNameCurrent": {"ref": "ItemName"},
            "messageArea": {"ref": "MessageArea"}, "prompt": {"ref": "Prompt"}, "captionText": {"ref": "Caption"},
            "buttonBack": {"ref": "ButtonBack"}}
    return {"name": "Item", "layer": UI_LAYER, "rect": ca.rect((0, 0), (1920, 1080)),
            "components": [{"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": False}, ctrl],
            "children": children}


def use_item(name):
    slot = ca.node("Slot", ca.rect((0, 0), (300, 90)),
                   [ca.image(ART + "/use", raycast=True),
                    {"type": "Button", "transition": "None", "targetGraphic": {"ref": "Slot", "component": "Image"}}],
                   [ca.node("Image0", ca.rect((0, 0), (300, 90)), [ca.image(ART + "/use")], active=False),
                    ca.node("Image1", ca.rect((0, 0), (300, 90)), [ca.image(ART + "/decide")], active=False)],
                   active=False)
    # In the lower right of the inventory page's message panel.
    return {"name": name, "layer": UI_LAYER, "rect": ca.rect((500, -50), (320, 100)),
            "components": [{"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": False},
                           {"type": "UseItemCtrl", "itemSelect0": {"ref": "Slot"}}],
            "children": [slot]}


def marker_states():
    return [{"name": "Current", "conditions": [{"parameter": "AnimIdx", "mode": "Equals", "threshold": 1}],
             "clip": {"name": "Pulse", "loop": True,
                      "tracks": [{"path": "", "property": "sprite", "times": [0], "sprites": [LOOK_ART + "/marker_active"]},
                                 {"path": "", "property": "alpha", "times": [0, 0.5, 1], "values": [1, 0.7, 1]}]}},
            {"name": "Idle", "conditions": [],
             "clip": {"name": "Idle", "loop": False,
                      "tracks": [{"path": "", "property": "sprite", "times": [0], "sprites": [LOOK_ART + "/marker"]},
                                 {"path": "", "property": "alpha", "times": [0], "values": [1]}]}}]


# A pointer screen's own back button, top right, clear of the notebook and
# shortcut buttons at the bottom; the notebook pages' plate.
BACK_POS = (780, 470)
BACK_SIZE = (220, 80)


def screen_back():
    return ca.node("ButtonBack", ca.rect(BACK_POS, BACK_SIZE),
                   [ca.image("Ui/Memo/back", raycast=True), {"type": "Button", "transition": "ColorTint"}],
                   [ca.node("Label", ca.rect((0, 0), BACK_SIZE), [ca.label("戻る", 40)])], active=False)


def look():
    holders = []
    ctrl = {"type": "LookCtrl"}
    for i in range(9):
        marker = "Holder%d/Marker" % i
        holders.append(ca.node("Holder%d" % i, ca.rect((0, 0), (1920, 1080)), [], [
            ca.node("Marker", ca.rect((0, 0), (112, 112)),
                    [ca.image(None, color="#FFFFFF00", raycast=True),
                     {"type": "Button", "transition": "None", "targetGraphic": {"ref": marker, "component": "Image"}}],
                    [ca.node("Obj", ca.rect((0, 0), (112, 112)),
                             [ca.image(LOOK_ART + "/marker"), {"type": "Animator", "states": marker_states()}]),
                     ca.node("Plate", ca.rect((236, 0), (380, 64)), [ca.image(LOOK_ART + "/plate")], active=False),
                     ca.node("Text", ca.rect((254, -2), (340, 56)),
                             [{"type": "Text", "text": "", "fontSize": 42, "color": "#FFFFFFFF",
                               "alignment": "UpperLeft", "raycastTarget": False}], active=False)],
                    active=False)]))
        ctrl["itemSelect%d" % i] = {"ref": marker}
    mark = {"template": "Prefabs/Spine/UI/memo_mark", "name": "Mark", "rect": {"anchoredPosition": [44, 44]}}
    memo = ca.node("ButtonM", ca.rect((820, -420), (128, 128)),
                   [ca.image("Ui/Select/memo_button", raycast=True),
                    ca.self_button("Ui/Select/memo_button", "Ui/Select/memo_button", "ButtonM")],
                   [ca.node("Label", ca.rect((0, 0), (120, 60)), [ca.label("手帳", 36), ca.outline()]), mark],
                   active=False)
    ctrl.update({"buttonM": {"ref": "ButtonM"}, "markM": {"ref": "ButtonM/Mark"},
                 "dummyDefaultImage": {"ref": "DummyDefault"}, "dummyChangedImage": {"ref": "DummyChanged"}})
    dummies = [ca.node("DummyDefault", ca.rect((0, 0), (112, 112)), [ca.image(LOOK_ART + "/marker")], active=False),
               ca.node("DummyChanged", ca.rect((0, 0), (112, 112)), [ca.image(LOOK_ART + "/marker_active")],
                       active=False)]
    ctrl["buttonBack"] = {"ref": "ButtonBack"}
    return {"name": "Look", "layer": UI_LAYER, "rect": ca.rect((0, 0), (1920, 1080)),
            "components": [{"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": False}, ctrl],
            "children": holders + [memo, screen_back()] + dummies}


def main():
    args = sys.argv[1:]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Resources")
    draw_item_pictures(root)
    draw_page_art(root)
    draw_look_art(root)
    if len(args) >= 3:
        letter(args[1], args[2], root)
    ca.write(root, "Prefabs/Adv/Item", item_page())
    ca.write(root, "Prefabs/Adv/UseItem", use_item("UseItem"))
    ca.write(root, "Prefabs/Adv/UseItemX", use_item("UseItemX"))
    ca.write(root, "Prefabs/Adv/Look", look())


if __name__ == "__main__":
    main()
