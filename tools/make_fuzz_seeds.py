#!/usr/bin/env python3
"""Writes the seed inputs of both fuzzers' corpora (run from the project root)."""
import os

from bmp_writer import bmp as write_bmp, row_stride


def bmp(width, height, header=40, bits=1, top_down=False, entry=4):
    """A seed whose stored bytes follow a pattern; one-bit seeds are black
    and white, others shades of grey."""
    stride = row_stride(width, bits)
    rows = [bytes((x * 37 + y) & 0xFF for x in range(stride)) for y in range(height)]
    if bits == 1:
        palette, colours_used = [(0, 0, 0), (255, 255, 255)], 2
    else:
        palette, colours_used = [(i * 17, i * 17, i * 17) for i in range(1 << bits)], 0
    return write_bmp(rows, width, height, bits, palette, header=header, top_down=top_down, entry=entry,
                     colours_used=colours_used)


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# Each bitmap fuzzer input starts with two bytes: the declaration form's
# option bits and the kind of picture the rest is decoded as.
KINDS = {"bmp": 0, "ico": 1, "wmf": 2, "emf": 3}
FORMS = (0x03, 0x0E, 0x75, 0xFF)


def write_picture(name, data, forms=()):
    stem, kind = name.rsplit(".", 1)
    write(seeds, stem, bytes([0, KINDS[kind]]) + data)
    for form in forms:
        write(seeds, "%s_form%02x" % (stem, form), bytes([form, KINDS[kind]]) + data)


seeds = "converter/fuzz/bitmap_corpus"
write_picture("core.bmp", bmp(9, 8, header=12, entry=3), FORMS)
write_picture("info.bmp", bmp(17, 16), FORMS)
write_picture("top_down.bmp", bmp(8, 8, top_down=True), FORMS)
write_picture("os2_16.bmp", bmp(5, 8, header=16))
write_picture("os2_64.bmp", bmp(5, 8, header=64))
write_picture("v5.bmp", bmp(33, 8, header=124))
write_picture("height12.bmp", bmp(3, 12))
write_picture("four_bit.bmp", bmp(4, 8, bits=4))
write_picture("empty.bmp", b"")
write_picture("icon.ico", bytes([0, 0, 1, 0, 1, 0]) + bytes(16))
write_picture("placeable.wmf", bytes([0xD7, 0xCD, 0xC6, 0x9A]) + bytes(40))
write_picture("enhanced.emf", bytes([1, 0, 0, 0]) + bytes(36) + b" EMF" + bytes(44))

texts = "glyph/fuzz/corpus"
write(texts, "8x5.txt", b"{ 0x01, 0x18, 0x80, 0xAA, 0xFF } ")
write(texts, "8x5_tight.txt", b"{0x01,0x18,0x80,0xaa,0xff}")
write(texts, "16x8.txt", b"{ {0x01, 0x80}, {0x80, 0x01}, {0x00, 0x00}, {0x00, 0x14}, {0x00, 0x00}, "
                         b"{0x04, 0x2A}, {0x00, 0x00}, {0xFF, 0xFF} } ")
write(texts, "blanks.txt", b"   {   0 x01 ,0 x18,0x80,0xAA,0xFF}garbage")
write(texts, "bad_digit.txt", b"{ 0x1G, 0x18 }")
write(texts, "line_break.txt", b"{ 0x01,\r\n 0x18 }")
