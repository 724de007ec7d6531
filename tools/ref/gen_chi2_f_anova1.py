#!/usr/bin/env python3
"""Writes tests/data/statcalc/chi2_f_anova1.csv: reference results of the
chi-square tests, the 2-Sample F test, the one-way analysis of variance and
the LinearReg t test. Sums, expected counts, sums of squares and the fitted
line are exact (fractions); tail probabilities come from mpmath at 40 digits
(Debian python3-mpmath, BSD licence). Run once; ctest only reads the table
(tests/statcalc/check_tests_intervals.py).

Rows: LINE|FIELD=VALUE;...|TOLERANCES as in gen_tests_intervals.py; FIELD
#k names the k-th word of the output line (the values of `mget` and `show`),
and the tolerance kind `atleast` asks |value| >= LIMIT.

usage: gen_chi2_f_anova1.py OUT.csv
"""
import random
import sys
from decimal import Decimal
from fractions import Fraction as Q

import mpmath

mpmath.mp.dps = 40
rng = random.Random(20261214)
rows = []


def text(v):
    if isinstance(v, Q):
        v = mpmath.mpf(v.numerator) / v.denominator
    return mpmath.nstr(mpmath.mpf(v), 20)


def word(q):
    """An input as decimal text (the inputs are short decimals)."""
    q = Q(q)
    return format(Decimal(q.numerator) / Decimal(q.denominator), "f")


def dec(lo, hi, places):
    """A decimal with `places` decimals in [lo, hi], held exactly."""
    return Q(rng.randint(int(lo * 10**places), int(hi * 10**places)), 10**places)


def row(line, fields="", tolerances=""):
    rows.append(f"{line}|{fields}|{tolerances}")


def mp(q):
    return mpmath.mpf(q.numerator) / q.denominator


def chi2_upper(x, df):
    return mpmath.gammainc(mpmath.mpf(df) / 2, mp(Q(x)) / 2, mpmath.inf, regularized=True)


def f_lower(f, d1, d2):
    """P(0 < X < f) for F with (d1, d2)."""
    f = mp(Q(f))
    return mpmath.betainc(mpmath.mpf(d1) / 2, mpmath.mpf(d2) / 2, 0, d1 * f / (d1 * f + d2), regularized=True)


def t_upper(t, nu):
    t = mpmath.mpf(t)
    half = mpmath.betainc(mpmath.mpf(nu) / 2, mpmath.mpf(1) / 2, 0, nu / (nu + t * t), regularized=True) / 2
    return half if t >= 0 else 1 - half


def chi2_two_way(case):
    r, c = rng.randint(2, 5), rng.randint(2, 5)
    while True:
        m = [[rng.randint(0, 50) for _ in range(c)] for _ in range(r)]
        if all(sum(x) for x in m) and all(sum(m[i][j] for i in range(r)) for j in range(c)):
            break
    rt = [sum(x) for x in m]
    ct = [sum(m[i][j] for i in range(r)) for j in range(c)]
    total = sum(rt)
    e = [[Q(rt[i] * ct[j], total) for j in range(c)] for i in range(r)]
    chi2 = sum((m[i][j] - e[i][j]) ** 2 / e[i][j] for i in range(r) for j in range(c))
    df = (r - 1) * (c - 1)
    row(f"mat 1 M {r}x{c} " + " ".join(str(x) for x in sum(m, [])))
    form = case % 5 == 4  # every fifth through the value form
    # each term (O/sqrt(E) - sqrt(E))^2 is a difference: a chi-square near 0
    # is held to an absolute limit
    tol = "chi2:rel:1E-12" if chi2 > Q(1, 100) else "chi2:abs:1E-14"
    row(f"test chi2 form={int(form)} mat=1", f"chi2={text(chi2)};p={text(chi2_upper(chi2, df))};df={df}",
        tol + ";p:abs:5E-12;df:abs:0")
    for i in range(r):
        for j in range(c):
            row(f"mget 0 {i + 1} {j + 1}", f"#1={text(e[i][j])}", "#1:rel:1E-13")


