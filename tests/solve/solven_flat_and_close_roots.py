#!/usr/bin/env python3
"""SolveN( where the scan once failed: growth equations flat to 15 digits
from the start point for a long way (P0(1+r)^(X-Y0)=P1, P0e^(k(X-Y0))=P1,
Y0 a year, without bounds, on 0..3000 and on Y0-100..Y0+150), two or
three roots 0.02-0.2 apart near 1E3, 1E5, 1E6 and 1E9 with bounds one to
ten spacings around them, and the close pairs and triples that one step
brackets, a touch search meets or a step lands on where the difference
to a neighbouring root cancels. Against the roots at 40 digits: every root
listed within 1E-10 max(1,|X|), nothing else, and a listed root in every
sign change between consecutive steps of the debug trace. All lines in
one probe call.

usage: solven_flat_and_close_roots.py ORVANTIS-PROBE"""
import os
import random
import sys
from fractions import Fraction

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from solven_bracketed_roots import Line, check_lines  # noqa: E402

mp.mp.dps = 40


def text_of(q):
    """The exact decimal text of q, whose denominator divides 1000."""
    q = Fraction(q)
    n = q * 1000
    assert n.denominator == 1, q
    sign, n = ("-" if n < 0 else ""), abs(n.numerator)
    whole, rest = divmod(n, 1000)
    return sign + str(whole) + ("." + str(rest).rjust(3, "0").rstrip("0") if rest else "")


def mpf(q):
    q = Fraction(q)
    return mp.mpf(q.numerator) / q.denominator


def known():
    """(line, roots)."""
    return [("SolveN(1000e^(0.05(X-2000))=1500)", [2000 + 20 * mp.log(mp.mpf("1.5"))]),
            ("SolveN(5000(1.03)^(X-2000)=8000)", [2000 + mp.log(mp.mpf("1.6")) / mp.log(mp.mpf("1.03"))]),
            ("SolveN(e^(X-100)-1)", [mp.mpf(100)]),
            ("SolveN(25000(1.1)^(X-2000)=250000,X,0,3000)", [2000 + mp.log(10) / mp.log(mp.mpf("1.1"))]),
            ("SolveN(100e^(X-2000)=110,X,1900,2100)", [2000 + mp.log(mp.mpf("1.1"))]),
            ("SolveN(X^<2>+1)", []),
            ("SolveN((X-999999.99)(X-1000000.01),X,999999,1000001)", [mpf("999999.99"), mpf("1000000.01")]),
            ("SolveN((X-999999.99)(X-1000000.01),X,999990,1000010)", [mpf("999999.99"), mpf("1000000.01")]),
            ("SolveN((X-999999.99)(X-1000000.01),X,999999.5,1000000.5)", [mpf("999999.99"), mpf("1000000.01")]),
            ("SolveN((X-999999.99)(X-1000000)(X-1000000.01),X,999999,1000001)",
             [mpf("999999.99"), mp.mpf(1000000), mpf("1000000.01")]),
            ("SolveN((X-999999999.99)(X-1000000000)(X-1000000000.01),X,999999999,1000000001)",
             [mpf("999999999.99"), mp.mpf(1000000000), mpf("1000000000.01")]),
            ("SolveN((X-999.9)(X-1000)(X-1000.02),X,999.5,1000.5)", [mpf("999.9"), mp.mpf(1000), mpf("1000.02")]),
            ("SolveN((X-99999.9)(X-100000.1),X,99999,100001)", [mpf("99999.9"), mpf("100000.1")]),
            ("SolveN((X-1952)(X-1981)(X-2012))", [mp.mpf(1952), mp.mpf(1981), mp.mpf(2012)]),
            # A step lands where X-999999999.9 cancels to 0: that is not the root 1E9.
            ("SolveN((X-999999999.85)(X-999999999.9)(X-1000000000),X,999999999.75,1000000000.1)",
             [mpf("999999999.85"), mpf("999999999.9"), mp.mpf(1000000000)]),
            # Both ends of a step above the axis with two roots between them.
            ("SolveN((X-997.53)(X-997.69)(X-997.74),X,997.03,997.79)",
             [mpf("997.53"), mpf("997.69"), mpf("997.74")]),
            ("SolveN((X-100000.43)(X-100000.62)(X-100000.72),X,99999.43,100001.32)",
             [mpf("100000.43"), mpf("100000.62"), mpf("100000.72")]),
            # Without bounds: one bracket over three roots, two of them dipping
            # across the axis between points of its walk out from the first.
            ("SolveN((X-883)(X-2125)(X-1758))", [mp.mpf(883), mp.mpf(1758), mp.mpf(2125)]),
            ("SolveN((X-2604.49)(X-2606.28)(X-2606.54))", [mpf("2604.49"), mpf("2606.28"), mpf("2606.54")]),
            ("SolveN((X+298.77)(X+296.01)(X+294.52))", [mpf("-298.77"), mpf("-296.01"), mpf("-294.52")]),
            # f's degree 6 with a double root: every root the scan passes listed.
            ("SolveN(X^6+30X^5+364X^4+2286X^3+7843X^<2>+13956X+10080)",
             [mp.mpf(r) for r in (-8, -7, -5, -4, -3)])]


def growth(rng):
    """P0(1+r)^(X-Y0)=P1 or P0e^(k(X-Y0))=P1, P1 a whole number that puts
    the root between Y0-90 and Y0+140; bounds none, 0..3000 or around Y0."""
    y0 = rng.randint(1900, 2100)
    p0 = rng.choice([100, 1000, 5000, 25000, 120000])
    years = rng.uniform(-90, 140)
    if rng.random() < 0.5:
        r = Fraction(rng.randint(20, 100), 1000)
        p1 = max(1, round(p0 * (1 + float(r)) ** years))
        text = "%d(%s)^(X-%d)=%d" % (p0, text_of(1 + r), y0, p1)
        root = y0 + mp.log(mp.mpf(p1) / p0) / mp.log(mpf(1 + r))
    else:
        k = Fraction(rng.randint(20, 100), 1000)
        p1 = max(1, round(p0 * mp.e ** (float(k) * years)))
        text = "%de^(%s(X-%d))=%d" % (p0, text_of(k), y0, p1)
        root = y0 + mp.log(mp.mpf(p1) / p0) / mpf(k)
    bounds = rng.choice(["", ",X,0,3000", ",X,%d,%d" % (y0 - 100, y0 + 150)])
    return "SolveN(%s%s)" % (text, bounds), [root]


def close_roots(rng):
    """(X-r1)(X-r2)[(X-r3)], roots 0.02-0.2 apart near 1E3, 1E5, 1E6 and
    1E9, the bounds one to ten of the closest spacing beyond them."""
    centre = rng.choice([1000, 100000, 1000000, 1000000000]) + Fraction(rng.randint(-500, 500), 100)
    roots = [centre]
    for _ in range(rng.choice([1, 2])):
        roots.append(roots[-1] + Fraction(rng.randint(2, 20), 100))
    gap = min(b - a for a, b in zip(roots, roots[1:]))
    low = roots[0] - gap * rng.randint(1, 10)
    high = roots[-1] + gap * rng.randint(1, 10)
    text = "".join("(X-%s)" % text_of(r) for r in roots)
    return "SolveN(%s,X,%s,%s)" % (text, text_of(low), text_of(high)), [mpf(r) for r in roots]


def main():
    rng = random.Random(16)
    table = known() + [growth(rng) for _ in range(80)] + [close_roots(rng) for _ in range(200)]
    return check_lines([Line(text, roots) for text, roots in table])


if __name__ == "__main__":
    sys.exit(main())
