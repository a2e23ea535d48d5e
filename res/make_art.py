#!/usr/bin/env python3
"""Draws the program's pictures and writes the .bmp, .ico and .cur files that ombrix.rc includes.

Run from this folder: python3 make_art.py [PREVIEW_DIR] (enlarged PNG previews go there)."""
import math
import sys

from art_tools import (brighten, disc, line, median_cut, minus, nearest, poly, rect, render, ring, rrect,
                       soften, write_bmp, write_icon_file, write_png)

PREVIEW = sys.argv[1] if len(sys.argv) > 1 else None

VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
       (0, 255, 255), (255, 255, 255)]


def preview(name, rows, zoom):
    if PREVIEW:
        write_png(f"{PREVIEW}/{name}.png", rows, zoom)

# ---------------------------------------------------------------- view buttons: 20 x 17, 16 colours

# '.' light grey background (keyed out), k black, g grey, n navy, b blue, c aqua, w white.
KEYS = {".": 7, "k": 0, "g": 8, "n": 4, "b": 12, "c": 14, "w": 15}
VIEW_ICON = ["nnn", "ncn", "nnn"]
LARGE_ICON = ["nnnnnn", "nccccn", "ncwwcn", "nccccn", "nnnnnn"]


def canvas():
    return [["."] * 20 for _ in range(17)]


def stamp(c, x, y, art):
    for dy, row in enumerate(art):
        for dx, ch in enumerate(row):
            c[y + dy][x + dx] = ch


def view_details():
    c = canvas()
    for i in range(4):
        y = 1 + 4 * i
        stamp(c, 1, y, VIEW_ICON)
        stamp(c, 5, y + 1, ["kkkkkk.ggg.gg"])
    return c


def view_list():
    c = canvas()
    for col in (1, 11):
        for i in range(4):
            y = 1 + 4 * i
            stamp(c, col, y, VIEW_ICON)
            stamp(c, col + 4, y + 1, ["kkkk"])
    return c


def view_small():
    c = canvas()
    for col in (0, 7, 14):
        for i in range(3):
            y = 2 + 5 * i
            stamp(c, col, y, VIEW_ICON)
            stamp(c, col + 4, y + 1, ["kk"])
    return c


def view_large():
    c = canvas()
    for x in (2, 12):
        for y in (1, 9):
            stamp(c, x, y, LARGE_ICON)
            stamp(c, x, y + 6, ["kkkkkk"])
    return c


def write_view(name, art):
    rows = [[KEYS[ch] for ch in row] for row in art]
    write_bmp(name + ".bmp", 20, 17, 4, VGA, rows)
    preview(name, [[VGA[i] + (255,) for i in row] for row in rows], 12)

# ---------------------------------------------------------------- command strips: 56 x 56, 256 colours

def outlined(shape_list, dark):
    """Each shape's outline: the same shape grown by a pixel, painted first in the dark colour."""
    return [(grow, dark) for grow in shape_list]


def save_picture():
    body = [(3, 3), (22, 3), (25, 6), (25, 25), (3, 25)]
    edge = [(2, 2), (22.5, 2), (26, 5.5), (26, 26), (2, 26)]
    return [(poly(edge), (20, 35, 95)), (poly(body), (45, 85, 180)), (rect(8, 3, 20, 11), (205, 210, 220)),
            (rect(15.5, 4.5, 18, 9.5), (45, 85, 180)), (rect(6, 15, 22, 25), (250, 250, 250)),
            (rect(8, 18, 20, 18.9), (120, 150, 210)), (rect(8, 21, 20, 21.9), (120, 150, 210))]


def load_picture():
    back = [(2, 6), (10, 6), (12.5, 8.5), (25, 8.5), (25, 23.5), (2, 23.5)]
    return [(poly([(1, 5), (10.5, 5), (13, 7.5), (26, 7.5), (26, 24.5), (1, 24.5)]), (130, 85, 10)),
            (poly(back), (215, 160, 40)), (rect(6, 10, 21, 19), (250, 250, 250)),
            (rect(8, 12.5, 19, 13.3), (160, 160, 170)), (rect(8, 15, 17, 15.8), (160, 160, 170)),
            (poly([(3.5, 12), (27.5, 12), (24.5, 24.5), (1, 24.5)]), (130, 85, 10)),
            (poly([(4.5, 13), (26.3, 13), (23.7, 23.5), (2.2, 23.5)]), (250, 205, 70))]


