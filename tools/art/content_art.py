#!/usr/bin/env python3
"""Pictures of the demo story, drawn from the recipes in content/art/.

    content_art.py RECIPE_DIR OUT_RESOURCES_DIR

backgrounds.json: backgrounds as lists of shape operations in 1920 x 1080
layout units, drawn at half size and doubled (Bg/...).
characters.json: people as parameters of one figure drawing, each with a
body picture and expression overlays (Ch/...) and face-window close-ups
(Face/...). Also the notice backdrop (Init/fiction_base) that the text tool
letters. Standard library only.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_raster import Canvas, mix, rgba  # noqa: E402


# ---------------------------------------------------------------- backgrounds

def run_ops(cv, ops):
    for op in ops:
        kind = op["op"]
        if kind == "vgrad":
            cv.vgrad(op.get("x0", 0), op["y0"], op.get("x1", 1920), op["y1"], op["top"], op["bottom"])
        elif kind == "rect":
            cv.rect(op["x0"], op["y0"], op["x1"], op["y1"], op["col"])
        elif kind == "poly":
            cv.poly(op["pts"], op["col"])
        elif kind == "ellipse":
            cv.ellipse(op["cx"], op["cy"], op["rx"], op["ry"], op["col"])
        elif kind == "glow":
            cv.glow(op["cx"], op["cy"], op["rx"], op["ry"], op["col"], op.get("steps", 8))
        elif kind == "line":
            cv.line(op["x0"], op["y0"], op["x1"], op["y1"], op.get("w", 4), op["col"])
        elif kind == "grid":
            # Windows, tiles, shelves: a block repeated nx by ny times; "lit"
            # picks a second colour for a seeded share of the cells.
            rnd = random.Random(op.get("seed", 1))
            for j in range(op.get("ny", 1)):
                for i in range(op.get("nx", 1)):
                    x = op["x"] + i * op["dx"]
                    y = op["y"] + j * op.get("dy", 0)
                    col = op["col"]
                    if "lit" in op and rnd.random() < op.get("share", 0.5):
                        col = op["lit"]
                    cv.rect(x, y, x + op["w"], y + op["h"], col)
        elif kind == "stars":
            rnd = random.Random(op.get("seed", 7))
            for _ in range(op["n"]):
                x, y = rnd.uniform(0, 1920), rnd.uniform(0, op["ymax"])
                r = rnd.choice((1.5, 2, 2, 3))
                cv.rect(x, y, x + r, y + r, mix(op["col"], "#00000000", rnd.uniform(0, 0.6)))
        elif kind == "clock":
            clock(cv, op["cx"], op["cy"], op["r"], op.get("rim", "#7A5A2E"), op.get("face", "#F2EAD2"),
                  op.get("h", 10), op.get("m", 10))
        elif kind == "rain":
            rnd = random.Random(op.get("seed", 3))
            for _ in range(op["n"]):
                x, y = rnd.uniform(0, 1920), rnd.uniform(0, 1080)
                cv.line(x, y, x - 8, y + 40, 2, op["col"])
        else:
            raise SystemExit("unknown background operation: " + kind)


def clock(cv, cx, cy, r, rim, face, hour, minute):
    cv.ellipse(cx, cy + r * 0.06, r * 1.08, r * 1.08, "#00000060")
    cv.ellipse(cx, cy, r, r, rim)
    cv.ellipse(cx, cy, r * 0.86, r * 0.86, face)
    for k in range(12):
        a = k * math.pi / 6
        cv.ellipse(cx + math.sin(a) * r * 0.72, cy - math.cos(a) * r * 0.72, r * 0.05, r * 0.05, "#3A2A1A")
    am = minute / 60 * 2 * math.pi
    ah = (hour % 12 + minute / 60) / 12 * 2 * math.pi
    cv.line(cx, cy, cx + math.sin(ah) * r * 0.45, cy - math.cos(ah) * r * 0.45, max(2, r * 0.08), "#2A1A10")
    cv.line(cx, cy, cx + math.sin(am) * r * 0.68, cy - math.cos(am) * r * 0.68, max(2, r * 0.05), "#2A1A10")
    cv.ellipse(cx, cy, r * 0.07, r * 0.07, "#8A1A1A")


def background(recipe, path):
    w, h = recipe.get("w", 1920), recipe.get("h", 1080)
    cv = Canvas(w // 2, h // 2, (0, 0, 0, 255), scale=0.5)
    run_ops(cv, recipe["ops"])
    if recipe.get("plain"):
        cv.upscale2().save(path, rgb=True)
        return
    # A soft vignette gives the rooms and streets some depth.
    for i in range(10):
        a = 8
        cv.rect(0, i * 12, 1920, i * 12 + 12, (0, 0, 0, a * (10 - i) // 2))
        cv.rect(0, 1080 - i * 12 - 12, 1920, 1080 - i * 12, (0, 0, 0, a * (10 - i) // 2))
    cv.upscale2().save(path, rgb=True)


# ----------------------------------------------------------------- characters
# A figure in a 450 x 500 design box, head centred near (225, 130).

def figure(cv, p, with_face=True):
    skin, hair, coat, inner = p["skin"], p["hair"], p["coat"], p["inner"]
    style = p["style"]
    dark = mix(coat, "#000000", 0.35)
    # Long hair falls behind the shoulders.
    if style in ("long", "ponytail"):
        cv.ellipse(225, 200, 92, 150, mix(hair, "#000000", 0.15))
        cv.rect(133, 200, 317, 330, mix(hair, "#000000", 0.15))
    # Body: shoulders and coat, by build.
    bw = p.get("build", 1.0)
    sh = 120 * bw
    cv.poly([(225 - sh, 500), (225 - sh * 0.95, 300), (225 - sh * 0.55, 232), (225 + sh * 0.55, 232),
             (225 + sh * 0.95, 300), (225 + sh, 500)], coat)
    cv.poly([(225 - 34, 232), (225 + 34, 232), (225 + 20, 500), (225 - 20, 500)], inner)
    # Lapels.
    cv.poly([(225 - 40, 232), (225 - 6, 330), (225 - 28, 350), (225 - 62, 250)], dark)
    cv.poly([(225 + 40, 232), (225 + 6, 330), (225 + 28, 350), (225 + 62, 250)], dark)
    if p.get("apron"):
        cv.poly([(225 - 70, 300), (225 + 70, 300), (225 + 85, 500), (225 - 85, 500)], p["apron"])
        cv.rect(225 - 70, 300, 225 + 70, 308, mix(p["apron"], "#000000", 0.3))
    if p.get("scarf"):
        cv.poly([(225 - 52, 222), (225 + 52, 222), (225 + 44, 252), (225 - 44, 252)], p["scarf"])
        cv.poly([(225 + 18, 240), (225 + 44, 240), (225 + 52, 330), (225 + 28, 334)], p["scarf"])
    if p.get("tie"):
        cv.poly([(225 - 8, 236), (225 + 8, 236), (225 + 14, 320), (225, 336), (225 - 14, 320)], p["tie"])
    # Arms at the sides.
    cv.poly([(225 - sh * 0.95, 300), (225 - sh * 1.05, 470), (225 - sh * 0.78, 480), (225 - sh * 0.72, 320)], dark)
    cv.poly([(225 + sh * 0.95, 300), (225 + sh * 1.05, 470), (225 + sh * 0.78, 480), (225 + sh * 0.72, 320)], dark)
    # Neck, hair behind the head, head, then the fringe in front.
    cv.rect(225 - 20, 180, 225 + 20, 236, mix(skin, "#000000", 0.12))
    if style == "bob":
        cv.ellipse(225, 118, 76, 72, hair)
        cv.rect(150, 118, 300, 192, hair)
    elif style in ("long", "ponytail"):
        cv.ellipse(225, 112, 74, 66, hair)
    elif style == "short":
        cv.ellipse(225, 104, 68, 56, hair)
    cv.ellipse(163, 138, 9, 16, mix(skin, "#000000", 0.08))
    cv.ellipse(287, 138, 9, 16, mix(skin, "#000000", 0.08))
    cv.ellipse(225, 132, 62, 74, skin)
    if style == "bob":
        cv.ellipse(225, 82, 66, 30, hair)
        cv.poly([(162, 86), (200, 86), (186, 110), (166, 124)], hair)
        cv.poly([(288, 86), (240, 86), (262, 108), (284, 122)], hair)
    elif style in ("long", "ponytail"):
        cv.ellipse(225, 80, 64, 28, hair)
        cv.poly([(166, 84), (226, 84), (196, 106), (166, 118)], hair)
        cv.poly([(160, 100), (168, 250), (184, 250), (172, 120)], hair)
        cv.poly([(290, 100), (282, 250), (266, 250), (278, 120)], hair)
    elif style == "bald":
        cv.ellipse(166, 128, 14, 30, hair)
        cv.ellipse(284, 128, 14, 30, hair)
    elif style == "short":
        cv.ellipse(225, 78, 64, 26, hair)
        cv.poly([(170, 84), (280, 84), (272, 100), (178, 100)], hair)
    if p.get("beard"):
        cv.poly([(175, 150), (275, 150), (262, 196), (225, 214), (188, 196)], p["beard"])
    if p.get("hat") == "beret":
        cv.ellipse(238, 70, 76, 28, p["hatcol"])
        cv.rect(256, 36, 262, 48, p["hatcol"])
    elif p.get("hat") == "fedora":
        cv.ellipse(225, 78, 108, 18, p["hatcol"])
        cv.poly([(172, 78), (180, 26), (270, 26), (278, 78)], p["hatcol"])
        cv.rect(176, 62, 274, 74, mix(p["hatcol"], "#000000", 0.4))
    if with_face:
        features(cv, p, "normal")


def features(cv, p, expr):
    skin = p["skin"]
    ink = "#2A1C18"
    eye = p.get("eyes", "#3A2A22")
    cy = 134
    if expr != "normal":
        # The overlay repaints the face area before drawing its own features.
        cv.ellipse(225, 146, 52, 38, skin)
        cv.rect(176, 108, 274, 128, skin)
    brow = {"normal": 0, "smile": -3, "surprised": -10, "worried": 6}[expr]
    tilt = {"normal": 0, "smile": 0, "surprised": 0, "worried": -6}[expr]
    if p.get("style") != "bald" or True:
        cv.line(190, 114 + brow - tilt, 214, 114 + brow, 4, ink)
        cv.line(236, 114 + brow, 260, 114 + brow - tilt, 4, ink)
    if p.get("glasses"):
        for x in (202, 248):
            cv.ellipse(x, cy, 17, 15, "#303030")
            cv.ellipse(x, cy, 14, 12, mix(skin, "#FFFFFF", 0.2))
        cv.line(219, cy, 231, cy, 3, "#303030")
    if expr == "smile":
        cv.line(192, cy, 202, cy - 6, 4, ink)
        cv.line(202, cy - 6, 212, cy, 4, ink)
        cv.line(238, cy, 248, cy - 6, 4, ink)
        cv.line(248, cy - 6, 258, cy, 4, ink)
    else:
        r = 9 if expr == "surprised" else 7
        cv.ellipse(202, cy, r, r + 2, "#FFFFFF")
        cv.ellipse(248, cy, r, r + 2, "#FFFFFF")
        cv.ellipse(202, cy + 1, r * 0.6, r * 0.7, eye)
        cv.ellipse(248, cy + 1, r * 0.6, r * 0.7, eye)
    # Nose and blush.
    cv.line(225, 142, 221, 158, 3, mix(skin, "#000000", 0.25))
    if p.get("blush"):
        cv.ellipse(190, 160, 11, 5, "#E0808060")
        cv.ellipse(260, 160, 11, 5, "#E0808060")
    mouth = "#7A3A30"
    if p.get("beard"):
        mouth = "#5A2A20"
    if expr == "smile":
        cv.ellipse(225, 176, 16, 8, mouth)
        cv.rect(205, 166, 245, 176, p["beard"] if p.get("beard") else skin)
    elif expr == "surprised":
        cv.ellipse(225, 178, 8, 11, mouth)
    elif expr == "worried":
        cv.line(212, 180, 225, 175, 3, mouth)
        cv.line(225, 175, 238, 180, 3, mouth)
    else:
        cv.line(213, 177, 237, 177, 3, mouth)


EXPRESSIONS = ["smile", "surprised", "worried"]


def character(p, res):
    body = Canvas(450, 500)
    figure(body, p)
    body.upscale2().save(os.path.join(res, "Ch", p["file"] + ".png"))
    for e in EXPRESSIONS:
        ov = Canvas(450, 500)
        features(ov, p, e)
        ov.upscale2().save(os.path.join(res, "Ch", "%s_%s.png" % (p["file"], e)))
    # Face-window close-ups: the head framed on a tinted card.
    for e in ["normal"] + EXPRESSIONS:
        cv = Canvas(220, 220, rgba(p.get("card", "#304060")), scale=1.15, ox=225 - 110 / 1.15, oy=132 - 110 / 1.15)
        cv.vgrad(cv.ox, cv.oy, cv.ox + 220 / 1.15, cv.oy + 220 / 1.15, p.get("card", "#304060"),
                 mix(p.get("card", "#304060"), "#000000", 0.5))
        figure(cv, p, with_face=False)
        features(cv, p, e) if e != "normal" else features(cv, p, "normal")
        frame(cv)
        cv.save(os.path.join(res, "Face", "%s_%s.png" % (p["file"].replace("ch", "face"), e)))
    memo = os.path.join(res, "Memo", "Ch", p["file"].replace("ch", "mc"))
    portrait(p, 180, 180, 0.8, "#8A7A5A", memo + ".png")
    portrait(p, 180, 180, 0.8, "#F0D890", memo + "_on.png")
    portrait(p, 360, 440, 1.1, "#E8D8B0", memo + "_b.png")


def portrait(p, w, h, scale, border, path):
    """A notebook portrait: the head and shoulders on the person's card."""
    card = p.get("card", "#304060")
    cv = Canvas(w, h, rgba(card), scale=scale, ox=225 - w / 2 / scale, oy=150 - h * 0.42 / scale)
    cv.vgrad(cv.ox, cv.oy, cv.ox + w / scale, cv.oy + h / scale, mix(card, "#FFFFFF", 0.15), mix(card, "#000000", 0.45))
    figure(cv, p)
    edge = max(3, w // 40)
    for y in range(h):
        if y < edge or y >= h - edge:
            cv.span(y, 0, w, border)
        else:
            cv.span(y, 0, edge, border)
            cv.span(y, w - edge, w, border)
    cv.save(path)


def frame(cv):
    w, h = cv.w, cv.h
    for y in range(h):
        if y < 6 or y >= h - 6:
            cv.span(y, 0, w, "#E8D8B0")
        else:
            cv.span(y, 0, 6, "#E8D8B0")
            cv.span(y, w - 6, w, "#E8D8B0")


def fiction_base(res):
    cv = Canvas(960, 540, (0, 0, 0, 255), scale=0.5)
    cv.vgrad(0, 0, 1920, 1080, "#0C0E16", "#1A1420")
    cv.glow(960, 540, 900, 420, "#40365060", 10)
    cv.rect(560, 300, 1360, 304, "#B89A6070")
    cv.rect(560, 776, 1360, 780, "#B89A6070")
    clock(cv, 960, 200, 46, "#6A5A3A", "#1E1A22", 3, 10)
    cv.upscale2().save(os.path.join(res, "Init", "fiction_base.png"), rgb=True)


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: content_art.py RECIPE_DIR OUT_RESOURCES_DIR")
    src, res = sys.argv[1], sys.argv[2]
    with open(os.path.join(src, "backgrounds.json"), encoding="utf-8") as f:
        bgs = json.load(f)
    for name, recipe in bgs.items():
        background(recipe, os.path.join(res, recipe.get("path", "Bg/" + name) + ".png"))
    with open(os.path.join(src, "characters.json"), encoding="utf-8") as f:
        chars = json.load(f)
    for p in chars:
        character(p, res)
    fiction_base(res)


if __name__ == "__main__":
    main()
