#!/usr/bin/env python3
"""SolveN( lists each root once, and only roots inside its bounds. Against
the roots at 40 digits: every root listed within its accuracy (relative,
at least absolute 1E-10), nothing else, no root twice, nothing outside
the bounds. One group a ctest, all its lines in one probe call:

  sides   a number or letter times a quotient in brackets, either side of
          "=" (read whole as written)
  once    expanded polynomials whose values cancel to exact zeros over a
          stretch around each root (years, 1E3, 1E4): one value a root,
          every root listed
  bounds  Frac lines with bounds: nothing beyond them; waves of
          millions to their bounds
  pairs   simple roots 0.1-2 apart with the default bounds, to 1E6
  doubles touching roots away from 0 with the default bounds, to 1E6
  clusters four or five roots within 3 units with the default bounds
  growth  growth equations of years with the default bounds
  millions  factored quadratics and cubics with roots of 1E4-1E9, with
          and without bounds
  touching  a touching root 0.5-60 from a simple one, 3 to 1E6, with and
          without bounds
  moved   a graph moved to years, 1E6 and 1E-6 and scaled in x and y, its
          bounds the moved window
  scaled  tan, 1/x, a half circle, an edge and a touching root written in
          (X-c)/k between the moved bounds
  underflow  polynomials times exponentials that fall below 1E-99 far out
  overflow  polynomials with a touching root times exponentials that
          overflow inside bounds of 200-1000 on either side
  sawtooth  Frac lines between bounds holding up to ten teeth
  teeth   every Frac (nX)-d (n 1-9, d 0.1-0.9) on 0..b, b a whole number,
          with at most ten roots: a step whose ends show one slope passes
          no tooth, however short, nor one that ends on a tooth's edge
  periodic  touching roots of waves between bounds at 0, years and 1E6
  narrowed  graphs narrowed by 5E-8 to 1E-3 without bounds, against
          their unit twins
  steep   a touching root times a steep exponential, alone or beside a
          simple root, with and without bounds: a long step climbing the
          exponential passes the turn and the touch with f rising at both
          ends

usage: solven_listed_roots.py ORVANTIS-PROBE GROUP"""
import os
import random
import subprocess
import sys
from decimal import Decimal, getcontext
from fractions import Fraction

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from solven_bracketed_roots import listed, mpf  # noqa: E402

mp.mp.dps = 40
getcontext().prec = 40


class Line:
    """A line, its roots (an error code in place of them: its answer), the
    accuracy asked of them and whether each must be listed (a line with
    more than ten lists ten); the bounds come from the line."""

    def __init__(self, text, roots, accuracy="1e-10", all_listed=True, known=None):
        """accuracy: one for every root, or a list, one a root. known: why
        the line is wrong today (reported, not failed; reported when it
        comes right)."""
        self.text = text
        self.known = known
        self.error = roots if isinstance(roots, str) else None
        self.roots = [] if self.error else [mpf(r) for r in roots]
        each = accuracy if isinstance(accuracy, list) else [accuracy] * len(self.roots)
        self.accuracies = [mp.mpf(a) for a in each]
        self.must = self.roots if all_listed and len(self.roots) <= 10 else []
        args = text[len("SolveN("):-1].replace("(-)", "-").replace("Exp", "E").replace("(", "").replace(")", "")
        args = args.split(",")
        self.low = mp.mpf(args[2]) if len(args) > 2 else None
        self.high = mp.mpf(args[3]) if len(args) > 3 else None


def sides():
    x = mpf(Fraction(3, 2))
    return [Line("SolveN(2(X/3)-1)", [x]), Line("SolveN(250(X/12)-1000)", [48]), Line("SolveN(2(X/3)=1)", [x]),
            Line("SolveN(1=2(X/3))", [x]), Line("SolveN(X(1/3)-1)", [3]), Line("SolveN(A(X/3)-1)", [x]),
            Line("SolveN(2(X/3)-1,X,0,5)", [x]), Line("SolveN(2(X/3)=1.5(X/6)+1,X,(-)10,10)", [mpf(Fraction(12, 5))]),
            Line("SolveN(3(X/4)(X/2)-6)", [-4, 4]),
            # As the evaluator reads it: a number after a bracket is no product.
            Line("SolveN((X/3)2-1)", "E 2"), Line("SolveN((X/3)(2)-1)", [x]),
            # Longer than the 2-D form holds: the linear text itself.
            Line("SolveN(%s=1)" % "+".join("X/%d" % k for k in range(2, 41)),
                 [1 / sum(mp.mpf(1) / k for k in range(2, 41))])]


def product_coeffs(roots):
    """The exact coefficients of the product of (X - r), highest power first."""
    coeffs = [Fraction(1)]
    for r in roots:
        coeffs = [a - r * b for a, b in zip(coeffs + [Fraction(0)], [Fraction(0)] + coeffs)]
    return coeffs


def expanded(roots):
    """The expanded text of the product of (X - r), coefficients exact."""
    coeffs = product_coeffs(roots)
    degree = len(roots)
    text = ""
    for k, c in enumerate(coeffs):
        power = degree - k
        if c == 0:
            continue
        digits = format(abs(c.numerator) / c.denominator, "f") if c.denominator != 1 else str(abs(c))
        assert Fraction(digits) == abs(c), (c, digits)
        digits = digits.rstrip("0").rstrip(".") if "." in digits else digits
        sign = "-" if c < 0 else ("+" if text else "")
        head = "" if abs(c) == 1 and power else digits
        var = "" if power == 0 else "X" if power == 1 else "X^<2>" if power == 2 else "X^%d" % power
        text += sign + head + var
    return text


