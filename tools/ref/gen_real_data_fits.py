#!/usr/bin/env python3
"""Writes tests/data/statcalc/real_data_fits.csv: fits on data as they come
from measurements, x on years, months or near 1E6 and lines close to r = 1.
The LinearReg t test against its exact line (fractions) and Student's t;
the fit measures r^2 and MSe of the statistics results against the exact
least squares (fractions; ln y and the fits on it in mpmath); LogisticReg
on growth far from x = 0 and SinReg on 100 and 999 noisy points against
the least sum of squares (mpmath; SinReg's grid scanned in floats first,
its best minima polished in mpmath). mpmath
at 40 digits (Debian python3-mpmath, BSD licence). Run once; ctest only reads the
table (tests/statcalc/check_tests_intervals.py).

usage: gen_real_data_fits.py OUT.csv
"""
import math
import random
import sys
from decimal import Decimal
from fractions import Fraction as Q

import mpmath

from gen_fits import solve

mpmath.mp.dps = 40
rng = random.Random(19718)
rows = []


def mp(q):
    return mpmath.mpf(q.numerator) / q.denominator if isinstance(q, Q) else mpmath.mpf(q)


def text(v):
    return mpmath.nstr(mp(v), 20)


def word(q):
    """An input as decimal text (the inputs are short decimals)."""
    q = Q(q)
    return format(Decimal(q.numerator) / Decimal(q.denominator), "f")


def dec(lo, hi, places):
    return Q(rng.randint(int(lo * 10**places), int(hi * 10**places)), 10**places)


def row(line, fields="", tolerances=""):
    rows.append(f"{line}|{fields}|{tolerances}")


def lists(*columns):
    for k, col in enumerate(columns, 1):
        if col:
            row(f"list {k} L {len(col)} " + " ".join(word(v) for v in col))


def t_upper(t, nu):
    t = mp(t)
    half = mpmath.betainc(mpmath.mpf(nu) / 2, mpmath.mpf(1) / 2, 0, nu / (nu + t * t), regularized=True) / 2
    return half if t >= 0 else 1 - half


def rel(name, v, lim):
    return f"{name}:{'rel' if v else 'abs'}:{lim}"


def linreg_t(x, y, f=None, cond=0):
    """b, s, t and p of the exact line; each within 1E-10 of itself."""
    f = f or [1] * len(x)
    n = sum(f)
    xbar = sum(w * a for a, w in zip(x, f)) / n
    ybar = sum(w * b for b, w in zip(y, f)) / n
    sxx = sum(w * (a - xbar) ** 2 for a, w in zip(x, f))
    sxy = sum(w * (a - xbar) * (b - ybar) for a, b, w in zip(x, y, f))
    b = sxy / sxx
    sse = sum(w * (v - ybar - b * (u - xbar)) ** 2 for u, v, w in zip(x, y, f))
    df = n - 2
    s = mpmath.sqrt(mp(sse) / df)
    t = mp(b) * mpmath.sqrt(mp(sxx)) / s
    p = 2 * t_upper(abs(t), df) if cond == 0 else 1 - t_upper(t, df) if cond == 1 else t_upper(t, df)
    lists(x, y, f if any(w != 1 for w in f) else None)
    freq = " freq=3" if any(w != 1 for w in f) else ""
    vals = {"b": b, "s": s, "t": t, "p": p}
    row(f"test linregt cond={cond} x=1 y=2{freq}", ";".join(f"{k}={text(v)}" for k, v in vals.items()),
        ";".join(rel(k, v, "1E-10") for k, v in vals.items()))


def linreg_near_one():
    years = [Q(v) for v in range(1990, 1995)]
    y = [Q(v) for v in "10000.00028 10001.30058 10002.59969 10003.90011 10005.19997".split()]
    for cond in (0, 1, -1):
        linreg_t(years, y, cond=cond)
    years = [Q(v) for v in range(2001, 2009)]
    linreg_t(years, [Q(25000) + Q(13, 10) * (v - 2000) + dec(-0.0005, 0.0005, 5) for v in years])
    near = [Q(1000000) + dec(0, 20, 3) for _ in range(9)]
    linreg_t(near, [Q(3) * v + dec(-0.001, 0.001, 4) for v in near], cond=1)
    for case in range(9):
        n = rng.randint(3, 14)
        start = rng.randint(1950, 2020)
        x = [Q(start + k) for k in range(n)]
        slope = dec(-50, 50, 2) or Q(1)
        base = dec(1000, 90000, 1)
        y = [base + slope * (v - start) + dec(-0.01, 0.01, 4) for v in x]
        f = [rng.randint(0, 3) for _ in range(n)] if case % 3 == 2 else None
        if f and sum(1 for w in f if w) < 3:
            f = [w or 1 for w in f]
        linreg_t(x, y, f, cond=(0, 1, -1)[case % 3])


