#!/usr/bin/env python3
"""Draws the PNG sources under data/art/ once (our own drawings; the PNGs are
committed and make_graph_link_art.py turns them into arrays at build time):

  conics/formNN.png     the Conics form pictures, 74 x 44, black on white:
                        codes 1-9, 17-31 and 33-38 (24-31 show the polar
                        forms with other eccentricities than 17-20)
  sbar/iconN.png        the three status-bar icons, 36 x 22 (RGBA, screen colours)
  equation/type.png     the Equation type screen's background, 384 x 168
  link/cable.png, link/wakeup.png, link/capture.png
                        the link selection screens' backgrounds, 384 x 168

usage: draw_graph_link_art.py DATA-ART-FOLDER
"""
import math
import os
import struct
import sys
import zlib

FORM_W, FORM_H = 74, 44
ICON_W, ICON_H = 36, 22
BG_W, BG_H = 384, 168
BLACK, WHITE = (0, 0, 0, 255), (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)
BLUE, GREEN, RED = (0, 0, 255, 255), (0, 255, 0, 255), (255, 0, 0, 255)
MAGENTA, CYAN, YELLOW = (255, 0, 255, 255), (0, 255, 255, 255), (255, 255, 0, 255)


def write_png(path, width, height, rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw += bytes(px)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


class Canvas:
    def __init__(self, width, height, fill):
        self.w, self.h = width, height
        self.rows = [[fill] * width for _ in range(height)]

    def put(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.rows[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for k in range(n + 1):
            t = k / n
            self.put(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                self.rows[y][x] = c

    def curve(self, points, c):
        last = None
        for p in points:
            if p is not None and last is not None and abs(p[0] - last[0]) + abs(p[1] - last[1]) < 12:
                self.line(last[0], last[1], p[0], p[1], c)
            last = p

    def save(self, path):
        write_png(path, self.w, self.h, self.rows)


def form_canvas():
    c = Canvas(FORM_W, FORM_H, WHITE)
    # Axes through the middle, a frame round the picture.
    c.line(2, FORM_H // 2, FORM_W - 3, FORM_H // 2, BLACK)
    c.line(FORM_W // 2, 2, FORM_W // 2, FORM_H - 3, BLACK)
    return c


def plot(c, f, t0, t1, steps=600, scale=1.0, ox=0.0, oy=0.0):
    """A parametric curve in world units (one unit = 8 pixels) around the centre."""
    pts = []
    for k in range(steps + 1):
        t = t0 + (t1 - t0) * k / steps
        try:
            x, y = f(t)
        except (ZeroDivisionError, ValueError, OverflowError):
            pts.append(None)
            continue
        px, py = FORM_W / 2 + (x * scale + ox) * 8, FORM_H / 2 - (y * scale + oy) * 8
        pts.append((px, py) if -20 < px < FORM_W + 20 and -20 < py < FORM_H + 20 else None)
    c.curve(pts, BLACK)


def polar(e, p, trig, sign):
    def f(t):
        r = e * p / (1 + sign * e * trig(t))
        return r * math.cos(t), r * math.sin(t)
    return f


def conic_forms():
    forms = {}
    sq = lambda t: t * t
    forms[1] = lambda c: plot(c, lambda t: (0.5 * sq(t - 0.5) - 2, t), -3, 3)
    forms[2] = lambda c: plot(c, lambda t: (0.6 * t * t + 0.5 * t - 1.5, t), -3, 3)
    forms[3] = lambda c: plot(c, lambda t: (t, 0.5 * sq(t - 1) - 1.5), -4, 4)
    forms[4] = lambda c: plot(c, lambda t: (t, -0.4 * t * t + 0.3 * t + 1.5), -4.5, 4.5)
    forms[5] = lambda c: plot(c, lambda t: (0.5 + 2 * math.cos(t), 0.2 + 2 * math.sin(t)), 0, 2 * math.pi)
    forms[6] = lambda c: plot(c, lambda t: (-0.5 + 1.6 * math.cos(t), 0.3 + 1.6 * math.sin(t)), 0, 2 * math.pi)
    forms[7] = lambda c: plot(c, lambda t: (3 * math.cos(t), 1.7 * math.sin(t)), 0, 2 * math.pi)
    hyp_x = lambda s: (lambda t: (s * 1.2 * math.cosh(t), 1.0 * math.sinh(t)))
    hyp_y = lambda s: (lambda t: (1.2 * math.sinh(t), s * 1.0 * math.cosh(t)))
    forms[8] = lambda c: (plot(c, hyp_x(1), -2, 2), plot(c, hyp_x(-1), -2, 2))
    forms[9] = lambda c: (plot(c, hyp_y(1), -2.5, 2.5), plot(c, hyp_y(-1), -2.5, 2.5))
    # Polar fractions: 17-20 a parabola (e = 1), 24-27 an ellipse (e = 0.6),
    # 28-31 a hyperbola (e = 1.6), each in its four orientations.
    orient = [(math.cos, 1), (math.cos, -1), (math.sin, 1), (math.sin, -1)]
    for base, e in ((17, 1.0), (24, 0.6), (28, 1.6)):
        for k, (trig, sign) in enumerate(orient):
            # R = EP/(1 - E cos) for 17, (1 + E cos) for 18, and so on.
            s = -sign
            forms[base + k] = (lambda e=e, trig=trig, s=s: lambda c: plot(c, polar(e, 1.2, trig, s), 0, 2 * math.pi,
                                                                            2000))()
    forms[21] = lambda c: plot(c, lambda t: (1.5 * 2 * math.cos(t) * math.cos(t), 1.5 * 2 * math.cos(t) * math.sin(t)),
                               0, math.pi)
    forms[22] = lambda c: plot(c, lambda t: (1.5 * 2 * math.sin(t) * math.cos(t), 1.5 * 2 * math.sin(t) * math.sin(t)),
                               0, math.pi)
    forms[23] = lambda c: plot(c, lambda t: (0.8 + 1.8 * math.cos(t), 0.4 + 1.8 * math.sin(t)), 0, 2 * math.pi)
    forms[33] = lambda c: plot(c, lambda t: (0.5 * t * t - 2, t), -3, 3)
    forms[34] = lambda c: plot(c, lambda t: (t, 0.5 * t * t - 2), -4, 4)
    forms[35] = lambda c: plot(c, lambda t: (0.3 + 2 * math.cos(t), 2 * math.sin(t)), 0, 2 * math.pi)
    forms[36] = lambda c: plot(c, lambda t: (3.2 * math.cos(t), 1.8 * math.sin(t)), 0, 2 * math.pi)
    forms[37] = lambda c: plot(c, lambda t: (1.2 / math.cos(t), 1.0 * math.tan(t)), -math.pi, math.pi, 3000)
    forms[38] = lambda c: plot(c, lambda t: (1.2 * math.tan(t), 1.0 / math.cos(t)), -math.pi, math.pi, 3000)
    return forms


def icons(folder):
    # 0: a small graph over axes, 1: a table grid, 2: a link arrow.
    c = Canvas(ICON_W, ICON_H, CLEAR)
    c.rect(2, 2, 33, 19, WHITE)
    c.line(4, 15, 31, 15, BLACK)
    c.line(8, 4, 8, 18, BLACK)
    c.curve([(x, 15 - 9 * math.sin((x - 4) / 27 * math.pi)) for x in range(4, 32)], BLUE)
    c.save(os.path.join(folder, "sbar", "icon0.png"))
    c = Canvas(ICON_W, ICON_H, CLEAR)
    c.rect(2, 2, 33, 19, WHITE)
    for y in (2, 8, 14, 19):
        c.line(2, y, 33, y, BLACK)
    for x in (2, 12, 23, 33):
        c.line(x, 2, x, 19, BLACK)
    c.rect(3, 3, 11, 7, CYAN)
    c.save(os.path.join(folder, "sbar", "icon1.png"))
    c = Canvas(ICON_W, ICON_H, CLEAR)
    c.rect(4, 8, 24, 13, GREEN)
    for k in range(7):
        c.line(24 + k, 4 + k, 24 + k, 17 - k, GREEN)
    c.line(4, 8, 24, 8, BLACK)
    c.line(4, 13, 24, 13, BLACK)
    c.save(os.path.join(folder, "sbar", "icon2.png"))


def background(path, top, bottom, draw):
    c = Canvas(BG_W, BG_H, WHITE)
    for y in range(BG_H):
        t = y / (BG_H - 1)
        col = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom)) + (255,)
        for x in range(BG_W):
            c.rows[y][x] = col
    draw(c)
    c.save(path)


def backgrounds(folder):
    def equation(c):
        # Three stacked equation rows of boxes at the right.
        for k in range(3):
            y = 96 + 24 * k
            for j in range(4):
                c.rect(250 + 30 * j, y + 4, 272 + 30 * j, y + 18, (200, 220, 255, 255))

    def cable(c):
        c.rect(250, 100, 310, 112, (60, 60, 60, 255))
        c.rect(310, 96, 330, 116, (120, 120, 120, 255))
        c.curve([(250 - k, 106 + 18 * math.sin(k / 30)) for k in range(0, 120)], (40, 40, 40, 255))

    def wakeup(c):
        for k in range(24):
            a = k / 24 * 2 * math.pi
            c.line(320, 120, 320 + 30 * math.cos(a), 120 + 30 * math.sin(a), (255, 200, 0, 255))
        c.rect(308, 108, 332, 132, (255, 230, 80, 255))

    def capture(c):
        c.rect(270, 96, 350, 150, (80, 80, 80, 255))
        c.rect(276, 102, 344, 144, (180, 220, 255, 255))
        c.rect(300, 88, 320, 96, (80, 80, 80, 255))

    background(os.path.join(folder, "equation", "type.png"), (235, 245, 255), (190, 215, 250), equation)
    background(os.path.join(folder, "link", "cable.png"), (240, 250, 240), (200, 235, 205), cable)
    background(os.path.join(folder, "link", "wakeup.png"), (255, 250, 235), (245, 225, 190), wakeup)
    background(os.path.join(folder, "link", "capture.png"), (245, 240, 255), (215, 205, 245), capture)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    for code, draw in sorted(conic_forms().items()):
        c = form_canvas()
        draw(c)
        c.save(os.path.join(folder, "conics", "form%02d.png" % code))
    icons(folder)
    backgrounds(folder)


if __name__ == "__main__":
    main()
