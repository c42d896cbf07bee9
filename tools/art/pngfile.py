"""PNG writing for the art generators, with the standard library only."""
import os
import struct
import zlib


def write_rows(path, w, h, rows):
    """rows: the filtered scanlines (a 0 filter byte, then w RGBA pixels) as bytes."""

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def clamp8(v):
    return max(0, min(255, int(round(v))))


def write_pixels(path, w, h, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255 for integer pixel coordinates."""
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(bytes(clamp8(c) for c in pixel(x, y)))
    write_rows(path, w, h, rows)
