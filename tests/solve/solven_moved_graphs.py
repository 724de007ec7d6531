#!/usr/bin/env python3
"""SolveN( on a graph moved and scaled, s f((X-c)/k), with its bounds the
moved window: at c 0, years, 1E6 and 1E-6, k from 1E-7 to 1E6, s from
1E-6 to 1E6. The roots are those of f moved, c + k r, each listed once
within 1E-9 of the window, nothing else. Against the roots of f at 30
digits. All lines in one probe call.

Where X - c cancels (a difference below 1E-12 of c is 0), f((X-c)/k) is
a staircase of steps 1E-12 c wide: a root is found to one step, and a
window of fewer than a thousand steps (k 1E-7 at years, below 1E-3 at
1E6) is left out.

usage: solven_moved_graphs.py ORVANTIS-PROBE"""
import random
from decimal import Decimal, getcontext
import subprocess
import sys
from fractions import Fraction

import mpmath as mp

mp.mp.dps = 30
getcontext().prec = 40
PROBE = sys.argv[1]

# f in x with its window: a wave across a line (7 roots), growth, a cubic,
# a pole beside a root, an edge. (Touching roots moved resolve to the
# square root of the steps only: the touching group of
# solven_listed_roots.py has them.)
GRAPHS = [
    ("sin (2.4x)-0.14x", lambda x: mp.sin(2.4 * x) - mp.mpf("0.14") * x, -4, 4),
    ("e^(x)-3.1", lambda x: mp.e ** x - mp.mpf("3.1"), -1, 3),
    ("(x-0.3)(x+1.2)(x-1.7)", lambda x: (x - mp.mpf("0.3")) * (x + mp.mpf("1.2")) * (x - mp.mpf("1.7")), -2, 2),
    ("1/(x+0.5)-0.2x", lambda x: 1 / (x + mp.mpf("0.5")) - mp.mpf("0.2") * x, -3, 4),
    ("Sqrt(x+1.3)-0.8", lambda x: mp.sqrt(x + mp.mpf("1.3")) - mp.mpf("0.8") if x > -1.3 else mp.nan, -2, 2),
]
CENTRES = [0, Fraction("2024.37"), 10**6, Fraction(1, 10**6)]
WIDTHS = [Fraction(1, 10**7), Fraction(1, 10**4), Fraction(1, 1000), 1, 1000, 10**6]
SIZES = [1, Fraction(1, 10**6), 10**6]


def roots_of(f, lo, hi):
    """The roots of f in lo..hi: sign changes on a fine grid (a pole's
    left out) narrowed at 30 digits."""
    xs = [mp.mpf(lo) + (mp.mpf(hi) - lo) * i / 4000 for i in range(4001)]
    out = []
    prev = None
    for x in xs:
        v = f(x)
        if mp.isnan(v):
            prev = None
            continue
        if prev is not None and (v == 0 or (prev[1] < 0) != (v < 0)) and abs(v) < 1 and abs(prev[1]) < 1:
            out.append(mp.findroot(f, (prev[0], x), solver="anderson"))
        prev = (x, v)
    return sorted(set(out))


def text_of(q):
    """q (a Fraction with a finite decimal) as program text: plain digits,
    or (mExp-e) far from 1."""
    q = Fraction(q)
    d = (Decimal(q.numerator) / Decimal(q.denominator)).normalize()
    sign, digits, exp = d.as_tuple()
    mantissa = "".join(map(str, digits))
    point = len(digits) + exp  # digits before the decimal point
    if -3 < point <= 15:
        return ("-" if sign else "") + format(d, "f")
    m = mantissa[0] + ("." + mantissa[1:] if len(mantissa) > 1 else "")
    return "%s(%sExp%d)" % ("-" if sign else "", m, point - 1)


def bound(q):
    return ("(-)" if q < 0 else "") + text_of(abs(q))


class Line:
    def __init__(self, body, f, lo, hi, c, k, s):
        inner = "((X-%s)/%s)" % (text_of(c), text_of(k)) if c else "(X/%s)" % text_of(k)
        moved = body.replace("x", inner)
        text = "%s(%s)" % (text_of(s), moved) if s != 1 else moved
        self.low, self.high = c + k * Fraction(lo), c + k * Fraction(hi)
        self.text = "SolveN(%s,X,%s,%s)" % (text, bound(self.low), bound(self.high))
        self.roots = [exact(c) + exact(k) * r for r in roots_of(f, lo, hi)]
        width = exact(self.high - self.low)
        self.allowed = [max(mp.mpf("1e-9") * width, 2 * step_of(c), 4 * step_of(r) / 100) for r in self.roots]


def exact(q):
    """A Fraction (or number) at 30 digits."""
    if isinstance(q, mp.mpf):
        return q
    q = Fraction(q)
    return mp.mpf(q.numerator) / q.denominator


def step_of(c):
    """The step of the staircase X - c makes: 1E-12 of c (0 at 0)."""
    return mp.mpf(10) ** (mp.floor(mp.log10(abs(exact(c)))) - 12) if c else mp.mpf(0)


def table(rng):
    out = []
    for body, f, lo, hi in GRAPHS:
        for c in CENTRES:
            for k in WIDTHS:
                if exact(Fraction(k) * (hi - lo)) < 1000 * step_of(c):
                    continue  # a staircase of fewer than a thousand steps
                out.append(Line(body, f, lo, hi, Fraction(c), Fraction(k), Fraction(rng.choice(SIZES))))
    return out


def judge(line, answer):
    words = answer.split()
    got = [] if words[:2] == ["E", "18"] else [mp.mpf(w) for w in words[2:]] if words[:1] == ["L"] else None
    if got is None:
        return "not a list"
    wrong = ["%s no root" % mp.nstr(v, 15) for v in got
             if not any(abs(v - r) <= a for r, a in zip(line.roots, line.allowed))]
    for r, a in zip(line.roots, line.allowed):
        n = sum(1 for v in got if abs(v - r) <= a)
        if n != 1:
            wrong.append("%s listed %d times" % (mp.nstr(r, 15), n))
    return "; ".join(wrong)


def main():
    lines = table(random.Random(31))
    r = subprocess.run([PROBE, "calc", "--set", "98=0", "--set", "19=1"] + [l.text for l in lines],
                       capture_output=True, text=True, timeout=120)
    answers = [a.rsplit(" slots=", 1)[0] for a in r.stdout.splitlines()]
    if r.returncode != 0 or len(answers) != len(lines):
        print("expected %d answers, got %d: %s" % (len(lines), len(answers), r.stderr))
        return 1
    failures = 0
    for line, answer in zip(lines, answers):
        wrong = judge(line, answer)
        if wrong:
            failures += 1
            print("%s: %s (%s)" % (line.text, answer[:200], wrong))
    print("%d of %d lines wrong" % (failures, len(lines)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
