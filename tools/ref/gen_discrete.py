#!/usr/bin/env python3
"""Writes tests/data/statcalc/discrete.csv: reference values of the binomial,
hypergeometric and geometric distributions as exact fractions (Python
fractions) and of the Poisson distribution with mpmath at 40 digits (Debian
python3-mpmath, BSD licence), and inverse cases whose Area lies a relative
1E-6 above or below an exact cumulative value. Run once; ctest only reads the
table. Points come from a fixed seed; every p is a short decimal, exact in 15
digits.

Rows (values as decimal text, 20 significant digits):
  binompd,N,P,X,PROB
  binomcd,N,P,LOWER,UPPER,PROB
  hyperpd,X,n,M,N,PROB
  hypercd,LOWER,UPPER,n,M,N,PROB
  geopd,P,X,PROB
  geocd,P,LOWER,UPPER,PROB
  poissonpd,MU,X,PROB
  poissoncd,MU,LOWER,UPPER,PROB
  invbinom,AREA,N,P,X          X the smallest x with P(X <= x) >= AREA
  invpoisson,AREA,MU,X
  invgeo,AREA,P,X
  invhyper,AREA,n,M,N,X

usage: gen_discrete.py OUT.csv
"""
import random
import sys
from fractions import Fraction
from math import comb

import mpmath

mpmath.mp.dps = 40


def text(v):
    if isinstance(v, Fraction):
        v = mpmath.mpf(v.numerator) / v.denominator
    return mpmath.nstr(mpmath.mpf(v), 20, min_fixed=-5, max_fixed=5, strip_zeros=False)


def area_text(v):
    """An Area as the 15-digit decimal the calculator would be given."""
    return mpmath.nstr(mpmath.mpf(v.numerator) / v.denominator if isinstance(v, Fraction) else v, 15)


def short_p(rnd, kind):
    if kind == 0:
        return "0.5"
    if kind == 1:
        return "%.4f" % rnd.uniform(0.0001, 0.1)
    if kind == 2:
        return "%.4f" % rnd.uniform(0.9, 0.9999)
    return "%.6f" % rnd.uniform(0.01, 0.99)


def binom_pmf(n, p, x):
    return comb(n, x) * p ** x * (1 - p) ** (n - x)


def hyper_pmf(x, n, m, N):
    if x < 0 or x > m or n - x < 0 or n - x > N - m:
        return Fraction(0)
    return Fraction(comb(m, x) * comb(N - m, n - x), comb(N, n))


def geo_pmf(p, x):
    return (1 - p) ** (x - 1) * p if x >= 1 else Fraction(0)


def poisson_pmf(mu, x):
    return mpmath.exp(-mu + x * mpmath.log(mu) - mpmath.loggamma(x + 1))


def smallest(cdf, area, start):
    x = start
    while cdf(x) < area:
        x += 1
    return x


def inverse_area(rnd, cdf_at):
    """An exact cumulative value in [1E-4, 1 - 1E-4], nudged by 1E-6."""
    for _ in range(1000):
        x = rnd.randint(0, 60)
        c = cdf_at(x)
        if Fraction(1, 10000) <= c <= 1 - Fraction(1, 10000):
            return Fraction(mpmath.nstr(mpmath.mpf(c.numerator) / c.denominator * (1 + rnd.choice([-1, 1]) * 1e-6), 15))
    return None


