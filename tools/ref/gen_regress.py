#!/usr/bin/env python3
"""Writes tests/data/statcalc/regress.csv: reference results of the least-
squares regressions and the quartiles, computed exactly with Python's
fractions (and mpmath at 40 digits for square roots and logarithms; Debian
python3-mpmath, BSD licence). Run once; the file is committed and ctest only
reads it.

Rows, fields separated by ';', lists by spaces:
  reg;KIND;x;y;f;expected;tolerances
      KIND a RegressionKind; f empty for none; expected the values of the
      result list that are checked (index=value), tolerances index=absolute
      tolerance for each.
  q;RULE;data;freq;q1;q3
      RULE 0 Std, 1 OnData; freq empty for none.
"""
import random
import sys
from fractions import Fraction as F

import mpmath

mpmath.mp.dps = 40
rng = random.Random(20261213)


def mp(q):
    return mpmath.mpf(q.numerator) / q.denominator if isinstance(q, F) else mpmath.mpf(q)


def dec(v, places):
    return F(round(v * 10**places), 10**places)


def text(q):
    """A value as decimal text with 25 significant digits."""
    return mpmath.nstr(mp(q), 25,
                       min_fixed=-5, max_fixed=5, strip_zeros=True)


def words(values):
    return " ".join(str(v) if isinstance(v, F) and v.denominator == 1 else dec_text(v) for v in values)


def dec_text(q):
    # data are short decimals: print them exactly
    s = "%.6f" % (q.numerator / q.denominator)
    if F(s) != q:
        raise ValueError(q)
    return s.rstrip("0").rstrip(".")


def line_fit(xs, ys, fs):
    n = sum(fs)
    sx = sum(f * x for x, f in zip(xs, fs))
    sy = sum(f * y for y, f in zip(ys, fs))
    cxy = n * sum(f * x * y for x, y, f in zip(xs, ys, fs)) - sx * sy
    cxx = n * sum(f * x * x for x, f in zip(xs, fs)) - sx * sx
    cyy = n * sum(f * y * y for y, f in zip(ys, fs)) - sy * sy
    slope = cxy / cxx
    intercept = (sy - slope * sx) / n
    r = mp(cxy) / mpmath.sqrt(mp(cxx * cyy))
    return slope, intercept, r, cxy * cxy / (cxx * cyy), sx / n, sy / n


def solve(m, r):
    """Gaussian elimination on fractions."""
    n = len(r)
    a = [row[:] + [r[i]] for i, row in enumerate(m)]
    for c in range(n):
        p = next(i for i in range(c, n) if a[i][c] != 0)
        a[c], a[p] = a[p], a[c]
        for i in range(n):
            if i != c and a[i][c] != 0:
                k = a[i][c] / a[c][c]
                a[i] = [u - k * v for u, v in zip(a[i], a[c])]
    return [a[i][n] / a[i][i] for i in range(n)]


def poly_fit(xs, ys, fs, d):
    s = [sum(f * x**k for x, f in zip(xs, fs)) for k in range(2 * d + 1)]
    t = [sum(f * x**k * y for x, y, f in zip(xs, ys, fs)) for k in range(d + 1)]
    m = [[s[2 * d - i - j] for j in range(d + 1)] for i in range(d + 1)]
    return solve(m, [t[d - i] for i in range(d + 1)])


def random_freqs(n):
    while True:
        fs = [F(rng.randint(0, 3)) for _ in range(n)]
        if sum(1 for f in fs if f > 0) >= 3:
            return fs


rows = []


def reg_row(kind, xs, ys, fs, expected, tolerances):
    exp = " ".join("%d=%s" % (i, text(v)) for i, v in expected)
    tol = " ".join("%d=%s" % (i, mpmath.nstr(t, 3)) for i, t in tolerances)
    rows.append("reg;%d;%s;%s;%s;%s;%s" % (kind, words(xs), words(ys), words(fs) if fs else "", exp, tol))


def linear_cases():
    for k in range(50):
        n = rng.randint(3, 20)
        places = rng.choice([1, 2])
        xs = [dec(rng.uniform(-40, 60), places) for _ in range(n)]
        ys = [dec(rng.uniform(-40, 60), places) for _ in range(n)]
        fs = random_freqs(n) if k % 2 else None
        w = fs or [F(1)] * n
        if len({x for x, f in zip(xs, w) if f > 0}) < 2:
            continue
        slope, intercept, r, r2, mx, my = line_fit(xs, ys, w)
        kind = 9 if k % 4 < 2 else 25
        scale = abs(my) + abs(slope * mx)
        reg_row(kind, xs, ys, fs, [(0, slope), (1, intercept), (5, r), (6, r2)],
                [(0, abs(slope) * mpmath.mpf("1e-12")), (1, mp(scale) * mpmath.mpf("1e-12")),
                 (5, mpmath.mpf("1e-12")), (6, mpmath.mpf("1e-12"))])


