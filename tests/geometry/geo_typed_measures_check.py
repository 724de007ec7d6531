#!/usr/bin/env python3
"""Values typed into the measurement box that turn or scale the figure, from
outside (orvantis-probe scene geodoc, one run of many documents):

- a slope typed for a segment, ray or vector in each quadrant, about the
  origin, at years and far out, keeps the object on its side: the slope
  shows the typed value, the second point stays on the first point's side
  it was on, the length stays;
- a direction typed for a segment, ray or vector 180 degrees from the
  present one turns it to run the other way about its first point (90
  degrees turns it a quarter; its own direction, typed back, moves
  nothing; both ends pinned, it is not stored); a line through two points
  reads the typed angle with its points on it;
- a first length, radius, components or distance under 1E-10 (or under
  1E-10 of the present one) goes through the scaling step: with a Python
  model of the window test on the scaled window, either the figure and the
  window scale together, or one box 28 refuses it and nothing changes.

usage: geo_typed_measures_check.py ORVANTIS-PROBE
"""
import math
import os
import random
import shutil
import sys
import tempfile
from decimal import Decimal, getcontext

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from orvcheck import check, finish  # noqa: E402
from geo_records import geodoc_steps  # noqa: E402

getcontext().prec = 40
PROBE = sys.argv[1]
D = Decimal
TMP = tempfile.mkdtemp(prefix="geo_typed_")


def documents(blocks):
    """Each block (a list of lines) run in a document of its own, all in one
    probe run: for each block, its (result, boxes) pairs."""
    lines = []
    for i, block in enumerate(blocks):
        lines += ["open D%d" % i] + block
    # An EXIT for every box that may open.
    code, got, out = geodoc_steps(PROBE, TMP, lines, "--keys", " ".join(["EXIT"] * len(blocks)))
    check(code == 0, "geodoc exited %d" % code)
    check(len(got) == len(lines), "one result a line: %d of %d" % (len(got), len(lines)))
    results, at = [], 0
    for block in blocks:
        results.append(got[at + 1:at + 1 + len(block)])
        at += 1 + len(block)
    return results


def number(text):
    try:
        return D(text)
    except ArithmeticError:
        return D("9E99")


def point_of(show):
    """(x, y) of a point's `show` (its p=7,x,y,r field)."""
    p = show.split(" p=")[1].split(" ")[0].split(",")
    return number(p[1]), number(p[2])


def short(v):
    """A Decimal to 11 digits, as the probe's number words take it."""
    return "%.10E" % v


def typed(v):
    """A Decimal as the measurement box takes it (E as the Exp token)."""
    return short(v).replace("E+", "E").replace("E", "Exp")


# ---- slopes ----------------------------------------------------------------------------------

def slope_blocks():
    """(kind, A, B, typed text, slope) and the blocks of the seeded cases:
    three kinds, three places, three sizes, four quadrants."""
    rng = random.Random(265)
    cases = []
    for kind in ("segment", "ray", "vector"):
        for cx, cy in ((D(0), D(0)), (D(2020), D("100.5")), (D("1E6"), D("-1E6"))):
            for size in (D("1E-3"), D(1), D(1000)):
                for quadrant in range(4):
                    angle = math.radians(90 * quadrant + rng.uniform(5, 85))
                    a = (D(short(cx + D(rng.uniform(-1, 1)).quantize(D("0.001")) * size)), cy)
                    b = (D(short(a[0] + size * D(math.cos(angle)))), D(short(a[1] + size * D(math.sin(angle)))))
                    m = D(rng.choice((-1, 1))) * D(10) ** D(rng.uniform(-6, 6)).quantize(D("0.01"))
                    cases.append((kind, a, b, typed(m.normalize()), m))
    # The years segment of the report.
    cases.append(("segment", (D(2020), D("100.5")), (D(2026), D("103.75")), "0.55", D("0.55")))
    blocks = []
    for kind, a, b, text, _ in cases:
        if not text.startswith('"'):
            text = '"%s"' % text
        blocks.append(["addpoint %s %s" % a, "addpoint %s %s" % b, "%s #1 #2" % kind, "select #3", "setkind 5",
                       "store %s" % text, "value 5", "show #1", "show #2"])
    return cases, blocks


