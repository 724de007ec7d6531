#!/usr/bin/env python3
"""Small figures far from the origin follow a drag, from outside
(orvantis-probe scene geodoc, one run), against mpmath models at 50 digits:
segments (their line, length and slope), crossings of two segments,
midpoints and circles kept through three points, 1E-7 to 1E-4 across near
1E6 and near 123456, one point dragged by a half to a whole of the figure's
size. Each computed object must be the model's within 1E-9 of the figure's
size plus five units of the coordinates' fifteenth digit; a figure of 1E-3
stands for the sizes that followed before.

usage: geo_small_far_figures_check.py ORVANTIS-PROBE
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
from geo_records import geodoc_scene  # noqa: E402
from geo_plane_models import circumcircle, crossing  # noqa: E402

mpmath.mp.dps = 50
PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_small_far_")
PLACES = [mpf("1E6"), mpf("123456")]
SIZES = ["1E-7", "1E-6", "1E-5", "1E-4", "1E-3"]
# The points #1-#3 on the circle #4.
ON_CIRCLE = ["select #1 #4", "setkind 10", "store", "select #2 #4", "setkind 10", "store", "select #3 #4",
             "setkind 10", "store", "select"]


def word(v):
    return mpmath.nstr(mpf(v), 15, min_fixed=-30, max_fixed=30, strip_zeros=True)


def on_grid(place, v):
    """v rounded to the fifteenth digit of the place's coordinates."""
    unit = mpf(10) ** (int(mpmath.floor(mpmath.log10(place))) - 14)
    return mpmath.nint(v / unit) * unit


def fields(show):
    """name and p=... numbers of an `objects` line."""
    name = show.split(' name="')[1].split('"')[0]
    return name, [mpf(v) for v in show.split(" p=")[1].split(" ")[0].split(",")[1:]]


def figure_cases():
    """(kind, place, size, points, dragged point's new place)."""
    rng = random.Random(27630)
    # The report's segment: its second end dragged (here the first).
    cases = [("segment", PLACES[0], mpf("1.6E-6"), [(mpf("999999.9999993"), mpf("1000000.0000023")),
                                                   (mpf("999999.999999"), mpf("1000000.0000007"))],
              (mpf("999999.9999993"), mpf("1000000.0000014")))]
    for place in PLACES:
        for size in SIZES:
            size = mpf(size)
            for kind in ("segment", "crossing", "midpoint", "circle"):
                for _ in range(3):
                    c = (on_grid(place, place + rng.uniform(-1, 1) * size), on_grid(place, place))

                    def at(angle, r=size):
                        return (on_grid(place, c[0] + r * mpmath.cos(angle)),
                                on_grid(place, c[1] + r * mpmath.sin(angle)))

                    turn = rng.uniform(0, 2 * mpmath.pi)
                    if kind == "crossing":
                        # Two segments crossing near c at 40 to 140 degrees.
                        cross = rng.uniform(0.7, 2.4)
                        points = [at(turn), at(turn + mpmath.pi), at(turn + cross), at(turn + cross + mpmath.pi)]
                    elif kind == "circle":
                        points = [at(turn), at(turn + rng.uniform(1.5, 2.5)), at(turn + rng.uniform(3.5, 4.5))]
                    else:
                        points = [at(turn), at(turn + mpmath.pi)]
                    # The first point dragged by a half to a whole size.
                    step = size * rng.uniform(0.5, 1)
                    way = rng.uniform(0, 2 * mpmath.pi)
                    to = (on_grid(place, points[0][0] + step * mpmath.cos(way)),
                          on_grid(place, points[0][1] + step * mpmath.sin(way)))
                    cases.append((kind, place, size, points, to))
    return cases


def document(kind, points, to):
    lines = ["addpoint %s %s" % (word(p[0]), word(p[1])) for p in points]
    if kind == "segment":
        lines += ["segment #1 #2"]
    elif kind == "crossing":
        lines += ["segment #1 #2", "segment #3 #4", "select #5 #8", "cmd intersection", "select"]
    elif kind == "midpoint":
        lines += ["select #1 #2", "cmd midpoint", "select"]
    else:
        x, y, r = circumcircle(*points)
        lines += ["circle %s %s %s" % (word(x), word(y), word(r))] + ON_CIRCLE
    lines += ["drag #1 %s %s" % (word(to[0]), word(to[1]))]
    if kind == "segment":
        lines += ["select #3", "value 2", "value 5", "select"]
    return lines + ["objects"]


