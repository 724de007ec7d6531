#!/usr/bin/env python3
"""Writes tests/data/statcalc/accuracy.csv: the distributions at large mean
and degrees of freedom, far tails and their inverses, test p-values down to
1E-44, inverse normals of areas to 1E-99, and the discrete inverses at
cumulative probabilities that are exact decimals. mpmath at 40 digits
(Debian python3-mpmath, BSD licence) and exact fractions; run once, ctest
only reads the table (tests/statcalc/check_tests_intervals.py).

usage: gen_accuracy.py OUT.csv
"""
import sys
from fractions import Fraction as Q
from math import comb

import mpmath

mpmath.mp.dps = 40
rows = []


def mp(v):
    if isinstance(v, Q):
        return mpmath.mpf(v.numerator) / v.denominator
    return mpmath.mpf(v)


def text(v):
    return mpmath.nstr(mp(v), 20, min_fixed=-5, max_fixed=5, strip_zeros=False)


def row(line, want="", tol=""):
    # a row without expectations now and then: the checker splits the table
    # into parts at such rows
    if want and len(rows) % 25 == 24:
        rows.append("list 9 L 1 0||")
    rows.append(f"{line}|{want}|{tol}")


def poisson_sum(k, mu, upper):
    """P(X <= k) or, with upper, P(X > k) for X Poisson with mean mu: the
    terms summed away from k until they no longer count."""
    mu = mp(mu)
    j = k + 1 if upper else k
    term = mpmath.exp(j * mpmath.log(mu) - mu - mpmath.loggamma(j + 1))
    total = term
    while term > total * mp("1E-30") and j >= 0:
        if upper:
            term *= mu / (j + 1)
            j += 1
        else:
            term *= j / mu
            j -= 1
        total += term
    return total


def gamma_p(a, x):
    """P(a, x); whole a from 1000 on as a Poisson tail, where mpmath's own
    series does not converge."""
    if a == int(a) and a >= 1000:
        a = int(a)
        return poisson_sum(a - 1, x, True) if a - 1 >= x else 1 - poisson_sum(a - 1, x, False)
    return mpmath.gammainc(a, 0, x, regularized=True)


def gamma_q(a, x):
    if a == int(a) and a >= 1000:
        a = int(a)
        return poisson_sum(a - 1, x, False) if a - 1 < x else 1 - poisson_sum(a - 1, x, True)
    return mpmath.gammainc(a, x, mpmath.inf, regularized=True)


def t_upper(t, nu):
    t, nu = mp(t), mp(nu)
    half = mpmath.betainc(nu / 2, mp(1) / 2, 0, nu / (nu + t * t), regularized=True) / 2
    return half if t >= 0 else 1 - half


def f_upper(x, n, d):
    n, d, x = mp(n), mp(d), mp(x)
    return mpmath.betainc(d / 2, n / 2, 0, d / (d + n * x), regularized=True)


def invert(tail, area, lo, hi):
    """x with tail(x) = area, by bisection on log(x) (tail decreasing)."""
    lo, hi = mpmath.log(lo), mpmath.log(hi)
    for _ in range(100):
        mid = (lo + hi) / 2
        if tail(mpmath.exp(mid)) > area:
            lo = mid
        else:
            hi = mid
    return mpmath.exp((lo + hi) / 2)


def large_mean():
    for mu in (10**3, 10**4, 10**5, 10**6, 10**7):
        sd = mpmath.sqrt(mu)
        for k in (mu, int(mu - 3 * sd), int(mu + 3 * sd)):
            row(f"dist poissoncd Lower=0 x={k} mu={mu}", f"result={text(gamma_q(k + 1, mu))}", "result:rel:1E-12")
            row(f"dist poissoncd Lower={k} x=1E10 mu={mu}", f"result={text(gamma_p(k, mu))}", "result:rel:1E-12")
    for df in (2000, 10**4, 10**5, 10**6, 10**7):
        sd = mpmath.sqrt(2 * df)
        for x in (df, int(df - 3 * sd), int(df + 3 * sd)):
            row(f"dist chicd Lower=0 Upper={x} df={df}", f"p={text(gamma_p(mp(df) / 2, mp(x) / 2))}", "p:rel:1E-12")
            row(f"dist chicd Lower={x} Upper=9.99E99 df={df}", f"p={text(gamma_q(mp(df) / 2, mp(x) / 2))}",
                "p:rel:1E-12")
    for mu in (10**5, 10**7):
        for k in (mu, int(mu + 3 * mpmath.sqrt(mu))):
            pd = mpmath.exp(k * mpmath.log(mu) - mu - mpmath.loggamma(k + 1))
            row(f"dist poissonpd x={k} mu={mu}", f"result={text(pd)}", "result:rel:1E-12")
            h, y = mp(mu) / 2, mp(k)
            chi = mpmath.exp(-h * mpmath.log(2) + (h - 1) * mpmath.log(y) - y / 2 - mpmath.loggamma(h))
            row(f"dist chipd x={k} df={mu}", f"density={text(chi)}", "density:rel:1E-12")
    for df in (20000, 2000000):
        x = invert(lambda v: gamma_q(mp(df) / 2, v / 2), mp("0.25"), df / 2, df * 2)
        row(f"dist invchicd Area=0.25 df={df}", f"xInv={text(x)}", "xInv:rel:1E-12")
    for mu in ("10000", "74104.062", "1000000"):
        k = int(mpmath.floor(mp(mu) + mp("0.6744897501960817") * mpmath.sqrt(mp(mu))))
        while gamma_q(k + 1, mp(mu)) < mp("0.75"):
            k += 1
        while k > 0 and gamma_q(k, mp(mu)) >= mp("0.75"):
            k -= 1
        row(f"dist invpoissoncd Area=0.75 mu={mu}", f"result={k}", "result:abs:0")


