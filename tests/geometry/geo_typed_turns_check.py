#!/usr/bin/env python3
"""Directions and slopes typed into the measurement box that turn a figure,
from outside (orvantis-probe scene geodoc, one run a table), against mpmath
models at 50 digits:

- a segment, ray or vector turned by 0.01 to 30 degrees (Dir and slope; at
  1E-6, 1, years and 1E6; free, first end pinned, second end pinned) turns
  about its fixed end and keeps its length: the fixed end stays, the other
  end lies along the typed direction at the old distance;
- "Dir, then length" and "length, then Dir" give the same figure and
  window;
- a line through two points given its direction turned round (the same
  points) leaves both points where they are; turned round by half a degree
  more or less, the free point only drops onto the new line.

usage: geo_typed_turns_check.py ORVANTIS-PROBE
"""
import os
import random
import sys
import tempfile

import mpmath
from mpmath import mpf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvcheck import check, finish  # noqa: E402
from geo_records import geodoc_documents  # noqa: E402

mpmath.mp.dps = 50
PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_typed_turns_")
# Places and sizes: the origin at 1E-6 and 1, years, far out at 1 and 1E6.
PLACES = [((0, 0), "1E-6"), ((0, 0), "1"), ((2020, "100.5"), "6"), (("1E6", "-1E6"), "1"),
          (("1E6", "-1E6"), "1E6")]


def text(v, digits=12):
    """v as a geodoc word of `digits` significant digits."""
    return mpmath.nstr(mpf(v), digits, min_fixed=-30, max_fixed=30, strip_zeros=True)


def exact(v, digits=12):
    return mpf(text(v, digits))


def point_of(show):
    p = show.split(" p=")[1].split(" ")[0].split(",")
    return mpf(p[1]), mpf(p[2])


def window(vw):
    x, y = vw.split(" ")
    return [mpf(v) for v in x[2:].split(",") + y[2:].split(",")]


def grain(*points):
    """Ten units of the fifteenth digit of the largest coordinate."""
    return mpf("1E-13") * max(max(abs(c) for c in p) for p in points)


def degrees(v):
    return mpmath.degrees(mpmath.atan2(v[1], v[0]))


# ---- segments, rays and vectors ----------------------------------------------------------

PINS = {"none": [], "A": ["select #1", "setkind 1", 'store "{A}"'], "B": ["select #2", "setkind 1", 'store "{B}"']}


def turn_cases():
    """(kind, A, B, pin, how, typed text, unit direction wanted): turns of
    0.01-8 degrees either way, and 8.2-30 degrees."""
    rng = random.Random(27601)
    cases = []
    for kind in ("segment", "ray", "vector"):
        for (cx, cy), size in PLACES:
            cx, cy, size = mpf(cx), mpf(cy), mpf(size)
            for pin in sorted(PINS):
                for how in ("Dir", "slope"):
                    for turn in (rng.uniform(0.01, 0.1), rng.uniform(0.1, 8), -rng.uniform(0.01, 8),
                                 rng.choice((1, -1)) * rng.uniform(8.2, 30)):
                        heading = rng.uniform(0, 360)
                        a = (exact(cx + size * rng.uniform(-1, 1), 10), cy)
                        b = (exact(a[0] + size * mpmath.cos(mpmath.radians(heading)), 11),
                             exact(a[1] + size * mpmath.sin(mpmath.radians(heading)), 11))
                        present = degrees((b[0] - a[0], b[1] - a[1]))
                        wanted = present + mpf(turn)
                        if how == "Dir":
                            typed = text(wanted % 360)
                            u = (mpmath.cos(mpmath.radians(mpf(typed))), mpmath.sin(mpmath.radians(mpf(typed))))
                        else:
                            typed = text(mpmath.tan(mpmath.radians(wanted)))
                            m = mpf(typed)
                            u = (1 / mpmath.sqrt(1 + m * m), m / mpmath.sqrt(1 + m * m))
                            # The slope's direction on the side the object runs.
                            if u[0] * (b[0] - a[0]) + u[1] * (b[1] - a[1]) < 0:
                                u = (-u[0], -u[1])
                        cases.append((kind, a, b, pin, how, typed, u))
    return cases


def turns():
    cases = turn_cases()
    blocks = []
    for kind, a, b, pin, how, typed, _ in cases:
        pins = [l.format(A="%s,%s" % (text(a[0]), text(a[1])), B="%s,%s" % (text(b[0]), text(b[1])))
                for l in PINS[pin]]
        blocks.append(["addpoint %s %s" % (text(a[0]), text(a[1])), "addpoint %s %s" % (text(b[0]), text(b[1])),
                       "%s #1 #2" % kind] + pins +
                      ["select #3", "setkind %d" % (3 if how == "Dir" else 5), 'store "%s"' % typed.replace("e", "Exp"),
                       "show #1", "show #2"])
    wrong = 0
    for (kind, a0, b0, pin, how, typed, u), got in zip(cases, geodoc_documents(PROBE, TMP, blocks)):
        what = "%s A%s B%s pinned %s, %s %s" % (kind, [text(c) for c in a0], [text(c) for c in b0], pin, how, typed)
        if len(got) < 5 or got[-3] != "0 stored=1":
            check(False, "%s: %s" % (what, got[-3:]))
            continue
        a, b = point_of(got[-2]), point_of(got[-1])
        # The pinned end stays; unpinned, the first end does.
        fixed, fixed0, moved, moved0 = (b, b0, a, a0) if pin == "B" else (a, a0, b, b0)
        sign = -1 if pin == "B" else 1
        length0 = mpmath.hypot(b0[0] - a0[0], b0[1] - a0[1])
        want = (fixed0[0] + sign * length0 * u[0], fixed0[1] + sign * length0 * u[1])
        slack = mpf("1E-10") * length0 + grain(a0, b0)
        ok = fixed == fixed0 and mpmath.hypot(moved[0] - want[0], moved[1] - want[1]) <= slack
        wrong += not ok
        check(ok, "%s: %s (%s, %s), want (%s, %s) length %s, got %s" % (
            what, "A" if pin == "B" else "B", text(moved[0], 15), text(moved[1], 15), text(want[0], 15),
            text(want[1], 15), text(length0, 15), text(mpmath.hypot(b[0] - a[0], b[1] - a[1]), 15)))
    print("turns: %d of %d wrong" % (wrong, len(cases)))


