#!/usr/bin/env python3
"""Draws docs/examples/strixel-banner.bmp: a 128x64 one-bit picture for the demo."""
import sys

from bmp_writer import bmp as write_bmp, pack_rows

WIDTH, HEIGHT = 128, 64
FONT = {  # 5x7 letters, top row first
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
}


def draw():
    black = [[False] * WIDTH for _ in range(HEIGHT)]
    for x in range(WIDTH):
        black[0][x] = black[HEIGHT - 1][x] = True
    for y in range(HEIGHT):
        black[y][0] = black[y][WIDTH - 1] = True
    scale, left, top = 2, 8, 12
    for index, letter in enumerate("STRIXEL"):
        for row, bits in enumerate(FONT[letter]):
            for column, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            black[top + row * scale + dy][left + index * 16 + column * scale + dx] = True
    for x in range(8, WIDTH - 8):  # a wave under the letters
        y = 40 + round(6 * ((x // 8) % 2 and (8 - x % 8) or (x % 8)) / 8)
        black[y][x] = True
    for y in range(50, 60):  # a checker strip
        for x in range(8, WIDTH - 8):
            black[y][x] = (x // 2 + y // 2) % 2 == 0
    return black


PIXELS_PER_METRE_AT_72_DPI = 2835


def bmp(black):
    indexes = [[0 if pixel else 1 for pixel in row] for row in black]  # index 1 is white
    return write_bmp(pack_rows(indexes, 1), WIDTH, HEIGHT, 1, [(0, 0, 0), (255, 255, 255)], colours_used=2,
                     colours_important=2, pixels_per_metre=PIXELS_PER_METRE_AT_72_DPI)


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "docs/examples/strixel-banner.bmp"
    with open(out, "wb") as f:
        f.write(bmp(draw()))
