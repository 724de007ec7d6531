#!/usr/bin/env python3
"""Writes the reference tables of straight-line fits on data far from x = 0
(years, 1E6, time stamps near 1.7E9 and 7E9) and close to a line:

  statcalc/linreg_t_near_line.csv  LinearReg tTest on lines whose 1 - r^2 runs
      from 1E-9 to 1E-18: t = b sqrt(Sxx) / s (fractions, mpmath square root)
      and p (mpmath); exact lines give +-9.99E99.
  statcalc/line_residuals.csv  residual lists (SETUP byte 45 = 3) of
      LinearReg (a.x+b and a+b.x), Med-Med, LogReg and Quad-Quart: y less
      the exact model (least squares and the median-median line in
      fractions, LogReg's line on ln x in mpmath), each within 1E-10 of the
      list's largest residual.
  statgraph/line_trace.csv  the trace of those fits at the graph's centre:
      the model about a point, y = y0 + b (x - x0) or y0 + b ln(x / x0).
  stat/linreg_copy.csv  LinearReg tTest's result screen and COPY: the exact
      t, a and b that the screen rounds and the copied line holds, on x
      1-5, years, 1E5 step 7, 1E6, 1.5E10 steps, time stamps in hours,
      minutes and milliseconds, 3E9 in half steps and x near 1E6 with
      decimals.
  statgraph/regression_copy.csv  COPY of LinearReg (both forms), Med-Med,
      Quad-Quart and LogReg from the graph screen's result: the exact
      model at each data x.

mpmath at 40 digits (Debian python3-mpmath, BSD licence). Run once; ctest
only reads the tables (tests/statcalc/check_tests_intervals.py,
tests/statgraph/check_line_trace.py, tests/stat/check_linreg_copy.py,
tests/statgraph/check_regression_copy.py).

usage: gen_line_models.py DATA-FOLDER (tests/data)
"""
import os
import random
import sys
from fractions import Fraction as Q

import mpmath

from gen_fits import solve
from gen_real_data_fits import mp, t_upper, text, word

mpmath.mp.dps = 40
rng = random.Random(20261216)


def dec(lo, hi, places):
    return Q(rng.randint(int(lo * 10**places), int(hi * 10**places)), 10**places)


def rounded(v, places):
    return Q(round(v * 10**places), 10**places)


def list_rows(*columns):
    return [f"list {k} L {len(c)} " + " ".join(word(v) for v in c) + "||" for k, c in enumerate(columns, 1) if c]


def line_sums(x, y, f):
    n = sum(f)
    xbar = sum(w * a for a, w in zip(x, f)) / n
    ybar = sum(w * b for b, w in zip(y, f)) / n
    sxx = sum(w * (a - xbar) ** 2 for a, w in zip(x, f))
    sxy = sum(w * (a - xbar) * (b - ybar) for a, b, w in zip(x, y, f))
    syy = sum(w * (b - ybar) ** 2 for b, w in zip(y, f))
    return n, xbar, ybar, sxx, sxy, syy


def noisy_line(x, start, slope, tau):
    """y = start + slope (x - x0) + noise, the noise scaled so that 1 - r^2
    is near tau, each y rounded to a ten-thousandth of the noise's size or
    to 15 digits."""
    spread = mpmath.sqrt(mp(line_sums(x, x, [1] * len(x))[3]) / len(x))
    amp = Q(mpmath.nstr(mpmath.sqrt(3 * mp(tau)) * abs(mp(slope)) * spread, 6))
    y = [start + slope * (v - x[0]) + amp * dec(-1, 1, 6) for v in x]
    whole = len(str(int(max(abs(v) for v in y))))
    places = min(int(mpmath.ceil(-mpmath.log10(mp(amp) / 10**4))), 15 - whole)
    return [rounded(v, places) for v in y]


# --- LinearReg tTest -------------------------------------------------------

