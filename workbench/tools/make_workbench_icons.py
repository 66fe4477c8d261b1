#!/usr/bin/python3
"""Draws data/BaseWorkBenchBtns.png: the workbench tab icons, six images of
24 x 24 pixels side by side in tab-id order (module overview, building
structure, riser view, master tables, restore, project data).

Plain Python (zlib for the PNG), so it runs wherever the build runs.
Usage: make_workbench_icons.py <output.png>
"""
import struct
import sys
import zlib

S = 24
COUNT = 6


def canvas():
    return [[(0, 0, 0, 0)] * (S * COUNT) for _ in range(S)]


def rect(img, icon, x0, y0, x1, y1, colour, outline=None):
    """Fills x0..x1, y0..y1 (inclusive) of one icon; an outline frames it."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = outline and (x in (x0, x1) or y in (y0, y1))
            img[y][icon * S + x] = outline if edge else colour


def line(img, icon, points, colour):
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        steps = max(abs(xb - xa), abs(yb - ya), 1)
        for k in range(steps + 1):
            x = round(xa + (xb - xa) * k / steps)
            y = round(ya + (yb - ya) * k / steps)
            img[y][icon * S + x] = colour


def draw():
    img = canvas()
    blue, dark, green, orange, grey, white = (
        (60, 110, 190, 255), (40, 40, 60, 255), (80, 160, 80, 255),
        (220, 140, 50, 255), (130, 130, 140, 255), (255, 255, 255, 255))
    # 0 module overview: four module tiles.
    for (x, y, c) in ((3, 3, blue), (13, 3, green), (3, 13, orange), (13, 13, grey)):
        rect(img, 0, x, y, x + 8, y + 8, c, dark)
    # 1 building structure: a house.
    for k in range(10):
        line(img, 1, [(11 - k, 2 + k), (12 + k, 2 + k)], orange)
    rect(img, 1, 4, 11, 19, 21, (200, 170, 120, 255), dark)
    rect(img, 1, 10, 15, 13, 21, dark)
    # 2 riser view: two risers with branches.
    rect(img, 2, 6, 2, 8, 21, blue)
    rect(img, 2, 15, 2, 17, 21, (200, 60, 60, 255))
    for y in (6, 12, 18):
        rect(img, 2, 2, y, 21, y + 1, grey)
    # 3 master tables: a table grid.
    rect(img, 3, 2, 3, 21, 20, white, dark)
    rect(img, 3, 3, 4, 20, 7, blue)
    for y in (11, 15):
        line(img, 3, [(2, y), (21, y)], dark)
    line(img, 3, [(9, 3), (9, 20)], dark)
    # 4 restore: a clock face.
    for y in range(S):
        for x in range(S):
            d = (x - 11.5) ** 2 + (y - 11.5) ** 2
            if d <= 90:
                img[y][4 * S + x] = dark if d > 70 else white
    line(img, 4, [(12, 12), (12, 5)], dark)
    line(img, 4, [(12, 12), (17, 14)], (200, 60, 60, 255))
    # 5 project data: a page with lines.
    rect(img, 5, 4, 2, 19, 21, white, dark)
    for y in (6, 9, 12, 15, 18):
        line(img, 5, [(7, y), (16, y)], grey)
    return img


def png(img):
    height, width = len(img), len(img[0])
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in img)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as f:
        f.write(png(draw()))
