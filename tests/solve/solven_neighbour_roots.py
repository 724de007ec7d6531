#!/usr/bin/env python3
"""SolveN( on roots whose simple neighbour (a 3-digit rounding, 6 or 11
digits) is another root: each root is kept, never tidied into its
neighbour. Known pairs must give every root; on seeded clusters every sign
change between consecutive points of the scan (the debug trace's step
lines) holds a listed root. Every value is a root (1E-10 max(1, |r|)),
ascending. All lines in one probe call.

usage: solven_neighbour_roots.py ORVANTIS-PROBE"""
import os
import random
import re
import subprocess
import sys
import tempfile
from fractions import Fraction

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from solven_close_roots import report  # noqa: E402

mp.mp.dps = 40
PROBE = sys.argv[1]


def text_of(v):
    q = Fraction(v)
    s = format(q.numerator / q.denominator, ".10f").rstrip("0").rstrip(".") if q.denominator != 1 else str(q)
    check_exact = Fraction(s) == q
    assert check_exact, (v, s)
    return s


def product(lead, roots, bounds=""):
    text = text_of(lead) + "".join("(X%s%s)" % ("-" if r > 0 else "+", text_of(abs(r))) if r else "X"
                                   for r in roots)
    return "SolveN(%s%s)" % (text, bounds), [mp.mpf(Fraction(r).numerator) / Fraction(r).denominator for r in roots]


def known():
    """(line, roots, the roots it must hold)."""
    out = [("SolveN(X^<2>-3999X+3998000)", [mp.mpf(1999), mp.mpf(2000)]),
           ("SolveN(X^<2>-3999X+3998000,X,1990,2010)", [mp.mpf(1999), mp.mpf(2000)])]
    for lead, roots in ((1, ["-25.3", "-25.29"]), (1, ["-25.31", "-25.32"]), (1, [1099, 1100]),
                        (1, [121, "121.1"]), (1, ["657.5", 658]),
                        (2, [-878, "-877.5", -873, -754, -753, "-751.5"])):
        out.append(product(lead, [Fraction(r) for r in roots]))
    return [(line, rs, rs) for line, rs in out]


def seeded(rng):
    """Clusters: a root with three significant digits and one beside it
    that rounds to it (to 3, 6 or 11 digits), sometimes a third far off."""
    out = []
    for _ in range(48):
        e = rng.randint(-2, 3)
        r1 = Fraction(rng.randint(100, 999)) * Fraction(10) ** (e - 2)
        digits = rng.choice([3, 3, 3, 6])
        unit = Fraction(10) ** (e - digits + 1)
        r2 = r1 + rng.choice([-1, 1]) * unit * Fraction(rng.randint(1, 49), 100)
        roots = [r1, r2] + ([Fraction(rng.randint(-300, 300), 10)] if rng.random() < 0.4 else [])
        roots = [r * rng.choice([-1, 1]) for r in roots] if rng.random() < 0.3 else roots
        if len(set(roots)) < len(roots):
            continue
        lead = Fraction(rng.choice([1, 2, 3, 5]), rng.choice([1, 2]))
        line, rs = product(lead, sorted(roots))
        out.append((line, rs, None))
    return out


def scan_brackets(trace):
    """Per SolveN( line, the (x, x') of consecutive scan steps of one pass
    whose values have opposite signs."""
    runs = trace.split("=" * 55)
    out = []
    for run in runs[:-1]:
        brackets = []
        for part in run.split("---------------Reverse--------------"):
            steps = []
            for m in re.finditer(r"x:(\S+)\ty:(\S+)\tdx:\S+\tdy:\S+\td2y:\S+", part):
                if m.group(1) != "undefined" and m.group(2) != "undefined":
                    steps.append((mp.mpf(m.group(1)), mp.mpf(m.group(2))))
            for (x0, y0), (x1, y1) in zip(steps, steps[1:]):
                if y0 * y1 < 0:
                    brackets.append((min(x0, x1), max(x0, x1)))
        out.append(brackets)
    return out


def traced_answers(lines, settings=()):
    """The probe's answers to the SolveN( lines (one call, with the SETUP
    bytes `settings`) and the scan's sign-change brackets of each; None
    (and what went wrong printed) when either does not come whole."""
    debug = os.path.join(tempfile.mkdtemp(prefix="orv_solven_"), "debug.txt")
    setup = sum((["--set", s] for s in ("98=0",) + tuple(settings)), [])
    r = subprocess.run([PROBE, "calc"] + setup + ["--debug", debug] + list(lines), capture_output=True, text=True,
                       timeout=120)
    answers = [line.rsplit(" slots=", 1)[0] for line in r.stdout.splitlines()]
    if r.returncode != 0 or len(answers) != len(lines):
        print("expected %d answers, got %s: %s" % (len(lines), answers, r.stderr))
        return None
    with open(debug, encoding="latin-1") as f:
        brackets = scan_brackets(f.read().replace("\x89", "+"))  # the trace writes an exponent's + as its byte
    if len(brackets) != len(lines):
        print("expected %d traced searches, got %d" % (len(lines), len(brackets)))
        return None
    return answers, brackets


def main():
    table = known() + seeded(random.Random(7))
    traced = traced_answers([line for line, _, _ in table])
    if traced is None:
        return 1
    answers, brackets = traced
    failures = []
    for (line, roots, must), answer, seen in zip(table, answers, brackets):
        words = answer.split()
        got = [mp.mpf(w) for w in words[2:]] if words and words[0] == "L" else None

        def near(v, root):
            return abs(v - root) <= mp.mpf("1e-10") * max(1, abs(root))
        wrong = []
        if got is None or got != sorted(got):
            wrong.append("not an ascending list")
        else:
            wrong += ["%s no root" % mp.nstr(v, 15) for v in got if not any(near(v, root) for root in roots)]
            wrong += ["%s lost" % mp.nstr(root, 15) for root in must or [] if not any(near(v, root) for v in got)]
            wrong += ["no root listed in the scan's bracket %s..%s" % (mp.nstr(a, 15), mp.nstr(b, 15))
                      for a, b in seen if not any(a <= v <= b for v in got)]
        if wrong:
            failures.append("%s: %s (%s)" % (line, answer, "; ".join(wrong)))
    return report(failures, len(table))


if __name__ == "__main__":
    sys.exit(main())
