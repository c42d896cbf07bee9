#!/usr/bin/env python3
"""Pictures and screen templates of the touch pointer, the map, the
single-pane notebook window, and the password keyboard and list.
Standard library only.

    python3 tools/art/pointer_art.py [assets/Resources]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402
from choices_art import image, label, node, outline, rect, self_button, write  # noqa: E402

UI_LAYER = 5
TOUCH_ART = "Ui/Touch"
MAP_ART = "Ui/Map"
MEMO_ART = "Ui/Memo"
PASS_ART = "Ui/Pass"
SELECT_ART = "Ui/Select"

KB_KEYS = "QWERTYUIOPASDFGHJKLZXCVBNM"


# --- drawing helpers ---------------------------------------------------------

def coverage(d):
    """Anti-aliased coverage of a pixel whose centre is d inside an edge."""
    return max(0.0, min(1.0, d + 0.5))


def over(dst, src):
    """src over dst, both (r, g, b, a) with a in 0..255."""
    sa = src[3] / 255.0
    da = dst[3] / 255.0
    a = sa + da * (1 - sa)
    if a <= 0:
        return (0, 0, 0, 0)
    rgb = [(src[i] * sa + dst[i] * da * (1 - sa)) / a for i in range(3)]
    return (rgb[0], rgb[1], rgb[2], a * 255)


def rounded_plate(w, h, r, top, bottom, border, border_w, alpha):
    def px(x, y):
        cx = min(max(x + 0.5, r), w - r)
        cy = min(max(y + 0.5, r), h - r)
        d = r - math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        cov = coverage(d)
        if cov <= 0:
            return (0, 0, 0, 0)
        t = y / max(1, h - 1)
        col = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
        a = alpha
        if d < border_w:
            col, a = list(border), 255
        return (col[0], col[1], col[2], a * cov)
    return px


def disc(d, fill, ring, ring_w=5):
    def px(x, y):
        r = math.hypot(x + 0.5 - d / 2, y + 0.5 - d / 2)
        cov = coverage(d / 2 - r)
        if cov <= 0:
            return (0, 0, 0, 0)
        c = ring if r > d / 2 - ring_w else fill
        return (c[0], c[1], c[2], c[3] * cov)
    return px


def seg_dist(px_, py_, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px_ - ax) * vx + (py_ - ay) * vy) / max(1e-9, vx * vx + vy * vy)))
    return math.hypot(px_ - (ax + vx * t), py_ - (ay + vy * t))


def in_polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def polygon_dist(x, y, pts):
    d = min(seg_dist(x, y, *pts[i], *pts[(i + 1) % len(pts)]) for i in range(len(pts)))
    return d if in_polygon(x, y, pts) else -d


def arrow_pointer(size, tip, fill, edge, glow=None):
    """A pointer arrow whose tip is at pixel tip (x, y); glow draws a soft
    ring round the tip for the look over an area."""
    tx, ty = tip
    pts = [(tx, ty), (tx, ty + 40), (tx + 10, ty + 31), (tx + 17, ty + 46), (tx + 24, ty + 43),
           (tx + 17, ty + 28), (tx + 29, ty + 28)]

    def px(x, y):
        cx, cy = x + 0.5, y + 0.5
        out = (0, 0, 0, 0)
        if glow:
            r = math.hypot(cx - tx, cy - ty)
            ring = max(0.0, 1 - abs(r - 16) / 5)
            if ring > 0:
                out = over(out, (glow[0], glow[1], glow[2], glow[3] * ring))
        d = polygon_dist(cx, cy, pts)
        if d > -3.5:
            cov = coverage(d + 3.5)
            out = over(out, (edge[0], edge[1], edge[2], 255 * cov))
        if d > 0:
            out = over(out, (fill[0], fill[1], fill[2], 255 * coverage(d - 0.5)))
        return out
    return px


def pin(w, h, fill, ring):
    """A map pin: a disc on a point; its tip is at the bottom centre."""
    r = w / 2 - 2

    def px(x, y):
        cx, cy = x + 0.5, y + 0.5
        d_disc = r - math.hypot(cx - w / 2, cy - r - 2)
        tri = [(w / 2 - r * 0.75, r + 2 + r * 0.55), (w / 2 + r * 0.75, r + 2 + r * 0.55), (w / 2, h - 1)]
        d = max(d_disc, polygon_dist(cx, cy, tri))
        if d < -0.5:
            return (0, 0, 0, 0)
        inner = math.hypot(cx - w / 2, cy - r - 2)
        c = ring if d < 4 else fill
        if inner < r * 0.38:
            c = (255, 255, 255, 255)
        return (c[0], c[1], c[2], c[3] * coverage(d))
    return px


def shadow(w, h):
    def px(x, y):
        u = (x + 0.5 - w / 2) / (w / 2)
        v = (y + 0.5 - h / 2) / (h / 2)
        r = u * u + v * v
        return (0, 0, 0, 200 * max(0.0, 1 - r)) if r < 1 else (0, 0, 0, 0)
    return px


def paper(w, h, tint, lines, seed):
    """A map sheet: tinted paper with a grid of streets and a few blocks."""
    def px(x, y):
        n = ((x * 7919 + y * 104729 + seed * 31) % 97) / 97.0
        col = [tint[i] * (0.94 + 0.06 * n) for i in range(3)]
        if x < 6 or y < 6 or x >= w - 6 or y >= h - 6:
            return (60, 48, 36, 255)
        for (horizontal, at, width) in lines:
            if (abs(y - at) if horizontal else abs(x - at)) < width:
                return (250, 246, 236, 255)
        if ((x // 60) + (y // 60) + seed) % 5 == 0:
            col = [c * 0.86 for c in col]
        return (col[0], col[1], col[2], 255)
    return px


def backspace_icon(w, h, rgba):
    pts = [(w * 0.18, h / 2), (w * 0.38, h * 0.24), (w * 0.84, h * 0.24), (w * 0.84, h * 0.76),
           (w * 0.38, h * 0.76)]

    def px(x, y):
        d = polygon_dist(x + 0.5, y + 0.5, pts)
        ring = coverage(3 - abs(d))
        cross = min(seg_dist(x + 0.5, y + 0.5, w * 0.5, h * 0.38, w * 0.7, h * 0.62),
                    seg_dist(x + 0.5, y + 0.5, w * 0.7, h * 0.38, w * 0.5, h * 0.62))
        a = max(ring, coverage(3 - cross))
        return (rgba[0], rgba[1], rgba[2], rgba[3] * a)
    return px


def star(d, rgba):
    pts = []
    for i in range(10):
        ang = -math.pi / 2 + i * math.pi / 5
        rr = d / 2 - 1 if i % 2 == 0 else d / 5
        pts.append((d / 2 + rr * math.cos(ang), d / 2 + rr * math.sin(ang)))

    def px(x, y):
        return (rgba[0], rgba[1], rgba[2], rgba[3] * coverage(polygon_dist(x + 0.5, y + 0.5, pts)))
    return px


def draw_art(root):
    def out(folder, name, w, h, pixel):
        pngfile.write_pixels(os.path.join(root, folder, name + ".png"), w, h, pixel)

    # Touch pointer: the tip sits 11 px left of and 17 px above the picture's centre.
    out(TOUCH_ART, "pointer", 64, 64, arrow_pointer(64, (21, 15), (250, 250, 250), (20, 24, 40)))
    out(TOUCH_ART, "pointer_on", 64, 64,
        arrow_pointer(64, (21, 15), (255, 214, 96), (60, 30, 0), glow=(255, 230, 140, 255)))
    out(TOUCH_ART, "button_l", 128, 128, disc(128, (28, 36, 64, 230), (220, 228, 255, 255)))
    out(TOUCH_ART, "button_r", 128, 128, disc(128, (28, 36, 64, 230), (220, 228, 255, 255)))

    # Map.
    out(MAP_ART, "plate", 240, 80,
        rounded_plate(240, 80, 24, (30, 40, 70), (14, 18, 36), (170, 186, 230), 3, 225))
    out(MAP_ART, "plate_on", 240, 80,
        rounded_plate(240, 80, 24, (236, 196, 92), (170, 118, 36), (255, 244, 200), 4, 245))
    out(MAP_ART, "here", 56, 64, pin(56, 64, (220, 60, 70, 255), (120, 20, 30, 255)))
    out(MAP_ART, "here_on", 56, 64, pin(56, 64, (255, 110, 110, 255), (160, 30, 40, 255)))
    out(MAP_ART, "shadow", 64, 24, shadow(64, 24))

    # Single-pane notebook window.
    out(MEMO_ART, "window", 1400, 820,
        rounded_plate(1400, 820, 36, (250, 244, 226), (232, 222, 196), (96, 70, 44), 6, 255))
    out(MEMO_ART, "tab", 280, 84, rounded_plate(280, 84, 20, (210, 190, 150), (170, 146, 104), (96, 70, 44), 4, 250))
    out(MEMO_ART, "tab_on", 280, 84,
        rounded_plate(280, 84, 20, (255, 236, 190), (236, 206, 140), (96, 70, 44), 4, 255))
    out(MEMO_ART, "prompt", 36, 36, star(36, (96, 70, 44, 255)))

    # Password keyboard and list.
    out(PASS_ART, "key", 132, 132, rounded_plate(132, 132, 22, (34, 42, 72), (16, 20, 40), (150, 164, 210), 3, 235))
    out(PASS_ART, "key_on", 132, 132,
        rounded_plate(132, 132, 22, (236, 196, 92), (170, 118, 36), (255, 244, 200), 4, 250))
    out(PASS_ART, "key_wide", 420, 120,
        rounded_plate(420, 120, 22, (34, 42, 72), (16, 20, 40), (150, 164, 210), 3, 235))
    out(PASS_ART, "key_wide_on", 420, 120,
        rounded_plate(420, 120, 22, (236, 196, 92), (170, 118, 36), (255, 244, 200), 4, 250))
    out(PASS_ART, "backspace", 96, 64, backspace_icon(96, 64, (235, 240, 255, 255)))
    out(PASS_ART, "slot", 640, 92, rounded_plate(640, 92, 20, (30, 36, 60), (14, 16, 30), (140, 150, 200), 3, 230))
    out(PASS_ART, "slot_cursor", 660, 112,
        rounded_plate(660, 112, 26, (0, 0, 0), (0, 0, 0), (255, 214, 96), 5, 0))
    out(PASS_ART, "mark", 44, 44, star(44, (255, 214, 96, 255)))

    # Sample map layers: a town, a district and an inset.
    out(MAP_ART, "town", 1280, 760,
        paper(1280, 760, (214, 226, 196), [(True, 200, 9), (True, 520, 12), (False, 300, 10), (False, 760, 14),
                                           (False, 1040, 8)], 1))
    out(MAP_ART, "district", 800, 600,
        paper(800, 600, (236, 214, 188), [(True, 160, 8), (True, 420, 7), (False, 260, 8), (False, 560, 6)], 2))
    # An odd width puts the inset's destinations on half pixels.
    out(MAP_ART, "inset", 521, 301,
        paper(521, 301, (200, 214, 236), [(True, 150, 6), (False, 300, 6)], 3))


# --- template helpers --------------------------------------------------------

def button(plain, active, path=""):
    """A button whose own picture (at path) shows its disabled and pressed looks."""
    return self_button(plain, active, path)


def clip(name, loop, tracks):
    return {"name": name, "loop": loop, "tracks": tracks}


def track(prop, times, values, path=""):
    return {"path": path, "property": prop, "times": times, "values": values}


def screen_back():
    """A pointer screen's own back button, top right as on the examine markers."""
    return node("ButtonBack", rect((780, 470), (220, 80)),
                [image("Ui/Memo/back", raycast=True), {"type": "Button", "transition": "ColorTint"}],
                [node("Label", rect((0, 0), (220, 80)), [label("戻る", 40)])], active=False)


