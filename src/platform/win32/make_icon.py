#!/usr/bin/env python3
"""Writes tandelmir.ico: a 32 x 32 light orange tile with a dark T, drawn here pixel by pixel."""
import struct
import sys

SIZE = 32
ORANGE = (150, 200, 250, 255)  # BGRA of the window's normal theme
DARK = (40, 40, 60, 255)
EDGE = (60, 110, 170, 255)


def pixel(x, y):
    if x in (0, SIZE - 1) or y in (0, SIZE - 1):
        return EDGE
    if 7 <= y <= 11 and 6 <= x <= 25:
        return DARK
    if 12 <= y <= 26 and 14 <= x <= 17:
        return DARK
    return ORANGE


def main(path):
    rows = []
    for y in reversed(range(SIZE)):  # bottom-up, as in a .bmp
        rows.append(b"".join(bytes(pixel(x, y)) for x in range(SIZE)))
    xor = b"".join(rows)
    and_mask = bytes(SIZE * 4)  # 32 bits a row, all opaque
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + image)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "tandelmir.ico")
