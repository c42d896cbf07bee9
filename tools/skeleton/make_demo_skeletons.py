#!/usr/bin/env python3
"""Writes the built-in demo skeletons and their pictures.

Pictures are simple shapes (PNG, written with zlib), skeletons JSON files in
the format of docs/skeleton.md. Run from anywhere; it writes into
assets/Resources/Spine/ of the source tree. Standard library only.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
import pngfile  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources", "Spine")
IMAGES = os.path.join(ROOT, "Images")
DATA = os.path.join(ROOT, "Data")
IMAGE_PATH = "Spine/Images/"


# ---------------------------------------------------------------- pictures

def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), each 0..255; x, y at the pixel centre in 0..1."""
    rows = bytearray()
    for j in range(height):
        rows.append(0)
        for i in range(width):
            r, g, b, a = pixel((i + 0.5) / width, (j + 0.5) / height)
            rows += bytes((clamp8(r), clamp8(g), clamp8(b), clamp8(a)))
    pngfile.write_rows(path, width, height, rows)


clamp8 = pngfile.clamp8



def edge(d, soft):
    """1 inside (d < 0), 0 outside, a soft ramp of width `soft` across the edge."""
    return max(0.0, min(1.0, 0.5 - d / soft))


def ellipse(cx, cy, rx, ry):
    return lambda x, y: math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0


def pictures():
    def petal(x, y):
        a = edge(ellipse(0.5, 0.5, 0.45, 0.47)(x, y), 0.08)
        shade = 0.85 + 0.15 * (1 - y)
        return (255 * shade, 183 * shade, 197 * shade, 255 * a)

    def rose_on(x, y):
        r = math.hypot(x - 0.5, y - 0.5)
        theta = math.atan2(y - 0.5, x - 0.5)
        outline = 0.44 + 0.04 * math.cos(5 * theta)
        a = edge((r - outline) / 0.5, 0.04)
        ring = 0.5 + 0.5 * math.cos(r * 40)
        return (200 + 55 * ring, 30 + 40 * ring, 50 + 40 * ring, 255 * a)

    def rose_off(x, y):
        r, g, b, a = rose_on(x, y)
        grey = (r + g + b) / 3 * 0.6
        return (grey, grey, grey, a)

    def ring(x, y):
        r = math.hypot(x - 0.5, y - 0.5)
        return (255, 255, 255, 255 * edge(abs(r - 0.42) - 0.05, 0.02))

    def disc(x, y):
        return (255, 255, 255, 255 * edge(math.hypot(x - 0.5, y - 0.5) - 0.46, 0.04))

    def square(x, y):
        return (255, 255, 255, 255)

    def splat(x, y):
        r = math.hypot(x - 0.5, y - 0.5)
        theta = math.atan2(y - 0.5, x - 0.5)
        outline = 0.34 + 0.06 * math.sin(7 * theta) + 0.03 * math.sin(3 * theta + 1)
        return (150, 0, 10, 255 * edge(r - outline, 0.02))

    def silhouette(x, y):
        head = ellipse(0.5, 0.25, 0.2, 0.1)(x, y)
        body = ellipse(0.5, 0.8, 0.45, 0.4)(x, y)
        return (30, 30, 45, 255 * max(edge(head, 0.05), edge(body, 0.05)))

    def light(x, y):
        r = math.hypot(x - 0.5, y - 0.5) / 0.5
        return (255, 255, 255, 255 * max(0.0, 1 - r) ** 2)

    def room(x, y):
        return (20 + 60 * y, 24 + 40 * y, 60 - 20 * y, 255)

    return {
        "petal": (24, 40, petal),
        "rose_on": (64, 64, rose_on),
        "rose_off": (64, 64, rose_off),
        "ring": (128, 128, ring),
        "disc": (64, 64, disc),
        "square": (8, 8, square),
        "splat": (128, 128, splat),
        "silhouette": (128, 256, silhouette),
        "light": (128, 128, light),
        "room": (64, 36, room),
    }


# ---------------------------------------------------------------- skeletons

class Rig:
    def __init__(self):
        self.bones = [{"name": "root"}]
        self.slots = []
        self.animations = {}

    def bone(self, name, parent="root", **setup):
        self.bones.append(dict(name=name, parent=parent, **setup))

    def slot(self, name, bone, picture, width, height, color=None, show=True, **place):
        attachment = dict(path=IMAGE_PATH + picture, width=width, height=height, **place)
        slot = {"name": name, "bone": bone, "attachments": {picture: attachment}}
        if color:
            slot["color"] = color
        if show:
            slot["attachment"] = picture
        self.slots.append(slot)

    def animation(self, name, duration, bones=None, slots=None):
        anim = {"duration": duration}
        if bones:
            anim["bones"] = bones
        if slots:
            anim["slots"] = slots
        self.animations[name] = anim

    def json(self):
        return {"bones": self.bones, "slots": self.slots, "animations": self.animations}


