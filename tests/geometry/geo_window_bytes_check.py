#!/usr/bin/env python3
"""A Geometry document opened and closed without edits keeps its bytes, from
outside (orvantis-probe scene geodoc, one run): documents whose window a
first length, radius, area or circumference moved, typed windows of fifteen
digits and the default window, each opened and closed again and again. The
item after every cycle must be the item the first close wrote, and the
default window must stay -7.64..7.68 x -3.8..3.84.

usage: geo_window_bytes_check.py ORVANTIS-PROBE
"""
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvcheck import check, finish  # noqa: E402
from geo_records import geodoc_results  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_window_bytes_")
CYCLES = 10
# Measure kinds of the selections: a segment's length; a circle's radius,
# area and circumference.
LENGTH, RADIUS, AREA, CIRCUMFERENCE = 2, 6, 7, 8


def digits15(rng, low, high):
    return "%.14E" % rng.uniform(low, high)


def documents():
    """(what, the lines that make the document)."""
    docs = [("segment (1,1)-(3,2), first Length 5",
             ["addpoint 1 1", "addpoint 3 2", "segment #1 #2", "select #3", "setkind %d" % LENGTH, 'store "5"']),
            ("circle 2 0 2, first Area 10", ["circle 2 0 2", "select #1", "setkind %d" % AREA, 'store "10"']),
            ("typed window -7.3 8.1 3.7 -4.1", ["vwset -7.3 8.1 3.7 -4.1 0", "addpoint 1 1"]),
            ("default window", ["addpoint 1 1"])]
    rng = random.Random(28604)
    for _ in range(8):
        x, y = rng.uniform(-5, 5), rng.uniform(-3, 3)
        ex, ey = x + rng.uniform(0.5, 4), y + rng.uniform(-2, 2)
        length = "%.6g" % rng.uniform(0.2, 40)
        docs.append(("segment (%.4f,%.4f)-(%.4f,%.4f), first Length %s" % (x, y, ex, ey, length),
                     ["addpoint %.4f %.4f" % (x, y), "addpoint %.4f %.4f" % (ex, ey), "segment #1 #2", "select #3",
                      "setkind %d" % LENGTH, 'store "%s"' % length]))
    for kind in (RADIUS, AREA, CIRCUMFERENCE):
        for _ in range(4):
            value = "%.6g" % rng.uniform(0.3, 50)
            docs.append(("circle, first kind %d %s" % (kind, value),
                         ["circle %.3f %.3f %.3f" % (rng.uniform(-4, 4), rng.uniform(-2, 2), rng.uniform(0.5, 3)),
                          "select #1", "setkind %d" % kind, 'store "%s"' % value]))
    for _ in range(6):
        left = float(digits15(rng, -20, 5))
        right = left + rng.uniform(0.5, 30)
        top = rng.uniform(-5, 5)
        docs.append(("typed window of 15 digits",
                     ["vwset %s %s %s %s 0" % (digits15(rng, left, left), digits15(rng, right, right),
                                               digits15(rng, top, top), digits15(rng, top - 3, top - 3)),
                      "addpoint 0 0"]))
    return docs


def main():
    docs = documents()
    lines = []
    for i, (_, making) in enumerate(docs):
        name = "G%d" % i
        lines += ["open %s" % name] + making + ["select", "close", "item %s" % name]
        for _ in range(CYCLES):
            lines += ["open %s" % name, "doc", "close", "item %s" % name]
    got = geodoc_results(PROBE, TMP, lines)
    items = [g for g in got if g.startswith("type=") or g == "none"]
    windows = [g.split(" window=")[1].split(" ")[0] for g in got if " window=" in g]
    check(len(items) == len(docs) * (CYCLES + 1), "items: %d" % len(items))
    for i, (what, _) in enumerate(docs):
        first = items[i * (CYCLES + 1)]
        later = items[i * (CYCLES + 1) + 1:(i + 1) * (CYCLES + 1)]
        changed = [n + 1 for n, item in enumerate(later) if item != first]
        check(first.startswith("type=") and not changed, "%s: bytes differ after cycles %s" % (what, changed[:5]))
        if what == "default window":
            check(windows[i * CYCLES] == "-7.64E0,7.68E0,3.84E0,-3.8E0",
                  "default window opens as %s" % windows[i * CYCLES])
    finish()


main()
