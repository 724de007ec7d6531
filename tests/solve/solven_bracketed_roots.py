#!/usr/bin/env python3
"""SolveN( on roots the scan brackets by a sign change where the bisection
and Newton's iteration stop short or leave the bracket: roots of odd order
3 and 5, a simple root beside a double one, roots beside their 3-digit
neighbour. Against the roots at 40 digits: every sign change between
consecutive steps of the debug trace holds a listed root, the roots a line
must hold are listed, every value listed is a root, and a pole is never
listed. All lines in one probe call.

usage: solven_bracketed_roots.py ORVANTIS-PROBE"""
import os
import random
import sys
from fractions import Fraction

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from solven_close_roots import report  # noqa: E402
from solven_neighbour_roots import text_of, traced_answers  # noqa: E402

mp.mp.dps = 40
PROBE = sys.argv[1]


def mpf(q):
    if isinstance(q, mp.mpf):
        return q
    q = Fraction(q)
    return mp.mpf(q.numerator) / q.denominator


def factor(r, power=1):
    f = "(X%s%s)" % ("-" if r > 0 else "+", text_of(abs(r))) if r else "X"
    return f + ("" if power == 1 else "^<2>" if power == 2 else "^%d" % power)


class Line:
    """A SolveN( line: its roots, those it must list (all when None), the
    relative accuracy asked of them and the poles and jumps it must not
    list."""

    def __init__(self, text, roots, must=None, accuracy="1e-10", poles=()):
        self.text, self.roots = text, [mpf(r) for r in roots]
        self.must = self.roots if must is None else [mpf(r) for r in must]
        self.accuracy, self.poles = mp.mpf(accuracy), [mpf(p) for p in poles]


def fixed():
    q = Fraction
    return [
        Line("SolveN((X-2004)^<2>(X-2000))", [2000, 2004], [2000], "1e-7"),
        Line("SolveN(X^3-6008X^<2>+12032016X-8032032000)", [2000, 2004], [2000], "1e-7"),
        Line("SolveN((X-1408.636)^3)", [q("1408.636")], None, "1e-7"),
        Line("SolveN((X+0.5053064)^3)", [q("-0.5053064")], None, "1e-7"),
        Line("SolveN(0.5(X+25.80328)^5)", [q("-25.80328")], None, "1e-7"),
        Line("SolveN((X-19.343)^<2>(X-19.34300096715))", [q("19.343"), q("19.34300096715")], [q("19.34300096715")],
             "1e-7"),
        Line("SolveN((X-2724.621)^3,X,2700,2750)", [q("2724.621")], None, "1e-7"),
        Line("SolveN((X-1408.6)^3)", [q("1408.6")], None, "1e-7"),
        Line("SolveN(-(X+3093.646)^3(X+3090.552354)^<2>)", [q("-3093.646"), q("-3090.552354")], [q("-3093.646")],
             "1e-7"),
        Line("SolveN(X^3)", [0], None, "1e-7"),
        # The touch search's simple value is the touching root, not the crossing beside it.
        Line("SolveN((X-2004)^<2>(X-2000),X,1995,2010)", [2000, 2004]),
        Line("SolveN(2(X-973)(X-977)(X-977.5)(X-978))", [973, 977, q("977.5"), 978]),
        Line("SolveN(-0.1(X+1197)(X+1182)(X+1179.5)(X+684)(X+683.5)(X+683)(X+668.5))",
             [-1197, -1182, q("-1179.5"), -684, q("-683.5"), -683, q("-668.5")]),
        # Sign changes across poles and jumps: no root there.
        Line("SolveN(1/(X-1408.636))", [], None, "1e-7", [q("1408.636")]),
        Line("SolveN(1/(X-2)^3)", [], None, "1e-7", [2]),
        Line("SolveN((X-5)/(X-1408.636))", [5], None, "1e-7", [q("1408.636")]),
        Line("SolveN(tan X)", [k * mp.pi for k in range(-10, 11)], [], "1e-10",
             [k * mp.pi / 2 for k in range(-19, 21, 2)]),
        Line("SolveN(Int X-3.5)", [], None, "1e-7", [4]),
        Line("SolveN(X+Int X-3.5,X,0,10)", [], None, "1e-7", [2]),
    ]


