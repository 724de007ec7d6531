#!/usr/bin/env python3
"""A document whose window a first length, radius, area or circumference
scaled opens again as it was saved, from outside (orvantis-probe scene
geodoc, one run), against mpmath models at 50 digits: windows from x = 0
(the report's three and seeded ones of widths 2.5-100), windows ending at
x = 0, years and prices, -10..10 and the default window.

- the window shown after the store is the typed window scaled about the
  origin, a window from (to) 0 still from (to) 0;
- saved, closed and opened, no box comes up, the view is the one before
  closing, the figure lies inside it, and a second opening shows it again
  and keeps the item's bytes;
- a typed window x 1..1 shows box 28 and keeps the window.

usage: geo_window_from_zero_check.py ORVANTIS-PROBE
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
from geo_records import geodoc_steps  # noqa: E402

mpmath.mp.dps = 50
PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_window_from_zero_")
# Measure kinds of the selections: a segment's length; a circle's radius,
# area and circumference.
LENGTH, RADIUS, AREA, CIRCUMFERENCE = 2, 6, 7, 8


def text(v):
    return mpmath.nstr(mpf(v), 12, min_fixed=-30, max_fixed=30, strip_zeros=True)


def window(vw):
    x, y = vw.split(" ")
    return [mpf(v) for v in x[2:].split(",") + y[2:].split(",")]


# A document: (what, typed window (left, right, top, bottom), figure, kind,
# value). A figure is ("segment", A, B) or ("circle", centre, radius).


def factor(figure, kind, value):
    """What the first measure scales the drawing by, about the origin."""
    value = mpf(value)
    if figure[0] == "segment":
        _, a, b = figure
        return value / mpmath.hypot(b[0] - a[0], b[1] - a[1])
    r = mpf(figure[2])
    return {RADIUS: value / r, AREA: mpmath.sqrt(value / (mpmath.pi * r * r)),
            CIRCUMFERENCE: value / (2 * mpmath.pi * r)}[kind]


def documents():
    docs = [("report: 0..10 x 0..5, segment, Length 7", (0, 10, 5, 0), ("segment", (1, 1), (4, 3)), LENGTH, "7"),
            ("report: 0..5 x 0..2.5, Radius 8", (0, 5, "2.5", 0), ("circle", (2, 1), 1), RADIUS, "8"),
            ("report: 0..30 x 0..20, Circum. 10", (0, 30, 20, 0), ("circle", (10, 8), 3), CIRCUMFERENCE, "10"),
            ("-10..10, Length 5", (-10, 10, 5, -5), ("segment", (1, 1), (3, 2)), LENGTH, "5"),
            ("years 2020..2030, Area 12", (2020, 2030, 102, 98), ("circle", (2025, 100), 1), AREA, "12"),
            ("default window, Length 3", None, ("segment", (-2, 1), (2, -1)), LENGTH, "3")]
    rng = random.Random(29304)
    for n in range(44):
        width = mpf(text(rng.uniform(2.5, 100)))
        height = width * mpf(rng.choice(("0.5", "0.4", "0.6")))
        if n < 36:
            what, typed = "from x = 0", (0, width, height, 0)
        elif n < 40:
            what, typed = "ending at x = 0", (-width, 0, height / 2, -height / 2)
        else:
            # Prices: a window about 100, from a year's first day count.
            what, typed = "prices", (width, 2 * width, 100 + height, 100)
        left, bottom = mpf(typed[0]), mpf(typed[3])
        unit = width / 10
        kind = rng.choice((LENGTH, RADIUS, AREA, CIRCUMFERENCE))
        if kind == LENGTH:
            a = (left + unit * rng.randint(1, 4), bottom + unit * rng.randint(1, 2))
            figure = ("segment", a, (a[0] + unit * rng.randint(1, 4), a[1] + unit * rng.randint(-1, 2)))
        else:
            figure = ("circle", (left + unit * rng.randint(3, 7), bottom + height / 2), unit)
        figure = tuple(f if isinstance(f, str) else tuple(mpf(text(c)) for c in f) if isinstance(f, tuple)
                       else mpf(text(f)) for f in figure)
        docs.append(("%s %s..%s, kind %d" % (what, text(typed[0]), text(typed[1]), kind), typed, figure, kind,
                     text(rng.uniform(1.5, 20))))
    return docs


def making(typed, figure, kind, value):
    lines = [] if typed is None else ["vwset %s 0" % " ".join(text(v) for v in typed)]
    if figure[0] == "segment":
        _, a, b = figure
        lines += ["addpoint %s %s" % (text(a[0]), text(a[1])), "addpoint %s %s" % (text(b[0]), text(b[1])),
                  "segment #1 #2", "select #3"]
    else:
        _, c, r = figure
        lines += ["circle %s %s %s" % (text(c[0]), text(c[1]), text(r)), "select #1"]
    return lines + ["setkind %d" % kind, 'store "%s"' % value, "select"]


def inside(objects, w):
    """Every point and circle centre of the listing inside the window."""
    for row in objects:
        if " p=7," in row or " p=5," in row:
            p = [mpf(v) for v in row.split(" p=")[1].split(",")[1:3]]
            if not (w[0] <= p[0] <= w[1] and w[2] <= p[1] <= w[3]):
                return False
    return True


def main():
    docs = documents()
    lines = []
    for k, (_, typed, figure, kind, value) in enumerate(docs):
        name = "W%d" % k
        lines += (["open %s" % name] + making(typed, figure, kind, value) +
                  ["vw", "close", "item %s" % name, "open %s" % name, "vw", "objects", "close", "open %s" % name,
                   "vw", "close", "item %s" % name])
    # A typed window x 1..1 is refused with its box; the old one stays.
    lines += ["open Z", "vwset -10 10 5 -5 0", "vwset 1 1 2 0 1", "vw", "close"]
    code, got, out = geodoc_steps(PROBE, TMP, lines, "--keys", " ".join(["EXIT"] * (len(docs) + 1)))
    check(code == 0 and len(got) == len(lines), "geodoc exited %d, %d results of %d" % (code, len(got), len(lines)))
    at, wrong = 0, 0
    for what, typed, figure, kind, value in docs:
        # open, the making, then the eleven lines after it; the listing's
        # rows come before the next result.
        block = got[at:at + 1 + len(making(typed, figure, kind, value)) + 11]
        at += len(block)
        results = [r for r, _ in block]
        stored, before, item1 = results[-13], window(results[-11]), results[-9]
        opened, after, listed = block[-8], window(results[-7]), block[-5]
        again, item2 = window(results[-3]), results[-1]
        width = before[1] - before[0]
        slack = mpf("1E-12") * width
        k = factor(figure, kind, value)
        x = (mpf(-7.64), mpf(7.68)) if typed is None else (mpf(typed[0]), mpf(typed[1]))
        faults = []
        if stored != "0 stored=1":
            faults.append("store: %s" % stored)
        # The shown window is fitted to whole pixels from tidied numbers.
        if abs(before[0] - k * x[0]) > mpf("1E-9") * width or abs(before[1] - k * x[1]) > mpf("1E-9") * width:
            faults.append("x %s..%s shown, want %s..%s" % (text(before[0]), text(before[1]), text(k * x[0]),
                                                            text(k * x[1])))
        if (x[0] == 0 and before[0] != 0) or (x[1] == 0 and before[1] != 0):
            faults.append("the edge at 0 shown as %s" % results[-11])
        if opened[1] or not opened[0].startswith("loaded=1"):
            faults.append("opened: %s %s" % (opened[0], opened[1]))
        if any(abs(p - q) > slack for p, q in zip(before, after)) or after != again:
            faults.append("views: before closing %s, opened %s, opened again %s" % (results[-11], results[-7],
                                                                                       results[-3]))
        if not inside(listed[1], after):
            faults.append("the figure outside the view opened: %s" % listed[1])
        if item1 != item2:
            faults.append("the item's bytes changed at the second opening")
        wrong += bool(faults)
        check(not faults, "%s: %s" % (what, "; ".join(faults)))
    refused = got[at + 2]
    check(refused[1] == ["error-box 28"] and got[at + 3][0] == got[at + 1][0],
          "typed window x 1..1: %s, then %s (was %s)" % (refused, got[at + 3][0], got[at + 1][0]))
    print("documents: %d of %d wrong" % (wrong, len(docs)))


main()
finish()
