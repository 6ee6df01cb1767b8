#!/usr/bin/env bash
# Makes inputs built to cost far more than their size, runs the built
# programs on each under /usr/bin/time and prints a table: the case, the
# exit status, the seconds, the peak memory in KiB and whether the run met
# its goal. The goal: no input under 1 MiB makes a program run longer than
# 2 seconds or take more than 256 MiB. The 64 MiB BDF is bigger than that on
# purpose; it must stay within 2 seconds and twice its size. Some cases
# also check what the run left behind (a source that must survive, a name
# that must not inject a line). Exits non-zero when any case misses.
#
# Usage: tools/hostile-inputs.sh BUILD_DIR
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "Usage: tools/hostile-inputs.sh BUILD_DIR" >&2
  exit 64
fi
build=$(cd "$1" && pwd)
strixel=$build/converter/strixel-cli
glyphwright=$build/glyph/glyphwright-cli
for program in "$strixel" "$glyphwright"; do
  if [ ! -x "$program" ]; then
    echo "hostile-inputs.sh: $program is not built" >&2
    exit 2
  fi
done
if [ ! -x /usr/bin/time ]; then
  echo "hostile-inputs.sh: /usr/bin/time is missing (apt-get install time)" >&2
  exit 2
fi

most_seconds=2
most_kib=$((256 * 1024))
bdf_most_kib=$((128 * 1024))
# A run that goes on far past its goal is stopped here and counts as missed.
stop_after_seconds=60

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inputs, written byte by byte.
python3 - "$work" <<'PYTHON'
import struct
import sys
import zlib

work = sys.argv[1]


def save(name, data):
    with open(f"{work}/{name}", "wb") as out:
        out.write(data)


# JPEG: a progressive file written marker by marker; its scans carry no
# entropy-coded data, which the decoder takes for zeros over every block.
def marker(code, segment=b""):
    length = struct.pack(">H", len(segment) + 2) if segment else b""
    return bytes([0xFF, code]) + length + segment


def progressive_jpeg(width, height, components, ac_scans):
    ids = range(1, components + 1)
    out = marker(0xD8) + marker(0xDB, bytes([0]) + bytes([1]) * 64)
    frame = struct.pack(">BHHB", 8, height, width, components)
    out += marker(0xC2, frame + b"".join(bytes([i, 0x11, 0]) for i in ids))
    for table_class in (0x00, 0x10):  # a DC and an AC table of one code
        out += marker(0xC4, bytes([table_class, 1]) + bytes(15) + bytes([0]))
    dc_scan = bytes([components]) + b"".join(bytes([i, 0]) for i in ids)
    out += marker(0xDA, dc_scan + bytes([0, 0, 0]))
    out += marker(0xDA, bytes([1, 1, 0, 1, 1, 0])) * ac_scans
    return out + marker(0xD9)


save("scans-16384.jpg", progressive_jpeg(16384, 16384, 1, 999))
save("colours-16384.jpg", progressive_jpeg(16384, 16384, 3, 1))
save("scans-4096.jpg", progressive_jpeg(4096, 4096, 1, 999))

save("header.pgm", b"P5 134000000 1 255\n")


# GIF: frames of one colour whose LZW codes are the longest runs the
# table holds, as a decompression bomb codes them (about 100 KB for
# 16384 x 16384 pixels). Widths follow the decoder: one bit wider once
# the code it would define next passes the width.
def one_colour_run(pixels):
    least_bits, clear = 2, 4
    first = clear + 2
    codes = []
    length = 1
    while pixels:
        run = min(length, pixels)
        codes.append(0 if run == 1 else first + run - 2)
        pixels -= run
        length = min(length + 1, 4095 - first + 2)
    bits, next_code = least_bits + 1, first
    value = width = 0
    for code in [clear] + codes + [clear + 1]:
        value |= code << width
        width += bits
        if code != clear and next_code <= 4096:
            next_code += 1
            if next_code > 1 << bits and bits < 12:
                bits += 1
    data = value.to_bytes((width + 7) // 8, "little")
    blocks = b"".join(bytes([len(data[at:at + 255])]) + data[at:at + 255]
                      for at in range(0, len(data), 255))
    return bytes([least_bits]) + blocks + b"\0"


def one_colour_gif(width, height, frames):
    out = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x81, 0, 0)
    out += bytes([0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0])
    for left, top, frame_width, frame_height in frames:
        out += b"," + struct.pack("<HHHHB", left, top, frame_width, frame_height, 0)
        out += one_colour_run(frame_width * frame_height)
    return out + b";"


def nine_big_frames_at(left, top):
    return [(0, 0, 8, 8)] + [(left, top, 16384, 16384)] * 9


save("off-canvas.gif", one_colour_gif(8, 8, nine_big_frames_at(8, 8)))
save("over-canvas.gif", one_colour_gif(8, 8, nine_big_frames_at(0, 0)))


def chunk(kind, data):
    crc = zlib.crc32(kind + data)
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


header = chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 8, 8, 0, 0, 0, 0))
texts = chunk(b"tEXt", b"Comment\0a few words") * 5000
rows = zlib.compress(b"".join(b"\0" + bytes(8) for _ in range(8)))
save("text.png", b"\x89PNG\r\n\x1a\n" + header + texts + chunk(b"IDAT", rows)
     + chunk(b"IEND", b""))

for depth in (1000, 10000, 100000):
    save(f"deep-{depth}.h", b"a[]=" + b"{" * depth + b"\n")


def bitmap(width, height, bit_count, compression, palette, pixels):
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bit_count,
                       compression, len(pixels), 2835, 2835, 0, 0)
    return (b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
            + info + palette + pixels)


black_and_white = bytes([0, 0, 0, 0, 255, 255, 255, 0])
picture = bitmap(8, 8, 1, 0, black_and_white, bytes([0x0F, 0, 0, 0]) * 8)
save("n.bmp", picture)
save("same.bmp", picture)  # converted onto itself
save("same.bmp.before", picture)
# 64 bytes: RLE8 of 16384 x 16384 pixels, nothing but the end of the bitmap.
save("rle.bmp", bitmap(16384, 16384, 8, 1, black_and_white, bytes([0, 1])))

font_start = b"STARTFONT 2.1\nCOMMENT"
font_rest = (b"\nFONTBOUNDINGBOX 5 8 0 -1\nSTARTPROPERTIES 1\nFONT_ASCENT 7\n"
             b"ENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nBBX 1 1 0 0\n"
             b"BITMAP\n80\nENDCHAR\nENDFONT\n")
words = (64 * 1024 * 1024 - len(font_start) - len(font_rest)) // 2
save("comment.bdf", font_start + b" a" * words + font_rest)
PYTHON

# Checks of what a run left behind; each succeeds when the run did right.
source_survives() { cmp -s "$work/same.bmp" "$work/same.bmp.before"; }
no_injected_line() { ! grep -q '^#include' "$work/out"; }
nothing_more() { true; }

missed=0
printf '%-34s %6s %8s %10s  %s\n' case status seconds 'peak KiB' 'within goal'

# run_case NAME MOST_KIB CHECK PROGRAM ARGUMENT...
run_case() {
  local name=$1 case_most_kib=$2 check=$3
  shift 3
  local status=0
  (cd "$work" && /usr/bin/time -o "$work/time" -f '%e %M' \
    timeout "$stop_after_seconds" "$@" >"$work/out" 2>"$work/err") || status=$?
  local seconds kib
  read -r seconds kib < <(tail -n 1 "$work/time")
  local verdict=yes
  if ! awk -v s="$seconds" -v most="$most_seconds" 'BEGIN { exit !(s <= most) }' ||
    [ "$kib" -gt "$case_most_kib" ] || [ "$status" -gt 125 ] || ! "$check"; then
    verdict=NO
    missed=$((missed + 1))
  fi
  printf '%-34s %6s %8s %10s  %s\n' "$name" "$status" "$seconds" "$kib" "$verdict"
}

convert=(--threshold 128)
run_case jpeg-1000-scans-16384 "$most_kib" nothing_more "$strixel" "${convert[@]}" scans-16384.jpg out.h
run_case jpeg-3-colours-16384-150-bytes "$most_kib" nothing_more "$strixel" "${convert[@]}" colours-16384.jpg out.h
run_case jpeg-1000-scans-4096 "$most_kib" nothing_more "$strixel" "${convert[@]}" scans-4096.jpg out.h
run_case pnm-header-without-data "$most_kib" nothing_more "$strixel" "${convert[@]}" header.pgm out.h
run_case gif-9-frames-off-canvas "$most_kib" nothing_more "$strixel" "${convert[@]}" --frame 9 off-canvas.gif out.h
run_case gif-9-frames-over-canvas "$most_kib" nothing_more "$strixel" "${convert[@]}" --frame 9 over-canvas.gif out.h
run_case png-5000-text-chunks "$most_kib" nothing_more "$strixel" "${convert[@]}" text.png out.h
for depth in 1000 10000 100000; do
  run_case "text-depth-$depth-decode" "$most_kib" nothing_more "$strixel" --decode --width 1 "deep-$depth.h" -
  run_case "text-depth-$depth-check" "$most_kib" nothing_more "$strixel" --check n.bmp "deep-$depth.h"
  run_case "text-depth-$depth-detect" "$most_kib" nothing_more "$strixel" --detect n.bmp "deep-$depth.h"
done
run_case bmp-rle8-16384-64-bytes "$most_kib" nothing_more "$strixel" "${convert[@]}" rle.bmp out.h
run_case dest-equal-to-source "$most_kib" source_survives "$strixel" same.bmp same.bmp
run_case name-with-newline-and-include "$most_kib" no_injected_line \
  "$strixel" --name $'x\n#include "evil.h"' n.bmp -
run_case bdf-64-mib-one-comment-line "$bdf_most_kib" nothing_more "$glyphwright" bdf --size 8x5 comment.bdf

if [ "$missed" -ne 0 ]; then
  echo "$missed case(s) missed the goal"
  exit 1
fi
echo "every case within its goal"