def slopes():
    cases, blocks = slope_blocks()
    for (kind, a0, b0, text, m), got in zip(cases, documents(blocks)):
        what = "%s %s-%s slope %s" % (kind, a0, b0, text)
        if len(got) < 9:
            check(False, "%s: %s" % (what, got))
            continue
        (stored, boxes), (value, _), (a, _), (b, _) = got[5], got[6], got[7], got[8]
        check(stored == "0 stored=1" and not boxes, "%s: stored: %s %s" % (what, stored, boxes))
        a, b = point_of(a), point_of(b)
        old = (b0[0] - a0[0], b0[1] - a0[1])
        new = (b[0] - a[0], b[1] - a[1])
        length0 = (old[0] ** 2 + old[1] ** 2).sqrt()
        length = (new[0] ** 2 + new[1] ** 2).sqrt()
        # The unit direction of the slope on the side the object runs now.
        d = (1 / (1 + m * m).sqrt(), m / (1 + m * m).sqrt())
        if d[0] * old[0] + d[1] * old[1] < 0:
            d = (-d[0], -d[1])
        # The coordinates' own rounding: ten units of their fifteenth digit.
        slack = D("1E-13") * max(abs(c) for c in a0 + b0) + D("1E-12") * length0
        along = new[0] * d[0] + new[1] * d[1]
        check(abs(along - length) <= slack, "%s: B-A %s runs along %s (was %s)" % (what, new, d, old))
        check(0 < length <= length0 + slack, "%s: length %s, was %s" % (what, length, length0))
        v = number(value)
        check(abs(v - m) <= abs(m) * D("1E-8"), "%s: value 5 %s" % (what, value))


# ---- directions ------------------------------------------------------------------------------

def degrees_between(u, v):
    """The gap between two angles in degrees, taken round the circle."""
    gap = abs(u - v) % 360
    return min(gap, 360 - gap)


def direction_cases():
    """(kind, A, B, turn): three kinds and a line through two points, three
    places, a unit and a far size, four quadrants, three turns."""
    rng = random.Random(2653)
    cases = []
    for kind in ("segment", "ray", "vector", "line"):
        for (cx, cy), size in (((D(0), D(0)), D(1)), ((D(2020), D("100.5")), D(6)), ((D(2020), D("100.5")), D(1)),
                               ((D("1E6"), D("-1E6")), D(1)), ((D("1E6"), D("-1E6")), D("1E6"))):
            for quadrant in range(4):
                angle = math.radians(90 * quadrant + rng.uniform(5, 85))
                a = (D(short(cx + D(rng.uniform(-1, 1)).quantize(D("0.001")) * size)), cy)
                b = (D(short(a[0] + size * D(math.cos(angle)))), D(short(a[1] + size * D(math.sin(angle)))))
                for turn in (180, 90, 0):
                    cases.append((kind, a, b, turn))
    return cases


def direction_figure(kind, a, b):
    """The figure #3 on A #1 and B #2; a line carries both points."""
    points = ["addpoint %s %s" % a, "addpoint %s %s" % b]
    if kind != "line":
        return points + ["%s #1 #2" % kind]
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = (dx * dx + dy * dy).sqrt()
    la, lb = -dy / n, dx / n
    return points + ["line %s %s %s" % (short(la), short(lb), short(-(la * a[0] + lb * a[1]))),
                     "rel incidence #1 #3", "rel incidence #2 #3", "update"]


