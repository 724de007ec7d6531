#!/usr/bin/env python3
"""Lines, segments and circles of a Geometry document from outside
(orvantis-probe scene geodoc): a segment's stored record against Python's
build, a point on two pinned lines, a point on a circle and a line that
stays on its crossing while the line and the point move, a line kept
parallel at a fixed distance, a drawn circle and line widths, and the hit
tests, nearest points and parameters of the figures; the transformation
objects' matrices.

usage: geo_figures_check.py ORVANTIS-PROBE
"""
import math
import os
import random
import sys
import tempfile
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_rgb_rows  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from geo_records import flag_bytes, geodoc_results, geodoc_scene, item_bytes, number, point_record  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_figures_")
POINT_FW = (0x0009, 0x9064, 0x3806)
PINNED = "0C05"


def u16(v):
    return v.to_bytes(2, "big")


def results(lines, *options):
    return geodoc_results(PROBE, TMP, ["open G"] + lines, *options)[1:]


def position(show):
    """x, y of a `show` line's parameter block."""
    return [float(v) for v in show.split(" p=")[1].split(",")[1:3]]


def near(got, want, what):
    check(all(abs(g - float(w)) <= 1e-9 for g, w in zip(got, want)), "%s: %s, want %s" % (what, got, want))


def unit_line(a, b, c):
    """The line a x + b y + c = 0 with a unit normal, as probe words."""
    n = math.hypot(a, b)
    return " ".join("%.15g" % (v / n) for v in (a, b, c))


def segment_record():
    r = results(["addpoint 0 0", "addpoint 3 4", "segment #1 #2", "undopoint", "wobj S #3", "item S"])
    check(r[2] == "#3 inc=#4,#5", "segment handles: %s" % r[2])
    incidence = lambda ref, first: (u16(ref) + u16(27) + flag_bytes((0x0005, 0x9044, 0x0C04)) + u16(0) +
                                    u16(first) + u16(1))
    want = (u16(1) + u16(10) + flag_bytes((0x0009, 0x9044, 0x0C04)) + u16(0) + u16(6) + number("-0.8") +
            number("0.6") + number("0") + u16(2) + point_record("A", "0", "0", POINT_FW) + u16(3) +
            point_record("B", "3", "4", POINT_FW) + incidence(4, 2) + incidence(5, 3) + u16(0))
    got = item_bytes(r[5])
    check(got[:len(want)] == want and not any(got[len(want):]), "segment record: %s\n  want %s" %
          (got.hex(), want.hex()))


def point_on_two_lines():
    r = results(["line " + unit_line(3, 4, -12), "line " + unit_line(1, -1, -1), "set #1 fw2 " + PINNED,
                 "set #2 fw2 " + PINNED, "addpoint 5 5", "rel incidence #3 #1", "rel incidence #3 #2", "update",
                 "show #3", "plan"])
    check(r[7] == "0", "update: %s" % r[7])
    near(position(r[8]), (Fraction(16, 7), Fraction(9, 7)), "crossing of two lines")
    plan = sorted(r[9].split())
    check(plan == ["construct_c_d_d:#3", "null_construction:#1", "null_construction:#2"], "plan: %s" % r[9])


def point_on_circle_and_line():
    r = results(["circle 0 0 5", "line 0 1 -3", "set #1 fw2 " + PINNED, "set #2 fw2 " + PINNED,
                 "addpoint 3.5 3.2", "rel incidence #3 #1", "rel incidence #3 #2", "update", "show #3",
                 "setline #2 0 1 -4", "update", "show #3", "drag #3 -3.5 3.2", "show #3"])
    near(position(r[8]), (4, 3), "on circle and line y = 3")
    near(position(r[11]), (3, 4), "the line moved to y = 4")
    check(r[12] == "0", "drag: %s" % r[12])
    near(position(r[13]), (-3, 4), "dragged to the other crossing")


def parallel_at_distance():
    r = results(["line 0 1 0", "line 0 1 -1.5", "set #1 fw2 " + PINNED, "rel distance #2 #1 2", "show #2",
                 "update", "show #2", "plan", "setline #1 0 1 -1", "update", "show #2"])

    def constant(show):
        block = [float(v) for v in show.split(" p=")[1].split(",")[1:4]]
        return -block[2] / block[1]

    check(abs(constant(r[4]) - 2) <= 1e-9, "scale fixing: %s" % r[4])
    check(abs(constant(r[6]) - 2) <= 1e-9, "after update: %s" % r[6])
    check("construct_l_parallel_d:#2" in r[7], "plan: %s" % r[7])
    check(abs(constant(r[10]) - 3) <= 1e-9, "after the pinned line moved: %s" % r[10])


def inked(rows, cx, cy, d=2):
    return [(x, y) for y in range(cy - d, cy + d + 1) for x in range(cx - d, cx + d + 1)
            if rows[y][x] != (255, 255, 255)]