def touch():
    ctrl = {"type": "TouchCtrl"}
    children = [node("Other", rect((0, 0), (1920, 1080)),
                     [image(color="#FFFFFF00", raycast=True), button(None, None, "Other")], active=False)]
    ctrl["itemSelectOther"] = {"ref": "Other"}
    for i in range(15):
        name = "Area%d" % i
        children.append(node(name, rect((0, 0), (100, 100)),
                             [image(color="#FFFFFF00", raycast=True), button(None, None, name)], active=False))
        ctrl["itemSelect%d" % i] = {"ref": name}
    fade = clip("FadeOutIn", True, [track("alpha", [0, 0.6, 1.2], [1, 0.35, 1])])
    for field, name, x, word in (("buttonL", "ButtonL", -830, "L"), ("buttonR", "ButtonR", 830, "R")):
        art = TOUCH_ART + ("/button_l" if word == "L" else "/button_r")
        children.append(node(name, rect((x, -400), (128, 128)),
                             [{"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": True},
                              image(art, raycast=True), button(art, art, name),
                              {"type": "Animation", "clips": [fade]}],
                             [node("Label", rect((0, 4), (120, 100)), [label(word, 64), outline()])],
                             active=False))
        ctrl[field] = {"ref": name}
    children.append(screen_back())
    ctrl["buttonBack"] = {"ref": "ButtonBack"}
    bob = clip("UpDown", True, [track("posY", [0, 0.4, 0.8], [0, 12, 0])])
    children.append(node("PointerAnim", rect((0, 0), (0, 0)), [{"type": "Animation", "clips": [bob]}],
                         [node("Pointer", rect((0, 0), (64, 64)), [image(TOUCH_ART + "/pointer")]),
                          node("Pointer2", rect((0, 0), (64, 64)), [image(TOUCH_ART + "/pointer_on")])]))
    ctrl.update({"buttonL": {"ref": "ButtonL"}, "buttonR": {"ref": "ButtonR"},
                 "pointerAnim": {"ref": "PointerAnim"}, "pointer": {"ref": "PointerAnim/Pointer"},
                 "pointer2": {"ref": "PointerAnim/Pointer2"}})
    return {"name": "Touch", "layer": UI_LAYER, "rect": rect((0, 0), (1920, 1080)),
            "components": [{"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": False}, ctrl],
            "children": children}