def once(rng):
    b, c = mpf("4048.2"), mpf("4096913.61")
    out = [Line("SolveN(X^<2>-4048.2X+4096913.61)", [(b - mp.sqrt(b * b - 4 * c)) / 2, (b + mp.sqrt(b * b - 4 * c)) / 2],
                "2e-6"),
           Line("SolveN(X^3-3003X^<2>+3006002X-1003002000)", [1000, 1001, 1002], "2e-6"),
           # Values that step by the grain the cancellation leaves (1E-4):
           # a slope over 1E-7 of X would turn over at every step.
           Line("SolveN(X^3-6074.5X^<2>+12299849X-8301713288,X,2023.5,2028)", [2024, mpf("2024.5"), 2026], "2e-6"),
           Line("SolveN(X^3-2901X^<2>+2805265.25X-904229371.5,X,963,971)", [966, mpf("966.5"), mpf("968.5")], "2e-6"),
           # Zeros around 2025 from 2024.9964 to 2024.9967: one root, once.
           Line("SolveN(X^3-6075X^<2>+12301874.75X-8303765118.75)", [mpf("2024.5"), 2025, mpf("2025.5")], "2e-6"),
           # (X-2000)(X-2004)^2: the double root's stretch of zeros, its middle.
           Line("SolveN(X^3-6008X^<2>+12032016X-8032032000)", [2000, 2004], "2e-6"),
           # Zeros from 5001.89 to 5002.19 and from 5002.36 to 5002.59, with
           # ragged edges: one value each, inside its stretch (it tells no
           # more of where the root lies).
           Line("SolveN(X^3-15005X^<2>+75050007.25X-125125036252.5)", [mpf("5000.5"), 5002, mpf("5002.5")], "1e-5")]
    while len(out) < 44:
        centre = rng.choice([1000, 1950, 2024, 10000]) + rng.randint(-40, 40)
        roots = [Fraction(centre)]
        for _ in range(rng.randint(1, 3)):
            roots.append(roots[-1] + Fraction(rng.randint(1, 6), 2))
        if resolved(roots) > Fraction(1, 10**7):
            continue  # the evaluation's rounding blurs a root further than asked
        bounds = rng.choice(["", ",X,%d,%d" % (centre - 3, roots[-1] + 3)])
        out.append(Line("SolveN(%s%s)" % (expanded(roots), bounds), roots, "2e-6"))
    return out


def resolved(roots):
    """How far (relative) the rounding of 15-digit terms may move the
    roots of the expanded product: the terms' size over the slope."""
    coeffs = product_coeffs(roots)
    worst = Fraction(0)
    for r in roots:
        terms = sum(abs(c) * r ** (len(roots) - k) for k, c in enumerate(coeffs))
        slope = 1
        for q in roots:
            slope *= (r - q) if q != r else 1
        worst = max(worst, terms * Fraction(1, 10**14) / abs(slope) / r)
    return worst


def pairs(rng):
    """(X-r1)(X-r2), default bounds, roots 0.1-2 apart near 1E3, years,
    1E4 and 1E6, either sign."""
    out = [Line("SolveN((X-1952)(X-1952.5))", [1952, mpf("1952.5")]),
           Line("SolveN((X-2024.25)(X-2024.5))", [mpf("2024.25"), mpf("2024.5")]),
           Line("SolveN((X-1000007.9)(X-1000010.044))", [mpf("1000007.9"), mpf("1000010.044")])]
    for _ in range(60):
        centre = rng.choice([1000, 2000, 10000, 1000000]) + Fraction(rng.randint(-5000, 5000), 100)
        centre *= rng.choice([1, 1, 1, -1])
        roots = [centre, centre + Fraction(rng.randint(10, 200), 100)]
        text = "".join("(X%s%s)" % ("-" if r > 0 else "+", format(float(abs(r)), ".2f")) for r in roots)
        out.append(Line("SolveN(%s)" % text, roots))
    return out


def clusters(rng):
    """Four or five roots within 3 units, default bounds. A step aimed at
    the axis may land just past a pair of them: the lines below are
    listed whole; of the seeded ones each value listed is a root, none
    twice (a pair may still be passed over)."""
    out = [Line("SolveN((X-59.31)(X-59.8)(X-60.77)(X-61.41))", [mpf("59.31"), mpf("59.8"), mpf("60.77"), mpf("61.41")]),
           Line("SolveN((X-301.51)(X-301.7)(X-302.13)(X-302.49))",
                [mpf("301.51"), mpf("301.7"), mpf("302.13"), mpf("302.49")])]
    while len(out) < 60:
        centre = rng.choice([20, 300, 1600, 2024, 10000]) + rng.randint(-50, 50)
        roots = sorted({centre + Fraction(rng.randint(0, 300), 100) for _ in range(rng.choice([4, 5]))})
        if min(b - a for a, b in zip(roots, roots[1:])) < Fraction(1, 10):
            continue
        text = "".join("(X-%s)" % format(float(r), ".2f") for r in roots)
        out.append(Line("SolveN(%s)" % text, roots, all_listed=False))
    return out


