#!/usr/bin/env python3
"""Pulses and short pieces on a line, a quadratic, sin X and e^(X/4),
1-5 % of the interval wide and written as a product of relations, as a
difference of them, or as three pieces, at 0, years and 1E6, against their
exact areas (fractions; math.sin and math.exp where the background needs
them): within 1E-5 of the integral of |f| on the calculation line. Every
node of the pieces may see the background alone. The graph's "∫dx=" of a
block on a line reads its exact area.

usage: integral_backgrounds_model.py ORVANTIS-PROBE"""
import math
import os
import random
import sys
from fractions import Fraction as F

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import integral_scales_check as scales  # noqa: E402
from integral_margins_check import answers_of, graph_shows, inner, text_of  # noqa: E402


class Background:
    """g(u) with u = X - centre: its text, its values and its integral."""

    def __init__(self, text, value, integral):
        self.text, self.value, self.integral = text, value, integral


def line(m, k):
    return Background("(%s%s+%s)" % (text_of(m), "%s", text_of(k)), lambda u: m * u + k,
                      lambda a, b: m * (b * b - a * a) / 2 + k * (b - a))


def quadratic(p, q, r):
    return Background("(%s%s^<2>+%s%s+%s)" % (text_of(p), "%s", text_of(q), "%s", text_of(r)),
                      lambda u: p * u * u + q * u + r,
                      lambda a, b: p * (b ** 3 - a ** 3) / 3 + q * (b * b - a * a) / 2 + r * (b - a))


SINE = Background("(sin %s)", lambda u: math.sin(u), lambda a, b: math.cos(a) - math.cos(b))
GROWTH = Background("(e^(%s/4))", lambda u: math.exp(u / 4), lambda a, b: 4 * (math.exp(b / 4) - math.exp(a / 4)))


class Case:
    """The integral of g(u) plus a block on p < u < q (height h, or the
    constant h in place of g for three pieces) from centre + a to centre +
    b."""

    def __init__(self, g, form, h, p, q, centre, a, b):
        u = inner(centre)
        body = g.text.replace("%s", u)
        pt, qt = text_of(p), text_of(q)
        ht = text_of(h)
        if form == "product":
            text = "%s+%s(%s>%s)(%s<%s)" % (body, ht, u, pt, u, qt)
        elif form == "difference":
            text = "%s+%s((%s>%s)-(%s>%s))" % (body, ht, u, pt, u, qt)
        else:  # three pieces
            text = "%s(%s<%s)+%s(%s>%s)(%s<%s)+%s(%s>%s)" % (body, u, pt, ht, u, pt, u, qt, body, u, qt)
        c = F(centre)
        self.text = "Integral(%s,%s,%s)" % (text, text_of(c + a), text_of(c + b))
        block = h * (q - p) if form != "pieces" else h * (q - p) - g.integral(p, q)
        self.want = g.integral(a, b) + block
        inside = (lambda u: h) if form == "pieces" else (lambda u: g.value(u) + h)
        cuts = sorted({a, b, p, q})
        self.size = sum(absolute(inside if p <= l and r <= q else g.value, l, r) for l, r in zip(cuts, cuts[1:]))


def absolute(f, l, r, steps=2000):
    """The integral of |f| over l..r by midpoints: a scale for the error
    allowed, no answer."""
    width = float(r - l) / steps
    return sum(abs(f(float(l) + (k + 0.5) * width)) for k in range(steps)) * width


def issue_lines():
    """The issue's lines as typed, each with the case that models it."""
    tenth = lambda v: F(v) / 10
    square = quadratic(F(1), F(0), F(0))
    plain = line(F(1), F(0))
    growth = Background("e^%s", lambda u: math.exp(u), lambda a, b: math.exp(b) - math.exp(a))
    typed = [("X^<2>(X<1.9)+5(X>1.9)(X<2.1)+X^<2>(X>2.1),0,6", Case(square, "pieces", F(5), tenth(19), tenth(21),
                                                                     "0", 0, 6)),
             ("X^<2>(X<=1.9)+5(X>1.9)(X<2.1)+X^<2>(X>=2.1),0,6", Case(square, "pieces", F(5), tenth(19),
                                                                       tenth(21), "0", 0, 6)),
             ("X+(X>1.4)(X<1.5),0,9", Case(plain, "product", F(1), tenth(14), tenth(15), "0", 0, 9)),
             ("X+(X>2)(X<2.5),0,10", Case(plain, "product", F(1), F(2), tenth(25), "0", 0, 10)),
             ("sin X+(X>2)(X<2.2),0,10", Case(SINE, "product", F(1), F(2), tenth(22), "0", 0, 10)),
             ("e^X+(X>1)(X<1.05),0,3", Case(growth, "product", F(1), F(1), F(105, 100), "0", 0, 3)),
             ("0.5(X-2026)+5+2((X-2026)>7.3)((X-2026)<7.4),2026,2034",
              Case(line(tenth(5), F(5)), "product", F(2), tenth(73), tenth(74), "2026", 0, 8))]
    for text, case in typed:
        case.text = "Integral(%s)" % text
    return [case for _, case in typed]


def seeded(rng):
    """24 pieces and pulses: four backgrounds by three forms, twice."""
    cases = []
    for k in range(24):
        kind, form = k % 4, ["product", "difference", "pieces"][k // 4 % 3]
        centre = ["0", "2026", "1000000"][k % 3]
        dec = lambda lo, hi, n=10: F(rng.randint(lo, hi), n)
        g = [line(dec(-20, 20), dec(-30, 30)), quadratic(dec(-10, 10), dec(-20, 20), dec(-30, 30)), SINE,
             GROWTH][kind]
        width = F(rng.randint(3, 10))
        a = dec(-300, 0, 100)
        b = a + width
        share = F(rng.randint(10, 50), 1000)
        p = F(round((a + width * F(rng.randint(5, 85), 100)) * 1000), 1000)
        q = p + F(round(width * share * 1000), 1000)
        h = F(rng.choice([1, 2, 3, 5, -2]))
        cases.append(Case(g, form, h, p, q, centre, a, b))
    return cases


def main(probe):
    scales.PROBE = probe
    cases = issue_lines() + seeded(random.Random(2323))
    answers = answers_of(probe, [c.text for c in cases])
    if answers is None:
        return 1
    wrong = []
    for case, answer in zip(cases, answers):
        if not answer.startswith("R "):
            wrong.append("%s: %s" % (case.text, answer))
            continue
        off = abs(float(F(answer[2:]) - F(case.want)))
        if off > 1e-5 * case.size:
            wrong.append("%s: %s, want %.15g (off %.3g, allowed %.3g)" % (
                case.text, answer[2:], float(case.want), off, 1e-5 * case.size))
    # G-Solv's integral of a block on a line, its limits typed: the line's
    # answer, 12.5 - 0.374 + 1.4.
    wrong += graph_shows("(X)(X<1.77)+7(X>1.77)(X<1.97)+(X)(X>1.97)", "0", "5", "-0.5", "5.5", "13.526")
    for w in wrong:
        print(w)
    print("%d wrong of %d lines and 1 integral on the graph" % (len(wrong), len(cases)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
