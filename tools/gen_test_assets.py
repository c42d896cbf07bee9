#!/usr/bin/env python3
"""Writes the small test pictures of the UI and render tests into
assets/Resources/Test/ (standard library only). Run from the source root."""
import os
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def quadrants(x, y):
    # 64 x 64: red top-left, green top-right, blue bottom-left, white bottom-right.
    left, top = x < 32, y < 32
    if top and left:
        return (255, 0, 0, 255)
    if top:
        return (0, 255, 0, 255)
    if left:
        return (0, 0, 255, 255)
    return (255, 255, 255, 255)


def main():
    out = os.path.join("assets", "Resources", "Test")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "UiQuadrants.png"), 64, 64, quadrants)
    write_png(os.path.join(out, "UiHalfWhite.png"), 16, 16, lambda x, y: (255, 255, 255, 128))
    write_png(os.path.join(out, "UiButton.png"), 32, 16, lambda x, y: (200, 200, 200, 255))


if __name__ == "__main__":
    main()
