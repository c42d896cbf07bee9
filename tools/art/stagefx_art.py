#!/usr/bin/env python3
"""Pictures and screen templates of the stage's gauges, the information
plate and the smoke-break overlay, drawn with the standard library only.
Writes under assets/Resources/.

    python3 tools/art/stagefx_art.py [assets/Resources]
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402

GOLD = (214, 180, 104)
NAVY = (16, 22, 44)


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(len(a)))


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


# --- Pictures ---

def gauge_bar(tint):
    """A band the gauge stretches sideways: even along x but for soft ends,
    shaded top to bottom with a gold rule along both edges."""
    w, h = 256, 96

    def px(x, y):
        u = (y + 0.5) / h
        end = min(x + 0.5, w - x - 0.5)
        a = smoothstep(0, 28, end)
        edge = min(y + 0.5, h - y - 0.5)
        if 5 <= edge < 8:
            return GOLD + (235 * a,)
        if edge < 5:
            return GOLD + (120 * a * smoothstep(0, 5, edge),)
        body = mix(tint, NAVY, 0.35 + 0.4 * abs(u - 0.5) * 2)
        return body + (200 * a,)
    return w, h, px


def frame_band():
    """The questioning frame across the top: a dark band with gold rules and
    a diamond between the two gauges."""
    w, h = 1920, 140

    def px(x, y):
        cx, cy = w / 2, h / 2
        fx = x + 0.5
        fy = y + 0.5
        # The band fades out towards the screen's sides.
        side = smoothstep(0, 220, min(fx, w - fx))
        d = abs(fx - cx) / 46 + abs(fy - cy) / 46
        if d <= 1:
            inner = d <= 0.72
            col = mix((120, 24, 36), (60, 10, 20), d) if inner else GOLD
            return col + (255,)
        edge = min(fy, h - fy)
        if 10 <= edge < 13:
            return GOLD + (230 * side,)
        if edge < 10:
            return NAVY + (90 * side * edge / 10,)
        t = fy / h
        return mix((28, 36, 70), NAVY, t) + (190 * side,)
    return w, h, px


def frame_turn():
    """The turn frame: a shorter centred panel with rounded ends."""
    w, h = 1160, 140
    r = h / 2 - 8

    def px(x, y):
        fx, fy = x + 0.5, y + 0.5
        cx = min(max(fx, r + 8), w - r - 8)
        dist = math.hypot(fx - cx, fy - h / 2)
        if dist > r + 1:
            return (0, 0, 0, 0)
        cov = max(0.0, min(1.0, r + 0.5 - dist))
        if dist > r - 3:
            return GOLD + (240 * cov,)
        t = fy / h
        return mix((40, 30, 64), NAVY, t) + (205,)
    return w, h, px


def plate_piece(w, h, kind):
    def px(x, y):
        fx, fy = x + 0.5, y + 0.5
        if kind == "icon":
            r = w / 2
            d = math.hypot(fx - r, fy - r)
            if d > r:
                return (0, 0, 0, 0)
            if d > r - 4:
                return GOLD + (255,)
            if abs(fx - r) < 5 and (fy > r - 14 and fy < r + 22):
                return (255, 255, 255, 255)
            if math.hypot(fx - r, fy - (r - 24)) < 6:
                return (255, 255, 255, 255)
            return (40, 70, 140, 255)
        if kind == "top":
            edge = h - fy
            if edge < 4:
                return GOLD + (255,)
            return mix((40, 70, 140), (20, 36, 80), fy / h) + (230,)
        if kind == "window":
            return (12, 16, 32, 200)
        # bottom
        if fy < 4:
            return GOLD + (255,)
        return (12, 16, 32, 200 * (1 - fy / h))
    return w, h, px


def smoke(hue):
    """A wisp of smoke rising from the bottom, widening and fading as it
    climbs, on a dim ground."""
    w, h = 640, 360

    def strand(fx, fy, phase, sway, strength):
        up = 1 - fy  # 0 at the bottom, 1 at the top
        cx = 0.5 + sway * math.sin(5.5 * up + phase) * up + 0.03 * math.sin(14 * up + 2 * phase)
        width = 0.015 + 0.09 * up
        d = (fx - cx) / width
        return strength * math.exp(-d * d) * (1 - 0.75 * up)

    def px(x, y):
        fx, fy = x / w, y / h
        v = strand(fx, fy, 0.0, 0.10, 0.9) + strand(fx, fy, 2.1, 0.16, 0.45)
        v = min(1.0, v)
        ground = mix((22, 22, 28), hue, 0.3)
        return mix(ground, (232, 232, 238), v) + (255,)
    return w, h, px


def write_png(root, path, picture):
    w, h, px = picture
    pngfile.write_pixels(os.path.join(root, path + ".png"), w, h, px)


# --- Templates ---

UI_LAYER = 5


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), **extra):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


def stretch():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def image(sprite=None, color="#FFFFFFFF"):
    c = {"type": "Image", "color": color, "raycastTarget": False}
    if sprite:
        c["sprite"] = sprite
    return c


def label(size, align="UpperLeft", color="#FFFFFFFF"):
    return {"type": "Text", "text": "", "font": "Fonts/FOT-RodinPro-DB_0", "fontSize": size, "color": color,
            "alignment": align, "supportRichText": True, "raycastTarget": False}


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


POINT_SCALE = 1.5


def gauge(name, bar):
    points = []
    for i in range(1, 10):
        points.append({"template": "Prefabs/Spine/UI/gauge_point", "name": "g%d" % i,
                       "rect": {"anchoredPosition": [0, 0], "localScale": [POINT_SCALE, POINT_SCALE, 1]},
                       "components": [{"type": "TPSGaugePoint"}]})
    refs = {"g%d" % i: {"ref": "GaugeRoot/Gauge/g%d" % i, "component": "TPSGaugePoint"} for i in range(1, 10)}
    return node(name, stretch(), [
        dict({"type": "TPSGaugeCtrl"}, gauge={"ref": "GaugeRoot/Gauge", "component": "TPSGauge"},
             bg={"ref": "GaugeRoot/Bg", "component": "Image"}, gaugeRoot={"ref": "GaugeRoot"}),
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
    ], [
        node("GaugeRoot", rect((0, 0), (0, 0)), None, [
            node("Bg", rect((0, 0), (330, 96)), [image(bar)]),
            node("Gauge", rect((0, 0), (0, 0)), [dict({"type": "TPSGauge"}, **refs),
                                                  {"type": "CanvasGroup", "alpha": 0}], points),
        ]),
    ])


def gauge_frame():
    return node("GaugeFrame", rect((0, 480), (1920, 140)), [
        {"type": "GaugeFrameCtrl", "bg": {"ref": "Bg", "component": "Image"},
         "bg1": {"ref": "Bg1", "component": "Image"}},
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
    ], [
        node("Bg", rect((0, 0), (1920, 140)), [image("Ui/Gauge/frame")]),
        node("Bg1", rect((0, 0), (1160, 140)), [image("Ui/Gauge/frame_turn")], active=False),
    ])


def bp():
    return node("Bp", rect((-620, 400), (560, 0), anchor=(0.5, 0.5), pivot=(0.5, 1)), [
        {"type": "BpCtrl",
         "informationIcon": {"ref": "Top/Icon", "component": "Image"},
         "informationCaption": {"ref": "Top/Caption", "component": "Text"},
         "informationWindow": {"ref": "Window", "component": "Image"},
         "informationMesasge": {"ref": "Window/Message", "component": "Text"},
         "informationTop": {"ref": "Top", "component": "Image"},
         "informationBottom": {"ref": "Bottom", "component": "Image"}},
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
    ], [
        node("Top", rect((0, 0), (560, 64), anchor=(0.5, 1), pivot=(0.5, 0)), [image("Ui/Bp/top")], [
            node("Icon", rect((-244, 0), (56, 56)), [image("Ui/Bp/icon")]),
            node("Caption", rect((36, 0), (460, 56)), [label(34, "MiddleLeft")]),
        ]),
        node("Window", rect((0, 0), (560, 84), anchor=(0.5, 1), pivot=(0.5, 1)), [image("Ui/Bp/window")], [
            node("Message", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                             "anchoredPosition": [0, 0], "sizeDelta": [-48, -32]},
                 [dict(label(26), lineSpacing=1.0, verticalOverflow="Overflow")]),
        ]),
        node("Bottom", rect((0, -84), (560, 24), anchor=(0.5, 1), pivot=(0.5, 1)), [image("Ui/Bp/bottom")]),
    ])


def clip(name, path, prop, times, values):
    return {"name": name, "loop": False,
            "tracks": [{"path": path, "property": prop, "times": times, "values": values}]}


def tabako():
    return node("Tabako", stretch(), [
        {"type": "TabakoCtrl", "bg": {"ref": "Bg", "component": "Image"},
         "black": {"ref": "Black", "component": "Image"}},
    ], [
        node("Black", stretch(), [image(None, "#00000000"),
                                  {"type": "Animation", "clips": [clip("FadeIn", "", "alpha", [0, 0.5], [0, 0.6])]}]),
        node("Bg", rect((0, 0), (640, 360), localScale=[1, 0, 1]), [
            image(None, "#FFFFFFFF"),
            {"type": "Animation", "clips": [clip("YMag", "", "scaleY", [0, 0.3], [0, 1]),
                                            clip("YMin", "", "scaleY", [0, 0.3], [1, 0])]}]),
    ])


def write_json(root, path, tree):
    full = os.path.join(root, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                             "Resources")
    write_png(root, "Ui/Gauge/bar_tps", gauge_bar((40, 86, 170)))
    write_png(root, "Ui/Gauge/bar_question", gauge_bar((150, 30, 48)))
    write_png(root, "Ui/Gauge/frame", frame_band())
    write_png(root, "Ui/Gauge/frame_turn", frame_turn())
    write_png(root, "Ui/Bp/icon", plate_piece(56, 56, "icon"))
    write_png(root, "Ui/Bp/top", plate_piece(560, 64, "top"))
    write_png(root, "Ui/Bp/window", plate_piece(16, 16, "window"))
    write_png(root, "Ui/Bp/bottom", plate_piece(560, 24, "bottom"))
    write_png(root, "Smoke/smoke", smoke((90, 90, 100)))
    write_png(root, "Smoke/towa", smoke((120, 70, 110)))
    write_png(root, "Smoke/zepano", smoke((70, 110, 90)))
    # The row grows rightwards on "TPSGaugeR" (the TPS and turn gauges) and
    # leftwards on "TPSGauge" (the question gauge).
    write_json(root, "Prefabs/Adv/TPSGaugeR", gauge("TPSGaugeR", "Ui/Gauge/bar_tps"))
    write_json(root, "Prefabs/Adv/TPSGauge", gauge("TPSGauge", "Ui/Gauge/bar_question"))
    write_json(root, "Prefabs/Adv/GaugeFrame", gauge_frame())
    write_json(root, "Prefabs/Adv/Bp", bp())
    write_json(root, "Prefabs/Adv/Tabako", tabako())


if __name__ == "__main__":
    main()
