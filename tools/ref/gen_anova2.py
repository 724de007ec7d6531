#!/usr/bin/env python3
"""Writes tests/data/statcalc/anova2.csv: reference results of the two-way
analysis of variance on unbalanced designs, independent of the calculator's
Householder engine: the effect-coded models are fitted exactly by the normal
equations in Python fractions; the Type III sum of squares of a term is the
residual sum of squares without the term's columns minus that of the full
model. F tail probabilities come from mpmath at 40 digits (Debian
python3-mpmath, BSD licence). Run once; ctest only reads the table
(tests/statcalc/check_tests_intervals.py).

Rows as in gen_tests_intervals.py. usage: gen_anova2.py OUT.csv
"""
import random
import sys
from decimal import Decimal
from fractions import Fraction as Q

import mpmath

mpmath.mp.dps = 40
rng = random.Random(20261215)
rows = []


def mp(q):
    return mpmath.mpf(q.numerator) / q.denominator


def text(v):
    return mpmath.nstr(mp(Q(v)) if isinstance(v, (Q, int)) else v, 20)


def word(q):
    return format(Decimal(q.numerator) / Decimal(q.denominator), "f")


def row(line, fields="", tolerances=""):
    rows.append(f"{line}|{fields}|{tolerances}")


def code(level, p, last):
    return -1 if level == last else 1 if level == p else 0


def columns(i, j, a, b):
    """The effect-code terms of an observation: intercept, AB, A, B."""
    ab = [code(j, q, b) * code(i, p, a) for q in range(1, b) for p in range(1, a)]
    return [1], ab, [code(i, p, a) for p in range(1, a)], [code(j, q, b) for q in range(1, b)]


def rss(x, y):
    """The exact residual sum of squares of the least-squares fit y ~ x."""
    p = len(x[0])
    m = [[sum(r[s] * r[t] for r in x) for t in range(p)] + [sum(r[s] * v for r, v in zip(x, y))] for s in range(p)]
    m = [[Q(v) for v in r] for r in m]
    for c in range(p):
        piv = next(r for r in range(c, p) if m[r][c] != 0)
        m[c], m[piv] = m[piv], m[c]
        for r in range(p):
            if r != c and m[r][c] != 0:
                f = m[r][c] / m[c][c]
                m[r] = [u - f * v for u, v in zip(m[r], m[c])]
    beta = [m[r][p] / m[r][r] for r in range(p)]
    return sum((v - sum(bk * xk for bk, xk in zip(beta, r))) ** 2 for r, v in zip(x, y))


def f_upper(f, d1, d2):
    if f == 0:
        return mpmath.mpf(1)
    f = mp(f)
    return 1 - mpmath.betainc(mpmath.mpf(d1) / 2, mpmath.mpf(d2) / 2, 0, d1 * f / (d1 * f + d2), regularized=True)


def design(a, b, counts, base=0, places=2):
    """Level values (shuffled, some non-integers), observations and y; base
    an offset of every y, whose digits the fits must not lose."""
    va = sorted(rng.sample([Q(v, 2) for v in range(-9, 10)], a))
    vb = sorted(rng.sample([Q(v, 4) for v in range(-9, 10)], b))
    obs = [(i, j) for i in range(1, a + 1) for j in range(1, b + 1) for _ in range(counts(i, j))]
    rng.shuffle(obs)
    y = [base + Q(rng.randint(-5000, 5000), 10**places) for _ in obs] if base else \
        [Q(rng.randint(-5000, 5000), 100) for _ in obs]
    return va, vb, obs, y


