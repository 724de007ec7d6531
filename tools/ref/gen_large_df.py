#!/usr/bin/env python3
"""Writes tests/data/statcalc/large_df.csv: chi-square and Poisson at degrees
of freedom and means from 1E10 to 9.99999999999999E15, where the incomplete
gamma function's series and fraction would need some 25 sqrt(a) steps, and
Student's t from 2E6 to 1E99 degrees of freedom, where the incomplete beta
function's fraction loses digits. mpmath at 60 digits (Debian
python3-mpmath, BSD licence); run once, ctest only reads the table
(tests/statcalc/check_tests_intervals.py).

Models: P(a, x) by its series up to a = 123456.7 (either side of 1E4, where
the uniform expansion takes over) and Q as 1 - P; beyond, P and Q by the uniform expansion about x = a with its
first two terms in closed form,
    Q = erfc(eta sqrt(a/2))/2 + e^(-a eta^2/2)/sqrt(2 pi a) (c0 + c1/a),
    c0 = 1/(l - 1) - 1/eta, c1 = 1/eta^3 - 1/(l - 1)^3 - 1/(l - 1)^2 - 1/(12 (l - 1)),
l = x/a, eta^2/2 = l - 1 - ln l (the next term is below 1E-21 from a = 5E9
on; checked against the plain series at a = 1E5); Poisson P(X <= k) =
Q(k + 1, mu). t: the incomplete beta function up to 1E9 degrees of freedom,
from 1E13 on the normal tail of z = t (1 - 1/(4 nu)) / sqrt(1 + t^2/(2 nu)),
whose error is below 1E-20 there.

usage: gen_large_df.py OUT.csv
"""
import sys

import mpmath

mpmath.mp.dps = 60
mp = mpmath.mpf
HALF = mp("0.5")
rows = []


def text(v):
    return mpmath.nstr(mp(v), 20, min_fixed=-5, max_fixed=5, strip_zeros=False)


def dec(v):
    """A point as the 15-digit decimal the calculator would be given."""
    return mp(mpmath.nstr(mp(v), 15))


def arg(v):
    """A point as the probe reads it: whole numbers below 1E15 in full."""
    v = mp(v)
    if v == mpmath.floor(v) and abs(v) <= mp("1E15"):
        return str(int(v))
    return mpmath.nstr(v, 15, min_fixed=-5, max_fixed=15).replace("e+", "E").replace("e", "E")


def row(line, want, tol):
    if len(rows) % 8 == 7:
        rows.append("list 9 L 1 0||")
    rows.append(f"{line}|{want}|{tol}")


def gamma_pq(a, x):
    """(P, Q), each formed from its own side."""
    lam = x / a
    if lam == 1:
        c0, c1, eta = mp(-1) / 3, mp(-1) / 540, mp(0)
    else:
        eta = mpmath.sqrt(2 * (lam - 1 - mpmath.log(lam))) * (1 if lam > 1 else -1)
        d = lam - 1
        c0 = 1 / d - 1 / eta
        c1 = 1 / eta**3 - 1 / d**3 - 1 / d**2 - 1 / (12 * d)
    r = mpmath.exp(-a * eta * eta / 2) / mpmath.sqrt(2 * mpmath.pi * a) * (c0 + c1 / a)
    q = mpmath.erfc(eta * mpmath.sqrt(a / 2)) / 2 + r
    p = mpmath.erfc(-eta * mpmath.sqrt(a / 2)) / 2 - r
    return p, q


def series_p(a, x):
    s, term, n = mp(1), mp(1), 0
    while term > s * mp("1E-50"):
        n += 1
        term *= x / (a + n)
        s += term
    return mpmath.exp(a * mpmath.log(x) - x - mpmath.loggamma(a + 1)) * s


def check_model():
    for a, x in ((mp("1E5"), mp("99800")), (mp("1E5"), mp("100000"))):
        p = series_p(a, x)
        assert abs(gamma_pq(a, x)[0] / p - 1) < mp("1E-14"), "model off at a = 1E5"


def t_upper(t, nu):
    if nu <= mp("1E9"):
        return HALF * mpmath.betainc(nu / 2, HALF, 0, nu / (nu + t * t), regularized=True)
    z = t * (1 - 1 / (4 * nu)) / mpmath.sqrt(1 + t * t / (2 * nu))
    return mpmath.erfc(z / mpmath.sqrt(2)) / 2


def invert(f, target, lo, hi):
    """x in lo..hi with f(x) = target, f decreasing."""
    for _ in range(200):
        mid = (lo + hi) / 2
        if f(mid) > target:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def chi_below(df, b):
    """P(X < b); a bound of 1E16 or more counts as infinite."""
    return mp(1) if b >= mp("1E16") else gamma_pq(df / 2, b / 2)[0]