def store_orders():
    """A (1, 1), B (3, 2): Dir 30 then length 5, and length 5 then Dir 30.
    The first length scales the drawing about the origin by sqrt 5."""
    figure = ["addpoint 1 1", "addpoint 3 2", "addpoint -2 1", "segment #1 #2", "select #4"]
    dir30, length5 = ["setkind 3", 'store "30"'], ["setkind 2", 'store "5"']
    ends = ["vw", "show #1", "show #2", "show #3"]
    first, second = geodoc_documents(PROBE, TMP, [figure + dir30 + length5 + ends, figure + length5 + dir30 + ends])
    r5 = mpmath.sqrt(5)
    a = (r5, r5)
    want = [a, (a[0] + 5 * mpmath.cos(mpmath.pi / 6), a[1] + 5 * mpmath.sin(mpmath.pi / 6)), (-2 * r5, r5)]
    for name, got in (("Dir then length", first), ("length then Dir", second)):
        points = [point_of(s) for s in got[-3:]]
        check(all(mpmath.hypot(p[0] - w[0], p[1] - w[1]) <= mpf("1E-12") * 5 for p, w in zip(points, want)),
              "%s: A B C %s, want %s" % (name, [[text(c, 15) for c in p] for p in points],
                                          [[text(c, 15) for c in w] for w in want]))
    w1, w2 = window(first[-4]), window(second[-4])
    check(all(abs(x - y) <= mpf("1E-9") * (w1[1] - w1[0]) for x, y in zip(w1, w2)),
          "the windows of the two orders: %s and %s" % (first[-4], second[-4]))


# ---- lines through two points ------------------------------------------------------------


def line_cases():
    """(A, B, typed Dir, unit direction wanted, turn): the line through A
    and B turned round exactly, and by half a degree more or less."""
    rng = random.Random(27602)
    cases = [((mpf("-0.16"), mpf("-1.82")), (mpf("-2.42627930975"), mpf("-2.47846646853")), "16.201199830", None, 180)]
    for (cx, cy), size in PLACES:
        cx, cy, size = mpf(cx), mpf(cy), mpf(size)
        for _ in range(4):
            heading = rng.uniform(0, 360)
            a = (exact(cx + size * rng.uniform(-1, 1), 10), cy)
            b = (exact(a[0] + size * mpmath.cos(mpmath.radians(heading)), 11),
                 exact(a[1] + size * mpmath.sin(mpmath.radians(heading)), 11))
            for turn in (180, 180.5, 179.5):
                cases.append((a, b, text((degrees((b[0] - a[0], b[1] - a[1])) + turn) % 360, 11), None, turn))
    return cases


def lines():
    cases = line_cases()
    blocks = []
    for a, b, typed, _, _ in cases:
        # The unit normal (-dy, dx)/|AB| and its constant, to 15 digits.
        d = (b[0] - a[0], b[1] - a[1])
        n = mpmath.hypot(*d)
        la, lb = -d[1] / n, d[0] / n
        blocks.append(["addpoint %s %s" % (text(a[0]), text(a[1])), "addpoint %s %s" % (text(b[0]), text(b[1])),
                       "line %s %s %s" % (text(la, 15), text(lb, 15), text(-(la * a[0] + lb * a[1]), 15)),
                       "select #1 #3", "setkind 10", "store", "select #2 #3", "setkind 10", "store", "select #3",
                       "setkind 3", 'store "%s"' % typed, "show #1", "show #2"])
    wrong = 0
    for (a0, b0, typed, _, turn), got in zip(cases, geodoc_documents(PROBE, TMP, blocks)):
        what = "line A%s B%s Dir %s" % ([text(c) for c in a0], [text(c) for c in b0], typed)
        if len(got) < 3 or got[-3] != "0 stored=1":
            check(False, "%s: %s" % (what, got[-3:]))
            continue
        a, b = point_of(got[-2]), point_of(got[-1])
        length0 = mpmath.hypot(b0[0] - a0[0], b0[1] - a0[1])
        u = (mpmath.cos(mpmath.radians(mpf(typed))), mpmath.sin(mpmath.radians(mpf(typed))))
        # The free point's foot on the new line through A: turned round
        # exactly, B itself (to the typed digits).
        along = (b0[0] - a0[0]) * u[0] + (b0[1] - a0[1]) * u[1]
        want = (a0[0] + along * u[0], a0[1] + along * u[1])
        slack = mpf("1E-9") * length0 + grain(a0, b0)
        ok = mpmath.hypot(a[0] - a0[0], a[1] - a0[1]) <= slack and mpmath.hypot(b[0] - want[0],
                                                                                b[1] - want[1]) <= slack
        wrong += not ok
        check(ok, "%s (turned %s): A %s B %s, want A %s B %s" % (
            what, turn, [text(c, 15) for c in a], [text(c, 15) for c in b], [text(c, 15) for c in a0],
            [text(c, 15) for c in want]))
    print("lines: %d of %d wrong" % (wrong, len(cases)))


turns()
store_orders()
lines()
finish()
