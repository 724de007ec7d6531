#!/usr/bin/env python3
"""Writes tests/data/statcalc/fits.csv: QuadReg against the exact least
squares (fractions) and SinReg against the least residual sum of squares
over b (mpmath, 40 digits; Debian python3-mpmath, BSD licence). Run once;
ctest only reads the table (tests/statcalc/check_tests_intervals.py).

usage: gen_fits.py OUT.csv
"""
import random
import sys
from fractions import Fraction as Q

import mpmath

mpmath.mp.dps = 40
mp = mpmath.mpf
rng = random.Random(171)
rows = []


def text(v):
    return mpmath.nstr(mp(v.numerator) / v.denominator if isinstance(v, Q) else mp(v), 20, min_fixed=-5,
                       max_fixed=5, strip_zeros=False)


def word(q):
    return mpmath.nstr(mp(q.numerator) / q.denominator, 15) if isinstance(q, Q) else str(q)


def row(line, want="", tol=""):
    rows.append(f"{line}|{want}|{tol}")


def solve(m, r):
    n = len(r)
    m = [row_[:] + [v] for row_, v in zip(m, r)]
    for c in range(n):
        p = next(i for i in range(c, n) if m[i][c] != 0)
        m[c], m[p] = m[p], m[c]
        for i in range(n):
            if i != c and m[i][c] != 0:
                f = m[i][c] / m[c][c]
                m[i] = [a - f * b for a, b in zip(m[i], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def quad(x, y, f):
    s = [sum(w * a ** k for a, w in zip(x, f)) for k in range(5)]
    t = [sum(w * a ** k * b for a, b, w in zip(x, y, f)) for k in range(3)]
    return solve([[s[4], s[3], s[2]], [s[3], s[2], s[1]], [s[2], s[1], s[0]]], [t[2], t[1], t[0]])


def quad_row(x, y, f=None):
    # the points as the calculator is given them, 15 digits
    x, y = [Q(word(v)) for v in x], [Q(word(v)) for v in y]
    row(f"list 1 L {len(x)} " + " ".join(word(v) for v in x))
    row(f"list 2 L {len(y)} " + " ".join(word(v) for v in y))
    tail = ""
    if f:
        row(f"list 3 L {len(f)} " + " ".join(map(str, f)))
        tail = " f=3"
    a, b, c = quad(x, y, f or [1] * len(x))
    tols = ";".join(f"#{k}:{'rel' if abs(v) >= 1 else 'abs'}:1E-12" for k, v in ((1, a), (2, b), (3, c)))
    row(f"reg 11 x=1 y=2{tail}", f"#1={text(a)};#2={text(b)};#3={text(c)}", tols)


def dec(lo, hi, places):
    return Q(rng.randint(int(lo * 10 ** places), int(hi * 10 ** places)), 10 ** places)


def quads():
    x = [Q(-440) + k * (Q(4892, 10) / 20) for k in range(21)]
    quad_row(x, [Q(3, 1000) * v * v - Q(243, 100) * v + dec(-50, 50, 2) for v in x])
    x = [dec(-300, 300, 1) for _ in range(24)]
    quad_row(x, [Q(17, 10) * v * v + dec(-1000, 1000, 2) for v in x], [rng.randint(0, 5) for _ in range(24)])
    for case in range(12):
        n = rng.randint(5, 30)
        centre = dec(-1000, 1000, 1)
        x = [centre + dec(-60, 60, 2) for _ in range(n)]
        y = [dec(-2, 2, 3) * v * v + dec(-500, 500, 2) for v in x]
        quad_row(x, y, [rng.randint(1, 4) for _ in range(n)] if case % 3 == 2 else None)


def sin_fit(x, y):
    """The least residual sum of squares over b: d, A, B linear at each b."""
    def linear(b):
        c = [mpmath.cos(b * v) for v in x]
        s = [mpmath.sin(b * v) for v in x]
        n = len(x)
        m = mpmath.matrix([[n, sum(c), sum(s)], [sum(c), sum(v * v for v in c), sum(u * v for u, v in zip(c, s))],
                           [sum(s), sum(u * v for u, v in zip(c, s)), sum(v * v for v in s)]])
        r = mpmath.matrix([sum(y), sum(u * v for u, v in zip(y, c)), sum(u * v for u, v in zip(y, s))])
        p = mpmath.lu_solve(m, r)
        sse = sum((yy - p[0] - p[1] * cc - p[2] * ss) ** 2 for yy, cc, ss in zip(y, c, s))
        return sse, p
    span = max(x) - min(x)
    # the frequencies the searches from k - 1, k and k + 1 sign changes reach
    mean = sum(y) / len(y)
    signs = [1 if v > mean else -1 for v in y if v != mean]
    k = sum(1 for u, v in zip(signs, signs[1:]) if u != v)
    grid = [mp(j) * mpmath.pi / span / 40 for j in range(10, 40 * (k + 2))]
    best = min(grid, key=lambda b: linear(b)[0])
    b = mpmath.findroot(lambda t: mpmath.diff(lambda u: linear(u)[0], t), best)
    sse, p = linear(b)
    a = mpmath.sqrt(p[1] ** 2 + p[2] ** 2)
    return a, b, mpmath.atan2(p[1], p[2]), p[0]


def sin_row(x, y, tol):
    row(f"list 1 L {len(x)} " + " ".join(map(str, x)))
    row(f"list 2 L {len(y)} " + " ".join(map(str, y)))
    a, b, c, d = sin_fit([mp(v) for v in x], [mp(v) for v in y])
    row("reg 17 x=1 y=2", f"#1={text(a)};#2={text(b)};#3={text(c)};#4={text(d)}",
        ";".join(f"#{k}:{tol}" for k in range(1, 5)))


def sines():
    for x in (list(range(1, 13)), [1, 1.7, 2.9, 3.4, 4.8, 5.5, 6.1, 7.6, 8.2, 9.9, 10.4, 11.8]):
        y = [mpmath.nstr(3 * mpmath.sin(mp(v) / 2 + 1) + 2, 15) for v in x]
        row(f"list 1 L {len(x)} " + " ".join(map(str, x)))
        row(f"list 2 L {len(y)} " + " ".join(y))
        row("reg 17 x=1 y=2", "#1=3;#2=0.5;#3=1;#4=2", "#1:abs:1E-13;#2:abs:1E-13;#3:abs:1E-13;#4:abs:1E-13")
    sin_row([3.82, 6.4, 6.69, 8.45, 10.04], [1.682, -1.692, -2.494, 1.139, 2.767], "abs:1E-6")


def main():
    quads()
    sines()
    with open(sys.argv[1], "w") as out:
        out.write("# Generated by tools/ref/gen_fits.py (fractions; mpmath, 40 digits).\n")
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
