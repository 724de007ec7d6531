#!/usr/bin/env python3
"""G-Solv far from 0 against models at 40 digits. `reversed`: MAX, MIN and
a touching MIN on windows at 1E6 and at years, 1E-2 to 1E-11 of the centre
wide, read left to right and right to left: the same answers (X within 2
units of its 15th digit, Y within 1E-10 max(1, |Y|)), each Y the graph at
its X, each X a top of the model. `touching`: ROOT, INTSECT with 0 and
X-CAL 0 of (X-(O+g))^2(X-O) beside crossings far from 0, windows
O-5..O+10 and narrower, both orders: O+g within 2 units of its 15th digit,
and O, nothing else.

usage: graph_far_solutions_check.py ORVANTIS-PROBE GROUP (reversed_million, reversed_years,
       touching_near, touching_odd, touching_far)"""
import concurrent.futures
import os
import random
import sys
from fractions import Fraction

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graph_run import GraphRun  # noqa: E402
from orvcheck import sample  # noqa: E402

mp.mp.dps = 40
OPEN = ["msg_set_language 0", "setup 19 1"]  # radians
ROOT, MAX, MIN, INTSECT, XCAL = 30240, 30241, 30242, 30244, 30246
SENTINEL = 1234
failures = []


def text(q, digits=15):
    """A Fraction as decimal text of at most `digits` significant digits."""
    return mp.nstr(mp.mpf(q.numerator) / q.denominator, digits, strip_zeros=True, min_fixed=-30, max_fixed=30)


def unit(v):
    """A unit of the 15th significant digit of v."""
    return mp.mpf(10) ** (mp.floor(mp.log10(abs(v))) - 14) if v else mp.mpf("1e-99")


def answers(probe, funcs, lo, hi, code, before="", most=8):
    """The answers (X, Y) of one analysis, as mpf, ascending by X; [] when
    none. One probe call."""
    calls = ['func %d "%s"' % (n + 1, f) for n, f in enumerate(funcs)]
    calls += ['eval "%s->Xmin"' % lo, 'eval "%s->Xmax"' % hi, "screen-open", 'eval "%d->X"' % SENTINEL]
    keys = []
    for k in range(most):
        calls += ["gscr_trace_dispatch %d" % code, 'eval "X"', 'eval "Y"']
        keys += before.split() + ["RIGHT"] * k + ["EXIT"]
    r = GraphRun(probe, OPEN, *calls, keys=" ".join(keys), shot=False, prefix="orv_graph_far_")
    results = r.results[-3 * most:]
    out = []
    for k in range(most):
        x, y = (mp.mpf(v[2:]) if v.startswith("R ") else None for v in results[3 * k + 1:3 * k + 3])
        if x is None or y is None or x == SENTINEL:
            return []
        if out and x == out[-1][0]:
            break
        out.append((x, y))
    return sorted(set(out))


def same_answers(what, forward, backward):
    if len(forward) != len(backward) or not forward:
        failures.append("%s: %s left to right, %s right to left" % (what, forward, backward))
        return
    for (x1, y1), (x2, y2) in zip(forward, backward):
        if abs(x1 - x2) > 2 * unit(x1) or abs(y1 - y2) > mp.mpf("1e-10") * max(1, abs(y1)):
            failures.append("%s: (%s, %s) left to right, (%s, %s) right to left" % (what, x1, y1, x2, y2))