def chi2_gof(case):
    n = rng.randint(2, 8)
    obs = [rng.randint(0, 40) for _ in range(n)]
    exp = [dec(0.5, 40, 2) for _ in range(n)]
    df = rng.randint(1, n)
    parts = [(o - e) ** 2 / e for o, e in zip(obs, exp)]
    chi2 = sum(parts)
    row(f"list 1 L {n} " + " ".join(map(str, obs)))
    row(f"list 2 L {n} " + " ".join(word(e) for e in exp))
    form = case % 5 == 4
    row(f"test gof form={int(form)} obs=1 exp=2 df={df}", f"chi2={text(chi2)};p={text(chi2_upper(chi2, df))};df={df}",
        "chi2:rel:1E-12;p:abs:5E-12;df:abs:0")
    for k, v in enumerate(parts):
        row(f"get 0 {k + 1}", f"#1={text(v)}", "#1:rel:1E-13" if v else "#1:abs:0")


def two_f(case):
    cond = (0, 1, -1)[case % 3]
    sx1, sx2 = dec(0.1, 20, 3), dec(0.1, 20, 3)
    n1, n2 = rng.randint(2, 60), rng.randint(2, 60)
    f = (sx1 / sx2) ** 2
    d1, d2 = n1 - 1, n2 - 1
    low = f_lower(f, d1, d2)
    up = 1 - low
    p = min(1, 2 * min(low, up)) if cond == 0 else low if cond == 1 else up
    row(f"test twof cond={cond} sx1={word(sx1)} sx2={word(sx2)} n1={n1} n2={n2}", f"F={text(f)};p={text(p)}",
        "F:rel:1E-12;p:abs:5E-12")


def anova1(case, base=0, places=2):
    """base: an offset of every dependent value (years, readings near 1E6),
    whose digits the sums of squares must not lose."""
    k = rng.randint(2, 5)
    levels = [dec(-5, 5, rng.choice((0, 1))) for _ in range(k)]
    while len(set(levels)) < k:
        levels = [dec(-5, 5, 1) for _ in range(k)]
    n = rng.randint(k + 1, 30)
    factor = levels + [rng.choice(levels) for _ in range(n - k)]
    rng.shuffle(factor)
    dep = [base + dec(-50, 50, places) for _ in range(n)] if base else [dec(-50, 50, 2) for _ in range(n)]
    groups = {a: [y for x, y in zip(factor, dep) if x == a] for a in levels}
    mean = sum(dep) / n
    means = {a: sum(g) / len(g) for a, g in groups.items()}
    ssa = sum(len(g) * (means[a] - mean) ** 2 for a, g in groups.items())
    sse = sum((y - means[a]) ** 2 for a, y in zip(factor, dep))
    dfa, dfe = k - 1, n - k
    msa, mse = ssa / dfa, sse / dfe
    f = msa / mse
    p = 1 - f_lower(f, dfa, dfe)
    row(f"list 1 L {n} " + " ".join(word(a) for a in factor))
    row(f"list 2 L {n} " + " ".join(word(y) for y in dep))
    form = case % 5 == 4
    want = {"dfA": dfa, "SSA": ssa, "MSA": msa, "F": f, "p": p, "dfE": dfe, "SSE": sse, "MSE": mse}
    tol = "dfA:abs:0;dfE:abs:0;SSA:rel:1E-12;MSA:rel:1E-12;SSE:rel:1E-12;MSE:rel:1E-12;F:rel:1E-11;p:abs:5E-12"
    floor = (ssa + sse) * Q(1, 10**12)  # the level means' differences: an absolute floor
    if ssa * 100 < ssa + sse:
        tol = tol.replace("SSA:rel:1E-12;MSA:rel:1E-12", f"SSA:abs:{text(floor)};MSA:abs:{text(floor / dfa)}")
        tol = tol.replace("F:rel:1E-11", f"F:abs:{text(floor / dfa / mse)}")
    row(f"test anova1 form={int(form)} factor=1 dep=2", ";".join(f"{k}={text(v)}" for k, v in want.items()), tol)


def fit(x, y, f):
    n = sum(f)
    xbar = sum(a * w for a, w in zip(x, f)) / n
    ybar = sum(b * w for b, w in zip(y, f)) / n
    sxx = sum(w * (a - xbar) ** 2 for a, w in zip(x, f))
    syy = sum(w * (b - ybar) ** 2 for b, w in zip(y, f))
    sxy = sum(w * (a - xbar) * (b - ybar) for a, b, w in zip(x, y, f))
    return n, xbar, ybar, sxx, syy, sxy