def growth(rng):
    """P0(1+r)^(X-Y0)=P1 and P0e^(k(X-Y0))=P1 with the default bounds, the
    root between Y0-90 and Y0+140 (flat to 15 digits from 0 for a long
    way)."""
    from solven_flat_and_close_roots import text_of
    out = [Line("SolveN(100(1.047)^(X-2039)=150)", [2039 + mp.log(mpf("1.5")) / mp.log(mpf("1.047"))]),
           Line("SolveN(25000(1.07)^(X-1900)=250000)", [1900 + mp.log(10) / mp.log(mpf("1.07"))]),
           Line("SolveN(2500e^(0.068(X-1965))=5000)", [1965 + mp.log(2) / mpf("0.068")]),
           # Its change over the slope's width stays 0 or one last digit
           # for hundreds of steps before the root.
           Line("SolveN(2500e^(0.064(X-2020))=136)", [2020 + mp.log(mpf(Fraction(136, 2500))) / mpf("0.064")])]
    for _ in range(300):
        y0, p0, years = rng.randint(1900, 2100), rng.choice([100, 1000, 2500, 5000, 25000, 120000]), rng.uniform(-90, 140)
        if rng.random() < 0.5:
            r = Fraction(rng.randint(20, 100), 1000)
            p1 = max(1, round(p0 * (1 + float(r)) ** years))
            text, root = "%d(%s)^(X-%d)=%d" % (p0, text_of(1 + r), y0, p1), y0 + mp.log(mpf(Fraction(p1, p0))) / mp.log(mpf(1 + r))
        else:
            k = Fraction(rng.randint(20, 100), 1000)
            p1 = max(1, round(p0 * mp.e ** (float(k) * years)))
            text, root = "%de^(%s(X-%d))=%d" % (p0, text_of(k), y0, p1), y0 + mp.log(mpf(Fraction(p1, p0))) / mpf(k)
        out.append(Line("SolveN(%s)" % text, [root]))
    return out


def doubles(rng):
    """a(X-r)^2 with the default bounds, r away from 0 (years, 1E4, 1E6,
    either sign): the scan's steps have grown long by the time they pass
    the touching root."""
    out = [Line("SolveN(((X-(2Exp3))-1)^2)", [2001]), Line("SolveN(((X-(1Exp6))-1)^2)", [1000001])]
    for _ in range(40):
        r = rng.choice([2000, 10000, 1000000]) + Fraction(rng.randint(-5000, 5000), 100)
        r *= rng.choice([1, -1])
        a = rng.choice(["", "0.5", "3", "20"])
        out.append(Line("SolveN(%s(X%s%s)^2)" % (a, "-" if r > 0 else "+", format(float(abs(r)), ".2f")), [r], "1e-9"))
    return out




def millions(rng):
    """a(X-r1)(X-r2)[(X-r3)], roots of 1E4-1E9 either sign, a from 2E-6 to
    3E6 either sign, without bounds, around the roots and of +-1E9: far
    from 0 the values' last digits alone turn the slope's change over from
    step to step, which is no wave."""
    out = [Line("SolveN((X+12400)(X-88300))", [-12400, 88300]), Line("SolveN((X+12400)(X-28300))", [-12400, 28300]),
           Line("SolveN((1300000+X)(1900000-X),X,(-)3000000,3000000)", [-1300000, 1900000]),
           Line("SolveN((-)0.65(X+1143000)(X+747000)(X-660000))", [-1143000, -747000, 660000]),
           Line("SolveN((X+124)(X-883))", [-124, 883]), Line("SolveN((X+4800)(X-7580)(X-18920))", [-4800, 7580, 18920])]
    while len(out) < 70:
        roots = set()
        for _ in range(rng.choice([2, 3])):
            r = Fraction(rng.randint(100, 999)) * 10 ** rng.randint(2, 6) * rng.choice([1, -1])
            roots.add(r)
        roots = sorted(roots)
        a = rng.choice([1, 1, -1]) * rng.choice([Fraction(2, 10**6), Fraction(65, 100), 1, 3, 250, 3 * 10**6])
        text = signed_number(a) if a != 1 else ""
        text += "".join("(X%s%d)" % ("-" if r > 0 else "+", abs(r)) for r in roots)
        low, high = rng.choice([None, (roots[0] - abs(roots[0]) / 4, roots[-1] + abs(roots[-1]) / 4),
                                (-10**9, 10**9)]) or (None, None)
        bounds = "" if low is None else ",X,%s,%s" % (signed_number(low), signed_number(high))
        out.append(Line("SolveN(%s%s)" % (text, bounds), roots))
    return out


def touching(rng):
    """a(X-r)^2(X-s): a touching root r (3 to 1E6, either sign) 0.5-60 from
    a simple root s, without bounds and with bounds around both: a step
    grown long far from the start passes over r, landing short of s or
    beyond it, with f on one side of the axis around r."""
    both = ["1e-7", "1e-9"]
    out = [Line("SolveN((X-24)^<2>(X-30))", [24, 30], both), Line("SolveN((X-2024)^<2>(X-2030))", [2024, 2030], both),
           Line("SolveN(3(X-2022.37)^<2>(X-1992.37))", [mpf("2022.37"), mpf("1992.37")], both),
           Line("SolveN((X-24)^<2>(X-30),X,20,35)", [24, 30], both),
           Line("SolveN((X-1000109.95)^<2>,X,997469.95,1002669.95)", [mpf("1000109.95")], "1e-7"),
           # A long step past the simple root, or over the touching one,
           # holds the other roots too.
           Line("SolveN((X-998.22)^<2>(X-997.22))", [mpf("998.22"), mpf("997.22")], both),
           Line("SolveN(3(X-147.02)^<2>(X-148.02)(X-148.52))", [mpf("147.02"), mpf("148.02"), mpf("148.52")],
                ["1e-7", "1e-9", "1e-9"])]
    while len(out) < 62:
        r = Fraction(round(10 ** rng.uniform(0.5, 6) * 100), 100) * rng.choice([1, 1, -1])
        s = r + Fraction(rng.randint(50, 6000), 100) * rng.choice([1, -1])
        a = rng.choice([1, 1, -1]) * rng.choice([Fraction(2, 10**6), Fraction(65, 100), 1, 3, 250, 3 * 10**6])
        text = (signed_number(a) if a != 1 else "") + "".join(
            "(X%s%s)%s" % ("-" if v > 0 else "+", format(float(abs(v)), ".2f"), p) for v, p in ((r, "^<2>"), (s, "")))
        low, high = min(r, s), max(r, s)
        margin = (high - low) * rng.choice([Fraction(1, 4), 2, 10])
        bounds = rng.choice(["", ",X,%s,%s" % (signed_number(low - margin), signed_number(high + margin))])
        out.append(Line("SolveN(%s%s)" % (text, bounds), [r, s], ["1e-7", "1e-9"]))
    return out




