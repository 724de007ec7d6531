#!/usr/bin/env python3
"""Measures and constructions of small figures far from the origin, from
outside (orvantis-probe scene geodoc, one run), against mpmath models at 50
digits:

- measures: a point's Distance from a segment, a circle about a point
  through a point (Radius, Area, Circum.), the Angle of two segments from a
  common end (near 0, 90 and 180 degrees and between); figures of 1E-8 to
  1E-5 at +-1E6, 123456.7, 2026 and 0. A length must be the model's within
  1E-9 of the figure plus two units of the coordinates' fifteenth digit, an
  angle within 1E-6 degrees of the same figure's at the origin.
- constructions: the Angle Bisector of two segments from a common end is
  the inner one (its normal across the inner bisector within 1E-6); a line
  through two points given its Dir turned by 1E-4 to 1E-2 degrees keeps
  both points within 1E-8 of it.

usage: geo_small_far_measures_check.py ORVANTIS-PROBE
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

mpmath.mp.dps = 50
PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_small_far_measures_")
FAR = [(mpf("1E6"), mpf("1E6")), (mpf("-1E6"), mpf("1E6")), (mpf("123456.7"), mpf("-123456.7"))]
NEAR = [(mpf(0), mpf(0)), (mpf(2026), mpf(2026))]
SIZES = [mpf("1E-8"), mpf("1E-7"), mpf("1E-6"), mpf("1E-5")]
# Measure kinds: a length or distance, a radius, an area, a circumference,
# an angle.
LENGTH, RADIUS, AREA, CIRCUMFERENCE, ANGLE = 2, 6, 7, 8, 12
ANGLE_SLACK = mpf("1E-6")


def word(v, digits=15):
    return mpmath.nstr(mpf(v), digits, min_fixed=-30, max_fixed=30, strip_zeros=True)


def unit_of(place):
    """One unit of the fifteenth digit of the place's coordinates."""
    big = max(abs(place[0]), abs(place[1]), mpf(1))
    return mpf(10) ** (int(mpmath.floor(mpmath.log10(big))) - 14)


def on_grid(place, v):
    return mpmath.nint(v / unit_of(place)) * unit_of(place)


def point_at(place, base, r, angle):
    return (on_grid(place, base[0] + r * mpmath.cos(angle)), on_grid(place, base[1] + r * mpmath.sin(angle)))


def addpoints(points):
    return ["addpoint %s %s" % (word(p[0]), word(p[1])) for p in points]


def angle_deg(a, b, c):
    """The angle at a between a->b and a->c, 0..180."""
    u, v = (b[0] - a[0], b[1] - a[1]), (c[0] - a[0], c[1] - a[1])
    return mpmath.degrees(mpmath.acos((u[0] * v[0] + u[1] * v[1]) / (mpmath.hypot(*u) * mpmath.hypot(*v))))


# ---- measures ---------------------------------------------------------------------------


def measure_cases():
    """(what, place, size, lines, [(kind of value, model or None)]) ; an
    angle's model None: the same figure's at the origin."""
    rng = random.Random(28601)
    cases = [
        # The report's three figures.
        ("point 3E-7 from a segment", FAR[0], mpf("4E-6"),
         addpoints([(mpf(10**6), mpf(10**6)), (mpf("1000000.000004"), mpf(10**6))]) + ["segment #1 #2"] +
         addpoints([(mpf("1000000.000002"), mpf("1000000.0000003"))]) + ["select #6 #3"], [(LENGTH, mpf("3E-7"))]),
        ("circle of radius 5E-7", FAR[0], mpf("5E-7"),
         addpoints([(mpf(10**6), mpf(10**6)), (mpf("1000000.0000003"), mpf("1000000.0000004"))]) +
         ["gcircle #1 #2", "select #3"], [(RADIUS, mpf("5E-7")), (CIRCUMFERENCE, mpmath.pi * mpf("1E-6"))]),
        ("right angle of 4E-7 and 3E-7", FAR[0], mpf("4E-7"),
         addpoints([(mpf(10**6), mpf(10**6)), (mpf("1000000.0000004"), mpf(10**6)), (mpf(10**6), mpf("1000000.0000003"))])
         + ["segment #1 #2", "segment #1 #3", "select #4 #7"], [(ANGLE, mpf(90))]),
    ]
    for place in FAR + NEAR:
        for size in SIZES:
            for _ in range(2):
                # A point at 0.1..1 size from a segment of one size.
                p = point_at(place, place, size / 2, rng.uniform(0, 2 * mpmath.pi))
                turn = rng.uniform(0, 2 * mpmath.pi)
                q = point_at(place, p, size, turn)
                r = point_at(place, point_at(place, p, size * rng.uniform(0.2, 0.8), turn), size * rng.uniform(0.1, 1),
                             turn + mpmath.pi / 2 * rng.choice([-1, 1]))
                d = abs((q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])) / mpmath.hypot(q[0] - p[0],
                                                                                                      q[1] - p[1])
                cases.append(("point from a segment", place, size, addpoints([p, q]) + ["segment #1 #2"] +
                              addpoints([r]) + ["select #6 #3"], [(LENGTH, d)]))
                # A circle about a point through a point.
                c = point_at(place, place, size, rng.uniform(0, 2 * mpmath.pi))
                on = point_at(place, c, size * rng.uniform(0.3, 1), rng.uniform(0, 2 * mpmath.pi))
                rad = mpmath.hypot(on[0] - c[0], on[1] - c[1])
                cases.append(("circle about a point", place, size, addpoints([c, on]) + ["gcircle #1 #2", "select #3"],
                              [(RADIUS, rad), (AREA, mpmath.pi * rad * rad), (CIRCUMFERENCE, 2 * mpmath.pi * rad)]))
            # Two segments from a common end at near 0, 90, 180 degrees and
            # between.
            for opening in (0.5, 90, 179.5, rng.uniform(10, 170)):
                a = point_at(place, place, size / 3, rng.uniform(0, 2 * mpmath.pi))
                turn = rng.uniform(0, 2 * mpmath.pi)
                b = point_at(place, a, size, turn)
                c = point_at(place, a, size * rng.uniform(0.5, 1), turn + mpmath.radians(opening))
                cases.append(("angle of %s degrees" % mpmath.nstr(opening, 4), place, size,
                              addpoints([a, b, c]) + ["segment #1 #2", "segment #1 #3", "select #4 #7"],
                              [(ANGLE, None)]))
    return cases