def linreg(case):
    n = rng.randint(3, 25)
    x = [dec(-20, 20, 2) for _ in range(n)]
    y = [dec(-20, 20, 2) + Q(rng.randint(-3, 3)) * x[i] for i in range(n)]
    weighted = case % 3 == 2
    f = [rng.randint(0, 4) for _ in range(n)] if weighted else [1] * n
    if weighted and sum(f) < 3:
        f = [1] * n
    cond = (0, 1, -1)[case % 3]
    m, xbar, ybar, sxx, syy, sxy = fit(x, y, f)
    b = sxy / sxx
    a = ybar - b * xbar
    df = m - 2
    r = mp(sxy) / mpmath.sqrt(mp(sxx) * mp(syy))
    s = mpmath.sqrt(mp(syy - b * sxy) / df)
    t = r * mpmath.sqrt(df) / mpmath.sqrt(1 - r * r)
    p = 2 * t_upper(abs(t), df) if cond == 0 else 1 - t_upper(t, df) if cond == 1 else t_upper(t, df)
    row(f"list 1 L {n} " + " ".join(word(v) for v in x))
    row(f"list 2 L {n} " + " ".join(word(v) for v in y))
    freq = ""
    if weighted:
        row(f"list 3 L {n} " + " ".join(map(str, f)))
        freq = " freq=3"
    form = case % 5 == 4
    want = {"a": text(a), "b": text(b), "s": text(s), "r": text(r), "r2": text(r * r), "t": text(t), "p": text(p),
            "df": df}
    tol = "a:rel:1E-10;b:rel:1E-11;s:rel:1E-11;r:rel:1E-11;r2:rel:1E-11;t:rel:1E-10;p:abs:5E-12;df:abs:0"
    if abs(a) < 1:  # the intercept is a difference: an absolute limit near 0
        tol = tol.replace("a:rel:1E-10", "a:abs:1E-10")
    row(f"test linregt form={int(form)} cond={cond} x=1 y=2{freq}", ";".join(f"{k}={v}" for k, v in want.items()),
        tol)


def exactly_linear(case):
    """y = alpha + beta x on distinct decimal x: the fit is a line, whatever
    the rounding of sx and sy makes of Syy - b Sxy and of r."""
    n = rng.randint(3, 12)
    x = rng.sample(range(-9999, 10000), n)
    x = [Q(v, 10 ** rng.randint(0, 3)) for v in x]
    while len(set(x)) < n:
        x = [dec(-50, 50, 2) for _ in range(n)]
    alpha = dec(-99, 99, rng.randint(0, 2))
    beta = dec(-9.9, 9.9, rng.randint(0, 2))
    while beta == 0:
        beta = dec(-9.9, 9.9, 1)
    y = [alpha + beta * v for v in x]
    _, _, _, _, syy, _ = fit(y, y, [1] * n)
    sy = mpmath.sqrt(mp(syy) / (n - 1))
    row(f"list 1 L {n} " + " ".join(word(v) for v in x))
    row(f"list 2 L {n} " + " ".join(word(v) for v in y))
    sign = 1 if beta > 0 else -1
    row("test linregt cond=0 x=1 y=2", f"r={sign};t={sign};p=0;s=0",
        f"r:abs:1E-13;t:atleast:1E6;p:abs:1E-6;s:abs:{mpmath.nstr(sy * mpmath.mpf('1E-6'), 6)}")


for k in range(30):
    chi2_two_way(k)
for k in range(30):
    chi2_gof(k)
for k in range(40):
    two_f(k)
for k in range(30):
    anova1(k)
for k in range(30):
    linreg(k)
for k in range(200):
    exactly_linear(k)
# dependent values far from 0 that differ in their last digits
for k, (base, places) in enumerate([(10**6, 4), (10**6, 6), (10**8, 5), (10**4, 9), (-10**7, 5), (2 * 10**9, 4)] * 2):
    anova1(k, base, places)

with open(sys.argv[1], "w") as out:
    out.write("# Generated by tools/ref/gen_chi2_f_anova1.py (fractions, mpmath 40 digits).\n")
    for r in rows:
        out.write(r + "\n")
