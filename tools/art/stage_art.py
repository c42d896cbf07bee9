#!/usr/bin/env python3
"""Placeholder pictures of the stage and the hint bar, drawn with the
standard library only. Writes PNG files under assets/Resources/.

    python3 tools/art/stage_art.py [assets/Resources]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402


def png(path, w, h, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255."""
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(bytes(max(0, min(255, int(c))) for c in pixel(x, y)))
    pngfile.write_rows(path, w, h, rows)


def rounded_inside(x, y, w, h, r):
    """Signed distance-ish coverage (0..1) of a rounded rectangle."""
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, r - d + 0.5)), r - d


def panel(w, h, r, top, bottom, border, border_w, alpha):
    def px(x, y):
        cov, dist = rounded_inside(x, y, w, h, r)
        if cov <= 0:
            return (0, 0, 0, 0)
        edge = min(x + 0.5, y + 0.5, w - x - 0.5, h - y - 0.5)
        t = y / max(1, h - 1)
        col = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
        a = alpha
        near_edge = min(edge, dist if dist < r else edge)
        if near_edge < border_w:
            col = list(border)
            a = 255
        return (col[0], col[1], col[2], a * cov)
    return px


def solid(rgba):
    return lambda x, y: rgba


def circle(d, fill, ring):
    r = d / 2.0

    def px(x, y):
        dist = math.hypot(x + 0.5 - r, y + 0.5 - r)
        cov = max(0.0, min(1.0, r - dist))
        if cov <= 0:
            return (0, 0, 0, 0)
        col = ring if dist > r - 3 else fill
        return (col[0], col[1], col[2], 255 * cov)
    return px


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                             "Resources")
    stage = os.path.join(root, "Ui", "Stage")
    guide = os.path.join(root, "Ui", "Guide")
    # Fixed pictures of the stage.
    png(os.path.join(root, "Bg", "bg000.png"), 16, 16, solid((0, 0, 0, 0)))
    png(os.path.join(root, "Bg", "bg999.png"), 16, 16, solid((0, 0, 0, 255)))
    png(os.path.join(root, "Bg", "bg998.png"), 16, 16, solid((255, 255, 255, 255)))
    png(os.path.join(root, "Ch", "ch000.png"), 16, 16, solid((0, 0, 0, 0)))
    # System buttons: off and on faces.
    png(os.path.join(stage, "button.png"), 150, 54,
        panel(150, 54, 14, (52, 58, 88), (30, 34, 56), (150, 140, 110), 2, 235))
    png(os.path.join(stage, "button_on.png"), 150, 54,
        panel(150, 54, 14, (176, 130, 52), (120, 84, 30), (250, 224, 150), 2, 245))
    png(os.path.join(stage, "base_panel.png"), 16, 16, solid((255, 255, 255, 255)))
    # A stand-in face for the face window of test chapters.
    def face(x, y):
        cx, cy = 110, 96
        d = math.hypot((x - cx) / 0.85, y - cy)
        if y > 150 and math.hypot(x - cx, y - 240) < 100:
            return (70, 90, 140, 255)
        if d < 66:
            return (236, 206, 180, 255)
        if d < 80 and y < 100:
            return (60, 40, 36, 255)
        return (0, 0, 0, 0)
    png(os.path.join(stage, "face_test.png"), 220, 220, face)
    # Hint bar: the strip and one round key badge per button colour.
    png(os.path.join(guide, "bar.png"), 1920, 60, panel(1920, 60, 1, (10, 12, 24), (4, 6, 14), (60, 60, 80), 1, 220))
    badges = {
        "key_a": (190, 56, 56), "key_b": (200, 150, 40), "key_x": (52, 100, 200), "key_y": (60, 150, 80),
        "key_shoulder": (96, 96, 110), "key_dir": (80, 80, 96),
    }
    for name, colour in badges.items():
        png(os.path.join(guide, name + ".png"), 44, 44, circle(44, colour, (235, 235, 235)))
    png(os.path.join(guide, "key_wide.png"), 76, 44,
        panel(76, 44, 20, (96, 96, 110), (70, 70, 84), (235, 235, 235), 2, 255))


if __name__ == "__main__":
    main()
