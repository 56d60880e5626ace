#!/usr/bin/env python3
"""Draws the viewer's window icon, MainIcon.ico: 32 x 32 pixels in 16 colours.

A silver worm of small circles wriggling across a black field inside a gray border, the
viewer's own look. Run it from this folder to draw the icon anew; the output is the same on
every run.
"""
import math
import struct

SIZE = 32
# The 16-colour palette, as (red, green, blue); index 0 is black.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (128, 128, 128),
    (192, 192, 192), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, GRAY, SILVER, YELLOW = 0, 7, 8, 11


def draw():
    pixels = [[BLACK] * SIZE for _ in range(SIZE)]
    for i in range(SIZE):
        for ring in (0, 1):
            pixels[ring][i] = pixels[SIZE - 1 - ring][i] = GRAY
            pixels[i][ring] = pixels[i][SIZE - 1 - ring] = GRAY
    # The worm's body: circles of radius 2.2 along a sine wave, outlined in silver.
    centres = [(6 + 1.7 * k, 16 + 7 * math.sin(k * 0.5)) for k in range(13)]
    for cx, cy in centres:
        for y in range(2, SIZE - 2):
            for x in range(2, SIZE - 2):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if 1.3 <= d <= 2.4:
                    pixels[y][x] = SILVER
    # A yellow eye on the head.
    hx, hy = centres[-1]
    pixels[int(hy)][int(hx)] = YELLOW
    return pixels


def ico_bytes(pixels):
    xor_rows = []
    for row in reversed(pixels):  # bitmaps are stored bottom-up
        xor_rows.append(bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2)))
    and_rows = [bytes(4)] * SIZE  # every pixel opaque
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    with open("MainIcon.ico", "wb") as f:
        f.write(ico_bytes(draw()))