def map_screen():
    ctrl = {"type": "MapCtrl"}
    children = []
    for k in (1, 2, 3):
        children.append(node("File%d" % k, rect((0, 0), (100, 100)), [image()], active=False))
        ctrl["file%d" % k] = {"ref": "File%d" % k}
    pulse = clip("Pulse", True, [track("scaleX", [0, 0.5, 1], [1, 1.06, 1]),
                                 track("scaleY", [0, 0.5, 1], [1, 1.06, 1])])
    for i in range(9):
        parent = "Dest%d" % i
        path = parent + "/Button"
        children.append(node(parent, rect((0, 0), (0, 0)), [{"type": "Animation", "clips": [pulse]}],
                             [node("Button", rect((0, 0), (240, 80)),
                                   [image(MAP_ART + "/plate", raycast=True),
                                    button(MAP_ART + "/plate", MAP_ART + "/plate_on", path)], active=False)]))
        ctrl["itemSelect%d" % i] = {"ref": path}
    squash = clip("UpDownShadow", True, [track("scaleX", [0, 0.4, 0.8], [1, 0.7, 1]),
                                         track("scaleY", [0, 0.4, 0.8], [1, 0.7, 1]),
                                         track("alpha", [0, 0.4, 0.8], [0.75, 0.45, 0.75])])
    # The screen places the marker half its height above a plate's centre
    # and the shadow at that centre. Pivoted this way, the pin stands on the
    # plate's top edge and its shadow lies on that edge, both clear of the
    # plate's lettering.
    children.append(node("Shadow", rect((0, 0), (64, 24), pivot=(0.5, -0.8333)),
                         [image(MAP_ART + "/shadow", color=[1, 1, 1, 0.75]),
                          {"type": "Animation", "clips": [squash]}], active=False))
    bob = clip("UpDown", True, [track("posY", [0, 0.4, 0.8], [0, 18, 0])])
    children.append(node("HereParent", rect((0, 0), (0, 0)), [{"type": "Animation", "clips": [bob]}],
                         [node("Here", rect((0, 0), (56, 64), pivot=(0.5, 0)),
                               [image(MAP_ART + "/here"), button(MAP_ART + "/here", MAP_ART + "/here_on",
                                                                  "HereParent/Here")], active=False)]))
    children.append(node("ItemCurrent", rect((0, 0), (64, 64)), [image(MAP_ART + "/here")], active=False))
    mark = {"template": "Prefabs/Spine/UI/memo_mark", "name": "Mark", "rect": {"anchoredPosition": [40, 40]}}
    children.append(node("ButtonM", rect((820, -420), (128, 128)),
                         [image(SELECT_ART + "/memo_button", raycast=True),
                          button(SELECT_ART + "/memo_button", SELECT_ART + "/memo_button", "ButtonM")],
                         [node("Label", rect((0, 0), (120, 60)), [label("手帳", 36), outline()]), mark],
                         active=False))
    children.append(screen_back())
    children.append(node("DefaultPlate", rect((0, 0), (240, 80)), [image(MAP_ART + "/plate")], active=False))
    children.append(node("DefaultPlateOn", rect((0, 0), (240, 80)), [image(MAP_ART + "/plate_on")], active=False))
    ctrl.update({"itemCurrent": {"ref": "ItemCurrent"}, "itemSelectHere": {"ref": "HereParent/Here"},
                 "shadowHere": {"ref": "Shadow"}, "buttonM": {"ref": "ButtonM"}, "markM": {"ref": "ButtonM/Mark"},
                 "buttonBack": {"ref": "ButtonBack"},
                 "defaultPlate": {"ref": "DefaultPlate", "component": "Image"},
                 "defaultPlateOn": {"ref": "DefaultPlateOn", "component": "Image"}})
    return {"name": "Map", "layer": UI_LAYER, "rect": rect((0, 0), (1920, 1080)),
            "components": [{"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": False}, ctrl],
            "children": children}


