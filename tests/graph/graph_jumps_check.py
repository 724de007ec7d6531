#!/usr/bin/env python3
"""G-Solv on graphs that jump across the level (Int, Frac) and on poles,
at 0, years, 54321 and 1E6, both window orders: ROOT, INTSECT with a
constant and X-CAL at a level offer every true root (X within 2 units of
its 15th digit, Y the level) and never a jump or a pole; the ROOT limits
of the integral likewise. The models are the roots read from the text.

The group `waves` walks seeded smooth waves whose crossings the jump test
must not refuse.

usage: graph_jumps_check.py ORVANTIS-PROBE GROUP (steps, poles, waves)"""
import concurrent.futures
import os
import sys
from fractions import Fraction

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import graph_far_solutions_check as far  # noqa: E402
from graph_far_solutions_check import INTSECT, ROOT, XCAL, text, unit  # noqa: E402
from orvcheck import sample  # noqa: E402

ORIGINS = [Fraction(0), Fraction(2000), Fraction(54321), Fraction(10 ** 6)]
failures = far.failures


def mpf(q):
    return q if isinstance(q, mp.mpf) else mp.mpf(Fraction(q).numerator) / Fraction(q).denominator


def shifted(o):
    """X-O as typed (X alone at 0)."""
    return "(X-%s)" % text(o) if o else "X"


def cases(o):
    """(what, graphs, code, keys typed first, level, the roots) on the
    window O-2.85..O+3.15: Frac's roots between its jumps, none where Int
    only jumps across the level (nor where Frac below O jumps across 0)."""
    lo, hi = o - Fraction(285, 100), o + Fraction(315, 100)
    # Frac keeps the sign: below O it lies in (-1, 0] and meets no level in (0, 1).
    inside = [o + n + Fraction(2, 5) for n in range(0, 4) if o + n + Fraction(2, 5) < hi]
    x = shifted(o)
    return lo, hi, [
        ("root of Frac-0.4", ["Frac %s-0.4" % x], ROOT, "", 0, inside),
        ("root of 0.5-Frac", ["0.5-Frac %s" % x], ROOT, "", 0,
         [o + n + Fraction(1, 2) for n in range(0, 4) if o + n + Fraction(1, 2) < hi]),
        ("root of Int-2.5", ["Int %s-2.5" % x], ROOT, "", 0, []),
        ("intsect of Int with 1.5", ["Int %s" % x, "1.5"], INTSECT, "", Fraction(3, 2), []),
        ("intsect of Frac with 0.4", ["Frac %s" % x, "0.4"], INTSECT, "", Fraction(2, 5), inside),
        ("x-cal of Int at 2.5", ["Int %s" % x], XCAL, "2 DOT 5 EXE", Fraction(5, 2), []),
        ("x-cal of Frac at 0.4", ["Frac %s" % x], XCAL, "0 DOT 4 EXE", Fraction(2, 5), inside),
    ]


def check_case(probe, o, lo, hi, case):
    what, funcs, code, before, level, roots = case
    got = far.answers(probe, funcs, text(lo), text(hi), code, before)
    want = [mpf(r) for r in roots]
    xs = [x for x, _ in got]
    name = "%s on %s..%s" % (what, text(lo), text(hi))
    if len(xs) != len(want) or any(abs(x - w) > 2 * unit(w) for x, w in zip(xs, want)):
        failures.append("%s: %s, want %s" % (name, [mp.nstr(x, 17) for x in xs], [mp.nstr(w, 17) for w in want]))
    wanted_y = 0 if code == ROOT else mpf(level)
    for x, y in got:
        # The graphs' slopes at their roots are 1 at most: Y is the level
        # to within X's own rounding.
        if abs(y - wanted_y) > mp.mpf("1e-10") * max(1, abs(wanted_y)) + 2 * unit(x):
            failures.append("%s: Y %s at %s, want %s" % (name, mp.nstr(y, 15), mp.nstr(x, 17), wanted_y))


