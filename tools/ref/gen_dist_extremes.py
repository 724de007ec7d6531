#!/usr/bin/env python3
"""Writes tests/data/statcalc/dist_extremes.csv: the continuous and
discrete distributions at their largest sizes and in their far tails. The
chi-square and F inverses of areas near 1, F and t at degrees of freedom to
1E7 and F beyond x = 1E10, the binomial past 1E6 trials (its probability to
1E21 and, for n up to 12, every value that is a short decimal exactly),
test p-values at a million observations and the hypergeometric at
populations of 2491 and 3000 with its inverses near Area 1. mpmath at 60
digits (Debian python3-mpmath, BSD licence: the incomplete beta function by
its own continued fraction, so that no parameter is too large) and exact
fractions; run once, ctest only reads the table
(tests/statcalc/check_tests_intervals.py).

usage: gen_dist_extremes.py OUT.csv
"""
import sys
from fractions import Fraction as Q
from math import comb

import mpmath

mpmath.mp.dps = 60
mp = mpmath.mpf
rows = []


def text(v):
    if isinstance(v, Q):
        v = mp(v.numerator) / v.denominator
    return mpmath.nstr(mp(v), 20, min_fixed=-5, max_fixed=5, strip_zeros=False)


def row(line, want="", tol=""):
    # a row without expectations now and then: the checker splits the table
    # into parts at such rows; a value below 1E-99 is 0 on the calculator
    if want and abs(mp(want.split("=")[1])) < mp("1E-99"):
        want, tol = f"{want.split('=')[0]}=0", f"{tol.split(':')[0]}:abs:0"
    if want and len(rows) % 8 == 7:
        rows.append("list 9 L 1 0||")
    rows.append(f"{line}|{want}|{tol}")


def beta_pair(a, b, x, mirrored=False):
    """(I_x(a, b), 1 - I_x(a, b)), the side where the continued fraction
    converges formed directly."""
    a, b, x = mp(a), mp(b), mp(x)
    if x <= 0:
        return mp(0), mp(1)
    if x >= 1:
        return mp(1), mp(0)
    if x >= (a + 1) / (a + b + 2) and not mirrored:
        upper, lower = beta_pair(b, a, 1 - x, True)
        return lower, upper
    tiny = mp("1E-300")
    qab, qap, qam = a + b, a + 1, a - 1
    c, d = mp(1), 1 - qab * x / qap
    d = 1 / (d if abs(d) > tiny else tiny)
    h = d
    for m in range(1, 10**7):
        m2 = 2 * m
        aa = m * (b - m) * x / ((qam + m2) * (a + m2))
        d = 1 + aa * d
        d = 1 / (d if abs(d) > tiny else tiny)
        c = 1 + aa / c
        c = c if abs(c) > tiny else tiny
        h *= d * c
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2))
        d = 1 + aa * d
        d = 1 / (d if abs(d) > tiny else tiny)
        c = 1 + aa / c
        c = c if abs(c) > tiny else tiny
        step = d * c
        h *= step
        if abs(step - 1) < mp("1E-55"):
            break
    lw = a * mpmath.log(x) + b * mpmath.log1p(-x) - (mpmath.loggamma(a) + mpmath.loggamma(b) - mpmath.loggamma(a + b))
    v = mpmath.exp(lw) * h / a
    return v, 1 - v


def t_upper(t, nu):
    t, nu = mp(t), mp(nu)
    half = beta_pair(nu / 2, mp(1) / 2, nu / (nu + t * t))[0] / 2
    return half if t >= 0 else 1 - half


def f_pair(x, n, d):
    """(P(F <= x), P(F > x))."""
    n, d, x = mp(n), mp(d), mp(x)
    upper, lower = beta_pair(d / 2, n / 2, d / (d + n * x))
    return lower, upper


def chi_lower(x, df):
    return mpmath.gammainc(mp(df) / 2, 0, mp(x) / 2, regularized=True)


def invert_up(lower, target, lo, hi):
    """x with lower(x) = target (lower increasing), by bisection on log x."""
    lo, hi = mpmath.log(lo), mpmath.log(hi)
    for _ in range(230):
        mid = (lo + hi) / 2
        if lower(mpmath.exp(mid)) < target:
            lo = mid
        else:
            hi = mid
    return mpmath.exp((lo + hi) / 2)