def seam():
    """P and Q by the plain series on either side of a = 1E4, where the
    uniform expansion takes over; beyond its range of eta the smaller tail
    is below e^-1250 and 0."""
    for a in (mp("9999.5"), mp("10000"), mp("123456.7")):
        for r in ("1", "0.99", "1.01", "0.9", "1.1", "0.95"):
            x = dec(a * mp(r))
            p = series_p(a, x)
            # 1 - p keeps 20 digits down to 1E-40 at 60 digits
            for name, want, least in (("gammap", p, mp("1E-90")), ("gammaq", 1 - p, mp("1E-40"))):
                if want > least:
                    row(f"sf {name} {arg(a)} {arg(x)}", f"#1={text(want)}", "#1:rel:1E-13")
    row("sf gammaq 10000 20000", "#1=0", "#1:abs:0")
    row("sf gammap 10000 20000", "#1=1", "#1:abs:0")
    row("sf gammap 1E15 5E14", "#1=0", "#1:abs:0")


def chi_square():
    for df in ("1E10", "2E11", "5E11", "1E12", "1E14", "1E15", "9.99999999999999E15"):
        nu = mp(df)
        s = mpmath.sqrt(2 * nu)
        for up in (nu, dec(nu - 3 * s), dec(nu + 3 * s), dec(nu + mp("0.5") * s), dec(nu - 7 * s)):
            p = chi_below(nu, up)
            row(f"dist chicd Lower=0 Upper={arg(up)} df={df}", f"p={text(p)}", "p:rel:1E-13")
        lo, up = dec(nu - s), dec(nu + 2 * s)
        p = chi_below(nu, up) - chi_below(nu, lo)
        row(f"dist chicd Lower={arg(lo)} Upper={arg(up)} df={df}", f"p={text(p)}", "p:rel:1E-13")
    for df in ("1E12", "1E15"):
        nu = mp(df)
        s = mpmath.sqrt(2 * nu)
        for area in ("0.5", "0.05", "0.95", "1E-10"):
            x = invert(lambda v: gamma_pq(nu / 2, v / 2)[1], mp(area), nu - 10 * s, nu + 10 * s)
            row(f"dist invchicd Area={area} df={df}", f"xInv={text(x)}", "xInv:rel:1E-14")


def poisson():
    for mean in ("1E10", "5E11", "1E12", "1100409280405", "1E14", "1E15"):
        mu = mp(mean)
        s = mpmath.sqrt(mu)
        for k in (mu, dec(mpmath.floor(mu - 3 * s)), dec(mpmath.floor(mu + 3 * s)), dec(mpmath.floor(mu + s / 3))):
            p = gamma_pq(k + 1, mu)[1]
            row(f"dist poissoncd Lower=0 x={arg(k)} mu={mean}", f"result={text(p)}", "result:rel:1E-13")
    k, mu = mp("1100410853911"), mp("1100409280405")
    row(f"dist poissoncd Lower=0 x={arg(k)} mu={arg(mu)}", f"result={text(gamma_pq(k + 1, mu)[1])}", "result:rel:1E-13")


def student_t():
    for df in ("2E6", "2000000.5", "1E9", "1E13", "1E15", "1E99"):
        nu = mp(df)
        for t in ("0.5", "1.96", "3", "5"):
            tail = t_upper(mp(t), nu)
            row(f"dist tcd Lower={t} Upper=9.99E99 df={df}", f"p={text(tail)}", "p:rel:1E-13")
            row(f"dist tcd Lower=-{t} Upper={t} df={df}", f"p={text(1 - 2 * tail)}", "p:rel:1E-13")
        for area in ("0.025", "0.975", "1E-6"):
            a = mp(area)
            x = invert(lambda v: t_upper(v, nu), min(a, 1 - a), mp(0), mp(10))
            row(f"dist invtcd Area={area} df={df}", f"xInv={text(x if a < HALF else -x)}", "xInv:rel:1E-13")
        for c in ("0.95", "0.999"):
            x = invert(lambda v: t_upper(v, nu), (1 - mp(c)) / 2, mp(0), mp(10))
            row(f"crit t {c} {df}", f"tUp={text(x)}", "tUp:rel:1E-13")


def main():
    check_model()
    seam()
    chi_square()
    poisson()
    student_t()
    with open(sys.argv[1], "w") as out:
        out.write("# Generated by tools/ref/gen_large_df.py (mpmath, 60 digits).\n")
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