def emit(a, b, va, vb, obs, y, form=0, rel=Q(1, 10**10)):
    n = len(obs)
    row(f"list 1 L {n} " + " ".join(word(va[i - 1]) for i, _ in obs))
    row(f"list 2 L {n} " + " ".join(word(vb[j - 1]) for _, j in obs))
    row(f"list 3 L {n} " + " ".join(word(v) for v in y))
    terms = [columns(i, j, a, b) for i, j in obs]
    full = [t[0] + t[1] + t[2] + t[3] for t in terms]
    no_ab = [t[0] + t[2] + t[3] for t in terms]
    no_a = [t[0] + t[1] + t[3] for t in terms]
    no_b = [t[0] + t[1] + t[2] for t in terms]
    single = n == a * b
    rf = Q(0) if single else rss(full, y)
    r1, r2, r3 = rss(no_ab, y), rss(no_a, y), rss(no_b, y)
    dfab = (a - 1) * (b - 1)
    dfe, sse = (dfab, r1) if single else (n - a * b, rf)
    mse = sse / dfe
    mean = sum(y) / n
    total = sum((v - mean) ** 2 for v in y)
    floor = total * Q(1, 10**12)
    want, tol = {"flag": int(single), "Edf": dfe, "ESS": sse, "EMS": mse}, ["flag:abs:0", "Edf:abs:0"]

    def close(name, v):
        lim = max(abs(v) * rel, floor)
        tol.append(f"{name}:abs:{text(lim)}")

    close("ESS", sse)
    close("EMS", mse)
    factor_rows = [("A", a - 1, r2 - rf), ("B", b - 1, r3 - rf)] + ([] if single else [("AB", dfab, r1 - rf)])
    for name, df, ss in factor_rows:
        ss = abs(ss)
        ms = ss / df
        f = ms / mse
        want.update({f"{name}df": df, f"{name}SS": ss, f"{name}MS": ms, f"{name}F": f,
                     f"{name}p": f_upper(f, df, dfe)})
        tol.append(f"{name}df:abs:0")
        close(f"{name}SS", ss)
        close(f"{name}MS", ms)
        tol.append(f"{name}F:abs:{text(max(abs(f) * Q(1, 10**10), floor / df / mse))}")
        tol.append(f"{name}p:abs:5E-12")
    row(f"test anova2 form={form} a=1 b=2 dep=3", ";".join(f"{k}={text(v)}" for k, v in want.items()),
        ";".join(tol))
    if not single and rel < Q(1, 10**10):  # balanced: the classical sums add up to the total
        assert sum(abs(ss) for _, _, ss in factor_rows) + sse == total
    return obs, y


# a balanced 2 x 2 design with two observations per cell, held to 1E-12
va, vb, obs, y = design(2, 2, lambda i, j: 2)
emit(2, 2, va, vb, obs, y, rel=Q(1, 10**12))
# 30 unbalanced designs, every fifth through the value form
for k in range(30):
    a, b = rng.randint(2, 4), rng.randint(2, 4)
    cells = {(i, j): rng.randint(1, 3) for i in range(1, a + 1) for j in range(1, b + 1)}
    if all(v == 1 for v in cells.values()):
        cells[(1, 1)] = 2
    va, vb, obs, y = design(a, b, lambda i, j: cells[(i, j)])
    emit(a, b, va, vb, obs, y, form=int(k % 5 == 4))
# one observation per cell: no interaction row
va, vb, obs, y = design(2, 3, lambda i, j: 1)
emit(2, 3, va, vb, obs, y)
# the cell means of replicated designs: each cell's plain mean
for k in range(3):
    a, b = rng.randint(2, 4), rng.randint(2, 4)
    va, vb, obs, y = design(a, b, lambda i, j: rng.randint(1, 3) if (i, j) != (1, 1) else 2)
    n = len(obs)
    row(f"list 1 L {n} " + " ".join(word(va[i - 1]) for i, _ in obs))
    row(f"list 2 L {n} " + " ".join(word(vb[j - 1]) for _, j in obs))
    row(f"list 3 L {n} " + " ".join(word(v) for v in y))
    row("cellmeans a=1 b=2 dep=3")
    for i in range(1, a + 1):
        for j in range(1, b + 1):
            cell = [v for o, v in zip(obs, y) if o == (i, j)]
            m = sum(cell) / len(cell)
            row(f"mget 0 {i} {j}", f"#1={text(m)}", f"#1:abs:{text(max(abs(m) * Q(1, 10**12), Q(1, 10**13)))}")

# offset data: 2 x 2 near 1E6, near 1E8, a 3 x 3 near 1E4, replicated or not
for a, b, base, places, reps in ((2, 2, 10**6, 4, 2), (2, 2, 10**6, 6, 3), (2, 3, 10**8, 5, 2), (3, 3, 10**4, 8, 2),
                                 (3, 3, 10**4, 8, 0), (2, 2, -10**7, 5, 0)):
    va, vb, obs, y = design(a, b, lambda i, j: reps or rng.randint(1, 3), base, places)
    if reps == 0 and len(obs) == a * b:
        obs.append(obs[0]), y.append(y[0] + Q(1, 10**places))
    emit(a, b, va, vb, obs, y)

with open(sys.argv[1], "w") as out:
    out.write("# Generated by tools/ref/gen_anova2.py (fractions, mpmath 40 digits).\n")
    for r in rows:
        out.write(r + "\n")
