#!/usr/bin/env python3
"""The Equation application's simultaneous solve on seeded systems of 3 to
6 unknowns whose coefficients are years, millions, prices or one-digit
integers, against exact Fraction arithmetic: a singular system (rank n-1 or
n-2, consistent or with a constant moved by 1 or 0.01) answers "No
Solution" (18) or "Infinitely Many Solutions" (70) as the exact ranks say,
the reduced form of a consistent one equal to the exact one to 10 digits;
a regular system gives its solution within 1E-9 normwise, and one with a
condition up to about 1E10 still a solution. Rows that mix millions and
small integers: a constant moved so that 15 digits see it gives "No
Solution", by keys too.

usage: singular_systems_model.py PROBE"""
import os
import random
import subprocess
import sys
from decimal import Decimal, getcontext
from fractions import Fraction as F

import mpmath

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from matrix_model import check, num, report, rref  # noqa: E402
from orvcheck import scene_trace  # noqa: E402

getcontext().prec = 40
mpmath.mp.dps = 60



def rank(m):
    return sum(1 for row in rref(m) if any(row))


# ---- the seeded systems -----------------------------------------------------------------

def entry(rng, scale):
    if scale == "years":
        return F(rng.randint(1940, 2030)) if rng.random() < 0.5 else F(rng.randint(-9, 9))
    if scale == "1E6":
        return F(rng.randint(-9999999, 9999999))
    if scale == "prices":
        return F(rng.randint(-99999, 99999), 100)
    if scale == "1E6 and digits":
        return F(rng.randint(-9999999, 9999999)) if rng.random() < 0.5 else F(rng.randint(-99, 99))
    return F(rng.randint(-9, 9))


def singular(rng, n, scale, drop, move):
    """[A | b] of rank n - drop; move: 0 consistent, else the constant of a
    dependent row moved by it."""
    base = [[entry(rng, scale) for _ in range(n + 1)] for _ in range(n - drop)]
    rows = list(base)
    for _ in range(drop):
        coeff = [rng.randint(-2, 2) for _ in base]
        if not any(coeff):
            coeff[0] = 1
        rows.append([sum(c * row[j] for c, row in zip(coeff, base)) for j in range(n + 1)])
    rows[-1][-1] += move
    rng.shuffle(rows)
    return rows


def regular(rng, n, scale):
    while True:
        rows = [[entry(rng, scale) for _ in range(n + 1)] for _ in range(n)]
        if rank([r[:n] for r in rows]) == n:
            return rows


def nearly_singular(rng, n, step):
    """A regular [A | b] whose last row is a combination of the others but
    for one coefficient moved by step (condition up to about 1E10)."""
    while True:
        rows = singular(rng, n, "digits", 1, 0)
        rows[-1][rng.randrange(n)] += step
        if rank([r[:n] for r in rows]) == n:
            return rows


def text(rows):
    return "M %dx%d %s" % (len(rows), len(rows[0]), " ".join(t(x) for row in rows for x in row))


def t(x):
    if x.denominator == 1:
        return str(x.numerator)
    return format(Decimal(x.numerator) / Decimal(x.denominator), "f")


def solve_all(probe, systems):
    args = [probe, "calc", "--set", "98=1"]
    for rows in systems:
        args += ["op", "eq_simul_solve", str(len(rows)), text(rows)]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()
    assert len(out) == len(systems), out
    results = []
    for line in out:
        w = line.split()
        code, kind = int(w[1]), w[4] if len(w) > 4 else ""
        cells = []
        if kind == "M":
            r, c = map(int, w[5].split("x"))
            cells = [num(x) for x in w[6:6 + r * c]]
            cells = [cells[i * c:(i + 1) * c] for i in range(r)]
        results.append((code, cells, w[-1]))
    return results


def close(got, want, tol):
    return abs(got - want) <= tol * max(1, abs(want))


