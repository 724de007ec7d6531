#!/usr/bin/env python3
"""G-Solv answers at X = 0 on windows with or without a column at 0: ROOT and
INTSECT (one probe call over seeded windows 2E-6..2E6 wide, off centre),
X-CAL and the ROOT integral's limit on the graphs of the report. An answer
at 0 is 0, not the last digits the search leaves (1.85E-27); a root off 0
by more than 1E-10 of the window keeps its value.

usage: graph_zero_answers_check.py ORVANTIS-PROBE"""
import os
import random
import subprocess
import sys
from fractions import Fraction as F

from decimal import Decimal, getcontext

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graph_run import GraphRun  # noqa: E402
from orvcheck import sample  # noqa: E402

mp.mp.dps = 40
getcontext().prec = 40
OPEN = ["msg_set_language 0", "setup 19 1"]  # radians
ROOT, INTSECT, XCAL, INTEGRAL_ROOT = 30240, 30244, 30246, 30262
# f(x) with x = X/s, its roots in x near the window (0 among them); for
# INTSECT a second graph.
ROOTS = [("0.5x", None, [0]), ("sin x", None, [0]), ("e^x-1", None, [0]), ("ln (x+1)", None, [0]),
         ("x^3+x", None, [0]), ("tan x", None, [0]), ("x^<2>", "0.6x", [0, F(3, 5)]),
         ("sin x", "2x", [0]), ("x^3-x", "(-)2x", [0])]
# The report's graphs: f, g, window, roots.
REPORT = [("0.5X", None, -7, 3, [0]), ("0.5(X-0.0003)", None, -7, 3, [F(3, 10000)]),
          ("sin X", None, F(-3, 2), F(7, 2), [0, mp.pi]), ("e^X-1", None, F(-3, 2), F(7, 2), [0]),
          ("ln (X+1)", None, F(-3, 2), F(7, 2), [0]), ("X^<2>", "2X", F(-13, 10), F(27, 10), [0, 2]),
          # 0 a column: the run about it is no more even than the search's rounding
          ("e^X-1", None, -2, 2, [0]), ("ln (X+1)", None, F(-1, 2), 3, [0]),
          # exactly 0 over |X| < 4E-8: the root lies nowhere else than 0
          ("e^X-X-1", None, -3, 2, [0]), ("e^X", "X+1", -3, 2, [0]), ("X^<2>", None, -3, 2, [0])]


def expr_num(q):
    """A Fraction with a finite decimal as program text: (-0.25), (2Exp-10), 1.5."""
    d = (Decimal(q.numerator) / Decimal(q.denominator)).normalize()
    body = format(d, "f") if -7 < d.adjusted() < 16 else format(d, "E").replace("E", "Exp").replace("+", "")
    # Bracketed only with a sign or an exponent: "(10)" is a spelling of Exp.
    return "(%s)" % body if "-" in body or "Exp" in body else body


def in_x(template, s):
    return template.replace("x", "(X/%s)" % expr_num(s))


def window_cases(rng):
    """(f, g, lo, hi, roots in X) on windows 2E-6..2E6 wide, 0 inside."""
    cases = []
    for e in range(-6, 7):
        width = 2 * F(10) ** e
        for f, g, roots in ROOTS:
            u = F(rng.randint(10, 90), 100)
            lo, hi = -width * u, width * (1 - u)
            s = width * F(rng.choice([1, 2, 5]), 2)
            cases.append((in_x(f, s), g and in_x(g, s), lo, hi, [r * s for r in roots if lo < r * s < hi]))
        # A root off 0 by a little more than 1E-10 of the window, and more.
        for off in (F(3, 10 ** 10), F(1, 10 ** 7), F(-2, 10 ** 4)):
            u = F(rng.randint(10, 90), 100)
            r = off * width
            cases.append(("0.5(X-%s)" % expr_num(r), None, -width * u, width * (1 - u), [r]))
    return REPORT + sample(cases)


def answers_of(probe, cases):
    """The ROOT or INTSECT answers of each case, one probe call."""
    ops = list(OPEN)
    for f, g, lo, hi, _ in cases:
        ops += ['eval "%s->Xmax"' % expr_num(hi), 'eval "%s->Xmin"' % expr_num(lo), 'eval "%s->Xmax"' % expr_num(hi),
                'func 1 "%s"' % f, 'func 2 "%s"' % (g or "0"), "screen-open",
                "gsolv_find_answers %d 0 %d" % ((INTSECT, 1) if g else (ROOT, -1))]
    r = subprocess.run([probe, "graph"] + ops + ["--clock", "virtual"], capture_output=True, text=True, timeout=120)
    lines = [l for l in r.stdout.splitlines() if l.startswith("gsolv_find_answers")]
    out = []
    for line in lines:
        words = line.split("-> ")[1].split()
        out.append([w for w in words[1:]] if int(words[0]) > 0 else [])
    return out


def judge(case, got):
    f, g, lo, hi, roots = case
    what = "%s%s on %s..%s" % (f, " and " + g if g else "", lo, hi)
    if len(got) != len(roots):
        return "%s: %s, want %s" % (what, got, [float(r) for r in roots])
    for text, r in zip(got, roots):
        x = mp.mpf(text)
        if r == 0 and text != "0":
            return "%s: the answer at 0 is %s" % (what, text)
        want = mp.mpf(r.numerator) / r.denominator if isinstance(r, F) else r
        if r != 0 and (x == 0 or abs(x - want) > mp.mpf("1e-12") * (hi - lo)):
            return "%s: %s, want %s" % (what, text, float(r))
    return None


def traced(probe, funcs, lo, hi, ops, keys):
    """The texts a key run shows on a window."""
    calls = ['func %d "%s"' % (n + 1, f) for n, f in enumerate(funcs)]
    calls += ['eval "%s->Xmin"' % lo, 'eval "%s->Xmax"' % hi, "screen-open"] + ops
    return GraphRun(probe, OPEN, *calls, keys=keys, shot=False, prefix="orv_graph_zero_")


def report_graphs(probe):
    """X-CAL 0 and the ROOT integral's first limit on the report's graphs."""
    wrong = []
    r = traced(probe, ["0.5X"], "(-)7", "3", ["gscr_trace_dispatch %d" % XCAL, 'eval "X"'], "0 EXE EXIT")
    if r.results[-1] != "R 0":
        wrong.append("X-CAL 0 of 0.5X on -7..3: X %s" % r.results[-1])
    r = traced(probe, ["X^<2>-2X"], "(-)1.5", "3.5", ["gscr_integral_entry %d" % INTEGRAL_ROOT],
               "EXE RIGHT EXE EXIT")
    limits = [t for t in r.texts if '"a=' in t]
    if not limits or '"a=0"' not in limits[-1].replace(" ", ""):
        wrong.append("ROOT integral of X^2-2X on -1.5..3.5: %s" % limits)
    return wrong


def main(probe):
    cases = window_cases(random.Random(264))
    got = answers_of(probe, cases)
    if len(got) != len(cases):
        print("expected %d answer lists, got %d" % (len(cases), len(got)))
        return 1
    wrong = [w for case, g in zip(cases, got) if (w := judge(case, g))]
    wrong += report_graphs(probe)
    for w in wrong:
        print(w)
    print("%d wrong of %d windows and the report's graphs" % (len(wrong), len(cases)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
