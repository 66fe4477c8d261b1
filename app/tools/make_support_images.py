#!/usr/bin/env python3
"""Draws the program's own splash, logo and about images into data/ (PNG, RGB).

The pictures are plain shapes of our own: a blue gradient with a stylised
building and its heating and water pipes. Run from anywhere:
    python3 app/tools/make_support_images.py
"""
import os
import struct
import zlib

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                + chunk(b"IEND", b""))


def inside(x, y, box):
    x0, y0, x1, y1 = box
    return x0 <= x < x1 and y0 <= y < y1


def splash(x, y, w=480, h=300):
    # The building: walls, roof, two storeys of windows; flow (red) and
    # return (blue) risers beside it.
    if inside(x, y, (150, 110, 330, 250)):
        if any(inside(x, y, (cx, cy, cx + 30, cy + 30)) for cx in (175, 225, 275) for cy in (130, 190)):
            return (210, 230, 250)
        return (245, 245, 240)
    if 60 <= y < 110 and abs(x - 240) <= (y - 60) * 1.8 + 10:
        return (180, 60, 50)
    if inside(x, y, (350, 90, 358, 250)):
        return (220, 50, 40)
    if inside(x, y, (366, 90, 374, 250)):
        return (40, 90, 220)
    if inside(x, y, (120, 250, 400, 256)):
        return (90, 90, 90)
    t = y / h
    return (int(20 + 30 * t), int(60 + 60 * t), int(130 + 80 * t))


def logo(x, y, w=200, h=60):
    if inside(x, y, (10, 10, 50, 50)):
        return (220, 50, 40) if x < 30 else (40, 90, 220)
    t = x / w
    return (int(20 + 20 * t), int(60 + 40 * t), int(140 + 60 * t))


def about(x, y, w=360, h=140):
    # A band of the splash's colours with the building at the left and the
    # flow and return lines running out of it to a radiator at the right.
    if inside(x, y, (30, 40, 110, 120)):
        if any(inside(x, y, (cx, cy, cx + 16, cy + 16)) for cx in (42, 72) for cy in (55, 90)):
            return (210, 230, 250)
        return (245, 245, 240)
    if 15 <= y < 40 and abs(x - 70) <= (y - 15) * 1.7 + 4:
        return (180, 60, 50)
    if inside(x, y, (110, 70, 290, 75)):
        return (220, 50, 40)
    if inside(x, y, (110, 95, 290, 100)):
        return (40, 90, 220)
    if inside(x, y, (290, 55, 330, 115)):
        return (235, 235, 235) if (x - 290) % 8 < 5 else (170, 170, 175)
    t = (x + y) / (w + h)
    return (int(20 + 30 * t), int(60 + 60 * t), int(130 + 80 * t))


if __name__ == "__main__":
    png(os.path.join(DATA, "Splash.png"), 480, 300, splash)
    png(os.path.join(DATA, "ProgrammLogo.png"), 200, 60, logo)
    png(os.path.join(DATA, "About.png"), 360, 140, about)