def seeded(rng):
    """a(X-r)^m, m 3 or 5, r of 3-7 digits in 1E-2..1E6, with and without
    bounds; (X-r)^2(X-s) with s 1E-7..1E-2 relative from r; products of
    4-7 roots 0.5-5 apart near 600-2000."""
    out = []
    for _ in range(120):
        e = rng.randint(-2, 5)
        digits = rng.randint(3, 7)
        r = Fraction(rng.randint(10 ** (digits - 1), 10 ** digits - 1)) * Fraction(10) ** (e - digits + 1)
        r *= rng.choice([-1, 1])
        lead = Fraction(rng.choice([1, 2, 5]), rng.choice([1, 1, 10])) * rng.choice([-1, 1])
        m = rng.choice([3, 5])
        text = ("" if lead == 1 else "-" if lead == -1 else text_of(lead)) + factor(r, m)
        bounds = ""
        if rng.random() < 0.4:
            width = abs(r) * Fraction(rng.randint(1, 50), 100) + 1
            low = r - width * Fraction(rng.randint(1, 9), 10)
            bounds = ",X,%s,%s" % (text_of(round(low, 2)), text_of(round(low + width, 2)))
        out.append(Line("SolveN(%s%s)" % (text, bounds), [r], None, "1e-7"))
    for _ in range(40):
        r = Fraction(rng.randint(100, 99999), 100) * rng.choice([-1, 1])
        rel = mp.mpf(10) ** rng.uniform(-7, -2)
        s = r + Fraction(mp.nstr(abs(r) * rel, 4, min_fixed=-30, max_fixed=30)) * rng.choice([-1, 1])
        s = Fraction(text_of(round(s, 12)))
        if s == r:
            continue
        out.append(Line("SolveN(%s%s)" % (factor(r, 2), factor(s)), [r, s], [s], "1e-7"))
    for _ in range(40):
        x = Fraction(rng.randint(1200, 4000), 2) * rng.choice([-1, 1])
        roots = [x]
        for _ in range(rng.randint(3, 6)):
            x += Fraction(rng.randint(1, 10), 2)
            roots.append(x)
        lead = Fraction(rng.choice([1, 2, 5]), rng.choice([1, 10])) * rng.choice([-1, 1])
        text = ("" if lead == 1 else "-" if lead == -1 else text_of(lead)) + "".join(factor(r) for r in roots)
        out.append(Line("SolveN(%s)" % text, roots, []))
    return out


def listed(answer):
    """The values a SolveN( answer lists (none for " No Solution") and
    None, or None and what is wrong with it."""
    words = answer.split()
    if words[:2] == ["E", "18"]:
        return [], None
    if not words or words[0] != "L":
        return None, "not a list"
    got = [mp.mpf(w) for w in words[2:]]
    return (got, None) if got == sorted(got) else (None, "not ascending")


def wrong_in(line, answer, seen):
    got, fault = listed(answer)
    if fault:
        return [fault]

    def near(v, root):
        return abs(v - root) <= line.accuracy * max(1, abs(root))
    wrong = ["%s no root" % mp.nstr(v, 15) for v in got if not any(near(v, root) for root in line.roots)]
    wrong += ["%s lost" % mp.nstr(root, 15) for root in line.must if not any(near(v, root) for v in got)]
    wrong += ["%s at a pole or jump" % mp.nstr(p, 15) for p in line.poles if any(near(v, p) for v in got)]
    # A sign change across a pole or jump holds no root.
    wrong += ["no root listed in the scan's bracket %s..%s" % (mp.nstr(a, 15), mp.nstr(b, 15)) for a, b in seen
              if not any(a <= p <= b for p in line.poles) and not any(a <= v <= b for v in got)]
    return wrong


def main():
    return check_lines(fixed() + seeded(random.Random(15)), ["19=1"])


def check_lines(table, settings=()):
    """The lines in one traced probe call, each judged by wrong_in: the
    exit status."""
    traced = traced_answers([line.text for line in table], settings)
    if traced is None:
        return 1
    answers, brackets = traced
    failures = []
    for line, answer, seen in zip(table, answers, brackets):
        wrong = wrong_in(line, answer, seen)
        if wrong:
            failures.append("%s: %s (%s)" % (line.text, answer, "; ".join(wrong)))
    return report(failures, len(table))


if __name__ == "__main__":
    sys.exit(main())