def least_squares(x, y, f, d):
    """SSE and SST of the least-squares polynomial of degree d (exact for
    fractions, in mpmath for mpf)."""
    s = [sum(w * a**k for a, w in zip(x, f)) for k in range(2 * d + 1)]
    t = [sum(w * a**k * b for a, b, w in zip(x, y, f)) for k in range(d + 1)]
    c = solve([[s[i + j] for j in range(d + 1)] for i in range(d + 1)], t)
    sse = sum(w * (b - sum(c[k] * a**k for k in range(d + 1))) ** 2 for a, b, w in zip(x, y, f))
    mean = sum(w * b for b, w in zip(y, f)) / sum(f)
    return sse, sum(w * (b - mean) ** 2 for b, w in zip(y, f))


def log_line(u, v):
    """Slope, intercept and residual sum of squares of the least-squares
    line through (u, v) (mpmath)."""
    mu, mv = mpmath.fsum(u) / len(u), mpmath.fsum(v) / len(v)
    s = mpmath.fsum((p - mu) * (q - mv) for p, q in zip(u, v)) / mpmath.fsum((p - mu) ** 2 for p in u)
    t = mv - s * mu
    return s, t, mpmath.fsum((q - t - s * p) ** 2 for p, q in zip(u, v))


def exp_b_a(x, y):
    """a = e^t of ExpReg(a b^x): t the intercept of the line on ln y."""
    return mpmath.exp(log_line([mp(p) for p in x], [mpmath.log(mp(q)) for q in y])[1])


def results_row(kind, x, y, f=None):
    """The statistics results of a regression (x list 1, y list 2, freq 3)
    and r^2, MSe among them: QuadReg to QuartReg (kinds 11-13, r^2 of the
    fit measures), LinearReg (9, 25) and ExpReg(a b^x) (26, its r^2 that of
    the line on ln y; 3 where a falls below 1E-99)."""
    lists(x, y, f)
    hexrec = f"{kind:02x}00" + "0000" * 2 + "0100" + "0200" + ("0300" if f else "0000")
    if kind == 26 and not f and exp_b_a(x, y) < mpmath.mpf("1e-99"):
        # a below the stored range: 3, not a flushed 0
        row(f"sgraph_regression_results {hexrec}", "code=3")
        return
    row(f"sgraph_regression_results {hexrec}")
    f = f or [1] * len(x)
    count = sum(f)
    if kind in (11, 12, 13):
        d = kind - 9
        sse, sst = least_squares(x, y, f, d)
        first = 4 + d + 1
        p = d + 1
    else:
        d, p = 1, 2
        if kind == 26:
            x, y = [mp(v) for v in x], [mpmath.log(mp(v)) for v in y]
        sse, sst = least_squares(x, y, f, 1)
        first = 4 + 3
    vals = {f"#{first}": 1 - mp(sse) / mp(sst), f"#{first + 1}": mp(sse) / (count - p)}
    row("record", ";".join(f"{k}={text(v)}" for k, v in vals.items()),
        ";".join(rel(k, v, "1E-10") for k, v in vals.items()))


def fit_measures():
    years = [Q(v) for v in range(2001, 2009)]
    results_row(13, years, [Q(v) for v in "5 7 8 12 13 17 18 23".split()])
    months = [Q(2015) + Q(k, 12) for k in range(14)]
    months = [Q(round(v * 10000), 10000) for v in months]
    near = [Q(1000000) + dec(-8, 8, 3) for _ in range(12)]
    for kind in (11, 12, 13):
        for x in (years + [Q(2009), Q(2010), Q(2011)], months, near):
            m = sum(x) / len(x)
            y = [dec(100, 200, 2) + Q(3, 2) * (v - m) - Q(1, 5) * (v - m) ** 2 + dec(-1, 1, 3) for v in x]
            f = [rng.randint(1, 4) for _ in x] if kind == 12 and x is not near else None
            results_row(kind, x, [Q(round(v * 1000), 1000) for v in y], f)
    for kind in (9, 25):
        for x in (years, near):
            y = [Q(round((Q(7, 3) * (v - x[0]) + 1234) * 10000), 10000) + dec(-0.01, 0.01, 4) for v in x]
            results_row(kind, x, y)
    near_e9 = sorted({Q(10) ** 9 + dec(0, 50, 1) for _ in range(8)})
    spread = [Q(0), Q(10) ** 8, Q(3) * Q(10) ** 8, Q(6) * Q(10) ** 8, Q(10) ** 9]
    for x, growth in (([Q(v) for v in range(1950, 1962)], "1.03"), (near_e9, "1.01"), (spread, "1.000000002")):
        y = [Q(mpmath.nstr(mpmath.mpf(2.5) * mpmath.mpf(growth) ** mp(v - x[0]) * (1 + mp(dec(-0.01, 0.01, 4))), 10))
             for v in x]
        results_row(26, x, y)