def keys(*pairs, field="value"):
    """keys((t, v), ...) for rotate; (t, (x, y)) for translate and scale; (t, "rrggbbaa") for colour."""
    out = []
    for t, v in pairs:
        k = {"time": t}
        if isinstance(v, tuple):
            k["x"], k["y"] = v
        elif isinstance(v, str) or v is None:
            k[field] = v
        else:
            k[field] = v
        out.append(k)
    return out


def colors(*pairs):
    return keys(*pairs, field="color")


def title_petal():
    # Petals drifting down across the 1920 x 1080 picture, spinning.
    rig = Rig()
    bones, slots = {}, {}
    for i in range(8):
        x = -840 + i * 240
        y = 600 - (i % 3) * 120
        rig.bone(f"petal{i}", x=x, y=y, rotation=i * 40)
        rig.slot(f"petal{i}", f"petal{i}", "petal", 36, 60, color="ffffffe0")
        bones[f"petal{i}"] = {
            "translate": keys((0, (0, 0)), (4, (-200 + (i % 4) * 60, -1300))),
            "rotate": keys((0, 0), (4, 360 if i % 2 else -360)),
        }
    rig.animation("animation", 4, bones=bones)
    return rig


def title_prompt():
    # A glowing bar under the title: breathing while waiting, a flash on the press.
    rig = Rig()
    rig.bone("bar")
    rig.slot("glow", "bar", "light", 720, 120, color="ffffff80")
    rig.slot("bar", "bar", "square", 600, 8, color="ffffffff")
    rig.animation("press_animation", 1.5,
                  slots={"bar": {"color": colors((0, "ffffffff"), (0.75, "ffffff40"), (1.5, "ffffffff"))},
                         "glow": {"color": colors((0, "ffffff80"), (0.75, "ffffff10"), (1.5, "ffffff80"))}})
    rig.animation("please_touch", 0.5,
                  bones={"bar": {"scale": keys((0, (1, 1)), (0.5, (1.4, 3)))}},
                  slots={"bar": {"color": colors((0, "ffffffff"), (0.5, "ffffff00"))},
                         "glow": {"color": colors((0, "ffffffff"), (0.5, "ffffff00"))}})
    return rig


def gauge_point():
    # One point of a gauge: a rose, lit or grey.
    rig = Rig()
    rig.bone("rose")
    rig.slot("rose", "rose", "rose_on", 56, 56)
    rig.slots[-1]["attachments"]["rose_off"] = {"path": IMAGE_PATH + "rose_off", "width": 56, "height": 56}
    lit = {"attachment": [{"time": 0, "name": "rose_on"}]}
    grey = {"attachment": [{"time": 0, "name": "rose_off"}]}
    rig.animation("ui_adv_question_rose_on", 1,
                  bones={"rose": {"scale": keys((0, (1, 1)), (0.5, (1.06, 1.06)), (1, (1, 1)))}},
                  slots={"rose": lit})
    rig.animation("ui_adv_question_rose_off", 1, slots={"rose": grey})
    rig.animation("ui_adv_question_rose_re", 0.5,
                  bones={"rose": {"scale": keys((0, (0, 0)), (0.35, (1.2, 1.2)), (0.5, (1, 1))),
                                  "rotate": keys((0, -90), (0.5, 0))}},
                  slots={"rose": lit})
    rig.animation("ui_adv_question_rose_lose", 0.5,
                  bones={"rose": {"scale": keys((0, (1, 1)), (0.5, (0.6, 0.6)))}},
                  slots={"rose": {"attachment": [{"time": 0, "name": "rose_on"}, {"time": 0.25, "name": "rose_off"}],
                                  "color": colors((0, "ffffffff"), (0.5, "ffffffff"))}})
    rig.animation("ui_adv_question_rose_lose2", 1,
                  bones={"rose": {"scale": keys((0, (1, 1)), (0.3, (1.5, 1.5)), (1, (0.6, 0.6))),
                                  "rotate": keys((0, 0), (1, 180))}},
                  slots={"rose": {"attachment": [{"time": 0, "name": "rose_on"}, {"time": 0.5, "name": "rose_off"}]}})
    return rig


def cutin_question():
    # The question, search and lost-point cut-ins across the screen centre.
    rig = Rig()
    rig.bone("band")
    rig.bone("ring")
    rig.bone("rose")
    rig.slot("band", "band", "square", 1920, 240, color="10102000")
    rig.slot("ring", "ring", "ring", 400, 400, color="ffffff00")
    rig.slot("rose", "rose", "rose_on", 200, 200, color="ffffff00")
    band_in_out = colors((0, "10102000"), (0.3, "101020c0"), (1.2, "101020c0"), (1.5, "10102000"))
    rig.animation("question_animation", 1.5,
                  bones={"ring": {"scale": keys((0, (0.2, 0.2)), (0.6, (1, 1)), (1.5, (1.6, 1.6)))}},
                  slots={"band": {"color": band_in_out},
                         "ring": {"color": colors((0, "ffd070ff"), (1.2, "ffd070ff"), (1.5, "ffd07000"))}})
    rig.animation("search_animation", 1.5,
                  bones={"ring": {"translate": keys((0, (-900, 0)), (0.6, (0, 0)), (1.5, (900, 0)))}},
                  slots={"band": {"color": band_in_out},
                         "ring": {"color": colors((0, "70d0ffff"), (1.2, "70d0ffff"), (1.5, "70d0ff00"))}})
    rig.animation("ui_adv_question_rose_lose2", 1.5,
                  bones={"rose": {"scale": keys((0, (1, 1)), (0.4, (1.3, 1.3)), (1.5, (0.2, 0.2))),
                                  "rotate": keys((0, 0), (1.5, 270))}},
                  slots={"band": {"color": band_in_out},
                         "rose": {"color": colors((0, "ffffffff"), (1.0, "ffffffff"), (1.5, "ffffff00"))}})
    return rig