def circle_badge(colour, dark):
    return [(disc(14, 14, 13), dark), (disc(14, 14, 11.8), colour)]


def help_picture():
    white = (255, 255, 255)
    return circle_badge((40, 115, 215), (20, 60, 140)) + [
        (ring(14, 10.5, 6, 3, 180, 420), white), (line(16.8, 14.2, 14.3, 16.3, 3), white),
        (line(14.3, 16, 14.3, 18, 3), white), (disc(14.3, 22, 1.9), white)]


def about_picture():
    white = (255, 255, 255)
    return circle_badge((30, 150, 175), (15, 85, 105)) + [
        (disc(14, 8, 2.1), white), (rrect(12.2, 11.5, 15.8, 22, 0.8), white), (rect(10.5, 20.3, 17.5, 22), white),
        (rect(10.5, 11.5, 15.8, 13), white)]


def exit_picture():
    green, dark = (50, 175, 70), (20, 95, 35)
    return [(rect(5, 2, 20, 26), (85, 55, 30)), (rect(7, 4, 18, 26), (180, 120, 65)),
            (rect(8.5, 5.5, 16.5, 13), (200, 140, 80)), (rect(8.5, 15, 16.5, 24), (200, 140, 80)),
            (disc(15.6, 21, 1.3), (250, 215, 60)),
            (rect(10.5, 11.3, 21, 17.7), dark), (poly([(18.5, 7), (27.8, 14.5), (18.5, 22)]), dark),
            (rect(11.5, 12.5, 21, 16.5), green), (poly([(19.7, 9.5), (26, 14.5), (19.7, 19.5)]), green)]


def reset_picture():
    colour, dark = (40, 150, 90), (15, 80, 45)
    shapes = []
    for tint, grow in ((dark, 1), (colour, 0)):
        for a0, a1 in ((190, 318), (10, 138)):
            shapes.append((ring(14, 14, 11 + grow, 7 - grow, a0 - 4 * grow, a1), tint))
        for a in (318, 138):
            shapes.append((poly_grow(14, 14, 9, a, grow * 1.2), tint))
    return shapes


def poly_grow(cx, cy, r, angle, grow):
    """An arrowhead at the angle on the circle, pointing clockwise, grown by grow for its outline."""
    t = math.radians(angle)
    px, py = cx + r * math.cos(t), cy + r * math.sin(t)
    dx, dy = -math.sin(t), math.cos(t)
    nx, ny = math.cos(t), math.sin(t)
    pts = [(px + dx * 6, py + dy * 6), (px + nx * 4.6 - dx * 0.5, py + ny * 4.6 - dy * 0.5),
           (px - nx * 4.6 - dx * 0.5, py - ny * 4.6 - dy * 0.5)]
    mx = sum(p[0] for p in pts) / 3
    my = sum(p[1] for p in pts) / 3
    k = 1 + 0.3 * grow
    return poly([(mx + (x - mx) * k, my + (y - my) * k) for x, y in pts])


def gear(cx, cy, outer, inner, teeth):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = outer if i % 4 in (1, 2) else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def gif_settings_picture():
    return [(rrect(1.5, 3.5, 24, 21.5, 1.5), (70, 75, 90)), (rect(3, 5, 22.5, 20), (130, 190, 245)),
            (disc(8, 9.5, 2.4), (255, 215, 50)),
            (poly([(3, 20), (9.5, 12), (14, 16), (17.5, 12.5), (22.5, 20)]), (60, 160, 70)),
            (gear(19.6, 19.6, 7.8, 6, 8), (60, 62, 70)),
            (minus(gear(19.6, 19.6, 6.8, 5.1, 8), disc(19.6, 19.6, 2.2)), (175, 180, 190))]


def write_strip(name, shapes):
    cold = render(soften(shapes, 0.55), 28, 28)
    hot = render(brighten(shapes, 0.08), 28, 28)
    greys = [(v, v, v) for v in range(0, 256, 17)]
    colours = [p[:3] for img in (cold, hot) for row in img for p in row if p[3]]
    palette = greys + median_cut(colours, 240)
    rows = []
    for y in range(56):
        img = cold if y < 28 else hot
        row = []
        for x in range(56):
            p = img[y % 28][x % 28]
            if x < 28:
                row.append(16 + nearest(palette[16:], p[:3]) if p[3] else 12)  # light grey under nothing
            else:
                row.append(round(p[3] / 17))
        rows.append(row)
    write_bmp(name + ".bmp", 56, 56, 8, palette, rows)
    if PREVIEW:
        shown = [[palette[rows[y][x]] + (255,) for x in range(56)] for y in range(56)]
        write_png(f"{PREVIEW}/{name}.png", shown, 8)
        write_png(f"{PREVIEW}/{name}-cold.png", cold, 10)