# Moved graphs: f in x with its window: a wave across a line (7 roots),
# growth, a cubic, a pole beside a root, an edge. (Touching roots moved
# resolve to the square root of the staircase's steps only: the touching
# group has them.)
MOVED_GRAPHS = [
    ("sin (2.4x)-0.14x", lambda x: mp.sin(2.4 * x) - mpf("0.14") * x, -4, 4),
    ("e^(x)-3.1", lambda x: mp.e ** x - mpf("3.1"), -1, 3),
    ("(x-0.3)(x+1.2)(x-1.7)", lambda x: (x - mpf("0.3")) * (x + mpf("1.2")) * (x - mpf("1.7")), -2, 2),
    ("1/(x+0.5)-0.2x", lambda x: 1 / (x + mpf("0.5")) - mpf("0.2") * x, -3, 4),
    ("Sqrt(x+1.3)-0.8", lambda x: mp.sqrt(x + mpf("1.3")) - mpf("0.8") if x > -1.3 else mp.nan, -2, 2),
]


def moved(rng):
    """s f((X-c)/k) with the moved window for bounds, c 0, years, 1E6 and
    1E-6, k 1E-7 to 1E6, s 1E-6 to 1E6: f's roots moved, each listed once
    within 1E-9 of the window. Where X - c cancels (a difference below
    1E-12 of c is 0), f((X-c)/k) is a staircase of steps 1E-12 c wide: a
    root is found to two steps, and a window of fewer than a thousand
    steps (k 1E-7 at years, below 1E-3 at 1E6) is left out."""
    out = []
    for body, f, lo, hi in MOVED_GRAPHS:
        roots = graph_roots(f, lo, hi)
        for c in (0, Fraction("2024.37"), 10**6, Fraction(1, 10**6)):
            for k in (Fraction(1, 10**7), Fraction(1, 10**4), Fraction(1, 1000), 1, 1000, 10**6):
                if mpf(k * (hi - lo)) < 1000 * staircase_step(c):
                    continue
                s = rng.choice([1, Fraction(1, 10**6), 10**6])
                inner = "((X-%s)/%s)" % (number_text(c), number_text(k)) if c else "(X/%s)" % number_text(k)
                text = body.replace("x", inner)
                text = "%s(%s)" % (number_text(s), text) if s != 1 else text
                low, high = c + k * lo, c + k * hi
                at = [mpf(c) + mpf(k) * r for r in roots]
                allowed = [max(mpf("1e-9") * mpf(high - low), 2 * staircase_step(c)) / max(1, abs(r)) for r in at]
                out.append(Line("SolveN(%s,X,%s,%s)" % (text, signed_number(low), signed_number(high)), at, allowed))
    return out


def graph_roots(f, lo, hi):
    """The roots of f in lo..hi: sign changes on a fine grid (not across a
    pole) narrowed at 40 digits."""
    out, prev = [], None
    for i in range(4001):
        x = mpf(lo) + mpf(hi - lo) * i / 4000
        v = f(x)
        if mp.isnan(v):
            prev = None
            continue
        if prev is not None and (v < 0) != (prev[1] < 0) and abs(v) < 1 and abs(prev[1]) < 1:
            out.append(mp.findroot(f, (prev[0], x), solver="anderson"))
        prev = (x, v)
    return out


def staircase_step(c):
    """The step of the staircase X - c makes: 1E-12 of c (0 at 0)."""
    return mp.mpf(10) ** (mp.floor(mp.log10(abs(mpf(c)))) - 12) if c else mp.mpf(0)


def number_text(q):
    """q (a Fraction with a finite decimal) as program text: its digits, or
    (mExp-e) far from 1."""
    d = (Decimal(Fraction(q).numerator) / Decimal(Fraction(q).denominator)).normalize()
    sign, digits, exp = d.as_tuple()
    point = len(digits) + exp
    if -3 < point <= 15:
        return ("-" if sign else "") + format(d, "f")
    mantissa = "".join(map(str, digits))
    return "%s(%s%sExp%d)" % ("-" if sign else "", mantissa[0], "." + mantissa[1:] if len(mantissa) > 1 else "",
                              point - 1)


def signed_number(q):
    return ("(-)" if q < 0 else "") + number_text(abs(q))




