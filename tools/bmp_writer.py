"""Writes BMP files: the one writer that the project's Python tools share."""
import struct

FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40
CORE_HEADER_SIZE = 12  # the old header with 16-bit sizes and 3-byte colours
PLANES = 1
NO_COMPRESSION = 0


def row_stride(width, bits):
    """Bytes a stored row takes: rows are padded to whole 32-bit words."""
    return ((width * bits + 31) // 32) * 4


def pack_rows(image, bits):
    """Palette indexes by row, top row first, as the rows of a bottom-up
    file: pixels packed from the highest bits of each byte."""
    width = len(image[0])
    stride = row_stride(width, bits)
    rows = []
    for line in reversed(image):
        row = bytearray(stride)
        for x, index in enumerate(line):
            bit = x * bits
            row[bit // 8] |= index << (8 - bits - bit % 8)
        rows.append(bytes(row))
    return rows


def bmp(rows, width, height, bits, palette, header=INFO_HEADER_SIZE, top_down=False, entry=4, colours_used=0,
        colours_important=0, pixels_per_metre=0):
    """A whole file: `rows` are the stored rows in file order, `palette` the
    colours as (red, green, blue). `header` may be cut short or padded to
    any size the format knows; `entry` is 3 for the colours of the core
    header."""
    table = b"".join(bytes((blue, green, red, 0)[:entry]) for red, green, blue in palette)
    data = b"".join(rows)
    offset = FILE_HEADER_SIZE + header + len(table)
    if header == CORE_HEADER_SIZE:
        info = struct.pack("<IHHHH", header, width, height, PLANES, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header, width, -height if top_down else height, PLANES, bits,
                           NO_COMPRESSION, len(data), pixels_per_metre, pixels_per_metre, colours_used,
                           colours_important)
        info = info[:header] + bytes(max(0, header - len(info)))
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + table + data