def linreg_t_rows(x, y, f=None, cond=0):
    """b, s, t and p of the exact line; t, b and s within 1E-10, p within
    1E-9 where it is a stored real. A line through every point: t = +-9.99E99,
    p 0 or 1."""
    f = f or [1] * len(x)
    n, xbar, ybar, sxx, sxy, syy = line_sums(x, y, f)
    b = sxy / sxx
    sse = sum(w * (v - ybar - b * (u - xbar)) ** 2 for u, v, w in zip(x, y, f))
    freq = " freq=3" if any(w != 1 for w in f) else ""
    rows = list_rows(x, y, f if freq else None)
    line = f"test linregt cond={cond} x=1 y=2{freq}"
    if sse == 0:
        sign = 1 if b > 0 else -1
        p = 1 if (cond == 1) == (sign > 0) and cond != 0 else 0
        return rows + [f"{line}|t={sign * Q('9.99E99')};p={p}|t:abs:0;p:abs:0"]
    df = n - 2
    s = mpmath.sqrt(mp(sse) / df)
    t = mp(b) * mpmath.sqrt(mp(sxx)) / s
    p = 2 * t_upper(abs(t), df) if cond == 0 else 1 - t_upper(t, df) if cond == 1 else t_upper(t, df)
    vals = {"b": b, "s": s, "t": t}
    tol = {"b": "rel:1E-10", "s": "rel:1E-10", "t": "rel:1E-10"}
    if p > mpmath.mpf("1E-90"):
        vals["p"], tol["p"] = p, "rel:1E-9"
    return rows + [line + "|" + ";".join(f"{k}={text(v)}" for k, v in vals.items()) + "|" +
                   ";".join(f"{k}:{tol[k]}" for k in vals)]


def near_line_tests():
    rows = []
    # the worked case: 1 - r^2 = 9.44E-14 at x 1-5 and 1000001-1000005
    y = [Q(v) for v in "12.500001 15.000002 17.499999 20.000001 22.499998".split()]
    for base in (0, 1000000):
        rows += linreg_t_rows([Q(base + k) for k in range(1, 6)], y)
    # 173 hourly time stamps near 1.87E9
    hours = [Q(1870000000 + 3600 * k) for k in range(173)]
    rows += linreg_t_rows(hours, noisy_line(hours, Q(4012.5), Q(1, 7200), Q(1, 10**16)))
    taus = [Q(1, 10**e) for e in (9, 11, 12, 13, 14, 15, 16, 18)]
    starts = (0, 2000, 1000000, 1700000000)
    for k, tau in enumerate(taus):
        for j, x0 in enumerate(starts):
            n = (5, 12, 60, 200)[(k + j) % 4]
            if (k + j) % 2:
                x = sorted({Q(x0) + dec(0, n * 2, 2) for _ in range(n)})
            else:
                x = [Q(x0 + 3 * i) for i in range(n)]
            slope = dec(0.5, 40, 3) * (-1 if (k + j) % 3 == 1 else 1)
            y = noisy_line(x, dec(10, 900, 2), slope, tau)
            rows += linreg_t_rows(x, y, cond=(0, 1, -1)[(k + j) % 3])
    # frequencies, a 0 among them
    x = [Q(2000 + i) for i in range(9)]
    y = noisy_line(x, Q(5000), Q(13, 10), Q(1, 10**13))
    rows += linreg_t_rows(x, y, [1, 2, 0, 1, 3, 1, 1, 2, 1])
    # exact lines: every alternative
    for x, y in (([1, 2, 3], [2, 4, 6]), ([1, 2, 3], [6, 4, 2]), ([1700000000, 1700000001, 1700000003], [5, 7, 11])):
        for cond in (0, 1, -1):
            rows += linreg_t_rows([Q(v) for v in x], [Q(v) for v in y], cond=cond)
    return rows


# --- exact models ----------------------------------------------------------

def least_squares(x, y, f, d):
    """The polynomial's coefficients c0..cd about x[0] (exact fractions)."""
    u = [a - x[0] for a in x]
    s = [sum(w * a**k for a, w in zip(u, f)) for k in range(2 * d + 1)]
    t = [sum(w * a**k * b for a, b, w in zip(u, y, f)) for k in range(d + 1)]
    c = solve([[s[i + j] for j in range(d + 1)] for i in range(d + 1)], t)
    return lambda v: sum(c[k] * (v - x[0]) ** k for k in range(d + 1))