def far_tails():
    cases = [
        ("dist tcd Lower=-24.66714493 Upper=-9.076845851 df=27", "p", t_upper(mp("9.076845851"), 27) -
         t_upper(mp("24.66714493"), 27)),
        ("dist tcd Lower=9.5 Upper=9.99E99 df=27", "p", t_upper(mp("9.5"), 27)),
        ("dist tcd Lower=12 Upper=9.99E99 df=7.5", "p", t_upper(12, mp("7.5"))),
        ("dist chicd Lower=200 Upper=9.99E99 df=10", "p", gamma_q(5, 100)),
        ("dist chicd Lower=3000 Upper=9.99E99 df=2000", "p", gamma_q(1000, 1500)),
        ("dist fcd Lower=60 Upper=9.99E99 n:df=5 d:df=30", "p", f_upper(60, 5, 30)),
        ("dist poissoncd Lower=60 x=1E10 mu=10", "result", gamma_p(60, 10)),
        ("dist poissoncd Lower=1200 x=1E10 mu=1000", "result", gamma_p(1200, 1000)),
        ("dist binomialcd Lower=45 x=50 Numtrial=50 p=0.3", "result",
         sum(comb(50, k) * Q(3, 10) ** k * Q(7, 10) ** (50 - k) for k in range(45, 51))),
        ("dist geocd Lower=40 x=50 p=0.5", "result", Q(1, 2) ** 39 - Q(1, 2) ** 50),
    ]
    for line, name, want in cases:
        row(line, f"{name}={text(want)}", f"{name}:rel:1E-10")
    inverses = [("t", "1.306578198E-18", 124), ("t", "1E-99", 1), ("t", "1E-40", 5), ("t", "1E-60", 30),
                ("t", "1E-80", 10), ("t", "1E-25", 499), ("chi", "1.053415806E-18", 8), ("chi", "1E-50", 3),
                ("chi", "1E-99", 100), ("chi", "1E-30", 2000), ("f", "1E-20", (5, 10)), ("f", "1E-40", (3, 3)),
                ("f", "1E-60", (10, 20))]
    for kind, area, df in inverses:
        a = mp(area)
        if kind == "t":
            x = invert(lambda v: t_upper(v, df), a, 1, mp("1E100"))
            row(f"dist invtcd Area={area} df={df}", f"xInv={text(x)}", "xInv:rel:1E-10")
        elif kind == "chi":
            x = invert(lambda v: gamma_q(mp(df) / 2, v / 2), a, 1, mp("1E6"))
            row(f"dist invchicd Area={area} df={df}", f"xInv={text(x)}", "xInv:rel:1E-10")
        else:
            x = invert(lambda v: f_upper(v, *df), a, 1, mp("1E80"))
            row(f"dist invfcd Area={area} n:df={df[0]} d:df={df[1]}", f"xInv={text(x)}", "xInv:rel:1E-10")


