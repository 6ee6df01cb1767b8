#!/usr/bin/env python3
"""Draws the button pictures and program icons as 16-colour bitmaps.

Button pictures are 32x16: the normal image on the left, the greyed one for
a disabled button on the right; the bottom-left pixel's colour (olive) is the
transparent one. Strixel's window icon is 32x32; the desktop icons are drawn
as SVG in packaging/icons. Run from the project root; the outputs are
committed.
"""

from bmp_writer import bmp, pack_rows

PALETTE = [  # the 16 standard colours, in their usual order
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255),
    (255, 255, 255),
]
KEYS = {"k": 0, "m": 1, "o": 3, "n": 4, "s": 7, "g": 8, "r": 9, "y": 11, "b": 12, "c": 14, "w": 15, ".": 3}
OLIVE, GREY, WHITE, BLACK = 3, 8, 15, 0


def parse(rows):
    assert all(len(r) == len(rows[0]) for r in rows), rows
    return [[KEYS[c] for c in r] for r in rows]


LIGHT = (OLIVE, WHITE, 7, 11, 14, 10)


def greyed(image, outline_only=False):
    """The disabled look: the drawing's dark pixels (only its black outline,
    if asked) in grey over a white copy one pixel down and right; everything
    else transparent."""
    h, w = len(image), len(image[0])
    dark = [[image[y][x] == BLACK if outline_only else image[y][x] not in LIGHT for x in range(w)]
            for y in range(h)]
    out = [[OLIVE] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            if dark[y][x] and y + 1 < h and x + 1 < w:
                out[y + 1][x + 1] = WHITE
    for y in range(h):
        for x in range(w):
            if dark[y][x]:
                out[y][x] = GREY
    return out


def side_by_side(left, right):
    return [a + b for a, b in zip(left, right)]


PIXELS_PER_METRE_AT_96_DPI = 3780


def bmp4(image):
    return bmp(pack_rows(image, 4), len(image[0]), len(image), 4, PALETTE, colours_used=len(PALETTE),
               colours_important=len(PALETTE), pixels_per_metre=PIXELS_PER_METRE_AT_96_DPI)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def arrow_left():
    """Red arrow with a black outline, tip at the two leftmost pixels of row
    8, head widening two columns a row up to its base in column 9 (rows 4 to
    12), shaft on row 8 from column 10 to 14, closed in column 15."""
    image = [[OLIVE] * 16 for _ in range(16)]
    for row in range(4, 13):
        d = abs(row - 8)
        start = 2 * d
        image[row][start] = image[row][start + 1] = BLACK
        for x in range(start + 2, 9):
            image[row][x] = 9
        image[row][9] = BLACK
    image[8][9] = 9
    for x in range(10, 16):
        image[7][x] = image[9][x] = BLACK
    for x in range(10, 15):
        image[8][x] = 9
    image[8][15] = BLACK
    return image


def mirrored_and_raised(image):
    flipped = [list(reversed(r)) for r in image]
    return flipped[1:] + [[OLIVE] * 16]


CONVERT = parse([
    "................",
    ".........kkkkkk.",
    ".........kwwwwkk",
    ".........kwkkwwk",
    "....r....kwwwwwk",
    "....rr...kwkkkwk",
    "....rrr..kwwwwwk",
    "rrrrrrrr.kwkkkwk",
    "rrrrrrrrrkwwwwwk",
    "rrrrrrrr.kwkkkwk",
    "....rrr..kwwwwwk",
    "....rr...kwkkwwk",
    "....r....kwwwwwk",
    ".........kkkkkkk",
    "................",
    "................",
])

FOLDER = parse([
    "................",
    "................",
    "......kkkkkk....",
    ".....kwwwwwwk...",
    ".kkkkkwkkkkwk...",
    "kyyyyywwwwwwk...",
    "kyyyykwkkkkwkkkk",
    "kyyykwwwwwwwkyyk",
    "kyyykkkkkkkkkyyk",
    "kyykyyyyyyyyyyk.",
    "kyykyyyyyyyyyyk.",
    "kykyyyyyyyyyyk..",
    "kykyyyyyyyyyyk..",
    "kkyyyyyyyyyyk...",
    "kkkkkkkkkkkkk...",
    "................",
])

STRIXEL_ICON = parse([
    "................................",
    "..kkkkkkkkkkkkkkkkkkkk..........",
    "..kwwwwwwwwwwwwwwwwwwkk.........",
    "..kwkkkwwkwkwkkkwwwwwkwk........",
    "..kwkwwwwkwkwwkwwwwwwkwwk.......",
    "..kwkkkwwkkkwwkwwwwwwkkkkk......",
    "..kwwwkwwwkwwwkwwwwwwwwwwk......",
    "..kwkkkwwwkwwwkwwwwwwwwwwk......",
    "..kwwwwwwwwwwwwwwwwwwwwwwk......",
    "..kwggggggggggggggggggwwwk......",
    "..kwwwwwwwwwwwwwwwwwwwwwwk......",
    "..kwggggggggggggggwwwwwwwk......",
    "..kwwwwwwwwwwwwwwwwwwwwwwk......",
    "..kwnnnnnnnnnnnnnnnnnnwwwk......",
    "..kwwwwwwwwwwwwwwwwwwwwwwk......",
    "..kwnnnnnnnnnnnnnwwwwwwwwk......",
    "..kwwwwwwwwwwwwwwwwwwwwwwk......",
    "..kwnnnnnnnnnnnnnnnnnnwwwk......",
    "..kwwwwwwwwwwwwwwwwwwwwwwk...r..",
    "..kwwwwwwwwwwwwwwwwwwwwwwk...rr.",
    "..kwkwkwkwkwkwkwkwwwwwwwwk.rrrrr",
    "..kwwkwkwkwkwkwkwkwwwwwwwk...rr.",
    "..kwkwkwkwkwkwkwkwwwwwwwwk...r..",
    "..kwwkwkwkwkwkwkwkwwwwwwwk......",
    "..kwwwwwwwwwwwwwwwwwwwwwwk......",
    "..kkkkkkkkkkkkkkkkkkkkkkkk......",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
])


if __name__ == "__main__":
    convert = CONVERT
    folder = FOLDER
    write("converter/window/resources/convert.bmp", bmp4(side_by_side(convert, greyed(convert))))
    write("converter/window/resources/folder.bmp", bmp4(side_by_side(folder, greyed(folder))))
    write("converter/window/resources/strixel.bmp", bmp4(STRIXEL_ICON))
    left = arrow_left()
    right = mirrored_and_raised(left)
    write("glyph/window/resources/from_c.bmp", bmp4(side_by_side(left, greyed(left, True))))
    write("glyph/window/resources/to_c.bmp", bmp4(side_by_side(right, greyed(right, True))))