def run_jobs(probe, table):
    """Each (O, window ends, case) of the table (or of its sample: the
    kinds of case take turns over the origins), in both window orders."""
    jobs = []
    for o, lo, hi, case in sample(table):
        jobs += [(o, lo, hi, case), (o, hi, lo, case)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for future in [pool.submit(check_case, probe, *job) for job in jobs]:
            future.result()
    return len(jobs)


def steps(probe):
    jobs = []
    for o in ORIGINS:
        lo, hi, table = cases(o)
        jobs += [(o, lo, hi, case) for case in table]
    return run_jobs(probe, jobs)


def poles(probe):
    """tan and 1/(X-p) between columns: their roots, never the pole."""
    jobs = []
    for o in ORIGINS:
        lo, hi = o - Fraction(285, 100), o + Fraction(315, 100)
        x = shifted(o)
        p = o + Fraction(1237, 1000)
        half = mp.mpf(1) / 2
        table = [("root of 1/(X-p)", ["1/(X-%s)" % text(p)], ROOT, "", 0, []),
                 ("root of 1/(X-p)+1", ["1/(X-%s)+1" % text(p)], ROOT, "", 0, [p - 1]),
                 # Poles at O+0.5-pi/2 and O+0.5+pi/2.
                 ("root of tan", ["tan (%s-0.5)" % x], ROOT, "", 0, [mpf(o) + half - mp.pi, mpf(o) + half])]
        jobs += [(o, lo, hi, case) for case in table]
    return run_jobs(probe, jobs)


def wave_roots(a, b, s, c, o, scale, level, lo, hi):
    """The crossings of a sin(b u) + s u + c with the level, u = (X-O)/S,
    on lo..hi, at 40 digits: sign changes of a fine grid, refined."""
    def f(x):
        u = (x - o) / scale
        return a * mp.sin(b * u) + s * u + c - level
    n = 4000
    xs = [lo + (hi - lo) * k / n for k in range(n + 1)]
    out = []
    for x0, x1 in zip(xs, xs[1:]):
        if f(x0) * f(x1) < 0:
            out.append(mp.findroot(f, (x0, x1), solver="anderson"))
    return out


def waves(probe):
    """Seeded a sin(b((X-O)/S))+s((X-O)/S)+c at O = 0, 1, years and
    -54321.5: ROOT and X-CAL offer every crossing three columns or more
    from the window's ends, both window orders, however flat the graph's
    last digits are at it (within 1E-10 max(1, |X|))."""
    import random
    rng = random.Random(6)
    cases = []
    # Graphs whose last digits stay flat on each side of a crossing.
    for o, a, b, s, c, scale, lo, hi in ((1, "0.3", 12, "-0.05", 0, "0.5", "0.4", "1.466"),
                                         (0, "0.3", 12, "-0.1", "-0.05", "0.25", "-0.295", "0.2575")):
        x = "((X-%s)/%s)" % (o, scale) if o else "(X/%s)" % scale
        graph = "%ssin (%d%s)%s%s" % (a, b, x, s, x) + ("%s" % c if c else "")
        model = tuple(Fraction(v) for v in (a, b, s, c, o, scale, 0))
        cases.append((graph, Fraction(lo), Fraction(hi), ROOT, "", model, False))
    for o in (Fraction(0), Fraction(1), Fraction(1987), Fraction(-108643, 2)):
        for _ in range(3):
            a = Fraction(rng.randint(1, 9), 10)
            b = rng.randint(4, 12)
            s = Fraction(rng.randint(-20, 20), 100)
            c = Fraction(rng.randint(-10, 10), 100)
            scale = Fraction(rng.choice([1, 2, 4, 8]), 4)
            x = "((X-%s)/%s)" % (text(o), text(scale)) if o else "(X/%s)" % text(scale)
            graph = "%ssin (%d%s)%s%s%s%s%s" % (text(a), b, x, "+" if s >= 0 else "-", text(abs(s)), x,
                                              "+" if c >= 0 else "-", text(abs(c)))
            lo, hi = o - scale * Fraction(rng.randint(40, 70), 100), o + scale * Fraction(rng.randint(40, 70), 100)
            for code, before, level in ((ROOT, "", Fraction(0)), (XCAL, "0 DOT 0 5 EXE", Fraction(1, 20))):
                cases.append((graph, lo, hi, code, before, (a, b, s, c, o, scale, level), True))
    # A share of 3 lets ROOT and X-CAL take turns in the sample; each case
    # runs in both window orders.
    jobs = []
    for graph, lo, hi, code, before, model, trim in sample(cases, share=3):
        roots = wave_roots(*(mpf(v) for v in model + (lo, hi)))
        column = (mpf(hi) - mpf(lo)) / 378
        inner = [r for r in roots if mpf(lo) + 3 * column < r < mpf(hi) - 3 * column] if trim else roots
        jobs += [(graph, lo, hi, code, before, roots, inner), (graph, hi, lo, code, before, roots, inner)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for future in [pool.submit(check_wave, probe, *job) for job in jobs]:
            future.result()
    return len(jobs)


def check_wave(probe, graph, lo, hi, code, before, roots, inner):
    got = [x for x, _ in far.answers(probe, [graph], text(lo), text(hi), code, before, most=10)]

    def near(x, r):
        return abs(x - r) <= mp.mpf("1e-10") * max(1, abs(r))
    name = "%s %s on %s..%s" % ("ROOT" if code == ROOT else "X-CAL", graph, text(lo), text(hi))
    lost = [r for r in inner if not any(near(x, r) for x in got)]
    wrong = [x for x in got if not any(near(x, r) for r in roots)]
    if lost or wrong:
        failures.append("%s: lost %s, not crossings %s" % (name, [mp.nstr(r, 16) for r in lost],
                                                           [mp.nstr(x, 16) for x in wrong]))


GROUPS = {"steps": steps, "poles": poles, "waves": waves}


if __name__ == "__main__":
    sys.exit(far.main(sys.argv[1], sys.argv[2], GROUPS))