def small_p_values():
    t = mp("2.5") * mpmath.sqrt(24)
    row("test onet cond=0 mu0=0 xbar=2.5 sx=1 n=24", f"p={text(2 * t_upper(t, 23))}", "p:rel:1E-10")
    # Welch: se^2 = 9/30 + 16/30, df by Welch-Satterthwaite
    v1, v2 = mp(9) / 30, mp(16) / 30
    t = 10 / mpmath.sqrt(v1 + v2)
    df = (v1 + v2) ** 2 / (v1 ** 2 / 29 + v2 ** 2 / 29)
    row("test twot cond=0 pooled=0 xbar1=10 xbar2=0 sx1=3 sx2=4 n1=30 n2=30", f"p={text(2 * t_upper(t, df))}",
        "p:rel:1E-10")
    row("test twot cond=1 pooled=1 xbar1=0 xbar2=10 sx1=3 sx2=4 n1=30 n2=30",
        f"p={text(t_upper(10 / mpmath.sqrt((mp(9) + 16) / 2 * (mp(2) / 30)), 58))}", "p:rel:1E-10")
    z = 3 / mpmath.sqrt(mp("0.2"))
    row("test twoz cond=0 sigma1=1 sigma2=1 xbar1=3 xbar2=0 n1=10 n2=10", f"p={text(mpmath.erfc(z / mpmath.sqrt(2)))}",
        "p:rel:1E-10")
    p1, p2, pp = mp("0.9"), mp("0.1"), mp("0.5")
    z = (p1 - p2) / mpmath.sqrt(pp * (1 - pp) * (mp(2) / 100))
    row("test twoprop cond=0 x1=90 x2=10 n1=100 n2=100", f"p={text(mpmath.erfc(z / mpmath.sqrt(2)))}", "p:rel:1E-10")
    xs = list(range(1, 11))
    ys = [Q(2 * x) + Q((-1) ** x, 10) for x in xs]
    n = len(xs)
    xbar, ybar = Q(sum(xs), n), sum(ys) / n
    sxx = sum((x - xbar) ** 2 for x in xs)
    syy = sum((y - ybar) ** 2 for y in ys)
    sxy = sum((x - xbar) * (y - ybar) for x, y in zip(xs, ys))
    r = mp(sxy) / mpmath.sqrt(mp(sxx) * mp(syy))
    t = r * mpmath.sqrt(n - 2) / mpmath.sqrt(1 - r * r)
    row("list 1 L 10 " + " ".join(map(str, xs)))
    row("list 2 L 10 " + " ".join(str(float(y)) for y in ys))
    row("test linregt cond=0 x=1 y=2", f"p={text(2 * t_upper(t, n - 2))}", "p:rel:1E-10")
    row("mat 1 M 2x2 100 1 1 100")
    m = [[100, 1], [1, 100]]
    chi2 = sum((Q(m[i][j]) - Q(101 * 101, 202)) ** 2 / Q(101 * 101, 202) for i in range(2) for j in range(2))
    row("test chi2 mat=1", f"p={text(gamma_q(mp(1) / 2, mp(chi2) / 2))}", "p:rel:1E-10")
    row("list 3 L 3 60 0 0")
    row("list 4 L 3 10 25 25")
    gof = Q(50 ** 2, 10) + 25 + 25
    row("test gof obs=3 exp=4 df=2", f"p={text(gamma_q(1, mp(gof) / 2))}", "p:rel:1E-10")
    row("test twof cond=0 sx1=10 sx2=1 n1=20 n2=20", f"p={text(2 * f_upper(100, 19, 19))}", "p:rel:1E-10")


def inverse_normal():
    from mpmath import erfc, sqrt
    def left(a):
        return invert(lambda v: erfc(v / sqrt(2)) / 2, mp(a), mp("1E-3"), 100)
    for area in ("1E-10", "1E-20", "1E-35", "1E-50", "1E-75", "1E-99"):
        row(f"dist invnormcd Area={area} tail=-1", f"x1InvN={text(-left(area))}", "x1InvN:rel:1E-10")
    for area in ("1E-40", "1E-99"):
        row(f"dist invnormcd Area={area} tail=1 sigma=1 mu=0", f"x1InvN={text(left(area))}", "x1InvN:rel:1E-10")
    row("dist invnormcd Area=1E-60 tail=-1 sigma=2 mu=3", f"x1InvN={text(3 - 2 * left('1E-60'))}", "x1InvN:rel:1E-10")


def short_decimal(v):
    """v as decimal text when it has at most 11 significant digits."""
    d = v.denominator
    twos = fives = 0
    while d % 2 == 0:
        d //= 2
        twos += 1
    while d % 5 == 0:
        d //= 5
        fives += 1
    if d != 1:
        return None
    scale = max(twos, fives)
    digits = str(v.numerator * 10 ** scale // v.denominator).lstrip("0")
    if len(digits.rstrip("0")) > 11:
        return None
    return mpmath.nstr(mp(v.numerator) / v.denominator, 15)


def exact_inverses():
    probs = [Q(1, 2), Q(1, 4), Q(1, 5), Q(2, 5), Q(1, 10), Q(3, 10), Q(3, 4), Q(3, 5)]
    words = ["0.5", "0.25", "0.2", "0.4", "0.1", "0.3", "0.75", "0.6"]
    for n in range(1, 11):
        for p, w in zip(probs, words):
            c = Q(0)
            for x in range(n):
                c += comb(n, x) * p ** x * (1 - p) ** (n - x)
                area = short_decimal(c)
                if area:
                    row(f"dist invbinomialcd Area={area} Numtrial={n} p={w}", f"result={x}", "result:abs:0")
    for p, w in zip(probs, words):
        for x in range(1, 16):
            area = short_decimal(1 - (1 - p) ** x)
            if area:
                row(f"dist invgeocd Area={area} p={w}", f"result={x}", "result:abs:0")
    for big_n in range(2, 11):
        for m in range(1, big_n):
            for n in range(1, big_n):
                c = Q(0)
                for x in range(0, min(n, m)):
                    c += Q(comb(m, x) * comb(big_n - m, n - x), comb(big_n, n))
                    area = short_decimal(c)
                    if area and c < 1 and c > 0 and (big_n + m + n) % 3 == 0:
                        row(f"dist invhypergeocd Area={area} n={n} M={m} N={big_n}", f"result={x}", "result:abs:0")


def main():
    large_mean()
    far_tails()
    small_p_values()
    inverse_normal()
    exact_inverses()
    with open(sys.argv[1], "w") as out:
        out.write("# Generated by tools/ref/gen_accuracy.py (mpmath, 40 digits; fractions).\n")
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
