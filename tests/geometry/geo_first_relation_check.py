#!/usr/bin/env python3
"""The first relation stored against a segment, ray or vector drawn since
the document was opened, from outside (orvantis-probe scene geodoc, one run
a table), against mpmath models at 50 digits:

- a point put on it ("on") drops to the foot of its perpendicular on the
  line; a circle made tangent to it moves its centre straight towards or
  away from the line; a point given a typed distance from it moves along
  the perpendicular: each the least move, wherever the figure lies (at the
  origin, 10, years and 1E6; horizontal, vertical and slanted; seeded small
  figures and the same moved by (10, 10));
- the same after the document was saved and opened again, and a point put
  on a segment that a drag of its end then turns about the other end.

usage: geo_first_relation_check.py ORVANTIS-PROBE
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
from geo_records import geodoc_documents, geodoc_steps  # noqa: E402

mpmath.mp.dps = 50
PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_first_relation_")
# Measure kinds of the selections.
LENGTH, TANGENT, ON = 2, 9, 10
KINDS = ("segment", "ray", "vector")


def text(v):
    return mpmath.nstr(mpf(v), 15, min_fixed=-30, max_fixed=30, strip_zeros=True)


def params_of(show):
    p = show.split(" p=")[1].split(" ")[0].split(",")
    return [mpf(v) for v in p[1:]]


def foot(c, a, b):
    d = (b[0] - a[0], b[1] - a[1])
    t = ((c[0] - a[0]) * d[0] + (c[1] - a[1]) * d[1]) / (d[0] ** 2 + d[1] ** 2)
    return (a[0] + t * d[0], a[1] + t * d[1])


def at_distance(c, a, b, r):
    """The least move of c to distance r from the line ab, on its side."""
    f = foot(c, a, b)
    n = mpmath.hypot(c[0] - f[0], c[1] - f[1])
    return (f[0] + r * (c[0] - f[0]) / n, f[1] + r * (c[1] - f[1]) / n)


def apart(p, q):
    return mpmath.hypot(p[0] - q[0], p[1] - q[1])


def slack(*points):
    """1E-12 of the figure's size and ten units of the fifteenth digit of
    its largest coordinate."""
    size = max(apart(p, q) for p in points for q in points)
    return mpf("1E-12") * size + mpf("1E-13") * max(abs(c) for p in points for c in p)


# ---- the relations ---------------------------------------------------------------------
# A case: (relation, kind, A, B, C, r): C the free point (a circle's centre,
# r its radius or the typed distance; None for "on").


def making(case, shift=(0, 0)):
    """The lines that draw the figure moved by shift and store the relation,
    then show the moved object. A typed distance is the document's second
    length: a segment 3-4-5 near the figure is given its own length 5
    first."""
    relation, kind, a, b, c, r = case
    a, b, c = [(p[0] + shift[0], p[1] + shift[1]) for p in (a, b, c)]
    first = []
    if relation == "distance":
        first = ["addpoint %s %s" % (text(a[0]), text(a[1] - 8)), "addpoint %s %s" % (text(a[0] + 3), text(a[1] - 4)),
                 "segment #1 #2", "select #3", "setkind %d" % LENGTH, 'store "5"']

    def at(n):  # the handle of the figure's nth object, after the first length's five
        return "#%d" % (n + (5 if first else 0))

    line = ["addpoint %s %s" % (text(a[0]), text(a[1])), "addpoint %s %s" % (text(b[0]), text(b[1]))]
    if relation == "tangent":
        # The circle first, as a student draws it before the segment.
        return (["circle %s %s %s" % (text(c[0]), text(c[1]), text(r))] + line +
                ["%s #2 #3" % kind, "select #4 #1", "setkind %d" % TANGENT, "store", "show #1"])
    store = ["setkind %d" % ON, "store"] if relation == "on" else ["setkind %d" % LENGTH, 'store "%s"' % text(r)]
    return (first + line + ["%s %s %s" % (kind, at(1), at(2)), "addpoint %s %s" % (text(c[0]), text(c[1])),
                            "select %s %s" % (at(6), at(3))] + store + ["show %s" % at(6)])


def wanted(case):
    relation, _, a, b, c, r = case
    return foot(c, a, b) if relation == "on" else at_distance(c, a, b, r)


def issue_cases():
    """The report's figures: C (4, 3) on (-4, 2)-(-6, 1) at the origin and
    moved to the years; a circle of radius 3 at (-5, 3) tangent to
    (6, 0)-(3, -1); E (4, 3) at distance 2 from (-4, 2)-(-6, 1)."""
    m = mpf
    cases = [("on", "segment", (m(-4), m(2)), (m(-6), m(1)), (m(4), m(3)), None),
             ("on", "segment", (m(2022), m(2028)), (m(2020), m(2027)), (m(2030), m(2029)), None),
             ("tangent", "segment", (m(6), m(0)), (m(3), m(-1)), (m(-5), m(3)), m(3)),
             ("distance", "segment", (m(-4), m(2)), (m(-6), m(1)), (m(4), m(3)), m(2))]
    return cases


def placed_cases():
    """Horizontal, vertical and slanted objects of each kind at the origin,
    10, years and 1E6, each relation."""
    rng = random.Random(29301)
    cases = []
    for (cx, cy), size in (((0, 0), 3), ((10, 10), 3), ((2020, 100), 3), (("1E6", "-1E6"), 3)):
        cx, cy = mpf(cx), mpf(cy)
        for heading in ("horizontal", "vertical", "slanted"):
            for kind in KINDS:
                for relation in ("on", "tangent", "distance"):
                    a = (cx + rng.randint(-3, 0), cy + rng.randint(-2, 0))
                    run_ = {"horizontal": (size, 0), "vertical": (0, size),
                            "slanted": (rng.randint(1, 3), rng.choice((-2, -1, 1, 2)))}[heading]
                    b = (a[0] + run_[0], a[1] + run_[1])
                    c = (cx + rng.randint(1, 4), cy + rng.randint(1, 3))
                    if apart(c, foot(c, a, b)) < 1:
                        c = (c[0] - 2 * (foot(c, a, b)[0] - c[0]) + 1, c[1] - 2 * (foot(c, a, b)[1] - c[1]) + 1)
                    r = None if relation == "on" else mpf(rng.randint(1, 4)) / 2
                    cases.append((relation, kind, a, b, c, r))
    return cases


def seeded_cases():
    """Small integer figures in the default window: 40 incidences and
    tangencies."""
    rng = random.Random(29302)
    cases = []
    while len(cases) < 40:
        a = (mpf(rng.randint(-6, 6)), mpf(rng.randint(-3, 3)))
        b = (mpf(rng.randint(-6, 6)), mpf(rng.randint(-3, 3)))
        c = (mpf(rng.randint(-6, 6)), mpf(rng.randint(-3, 3)))
        if a == b or apart(c, foot(c, a, b)) < mpf("0.5"):
            continue
        relation = "on" if len(cases) % 2 == 0 else "tangent"
        r = None if relation == "on" else mpf(rng.randint(1, 4)) / 2
        cases.append((relation, rng.choice(KINDS), a, b, c, r))
    return cases


def describe(case):
    relation, kind, a, b, c, r = case
    return "%s %s (%s,%s)-(%s,%s), %s (%s,%s)%s" % (
        relation, kind, text(a[0]), text(a[1]), text(b[0]), text(b[1]), "centre" if relation == "tangent" else "C",
        text(c[0]), text(c[1]), "" if r is None else " r %s" % text(r))


def moved_point(got):
    if len(got) < 2 or got[-2] != "0 stored=1":
        return None
    p = params_of(got[-1])
    return (p[0], p[1])


def least_moves():
    cases = issue_cases() + placed_cases() + seeded_cases()
    shift = (mpf(10), mpf(10))
    seeded = cases[-40:]
    results = geodoc_documents(PROBE, TMP, [making(c) for c in cases] + [making(c, shift) for c in seeded])
    wrong = 0
    for case, got in zip(cases, results):
        p, want = moved_point(got), wanted(case)
        ok = p is not None and apart(p, want) <= slack(*case[2:5])
        wrong += not ok
        check(ok, "%s: got %s, want (%s, %s)" % (describe(case), got[-2:] if p is None else
                                                 [text(v) for v in p], text(want[0]), text(want[1])))
    for case, got, moved in zip(seeded, results[len(cases) - 40:len(cases)], results[len(cases):]):
        p, q = moved_point(got), moved_point(moved)
        check(p is not None and q is not None and apart((q[0] - shift[0], q[1] - shift[1]), p) <= mpf("1E-9"),
              "%s moved by (10, 10): %s, unmoved %s" % (describe(case), q, p))
    print("least moves: %d of %d wrong" % (wrong, len(cases)))


# ---- unchanged: after a reopen, and a drag carrying the point -----------------------------


def after_reopen():
    """C stored on AB after the document was saved and opened again: the
    foot, as before."""
    cases = [c for c in issue_cases() if c[0] == "on"]
    reopened = [making(c)[:4] + ["save", "close", "open R%d" % k] for k, c in enumerate(cases)]
    # Opened, the objects get their handles as they are listed: the line's
    # and C's, by tag and name, from a first run.
    lines = sum([["open R%d" % k] + block + ["objects"] for k, block in enumerate(reopened)], [])
    code, _, out = geodoc_steps(PROBE, TMP, lines, "--keys", " ".join(["EXIT"] * len(cases)))
    check(code == 0, "geodoc exited %d listing the reopened documents" % code)
    handles = []
    for row in out:
        if row.startswith("objects -> "):
            handles.append({})
        elif row.startswith("#") and handles:
            if " tag=10 " in row:
                handles[-1]["line"] = row.split(" ")[0]
            if ' name="C" ' in row:
                handles[-1]["C"] = row.split(" ")[0]
    blocks = [block + ["objects", "select %s %s" % (h.get("C"), h.get("line")), "setkind %d" % ON, "store",
                       "show %s" % h.get("C")] for block, h in zip(reopened, handles)]
    stores = geodoc_documents(PROBE, TMP, blocks, "R")
    for case, got in zip(cases, stores):
        p, want = moved_point(got), wanted(case)
        check(p is not None and apart(p, want) <= slack(*case[2:5]),
              "%s after a reopen: got %s, want (%s, %s)" % (describe(case), got[-2:], text(want[0]), text(want[1])))


def dragged():
    """C on AB, then B dragged: AB turns about A and C turns with it,
    keeping its distance from A (by a small turn it drops onto the line)."""
    rng = random.Random(29303)
    cases = []
    for kind in KINDS:
        for _ in range(3):
            a = (mpf(rng.randint(-5, 0)), mpf(rng.randint(-3, 0)))
            b = (a[0] + rng.randint(2, 5), a[1] + rng.randint(-2, 3))
            c = (mpf(rng.randint(-6, 6)), mpf(rng.randint(-3, 3)))
            to = (b[0] + rng.randint(-2, 2), b[1] + rng.choice((-2, -1, 1, 2)))
            cases.append((kind, a, b, c, to))
    blocks = [making(("on", kind, a, b, c, None)) + ["drag #2 %s %s" % (text(to[0]), text(to[1])), "show #6"]
              for kind, a, b, c, to in cases]
    for (kind, a, b, c, to), got in zip(cases, geodoc_documents(PROBE, TMP, blocks, "D")):
        on = foot(c, a, b)
        cos = ((b[0] - a[0]) * (to[0] - a[0]) + (b[1] - a[1]) * (to[1] - a[1])) / (apart(a, b) * apart(a, to))
        if 1 - cos > mpf("0.01"):
            along = ((on[0] - a[0]) * (b[0] - a[0]) + (on[1] - a[1]) * (b[1] - a[1])) / apart(a, b)
            want = (a[0] + along * (to[0] - a[0]) / apart(a, to), a[1] + along * (to[1] - a[1]) / apart(a, to))
        else:
            # Turned by less than about 8 degrees, it only drops onto the line.
            want = foot(on, a, to)
        p = params_of(got[-1]) if got else None
        check(p is not None and apart((p[0], p[1]), want) <= slack(a, b, c, to),
              "%s (%s,%s)-(%s,%s), C on it, B dragged to (%s,%s): C %s, want (%s, %s)" % (
                  kind, a[0], a[1], b[0], b[1], to[0], to[1], got[-1:], text(want[0]), text(want[1])))


least_moves()
after_reopen()
dragged()
finish()
