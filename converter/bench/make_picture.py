#!/usr/bin/env python3
"""Writes a benchmark picture.

make_picture.py WIDTH HEIGHT OUT        a one-bit BMP of random pixels
make_picture.py --photo WIDTH HEIGHT OUT  a colour PNG of smooth gradients
"""
import os
import struct
import sys
import zlib


def random_bmp(width, height, out):
    stride = (width + 31) // 32 * 4
    offset = 14 + 40 + 8
    with open(out, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + stride * height, 0, 0, offset))
        f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, stride * height, 0, 0, 2, 2))
        f.write(bytes([0, 0, 0, 0, 255, 255, 255, 0]))
        f.write(os.urandom(stride * height))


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