def at_origin(lines, place, size):
    """The document's lines with its points moved to the origin and scaled
    to about 1 (the same figure where the plane's sums lose nothing)."""
    out = []
    for line in lines:
        if line.startswith("addpoint "):
            x, y = (mpf(v) for v in line.split(" ")[1:])
            line = "addpoint %s %s" % (word((x - place[0]) / size), word((y - place[1]) / size))
        out.append(line)
    return out


def run(blocks):
    lines = []
    for k, block in enumerate(blocks):
        lines += ["open M%d" % k] + block
    code, out = geodoc_scene(PROBE, TMP, lines, "--keys", " ".join(["EXIT"] * len(blocks)))
    check(code == 0, "geodoc exited %d: %s" % (code, out[-3:]))
    docs = []
    for line in out:
        if line.startswith("open M"):
            docs.append([])
        elif docs and " -> " in line:
            docs[-1].append((line.split(" -> ")[0], line.split(" -> ", 1)[1]))
        elif docs and line.startswith("#"):
            docs[-1].append(("#", line))
    check(len(docs) == len(blocks), "%d documents answered of %d" % (len(docs), len(blocks)))
    return docs


def values(doc):
    return [v for cmd, v in doc if cmd.startswith("value ")]


def number(text):
    try:
        return mpf(text)
    except ValueError:
        return None


def measures():
    cases = measure_cases()
    blocks = []
    for what, place, size, lines, kinds in cases:
        asked = ["value %d" % k for k, _ in kinds]
        blocks.append(lines + asked)
        blocks.append(at_origin(lines, place, size) + asked)
    docs = run(blocks)
    wrong = {}
    for n, (what, place, size, lines, kinds) in enumerate(cases):
        got, origin = values(docs[2 * n]), values(docs[2 * n + 1])
        allowed = mpf("1E-9") * size + 2 * unit_of(place)
        misses = []
        for (kind, model), g, o in zip(kinds, got, origin):
            v = number(g)
            if kind == ANGLE:
                want = model if model is not None else number(o)
                ok = v is not None and want is not None and abs(v - want) <= ANGLE_SLACK
            elif kind == AREA:
                # pi r^2 to the radius's allowed error.
                ok = v is not None and abs(v - model) <= 2 * mpmath.pi * model ** mpf(0.5) * allowed + allowed
            else:
                ok = v is not None and abs(v - model) <= allowed * (2 * mpmath.pi if kind == CIRCUMFERENCE else 1)
            if not ok:
                misses.append("value %d %s, want %s" % (kind, g, word(model) if model is not None else o))
        check(len(got) == len(kinds) and not misses, "%s of %s at %s: %s; %s" % (
            what, word(size, 3), [word(c) for c in place], misses or got, lines))
        key = "%s at %s" % (word(size, 2), word(place[0]))
        wrong[key] = wrong.get(key, 0) + bool(misses)
    print("measures wrong:", ", ".join("%s %d" % kv for kv in wrong.items() if kv[1]) or "none")


# ---- constructions ---------------------------------------------------------------------------


def fields(show):
    return [mpf(v) for v in show.split(" p=")[1].split(" ")[0].split(",")[1:]]