def cutin_blood():
    rig = Rig()
    rig.bone("splat", x=0, y=0)
    rig.slot("splat", "splat", "splat", 900, 900, color="ffffff00")
    rig.animation("blood_animation", 1,
                  bones={"splat": {"scale": keys((0, (0.2, 0.2)), (0.25, (1.05, 1.05)), (0.4, (1, 1)))}},
                  slots={"splat": {"color": colors((0, "ffffffff"), (1, "ffffffff"))}})
    rig.animation("off", 0.5, slots={"splat": {"color": colors((0, "ffffffff"), (0.5, "ffffff00"))}})
    return rig


def cutin_character(tint):
    # A coloured panel with the character's silhouette slides in and stays.
    rig = Rig()
    rig.bone("panel", x=0, y=0)
    rig.bone("figure", parent="panel", x=-300, y=-40)
    rig.slot("panel", "panel", "square", 1920, 420, color=tint + "00")
    rig.slot("figure", "figure", "silhouette", 260, 520, color="ffffff00")
    rig.animation("animation", 1.5,
                  bones={"panel": {"translate": keys((0, (-1920, 0)), (0.3, (0, 0)))},
                         "figure": {"translate": keys((0, (-200, 0)), (1.5, (80, 0)))}},
                  slots={"panel": {"color": colors((0, tint + "e0"), (1.5, tint + "e0"))},
                         "figure": {"color": colors((0, "ffffffff"), (1.5, "ffffffff"))}})
    rig.animation("off", 0.5,
                  bones={"panel": {"translate": keys((0, (0, 0)), (0.5, (1920, 0)))}},
                  slots={"panel": {"color": colors((0, tint + "e0"), (0.5, tint + "00"))},
                         "figure": {"color": colors((0, "ffffffff"), (0.5, "ffffff00"))}})
    return rig


def memo_mark():
    # The notebook button's mark: a dot that bounces.
    rig = Rig()
    rig.bone("dot")
    rig.slot("dot", "dot", "disc", 24, 24, color="ff5050ff")
    rig.animation("animation", 1,
                  bones={"dot": {"translate": keys((0, (0, 0)), (0.25, (0, 12)), (0.5, (0, 0)), (1, (0, 0))),
                                 "scale": keys((0, (1.2, 0.8)), (0.1, (1, 1)), (0.5, (1.2, 0.8)), (0.6, (1, 1)))}})
    return rig


def room_background():
    # An animated background: a room with a slowly wandering light.
    rig = Rig()
    rig.bone("light", x=-300, y=200)
    rig.slot("room", "root", "room", 1920, 1080)
    rig.slot("light", "light", "light", 900, 900, color="ffe0a060")
    rig.animation("wait", 6,
                  bones={"light": {"translate": keys((0, (0, 0)), (3, (600, -150)), (6, (0, 0)))}},
                  slots={"light": {"color": colors((0, "ffe0a060"), (3, "ffe0a0a0"), (6, "ffe0a060"))}})
    return rig


def character():
    # A skeletal character breathing.
    rig = Rig()
    rig.bone("body", y=-300)
    rig.bone("head", parent="body", y=380)
    rig.slot("body", "body", "silhouette", 500, 1000, y=200)
    rig.animation("wait", 2,
                  bones={"body": {"scale": keys((0, (1, 1)), (1, (1.0, 1.02)), (2, (1, 1)))}})
    return rig


SKELETONS = {
    "title_petal": title_petal,
    "title_prompt": title_prompt,
    "gauge_point": gauge_point,
    "cutin_question": cutin_question,
    "cutin_blood": cutin_blood,
    "cutin_ch06": lambda: cutin_character("3050a0"),
    "cutin_ch39": lambda: cutin_character("a03050"),
    "memo_mark": memo_mark,
    "room_001_04_01": room_background,
    "character_demo": character,
}


def main():
    os.makedirs(IMAGES, exist_ok=True)
    os.makedirs(DATA, exist_ok=True)
    for name, (w, h, pixel) in pictures().items():
        write_png(os.path.join(IMAGES, name + ".png"), w, h, pixel)
    for name, make in SKELETONS.items():
        with open(os.path.join(DATA, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(make().json(), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
