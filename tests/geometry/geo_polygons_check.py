#!/usr/bin/env python3
"""Polygons of a Geometry document from outside (orvantis-probe scene
geodoc): a triangle's measures, a quadrilateral chained through its
segments whose crossing answer follows a moved vertex, a chain with a gap,
a quarter arc with a triangle saved and read back unchanged, and regular
polygons placed by two tied vertex points.

usage: geo_polygons_check.py ORVANTIS-PROBE
"""
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from geo_records import geodoc_results  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_polygons_")


def results(lines, *options):
    return geodoc_results(PROBE, TMP, ["open G"] + lines, *options)[1:]


def near(got, want, tol, what):
    check(abs(float(got) - want) <= tol, "%s: %r, want %r" % (what, got, want))


TRIANGLE = ["addpoint 0 0", "addpoint 4 0", "addpoint 1 3", "select #1 #2 #3", "polygon"]


def triangle():
    r = results(TRIANGLE + ["area #4", "perimeter #4", "centre #4", "selfx #4", "show #4"])
    check(r[4] == "#4", "polygon: %s" % r[4])
    near(r[5], 6, 1e-12, "area")
    near(r[6], 4 + math.sqrt(10) + math.sqrt(18), 1e-12, "perimeter")
    cx, cy = r[7].split(",")
    near(cx, 2, 1e-12, "centre x")
    near(cy, 1.5, 1e-12, "centre y")
    check(r[8] == "0", "triangle crosses: %s" % r[8])
    check(r[9].endswith(" vertices=#1,#2,#3 arcs= ring=0"), "show: %s" % r[9])


SQUARE = ["addpoint 0 0", "addpoint 2 2", "addpoint 2 0", "addpoint 0 2", "segment #1 #2", "segment #2 #3",
          "segment #3 #4"]


def crossing():
    r = results(SQUARE + ["segment #4 #1", "select #1 #2 #3 #4", "polygon", "show #17", "selfx #17",
                          "setpos #4 0 -2", "selfx #17"])
    check(r[9] == "#17", "polygon: %s" % r[9])
    check(" vertices=#1,#2,#3,#4 " in r[10], "chain: %s" % r[10])
    check(r[11] == "1" and r[13] == "0", "selfx: %s, %s" % (r[11], r[13]))
    r = results(SQUARE + ["select #1 #2 #3 #4", "polygon"])
    check(r[-1] == "none", "without the closing segment: %s" % r[-1])
    # Four free points: no curve orders them, so no polygon (three always
    # make a triangle).
    r = results(SQUARE[:4] + ["select #1 #2 #3 #4", "polygon"])
    check(r[-1] == "none", "four free points: %s" % r[-1])


def stored_again():
    image = os.path.join(TMP, "image")
    lines = TRIANGLE + ["addpoint 5 0", "addpoint 0 5", "arc #1 #5 #6", "arcinfo #7", "area #4", "show #4",
                        "save", "item G"]
    first = results(lines, "--image", image)
    r = results(["objects", "save", "item G"], "--load", image)
    count = int(r[0])
    shown = r[1:1 + count]
    arc = [l.split()[0] for l in shown if " tag=1 " in l][0]
    poly = [l for l in shown if " tag=8 " in l][0]
    handle = poly.split()[0]
    again = results(["objects", "arcinfo " + arc, "area " + handle], "--load", image)
    check(again[1 + count] == first[8], "arcinfo read back: %s, want %s" % (again[1 + count], first[8]))
    check(again[2 + count] == first[9], "area read back: %s, want %s" % (again[2 + count], first[9]))
    want = first[10].split(" vertices=")[1].count("#")
    check(poly.split(" vertices=")[1].count("#") == want and " ring=0" in poly, "show read back: %s" % poly)
    check(r[1 + count + 1] == first[12], "second save differs")


def position(show_line):
    p = show_line.split(" p=")[1].split(",")
    return float(p[1]), float(p[2])


def regular():
    """Two pinned points tied to vertices of a regular polygon place it."""
    for count, second, k2, centre in ((6, "0 1", 1, ((1 + math.sqrt(3)) / 2,) * 2), (4, "-1 0", 2, (0, 0))):
        r = results(["addpoint 0 0", "addpoint 1 0", "ngon #1 #2 %d" % count, "addpoint 1 0", "addpoint " + second,
                     "set #4 fw2 0C05", "set #5 fw2 0C05", "rel ngonpoint #4 #3 0", "rel ngonpoint #5 #3 %d" % k2,
                     "update", "show #1", "show #2", "show #3"])
        c, v = position(r[10]), position(r[11])
        near(c[0], centre[0], 1e-9, "centre x, n=%d" % count)
        near(c[1], centre[1], 1e-9, "centre y, n=%d" % count)
        near(v[0], 1, 1e-9, "first vertex x, n=%d" % count)
        near(v[1], 0, 1e-9, "first vertex y, n=%d" % count)
        check(r[12].endswith(" centre=#1 first=#2 n=%d" % count), "show: %s" % r[12])
    image = os.path.join(TMP, "ngon")
    first = results(["addpoint 0 0", "addpoint 1 0", "ngon #1 #2 12", "save", "item G"], "--image", image)
    r = results(["objects", "save", "item G"], "--load", image)
    count = int(r[0])
    check(any(" tag=54 " in l and l.endswith(" n=12") for l in r[1:1 + count]), "ngon read back: %s" % r[1:1 + count])
    check(r[1 + count + 1] == first[4], "second save of the regular polygon differs")


triangle()
crossing()
stored_again()
regular()
if failures:
    print("%d failure(s)" % len(failures))
    sys.exit(1)
print("ok")