def drawing():
    shot = os.path.join(TMP, "circle.png")
    results(["circle 0 0 2", "redraw"], "--shot", shot)
    rows = png_rgb_rows(shot)
    check(inked(rows, 241, 120) and inked(rows, 141, 120), "circle of radius 2 not drawn at x = +-2")
    check(rows[120][191] == (255, 255, 255), "the circle's inside is not white")
    widths = []
    for fw1 in ("9044", "B044"):
        shot = os.path.join(TMP, "segment%s.png" % fw1)
        results(["addpoint -5 1", "addpoint 5 1", "segment #1 #2", "set #3 fw1 " + fw1, "redraw"], "--shot", shot)
        rows = png_rgb_rows(shot)
        widths.append(sum(1 for y in range(80, 110) if rows[y][241] != (255, 255, 255)))
    check(0 < widths[0] < widths[1], "line style 3 not wider than style 1: %s" % widths)


def queries():
    cases = [
        # A ray is hit only ahead of its start; a segment between its ends.
        (["addpoint 0 0", "addpoint 1 0", "ray #1 #2", "hit #3 -3 -2 0.5 -0.5", "hit #3 2 3 0.5 -0.5"], ["0", "1"]),
        (["addpoint 0 0", "addpoint 2 0", "segment #1 #2", "hit #3 2.5 3 0.5 -0.5", "hit #3 0.9 1.1 0.1 -0.1",
          "nearest #3 3 5", "pointat #3 0.25"], ["0", "1", "3,0 t=1.5", "0.5,0"]),
        # A zero-length segment answers t = 0.
        (["addpoint 1 1", "addpoint 1 1", "segment #1 #2", "nearest #3 4 5"], ["1,5 t=0"]),
        # Only the outline of a circle is hit; its parameter runs once round.
        (["circle 1 1 2", "hit #1 0.5 1.5 1.5 0.5", "hit #1 2.9 3.1 1.1 0.9", "pointat #1 0.25"],
         ["0", "1", "1,3"]),
        (["addpoint 1 1", "addpoint 3 1", "gcircle #1 #2", "nearest #3 -5 1"], ["#3 rel=#4,#5", "-1,1 t=0.5"]),
        (["line 0 1 -1", "hit #1 -1 1 2 1.5", "hit #1 -1 1 1.5 0.5"], ["0", "1"]),
    ]
    for lines, want in cases:
        r = results(lines)[-len(want):]
        got = []
        for text in r:
            if " t=" in text or ("," in text and not text.startswith("#")):
                xy, _, t = text.partition(" t=")
                vals = [float(v) for v in xy.split(",")] + ([float(t)] if t else [])
                wxy, _, wt = want[len(got)].partition(" t=")
                wvals = [float(v) for v in wxy.split(",")] + ([float(wt)] if wt else [])
                got.append(want[len(got)] if all(abs(a - b) <= 1e-9 for a, b in zip(vals, wvals)) else text)
            else:
                got.append(text)
        check(got == want, "%s: %s, want %s" % (lines, got, want))


def matrix(show):
    return [float(v) for v in show.split(" matrix=")[1].split(" ")[0].split(",")]


def transforms():
    """Each transformation's matrix against Python's, the same after a save
    and a reopen; a dilatation by 0 maps everything onto its centre."""
    t = 0.7
    cases = [
        ("rotation 1 2 0.7", [math.cos(t), -math.sin(t), 1 - math.cos(t) + 2 * math.sin(t),
                              math.sin(t), math.cos(t), 2 - math.sin(t) - 2 * math.cos(t)]),
        ("dilation 1 -1 3", [3, 0, -2, 0, 3, 2]),
        ("dilation 1 1 0", [0, 0, 1, 0, 0, 1]),
        ("reflection 0 1 -2", [1, 0, 0, 0, -1, 4]),
        ("translation -1.5 4", [1, 0, -1.5, 0, 1, 4]),
    ]
    lines = ["xform " + c for c, _ in cases]
    shows = ["show #%d" % (i + 1) for i in range(len(cases))]
    r = results(lines + shows + ["save", "open G", "objects"])
    n = len(cases)
    check(r[:n] == ["#%d" % (i + 1) for i in range(n)], "xform handles: %s" % r[:n])
    for i, (c, want) in enumerate(cases):
        near(matrix(r[n + i]), want, "xform " + c)
    check(r[2 * n + 1].startswith("loaded=1 err=0 objects=%d" % n), "reopen: %s" % r[2 * n + 1])
    # The stored matrices read back exactly (list order may differ).
    check(sorted(map(matrix, r[2 * n + 3:])) == sorted(map(matrix, r[n:2 * n])), "reopened: %s" % r[2 * n + 3:])
    code, out = geodoc_scene(PROBE, TMP, ["open G", "xform shear 1 2", "xform rotation 1 2"])
    check(code == 2 and out[1:] == ["xform shear 1 2 -> BADARG", "xform rotation 1 2 -> BADARG"],
          "bad xform lines: %s" % out[1:])


