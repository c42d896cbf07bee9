#!/usr/bin/env python3
"""Draws the stage's sample backgrounds and characters (standard library only).

Backgrounds are 1920 x 1080 (what the stage shows at native size): bands of
colour with a frame, so a wipe's edge and a slide's offset show in a
screenshot. Characters are 600 x 900 silhouettes; expressions are the face
part alone, drawn over the body. Everything is flat colour and compresses to
a few kilobytes.
"""
import os
import struct
import sys
import zlib


def png(path, w, h, rows):
    raw = b"".join(b"\x00" + r for r in rows)
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def background(path, top, bottom, mark):
    w, h = 1920, 1080
    rows = []
    for y in range(h):
        c = top if y < h // 2 else bottom
        px = bytes(c) + b"\xff"
        row = bytearray(px * w)
        # A frame 24 pixels wide and a square mark in the centre.
        if y < 24 or y >= h - 24:
            row = bytearray(bytes(mark) + b"\xff") * w
        else:
            for x in list(range(24)) + list(range(w - 24, w)):
                row[x * 4:x * 4 + 4] = bytes(mark) + b"\xff"
            if 440 <= y < 640:
                for x in range(860, 1060):
                    row[x * 4:x * 4 + 4] = bytes(mark) + b"\xff"
        rows.append(bytes(row))
    png(path, w, h, rows)


def character(path, body, face_only=False, face=(250, 220, 200)):
    w, h = 600, 900
    rows = []
    for y in range(h):
        row = bytearray(b"\x00\x00\x00\x00" * w)
        for x in range(w):
            dx, dy = x - 300, y - 200
            in_head = dx * dx + dy * dy < 130 * 130
            in_body = y >= 330 and abs(dx) < 60 + (y - 330) * 0.35
            if in_head:
                eye = y in range(180, 205) and (abs(dx + 50) < 14 or abs(dx - 50) < 14)
                row[x * 4:x * 4 + 4] = bytes((40, 40, 60) if eye else face) + b"\xff"
            elif in_body and not face_only:
                row[x * 4:x * 4 + 4] = bytes(body) + b"\xff"
        rows.append(bytes(row))
    png(path, w, h, rows)


def main(out):
    bg = os.path.join(out, "Bg")
    ch = os.path.join(out, "Ch")
    background(os.path.join(bg, "test_bg01.png"), (70, 110, 170), (40, 70, 120), (230, 230, 240))
    background(os.path.join(bg, "test_bg02.png"), (200, 140, 60), (150, 90, 30), (30, 30, 30))
    background(os.path.join(bg, "test_bg03.png"), (60, 150, 80), (30, 100, 50), (240, 220, 60))
    character(os.path.join(ch, "test_ch01.png"), (200, 60, 60))
    character(os.path.join(ch, "test_ch02.png"), (60, 160, 200))
    character(os.path.join(ch, "test_ch03.png"), (120, 200, 90))
    character(os.path.join(ch, "test_ex01.png"), (0, 0, 0), face_only=True, face=(255, 180, 180))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Resources"))
