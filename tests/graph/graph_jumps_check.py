#!/usr/bin/env python3
"""G-Solv on graphs that jump across the level (Int, Frac) and on poles,
at 0, years, 54321 and 1E6, both window orders: ROOT, INTSECT with a
constant and X-CAL at a level offer every true root (X within 2 units of
its 15th digit, Y the level) and never a jump or a pole; the ROOT limits
of the integral likewise. The models are the roots read from the text.

usage: graph_jumps_check.py ORVANTIS-PROBE GROUP (steps, poles)"""
import concurrent.futures
import os
import sys
from fractions import Fraction

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import graph_far_solutions_check as far  # noqa: E402
from graph_far_solutions_check import INTSECT, ROOT, XCAL, text, unit  # noqa: E402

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


def run_jobs(probe, jobs):
    """Each (O, window ends, case), both window orders among them."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for future in [pool.submit(check_case, probe, *job) for job in jobs]:
            future.result()
    return len(jobs)


def steps(probe):
    jobs = []
    for o in ORIGINS:
        lo, hi, table = cases(o)
        for case in table:
            jobs += [(o, lo, hi, case), (o, hi, lo, case)]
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
        for case in table:
            jobs += [(o, lo, hi, case), (o, hi, lo, case)]
    return run_jobs(probe, jobs)


GROUPS = {"steps": steps, "poles": poles}


if __name__ == "__main__":
    sys.exit(far.main(sys.argv[1], sys.argv[2], GROUPS))