def median(v):
    v = sorted(v)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def med_med(x, y):
    """The median-median line of distinct x: outer groups of n // 3 points,
    one more each when n % 3 is 2."""
    pts = sorted(zip(x, y))
    n = len(pts)
    k = n // 3 + (n % 3 == 2)
    groups = (pts[:k], pts[k:n - k], pts[n - k:])
    (x1, y1), (x2, y2), (x3, y3) = [(median([p[0] for p in g]), median([p[1] for p in g])) for g in groups]
    slope = (y3 - y1) / (x3 - x1)
    xc, yc = (x1 + x2 + x3) / 3, (y1 + y2 + y3) / 3
    return lambda v: yc + slope * (v - xc)


def log_line(x, y, f):
    """LogReg's least-squares line on ln x (mpmath): y at x."""
    u = [mpmath.log(mp(a / x[0])) for a in x]
    n = sum(f)
    mu = mpmath.fsum(w * a for a, w in zip(u, f)) / n
    my = mpmath.fsum(w * mp(b) for b, w in zip(y, f)) / n
    b = mpmath.fsum(w * (a - mu) * (mp(c) - my) for a, c, w in zip(u, y, f)) / \
        mpmath.fsum(w * (a - mu) ** 2 for a, w in zip(u, f))
    return lambda v: my + b * (mpmath.log(mp(v / x[0])) - mu)


def model_of(kind, x, y, f):
    if kind in (9, 25):
        return least_squares(x, y, f, 1)
    if kind in (11, 12, 13):
        return least_squares(x, y, f, kind - 9)
    if kind == 10:
        return med_med(x, y)
    return log_line(x, y, f)


# --- residual lists ----------------------------------------------------------

def residual_rows(kind, x, y, f=None):
    rows = ["setup 45 3||"] + list_rows(x, y, f)
    hexrec = f"{kind:02x}00" + "0000" * 2 + "0100" + "0200" + ("0300" if f else "0000")
    rows.append(f"sgraph_regression_results {hexrec}||")
    model = model_of(kind, x, y, f or [1] * len(x))
    res = [mp(b) - mp(model(a)) for a, b in zip(x, y)]
    largest = max(abs(r) for r in res)
    lim = mpmath.nstr(largest * mpmath.mpf("1E-10") if largest else mpmath.mpf("1E-12") * max(abs(mp(v)) for v in y), 3)
    rows.append("show 3|" + ";".join(f"#{k}={text(r)}" for k, r in enumerate(res, 1)) + "|" +
                ";".join(f"#{k}:abs:{lim}" for k in range(1, len(res) + 1)))
    return rows


def far_sets():
    """(name, x, y): 1-second and hourly time stamps, 0.01 steps at 7E9,
    years, x near 1E3 and 1E6."""
    seconds = [Q(1700000000 + k) for k in range(10)]
    yield "seconds", seconds, [Q(v) for v in "12.4 13.1 13.9 15.2 16.0 16.3 17.8 18.1 18.9 20.4".split()]
    hours = [Q(1870000000 + 3600 * k) for k in range(24)]
    yield "hours", hours, [Q(15) + Q(k, 8) + dec(-2, 2, 2) for k in range(24)]
    cents = [Q(7000000000) + Q(k, 100) for k in range(12)]
    yield "cents", cents, [dec(-1.5, 1, 3) + rounded(Q(k, 6), 3) for k in range(12)]
    fives = [Q(7000000005 + 5 * k) for k in range(7)]
    yield "fives", fives, [Q(v) for v in "490.27 363.77 97.72 72.79 160.22 261.14 27.92".split()]
    thousand = sorted({Q(1000) + dec(0, 3, 2) for _ in range(15)})
    yield "thousand", thousand, [Q(3) * v / 1000 + dec(-0.2, 0.2, 3) for v in thousand]
    million = [Q(100000001 + k) for k in range(8)]
    yield "million", million, [Q(v) for v in (5, 7, 8, 12, 13, 17, 18, 23)]


