#!/usr/bin/env python3
"""Draws the program's icons and writes them as PNG files next to this script.

Group 128, the application icon: an analyzer screen with a spectrum trace and its peak, at 48,
32, 24 and 16 pixels in 16 and in 256 colours, and at 256, 48, 32, 24 and 16 pixels in true
colour with alpha. Group 130, a document page with a trace, at 32 and 16 pixels in 16 and 256
colours. Only the standard library is used: run it again after changing a drawing.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SUPERSAMPLE = 4


def rounded_rect(x, y, x0, y0, x1, y1, r):
    """Coverage of a rounded rectangle at one sample point (1 inside, 0 outside)."""
    if x < x0 or x > x1 or y < y0 or y > y1:
        return 0.0
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return 1.0 if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else 0.0


def spectrum(x):
    """Level of the trace at x (0..1 across the screen), as a height in 0..1, with its slope."""
    def level(t):
        floor = 0.12 + 0.035 * math.sin(t * 47.0) + 0.02 * math.sin(t * 113.0 + 1.0)
        peak = 0.78 / (1.0 + ((t - 0.52) / 0.045) ** 2)
        return floor + peak
    h = 1e-4
    return level(x), (level(x + h) - level(x - h)) / (2 * h)


def analyzer(x, y, pixel):
    """The application icon at (x, y) in 0..1; `pixel` is one pixel in these units."""
    colour, alpha = (0, 0, 0), 0.0
    if rounded_rect(x, y, 0.03, 0.05, 0.97, 0.95, 0.12):
        colour, alpha = (76, 78, 84), 1.0
    sx0, sy0, sx1, sy1 = 0.11, 0.13, 0.89, 0.77
    if sx0 <= x <= sx1 and sy0 <= y <= sy1:
        colour = (10, 26, 44)
        for k in range(1, 4):
            gx = sx0 + (sx1 - sx0) * k / 4
            gy = sy0 + (sy1 - sy0) * k / 4
            if abs(x - gx) < max(0.006, pixel * 0.35) or abs(y - gy) < max(0.006, pixel * 0.35):
                colour = (36, 70, 98)
        t = (x - sx0) / (sx1 - sx0)
        level, slope = spectrum(t)
        ty = sy1 - 0.04 - level * (sy1 - sy0 - 0.1)
        slope_y = slope * (sy1 - sy0 - 0.1) / (sx1 - sx0)
        distance = abs(y - ty) / math.sqrt(1.0 + slope_y * slope_y)
        if distance < max(0.022, pixel * 0.6):
            colour = (70, 230, 120)
    for kx in (0.27, 0.45):
        if (x - kx) ** 2 + (y - 0.865) ** 2 < 0.045 ** 2:
            colour = (200, 204, 210)
    if 0.62 <= x <= 0.88 and 0.845 <= y <= 0.885:
        colour = (30, 34, 40)
    return colour, alpha


def document(x, y, pixel):
    """The second icon: a page with a folded corner and a trace on it."""
    x0, y0, x1, y1, fold = 0.16, 0.04, 0.84, 0.96, 0.22
    if not (x0 <= x <= x1 and y0 <= y <= y1) or (x > x1 - fold and y < y0 + (x - (x1 - fold))):
        return (0, 0, 0), 0.0
    edge = max(0.03, pixel)
    colour = (250, 250, 250)
    if x < x0 + edge or x > x1 - edge or y > y1 - edge or y < y0 + edge:
        colour = (90, 90, 90)
    if x > x1 - fold and y < y0 + fold and y > y0 + (x - (x1 - fold)) - edge:
        colour = (200, 200, 200) if abs(y - (y0 + (x - (x1 - fold)))) > edge else (90, 90, 90)
    if 0.24 <= x <= 0.76:
        level, _ = spectrum((x - 0.24) / 0.52)
        if abs(y - (0.8 - level * 0.45)) < max(0.03, pixel * 0.6):
            colour = (0, 150, 60)
    return colour, 1.0


def render(draw, size):
    """RGBA rows of `draw` at size x size pixels, supersampled."""
    rows = []
    pixel = 1.0 / size
    n = SUPERSAMPLE
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) / size
                    y = (py + (sy + 0.5) / n) / size
                    (cr, cg, cb), ca = draw(x, y, pixel)
                    r += cr * ca
                    g += cg * ca
                    b += cb * ca
                    a += ca
            if a > 0:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / (n * n))))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def vga_palette():
    """Index 0 is transparent; the others are the classic 16-colour set but dark magenta."""
    return [(0, 0, 0), (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128),
            (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
            (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def cube_palette():
    """Index 0 is transparent; then a 6x6x6 colour cube and 39 greys."""
    levels = [0, 51, 102, 153, 204, 255]
    colours = [(0, 0, 0)] + [(r, g, b) for r in levels for g in levels for b in levels]
    colours += [(round(i * 255 / 40),) * 3 for i in range(1, 40)]
    return colours


def quantize(rows, palette):
    def nearest(c):
        best, index = None, 1
        for i, p in enumerate(palette[1:], start=1):
            d = (c[0] - p[0]) ** 2 + (c[1] - p[1]) ** 2 + (c[2] - p[2]) ** 2
            if best is None or d < best:
                best, index = d, i
        return index
    return [[0 if a < 128 else nearest((r, g, b)) for (r, g, b, a) in row] for row in rows]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, size, bits, rows):
    if bits == 32:
        header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
        raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)
        extra = b""
    else:
        palette = vga_palette() if bits == 4 else cube_palette()
        indexes = quantize(rows, palette)
        header = struct.pack(">IIBBBBB", size, size, bits, 3, 0, 0, 0)
        packed = []
        for row in indexes:
            if bits == 4:
                row = row + [0] * (len(row) % 2)
                packed.append(b"\0" + bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2)))
            else:
                packed.append(b"\0" + bytes(row))
        raw = b"".join(packed)
        extra = chunk(b"PLTE", bytes(v for c in palette for v in c)) + chunk(b"tRNS", b"\0")
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as out:
        out.write(data)


def main():
    images = [("sweepdemo", analyzer, size, bits)
              for bits in (4, 8) for size in (48, 32, 24, 16)]
    images += [("sweepdemo", analyzer, size, 32) for size in (256, 48, 32, 24, 16)]
    images += [("document", document, size, bits) for bits in (4, 8) for size in (32, 16)]
    for name, draw, size, bits in images:
        write_png(os.path.join(HERE, f"{name}-{size}-{bits}.png"), size, bits, render(draw, size))


if __name__ == "__main__":
    main()