def directions():
    cases = direction_cases()
    # The present direction as the box shows it, typed back unchanged.
    shown = documents([direction_figure(k, a, b) + ["select #3", "setkind 3", "value 3"] for k, a, b, _ in cases])
    blocks = []
    for (kind, a, b, turn), got in zip(cases, shown):
        present = number(got[-1][0]) if got else D(0)
        # The typed angle, to the eleven digits typed.
        wanted = present if turn == 0 else D(short((present + turn) % 360))
        text = got[-1][0].replace("E", "Exp") if turn == 0 and got else typed(wanted)
        blocks.append((wanted, direction_figure(kind, a, b) +
                       ["select #3", "setkind 3", 'store "%s"' % text, "value 3", "show #1", "show #2"]))
    for (kind, a0, b0, turn), (wanted, lines), got in zip(cases, blocks, documents([b for _, b in blocks])):
        what = "%s %s-%s turned %d to %s" % (kind, a0, b0, turn, wanted)
        if len(got) != len(lines):
            check(False, "%s: %s" % (what, got))
            continue
        (stored, boxes), (value, _), (a, _), (b, _) = got[-4], got[-3], got[-2], got[-1]
        check(stored == "0 stored=1" and not boxes, "%s: stored: %s %s" % (what, stored, boxes))
        a, b = point_of(a), point_of(b)
        length0 = ((b0[0] - a0[0]) ** 2 + (b0[1] - a0[1]) ** 2).sqrt()
        slack = D("1E-13") * max(abs(c) for c in a0 + b0) + D("1E-12") * length0
        # The angle to the coordinates' rounding over the length.
        check(degrees_between(number(value), wanted) <= D(60) * slack / length0 + abs(wanted) * D("1E-13"),
              "%s: value 3 %s" % (what, value))
        check(a == a0, "%s: A moved to %s" % (what, a))
        if turn == 0:
            check(b == b0, "%s: B moved to %s" % (what, b))
            continue
        new = (b[0] - a[0], b[1] - a[1])
        length = (new[0] ** 2 + new[1] ** 2).sqrt()
        u = (D(math.cos(math.radians(wanted))), D(math.sin(math.radians(wanted))))
        along = new[0] * u[0] + new[1] * u[1]
        if kind == "line":
            # A point on a line turns about the lines' crossing, found to
            # the coordinates' rounding. Turned round, the line is the same
            # line: B stays on it, where the turn about the origin leaves it.
            slack = D("1E-12") * max(abs(c) for c in a0 + b0) + D("1E-12") * length0
            across = new[0] * u[1] - new[1] * u[0]
            if turn == 180:
                check(abs(across) <= slack + abs(along) * D("1E-15"), "%s: B %s off the line" % (what, b))
                continue
        # The float direction's own rounding, some 1E-16 of the length.
        check(abs(along - length) <= slack + length * D("1E-15") and abs(length - length0) <= slack,
              "%s: B-A %s runs along %s, length %s was %s" % (what, new, u, length, length0))


def directions_pinned():
    """Turned round about a pinned end the other end follows; with both ends
    pinned the figure cannot follow: not stored, nothing moved."""
    pins = {"B": ["select #2", "setkind 1", 'store "3,1"'], "AB": ["select #1", "setkind 1", 'store "1,1"',
                                                                 "select #2", "setkind 1", 'store "3,1"']}
    cases = [(kind, pinned) for kind in ("segment", "ray", "vector") for pinned in sorted(pins)]
    blocks = [["addpoint 1 1", "addpoint 3 1", "%s #1 #2" % kind] + pins[pinned] +
              ["select #3", "setkind 3", 'store "180"', "value 3", "show #1", "show #2"] for kind, pinned in cases]
    for (kind, pinned), got in zip(cases, documents(blocks)):
        (stored, _), (value, _), (a, _), (b, _) = got[-4:]
        a, b = point_of(a), point_of(b)
        if pinned == "B":
            check(stored == "0 stored=1" and number(value) == 180 and a == (5, 1) and b == (3, 1),
                  "%s pinned B: %s %s A %s B %s" % (kind, stored, value, a, b))
        else:
            check(stored == "2 stored=0" and number(value) == 0 and a == (1, 1) and b == (3, 1),
                  "%s pinned A and B: %s %s A %s B %s" % (kind, stored, value, a, b))


# ---- first lengths under 1E-10 -----------------------------------------------------------


def four_digits(v):
    return D(v).quantize(D(1)) if v == 0 else D("%.3E" % v)


def exponent(v):
    return 0 if v == 0 else D(v).adjusted()


def window_passes(left, right, top, bottom):
    """The stored-window test: the width to four digits within
    0.0001..2000000; a y centre not 0 (nor below 1E-10, absolutely or of the
    width) within nine decades of each x end."""
    if not left < right:
        return False
    width = four_digits(right - left)
    if width < D("0.0001") or width > 2000000:
        return False
    centre = (top + bottom) / 2
    if abs(centre) < D("1E-10") or abs(centre / (right - left)) < D("1E-10"):
        return True
    e = exponent(four_digits(centre))
    return all(abs(e - exponent(four_digits(x))) <= 9 for x in (left, right))


def window(text):
    x, y = text.split(" ")
    lo, hi = x[2:].split(",")
    ylo, yhi = y[2:].split(",")
    return tuple(D(v) for v in (lo, hi, ylo, yhi))


# The figure on the points #2 (size/2, 0) and #3 (size, 0), selected, and
# the kind typed: the present length is size/2 (a circle: radius size
# about #3).
FIGURES = {
    "segment": (["segment #2 #3", "select #4"], 2),
    "vector": (["vector #2 #3", "select #4"], 4),
    "distance": (["select #2 #3"], 2),
    "circle": (["circle-placeholder", "select #4"], 6),
}