def near_one():
    for k in (3, 6, 9, 12, 14):
        area = "0." + "9" * k
        rest = mp(10) ** -k
        for df in (1, 2, 10, 100, 2000):
            x = invert_up(lambda v: chi_lower(v, df), rest, mp("1E-40"), mp(10) ** 5)
            row(f"dist invchicd Area={area} df={df}", f"xInv={text(x)}", "xInv:rel:1E-10")
        for n, d in ((1, 1), (3, 2), (5, 10), (100, 2000), (2000, 1)):
            x = invert_up(lambda v: f_pair(v, n, d)[0], rest, mp("1E-40"), mp(10) ** 5)
            row(f"dist invfcd Area={area} n:df={n} d:df={d}", f"xInv={text(x)}", "xInv:rel:1E-10")


def f_large():
    for line_x, n, d in (("1.01", 5, 1000000), ("1.082443411", 2683, 1837214), ("1.02", 10000, 10000),
                         ("1.001", 2000000, 2000000), ("0.995", 100000, 2000000), ("1.3", 2000000, 50)):
        lower, upper = f_pair(mp(line_x), n, d)
        row(f"dist fcd Lower=0 Upper={line_x} n:df={n} d:df={d}", f"p={text(lower)}", "p:rel:1E-12")
        row(f"dist fcd Lower={line_x} Upper=9.99E99 n:df={n} d:df={d}", f"p={text(upper)}", "p:rel:1E-10")
    # far upper tails, down to 2E-23, and beyond x = 1E10
    for x, n, d in (("1.2", 10000, 10000), ("1.015", 2000000, 2000000), ("1.025", 1000000, 1000000),
                    ("1E10", 1, 1), ("2.5E12", 3, 7), ("1.223741983E11", 100, 1), ("1E40", 20000, 3)):
        row(f"dist fcd Lower={x} Upper=9.99E99 n:df={n} d:df={d}", f"p={text(f_pair(mp(x), n, d)[1])}",
            "p:rel:1E-10")
    for x, n, d in (("1E10", 1, 1), ("1.223741983E11", 100, 1), ("1.082443411", 2683, 1837214),
                    ("1.01", 10000, 10000), ("0.999", 2000000, 2000000), ("1", 5000000000, 9000000000),
                    ("2.5E12", 3, 7), ("1E60", 2, 2)):
        n_, d_, x_ = mp(n), mp(d), mp(x)
        l = (n_ / 2) * mpmath.log(n_ / d_) + (n_ / 2 - 1) * mpmath.log(x_) - (n_ + d_) / 2 * mpmath.log1p(n_ * x_ / d_)
        l -= mpmath.loggamma(n_ / 2) + mpmath.loggamma(d_ / 2) - mpmath.loggamma((n_ + d_) / 2)
        row(f"dist fpd x={x} n:df={n} d:df={d}", f"density={text(mpmath.exp(l))}", "density:rel:1E-12")
    for area, n, d in (("0.05", 20000, 20000), ("0.5", 2000000, 2000000), ("1E-10", 200000, 2000000),
                       ("0.999", 20000, 100)):
        a = mp(area)
        x = invert_up(lambda v: f_pair(v, n, d)[0], 1 - a, mp("0.5"), mp(2) if n > 10000 and d > 10000 else 10)
        row(f"dist invfcd Area={area} n:df={n} d:df={d}", f"xInv={text(x)}", "xInv:rel:1E-10")


