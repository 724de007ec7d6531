#!/usr/bin/env python3
"""Draws the PNG sources of the Geometry screen's frame once (our own
wordless pictographs; the PNGs are committed and make_geo_icons.py turns
them into arrays at build time):

  art/kindNN.png        the bar's mode icons, 48 x 42, one per measurement
                        kind (24 is also the expression-entry icon)
  art/blank.png         the mode icon drawn when there is none, 48 x 42
  art/arrow_left.png, art/arrow_right.png    the bar's arrows, 21 x 27
  art/state_open.png, art/state_held.png     the bar's state marks, 27 x 27
  art/status_equation.png    status-line icon, 29 x 22 (transparent ground)
  art/status_expression.png  status-line icon, 36 x 22 (transparent ground)

Only the eight screen colours are used, and transparency only in the
status-line icons.

usage: draw_geo_icons.py [ART-FOLDER]
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "art"))
from draw_graph_link_art import BLACK, BLUE, CLEAR, RED, WHITE, Canvas  # noqa: E402

W, H = 48, 42


class Pad(Canvas):
    def thick(self, x0, y0, x1, y1, c):
        for dx, dy in ((0, 0), (1, 0), (0, 1)):
            self.line(x0 + dx, y0 + dy, x1 + dx, y1 + dy, c)

    def circle(self, cx, cy, r, c, a0=0.0, a1=360.0):
        n = max(8, int(abs(a1 - a0) / 360 * 2 * math.pi * r * 2))
        pts = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
                cy - r * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            self.line(x0, y0, x1, y1, c)

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def dot(self, x, y, c=BLACK):
        self.disc(x, y, 1.6, c)

    def arrow_head(self, x, y, angle, c, size=4):
        for s in (-1, 1):
            a = math.radians(angle + 180 + s * 30)
            self.line(x, y, x + size * math.cos(a), y - size * math.sin(a), c)

    def dashed(self, x0, y0, x1, y1, c):
        n = int(max(abs(x1 - x0), abs(y1 - y0)))
        for k in range(0, n + 1):
            if (k // 2) % 2 == 0:
                t = k / max(n, 1)
                self.put(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c)


def pad():
    return Pad(W, H, WHITE)


def axes(c):
    c.line(4, 30, 44, 30, BLACK)
    c.line(12, 4, 12, 38, BLACK)
    c.arrow_head(44, 30, 0, BLACK, 3)
    c.arrow_head(12, 4, 90, BLACK, 3)


def k1(c):  # coordinates of a point
    axes(c)
    c.dashed(32, 12, 32, 30, BLUE)
    c.dashed(12, 12, 32, 12, BLUE)
    c.disc(32, 12, 2.5, RED)


def k2(c):  # length or distance
    c.thick(8, 28, 40, 14, BLACK)
    c.dot(8, 28)
    c.dot(40, 14)
    c.line(10, 36, 42, 22, BLUE)
    c.arrow_head(10, 36, 156, BLUE)
    c.arrow_head(42, 22, -24, BLUE)


def k3(c):  # direction angle
    c.line(6, 32, 42, 32, BLACK)
    c.thick(10, 32, 40, 8, BLACK)
    c.circle(10, 32, 14, BLUE, 0, 38)
    c.arrow_head(21, 23, 128, BLUE)


def k4(c):  # equation of a line or curve
    axes(c)
    c.thick(6, 38, 40, 6, BLUE)


def k5(c):  # slope
    c.thick(6, 34, 42, 8, BLACK)
    c.line(16, 27, 30, 27, BLUE)
    c.line(30, 27, 30, 17, BLUE)


def k6(c):  # radius
    c.circle(24, 21, 16, BLACK)
    c.dot(24, 21)
    c.thick(24, 21, 37, 12, BLUE)


def k7(c):  # area
    c.disc(24, 21, 15, BLUE)
    c.circle(24, 21, 16, BLACK)


def k8(c):  # circumference or arc length
    c.circle(24, 21, 15, BLACK)
    c.circle(24, 21, 18, BLUE, 20, 300)
    c.arrow_head(24 + 18 * math.cos(math.radians(300)), 21 - 18 * math.sin(math.radians(300)), 30, BLUE)


def k9(c):  # tangency
    c.circle(22, 24, 12, BLACK)
    c.thick(4, 12, 44, 12, BLUE)
    c.disc(22, 12, 2.5, RED)


def k10(c):  # incidence of a point on a line
    c.thick(4, 34, 44, 8, BLACK)
    c.disc(24, 21, 3, RED)


def k11(c):  # concentric circles
    c.circle(24, 21, 16, BLACK)
    c.circle(24, 21, 8, BLUE)
    c.dot(24, 21, RED)


def k12(c):  # angle between two lines
    c.thick(6, 34, 44, 34, BLACK)
    c.thick(6, 34, 34, 6, BLACK)
    c.circle(6, 34, 16, BLUE, 0, 45)


def k13(c):  # congruent segments
    c.thick(4, 14, 20, 30, BLACK)
    c.thick(28, 30, 44, 14, BLACK)
    c.line(10, 24, 15, 19, RED)
    c.line(34, 19, 39, 24, RED)


def k14(c):  # a point mapped onto another
    c.dot(8, 30)
    c.disc(40, 30, 2.5, RED)
    c.circle(24, 30, 16, BLUE, 160, 20)
    c.arrow_head(24 + 16 * math.cos(math.radians(20)), 30 - 16 * math.sin(math.radians(20)), -70, BLUE)


def k15(c):  # rotation angle
    c.dot(24, 30)
    c.line(24, 30, 42, 30, BLACK)
    c.line(24, 30, 12, 12, BLACK)
    c.circle(24, 30, 12, BLUE, 0, 124)
    c.arrow_head(24 + 12 * math.cos(math.radians(124)), 30 - 12 * math.sin(math.radians(124)), 214, BLUE)


def k16(c):  # dilation factor
    c.dot(6, 36)
    for s, col in ((0.45, BLACK), (1.0, BLUE)):
        p = [(6 + 38 * s, 36), (6 + 24 * s, 36 - 30 * s), (6 + 38 * s, 36 - 20 * s)]
        for a, b in zip(p, p[1:] + p[:1]):
            c.line(a[0], a[1], b[0], b[1], col)
    c.dashed(6, 36, 30, 6, BLACK)


def k17(c):  # graph of a function
    axes(c)
    c.curve([(x, 30 - 20 * math.exp(-((x - 28) / 8.0) ** 2)) for x in range(4, 46)], BLUE)


def k22(c):  # the other angle of two lines
    c.thick(4, 34, 44, 34, BLACK)
    c.thick(24, 34, 36, 6, BLACK)
    c.circle(24, 34, 12, BLUE, 67, 180)


def k23(c):  # annotation text
    c.rect(6, 6, 42, 30, BLACK)
    c.rect(7, 7, 41, 29, WHITE)
    for y in (12, 18, 24):
        c.line(11, y, 37, y, BLUE)
    c.line(14, 30, 12, 37, BLACK)
    c.line(12, 37, 22, 30, BLACK)


def k24(c):  # expression value
    c.rect(6, 8, 42, 34, BLACK)
    c.rect(7, 9, 41, 33, WHITE)
    c.rect(14, 17, 34, 18, BLUE)
    c.rect(14, 24, 34, 25, BLUE)


def k25(c):  # name label
    p = [(6, 21), (16, 10), (42, 10), (42, 32), (16, 32)]
    for a, b in zip(p, p[1:] + p[:1]):
        c.line(a[0], a[1], b[0], b[1], BLACK)
    c.disc(15, 21, 2.5, BLUE)
    c.line(22, 21, 38, 21, BLUE)


def k27(c):  # perimeter
    p = [(8, 32), (14, 8), (36, 6), (42, 26), (24, 36)]
    for a, b in zip(p, p[1:] + p[:1]):
        c.thick(a[0], a[1], b[0], b[1], BLUE)
    for x, y in p:
        c.dot(x, y)


KINDS = {1: k1, 2: k2, 3: k3, 4: k4, 5: k5, 6: k6, 7: k7, 8: k8, 9: k9, 10: k10, 11: k11, 12: k12,
         13: k13, 14: k14, 15: k15, 16: k16, 17: k17, 22: k22, 23: k23, 24: k24, 25: k25, 27: k27}


def arrow(pointing_left):
    c = Pad(21, 27, WHITE)
    for row in range(27):
        half = 9 - abs(row - 13) * 9 // 13
        if half <= 0:
            continue
        for k in range(half):
            x = 6 + k if pointing_left else 14 - k
            c.put(x, row, BLACK)
    return c


def state(held):
    c = Pad(27, 27, WHITE)
    c.circle(13, 13, 10, BLACK)
    if held:
        c.disc(13, 13, 7, BLUE)
        c.line(8, 13, 12, 18, WHITE)
        c.line(12, 18, 19, 8, WHITE)
    else:
        c.line(13, 8, 13, 18, BLACK)
        c.line(8, 13, 18, 13, BLACK)
    return c


def status_equation():
    c = Pad(29, 22, CLEAR)
    c.line(2, 18, 26, 18, BLACK)
    c.line(6, 2, 6, 21, BLACK)
    c.thick(2, 20, 24, 3, BLUE)
    return c


def status_expression():
    c = Pad(36, 22, CLEAR)
    c.rect(2, 2, 33, 19, BLACK)
    c.rect(3, 3, 32, 18, WHITE)
    c.rect(10, 8, 25, 8, BLUE)
    c.rect(10, 13, 25, 13, BLUE)
    return c


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "art")
    for kind, draw in KINDS.items():
        c = pad()
        draw(c)
        c.save(os.path.join(folder, "kind%02d.png" % kind))
    pad().save(os.path.join(folder, "blank.png"))
    arrow(True).save(os.path.join(folder, "arrow_left.png"))
    arrow(False).save(os.path.join(folder, "arrow_right.png"))
    state(False).save(os.path.join(folder, "state_open.png"))
    state(True).save(os.path.join(folder, "state_held.png"))
    status_equation().save(os.path.join(folder, "status_equation.png"))
    status_expression().save(os.path.join(folder, "status_expression.png"))


if __name__ == "__main__":
    main()
