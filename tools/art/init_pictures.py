#!/usr/bin/env python3
"""Pictures of the start-up scene, standard library only.

    python3 tools/art/init_pictures.py [OUT_DIR]   (default: the current folder)

Writes OUT_DIR/logo.png, the ground of the scene's own first picture: the
emblem on a night-blue ground. The title is lettered onto it in the game's
font with the content build's lettering tool:

    build/tools/content_text FONT OUT_DIR/logo.png assets/Resources/Init/logo.png \
        72 960 682 "#D6B268" "止まった懐中時計" 30 960 822 "#9E9990" "ミステリーアドベンチャー"

(The notice picture Init/fiction comes with the demo content.)
"""
import math
import os
import struct
import sys
import zlib

W, H = 1920, 1080
GOLD = (214, 178, 104)


def write_png(path, w, h, rows):
    """rows: list of bytearrays of RGB triples."""
    raw = bytearray()
    for r in rows:
        raw.append(0)
        raw.extend(r)

    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t + 0.5) for i in range(3))


def ground(x, y, inner, outer):
    d = math.hypot((x - W / 2) / (W / 2), (y - H / 2) / (H / 2))
    return mix(inner, outer, d / 1.2)


def coverage(dist, width):
    """Antialiased band of half-width `width` around a distance of 0."""
    return max(0.0, min(1.0, width + 0.5 - abs(dist)))


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def logo():
    cx, cy, r = W / 2, H / 2 - 170, 110
    hx0, hy0 = cx + r * math.cos(math.radians(45)), cy + r * math.sin(math.radians(45))
    hx1, hy1 = hx0 + 90, hy0 + 90
    rows = []
    for y in range(H):
        row = bytearray()
        for x in range(W):
            c = ground(x, y, (28, 36, 64), (6, 8, 16))
            # Lens ring, a faint glass fill and a highlight arc.
            d = math.hypot(x - cx, y - cy)
            if d < r - 10:
                c = mix(c, (70, 96, 140), 0.18)
                if d > r - 40 and x < cx and y < cy:
                    c = mix(c, (235, 240, 250), 0.25 * coverage(d - (r - 28), 6))
            c = mix(c, GOLD, coverage(d - r, 7))
            # Handle.
            c = mix(c, GOLD, coverage(seg_dist(x, y, hx0 + 8, hy0 + 8, hx1, hy1), 14))
            # Rules above and below the word mark's place.
            for ry in (H / 2 + 140, H / 2 + 260):
                if abs(x - cx) < 360:
                    fade = 1 - abs(x - cx) / 360
                    c = mix(c, GOLD, coverage(y - ry, 1.0) * fade)
            row.extend(c)
        rows.append(row)
    return rows


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "logo.png"), W, H, logo())


if __name__ == "__main__":
    main()