def reversed_case(probe, centre, relative, kind):
    """One window and analysis, both orders, against the model."""
    width = centre * relative
    lo, hi = text(centre - width * Fraction(97, 200)), text(centre + width * Fraction(103, 200))
    periods = Fraction(23, 10)
    k = Fraction(text(2 * Fraction(314159265358979, 10 ** 14) * periods / width, 6))
    c = text(centre)
    if kind == "touching":
        shift = Fraction(3913, 1000)
        funcs, code = ["(%s(X-%s)-%s)^<2>" % (text(k), c, text(shift))], MIN
    else:
        funcs, code = ["sin (%s(X-%s))" % (text(k), c)], MAX if kind == "max" else MIN
    mk, mc = mp.mpf(k.numerator) / k.denominator, mp.mpf(centre.numerator) / centre.denominator

    def model(x):
        if kind == "touching":
            return (mk * (x - mc) - mp.mpf("3.913")) ** 2
        return mp.sin(mk * (x - mc))

    def top(x):
        if kind == "touching":
            return mc + mp.mpf("3.913") / mk
        phase = mp.pi / 2 if kind == "max" else -mp.pi / 2
        n = mp.nint((mk * (x - mc) - phase) / (2 * mp.pi))
        return mc + (phase + 2 * mp.pi * n) / mk

    what = "%s %s on %s..%s" % (kind, funcs[0], lo, hi)
    forward = answers(probe, funcs, lo, hi, code)
    backward = answers(probe, funcs, hi, lo, code)
    same_answers(what, forward, backward)
    for x, y in forward + backward:
        if abs(y - model(x)) > mp.mpf("1e-9") * max(1, abs(y)):
            failures.append("%s: Y %s is not the graph at X %s (%s)" % (what, y, x, mp.nstr(model(x), 15)))
        if abs(x - top(x)) > mp.mpf("1e-3") * width:
            failures.append("%s: X %s is no top (%s)" % (what, x, mp.nstr(top(x), 17)))


def reversed_windows(probe, centre):
    cases = sample([(centre, Fraction(1, 10 ** e), kind)
                    for e in (2, 5, 8, 11) for kind in ("max", "min", "touching")])
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for future in [pool.submit(reversed_case, probe, *c) for c in cases]:
            future.result()
    return len(cases)


def touching_case(probe, o, g, lo, hi, code):
    """ROOT, INTSECT with 0 or X-CAL 0 of (X-(O+g))^2(X-O) on lo..hi."""
    funcs = ["(X-%s)^<2>(X-%s)" % (text(o + g), text(o))] + (["0"] if code == INTSECT else [])
    before = "0 EXE" if code == XCAL else ""
    got = answers(probe, funcs, text(lo), text(hi), code, before)
    want = [mp.mpf(text(o)), mp.mpf(text(o + g))]
    xs = [x for x, _ in got]
    if len(xs) != 2 or any(abs(x - w) > 2 * unit(w) for x, w in zip(xs, want)):
        failures.append("%d %s on %s..%s: %s, want %s" % (code, funcs[0], text(lo), text(hi),
                                                          [mp.nstr(x, 17) for x in xs], [mp.nstr(w, 17) for w in want]))


def touching(probe, origins, seed):
    rng = random.Random(seed)
    cases = []
    for o in origins:
        g = rng.randint(1, 9)
        for lo, hi in ((o - 5, o + 10), (o - Fraction(3, 10), o + g + Fraction(7, 10))):
            for code in (ROOT, INTSECT, XCAL):
                cases.append((o, g, lo, hi, code))
    cases = [c for o, g, lo, hi, code in sample(cases) for c in ((o, g, lo, hi, code), (o, g, hi, lo, code))]
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for future in [pool.submit(touching_case, probe, *c) for c in cases]:
            future.result()
    return len(cases)


GROUPS = {"reversed_million": lambda probe: reversed_windows(probe, Fraction(10 ** 6)),
          "reversed_years": lambda probe: reversed_windows(probe, Fraction(20247, 10)),
          "touching_near": lambda probe: touching(probe, (Fraction(20), Fraction(2000)), 3),
          "touching_odd": lambda probe: touching(probe, (Fraction(14086361, 10000), Fraction(999995, 10)), 4),
          "touching_far": lambda probe: touching(probe, (Fraction(10 ** 6),), 5)}


def main(probe, group, groups=None):
    count = (groups or GROUPS)[group](probe)
    for f in failures:
        print(f)
    print("%d wrong in %d cases" % (len(failures), count))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
