#!/usr/bin/env python3
"""Writes tests/data/statcalc/t_chi2_f.csv: reference values of the Student-t,
chi-square and F distributions, computed with mpmath at 40 digits (Debian
python3-mpmath, BSD licence). Run once; ctest only reads the table. Points
come from a fixed seed and are 15-digit decimals as the calculator takes them.

Rows (arguments and the value as decimal text, 20 significant digits):
  tcd,NU,LOWER,UPPER,P
  tpd,NU,X,DENSITY
  invt,NU,AREA,X              P(T > X) = AREA
  crit,NU,C,T                 P(-T < T < T) = C
  chicd,DF,LOWER,UPPER,P
  chipd,DF,X,DENSITY
  invchi,DF,AREA,X            P(X2 > X) = AREA
  fcd,N,D,LOWER,UPPER,P
  fpd,N,D,X,DENSITY
  invf,N,D,AREA,X             P(F > X) = AREA

usage: gen_t_chi2_f.py OUT.csv
"""
import random
import sys

import mpmath

mpmath.mp.dps = 40
HALF = mpmath.mpf("0.5")


def text(v):
    return mpmath.nstr(mpmath.mpf(v), 20, min_fixed=-5, max_fixed=5, strip_zeros=False)


def dec(v):
    """A point as the 15-digit decimal the calculator would be given."""
    return mpmath.mpf(mpmath.nstr(mpmath.mpf(v), 15))


def t_upper(t, nu):
    """P(T > t)."""
    if t == 0:
        return HALF
    tail = HALF * mpmath.betainc(nu / 2, HALF, 0, nu / (nu + t * t), regularized=True)
    return tail if t > 0 else 1 - tail


def t_pdf(x, nu):
    return (1 + x * x / nu) ** (-(nu + 1) / 2) / (mpmath.sqrt(nu) * mpmath.beta(nu / 2, HALF))


def chi_cdf(x, df):
    return mpmath.gammainc(df / 2, 0, x / 2, regularized=True) if x > 0 else mpmath.mpf(0)


def chi_pdf(x, df):
    h = df / 2
    return mpmath.exp(-h * mpmath.log(2) + (h - 1) * mpmath.log(x) - x / 2 - mpmath.loggamma(h))


def f_cdf(x, n, d):
    return mpmath.betainc(n / 2, d / 2, 0, n * x / (n * x + d), regularized=True) if x > 0 else mpmath.mpf(0)


def f_pdf(x, n, d):
    return mpmath.exp(n / 2 * mpmath.log(n) + d / 2 * mpmath.log(d) - mpmath.log(mpmath.beta(n / 2, d / 2)) +
                      (n / 2 - 1) * mpmath.log(x) - (n + d) / 2 * mpmath.log(n * x + d))


def upper_inverse(upper, area, hi):
    """x >= 0 with upper(x) = area, upper decreasing, by bisection."""
    lo = mpmath.mpf(0)
    while upper(hi) > area:
        lo, hi = hi, hi * 10
    for _ in range(200):
        mid = (lo + hi) / 2
        if upper(mid) > area:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def main():
    rnd = random.Random(20261213)
    rows = []
    nus = ["1", "2", "3", "5", "10", "30", "2.5", "7.5", "499", "500", "600", "2000000"]
    for nu_text in nus:
        nu = mpmath.mpf(nu_text)
        for _ in range(12):
            a, b = sorted(dec(rnd.uniform(-8, 8)) for _ in range(2))
            rows.append(("tcd", nu_text, text(a), text(b), text(t_upper(a, nu) - t_upper(b, nu))))
        for _ in range(5):
            x = dec(rnd.uniform(-20, 20))
            rows.append(("tpd", nu_text, text(x), text(t_pdf(x, nu))))
    for nu_text in ["1", "2", "3", "5", "10", "30", "2.5", "7.5", "499", "600"]:
        nu = mpmath.mpf(nu_text)
        for _ in range(3):
            area = dec(rnd.uniform(0.001, 0.999))
            rows.append(("invt", nu_text, text(area), text(t_upper_inverse(area, nu))))
    for c in ["0.9", "0.95", "0.99", "0.999", "0.9999", "0.99999", "0.999999"]:
        for nu_text in ["3", "5", "9.5", "10.5", "12", "14", "17.5", "30"]:
            h = (1 - mpmath.mpf(c)) / 2
            rows.append(("crit", nu_text, c, text(t_upper_inverse(h, mpmath.mpf(nu_text)))))
    for _ in range(60):
        df = rnd.randint(1, 150)
        a, b = sorted(dec(rnd.uniform(0, 3 * df + 10)) for _ in range(2))
        rows.append(("chicd", str(df), text(a), text(b), text(chi_cdf(b, df) - chi_cdf(a, df))))
    for _ in range(30):
        df = rnd.randint(1, 150)
        x = dec(rnd.uniform(0.01, 3 * df + 10))
        rows.append(("chipd", str(df), text(x), text(chi_pdf(x, mpmath.mpf(df)))))
    for _ in range(25):
        df = rnd.randint(1, 150)
        area = dec(rnd.uniform(0.001, 0.999))
        x = upper_inverse(lambda v: 1 - chi_cdf(v, mpmath.mpf(df)), area, mpmath.mpf(10))
        rows.append(("invchi", str(df), text(area), text(x)))
    for _ in range(50):
        n, d = rnd.randint(1, 100), rnd.randint(1, 200)
        a, b = sorted(dec(10 ** rnd.uniform(-3, 1.5)) for _ in range(2))
        nm, dm = mpmath.mpf(n), mpmath.mpf(d)
        rows.append(("fcd", str(n), str(d), text(a), text(b), text(f_cdf(b, nm, dm) - f_cdf(a, nm, dm))))
    for _ in range(30):
        n, d = rnd.randint(1, 100), rnd.randint(1, 200)
        x = dec(10 ** rnd.uniform(-2, 1.3))
        rows.append(("fpd", str(n), str(d), text(x), text(f_pdf(x, mpmath.mpf(n), mpmath.mpf(d)))))
    for _ in range(25):
        n, d = rnd.randint(1, 100), rnd.randint(1, 200)
        area = dec(rnd.uniform(0.001, 0.999))
        x = upper_inverse(lambda v: 1 - f_cdf(v, mpmath.mpf(n), mpmath.mpf(d)), area, mpmath.mpf(10))
        rows.append(("invf", str(n), str(d), text(area), text(x)))
    with open(sys.argv[1], "w") as out:
        out.write("# Generated by tools/ref/gen_t_chi2_f.py (mpmath, 40 digits).\n")
        for r in rows:
            out.write(",".join(r) + "\n")


def t_upper_inverse(area, nu):
    if area < HALF:
        return upper_inverse(lambda v: t_upper(v, nu), area, mpmath.mpf(10))
    return -upper_inverse(lambda v: t_upper(v, nu), 1 - area, mpmath.mpf(10))


if __name__ == "__main__":
    main()