def main():
    rnd = random.Random(20261213)
    rows = []
    for k in range(160):
        n = rnd.randint(1, 60)
        ps = short_p(rnd, k % 4)
        p = Fraction(ps)
        x = rnd.randint(0, n)
        rows.append(("binompd", str(n), ps, str(x), text(binom_pmf(n, p, x))))
        lo = rnd.choice([0, rnd.randint(0, n)])
        hi = rnd.randint(lo, n)
        rows.append(("binomcd", str(n), ps, str(lo), str(hi), text(sum(binom_pmf(n, p, j) for j in range(lo, hi + 1)))))
    for _ in range(120):
        N = rnd.randint(1, 40)
        n, m = rnd.randint(0, N), rnd.randint(0, N)
        x = rnd.randint(0, min(n, m))
        rows.append(("hyperpd", str(x), str(n), str(m), str(N), text(hyper_pmf(x, n, m, N))))
        lo = rnd.choice([0, rnd.randint(0, min(n, m))])
        hi = rnd.randint(lo, min(n, m))
        rows.append(("hypercd", str(lo), str(hi), str(n), str(m), str(N),
                     text(sum(hyper_pmf(j, n, m, N) for j in range(lo, hi + 1)))))
    for k in range(80):
        ps = short_p(rnd, k % 4)
        p = Fraction(ps)
        x = rnd.randint(1, 80)
        rows.append(("geopd", ps, str(x), text(geo_pmf(p, x))))
        lo = rnd.choice([0, rnd.randint(1, 40)])
        hi = rnd.randint(max(lo, 1), 80)
        rows.append(("geocd", ps, str(lo), str(hi), text(sum(geo_pmf(p, j) for j in range(max(lo, 1), hi + 1)))))
    for _ in range(80):
        mus = "%.3f" % rnd.uniform(0.05, 200)
        mu = mpmath.mpf(mus)
        x = max(0, int(rnd.gauss(float(mu), 2 * float(mu) ** 0.5 + 1)))
        rows.append(("poissonpd", mus, str(x), text(poisson_pmf(mu, x))))
        lo = rnd.choice([0, max(0, x - rnd.randint(0, 20))])
        hi = x + rnd.randint(0, 20)
        rows.append(("poissoncd", mus, str(lo), str(hi), text(mpmath.fsum(poisson_pmf(mu, j) for j in range(lo, hi + 1)))))
    for k in range(100):
        n = rnd.randint(1, 60)
        ps = short_p(rnd, k % 4)
        p = Fraction(ps)
        cdf = lambda x: sum(binom_pmf(n, p, j) for j in range(0, min(x, n) + 1))
        area = inverse_area(rnd, cdf)
        if area is not None:
            rows.append(("invbinom", area_text(area), str(n), ps, str(smallest(cdf, area, 0))))
    for _ in range(100):
        mus = "%.3f" % rnd.uniform(0.05, 40)
        mu = mpmath.mpf(mus)
        cdf = lambda x: mpmath.fsum(poisson_pmf(mu, j) for j in range(0, x + 1))
        x = rnd.randint(0, int(2 * float(mu)) + 3)
        c = cdf(x)
        if not (1e-4 <= c <= 1 - 1e-4):
            continue
        area = mpmath.mpf(mpmath.nstr(c * (1 + rnd.choice([-1, 1]) * mpmath.mpf("1e-6")), 15))
        rows.append(("invpoisson", mpmath.nstr(area, 15), mus, str(smallest(cdf, area, 0))))
    for k in range(100):
        ps = short_p(rnd, 3 if k % 4 == 2 else k % 4)
        p = Fraction(ps)
        cdf = lambda x: 1 - (1 - p) ** x if x >= 1 else Fraction(0)
        area = inverse_area(rnd, cdf)
        if area is not None:
            rows.append(("invgeo", area_text(area), ps, str(smallest(cdf, area, 1))))
    for _ in range(100):
        N = rnd.randint(2, 40)
        n, m = rnd.randint(1, N), rnd.randint(1, N)
        cdf = lambda x: sum(hyper_pmf(j, n, m, N) for j in range(0, x + 1))
        area = inverse_area(rnd, lambda x: cdf(min(x, n, m)))
        if area is not None:
            rows.append(("invhyper", area_text(area), str(n), str(m), str(N), str(smallest(cdf, area, 0))))
    with open(sys.argv[1], "w") as out:
        out.write("# Generated by tools/ref/gen_discrete.py (fractions; Poisson mpmath, 40 digits).\n")
        for r in rows:
            out.write(",".join(r) + "\n")


if __name__ == "__main__":
    main()
