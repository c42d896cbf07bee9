#!/usr/bin/env python3
"""Placeholder pictures of the message window and the text log window.

Writes PNGs under assets/Resources/Ui/Message/ and Ui/TextLog/ with the
standard library only. Run from the repository root:

    python3 tools/art/message_art.py
"""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "assets", "Resources", "Ui")


def write_png(path, w, h, pixel):
    """pixel(x, y) -> (r, g, b, a), 0..255; y = 0 is the top row."""
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(bytes(pixel(x, y)))
    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def rounded(w, h, radius, x, y):
    """Signed distance-ish coverage (0..1) of a rounded rectangle."""
    cx = min(max(x + 0.5, radius), w - radius)
    cy = min(max(y + 0.5, radius), h - radius)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, radius - d + 0.5)), radius - d


def panel(w, h, radius, fill_top, fill_bottom, border, border_w, alpha):
    def px(x, y):
        cov, inside = rounded(w, h, radius, x, y)
        if cov <= 0:
            return (0, 0, 0, 0)
        t = y / max(1, h - 1)
        col = [int(fill_top[i] + (fill_bottom[i] - fill_top[i]) * t) for i in range(3)]
        a = alpha
        edge = min(x, y, w - 1 - x, h - 1 - y)
        if inside < border_w or edge < border_w:
            col = list(border)
            a = 255
        return (col[0], col[1], col[2], int(a * cov))
    return px


def main():
    msg = os.path.join(RES, "Message")
    log = os.path.join(RES, "TextLog")
    # Message window: a deep navy band with a pale rim, translucent.
    write_png(os.path.join(msg, "window.png"), 1920, 300,
              panel(1920, 300, 28, (18, 28, 58), (8, 12, 30), (190, 205, 235), 3, 215))
    # Name plate over the window's upper-left edge.
    write_png(os.path.join(msg, "nameplate.png"), 440, 72,
              panel(440, 72, 18, (60, 84, 140), (30, 44, 86), (230, 236, 250), 3, 235))
    # Page prompt: a downward triangle in warm white with a dark rim.
    def prompt(x, y):
        w = 48
        cx = x + 0.5 - w / 2
        top, bottom = 10, 40
        yy = y + 0.5
        if yy < top or yy > bottom:
            return (0, 0, 0, 0)
        half = (bottom - yy) / (bottom - top) * 18
        d = half - abs(cx)
        if d <= -1:
            return (0, 0, 0, 0)
        a = int(255 * max(0.0, min(1.0, d + 0.5)))
        rim = d < 3 or yy < top + 3
        return (40, 30, 10, a) if rim else (255, 236, 170, a)
    write_png(os.path.join(msg, "prompt.png"), 48, 48, prompt)
    # Guide strip along the bottom edge, under the control hints.
    write_png(os.path.join(msg, "guide.png"), 1920, 54,
              lambda x, y: (0, 0, 0, 150 if y > 1 else 220))
    # The face window before a face is set: nothing to see.
    write_png(os.path.join(msg, "face_blank.png"), 4, 4, lambda x, y: (0, 0, 0, 0))

    # Text log: the backdrop panel, the scroll handle and the close button.
    write_png(os.path.join(log, "backdrop.png"), 1600, 1000,
              panel(1600, 1000, 32, (10, 16, 36), (4, 6, 18), (150, 165, 200), 3, 235))
    write_png(os.path.join(log, "handle.png"), 28, 96,
              panel(28, 96, 13, (235, 238, 248), (200, 206, 224), (255, 255, 255), 1, 255))
    def close(x, y):
        cov, inside = rounded(72, 72, 36, x, y)
        if cov <= 0:
            return (0, 0, 0, 0)
        cx, cy = x + 0.5 - 36, y + 0.5 - 36
        d = min(abs(cx - cy), abs(cx + cy)) / math.sqrt(2)
        on_cross = d < 4 and max(abs(cx), abs(cy)) < 18
        if on_cross:
            return (255, 255, 255, int(255 * cov))
        if inside < 3:
            return (220, 228, 245, int(255 * cov))
        return (40, 52, 92, int(235 * cov))
    write_png(os.path.join(log, "close.png"), 72, 72, close)
    return 0


if __name__ == "__main__":
    sys.exit(main())