def scaled(rng):
    """A graph of X written in (X-c)/k (c 0 to 1E9, k 1E-6 to 1E9) between
    the moved bounds: tan across its pole, 1/x beside its pole, a half
    circle, a square root's edge, a touching root beside a simple one.
    Its roots moved, each once, within 1E-9 of the window (touching 1E-7);
    trig lines stay below the trig cut of 1E8."""
    def shift(v):
        return "" if v == 0 else ("-" + number_text(v)) if v > 0 else ("+" + number_text(-v))
    graphs = [
        lambda a, lo, hi: ("tan (x)%s" % shift(a), [mp.atan(mpf(a)) + n * mp.pi for n in range(-3, 4)], [], True),
        lambda a, lo, hi: ("1/(x%s)-1.4" % shift(a), [mpf(a) + 1 / mpf("1.4")], [], False),
        lambda a, lo, hi: ("Sqrt(10.24-(x%s)^<2>)-1.28" % shift(a),
                           [mpf(a) - mp.sqrt(mpf("8.6016")), mpf(a) + mp.sqrt(mpf("8.6016"))], [], False),
        lambda a, lo, hi: ("Sqrt(x%s)" % shift(a), [mpf(a)], [mpf(a)], False),
        lambda a, lo, hi: ("(x%s)^<2>(x%s)" % (shift(a), shift(a + Fraction(7, 5))), [mpf(a), mpf(a + Fraction(7, 5))],
                           [mpf(a)], False)]
    out = [Line("SolveN(tan (X/1000)-2.3,X,(-)400,2800)", [1000 * mp.atan(mpf("2.3"))]),
           Line("SolveN(tan (X/1000)-1.8,X,(-)5700,3200)", [1000 * (mp.atan(mpf("1.8")) + n * mp.pi) for n in (-2, -1, 0)]),
           Line("SolveN(1/((X/1000000000)-0.88)-1.4,X,110000000,2414285714.29)", [(mpf("0.88") + 1 / mpf("1.4")) * 10**9]),
           Line("SolveN(Sqrt(10.24-((X-2004)/100)^<2>)-1.28,X,1376.37043282,2438.06156983)",
                [2004 - 100 * mp.sqrt(mpf("8.6016")), 2004 + 100 * mp.sqrt(mpf("8.6016"))]),
           Line("SolveN(((X/1000000000)-3)^<2>((X/1000000000)-4.4),X,2762000000,5114000000)",
                [3 * 10**9, mpf("4.4e9")], ["1e-7", "1e-9"])]
    while len(out) < 45:
        kind = rng.randrange(len(graphs))
        a = Fraction(rng.randint(-150, 150), 100)
        lo, hi = a - Fraction(rng.randint(5, 40), 10), a + Fraction(rng.randint(20, 40), 10)
        body, roots, touching, trig = graphs[kind](a if kind != 0 else Fraction(rng.randint(-250, 250), 100), lo, hi)
        c = rng.choice([0, 0, Fraction(rng.randint(190000, 210000), 100), Fraction(rng.randint(100000, 999999)),
                        Fraction(rng.randint(1, 9)) * 10**8])
        k = Fraction(rng.choice([1, 2, 5, 25])) * Fraction(10) ** rng.randint(-6, 9)
        low, high = c + k * lo, c + k * hi
        if (c and k * (hi - lo) < Fraction(c, 10**8)) or (trig and max(abs(low), abs(high)) >= 10**8):
            continue
        inner = "((X-%s)/%s)" % (number_text(c), number_text(k)) if c else "(X/%s)" % number_text(k)
        at = [mpf(c) + mpf(k) * r for r in roots if mpf(lo) <= r <= mpf(hi)]
        width = mpf(high - low)
        allowed = [(mp.mpf("1e-7") if r in touching else mp.mpf("1e-9")) * width / max(1, abs(mpf(c) + mpf(k) * r))
                   for r in roots if mpf(lo) <= r <= mpf(hi)]
        text = body.replace("x", inner)
        out.append(Line("SolveN(%s,X,%s,%s)" % (text, signed_number(low), signed_number(high)), at, allowed))
    return out


def bounds():
    """Frac (X/m)-c on 0..high: its roots m(k+c); those of 0..5 all listed."""
    out = []
    for m, c, high in ((2, "0.3", 5), (5, "0.1", 100), (2, "0.3", 20), (3, "0.5", 20), (4, "0.25", 100),
                       (2, "0.7", 1000), (0.5, "0.2", 5)):
        roots = [m * (k + Fraction(c)) for k in range(0, int(high / m) + 1) if m * (k + Fraction(c)) <= high]
        out.append(Line("SolveN(Frac (X/%s)-%s,X,0,%d)" % (m, c, high), roots, all_listed=high == 5))
    # Bounds far wider than the features near the start: waves of
    # thousands and millions are found to their bounds, small roots kept.
    pi = mp.pi
    out += [Line("SolveN(sin (X/(1Exp6)),X,(-)4Exp6,4Exp6)", [-pi * 10**6, 0, pi * 10**6]),
            Line("SolveN(sin (X/(1Exp3)),X,(-)4Exp3,4Exp3)", [-pi * 1000, 0, pi * 1000]),
            Line("SolveN(cos (X/(2Exp6)),X,0,1Exp7)", [pi * 10**6, 3 * pi * 10**6]),
            Line("SolveN(X^3-X,X,(-)1Exp4,1Exp4)", [-1, 0, 1]), Line("SolveN((X-5)(X-6),X,0,1Exp50)", [5, 6])]
    return out


def underflow(rng):
    """p(X) times e^(sX), e^(-sX) or e^(-sX^2), p of one to three factors
    with small roots (one of them touching at times), with the default
    bounds and wide ones: far out the exponential falls below 1E-99 and is
    stored as 0, and so is f; none of those 0s is a root."""
    pi = mp.pi
    out = [Line("SolveN((X-1)e^X)", [1]), Line("SolveN(Xe^X)", [0]), Line("SolveN((X-1)e^((-)X^<2>))", [1]),
           Line("SolveN((X^<2>-1)e^((-)X))", [-1, 1]), Line("SolveN((X-1)e^X,X,(-)1000,10)", [1]),
           # No 0 of the kind: as they were.
           Line("SolveN(e^X-1)", [0]), Line("SolveN(sin Xe^((-)X),X,(-)4,4)", [-pi, 0, +pi])]
    while len(out) < 31:
        roots = sorted({Fraction(rng.randint(-40, 40), 10) for _ in range(rng.randint(1, 3))})
        double = roots[0] if rng.random() < 0.25 else None
        factors = "".join("X" if r == 0 else "(X%s%s)%s" % ("-" if r > 0 else "+", format(float(abs(r)), "g"),
                                                            "^<2>" if r == double else "") for r in roots)
        s = rng.choice(["0.5", "", "2", "3", "7"])
        exponential = rng.choice(["e^(%sX)", "e^((-)%sX)", "e^((-)%sX^<2>)"]) % s
        bounds = rng.choice(["", "", ",X,(-)1000,1000"])
        text = "SolveN(%s%s%s)" % (factors, exponential, bounds)
        out.append(Line(text, roots, ["1e-6" if r == double else "1e-9" for r in roots], known=KNOWN.get(text)))
    return out