def bisector_cases():
    """(place, size, A, B, C): segments AB and AC from A."""
    rng = random.Random(28602)
    cases = [(FAR[0], mpf("4E-6"), (mpf(10**6), mpf(10**6)), (mpf("1000000.000004"), mpf(10**6)),
              (mpf(10**6), mpf("1000000.000003")))]
    for place in FAR + NEAR:
        for size in SIZES[1:]:
            for opening in (13, rng.uniform(5, 175), rng.uniform(5, 175)):
                a = point_at(place, place, size / 3, rng.uniform(0, 2 * mpmath.pi))
                turn = rng.uniform(0, 2 * mpmath.pi)
                b = point_at(place, a, size, turn)
                c = point_at(place, a, size * rng.uniform(0.5, 1), turn + mpmath.radians(opening))
                cases.append((place, size, a, b, c))
    return cases


def bisectors():
    cases = bisector_cases()
    blocks = [addpoints([a, b, c]) + ["segment #1 #2", "segment #1 #3", "select #4 #7", "cmd anglebis", "select",
                                      "objects"] for _, _, a, b, c in cases]
    wrong = 0
    for (place, size, a, b, c), doc in zip(cases, run(blocks)):
        lines = [v for cmd, v in doc if cmd == "#" and " tag=6 " in v]
        u = [(p[0] - a[0]) / mpmath.hypot(p[0] - a[0], p[1] - a[1]) for p in (b, c)]
        w = [(p[1] - a[1]) / mpmath.hypot(p[0] - a[0], p[1] - a[1]) for p in (b, c)]
        # The inner bisector runs along u_B + u_C: its normal is across it.
        inner = (u[0] + u[1], w[0] + w[1])
        across = None
        if len(lines) == 1:
            n = fields(lines[0])
            across = abs(n[0] * inner[0] + n[1] * inner[1]) / mpmath.hypot(*inner)
        ok = across is not None and across <= mpf("1E-6")
        wrong += not ok
        check(ok, "bisector of A%s B%s C%s: %s" % ([word(v) for v in a], [word(v) for v in b], [word(v) for v in c],
                                                  lines or doc[-3:]))
    print("bisectors: %d of %d wrong" % (wrong, len(cases)))


def turn_cases():
    """(A, B, Dir typed): a line through A and B, 2E-3 apart at 1E6 (and
    123456.7), turned by 1E-4..1E-2 degrees."""
    rng = random.Random(28603)
    cases = []
    for place in FAR:
        for turn in ("1E-4", "1E-3", "1E-2"):
            for _ in range(2):
                a = (on_grid(place, place[0]), on_grid(place, place[1]))
                b = point_at(place, a, mpf("2E-3"), rng.uniform(0, 2 * mpmath.pi))
                heading = mpmath.degrees(mpmath.atan2(b[1] - a[1], b[0] - a[0])) + mpf(turn) * rng.choice([-1, 1])
                cases.append((a, b, word(heading % 360)))
    return cases


def turns():
    cases = turn_cases()
    blocks = []
    for a, b, typed in cases:
        d = (b[0] - a[0], b[1] - a[1])
        length = mpmath.hypot(*d)
        la, lb = -d[1] / length, d[0] / length
        blocks.append(addpoints([a, b]) + ["line %s %s %s" % (word(la), word(lb), word(-(la * a[0] + lb * a[1]))),
                                           "select #1 #3", "setkind 10", "store", "select #2 #3", "setkind 10",
                                           "store", "select #3", "setkind 3", 'store "%s"' % typed, "show #1",
                                           "show #2", "show #3"])
    wrong = 0
    for (a, b, typed), doc in zip(cases, run(blocks)):
        shown = [v for cmd, v in doc if cmd.startswith("show ")]
        if len(shown) != 3 or " p=" not in shown[2]:
            check(False, "line A%s B%s Dir %s: %s" % ([word(v) for v in a], [word(v) for v in b], typed, doc[-4:]))
            continue
        pa, pb, line = fields(shown[0]), fields(shown[1]), fields(shown[2])
        u = (mpmath.cos(mpmath.radians(mpf(typed))), mpmath.sin(mpmath.radians(mpf(typed))))
        # The line's constant is shown to 15 digits: its own grain counts.
        off = [abs(line[0] * p[0] + line[1] * p[1] + line[2]) for p in (pa, pb)]
        turned = abs(line[0] * u[0] + line[1] * u[1])
        ok = max(off) <= mpf("1E-8") and turned <= mpf("1E-12")
        wrong += not ok
        check(ok, "line A%s B%s Dir %s: A and B off by %s, the line off the Dir by %s" % (
            [word(v) for v in a], [word(v) for v in b], typed, [word(v, 3) for v in off], word(turned, 3)))
    print("turned lines: %d of %d wrong" % (wrong, len(cases)))


GROUPS = {"measures": measures, "constructions": lambda: (bisectors(), turns())}
for group in sys.argv[2:] or list(GROUPS):
    GROUPS[group]()
finish()