# ---------------------------------------------------------------- the program icon and the About picture

def icon_scene(s):
    """Two photographs, the front one with sky, sun and hills, and an orange arrow badge; in a
    32-unit square scaled by s."""
    def p(pts):
        return poly([(x * s, y * s) for x, y in pts])
    def r(x0, y0, x1, y1):
        return rect(x0 * s, y0 * s, x1 * s, y1 * s)
    return [(p([(9, 1), (31, 5), (28, 23), (6, 19)]), (60, 70, 95)),
            (p([(10, 2.3), (29.8, 5.8), (27.2, 21.8), (7.3, 18.2)]), (200, 215, 235)),
            (r(1, 7, 25, 28), (50, 55, 70)), (r(2.3, 8.3, 23.7, 26.7), (255, 255, 255)),
            (r(4, 10, 22, 23.5), (110, 175, 240)), (disc(9 * s, 14 * s, 2.6 * s), (255, 215, 50)),
            (p([(4, 23.5), (11, 15.5), (15.5, 19.5), (18.5, 16.5), (22, 23.5)]), (55, 155, 65)),
            (disc(24.5 * s, 24.5 * s, 7.2 * s), (150, 60, 0)), (disc(24.5 * s, 24.5 * s, 6 * s), (245, 130, 30)),
            (p([(21, 22.8), (25, 22.8), (25, 20.5), (29, 24.5), (25, 28.5), (25, 26.2), (21, 26.2)]),
             (255, 255, 255))]


def write_icon():
    images = []
    for size in (16, 32):
        pixels = render(icon_scene(size / 32), size, size, ss=4)
        alpha = [[p[3] for p in row] for row in pixels]
        opaque = [[p[:3] if p[3] >= 128 else (0, 0, 0) for p in row] for row in pixels]
        colours = [c for row in opaque for c in row]
        pal8 = median_cut(colours, 256)
        images.append((size, size, 4, VGA, [[nearest(VGA, c) for c in row] for row in opaque], alpha, None))
        images.append((size, size, 8, pal8, [[nearest(pal8, c) for c in row] for row in opaque], alpha, None))
        images.append((size, size, 32, [], [[p[:3] + (p[3],) if p[3] else (0, 0, 0, 0) for p in row]
                                              for row in pixels], alpha, None))
        preview(f"icon{size}", pixels, 16 if size == 16 else 8)
    write_icon_file("ombrix.ico", 1, images)


def letters(x, top, h, w, stroke):
    """OMBRIX in strokes: each letter h high and w wide, from x."""
    half = stroke / 2
    bottom, mid = top + h, top + h / 2
    out = []
    cx = x + w / 2
    out.append(minus(disc(cx, mid, w / 2, h / 2), disc(cx, mid, w / 2 - stroke, h / 2 - stroke)))
    x += w + stroke * 1.6
    out += [line(x + half, bottom - half, x + half, top + half, stroke), line(x + half, top + half, x + w / 2, mid, stroke),
            line(x + w / 2, mid, x + w - half, top + half, stroke), line(x + w - half, top + half, x + w - half, bottom - half, stroke)]
    x += w + stroke * 1.6
    bowl = h / 4
    for y0 in (top, mid - half):
        yc = y0 + bowl + half / 2
        out.append(ring(x + w - bowl - half, yc, bowl + half, bowl - half, 270, 450))
        out.append(line(x + half, yc - bowl, x + w - bowl - half, yc - bowl, stroke))
        out.append(line(x + half, yc + bowl, x + w - bowl - half, yc + bowl, stroke))
    out.append(line(x + half, top + half, x + half, bottom - half, stroke))
    x += w + stroke * 1.6
    yc = top + bowl + half / 2
    out += [line(x + half, top + half, x + half, bottom - half, stroke),
            ring(x + w - bowl - half, yc, bowl + half, bowl - half, 270, 450),
            line(x + half, yc - bowl, x + w - bowl - half, yc - bowl, stroke),
            line(x + half, yc + bowl, x + w - bowl - half, yc + bowl, stroke),
            line(x + w / 2, yc + bowl, x + w - half, bottom - half, stroke)]
    x += w + stroke * 1.6
    out.append(line(x + half, top + half, x + half, bottom - half, stroke))
    x += stroke + stroke * 1.6
    out += [line(x + half, top + half, x + w - half, bottom - half, stroke),
            line(x + w - half, top + half, x + half, bottom - half, stroke)]
    return out