def residuals():
    rows = []
    for name, x, y in far_sets():
        for kind in (9, 25, 10, 14):
            rows += residual_rows(kind, x, y)
        if name in ("seconds", "thousand"):
            for kind in (11, 12, 13):
                rows += residual_rows(kind, x, y)
    # weighted points, and a list of two
    hours = [Q(1870000000 + 3600 * k) for k in range(9)]
    y = [Q(40) - rounded(Q(k, 3), 2) + dec(-1, 1, 2) for k in range(9)]
    for kind in (9, 14):
        rows += residual_rows(kind, hours, y, [2, 1, 3, 1, 1, 4, 1, 2, 1])
        rows += residual_rows(kind, hours[:2], y[:2])
    return rows


# --- the trace at the graph's centre -----------------------------------------

# From the graph of StatGraph1: CALC, the kind's key(s), DRAW.
TRACE_KEYS = {9: "F1 F2 F1 F6", 25: "F1 F2 F2 F6", 10: "F1 F3 F6", 14: "F1 F6 F2 F6"}


def trace_rows():
    """kind|keys|x|y|model: "lin x0 y0 b" for y0 + b (x - x0) (exact
    fractions as 40 digits), "log x0 y0 b" for y0 + b ln(x / x0)."""
    rows = []
    for name, x, y in far_sets():
        if name not in ("seconds", "hours", "cents", "fives", "million"):
            continue
        for kind in (9, 25, 10, 14):
            model = model_of(kind, x, y, [1] * len(x))
            x0 = x[0]
            if kind == 14:
                x1 = x[-1]
                b = (model(x1) - model(x0)) / mpmath.log(mp(x1 / x0))
                form = f"log {word(x0)} {text(model(x0))} {text(b)}"
            else:
                form = f"lin {word(x0)} {text(mp(model(x0)))} {text(mp(model(x0 + 1) - model(x0)))}"
            rows.append(f"{kind}|{TRACE_KEYS[kind]}|{','.join(word(v) for v in x)}|{','.join(word(v) for v in y)}|"
                        f"{form}")
    return rows


# --- the result screen and COPY ----------------------------------------------

def copy_rows():
    """mode|x|y|t a b: the exact statistic, intercept and slope."""
    rows = []
    sets = [[Q(k) for k in range(1, 6)], [Q(1990 + k) for k in range(5)], [Q(1700000000 + 60 * k) for k in range(6)]]
    ys = [[Q(v) for v in "12.5 15.1 17.4 20.2 22.4".split()],
          [Q(v) for v in "10000.00028 10001.30058 10002.59969 10003.90011 10005.19997".split()],
          [Q(v) for v in "0.01234 0.01301 0.01352 0.01433 0.01488 0.01562".split()],
          [Q(v) for v in "12.500001 15.000002 17.499999 20.000001 22.499998".split()]]
    sets.append(sets[0])
    # far x: the shown a of 6 digits, or b in the x10 form, is no line there
    sets += [[Q(100000 + 7 * k) for k in range(6)], [Q(1000001 + k) for k in range(5)],
             [Q(15000000000 * k) for k in range(1, 6)], [Q(1700000000 + 3600 * k) for k in range(6)]]
    ys += [[Q(v) for v in "3.1 4.25 5.02 6.3 7.14 8.4".split()], ys[0],
           [Q(v) for v in "10 20 30 40 51".split()], [Q(v) for v in "10 10.61 11.25 11.83 12.49 13.1".split()]]
    # x far from 0 against its spread, where b·X+a cancels to fewer digits
    # than the shown 10: 3E9 in half steps (y near 100 and near 3.3E-6),
    # millisecond stamps, x near 1E6 with decimals; then a seeded draw of each.
    half_steps = [Q(3000000000) + Q(k, 2) for k in range(12)]
    stamps = [Q(v) for v in "1700000000123 1700000060456 1700000120789 1700000180012 1700000240345 "
              "1700000300678".split()]
    million = [Q(v) for v in "1000000.4 1000001.84 1000002.15 1000003.35 1000004.02 1000005.62 1000006.11 "
               "1000007.97".split()]
    sets += [half_steps, half_steps, stamps, million]
    ys += [[Q(v) for v in "99.58 102.93 105.98 108.92 109.59 110.73 113.21 114.29 117.91 116.71 117.35 119.92".split()],
           [Q(330000 + 50 * k + (7 * k * k) % 41 - 20, 10**11) for k in range(12)],
           [Q(v) for v in "101.2 103.7 104.9 107.4 108.1 110.6".split()],
           [Q(v) for v in "50.23 52.367 56.285 58.386 60.738 62.552 64.665 68.397".split()]]
    seeded = random.Random(244)
    for x in (half_steps, stamps, million):
        slope = Q(seeded.randint(1, 400), 100) * (Q(1, 10000) if x is stamps else 1)
        sets.append(x)
        ys.append([rounded(100 + slope * (u - x[0]) + Q(seeded.randint(-300, 300), 100), 3) for u in x])
    for mode in (0, 1):
        for x, y in zip(sets, ys):
            _, xbar, ybar, sxx, sxy, _ = line_sums(x, y, [1] * len(x))
            b = sxy / sxx
            a = ybar - b * xbar
            sse = sum((v - a - b * u) ** 2 for u, v in zip(x, y))
            t = mp(b) * mpmath.sqrt(mp(sxx)) / mpmath.sqrt(mp(sse) / (len(x) - 2))
            rows.append(f"{mode}|{','.join(word(v) for v in x)}|{','.join(word(v) for v in y)}|"
                        f"{text(t)} {text(mp(a))} {text(mp(b))}")
    return rows


