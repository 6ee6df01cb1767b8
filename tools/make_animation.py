#!/usr/bin/env python3
"""Writes docs/examples/bounce.gif: a ball bouncing over the ground on a
128x64 screen, eight frames of 80 ms, as an animated GIF89a of two colours.

The first frame is the whole screen; each later one only the rectangle that
holds the ball's last and new places, kept on the screen (disposal 1), as
GIF optimisers write them. The LZW data is left uncompressed: a clear code
after every two pixels keeps every code 3 bits wide, which any decoder
reads. Run from the project root; the output is committed (or give
another file to write).
"""
import struct
import sys

WIDTH, HEIGHT = 128, 64
GROUND = 60  # the first row of the ground
RADIUS = 6
DELAY = 8  # centiseconds
PLACES = [(10, 20), (24, 36), (38, 47), (52, 53), (66, 53), (80, 47), (94, 36), (108, 20)]


def screen(ball):
    """Rows of indices: 0 white, 1 black."""
    cx, cy = ball
    return [[1 if y >= GROUND or (x - cx) ** 2 + (y - cy) ** 2 <= RADIUS ** 2 else 0 for x in range(WIDTH)]
            for y in range(HEIGHT)]


def lzw(indices):
    """Codes of 3 bits, a clear code (4) before every two pixels, then the end (5)."""
    codes = []
    for at, index in enumerate(indices):
        if at % 2 == 0:
            codes.append(4)
        codes.append(index)
    codes.append(5)
    bits = 0
    count = 0
    data = bytearray()
    for code in codes:
        bits |= code << count
        count += 3
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        data.append(bits & 0xFF)
    blocks = bytearray([2])  # the least code size
    for at in range(0, len(data), 255):
        part = data[at:at + 255]
        blocks += bytes([len(part)]) + part
    return blocks + b"\0"


def frame(rows, left, top, width, height):
    control = b"\x21\xF9\x04" + bytes([1 << 2]) + struct.pack("<H", DELAY) + b"\0\0"
    descriptor = b"\x2C" + struct.pack("<HHHH", left, top, width, height) + b"\0"
    indices = [rows[y][x] for y in range(top, top + height) for x in range(left, left + width)]
    return control + descriptor + lzw(indices)


def around(first, second):
    """The rectangle that holds the ball at both places."""
    left = max(0, min(first[0], second[0]) - RADIUS)
    top = max(0, min(first[1], second[1]) - RADIUS)
    right = min(WIDTH, max(first[0], second[0]) + RADIUS + 1)
    bottom = min(HEIGHT, max(first[1], second[1]) + RADIUS + 1)
    return left, top, right - left, bottom - top


def animation():
    header = b"GIF89a" + struct.pack("<HH", WIDTH, HEIGHT) + bytes([0x80, 0, 0])  # a table of 2 colours
    palette = b"\xFF\xFF\xFF\x00\x00\x00"
    loop = b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0"
    frames = frame(screen(PLACES[0]), 0, 0, WIDTH, HEIGHT)
    for last, place in zip(PLACES, PLACES[1:]):
        frames += frame(screen(place), *around(last, place))
    return header + palette + loop + frames + b"\x3B"


with open(sys.argv[1] if len(sys.argv) > 1 else "docs/examples/bounce.gif", "wb") as out:
    out.write(animation())
