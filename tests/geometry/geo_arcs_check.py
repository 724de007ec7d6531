#!/usr/bin/env python3
"""Arcs of a Geometry document from outside (orvantis-probe scene geodoc):
the measures of a quarter arc and of an arc across angle 0, the hit test
inside and outside the arc's span, and an arc and a semicircle saved and
read back with the same measures and the same stored bytes.

usage: geo_arcs_check.py ORVANTIS-PROBE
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
TMP = tempfile.mkdtemp(prefix="geo_arcs_")


def results(lines, *options):
    return geodoc_results(PROBE, TMP, ["open G"] + lines, *options)[1:]


def info(text):
    """The fields of an `arcinfo` answer as floats (middle as a pair)."""
    f = dict(w.split("=") for w in text.split())
    mx, my = f["middle"].split(",")
    return {"sweep": float(f["sweep"]), "length": float(f["length"]), "segarea": float(f["segarea"]),
            "middle": (float(mx), float(my)), "count": int(f["count"])}


def near(got, want, tol, what):
    check(abs(got - want) <= tol, "%s: %r, want %r" % (what, got, want))


QUARTER = ["addpoint 0 0", "addpoint 2 0", "addpoint 0 2", "arc #1 #2 #3"]


def measures():
    r = results(QUARTER + ["arcinfo #4", "hit #4 1.3 1.5 1.5 1.3", "hit #4 -1.5 -1.3 -1.3 -1.5",
                           "hit #4 1.9 2.1 0.1 -0.1"])
    q = info(r[4])
    near(q["sweep"], math.pi / 2, 1e-12, "quarter sweep")
    near(q["length"], math.pi, 1e-12, "quarter length")
    near(q["segarea"], math.pi - 2, 1e-12, "quarter segment area")
    near(q["middle"][0], math.sqrt(2), 1e-12, "middle x")
    near(q["middle"][1], math.sqrt(2), 1e-12, "middle y")
    check(q["count"] == 19, "quarter count: %d" % q["count"])
    # Inside the span, outside it, and at the start point (t = 0 is no hit).
    check(r[5:8] == ["1", "0", "0"], "hits: %s" % r[5:8])
    c, s = "%.15g" % math.cos(math.radians(10)), "%.15g" % math.sin(math.radians(10))
    r = results(["addpoint 0 0", "addpoint %s -%s" % (c, s), "addpoint %s %s" % (c, s), "arc #1 #2 #3",
                 "arcinfo #4"])
    a = info(r[4])
    near(a["sweep"], math.radians(20), 1e-9, "sweep across 0")
    check(a["count"] == 5, "count across 0: %d" % a["count"])
    # Ends that coincide: no sweep, two points.
    r = results(["addpoint 0 0", "addpoint 1 0", "arc #1 #2 #2", "arcinfo #3"])
    z = info(r[3])
    check(z["sweep"] == 0 and z["count"] == 2, "coincident ends: %s" % r[3])


def arc_handle(objects):
    return [l.split()[0] for l in objects if " tag=1 " in l][0]


def stored_again():
    for extra in ([], ["semi", "5"]):
        image = os.path.join(TMP, "image%d" % len(extra))
        first = results(QUARTER[:3] + [" ".join([QUARTER[3]] + extra), "arcinfo #4", "save", "item G"],
                        "--image", image)
        r = results(["objects", "save", "item G"], "--load", image)
        count = int(r[0])
        handle = arc_handle(r[1:1 + count])
        again = results(["objects", "arcinfo " + handle], "--load", image)
        check(again[1 + count] == first[4], "arcinfo after reading %s: %s, want %s" % (extra, again[1 + count], first[4]))
        check(r[1 + count + 1] == first[6], "second save of %s differs" % extra)


measures()
stored_again()
if failures:
    print("%d failure(s)" % len(failures))
    sys.exit(1)
print("ok")