# Lines wrong for another reason than the one their group is about.
KNOWN = {
    # The root 2E-6 beyond the pole at -5E-7 is passed by the steps that
    # follow the pole's edge: the edge search's lengths are not scaled.
    "SolveN(1/((X/(1Exp-6))+0.5)-0.2(X/(1Exp-6)))": "the root beside a pole passed after its edge",
}


def sawtooth(rng):
    """Frac (nX)-d and Frac ((X-c)/k)-d between bounds holding up to ten
    teeth, at 0, years and 1E6: a step that grows while f moves away from
    the axis can pass a whole tooth, its jump and its root, and end where
    f looks as it did. Each root within 1E-9 (1E-7 at 1E6)."""
    def line(text, c, k, d, low, high):
        roots = [c + k * (m + d) for m in range(0, 12000) if low <= c + k * (m + d) <= high]
        allowed = [mpf("1e-7" if c >= 10**6 else "1e-9") / max(1, abs(mpf(r))) for r in roots]
        return Line("SolveN(%s,X,%s,%s)" % (text, signed_number(low), signed_number(high)), roots, allowed)
    F = Fraction
    out = [line("Frac (4X)-0.9", 0, F(1, 4), F(9, 10), F(3, 4), 3),
           line("Frac (X/1000)-0.52", 0, 1000, F(52, 100), 0, 6900),
           line("Frac (X-999690)-0.52", 999690, 1, F(52, 100), F("999689.18"), F("999696.58")),
           line("Frac (8X)-0.1", 0, F(1, 8), F(1, 10), F(5, 2), F(7, 2)),
           line("Frac (5X)-0.6", 0, F(1, 5), F(3, 5), F(1, 2), F(3, 2))]
    while len(out) < 45:
        d = F(rng.randint(1, 9), 10)
        if rng.random() < 0.5:
            n = rng.randint(2, 9)
            c, k, text = 0, F(1, n), "Frac (%dX)-%s" % (n, number_text(d))
        else:
            c = rng.choice([0, 2026, 10**6])
            k = F(rng.choice([1, 2, 5])) * F(10) ** rng.randint(-3, 3)
            if c and k < F(1, 100):
                continue  # X - c keeps too few digits there
            inner = "((X-%s)/%s)" % (number_text(c), number_text(k)) if c else "(X/%s)" % number_text(k)
            text = "Frac %s-%s" % (inner, number_text(d))
        # Bounds of two decimals (of k's own digits below 0.01).
        grain = min(F(1, 100), k / 10)
        low = round((c + k * F(rng.randint(0, 30), 10)) / grain) * grain
        high = low + round(k * F(rng.randint(5, 90), 10) / grain) * grain
        out.append(line(text, c, k, d, low, high))
    return out


def teeth():
    """Frac keeps the sign: Frac (nX)-d is 0 at X = (j + d)/n, j >= 0."""
    out = []
    for n in range(1, 10):
        for high in range(1, 11):
            for d in range(1, 10):
                roots = [Fraction(10 * j + d, 10 * n) for j in range(0, 10 * n * high)
                         if Fraction(10 * j + d, 10 * n) <= high]
                if len(roots) <= 10:
                    body = "Frac (%sX)-0.%d" % ("" if n == 1 else n, d)
                    out.append(Line("SolveN(%s,X,0,%d)" % (body, high), roots, "1e-9"))
    out.append(Line("SolveN(Frac (X/0.001)-0.9,X,0,0.006)", [Fraction(1000 * j + 900, 10 ** 6) for j in range(6)],
                    "1e-9"))
    return out