def logistic_least(x, y, starts):
    """The least residual sum of squares of c / (1 + e^(-b (x - m))):
    Levenberg-Marquardt on x centred on its mean, from each (c, m, b)."""
    xc = sum(x) / len(x)
    u = [v - xc for v in x]

    def sse_of(p):
        c, m, b = p
        return sum((w - c / (1 + mpmath.exp(-b * (t - m)))) ** 2 for t, w in zip(u, y))

    def lm(p):
        lam, cur = mp("1e-3"), sse_of(p)
        for _ in range(5000):
            c, m, b = p
            jtj, jtr = mpmath.matrix(3, 3), mpmath.matrix(3, 1)
            for t, w in zip(u, y):
                e = mpmath.exp(-b * (t - m))
                f = 1 / (1 + e)
                j = [f, -c * f * f * e * b, c * f * f * e * (t - m)]
                for i in range(3):
                    jtr[i] += j[i] * (w - c * f)
                    for k in range(3):
                        jtj[i, k] += j[i] * j[k]
            for i in range(3):
                jtj[i, i] *= 1 + lam
            try:
                d = mpmath.lu_solve(jtj, jtr)
            except ZeroDivisionError:
                lam *= 10
                continue
            if all(abs(d[i]) <= mp("1e-32") * (abs(p[i]) or 1) for i in range(3)):
                break
            trial = [p[i] + d[i] for i in range(3)]
            t = sse_of(trial)
            if t < cur:
                p, cur, lam = trial, t, lam / 10
            else:
                lam *= 10
                if lam > mp("1e40"):
                    break
        return cur
    return min(lm([mp(c), mp(m) - xc, mp(b)]) for c, m, b in starts)


def logistic_row(x, y, c, m, b):
    """The result's element 4, the sum of squares of the fit, within 1E-9
    of the least (reached from the generating curve and nearby starts)."""
    lists(x, y)
    xs, ys = [mp(v) for v in x], [mp(v) for v in y]
    least = logistic_least(xs, ys, [(c, m, b), (c * 1.3, m + 2, b * 0.8), (c * 0.9, m - 1, b * 1.2)])
    row("reg 18 x=1 y=2", f"#5={text(least)}", "#5:rel:1E-9")


def logistic_curve(x, c, m, b, noise):
    return [Q(mpmath.nstr(c / (1 + mpmath.exp(-b * (mp(v) - m))) * (1 + mp(dec(-noise, noise, 6))), 8)) for v in x]


def logistics():
    years = [Q(v) for v in (2001, 2004, 2007, 2010, 2013, 2016)]
    logistic_row(years, [Q(v) for v in "1.9E5 2.3E5 2.6E5 3E5 3.4E5 3.7E5".split()], 544931, 2007.7, 0.0917)
    # a = e^(b m) from 1E14 to 8E84
    for a, m, step in ((Q(10) ** 14, 1985, 2), (Q(5) * Q(10) ** 30, 1990, 3), (Q(2) * Q(10) ** 52, 2005, 1),
                       (Q(8) * Q(10) ** 84, 2010, 2)):
        b = mpmath.log(mp(a)) / m
        x = [Q(m + k * step) for k in range(-6, 7)]
        c = rng.randint(100, 90000)
        logistic_row(x, logistic_curve(x, c, m, b, 0.01), c, m, b)
    for case in range(6):
        start = rng.randint(1900, 1990)
        m = start + rng.randint(30, 70)
        n = rng.randint(7, 16)
        x = sorted({Q(start + rng.randint(0, 100)) for _ in range(n)})
        # b m within ln 9.99E99, so that a = e^(b m) is a stored real
        b = mp(rng.uniform(0.03, 0.11)) * (-1 if case == 5 else 1)
        c = rng.randint(50, 5000000)
        logistic_row(x, logistic_curve(x, c, m, b, 0.02), c, m, b)