# --- COPY from the graph screen's result ----------------------------------------

# From the graph of StatGraph1: CALC, then the kind's key(s).
CALC_KEYS = {9: "F1 F2 F1", 25: "F1 F2 F2", 10: "F1 F3", 11: "F1 F4", 12: "F1 F5", 13: "F1 F6 F1", 14: "F1 F6 F2"}


def regression_copy_rows():
    """kind|mode|keys|x|y|model|table: the exact model at each x (40 digits);
    table 1 where the copy is the formula of the shown coefficients (x 1-8)."""
    y = [Q(v) for v in (5, 7, 8, 12, 13, 17, 18, 23)]
    sets = (("small", [Q(k) for k in range(1, 9)]), ("years", [Q(1990 + k) for k in range(8)]),
            ("million", [Q(1000001 + k) for k in range(8)]), ("fives", [Q(7000000005 + 5 * k) for k in range(8)]),
            ("hours", [Q(1700000000 + 3600 * k) for k in range(8)]))
    rows = []
    for kind in (9, 25, 10, 11, 12, 13, 14):
        for name, x in sets:
            model = model_of(kind, x, y, [1] * len(x))
            at = ",".join(text(mp(model(v))) for v in x)
            for mode in (0, 1):
                rows.append(f"{kind}|{mode}|{CALC_KEYS[kind]}|{','.join(word(v) for v in x)}|"
                            f"{','.join(word(v) for v in y)}|{at}|{int(name == 'small')}")
    return rows


def write(folder, name, rows, what):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(f"# Generated by tools/ref/gen_line_models.py ({what}).\n")
        out.write("\n".join(rows) + "\n")


def main():
    folder = sys.argv[1]
    write(folder, "statcalc/linreg_t_near_line.csv", near_line_tests(), "fractions, mpmath 40 digits")
    write(folder, "statcalc/line_residuals.csv", residuals(), "fractions, mpmath 40 digits")
    write(folder, "statgraph/line_trace.csv", trace_rows(), "fractions, mpmath 40 digits")
    write(folder, "stat/linreg_copy.csv", copy_rows(), "fractions, mpmath 40 digits")
    write(folder, "statgraph/regression_copy.csv", regression_copy_rows(), "fractions, mpmath 40 digits")


if __name__ == "__main__":
    main()
