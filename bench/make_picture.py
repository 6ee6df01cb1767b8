#!/usr/bin/env python3
"""Writes a one-bit BMP of random pixels: make_picture.py WIDTH HEIGHT OUT."""
import os
import struct
import sys

width, height, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
stride = (width + 31) // 32 * 4
offset = 14 + 40 + 8
with open(out, "wb") as f:
    f.write(b"BM" + struct.pack("<IHHI", offset + stride * height, 0, 0, offset))
    f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, stride * height, 0, 0, 2, 2))
    f.write(bytes([0, 0, 0, 0, 255, 255, 255, 0]))
    f.write(os.urandom(stride * height))
