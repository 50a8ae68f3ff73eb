#!/usr/bin/env python3
"""Draws the program's pictures: a roller coaster on a summer day.

Writes, into src/app/resources:
  bitmap138.png   250 x 250, the main window's picture
  icon128.png     32 x 32, the window and About box icon (16 colours)
  icon128-16.png  16 x 16, the small icon (16 colours)

Only the standard library is used: the scene is drawn into a pixel buffer and written as PNG
through zlib. Run it again after changing the drawing; the output is the same on every run.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources")

# The 16 colours of the classic VGA palette, for the icons.
VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


class Canvas:
    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.pixels = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        steps = max(1, int(math.hypot(x1 - x0, y1 - y0) * 2))
        for i in range(steps + 1):
            t = i / steps
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, colour)

    def rect(self, x, y, w, h, colour):
        for yy in range(int(y), int(y + h)):
            for xx in range(int(x), int(x + w)):
                self.put(xx, yy, colour)


def track_points(scale):
    """The centre line of the track in a 250 x 250 frame, scaled."""
    pts = []
    # Station and lift hill.
    for i in range(0, 21):
        x = i * 3.5
        pts.append((x, 200 - (i / 20) ** 1.2 * 160))
    # First drop into a valley.
    for i in range(1, 21):
        t = i / 20
        pts.append((70 + 40 * t, 40 + 150 * (1 - math.cos(math.pi * t)) / 2))
    # Vertical loop.
    cx, cy, r = 135, 152, 38
    for i in range(0, 41):
        a = math.pi / 2 - 2 * math.pi * i / 40 * 0.97
        pts.append((cx + r * math.cos(a) + i * 0.5, cy + r * math.sin(a)))
    # A camel-back hill and the run home.
    start = pts[-1]
    for i in range(1, 31):
        t = i / 30
        x = start[0] + (250 - start[0]) * t
        y = start[1] + (200 - start[1]) * t - 70 * math.sin(math.pi * t)
        pts.append((x, y))
    return [(x * scale, y * scale) for x, y in pts]


def draw_scene(size, detail):
    """The picture (detail) or, drawn large and then reduced, the icon in palette colours."""
    s = size / 250
    if detail:
        sky_top, sky_low = (70, 130, 220), (190, 225, 255)
        sun, grass, support, rail = (255, 220, 60), (60, 160, 60), (150, 150, 160), (200, 20, 30)
    else:
        sky_top = sky_low = VGA[14]
        sun, grass, support, rail = VGA[11], VGA[2], VGA[8], VGA[9]
    # Widths in pixels of the finished picture: an icon needs bold strokes to stay visible.
    px = 1 if detail else size / (32 if size > 128 else 16)
    c = Canvas(size, size, sky_low)
    for y in range(size):
        t = y / size
        colour = tuple(int(a + (b - a) * min(1, t * 1.3)) for a, b in zip(sky_top, sky_low))
        for x in range(size):
            c.pixels[y][x] = colour
    c.disc(205 * s, 45 * s, 22 * s, sun)
    if detail:
        for cx, cy in ((40, 35), (58, 30), (75, 38), (150, 70), (166, 64)):
            c.disc(cx * s, cy * s, 11 * s, (250, 250, 250))
    ground_y = 205 * s
    c.rect(0, ground_y, size, size - ground_y, grass)
    if detail:
        for i in range(0, size, 12):
            c.rect(i, ground_y + 12 * s, 6, 3 * s, (40, 130, 40))
        # A path to the station.
        c.rect(0, 222 * s, size, 8 * s, (200, 180, 140))
    pts = track_points(s)
    step = 4 if detail else (10 if size > 128 else 16)
    for i in range(0, len(pts), step):
        x, y = pts[i]
        in_loop = 41 <= i <= 81
        if not in_loop and y < ground_y:
            c.line(x, y, x, ground_y, 2 * s if detail else px, support)
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, 5 * s if detail else (2 if size > 128 else 1.3) * px, rail)
    if detail:
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            c.line(x0, y0, x1, y1, 1.2, (120, 10, 20))
        # The train climbing the lift hill.
        for k, colour in enumerate(((255, 210, 0), (0, 120, 255), (255, 210, 0))):
            x, y = pts[8 + 3 * k]
            c.rect(x - 6, y - 10, 12, 8, colour)
            c.disc(x - 1, y - 12, 2.5, (250, 200, 160))
    return c


def nearest_vga(colour):
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(colour, VGA[i])))


def downsample(canvas, size):
    """Reduces a larger canvas to size x size, each pixel taking its block's commonest colour."""
    k = canvas.width // size
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            counts = {}
            for yy in range(y * k, y * k + k):
                for xx in range(x * k, x * k + k):
                    colour = canvas.pixels[yy][xx]
                    counts[colour] = counts.get(colour, 0) + 1
            row.append(max(sorted(counts), key=lambda colour: counts[colour]))
        out.append(row)
    return out


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png_rgb(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    data = (b"\x89PNG\r\n\x1a\n" +
            png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def write_png_palette(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(nearest_vga(px) for px in row) for row in rows)
    palette = bytes(v for colour in VGA for v in colour)
    data = (b"\x89PNG\r\n\x1a\n" +
            png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)) +
            png_chunk(b"PLTE", palette) + png_chunk(b"IDAT", zlib.compress(raw, 9)) +
            png_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    picture = draw_scene(250, True)
    write_png_rgb(os.path.join(OUT, "bitmap138.png"), picture.pixels)
    for size, name in ((32, "icon128.png"), (16, "icon128-16.png")):
        big = draw_scene(size * 8, False)
        write_png_palette(os.path.join(OUT, name), downsample(big, size))


if __name__ == "__main__":
    main()
