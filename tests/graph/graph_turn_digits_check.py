#!/usr/bin/env python3
"""G-Solv MAX and MIN of textbook graphs to the digits their values
determine: expanded parabolas, cubics with integer roots (expanded, their
terms cancelling near a turn), X^3-3kX, X e^(-X/k) and X^2 e^(-X/k), on
the initial window and on -10..10. Every turn inside the window listed
once, within 3E-10 of max(1, |X|) of its closed form; sin X and cos X as
before. One probe call for all of them, a second for the readout of the
minimum of X^2-2X ("X=1", not the middle of the run of equal values),
a third for FMin( of it, as before.

usage: graph_turn_digits_check.py ORVANTIS-PROBE"""
import os
import random
import re
import subprocess
import sys
from decimal import Decimal
from fractions import Fraction as F

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graph_run import GraphRun  # noqa: E402

mp.mp.dps = 40
MAX, MIN = 30241, 30242
OPEN = ["msg_set_language 0", "setup 19 1"]  # radians
INITIAL, WIDE = (F(-63, 10), F(63, 10)), (F(-10), F(10))
ACCURACY = mp.mpf("3e-10")


def text(q):
    """A Fraction with a short decimal as program text: 2, 0.5, (-)1.25."""
    digits = format((Decimal(abs(q.numerator)) / Decimal(q.denominator)).normalize(), "f")
    return "(-)" + digits if q < 0 else digits


def polynomial(coeffs):
    """Program text of the polynomial with these coefficients, highest
    power first (each a Fraction with a short decimal)."""
    out = ""
    degree = len(coeffs) - 1
    for k, c in enumerate(coeffs):
        power = degree - k
        if c == 0:
            continue
        head = "" if abs(c) == 1 and power else text(abs(c))
        var = "" if power == 0 else "X" if power == 1 else "X^<2>" if power == 2 else "X^%d" % power
        out += ("-" if c < 0 else "+" if out else "") + head + var
    return out


def cubic_turns(coeffs):
    """MAX and MIN of a X^3 + b X^2 + c X + d: the roots of its slope."""
    a, b, c, _ = (mp.mpf(v.numerator) / v.denominator for v in coeffs)
    root = mp.sqrt(b * b - 3 * a * c)
    left, right = sorted([(-b - root) / (3 * a), (-b + root) / (3 * a)])
    return ([left], [right]) if a > 0 else ([right], [left])


# The report's graphs: text, window, MAX turns, MIN turns (closed forms).
REPORT = [("X^<2>-2X", INITIAL, [], [1]), ("Xe^((-)X)", INITIAL, [1], []),
          ("X^3/3-X", WIDE, [-1], [1]),
          ("X^3+9X^<2>+26X+24", INITIAL, *cubic_turns([F(1), F(9), F(26), F(24)])),
          # As before: waves, whose turns were right.
          ("sin X", INITIAL, [-3 * mp.pi / 2, mp.pi / 2], [-mp.pi / 2, 3 * mp.pi / 2]),
          ("cos X", INITIAL, [-2 * mp.pi, 0, 2 * mp.pi], [-mp.pi, mp.pi])]


def seeded(rng):
    cases = []
    for _ in range(5):
        a = F(rng.choice([1, 2, 3, 5]), rng.choice([1, 2, 4])) * rng.choice([1, -1])
        b, c = F(rng.randint(-90, 90), 10), F(rng.randint(-50, 50), 10)
        turn = [-mp.mpf(b.numerator) / b.denominator / (2 * mp.mpf(a.numerator) / a.denominator)]
        window = rng.choice([INITIAL, WIDE])
        cases.append((polynomial([a, b, c]), window, turn if a < 0 else [], turn if a > 0 else []))
    for _ in range(6):
        p, q, r = rng.sample(range(-5, 6), 3)
        sign = rng.choice([1, -1])
        coeffs = [F(sign), F(-sign * (p + q + r)), F(sign * (p * q + p * r + q * r)), F(-sign * p * q * r)]
        cases.append((polynomial(coeffs), rng.choice([INITIAL, WIDE]), *cubic_turns(coeffs)))
    for _ in range(4):
        k = F(rng.randint(1, 30), 4)
        root = mp.sqrt(mp.mpf(k.numerator) / k.denominator)
        cases.append(("X^3-%sX" % text(3 * k), rng.choice([INITIAL, WIDE]), [-root], [root]))
    for _ in range(5):
        k = F(rng.choice([1, 2, 3, 5, 10, 15]), rng.choice([2, 4, 5]))
        scale = mp.mpf(k.numerator) / k.denominator
        if rng.random() < 0.5:
            cases.append(("Xe^((-)X/%s)" % text(k), rng.choice([INITIAL, WIDE]), [scale], []))
        else:
            cases.append(("X^<2>e^((-)X/%s)" % text(k), rng.choice([INITIAL, WIDE]), [2 * scale], [0]))
    return cases