def first_length_cases():
    rng = random.Random(26510)
    cases = [  # figure, size, window half width, wanted (text), pinned
        ("segment", D("2.23606797749979"), None, "1.5E-10", False),
        ("segment", D(1), D("1E6"), "1E-10", False),
        ("circle", D(2), None, "1.5E-10", False),
        ("vector", D(1), None, "3E-12,4E-12", False),
        ("distance", D(1), None, "2E-10", False),
        ("segment", D(1), None, "1E-9", False),
        ("segment", D(1), None, "1E-3", False),
    ]
    for _ in range(40):
        figure = rng.choice(sorted(FIGURES))
        size = D(2) * D(10) ** D(rng.uniform(-5, 5)).quantize(D("0.01"))
        # Windows from about the figure's size to far beyond it.
        low = max(D("1E-4"), size * 2)
        half = min(D("9E5"), low * D(10) ** D(rng.uniform(0, 9)).quantize(D("0.01")))
        wanted = D(10) ** D(rng.uniform(-13, -9)).quantize(D("0.01"))
        if figure == "vector":
            wanted = "%s,%s" % ((wanted * D("0.6")).normalize(), (wanted * D("0.8")).normalize())
        cases.append((figure, size, half, str(wanted) if not isinstance(wanted, str) else wanted, rng.random() < 0.3))
    return cases


def first_lengths():
    cases = first_length_cases()
    blocks = []
    for figure, size, half, wanted, pinned in cases:
        lines = []
        if half is not None:
            lines.append("vwset %s %s %s %s 1" % (short(-half), short(half), short(half / 2), short(-half / 2)))
        # A watched point, the figure's two points (a circle's centre and a
        # point on it), the figure.
        third = D(short(size / 3))
        lines += ["addpoint %s %s" % (third, third), "addpoint %s 0" % short(size / 2), "addpoint %s 0" % short(size)]
        make, kind = FIGURES[figure]
        if pinned:
            lines += ["select #2", "setkind 1", 'store "%s,0"' % typed(size / 2)]
        if figure == "circle":
            make = ["circle %s 0 %s" % (short(size), short(size)), "select #4"]
        lines += ["vw"] + make + ["setkind %d" % kind, 'store "%s"' % wanted.replace("E", "Exp"), "vw", "show #1"]
        blocks.append(lines)
    tally = {}
    for (figure, size, half, wanted, pinned), lines, got in zip(cases, blocks, documents(blocks)):
        what = "%s %s in +-%s: %s%s" % (figure, size, half, wanted, " pinned" if pinned else "")
        if len(got) != len(lines):
            check(False, "%s: %s" % (what, got))
            continue
        before = window(got[lines.index("vw")][0])
        stored, boxes = got[-3]
        after = window(got[-2][0])
        watched = point_of(got[-1][0])
        parts = [D(p) for p in wanted.split(",")]
        length = sum(p * p for p in parts).sqrt()
        present = D(short(size)) if figure == "circle" else D(short(size)) - D(short(size / 2))
        k = length / present
        centre = (D(0), D(0)) if not pinned else (D(short(size / 2)), D(0))
        mapped = (centre[0] + (before[0] - centre[0]) * k, centre[0] + (before[1] - centre[0]) * k,
                  centre[1] + (before[2] - centre[1]) * k, centre[1] + (before[3] - centre[1]) * k)
        width = before[1] - before[0]
        if figure == "circle" and length < D("1E-10"):
            # A typed radius under 1E-10 is out of domain before any scaling.
            outcome = "error-box 16"
        elif window_passes(mapped[0], mapped[1], mapped[3], mapped[2]):
            outcome = None
        else:
            outcome = "error-box 28"
        tally[outcome] = tally.get(outcome, 0) + 1
        if outcome is None:
            check(stored == "0 stored=1" and not boxes, "%s: followed: %s %s" % (what, stored, boxes))
            # Scaled about the pin: its coordinates' rounding stays.
            slack = D("1E-13") * max(abs(c) for c in centre)
            check(all(abs(a - m) <= width * k * D("1E-9") + slack for a, m in zip(after, mapped)),
                  "%s: window %s, want %s" % (what, after, mapped))
            third = D(short(size / 3))
            want = (centre[0] + (third - centre[0]) * k, centre[1] + (third - centre[1]) * k)
            check(all(abs(w - g) <= size * k * D("1E-9") + slack for w, g in zip(want, watched)),
                  "%s: watched point %s, want %s" % (what, watched, want))
        else:
            check(stored == "1 stored=0" and boxes == [outcome], "%s: refused: %s %s" % (what, stored, boxes))
            check(after == before, "%s: window kept: %s" % (what, after))
            third = D(short(size / 3))
            check(watched == (third, third), "%s: watched point kept: %s" % (what, watched))
    check(tally.get(None, 0) >= 3 and tally.get("error-box 28", 0) >= 10, "followed and refused: %s" % tally)


