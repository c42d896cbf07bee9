"""A small raster canvas for the demo content's pictures: span fills,
polygons, ellipses, gradients and alpha blending, written with the standard
library only. Shapes are filled one scanline span at a time with slice
assignment (and bytes.translate for blending), so a full background takes a
fraction of a second without per-pixel Python loops."""
import math
import os
import re
import struct
import zlib


def _blend_table(value, alpha):
    a = max(0.0, min(1.0, alpha))
    return bytes(int(round(c * (1 - a) + value * a)) for c in range(256))


class Canvas:
    """RGBA picture; coordinates are design units multiplied by `scale`."""

    def __init__(self, w, h, fill=(0, 0, 0, 0), scale=1.0, ox=0.0, oy=0.0):
        self.w, self.h = w, h
        self.buf = bytearray(bytes(_rgba(fill)) * (w * h))
        self.scale, self.ox, self.oy = scale, ox, oy
        self._tables = {}

    # Design coordinates to pixels.
    def tx(self, x):
        return (x - self.ox) * self.scale

    def ty(self, y):
        return (y - self.oy) * self.scale

    def span(self, y, x0, x1, col):
        """Fill pixels x0 <= x < x1 of row y with col (RGBA; alpha < 255 blends)."""
        if y < 0 or y >= self.h:
            return
        x0 = max(0, int(round(x0)))
        x1 = min(self.w, int(round(x1)))
        if x1 <= x0:
            return
        col = _rgba(col)
        off = (y * self.w + x0) * 4
        n = x1 - x0
        if col[3] >= 255:
            self.buf[off:off + n * 4] = bytes(col) * n
            return
        if col[3] <= 0:
            return
        a = col[3] / 255.0
        for c in range(3):
            key = (col[c], col[3])
            t = self._tables.get(key)
            if t is None:
                t = self._tables[key] = _blend_table(col[c], a)
            sl = slice(off + c, off + n * 4, 4)
            self.buf[sl] = self.buf[sl].translate(t)
        # Coverage: alpha grows towards opaque.
        key = ("a", col[3])
        t = self._tables.get(key)
        if t is None:
            t = self._tables[key] = _blend_table(255, a)
        sl = slice(off + 3, off + n * 4, 4)
        self.buf[sl] = self.buf[sl].translate(t)

    def rect(self, x0, y0, x1, y1, col):
        py0, py1 = int(round(self.ty(y0))), int(round(self.ty(y1)))
        px0, px1 = self.tx(x0), self.tx(x1)
        for y in range(max(0, py0), min(self.h, py1)):
            self.span(y, px0, px1, col)

    def vgrad(self, x0, y0, x1, y1, top, bottom):
        py0, py1 = int(round(self.ty(y0))), int(round(self.ty(y1)))
        px0, px1 = self.tx(x0), self.tx(x1)
        top, bottom = _rgba(top), _rgba(bottom)
        n = max(1, py1 - py0 - 1)
        for y in range(max(0, py0), min(self.h, py1)):
            t = (y - py0) / n
            self.span(y, px0, px1, tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(4)))

    def poly(self, pts, col):
        pts = [(self.tx(x), self.ty(y)) for x, y in pts]
        ys = [p[1] for p in pts]
        y0, y1 = max(0, int(math.floor(min(ys)))), min(self.h - 1, int(math.ceil(max(ys))))
        n = len(pts)
        for y in range(y0, y1 + 1):
            yc = y + 0.5
            xs = []
            for i in range(n):
                ax, ay = pts[i]
                bx, by = pts[(i + 1) % n]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                self.span(y, xs[i], xs[i + 1], col)

    def ellipse(self, cx, cy, rx, ry, col, y_from=None, y_to=None):
        cx, cy, rx, ry = self.tx(cx), self.ty(cy), rx * self.scale, ry * self.scale
        if rx <= 0 or ry <= 0:
            return
        lo = int(math.floor(cy - ry)) if y_from is None else int(self.ty(y_from))
        hi = int(math.ceil(cy + ry)) if y_to is None else int(self.ty(y_to))
        for y in range(max(0, lo), min(self.h, hi + 1)):
            d = (y + 0.5 - cy) / ry
            if abs(d) >= 1:
                continue
            hw = rx * math.sqrt(1 - d * d)
            self.span(y, cx - hw, cx + hw, col)

    def glow(self, cx, cy, rx, ry, col, steps=8):
        """Soft light: concentric ellipses of low alpha."""
        col = _rgba(col)
        for i in range(steps):
            f = 1 - i / steps
            self.ellipse(cx, cy, rx * f, ry * f, col[:3] + (max(1, col[3] // steps),))

    def line(self, x0, y0, x1, y1, width, col):
        dx, dy = x1 - x0, y1 - y0
        d = math.hypot(dx, dy) or 1
        nx, ny = -dy / d * width / 2, dx / d * width / 2
        self.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], col)

    def bleed(self):
        """Gives every fully transparent pixel next to a visible one (left,
        right, above or below) that neighbour's colour; alpha stays 0.
        Blending onto transparent black leaves those pixels black, and a
        scaled sprite samples them into its edge: a dark fringe around every
        shape drawn over another picture."""
        w, h, buf = self.w, self.h, self.buf
        alpha = bytes(buf[3::4])
        src = bytes(buf)

        def take(i, j):
            buf[i * 4:i * 4 + 3] = src[j * 4:j * 4 + 3]

        # Runs of transparent pixels along rows, then along columns; the
        # pixels at a run's ends take the colour beyond them.
        for y in range(h):
            row = alpha[y * w:(y + 1) * w]
            for m in _ZERO_RUNS.finditer(row):
                if m.start() > 0:
                    take(y * w + m.start(), y * w + m.start() - 1)
                if m.end() < w:
                    take(y * w + m.end() - 1, y * w + m.end())
        for x in range(w):
            col = alpha[x::w]
            for m in _ZERO_RUNS.finditer(col):
                if m.start() > 0:
                    take(m.start() * w + x, (m.start() - 1) * w + x)
                if m.end() < h:
                    take((m.end() - 1) * w + x, m.end() * w + x)

    def upscale2(self):
        """Twice the size, each pixel doubled (rows built by slice copies)."""
        w, h = self.w, self.h
        out = Canvas(w * 2, h * 2)
        src = self.buf
        rowlen = w * 8
        for y in range(h):
            row = src[y * w * 4:(y + 1) * w * 4]
            wide = bytearray(rowlen)
            for c in range(4):
                wide[c::8] = row[c::4]
                wide[4 + c::8] = row[c::4]
            o = y * 2 * rowlen
            out.buf[o:o + rowlen] = wide
            out.buf[o + rowlen:o + 2 * rowlen] = wide
        return out

    def save(self, path, rgb=False):
        w, h = self.w, self.h
        raw = bytearray()
        if rgb:
            for y in range(h):
                row = self.buf[y * w * 4:(y + 1) * w * 4]
                out = bytearray(w * 3)
                for c in range(3):
                    out[c::3] = row[c::4]
                raw.append(0)
                raw += out
        else:
            self.bleed()
            stride = w * 4
            for y in range(h):
                raw.append(0)
                raw += self.buf[y * stride:(y + 1) * stride]
        write_png(path, w, h, bytes(raw), 2 if rgb else 6)


_ZERO_RUNS = re.compile(b"\x00+")


def write_png(path, w, h, raw, colour_type):
    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 3))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(png)
    os.replace(tmp, path)


def _rgba(c):
    if isinstance(c, str):
        s = c.lstrip("#")
        v = [int(s[i:i + 2], 16) for i in range(0, len(s), 2)]
        return tuple(v) if len(v) == 4 else tuple(v) + (255,)
    c = tuple(int(v) for v in c)
    return c if len(c) == 4 else c + (255,)


def rgba(c):
    return _rgba(c)


def mix(a, b, t):
    a, b = _rgba(a), _rgba(b)
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(4))