def inside(turns, window):
    lo, hi = (mp.mpf(v.numerator) / v.denominator for v in window)
    return [mp.mpf(t) for t in turns if lo < t < hi]


def wrong(cases, got):
    out = []
    for (f, window, maxima, minima), answers in zip(cases, got):
        for code, turns in ((MAX, maxima), (MIN, minima)):
            words = answers[code]
            listed = [mp.mpf(w) for w in words[1:]] if int(words[0]) > 0 else []
            want = sorted(inside(turns, window))
            ok = len(listed) == len(want) and all(abs(x - t) <= ACCURACY * max(1, abs(t))
                                                  for x, t in zip(listed, want))
            if not ok:
                out.append("%s %s on %s..%s: %s, want %s" % ("MAX" if code == MAX else "MIN", f, float(window[0]),
                                                             float(window[1]), " ".join(words),
                                                             [mp.nstr(t, 15) for t in want]))
    return out


def answers(probe, cases):
    ops = list(OPEN)
    for f, (lo, hi), _, _ in cases:
        ops += ['eval "%s->Xmax"' % text(hi), 'eval "%s->Xmin"' % text(lo), 'eval "%s->Xmax"' % text(hi),
                'func 1 "%s"' % f, "screen-open", "gsolv_find_answers %d 0 -1" % MAX,
                "gsolv_find_answers %d 0 -1" % MIN]
    r = subprocess.run([probe, "graph"] + ops + ["--clock", "virtual"], capture_output=True, text=True, timeout=120)
    lists = [l.split("-> ")[1].split() for l in r.stdout.splitlines() if l.startswith("gsolv_find_answers")]
    return [{MAX: lists[2 * k], MIN: lists[2 * k + 1]} for k in range(len(lists) // 2)]


def readout(probe):
    """The minimum of X^2-2X reads X=1 and Y=-1, as FMin( answers."""
    r = GraphRun(probe, OPEN, 'func 1 "X^<2>-2X"', "screen-open", "gscr_trace_dispatch %d" % MIN, keys="EXIT",
                 shot=False, prefix="orv_graph_turns_")
    shown = [m.group(1) for l in r.texts for m in [re.match(r'TEXT x=(?:0|192) y=198 \S+ "(.*)"', l)] if m]
    faults = [] if shown[-2:] == ["X=1", "Y=\u22121"] else ["MIN X^2-2X reads %s, want X=1 Y=-1" % shown[-2:]]
    line = subprocess.run([probe, "calc", "--set", "98=0", "--set", "19=1", "FMin(X^<2>-2X,0,3)"], capture_output=True,
                          text=True, timeout=60).stdout.split(" slots=")[0]
    return faults + ([] if line == "L 2 1E0 -1E0" else ["FMin(X^2-2X,0,3): %s, want {1,-1}" % line])


def main(probe):
    cases = REPORT + seeded(random.Random(297))
    got = answers(probe, cases)
    if len(got) != len(cases):
        print("expected %d answer pairs, got %d" % (len(cases), len(got)))
        return 1
    faults = wrong(cases, got) + readout(probe)
    for fault in faults:
        print(fault)
    print("%d faults over %d graphs" % (len(faults), len(cases)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