def sin_sse(x, y, b):
    """The least residual sum of squares of d + A cos bx + B sin bx at b."""
    c = [mpmath.cos(b * v) for v in x]
    s = [mpmath.sin(b * v) for v in x]
    m = mpmath.matrix([[len(x), sum(c), sum(s)], [sum(c), mpmath.fsum(v * v for v in c), mpmath.fdot(c, s)],
                       [sum(s), mpmath.fdot(c, s), mpmath.fsum(v * v for v in s)]])
    r = mpmath.matrix([sum(y), mpmath.fdot(y, c), mpmath.fdot(y, s)])
    p = mpmath.lu_solve(m, r)
    return mpmath.fsum((w - p[0] - p[1] * u - p[2] * v) ** 2 for w, u, v in zip(y, c, s))


def sin_least(xq, yq):
    """The least over b from pi / (4 range) to (n - 1) pi / range: the grid
    of quarter steps in floats, its ten least minima polished in mpmath."""
    x, y = [float(v) for v in xq], [float(v) for v in yq]
    span = x[-1] - x[0]
    h = math.pi / 4 / span
    last = 4 * (len(x) - 1)
    ybar = sum(y) / len(y)
    yc = [v - ybar for v in y]

    def grid(b):
        c = [math.cos(b * v) for v in x]
        s = [math.sin(b * v) for v in x]
        n = len(x)
        sc, ss = sum(c), sum(s)
        m = [[n, sc, ss], [sc, sum(v * v for v in c), sum(u * v for u, v in zip(c, s))],
             [ss, sum(u * v for u, v in zip(c, s)), sum(v * v for v in s)]]
        r = [0.0, sum(u * v for u, v in zip(yc, c)), sum(u * v for u, v in zip(yc, s))]
        try:
            p = solve([row_[:] for row_ in m], r)
        except ZeroDivisionError:
            return float("inf")
        return sum(v * v for v in yc) - p[1] * r[1] - p[2] * r[2]
    values = [grid(j * h) for j in range(1, last + 1)]
    minima = sorted((values[j], j + 1) for j in range(1, last - 1)
                    if values[j] <= values[j - 1] and values[j] <= values[j + 1])[:10]
    xs, ys = [mp(v) for v in xq], [mp(v) for v in yq]
    span = xq[-1] - xq[0]
    best = sin_sse(xs, ys, mp(last) * mpmath.pi / 4 / mp(span))
    for _, j in minima:
        lo, hi = mp(j - 1) * mpmath.pi / 4 / mp(span), mp(j + 1) * mpmath.pi / 4 / mp(span)
        # golden section on the sum of squares between the neighbours
        g = (mpmath.sqrt(5) - 1) / 2
        a, b = lo, hi
        c, d = b - g * (b - a), a + g * (b - a)
        fc, fd = sin_sse(xs, ys, c), sin_sse(xs, ys, d)
        for _ in range(60):
            if fc < fd:
                b, d, fd = d, c, fc
                c = b - g * (b - a)
                fc = sin_sse(xs, ys, c)
            else:
                a, c, fc = c, d, fd
                d = a + g * (b - a)
                fd = sin_sse(xs, ys, d)
        best = min(best, fc, fd)
    return best


def sines():
    """SinReg on a noisy sine over x 0 to 100 (as bench/sinreg): its MSe
    (SSE / (n - 2)) within 1E-9 of the least."""
    for n in (100, 999):
        x = [Q(round(100 * k / (n - 1), 6)).limit_denominator(10**6) for k in range(n)]
        y = [Q(round(3 * math.sin(0.7 * float(v) + 1) + 2 + rng.uniform(-0.5, 0.5), 6)).limit_denominator(10**6)
             for v in x]
        lists(x, y)
        row("sgraph_regression_results 110000000000010002000000")
        least = sin_least(x, y)
        row("record", f"#9={text(least / (n - 2))}", "#9:rel:1E-9")


def main():
    linreg_near_one()
    fit_measures()
    logistics()
    sines()
    with open(sys.argv[1], "w") as out:
        out.write("# Generated by tools/ref/gen_real_data_fits.py (fractions, mpmath 40 digits).\n")
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