def first_length_undo():
    """Undo after a first length the window followed gives the window and
    the figure of before it back, and undo again the followed ones; a
    refused length leaves the window to undo alone. Factors 1E-12 to 1E-9,
    the report's segment 582,000 long among them."""
    rng = random.Random(27620)
    cases = [(D("9.6E5"), (D("101662.706804279"), D("328102.188638003")),
              (D("666060.200801481"), D("185102.994496164")), "3.12342839288E-5")]
    # Factors the window follows below 1E-10 need a window of about 1E6:
    # half the cases are there.
    for band in [(-10.3, -10)] * 16 + [(-10, -9)] * 8 + [(-12, -10.3)] * 8:
        half = D(10) ** D(rng.uniform(5.7, 6) if band[1] == -10 else rng.uniform(4, 6)).quantize(D("0.01"))
        a = (D(short(half * D(rng.uniform(-0.5, 0.5)))), D(short(half * D(rng.uniform(-0.25, 0.25)))))
        b = (D(short(half * D(rng.uniform(-0.5, 0.5)))), D(short(half * D(rng.uniform(-0.25, 0.25)))))
        length = ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2).sqrt()
        cases.append((half, a, b, str(D(short(length * D(10) ** D(rng.uniform(*band)))).normalize())))
    blocks = [["vwset %s %s %s %s 0" % (short(-half), short(half), short(half / 2), short(-half / 2)),
               "addpoint %s %s" % a, "addpoint %s %s" % b, "segment #1 #2", "select #3", "setkind 2", "vw",
               "undopoint", 'store "%s"' % wanted.replace("E", "Exp"), "vw", "show #1",
               "undo", "vw", "show #1", "undo", "vw", "show #1", "undo", "vw", "show #1"]
              for half, a, b, wanted in cases]
    tally, wrong = {}, 0
    for (half, a0, b0, wanted), got in zip(cases, documents(blocks)):
        what = "segment %s-%s in +-%s: %s" % (a0, b0, short(half), wanted)
        if len(got) != len(blocks[0]):
            check(False, "%s: %s" % (what, got))
            continue
        before = window(got[6][0])
        stored = got[8][0]
        k = D(wanted) / ((b0[0] - a0[0]) ** 2 + (b0[1] - a0[1]) ** 2).sqrt()
        mapped = tuple(v * k for v in before)
        followed = window_passes(mapped[0], mapped[1], mapped[3], mapped[2])
        tally[(followed, k < D("1E-10"))] = tally.get((followed, k < D("1E-10")), 0) + 1
        width = before[1] - before[0]
        if not followed:
            check(stored == "1 stored=0", "%s: refused: %s" % (what, stored))
            continue
        check(stored == "0 stored=1", "%s: followed: %s" % (what, stored))
        # After the store, undo, redo, undo: the window and A of each.
        for step, at, back in (("stored", 9, False), ("undo", 12, True), ("redo", 15, False), ("undo again", 18, True)):
            want_window, want_a = (before, a0) if back else (mapped, (a0[0] * k, a0[1] * k))
            got_window, got_a = window(got[at][0]), point_of(got[at + 1][0])
            scale = width if back else width * k
            window_ok = all(abs(g - w) <= scale * D("1E-9") for g, w in zip(got_window, want_window))
            wrong += step == "undo" and not window_ok
            check(window_ok, "%s: %s: window %s, want %s" % (what, step, got[at][0], [short(v) for v in want_window]))
            check(all(abs(g - w) <= scale * D("1E-12") for g, w in zip(got_a, want_a)),
                  "%s: %s: A %s, want %s" % (what, step, got_a, want_a))
    print("first lengths undone: %d followed, %d of them below 1E-10, %d refused; %d windows not given back" % (
        tally.get((True, True), 0) + tally.get((True, False), 0), tally.get((True, True), 0),
        tally.get((False, True), 0) + tally.get((False, False), 0), wrong))
    # (followed, factor below 1E-10): each kind met.
    check(all(tally.get(kind, 0) >= 3 for kind in ((True, True), (True, False), (False, True))),
          "followed, refused, below 1E-10: %s" % tally)


slopes()
directions()
directions_pinned()
first_lengths()
first_length_undo()
shutil.rmtree(TMP, ignore_errors=True)
finish()