def memo_window():
    children = []
    refs = {}
    for i, word in enumerate(("調査", "人物", "相関図")):
        name = "Tab%d" % (i + 1)
        children.append(node(name, rect((-420 + 280 * i, 452), (280, 84)),
                             [image(MEMO_ART + "/tab_on", raycast=True),
                              {"type": "Button", "transition": "SpriteSwap", "interactable": i == 0,
                               "targetGraphic": {"ref": name, "component": "Image"},
                               "spriteState": {"disabledSprite": MEMO_ART + "/tab"}}],
                             [node("Label", rect((0, 0), (260, 70)), [label(word, 38, "#3C2A18FF")])]))
        refs["tab%d" % (i + 1)] = {"ref": name, "component": "Button"}
    children.append(node("MessageArea", rect((0, -10), (1240, 640))))
    children.append(node("Prompt", rect((630, -350), (36, 36)), [image(MEMO_ART + "/prompt")], active=False))
    ctrl = {"type": "MemoCtrl", "messageArea": {"ref": "MessageArea"},
            "prompt": {"ref": "Prompt", "component": "Image"}}
    ctrl.update(refs)
    return {"name": "Memo", "layer": UI_LAYER, "rect": rect((0, -30), (1400, 820)),
            "components": [{"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": False},
                           image(MEMO_ART + "/window"), ctrl],
            "children": children}