def t_large():
    cases = [("-1", "2", "1999999.5"), ("10", "9.99E99", "2000000"), ("-2", "1.5", "500"), ("0.3", "4", "500.5"),
             ("-3", "3", "1000"), ("1.96", "9.99E99", "12345.5"), ("-9.99E99", "-4", "100000"),
             ("6", "9.99E99", "2000000.5"), ("17.4", "9.99E99", "10000000"), ("-0.5", "0.7", "10000000"),
             ("16", "9.99E99", "600.5")]
    for lo, up, nu in cases:
        p = (t_upper(mp(lo), nu) if lo != "-9.99E99" else 1) - (t_upper(mp(up), nu) if up != "9.99E99" else 0)
        kind = "rel:1E-10" if p < mp("0.01") else "rel:1E-12"
        row(f"dist tcd Lower={lo} Upper={up} df={nu}", f"p={text(p)}", f"p:{kind}")
    for area, nu in (("0.05", "600.5"), ("1E-10", "10000"), ("0.999999", "2500000"), ("1E-30", "2500000"),
                     ("0.3", "123456.5")):
        a = mp(area)
        x = invert_up(lambda v: 1 - t_upper(v, nu), 1 - a, mp("1E-3"), 100) if a < mp("0.5") else -invert_up(
            lambda v: 1 - t_upper(v, nu), a, mp("1E-3"), 100)
        row(f"dist invtcd Area={area} df={nu}", f"xInv={text(x)}", "xInv:rel:1E-10")


def whole(v):
    """A whole number as the probe reads it: E notation from 1E15 on."""
    if v < 10**15:
        return str(v)
    digits = str(v).rstrip("0")
    return f"{digits[0]}.{digits[1:]}E{len(str(v)) - 1}" if len(digits) > 1 else f"{digits}E{len(str(v)) - 1}"


def binomial_pd(k, n, p):
    with mpmath.workdps(90):
        n, k, p = mp(n), mp(k), mp(p)
        l = mpmath.loggamma(n + 1) - mpmath.loggamma(k + 1) - mpmath.loggamma(n - k + 1)
        return mpmath.exp(l + k * mpmath.log(p) + (n - k) * mpmath.log1p(-p))


def binomial_cd(k, n, p):
    """(P(X <= k), P(X > k)) as I_{1-p}(n - k, k + 1)."""
    return beta_pair(n - k, k + 1, 1 - mp(p))


def binomial_large():
    row("dist binomialcd Lower=0 x=500000 Numtrial=1000001 p=0.5", "result=0.5", "result:rel:1E-12")
    for n, p in ((1000001, "0.5"), (3000000, "0.3"), (10000000, "0.001"), (100000000, "0.7"), (1000000000, "0.5")):
        mean, sd = mp(n) * mp(p), mpmath.sqrt(mp(n) * mp(p) * (1 - mp(p)))
        for z in (-7, -1, 0, 2, 7):
            k = int(mean + z * sd)
            below, above = binomial_cd(k, n, p)
            kind = "rel:1E-10" if min(below, above) < mp("0.01") else "rel:1E-12"
            row(f"dist binomialcd Lower=0 x={k} Numtrial={n} p={p}", f"result={text(below)}", f"result:{kind}")
            row(f"dist binomialcd Lower={k + 1} x={n} Numtrial={n} p={p}", f"result={text(above)}", f"result:{kind}")
    for k, n, p in ((3 * 10**20, 10**21, "0.3"), (5000, 10000000, "0.0005"),
                    (499999000, 1000000000, "0.5"), (123456789, 987654321, "0.125"), (3, 10**15, "1E-15"),
                    (100000000000123, 200000000000000, "0.5"), (12, 1000000, "1E-5")):
        row(f"dist binomialpd x={whole(k)} Numtrial={whole(n)} p={p}", f"result={text(binomial_pd(k, n, p))}",
            "result:rel:1E-12")
    for n, p in ((3000000, "0.3"), (10000000, "0.5")):
        for area in ("1E-6", "0.3", "0.5", "0.99", "0.999999"):
            a = mp(area)
            lo, hi = 0, n
            while lo < hi:
                mid = (lo + hi) // 2
                if binomial_cd(mid, n, p)[0] >= a:
                    hi = mid
                else:
                    lo = mid + 1
            assert abs(binomial_cd(lo, n, p)[0] - a) > mp("1E-12") and abs(binomial_cd(lo - 1, n, p)[0] - a) > mp(
                "1E-12")
            row(f"dist invbinomialcd Area={area} Numtrial={n} p={p}", f"result={lo}", "result:abs:0")