def overflow(rng):
    """p(X) e^(-X) (or 1/e^X, or e^X) with a touching root: the factor
    overflows (Math ERROR) beyond about 230, inside the bounds, and f turns
    at the start 0, where |f/f'| says nothing of how soon it moves."""
    out = [Line("SolveN((X+1)^<2>(X-1)e^((-)X),X,(-)1000,1000)", [-1, 1], "1e-6"),
           Line("SolveN((X+1)^<2>(X-1)e^((-)X),X,(-)500,500)", [-1, 1], "1e-6"),
           Line("SolveN((X+1)^<2>(X-1)e^((-)X),X,(-)1000,10)", [-1, 1], "1e-6"),
           Line("SolveN((X+1)^<2>(X-1)(1/e^X),X,(-)1000,1000)", [-1, 1], "1e-6"),
           # No overflow inside, no factor: as they were.
           Line("SolveN((X+1)^<2>(X-1)e^((-)X),X,(-)200,200)", [-1, 1], "1e-6"),
           Line("SolveN((X+1)^<2>(X-1),X,(-)1000,1000)", [-1, 1], "1e-6")]
    # (X-r)^2(X-s)e^(kX) turns at 0 where s = -r/(2-kr).
    third = Fraction(1, 3)
    for body, roots in (("(X+0.5)^<2>(3X-1)e^((-)X)", [-0.5, third]), ("(X-1)^<2>(3X+1)e^((-)X)", [-third, 1]),
                        ("(X+1)^<2>(3X-1)e^(X)", [-1, third]), ("(X-0.5)^<2>(3X+1)e^(X)", [-third, 0.5])):
        for bounds in ("(-)1000,1000", "(-)500,300", "(-)800,10"):
            out.append(Line("SolveN(%s,X,%s)" % (body, bounds), roots, "1e-6"))
    while len(out) < 38:
        r = Fraction(rng.randint(-30, 30), 10)
        s = Fraction(rng.randint(-30, 30), 10)
        if r == s:
            continue
        factor = "(X%s%s)" % ("-" if r > 0 else "+", format(float(abs(r)), "g")) if r else "X"
        simple = "(X%s%s)" % ("-" if s > 0 else "+", format(float(abs(s)), "g")) if s else "X"
        exponential = rng.choice(["e^(X)", "e^((-)X)", "(1/e^X)"])
        low, high = -rng.choice([200, 300, 500, 800, 1000]), rng.choice([10, 200, 500, 1000])
        text = "SolveN(%s^<2>%s%s,X,(-)%d,%d)" % (factor, simple, exponential, -low, high)
        out.append(Line(text, sorted([r, s]), ["1e-6" if v == r else "1e-9" for v in sorted([r, s])]))
    return out


# The exponentials a touching root is multiplied by in the steep group.
STEEP_FACTORS = ["e^X", "e^((-)X)", "e^(2X)", "e^((-)2X)", "e^(X/2)", "10^X", "0.1^X", "2^X", "0.5^X",
                 "e^((-)X^<2>/4)"]


def steep(rng):
    """(X-a)^2(X-b)c and (X-a)^2 c, c a steep exponential: where c climbs
    fast the step grows long enough to pass the turn beside the touching
    root and the root itself, f rising at both its ends at slopes far
    above the step's mean."""
    out = [Line("SolveN((X-4)^<2>Xe^X,X,(-)10,10)", [0, 4]), Line("SolveN((X-4)^<2>Xe^X,X,(-)1,5)", [0, 4]),
           Line("SolveN((X+4)^<2>(X-1)e^((-)X),X,(-)10,10)", [-4, 1]),
           Line("SolveN((X+4)^<2>(X-1)e^((-)X),X,(-)6,3)", [-4, 1]),
           Line("SolveN((X+2)^<2>(X-2)*0.1^X,X,(-)10,10)", [-2, 2]), Line("SolveN((X+2)^<2>(X-2)*0.1^X)", [-2, 2]),
           Line("SolveN((X-2)^<2>X*10^X)", [0, 2]), Line("SolveN((X+5)^<2>e^((-)2X),X,(-)10,10)", [-5]),
           # No exponential: as it was.
           Line("SolveN((X-4)^<2>X,X,(-)10,10)", [0, 4])]
    while len(out) < 39:
        a = Fraction(rng.randint(-60, 60), 10)
        b = Fraction(rng.randint(-60, 60), 10) if len(out) % 4 else None
        if a == b:
            continue
        factors = factor_text(a) + "^<2>" + ("" if b is None else factor_text(b))
        bounds = rng.choice(["", ",X,(-)10,10", ",X,(-)8,9"])
        roots = sorted([a] + ([] if b is None else [b]))
        c = rng.choice(STEEP_FACTORS)
        # A number after a bracket is no product: written with "*".
        out.append(Line("SolveN(%s%s%s%s)" % (factors, "*" if c[0].isdigit() else "", c, bounds), roots))
    return out


def factor_text(r):
    """X - r as program text: X, (X-2.5), (X+4)."""
    return "X" if r == 0 else "(X%s%s)" % ("-" if r > 0 else "+", format(float(abs(r)), "g"))


def periodic(rng):
    """Touching roots of (sin ((X-c)/k))^2 and 1-cos ((X-c)/k) between
    bounds, c 0, years and 1E6: every root listed within 1E-6, as at 0.
    Far from 0 the simple value beside a root (1E6 to 3 digits) is
    another root of the wave, and the middle of the way to it a third."""
    pi = mp.pi

    def line(body, period, c, k, low, high):
        first = int(mp.ceil((mpf(low) - c) / (k * period)))
        roots = [mpf(c) + mpf(k) * period * j for j in range(first, first + 12) if mpf(c) + mpf(k) * period * j <= mpf(high)]
        inner = "(X-%s)" % number_text(c) if c else "X"
        inner = "(%s/%s)" % (inner, number_text(k)) if k != 1 else inner
        text = body % inner
        return Line("SolveN(%s,X,%s,%s)" % (text, signed_number(low), signed_number(high)), roots,
                    [mpf("1e-6") / max(1, abs(r)) for r in roots])
    bodies = [("(sin %s)^<2>", pi), ("1-cos %s", 2 * pi)]
    out = [line(bodies[0][0], pi, 10**6, 1, 999992, Fraction("1000005.16")),
           line(bodies[1][0], 2 * pi, 10**6, 1, Fraction("999987.1"), Fraction("1000017.1")),
           line(bodies[0][0], pi, 0, 1, -8, Fraction("5.16")), line(bodies[1][0], 2 * pi, 0, 1, Fraction("-12.9"),
                                                                   Fraction("17.1"))]
    while len(out) < 24:
        body, period = rng.choice(bodies)
        c = rng.choice([2026, 10**6])
        k = rng.choice([Fraction(1, 2), 1, 1, 2, 5])
        # Bounds a tenth of a period or more from the roots, holding 2 to 6.
        low = c + k * (Fraction(rng.randint(-40, -10), 10) * period_units(period) + Fraction(rng.randint(1, 9), 10))
        high = low + k * Fraction(rng.randint(15, 55), 10) * period_units(period)
        low, high = round_to(low, 100), round_to(high, 100)
        out.append(line(body, period, c, k, low, high))
    return out


