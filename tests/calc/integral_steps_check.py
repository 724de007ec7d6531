#!/usr/bin/env python3
"""The integral across steps (Int, Frac, a relation, a sign) at 0, at years
and at 1E6, and across kinks |X - p| at 1E5 to 1E6, against their exact
piecewise sums: within 1E-5 of the integral of |f| on the calculation line,
and as "∫dx=" on the graph screen. The piece holding the step or the kink
never gets narrow enough for the two rules to agree; the answer must not be
Math ERROR.

usage: integral_steps_check.py ORVANTIS-PROBE"""
import os
import random
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from integral_scales_check import SCALES, Case, num, on_the_graph, on_the_line  # noqa: E402

PLAIN = SCALES[0]
# Lines the rule pair cannot see wrong, with why (each still runs; one that
# comes right is named to take out).
KNOWN = {}


def trunc(x):
    """Int: the integer part, towards 0."""
    return mp.sign(x) * mp.floor(abs(x))


def steps(rng):
    """(body in x, f, its jumps) with the jumps off the nodes."""
    p = mp.mpf("%.4f" % rng.uniform(-0.5, 0.5))
    k = rng.choice([1, 3])
    whole = [mp.mpf(j) / k for j in range(-20, 21)]
    return [
        ("Int (%dx)" % k if k > 1 else "Int (x)", lambda x: trunc(k * x), whole),
        ("Frac (x-%s)" % num(p), lambda x: (x - p) - trunc(x - p), [p + j for j in range(-4, 5)]),
        ("(x>%s)" % num(p), lambda x: 1 if x > p else 0, [p]),
        ("((x>%s)-(x<%s))" % (num(p), num(p)), lambda x: mp.sign(x - p), [p]),
    ]


def issue_lines():
    """The lines that gave Math ERROR: a step at 0, 1, 2024.3; kinks at
    1E6 and 240000.3."""
    step = lambda at: (lambda x: 1 if x > at else 0)
    cases = [("Int (x)", lambda x: trunc(x), [1], 0, "1.5"),
             ("Int (3x)", lambda x: trunc(3 * x), [mp.mpf(1) / 3, mp.mpf(2) / 3], 0, 1),
             ("(x>1.3)", step(mp.mpf("1.3")), [mp.mpf("1.3")], 0, 3),
             ("Abs (x-1)/(x-1)", lambda x: mp.sign(x - 1), [1], 0, 3),
             ("Frac (x)", lambda x: x - trunc(x), [1, 2], 0, "2.5"),
             ("Int (x-2024.3)", lambda x: trunc(x - mp.mpf("2024.3")), [mp.mpf("2024.3") + j for j in (-1, 0, 1)],
              2023, 2026),
             ("Abs (x-1000000)", lambda x: abs(x - 10 ** 6), [10 ** 6], 999999, 1000002),
             ("Abs (x-240000.3)", lambda x: abs(x - mp.mpf("240000.3")), [mp.mpf("240000.3")], 239999, 240002)]
    return [Case(body, f, features, PLAIN, 0, mp.mpf(a), mp.mpf(b)) for body, f, features, a, b in cases]


def staircases(rng):
    """Int (nX) and Frac (nX) between one-decimal limits, where the nodes of
    both rules may straddle several steps alike and agree on a wrong value
    (Int (2X) on -2.7..-0.85 sums to -5.55 by both); a sum of relations and
    staircases at 1E6."""
    tenth = lambda v: mp.mpf(v) / 10
    lines = [("Int (2x)", -27, 10), ("Frac (2x)", 0, 29), ("Int (7x)", -17, 13), ("Int (x)", 0, 205),
             ("Int (8x)", -8, 19)]
    for _ in range(30):
        a, b = sorted(rng.sample(range(-30, 31), 2))
        lines.append(("%s (%dx)" % (rng.choice(["Int", "Frac"]), rng.randint(1, 9)), a, b))
    cases = []
    for body, a, b in lines:
        kind, n = body.split(" ")[0], int(body.split("(")[1].rstrip("x)") or 1)
        f = (lambda x, n=n: trunc(n * x)) if kind == "Int" else (lambda x, n=n: n * x - trunc(n * x))
        cases.append(Case(body, f, [mp.mpf(j) / n for j in range(-40 * n, 40 * n + 1)], PLAIN, 0, tenth(a), tenth(b)))
    relations = lambda x: (1 if x > mp.mpf("0.3") else 0) + (1 if x > mp.mpf("1.1") else 0) - \
        (1 if x < mp.mpf("-0.7") else 0)
    cases.append(Case("((x>0.3)+(x>1.1)-(x<(-)0.7))", relations, ["0.3", "1.1", "-0.7"], PLAIN, 0, tenth(-27),
                      tenth(22)))
    cases.append(Case("Int (2x)", lambda x: trunc(2 * x), [mp.mpf(j) / 2 for j in range(-10, 11)], PLAIN, "1000000",
                      mp.mpf("999997.3"), mp.mpf("1000001")))
    cases.append(Case("Int (x)", trunc, range(-5, 6), PLAIN, "1000000", mp.mpf("999996.3"), mp.mpf("1000003.8")))
    return cases


def seeded(rng):
    cases = []
    for centre in (0, "2024.3712", "1000000"):
        for _ in range(3):
            for body, f, features in steps(rng):
                c = mp.mpf(centre)
                a = c + mp.mpf(round(rng.uniform(-2, -1), 2))
                b = c + mp.mpf(round(rng.uniform(1, 2.5), 2))
                cases.append(Case(body, f, features, PLAIN, centre, a, b))
    for _ in range(16):
        centre = "%d.%d" % (rng.randint(10 ** 5, 10 ** 6), rng.randint(0, 9))
        p = mp.mpf("%.3f" % rng.uniform(-0.5, 0.5))
        c = mp.mpf(centre)
        a = c + mp.mpf(round(rng.uniform(-2, -1), 2))
        b = c + mp.mpf(round(rng.uniform(1, 2.5), 2))
        cases.append(Case("Abs (x-%s)" % num(p), lambda x, p=p: abs(x - p), [p], PLAIN, centre, a, b))
    return cases


def main():
    lines = issue_lines()
    cases = lines + seeded(random.Random(264)) + staircases(random.Random(275))
    wrong = []
    known = {line: False for line in KNOWN}
    for w in on_the_line(cases):
        line = w.split(": ", 1)[0]
        if line in known and ": E " not in w:
            known[line] = True
            print("known, %s: %s" % (KNOWN[line], w))
        else:
            wrong.append(w)
    wrong += ["%s is right now: take it out of KNOWN" % line for line, seen in known.items() if not seen]
    # On the graph: a step between typed limits on a window from 0.
    graphed = [(Case("Int (x)", trunc, [1, 2], PLAIN, 0, mp.mpf("0.5"), mp.mpf("2.7")), "-0.3", "6.3"),
               (Case("Int (2x)", lambda x: trunc(2 * x), [mp.mpf(j) / 2 for j in range(-6, 5)], PLAIN, 0,
                     mp.mpf("-2.7"), mp.mpf(1)), "-3", "2")]
    for case, low, high in graphed:
        try:
            w = on_the_graph(case, low, high)
        except ValueError as e:  # "∫dx=ERROR"
            w = "graph %s: %s" % (case.line, e)
        if w:
            wrong.append(w)
    for w in wrong:
        print(w)
    print("%d wrong of %d lines and %d integrals on the graph" % (len(wrong), len(cases), len(graphed)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
