#!/usr/bin/env python3
"""Writes tests/data/statcalc/tests_intervals.csv: reference results of the
Z and t tests and the 1-Sample Z and t intervals, computed with mpmath at 40
digits (Debian python3-mpmath, BSD licence).
Run once; ctest only reads the table (tests/statcalc/check_tests_intervals.py).
Inputs come from a fixed seed and have at most 8 significant digits, so the
calculator is given exactly the numbers the reference used.

Rows: LINE|FIELD=VALUE;FIELD=VALUE...|TOLERANCES
  LINE      one orvantis-probe statcalc operation (`list` lines carry no
            expectations: FIELDS is empty)
  VALUE     the reference value, 20 significant digits
  TOLERANCES FIELD:KIND:LIMIT;... with KIND rel (relative), abs (absolute)

usage: gen_tests_intervals.py OUT.csv
"""
import random
import sys

import mpmath

mpmath.mp.dps = 40
rng = random.Random(20261213)


def text(v):
    return mpmath.nstr(mpmath.mpf(v), 20)


def dec(v, digits=7):
    """v as the decimal of `digits` significant digits, held exactly."""
    return mpmath.mpf(f"{float(v):.{digits - 1}e}")


def num(lo, hi, digits=6):
    """A decimal of at most `digits` significant digits in [lo, hi]."""
    return dec(rng.uniform(lo, hi), digits)


def word(v):
    """The decimal text of an input (whole numbers as they are)."""
    return mpmath.nstr(v, 12, strip_zeros=True) if isinstance(v, mpmath.mpf) else str(v)


def phi(z):
    return mpmath.ncdf(z)


def t_upper(t, nu):
    """P(T > t)."""
    t, nu = mpmath.mpf(t), mpmath.mpf(nu)
    half = mpmath.betainc(nu / 2, mpmath.mpf(1) / 2, 0, nu / (nu + t * t), regularized=True) / 2
    return half if t >= 0 else 1 - half


def p_of(cond, upper, stat):
    """p from the upper tail function by the alternative."""
    if cond == 0:
        return 2 * upper(abs(stat))
    if cond == 1:
        return 1 - upper(stat)
    return upper(stat)


def z_upper(z):
    return 1 - phi(z)


rows = []


def row(line, fields, tolerances):
    rows.append(line + "|" + ";".join(f"{k}={text(v)}" for k, v in fields.items()) + "|" +
                ";".join(f"{k}:{kind}:{lim}" for k, (kind, lim) in tolerances.items()))


STAT = ("rel", "1E-12")
P = ("abs", "5E-12")

for _ in range(100):
    cond = rng.choice([0, 1, -1])
    mu0, sigma, n = num(-50, 50), num(0.1, 20), rng.randint(1, 200)
    xbar = dec(mu0 + rng.uniform(-4, 4) * sigma / n ** 0.5)
    z = (mpmath.mpf(xbar) - mu0) / (mpmath.mpf(sigma) / mpmath.sqrt(n))
    row(f"test onez cond={cond} mu0={word(mu0)} sigma={word(sigma)} xbar={word(xbar)} n={n}",
        {"z": z, "p": p_of(cond, z_upper, z)}, {"z": STAT, "p": P})

for _ in range(100):
    cond = rng.choice([0, 1, -1])
    s1, s2, n1, n2 = num(0.1, 20), num(0.1, 20), rng.randint(1, 200), rng.randint(1, 200)
    x1, x2 = num(-50, 50), num(-50, 50)
    se = mpmath.sqrt(mpmath.mpf(s1) ** 2 / n1 + mpmath.mpf(s2) ** 2 / n2)
    x2 = dec(x1 + rng.uniform(-4, 4) * se)
    z = (mpmath.mpf(x1) - x2) / se
    row(f"test twoz cond={cond} sigma1={word(s1)} sigma2={word(s2)} xbar1={word(x1)} xbar2={word(x2)} n1={n1} n2={n2}",
        {"z": z, "p": p_of(cond, z_upper, z)}, {"z": STAT, "p": P})