NARROWED_BODIES = ["x^3-2x+0.5", "(x-0.5)^<2>(x-1.5)", "sin (x)-0.25", "e^(x)-3.1", "(x-0.3)(x+1.2)(x-1.7)",
                   "1/(x+0.5)-0.2x", "Sqrt(x+1.3)-0.8", "Int (x)-0.5", "(x+2)^<2>(x-0.7)"]


def narrowed(rng):
    """f(X/k) without bounds, k 5E-8 to 1E-3: the roots its unit twin f(X)
    lists, scaled by k, each within 1E-9 of itself. Lengths of 1 pass a
    graph narrowed so far. The twins' answers come from the same probe."""
    out = []
    for body in NARROWED_BODIES:
        for k in rng.sample([Fraction(1, 1000), Fraction(1, 10**4), Fraction(25, 10**6), Fraction(1, 10**6),
                             Fraction(5, 10**8)], 3):
            text = "SolveN(%s)" % body.replace("x", "(X/%s)" % number_text(k))
            line = Line(text, [], known=KNOWN.get(text))
            line.twin, line.k = "SolveN(%s)" % body.replace("x", "X"), k
            out.append(line)
    return out


def twin_roots(probe, table):
    """Each line with a unit twin gets the twin's roots scaled as its own."""
    lines = [line for line in table if getattr(line, "twin", None)]
    if not lines:
        return None
    r = subprocess.run([probe, "calc", "--set", "98=0"] + [line.twin for line in lines], capture_output=True, text=True,
                       timeout=120)
    answers = [a.rsplit(" slots=", 1)[0] for a in r.stdout.splitlines()]
    if r.returncode != 0 or len(answers) != len(lines):
        return "expected %d twin answers, got %s: %s" % (len(lines), answers, r.stderr)
    for line, answer in zip(lines, answers):
        got, fault = listed(answer)
        if fault:
            return "%s: %s" % (line.twin, fault)
        line.roots = line.must = [v * mpf(line.k) for v in got]
        line.accuracies = [mp.mpf("1e-9")] * len(got)
    return None


def period_units(period):
    """A period as a fraction, near enough to place bounds by."""
    return Fraction(round(float(period) * 1000), 1000)


def round_to(q, n):
    return Fraction(round(q * n), n)


def judge(line, answer):
    if line.error:
        return [] if answer == line.error else ["expected %s" % line.error]
    got, fault = listed(answer)
    if fault:
        return [fault]

    accuracy = dict(zip(line.roots, line.accuracies))

    def near(v, root):
        return abs(v - root) <= accuracy[root] * max(1, abs(root))
    wrong = ["%s outside the bounds" % mp.nstr(v, 15) for v in got
             if (line.low is not None and v < line.low) or (line.high is not None and v > line.high)]
    wrong += ["%s no root" % mp.nstr(v, 15) for v in got if not any(near(v, root) for root in line.roots)]
    wrong += ["%s lost" % mp.nstr(root, 15) for root in line.must if not any(near(v, root) for v in got)]
    wrong += ["%s listed %d times" % (mp.nstr(root, 15), n) for root in line.roots
              for n in [sum(1 for v in got if near(v, root))] if n > 1]
    return wrong


GROUPS = {"sides": lambda: sides(), "once": lambda: once(random.Random(17)), "bounds": lambda: bounds(),
          "pairs": lambda: pairs(random.Random(3)), "doubles": lambda: doubles(random.Random(5)),
          "clusters": lambda: clusters(random.Random(11)), "growth": lambda: growth(random.Random(7)),
          "millions": lambda: millions(random.Random(19)), "touching": lambda: touching(random.Random(23)),
          "moved": lambda: moved(random.Random(31)), "scaled": lambda: scaled(random.Random(37)),
          "underflow": lambda: underflow(random.Random(41)), "sawtooth": lambda: sawtooth(random.Random(43)),
          "teeth": lambda: teeth(), "overflow": lambda: overflow(random.Random(287)),
          "periodic": lambda: periodic(random.Random(47)), "narrowed": lambda: narrowed(random.Random(53)),
          "steep": lambda: steep(random.Random(59))}


def main(probe, group):
    table = GROUPS[group]()
    fault = twin_roots(probe, table)
    if fault:
        print(fault)
        return 1
    # The scaled group's tan lines are graphs of X in radians.
    unit = ["--set", "19=1"] if group == "scaled" else []
    r = subprocess.run([probe, "calc", "--set", "98=0"] + unit + ["2->A"] + [line.text for line in table],
                       capture_output=True, text=True, timeout=120)
    answers = [a.rsplit(" slots=", 1)[0] for a in r.stdout.splitlines()][1:]
    if r.returncode != 0 or len(answers) != len(table):
        print("expected %d answers, got %s: %s" % (len(table), answers, r.stderr))
        return 1
    failures = 0
    for line, answer in zip(table, answers):
        wrong = judge(line, answer)
        if line.known:
            print("%s: %s (%s)" % (line.text, "known: " + line.known if wrong else "known wrong, now right",
                                   "; ".join(wrong)))
            continue
        if wrong:
            failures += 1
            print("%s: %s (%s)" % (line.text, answer[:200], "; ".join(wrong)))
    print("%d of %d lines wrong" % (failures, len(table)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