def tangent_circle(lines, start):
    """The circle tangent to three lines (a, b, c with unit normals) with
    its centre on the start's side of each: a x + b y + c = side r, solved
    exactly (Cramer); None for parallel lines."""
    side = lambda a, b, c: 1 if a * start[0] + b * start[1] + c > 0 else -1
    m = [[Fraction(a), Fraction(b), Fraction(-side(a, b, c))] for a, b, c in lines]
    rhs = [-Fraction(c) for _, _, c in lines]

    def det(q):
        return (q[0][0] * (q[1][1] * q[2][2] - q[1][2] * q[2][1]) - q[0][1] * (q[1][0] * q[2][2] - q[1][2] * q[2][0]) +
                q[0][2] * (q[1][0] * q[2][1] - q[1][1] * q[2][0]))

    d = det(m)
    if d == 0:
        return None
    return [float(det([[rhs[i] if j == k else m[i][j] for j in range(3)] for i in range(3)]) / d) for k in range(3)]


def circle_three_lines():
    """A basic circle and a circle through a point, tied by tangency to
    three pinned lines, become the tangent circle on the start's side."""
    sides = [(1, 0, 0), (0, 1, 0), (0.6, 0.8, -2.4)]
    starts = [("circle 1.2 1.1 0.8", (1, 1, 1)), ("circle 5 3 0.5", (6, 6, 6)), ("circle -1 1 0.5", (-2, 2, 2)),
              ("circle 1 -1 0.5", (3, -3, 3))]
    rnd = random.Random(172)
    for _ in range(12):
        while True:
            lines = []
            for _ in range(3):
                t = rnd.uniform(0, 2 * math.pi)
                lines.append((math.cos(t), math.sin(t), rnd.uniform(-3, 3)))
            lines = [tuple(float("%.15g" % v) for v in l) for l in lines]
            x, y = rnd.uniform(-6, 6), rnd.uniform(-6, 6)
            if min(abs(a * x + b * y + c) for a, b, c in lines) < 0.3:
                continue
            want = tangent_circle(lines, (x, y))
            if want and 0.2 < want[2] < 40:
                break
        starts.append((lines, "circle %.15g %.15g 0.5" % (x, y), tuple(want)))
    for case in starts:
        lines, start, want = case if len(case) == 3 else (sides,) + case
        r = results(["line %.15g %.15g %.15g" % l for l in lines] + ["set #%d fw2 %s" % (k, PINNED) for k in (1, 2, 3)] +
                    [start] + ["rel tangency #4 #%d" % k for k in (1, 2, 3)] + ["update", "show #4"])
        ok = " def=1 " in r[-1]
        if ok:
            got = position(r[-1]) + [float(r[-1].split(" p=")[1].split(" ")[0].split(",")[3])]
            ok = all(abs(g - w) <= 1e-9 * max(1, abs(w)) for g, w in zip(got, want))
        check(ok, "%s tangent to %s: %s, want %s" % (start, lines, r[-1], want))


def marks():
    """Ticks under two congruent segments and chevrons on two parallel
    lines, drawn through the view's redraw."""
    figure = ["addpoint -5 -2", "addpoint -1 -2", "addpoint 1 -2", "addpoint 5 -2", "segment #1 #2", "segment #3 #4"]
    second = lambda e: ["addpoint -5 1", "addpoint -1 2", "segment #%d #%d" % (e, e + 1), "addpoint 1 0.5"]
    rows = {}
    for name, lines in (("plain", figure + second(11) + ["select"]),
                        ("marked", figure + ["congruence #5 #8"] + second(12) + ["select #17 #14", "cmd parallel",
                                                                                 "select"])):
        shot = os.path.join(TMP, "marks-%s.png" % name)
        results(lines + ["redraw"], "--keys", "EXIT EXIT", "--shot", shot)
        rows[name] = png_rgb_rows(shot)
    white = (255, 255, 255)
    ink = lambda image, x, y: image[y][x] != white
    for x in (116, 266):
        tick = [y for y in range(160, 181) if any(ink(rows["marked"], c, y) for c in (x - 1, x, x + 1))]
        check(all(y in tick for y in range(166, 175)), "a 9-pixel tick through row 170 at x %d: rows %s" % (x, tick))
        plain = [y for y in range(160, 181) if any(ink(rows["plain"], c, y) for c in (x - 1, x, x + 1))]
        check(len(plain) < 5, "no tick without the congruence at x %d: rows %s" % (x, plain))
    # Chevron ink: near EF's middle, more than 3 pixels off the line itself.
    near_line = lambda x, y: any(ink(rows["plain"], x + dx, y + dy) for dx in range(-3, 4) for dy in range(-3, 4))
    chevron = [(x, y) for y in range(82 - 14, 82 + 15) for x in range(116 - 14, 116 + 15)
               if (x - 116) ** 2 + (y - 82) ** 2 <= 14 ** 2 and ink(rows["marked"], x, y) and not near_line(x, y)]
    check(len(chevron) > 0, "no chevron ink on EF near (116, 82)")


def main():
    segment_record()
    point_on_two_lines()
    point_on_circle_and_line()
    parallel_at_distance()
    drawing()
    queries()
    transforms()
    circle_three_lines()
    marks()
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