for _ in range(100):
    cond = rng.choice([0, 1, -1])
    n = rng.randint(5, 500)
    p0 = dec(rng.uniform(0.05, 0.95), 3)
    x = min(n, max(0, round(n * p0 + rng.uniform(-3, 3) * (n * p0 * (1 - p0)) ** 0.5)))
    phat = mpmath.mpf(x) / n
    z = (phat - mpmath.mpf(p0)) / mpmath.sqrt(mpmath.mpf(p0) * (1 - mpmath.mpf(p0)) / n)
    row(f"test oneprop cond={cond} p0={word(p0)} x={x} n={n}", {"z": z, "p": p_of(cond, z_upper, z), "phat": phat},
        {"z": STAT, "p": P, "phat": STAT})

for _ in range(100):
    cond = rng.choice([0, 1, -1])
    n1, n2 = rng.randint(5, 500), rng.randint(5, 500)
    x1, x2 = rng.randint(1, n1 - 1), rng.randint(1, n2 - 1)
    p1, p2 = mpmath.mpf(x1) / n1, mpmath.mpf(x2) / n2
    p = mpmath.mpf(x1 + x2) / (n1 + n2)
    z = (p1 - p2) / mpmath.sqrt(p * (1 - p) * (mpmath.mpf(1) / n1 + mpmath.mpf(1) / n2))
    row(f"test twoprop cond={cond} x1={x1} x2={x2} n1={n1} n2={n2}",
        {"z": z, "p": p_of(cond, z_upper, z), "phat1": p1, "phat2": p2, "phat": p},
        {"z": STAT, "p": P, "phat1": STAT, "phat2": STAT, "phat": STAT})

for _ in range(100):
    cond = rng.choice([0, 1, -1])
    mu0, sx, n = num(-50, 50), num(0.1, 20), rng.randint(2, 200)
    xbar = dec(mu0 + rng.uniform(-5, 5) * sx / n ** 0.5)
    t = (mpmath.mpf(xbar) - mu0) / (mpmath.mpf(sx) / mpmath.sqrt(n))
    row(f"test onet cond={cond} mu0={word(mu0)} xbar={word(xbar)} sx={word(sx)} n={n}",
        {"t": t, "p": p_of(cond, lambda u: t_upper(u, n - 1), t)}, {"t": STAT, "p": P})

for k in range(100):
    cond = rng.choice([0, 1, -1])
    pooled = k % 2
    s1, s2, n1, n2 = num(0.1, 20), num(0.1, 20), rng.randint(2, 100), rng.randint(2, 100)
    x1 = num(-50, 50)
    a, b = mpmath.mpf(s1) ** 2 / n1, mpmath.mpf(s2) ** 2 / n2
    x2 = dec(x1 + rng.uniform(-5, 5) * mpmath.sqrt(a + b))
    if pooled:
        df = mpmath.mpf(n1 + n2 - 2)
        sp = mpmath.sqrt(((n1 - 1) * mpmath.mpf(s1) ** 2 + (n2 - 1) * mpmath.mpf(s2) ** 2) / df)
        t = (mpmath.mpf(x1) - x2) / (sp * mpmath.sqrt(mpmath.mpf(1) / n1 + mpmath.mpf(1) / n2))
        extra = {"sp": sp}
    else:
        df = (a + b) ** 2 / (a * a / (n1 - 1) + b * b / (n2 - 1))
        t = (mpmath.mpf(x1) - x2) / mpmath.sqrt(a + b)
        extra = {}
    fields = {"t": t, "df": df, "p": p_of(cond, lambda u: t_upper(u, df), t), **extra}
    row(f"test twot cond={cond} pooled={pooled} xbar1={word(x1)} xbar2={word(x2)} sx1={word(s1)} sx2={word(s2)} "
        f"n1={n1} n2={n2}", fields, {"t": STAT, "df": STAT, "p": P, **({"sp": STAT} if pooled else {})})