def short_decimal(v):
    """v as decimal text when it has at most 11 significant digits."""
    d, twos, fives = v.denominator, 0, 0
    while d % 2 == 0:
        d, twos = d // 2, twos + 1
    while d % 5 == 0:
        d, fives = d // 5, fives + 1
    if d != 1:
        return None
    scale = max(twos, fives)
    digits = str(v.numerator * 10**scale // v.denominator).strip("0")
    if len(digits) > 11:
        return None
    return text(v)


def binomial_short():
    for p, w in ((Q(1, 2), "0.5"), (Q(1, 10), "0.1"), (Q(1, 4), "0.25"), (Q(1, 5), "0.2"), (Q(3, 10), "0.3"),
                 (Q(3, 4), "0.75")):
        for n in range(1, 13):
            for k in range(n + 1):
                v = short_decimal(comb(n, k) * p**k * (1 - p) ** (n - k))
                if v:
                    row(f"dist binomialpd x={k} Numtrial={n} p={w}", f"result={v}", "result:abs:0")


def test_p_values():
    for n, sx1 in ((200000, "1.004"), (1000000, "1.001"), (1000000, "0.9985")):
        f = mp(sx1) ** 2
        lower, upper = f_pair(f, n - 1, n - 1)
        row(f"test twof cond=1 sx1={sx1} sx2=1 n1={n} n2={n}", f"p={text(lower)}", "p:rel:1E-10")
        row(f"test twof cond=2 sx1={sx1} sx2=1 n1={n} n2={n}", f"p={text(upper)}", "p:rel:1E-10")
        row(f"test twof cond=0 sx1={sx1} sx2=1 n1={n} n2={n}", f"p={text(2 * min(lower, upper))}", "p:rel:1E-10")
    for n, xbar in ((1000000, "0.001"), (3000000, "0.004"), (3000000, "-0.0011")):
        t = mp(xbar) * mpmath.sqrt(n)
        row(f"test onet cond=0 mu0=0 xbar={xbar} sx=1 n={n}", f"p={text(2 * t_upper(abs(t), n - 1))}", "p:rel:1E-10")
        row(f"test onet cond=2 mu0=0 xbar={xbar} sx=1 n={n}", f"p={text(t_upper(t, n - 1))}", "p:rel:1E-10")


def hypergeo_terms(n, m, big_n):
    total = comb(big_n, n)
    return {k: Q(comb(m, k) * comb(big_n - m, n - k), total) for k in range(0, min(n, m) + 1)
            if n - k <= big_n - m}


def hypergeo():
    for n, m, big_n in ((1462, 1391, 2491), (300, 700, 3000), (1500, 1500, 3000)):
        terms = hypergeo_terms(n, m, big_n)
        lo, hi = min(terms), max(terms)
        row(f"dist hypergeocd Lower={lo} x={hi} n={n} M={m} N={big_n}", "result=1", "result:rel:1E-12")
        mean = Q(n * m, big_n)
        for k in sorted({lo, lo + 1, int(mean) - 40, int(mean), int(mean) + 25, hi - 1, hi}):
            if k not in terms:
                continue
            row(f"dist hypergeopd x={k} n={n} M={m} N={big_n}", f"result={text(terms[k])}", "result:rel:1E-12")
            below = sum(v for j, v in terms.items() if j <= k)
            kind = "rel:1E-10" if min(below, 1 - below) < Q(1, 100) else "rel:1E-12"
            if below:
                row(f"dist hypergeocd Lower=0 x={k} n={n} M={m} N={big_n}", f"result={text(below)}", f"result:{kind}")
            if below < 1:
                row(f"dist hypergeocd Lower={k + 1} x={n} n={n} M={m} N={big_n}", f"result={text(1 - below)}",
                    f"result:{kind}")
        for area in ("0.999999999995", "0.99999999999", "0.9999", "0.5000001", "0.5", "0.01", "1E-12"):
            a, c = Q(area), Q(0)
            for k in sorted(terms):
                c += terms[k]
                if c >= a:
                    break
            row(f"dist invhypergeocd Area={area} n={n} M={m} N={big_n}", f"result={k}", "result:abs:0")


def main():
    near_one()
    f_large()
    t_large()
    binomial_large()
    binomial_short()
    test_p_values()
    hypergeo()
    with open(sys.argv[1], "w") as out:
        out.write("# Generated by tools/ref/gen_dist_extremes.py (mpmath, 60 digits; fractions).\n")
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
