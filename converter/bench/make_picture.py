#!/usr/bin/env python3
"""Writes a benchmark picture.

make_picture.py WIDTH HEIGHT OUT        a one-bit BMP of random pixels
make_picture.py --photo WIDTH HEIGHT OUT  a colour PNG of smooth gradients
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from bmp_writer import bmp, row_stride  # noqa: E402  (found through the path above)

BLACK_AND_WHITE = [(0, 0, 0), (255, 255, 255)]


def random_bmp(width, height, out):
    # Random rows are random bytes: the whole block stands for all the rows.
    pixels = os.urandom(row_stride(width, 1) * height)
    with open(out, "wb") as f:
        f.write(bmp([pixels], width, height, 1, BLACK_AND_WHITE, colours_used=2, colours_important=2))


def photo_png(width, height, out):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows += bytes(((x * 255) // width, (y * 255) // height, ((x + y) * 127) // (width + height) + 64))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
        f.write(chunk(b"IEND", b""))


if sys.argv[1] == "--photo":
    photo_png(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4])
else:
    random_bmp(int(sys.argv[1]), int(sys.argv[2]), sys.argv[3])
