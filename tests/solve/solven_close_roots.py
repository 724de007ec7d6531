#!/usr/bin/env python3
"""SolveN( on polynomials whose roots lie close together, against their
roots at 40 digits: the roots the scan brackets between the points it
evaluates are all found, every value is a root, ascending. Where the step
rule passes over roots unseen, only roots come back. All lines in one
probe call.

usage: solven_close_roots.py ORVANTIS-PROBE"""
import subprocess
import sys
from fractions import Fraction

import mpmath as mp

mp.mp.dps = 40
PROBE = sys.argv[1]


def product(lead, roots):
    text = str(lead) + "".join("(X%s%s)" % ("-" if r > 0 else "+", abs(r)) for r in roots)
    return text, [mp.mpf(str(r)) for r in roots]


def cases():
    """(line, the polynomial's real roots, the roots it must hold)."""
    out = []
    for lead, roots, must in (
            (2, [-0.68, 0.2, 2.28, 2.4], None), (2, [-2.84, -2.8, -2.71], None), (1, [-7.9, -7.88, -7.75], [0]),
            (2, [-10.2, 8.09, 8.1, 8.35, 8.37], [0, 1, 2]), (3, [-22.51, -22.4, -11.31, -11.2], [2, 3]),
            (0.5, [17.58, 17.64, 17.78, 20.6, 20.88], [0, 1]), (3, [-1.77, 17.14, 17.25, 17.38], [1, 2]),
            (3, [20.31, 20.36, 22.22, 22.34], [0, 1]), (3, [6.7, 6.97, 6.99, 7.2], [1]),
            (3, [-6.79, -6.61, -6.36, -6.33, -6.25], [3]), (1, [-15.34, -15.27, -15.07, -15.02, -8.65], [2, 3])):
        text, rs = product(lead, roots)
        out.append(("SolveN(%s)" % text, rs, rs if must is None else [rs[k] for k in must]))
    # A cubic whose touch search meets a root and steps over another.
    coeffs = [Fraction(1), Fraction(7, 1000), Fraction(-693, 100000), Fraction(-25047, 125000000)]
    rs = sorted(r.real for r in mp.polyroots([mp.mpf(c.numerator) / c.denominator for c in coeffs], maxsteps=200,
                                             extraprec=200) if abs(r.imag) < mp.mpf("1e-30"))
    out.append(("SolveN(X^3+(7/1000)X^<2>-(693/100000)X-(25047/125000000))", rs, rs))
    # Roots the step rule may pass over: only roots, none required.
    for line, roots in (
            ("SolveN((X+21)(X+16)(X+14)X)", [-21, -16, -14, 0]),
            # (X+3)^2(X+4)(X+5)(X+7)(X+8)
            ("SolveN(X^6+30X^5+364X^4+2286X^3+7843X^<2>+13956X+10080)", [-8, -7, -5, -4, -3]),
            ("SolveN(0.5(X+16.9)(X+15.9)(X+0.4)(X-21.2)(X-22)^<2>,X,-30,0)", [-16.9, -15.9, -0.4]),
            ("SolveN(X^5-13X^4+3X^3+301X^<2>-4X-288)", None)):
        if roots is None:
            p = [1, -13, 3, 301, -4, -288]
            rs = sorted(r.real for r in mp.polyroots(p, maxsteps=200, extraprec=200) if abs(r.imag) < 1e-30)
        else:
            rs = [mp.mpf(str(r)) for r in roots]
        out.append((line, rs, []))
    return out


def report(failures, lines):
    """The wrong lines and their count: the exit status."""
    for f in failures:
        print(f)
    print("%d of %d lines wrong" % (len(failures), lines))
    return 1 if failures else 0


def main():
    table = cases()
    r = subprocess.run([PROBE, "calc", "--set", "98=0"] + [line for line, _, _ in table], capture_output=True,
                       text=True, timeout=120)
    answers = [line.rsplit(" slots=", 1)[0] for line in r.stdout.splitlines()]
    if r.returncode != 0 or len(answers) != len(table):
        print("expected %d answers, got %s: %s" % (len(table), answers, r.stderr))
        return 1
    failures = []
    for (line, roots, must), answer in zip(table, answers):
        words = answer.split()
        got = [mp.mpf(w) for w in words[2:]] if words and words[0] == "L" else None

        def near(v, root):
            return abs(v - root) <= mp.mpf("1e-10") * max(1, abs(root))
        if (got is None or got != sorted(got) or not all(any(near(v, root) for root in roots) for v in got)
                or not all(any(near(v, root) for v in got) for root in must)):
            failures.append("%s: %s, roots %s, must hold %s" % (line, answer, [mp.nstr(v, 12) for v in roots],
                                                               [mp.nstr(v, 12) for v in must]))
    return report(failures, len(table))


if __name__ == "__main__":
    sys.exit(main())