def poly_cases():
    for k in range(30):
        n = rng.randint(4, 15)
        xs = [dec(rng.uniform(-20, 30), 1) for _ in range(n)]
        ys = [dec(rng.uniform(-50, 50), 1) for _ in range(n)]
        fs = random_freqs(n) if k % 3 == 0 else None
        w = fs or [F(1)] * n
        if len({x for x, f in zip(xs, w) if f > 0}) < 3:
            continue
        c = poly_fit(xs, ys, w, 2)
        xm = max(abs(x) for x in xs)
        scale = max(abs(c[0]) * xm * xm, abs(c[1]) * xm, abs(c[2]))
        tol = mp(scale) * mpmath.mpf("1e-9")
        reg_row(11, xs, ys, fs, list(enumerate(c)), [(i, tol) for i in range(3)])
    for d, count in ((3, 5), (4, 5)):
        for _ in range(count):
            xs = [F(i) for i in range(1, 11)]
            ys = [dec(rng.uniform(-50, 50), 1) for _ in xs]
            c = poly_fit(xs, ys, [F(1)] * 10, d)
            scale = max(abs(ci) * 10**(d - i) for i, ci in enumerate(c))
            tol = mp(scale) * mpmath.mpf("1e-6")
            reg_row({3: 12, 4: 13}[d], xs, ys, None, list(enumerate(c)),
                    [(i, tol) for i in range(d + 1)])


def transformed_cases():
    for kind in (14, 15, 16, 26):
        for k in range(30):
            n = rng.randint(3, 12)
            xs = [dec(rng.uniform(0.1, 20), 2) for _ in range(n)]
            ys = [dec(rng.uniform(0.1, 50), 2) for _ in range(n)]
            fs = random_freqs(n) if k % 2 else None
            w = fs or [F(1)] * n
            if len({x for x, f in zip(xs, w) if f > 0}) < 2:
                continue
            lx = [mpmath.log(mp(x)) if kind in (14, 16) else mp(x) for x in xs]
            ly = [mpmath.log(mp(y)) if kind != 14 else mp(y) for y in ys]
            nw = sum(w)
            sx = sum(f * x for x, f in zip(lx, w))
            sy = sum(f * y for y, f in zip(ly, w))
            cxy = nw * sum(f * x * y for x, y, f in zip(lx, ly, w)) - sx * sy
            cxx = nw * sum(f * x * x for x, f in zip(lx, w)) - sx * sx
            cyy = nw * sum(f * y * y for y, f in zip(ly, w)) - sy * sy
            s = cxy / cxx
            t = (sy - s * sx) / nw
            r = cxy / mpmath.sqrt(cxx * cyy)
            a, b = {14: (t, s), 15: (mpmath.exp(t), s), 16: (mpmath.exp(t), s), 26: (mpmath.exp(t), mpmath.exp(s))}[kind]
            tol = lambda v: max(1, abs(v)) * mpmath.mpf("1e-10")
            reg_row(kind, xs, ys, fs, [(0, a), (1, b), (5, r), (6, r * r)],
                    [(0, tol(a)), (1, tol(b)), (5, tol(r)), (6, tol(r))])


def quartiles_by_statement(xs):
    x = sorted(xs)
    n = len(x)
    h = n // 2

    def median(v):
        m = len(v)
        return v[m // 2] if m % 2 else (v[m // 2 - 1] + v[m // 2]) / 2

    if n <= 3:
        std = (x[0], x[-1])
    else:
        std = (median(x[:h]), median(x[n - h:]))
    ceil = lambda a, b: -(-a // b)
    on_data = (x[ceil(n, 4) - 1], x[ceil(3 * n, 4) - 1])
    return std, on_data


def q_row(rule, data, freq, q):
    rows.append("q;%d;%s;%s;%s;%s" % (rule, words(data), words(freq) if freq else "", dec_text(q[0]), dec_text(q[1])))


def quartile_cases():
    for n in range(1, 13):
        for _ in range(3):
            data = [dec(rng.uniform(-30, 30), 1) for _ in range(n)]
            std, on_data = quartiles_by_statement(data)
            q_row(0, data, None, std)
            q_row(1, data, None, on_data)
            q_row(0, data, [F(1)] * n, std)
            q_row(1, data, [F(1)] * n, on_data)
    for _ in range(20):
        m = rng.randint(1, 10)
        data = [dec(rng.uniform(-30, 30), 1) for _ in range(m)]
        counts = [F(rng.randint(0, 20)) for _ in range(m)]
        if sum(counts) == 0:
            counts[0] = F(1)
        expanded = [x for x, c in zip(data, counts) for _ in range(int(c))]
        std, on_data = quartiles_by_statement(expanded)
        q_row(0, data, counts, std)
        q_row(1, data, counts, on_data)


linear_cases()
poly_cases()
transformed_cases()
quartile_cases()
out = sys.argv[1] if len(sys.argv) > 1 else "tests/data/statcalc/regress.csv"
with open(out, "w", encoding="utf-8") as f:
    f.write("\n".join(rows) + "\n")