# list mode: frequencies 0-3; n, x̄ and sx of the expanded data
for k in range(40):
    size = rng.randint(2, 12)
    data = [num(-100, 100, 5) for _ in range(size)]
    freq = [rng.randint(0, 3) for _ in range(size)]
    freq[0], freq[1] = max(freq[0], 1), max(freq[1], 1)  # two different values at least
    expanded = [mpmath.mpf(x) for x, f in zip(data, freq) for _ in range(f)]
    name = ["onez sigma=1", "onet", "twoz sigma1=1 sigma2=1", "twot"][k % 4]
    rows.append(f"list 1 L {size} " + " ".join(word(x) for x in data) + "||")
    rows.append(f"list 2 L {size} " + " ".join(str(f) for f in freq) + "||")
    mean = sum(expanded) / len(expanded)
    sd = mpmath.sqrt(sum((x - mean) ** 2 for x in expanded) / (len(expanded) - 1))
    got = {"n": len(expanded), "xbar": mean, "sx": sd}
    if k % 4 < 2:
        line = f"test {name} data=1 list=1 freq=2"
    else:
        line = f"test {name} data=1 list1=1 freq1=2 list2=1 freq2=2"
        got = {f"{key}1": v for key, v in got.items()}
    row(line, got, {key: STAT for key in got})

# the 1-Sample Z and t intervals: bounds within 1E-11 (|x̄| + E)
for k in range(100):
    c = dec(rng.uniform(0.5, 0.999), 4)
    xbar, s, n = num(-100, 100), num(0.1, 20), rng.randint(2, 100)
    if k < 50:
        crit = mpmath.sqrt(2) * mpmath.erfinv(c)
        line = f"interval onez C={word(c)} sigma={word(s)} xbar={word(xbar)} n={n}"
    else:
        crit = mpmath.findroot(lambda u: t_upper(u, n - 1) - (1 - mpmath.mpf(c)) / 2, 2)
        line = f"interval onet C={word(c)} xbar={word(xbar)} sx={word(s)} n={n}"
    e = crit * s / mpmath.sqrt(n)
    lim = f"{float(mpmath.mpf('1E-11') * (abs(xbar) + e)):.3e}"
    row(line, {"Lower": xbar - e, "Upper": xbar + e}, {"Lower": ("abs", lim), "Upper": ("abs", lim)})

# confidence levels up to 1 - 1E-14: the bounds of a level a hair below 1
def t_crit(c, nu):
    """t with P(T > t) = (1 - c)/2, by bisection on the log of the tail."""
    h = (1 - mpmath.mpf(c)) / 2
    lo, hi = mpmath.mpf(0), mpmath.mpf(10)
    while t_upper(hi, nu) > h:
        hi *= 10
    for _ in range(400):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if t_upper(mid, nu) > h else (lo, mid)
    return (lo + hi) / 2


def near_one(line, xbar, e):
    lim = f"{float(mpmath.mpf('1E-10') * (abs(xbar) + e)):.3e}"
    row(line, {"Lower": xbar - e, "Upper": xbar + e}, {"Lower": ("abs", lim), "Upper": ("abs", lim)})


for c in ["0.999", "0.99999999", "0.9999999999", "0.999999999999", "0.99999999999991", "0.99999999999999"]:
    near_one(f"interval onet C={c} sx=1 xbar=0 n=2", 0, t_crit(c, 1) / mpmath.sqrt(2))
for c in ["0.99999999999991", "0.99999999999999"]:
    cm = mpmath.mpf(c)
    z = mpmath.sqrt(2) * mpmath.erfinv(cm)
    near_one(f"interval onez C={c} sigma=1 xbar=5 n=30", 5, z / mpmath.sqrt(30))
    near_one(f"interval onet C={c} sx=2 xbar=5 n=12", 5, t_crit(c, 11) * 2 / mpmath.sqrt(12))
    # pooled: sp^2 = ((n1 - 1) sx1^2 + (n2 - 1) sx2^2)/(n1 + n2 - 2)
    sp = mpmath.sqrt((9 * mpmath.mpf(1.5) ** 2 + 7 * mpmath.mpf(2) ** 2) / 16)
    near_one(f"interval twot C={c} xbar1=3 xbar2=1 sx1=1.5 sx2=2 n1=10 n2=8 pooled=1", 2,
             t_crit(c, 16) * sp * mpmath.sqrt(mpmath.mpf(1) / 10 + mpmath.mpf(1) / 8))
    phat = mpmath.mpf(40) / 100
    near_one(f"interval oneprop C={c} x=40 n=100", phat, z * mpmath.sqrt(phat * (1 - phat) / 100))

with open(sys.argv[1], "w") as out:
    out.write("# Generated by tools/ref/gen_tests_intervals.py (mpmath, 40 digits).\n")
    for r in rows:
        out.write(r + "\n")