def write_about():
    width, height = 280, 64
    shapes = [(rect(0, 0, width, height), (20, 40, 90))]
    for i in range(14):  # the background falls from deep blue on the left to teal on the right
        t = i / 13
        shapes.append((rect(width * i / 14, 0, width, height),
                       (round(20 + 10 * t), round(40 + 80 * t), round(90 + 40 * t))))
    shapes += [(test, colour) for test, colour in
               ((rect(0, 0, width, 0), (0, 0, 0)),)]
    shapes += [(t, c) for t, c in icon_scene(1.5)]
    shapes = [(lambda x, y, t=t: t(x - 10, y - 8), c) if i >= 15 else (t, c) for i, (t, c) in enumerate(shapes)]
    for test in letters(78 + 3, 15 + 3, 30, 22, 6):
        shapes.append((test, (10, 20, 45)))
    for test in letters(78, 15, 30, 22, 6):
        shapes.append((test, (250, 250, 255)))
    shapes.append((rect(78, 52, 262, 53.5), (150, 220, 230)))
    pixels = render(shapes, width, height, ss=3)
    colours = [p[:3] for row in pixels for p in row]
    palette = median_cut(colours, 256)
    write_bmp("about.bmp", width, height, 8, palette, [[nearest(palette, p[:3]) for p in row] for row in pixels])
    preview("about", [[palette[nearest(palette, p[:3])] + (255,) for p in row] for row in pixels], 3)


def write_hand():
    """A pointing hand, black outline on white; the hot spot is the tip of the index finger."""
    s = [rrect(4.5, 1, 7.5, 15, 1.5), rrect(7.5, 6, 10.5, 15, 1.5), rrect(10.5, 7, 13.5, 15, 1.5),
         rrect(13.5, 8.5, 16.5, 15, 1.5), line(2, 11, 5.5, 16, 3), rrect(4.5, 12, 16.5, 22, 3),
         poly([(5.5, 19), (15.5, 19), (14.5, 23), (6.5, 23)])]
    inside = [[sum(any(t(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for t in s) for i in range(4) for j in range(4)) >= 8
               for x in range(32)] for y in range(32)]
    seams = {(7, y) for y in range(7, 13)} | {(10, y) for y in range(8, 13)} | {(13, y) for y in range(9, 13)}
    xor, alpha = [], []
    for y in range(32):
        xr, ar = [], []
        for x in range(32):
            near = any(0 <= x + dx < 32 and 0 <= y + dy < 32 and inside[y + dy][x + dx]
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if inside[y][x] and (x, y) not in seams:
                xr.append(1)
                ar.append(255)
            elif inside[y][x] or near:
                xr.append(0)
                ar.append(255)
            else:
                xr.append(0)
                ar.append(0)
        xor.append(xr)
        alpha.append(ar)
    write_icon_file("hand.cur", 2, [(32, 32, 1, [(0, 0, 0), (255, 255, 255)], xor, alpha, (6, 1))])
    preview("hand", [[(255, 255, 255, 255) if xor[y][x] else (0, 0, 0, alpha[y][x]) for x in range(32)]
                     for y in range(32)], 10)


if __name__ == "__main__":
    for name, art in (("view_details", view_details()), ("view_largeicons", view_large()), ("view_list", view_list()),
                      ("view_smallicons", view_small())):
        write_view(name, art)
    for name, picture in (("cmd_help", help_picture()), ("cmd_about", about_picture()), ("cmd_exit", exit_picture()),
                          ("cmd_save", save_picture()), ("cmd_load", load_picture()), ("cmd_reset", reset_picture()),
                          ("cmd_gifsettings", gif_settings_picture())):
        write_strip(name, picture)
    write_icon()
    write_about()
    write_hand()
