#!/usr/bin/env python3
"""Writes the bitmap fixtures of bitmaps.rc byte by byte (run from this folder)."""
import struct


def bmp(name, width, height, bits, palette, rows, size=40, compression=0, clr_used=None, cut=0):
    """rows: top row first, each a list of palette indices or (r, g, b) tuples."""
    stride = (width * bits + 31) // 32 * 4
    data = b""
    ordered = rows if height < 0 else list(reversed(rows))
    for row in ordered:
        if bits == 24:
            line = b"".join(bytes((b, g, r)) for r, g, b in row)
        elif bits == 8:
            line = bytes(row)
        elif bits == 4:
            padded = row + [0] * (len(row) % 2)
            line = bytes(padded[i] << 4 | padded[i + 1] for i in range(0, len(padded), 2))
        line += b"\0" * (stride - len(line))
        data += line
    table = b"".join(bytes((b, g, r, res)) for r, g, b, res in palette)
    used = len(palette) if clr_used is None else clr_used
    header = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, 0, 2835, 2835, used, 0)
    header += b"\0" * (size - 40)
    body = header + table + data
    if cut:
        body = body[:-cut]
    with open(name, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, 14 + size + len(table)) + body)


# 4-bit, 8 x 2: the four standard greys, greys with a reserved byte, colours.
recolor = [(0, 0, 0, 0), (128, 128, 128, 0), (192, 192, 192, 0), (255, 255, 255, 0),
           (192, 192, 192, 1), (100, 100, 100, 7), (200, 30, 60, 0), (10, 20, 30, 0)]
bmp("recolor4.bmp", 8, 2, 4, recolor, [list(range(8)), list(range(7, -1, -1))])

# 8-bit, 57 x 3: picture in columns 0-27 (colour entries), its grey mask in 28-55, column 56 spare.
greys = [(i, i, i, 0) for i in range(240)] + [(i, 255 - i, 60, 0) for i in range(240, 256)]
masked = [[240 + (x + y) % 16 if x < 28 else (x - 28) * 8 + y if x < 56 else 5 for x in range(57)]
          for y in range(3)]
bmp("masked8.bmp", 57, 3, 8, greys, masked)

# 24-bit, 3 x 2, no colour table.
bmp("direct24.bmp", 3, 2, 24, [], [[(192, 192, 192), (0, 0, 0), (10, 20, 30)],
                                   [(255, 255, 255), (128, 128, 128), (1, 2, 3)]])

# 8-bit top-down, 2 x 2, two colours used.
bmp("topdown8.bmp", 2, -2, 8, [(255, 0, 0, 0), (0, 0, 255, 0)], [[0, 1], [1, 0]])

# Refused: an extended header, a compressed one, a colour count beyond the data and the depth,
# and rows cut short.
bmp("v4header.bmp", 2, 2, 8, [(1, 1, 1, 0)] * 2, [[0, 1], [1, 0]], size=108)
bmp("rle8.bmp", 2, 2, 8, [(1, 1, 1, 0)] * 2, [[0, 1], [1, 0]], compression=1)
bmp("hugecount.bmp", 2, 2, 8, [(1, 1, 1, 0)] * 2, [[0, 1], [1, 0]], clr_used=100000)
bmp("deepcount.bmp", 2, 2, 4, [(1, 1, 1, 0)] * 17, [[0, 1], [1, 0]])
bmp("truncated.bmp", 8, 4, 24, [], [[(9, 9, 9)] * 8] * 4, cut=20)