def by_keys(probe):
    """Systems typed into the application: the message it shows."""
    systems = [
        ("4,5,4,6,-5,0,1991,3,3,-4,-9,1957,2000,1943,18,8,-3940,2007,1952,9,-1,7", " No Solution"),
        ("4,5,1985,7,2049,-8,1996,7929,11,6155,15,8028,1965,-9,0,2006,2033,-9,1,-8,1967,-7", " Infinitely"),
        ("3,4,1749160,3727947,6609404,9355404,71,3152386,-34,5812090,-3498462,-13760666,-13218740,-30334989",
         " No Solution"),
        ("6,7,-1,-55,5,-18,-31,-6,-31.99,6,-5,2,4,-1,0,-9,7,-6,7,4,3,9,-4,4,9,6,6,1,6,2,-5,1,-6,-4,-8,-1,-6,1,-8,"
         "8,-2,-2,0,4", " No Solution"),
        # A constant moved among millions and small integers (ranks 4 and 5;
        # the elimination in column order passes through values of 1E11).
        ("6,7,-21,23,2202515,5044782,8267038,9566789,9527595,-56,8115809,8713690,6944512,64,8289142,95,23,62,-93,"
         "76,6210278,6733410,7013377,14842403,24347266,28343843,25878043,-4153347,20967521,-271401,-9895053,"
         "-8115576,-2106379,8190068,37221620,33877961,39791128,4947546,-20,24,-41,-7,42,1409158", " No Solution"),
        ("5,6,1385137,9024369,-2583405,20249031,8338285,8902074.01,-9,-4512247,75,-5540939,-4169077,-2897557,-80,"
         "-47,-29,-85,42,-37,-54,7565505,79,61,99,-30,-1385279,31,2583197,-9167323,-47,-3107034", " No Solution"),
    ]
    for coef, want in systems:
        status, shown = scene_trace(probe, "equation", "EXE F1 AC EXIT EXIT", "--lang", "0", "--coef", coef)
        check("by keys %s: %s" % (coef, want), status == 0 and '"%s' % want in shown)


def singular_share(rows, k):
    """The k-th singular value of rows as a share of the largest."""
    m = mpmath.matrix([[mpmath.mpf(x.numerator) / x.denominator for x in row] for row in rows])
    s = sorted(mpmath.svd_r(m, compute_uv=False), reverse=True)
    return s[k - 1] / s[0]


def moved_among_millions(probe):
    """Singular systems whose rows mix millions and small integers: a
    consistent one has infinitely many solutions; one whose constant moved
    by 1 or 0.01 has none wherever the move reaches 15 digits (the last
    singular value of [A | b] at least 5E-11 of the largest); a fainter move
    is what rounding may leave, either answer stands."""
    rng = random.Random(256)
    cases = [singular(rng, n, "1E6 and digits", drop, move) for n in range(3, 7) for drop in (1, 2)
             for move in (0, 1, F(1, 100)) for _ in range(8)]
    for rows, (code, _, slots) in zip(cases, solve_all(probe, cases)):
        n = len(rows)
        ranks = rank([r[:n] for r in rows]), rank(rows)
        name = "moved among millions %s: code %d" % (text(rows), code)
        if ranks[0] == ranks[1]:
            check(name, code == 70)
        elif singular_share(rows, ranks[1]) >= mpmath.mpf("5E-11"):
            check(name, code == 18)


def main(probe):
    by_keys(probe)
    moved_among_millions(probe)
    rng = random.Random(240)
    cases = []
    for scale in ("years", "1E6", "prices", "digits"):
        for n in range(3, 7):
            for drop in (1, 2):
                for move in (0, 1, F(1, 100)):
                    for _ in range(2):
                        cases.append(("singular", scale, singular(rng, n, scale, drop, move)))
            for _ in range(3):
                cases.append(("regular", scale, regular(rng, n, scale)))
    for n in range(3, 7):
        for step in (F(1, 10**6), F(1, 10**8), F(1, 10**9)):
            cases.append(("near", "digits", nearly_singular(rng, n, step)))
    results = solve_all(probe, [rows for _, _, rows in cases])
    for (kind, scale, rows), (code, got, slots) in zip(cases, results):
        n = len(rows)
        name = "%s %s %s" % (kind, scale, text(rows))
        check(name + ": slots " + slots, slots == "slots=0")
        a = [r[:n] for r in rows]
        if kind == "near":
            check(name + ": code %d" % code, code == 0)
            continue
        if kind == "regular":
            want = [r[n] for r in rref(rows)]
            err = sum((g[0] - w) ** 2 for g, w in zip(got, want)) if code == 0 and len(got) == n else None
            check(name + ": code %d" % code, err is not None and err <= F(1, 10**18) * sum(w * w for w in want))
            continue
        consistent = rank(a) == rank(rows)
        check(name + ": code %d" % code, code == (70 if consistent else 18))
        if consistent and code == 70:
            want = rref(rows)
            ok = all(close(g, w, F(1, 10**10)) for gr, wr in zip(got, want) for g, w in zip(gr, wr))
            check(name + ": reduced form %s" % got, ok)
    return report()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