def run(cases):
    lines = []
    for k, (kind, _, _, points, to) in enumerate(cases):
        lines += ["open F%d" % k] + document(kind, points, to)
    code, out = geodoc_scene(PROBE, TMP, lines, "--keys", " ".join(["EXIT"] * len(cases)))
    check(code == 0, "geodoc exited %d: %s" % (code, out[-3:]))
    docs = []
    for line in out:
        if line.startswith("open F"):
            docs.append({"values": [], "objects": []})
        elif line.startswith("value ") and docs:
            docs[-1]["values"].append(mpf(line.split(" -> ")[1]))
        elif line.startswith("#") and " p=" in line and docs:
            docs[-1]["objects"].append(line)
    check(len(docs) == len(cases), "%d documents answered of %d" % (len(docs), len(cases)))
    return docs


def judge(kind, place, size, points, to, doc):
    """The figure's misses of its model, as (what, got, want, off) with off
    in units of the allowed error."""
    moved = [to] + points[1:]
    # The crossing of two lines far out carries a few units of the
    # coordinates' last digit.
    allowed = mpf("1E-9") * size + 5 * mpf(10) ** (int(mpmath.floor(mpmath.log10(place))) - 14)
    shown = dict(fields(s) for s in doc["objects"])
    # The point the command made: named after the user's.
    made = [p for name, p in shown.items() if name and name not in "ABCD"[:len(points)] and len(p) == 3]
    misses = []
    if kind == "segment":
        line = [fields(s)[1] for s in doc["objects"] if " tag=10 " in s][0]
        length, slope = doc["values"]
        dx, dy = moved[1][0] - moved[0][0], moved[1][1] - moved[0][1]
        for name, p in zip("AB", moved):
            misses.append(("%s off the line" % name, line, 0, abs(line[0] * p[0] + line[1] * p[1] + line[2])))
        misses.append(("length", length, mpmath.hypot(dx, dy), abs(length - mpmath.hypot(dx, dy))))
        # The slope to the error a point's allowed miss makes of it.
        if dx:
            misses.append(("slope", slope, dy / dx, abs(slope - dy / dx) * abs(dx) / (1 + abs(dy / dx))))
    elif kind == "circle":
        x, y, r = circumcircle(*moved)
        got = [fields(s)[1] for s in doc["objects"] if " tag=5 " in s or " tag=4 " in s][0]
        misses.append(("circle", got, (x, y, r), max(abs(got[0] - x), abs(got[1] - y), abs(got[2] - r))))
    else:
        want = crossing(*moved) if kind == "crossing" else ((moved[0][0] + moved[1][0]) / 2,
                                                             (moved[0][1] + moved[1][1]) / 2)
        got = made[0] if made else None
        misses.append((kind, got, want, max(abs(got[0] - want[0]), abs(got[1] - want[1])) if got else mpf(1)))
    return [(what, got, want, off / allowed) for what, got, want, off in misses]


def shown(v):
    if v is None:
        return "none"
    return [word(c) for c in v] if isinstance(v, (list, tuple)) else word(v)


def main():
    cases = figure_cases()
    tally = {}
    for (kind, place, size, points, to), doc in zip(cases, run(cases)):
        what = "%s of %s at %s" % (kind, mpmath.nstr(size, 2), word(place))
        misses = judge(kind, place, size, points, to, doc)
        worst = max(off for *_, off in misses)
        key = (kind, mpmath.nstr(size, 2))
        tally[key] = tally.get(key, 0) + (worst > 1)
        for name, got, want, off in misses:
            check(off <= 1, "%s, points %s dragged to %s: %s %s, want %s (%s allowed errors)" % (
                what, [[word(c) for c in p] for p in points], [word(c) for c in to], name,
                shown(got), shown(want), mpmath.nstr(off, 3)))
    print("wrong of 6 each (the report's segment among 1.6e-6):", ", ".join("%s %s %d" % (k[0], k[1], n) for k, n in sorted(tally.items()) if n))


main()
finish()