def keyboard():
    ctrl = {"type": "KBCtrl"}
    children = []
    rows = [(KB_KEYS[0:10], 170, 0), (KB_KEYS[10:19], 20, 75), (KB_KEYS[19:26], -130, 225)]
    for letters, y, indent in rows:
        for j, ch in enumerate(letters):
            name = "Key" + ch
            children.append(node(name, rect((-675 + indent + 150 * j, y), (132, 132)),
                                 [image(PASS_ART + "/key", raycast=True),
                                  button(PASS_ART + "/key", PASS_ART + "/key_on", name)],
                                 [node("Label", rect((0, 4), (120, 110)), [label(ch, 64), outline()])]))
            ctrl["key" + ch] = {"ref": name, "component": "Button"}
    for name, field, x, child in (("KeyBS", "keyBS", -240, node("Icon", rect((0, 0), (96, 64)),
                                                                    [image(PASS_ART + "/backspace")])),
                                  ("KeyOK", "keyOK", 240, node("Label", rect((0, 4), (400, 100)),
                                                               [label("OK", 60), outline()]))):
        children.append(node(name, rect((x, -290), (420, 120)),
                             [image(PASS_ART + "/key_wide", raycast=True),
                              button(PASS_ART + "/key_wide", PASS_ART + "/key_wide_on", name)], [child]))
        ctrl[field] = {"ref": name, "component": "Button"}
    return {"name": "KB", "layer": UI_LAYER, "rect": rect((0, -60), (1600, 640)),
            "components": [{"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": False}, ctrl],
            "children": children}


def password_list():
    children = [node("Cursor", rect((-400, 315), (660, 112)), [image(PASS_ART + "/slot_cursor")])]
    for i in range(16):
        col, row = divmod(i, 8)
        name = "Item%d" % (i + 1)
        children.append(node(name, rect((-400 + 800 * col, 315 - 90 * row), (640, 80)),
                             [image(PASS_ART + "/slot", raycast=True), button(PASS_ART + "/slot", PASS_ART + "/slot",
                                                                             name),
                              {"type": "PasswordListItem", "word": {"ref": name + "/Word", "component": "Text"},
                               "mark": {"ref": name + "/Mark", "component": "Image"}}],
                             [node("No", rect((-250, 0), (100, 70)), [label("%02d" % (i + 1), 40, "#AAB4DCFF")]),
                              node("Word", rect((40, 0), (440, 70)), [label("★★★★", 42), outline()]),
                              node("Mark", rect((280, 0), (44, 44)), [image(PASS_ART + "/mark")], active=False)]))
    return {"name": "PassList", "layer": UI_LAYER, "rect": rect((0, 0), (1600, 800)),
            "components": [{"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": False},
                           {"type": "PassListCtrl", "imageCursor": {"ref": "Cursor"}}],
            "children": children}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                             "Resources")
    draw_art(root)
    write(root, "Prefabs/Adv/Touch", touch())
    write(root, "Prefabs/Adv/Map", map_screen())
    write(root, "Prefabs/Adv/Memo", memo_window())
    write(root, "Prefabs/Pass/KB", keyboard())
    write(root, "Prefabs/Pass/PassList", password_list())


if __name__ == "__main__":
    main()
