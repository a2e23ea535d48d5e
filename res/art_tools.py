"""Drawing and file helpers of make_art.py: supersampled vector shapes, palettes and the
BMP, ICO, CUR and PNG writers."""
import math
import struct
import sys
import zlib

# ---------------------------------------------------------------- vector shapes, supersampled

def in_poly(pts, x, y):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def poly(pts):
    return lambda x, y: in_poly(pts, x, y)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rrect(x0, y0, x1, y1, r):
    def f(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return f


def disc(cx, cy, r, ry=None):
    ry = r if ry is None else ry
    return lambda x, y: ((x - cx) / r) ** 2 + ((y - cy) / ry) ** 2 <= 1


def ring(cx, cy, r0, r1, a0=0, a1=360):
    """Band between radii r1 < r0 from angle a0 to a1 (degrees, clockwise from east, y down)."""
    def f(x, y):
        d = math.hypot(x - cx, y - cy)
        if not (r1 <= d <= r0):
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        lo, hi = a0 % 360, a1 % 360
        if a1 - a0 >= 360:
            return True
        return lo <= a <= hi if lo <= hi else a >= lo or a <= hi
    return f


def line(x0, y0, x1, y1, w):
    def f(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy or 1)))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= w / 2
    return f


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def render(shapes, w, h, ss=4, scale=1.0):
    """shapes: (test, (r, g, b)) painted in order; gives rows of (r, g, b, alpha 0..255)."""
    out = []
    for py in range(h):
        row = []
        for px in range(w):
            acc = [0.0, 0.0, 0.0]
            cover = 0
            for sy in range(ss):
                for sx in range(ss):
                    x = (px + (sx + 0.5) / ss) / scale
                    y = (py + (sy + 0.5) / ss) / scale
                    colour = None
                    for test, c in shapes:
                        if test(x, y):
                            colour = c
                    if colour is not None:
                        cover += 1
                        for k in range(3):
                            acc[k] += colour[k]
            n = ss * ss
            if cover:
                row.append(tuple(round(acc[k] / cover) for k in range(3)) + (round(255 * cover / n),))
            else:
                row.append((0, 0, 0, 0))
        out.append(row)
    return out


def soften(shapes, amount):
    """The same picture with its colours moved towards their grey (the cold look)."""
    def f(c):
        g = (c[0] * 30 + c[1] * 59 + c[2] * 11) / 100
        return tuple(round(v + (g - v) * amount) for v in c)
    return [(t, f(c)) for t, c in shapes]


def brighten(shapes, amount):
    return [(t, tuple(min(255, round(v + (255 - v) * amount)) for v in c)) for t, c in shapes]

# ---------------------------------------------------------------- palettes and file writers

def median_cut(colours, count):
    boxes = [sorted(set(colours))]
    while len(boxes) < count:
        boxes.sort(key=lambda b: -max(max(c[k] for c in b) - min(c[k] for c in b) for k in range(3)) if len(b) > 1 else 1)
        box = boxes[0]
        if len(box) < 2:
            break
        k = max(range(3), key=lambda k: max(c[k] for c in box) - min(c[k] for c in box))
        box.sort(key=lambda c: c[k])
        half = len(box) // 2
        boxes[0:1] = [box[:half], box[half:]]
    return [tuple(round(sum(c[k] for c in b) / len(b)) for k in range(3)) for b in boxes if b]


def nearest(palette, c, cache={}):
    key = (id(palette), c)
    if key not in cache:
        cache[key] = min(range(len(palette)), key=lambda i: sum((palette[i][k] - c[k]) ** 2 for k in range(3)))
    return cache[key]


def dib(width, height, bits, palette, rows):
    """A packed DIB (40-byte header, BI_RGB, bottom-up); rows top first, palette indices or BGRA."""
    stride = (width * bits + 31) // 32 * 4
    data = b""
    for row in reversed(rows):
        if bits == 32:
            line_ = b"".join(bytes((b, g, r, a)) for r, g, b, a in row)
        elif bits == 24:
            line_ = b"".join(bytes((b, g, r)) for r, g, b in row)
        elif bits == 8:
            line_ = bytes(row)
        elif bits == 4:
            p = list(row) + [0] * (len(row) % 2)
            line_ = bytes(p[i] << 4 | p[i + 1] for i in range(0, len(p), 2))
        elif bits == 1:
            p = list(row) + [0] * (-len(row) % 8)
            line_ = bytes(sum(p[i + k] << (7 - k) for k in range(8)) for i in range(0, len(p), 8))
        data += line_ + b"\0" * (stride - len(line_))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835, len(palette), 0)
    return header, b"".join(bytes((b, g, r, 0)) for r, g, b in palette), data


def write_bmp(name, width, height, bits, palette, rows):
    header, table, data = dib(width, height, bits, palette, rows)
    body = header + table + data
    with open(name, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, 14 + len(header) + len(table)) + body)


def and_mask(width, alpha_rows):
    stride = (width + 31) // 32 * 4
    out = b""
    for row in reversed(alpha_rows):
        bits = [0 if a >= 128 else 1 for a in row] + [0] * (-width % 8)
        line_ = bytes(sum(bits[i + k] << (7 - k) for k in range(8)) for i in range(0, len(bits), 8))
        out += line_ + b"\0" * (stride - len(line_))
    return out


def write_icon_file(name, kind, images):
    """images: (width, height, bits, palette, xor rows, alpha rows, hotspot)."""
    blobs = []
    for w, h, bits, palette, rows, alpha, hot in images:
        header, table, data = dib(w, h, bits, palette, rows)
        header = header[:8] + struct.pack("<i", 2 * h) + header[12:20] + struct.pack("<I", 0) + header[24:]
        blobs.append(header + table + data + and_mask(w, alpha))
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for (w, h, bits, palette, rows, alpha, hot), blob in zip(images, blobs):
        colours = len(palette) if bits < 8 else 0
        a, b = (1, bits) if kind == 1 else hot
        out += struct.pack("<BBBBHHII", w % 256, h % 256, colours, 0, a, b, len(blob), offset)
        offset += len(blob)
    with open(name, "wb") as f:
        f.write(out + b"".join(blobs))


def write_png(name, rows, zoom):
    """An enlarged preview over a light checkerboard, for looking at the pictures."""
    raw = b""
    for y in range(len(rows) * zoom):
        raw += b"\0"
        for x in range(len(rows[0]) * zoom):
            r, g, b, a = rows[y // zoom][x // zoom]
            bg = 230 if ((x // 8 + y // 8) % 2) else 200
            raw += bytes(round(v * a / 255 + bg * (255 - a) / 255) for v in (r, g, b))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
    ihdr = struct.pack(">IIBBBBB", len(rows[0]) * zoom, len(rows) * zoom, 8, 2, 0, 0, 0)
    with open(name, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
