#!/usr/bin/env python3
"""Writes tests/data/statcalc/real_scale.csv: statistics on data of real
scale, means near 1E6-4E9 whose differences are a few units, x on years
and clustered near 1E6. Z and t tests and two-sample t intervals, typed and
on lists, against fractions (means, differences) and mpmath (tails); Normal
C.D at means near 1E9; LogReg, PowerReg and ExpReg against least squares
on exact logarithms (mpmath); their underflow (code 3); SinReg on hour
numbers and LogisticReg on steep sets against the least sum of squares
(mpmath: golden section and Levenberg-Marquardt from several starts).
mpmath at 40 digits (Debian python3-mpmath, BSD licence). Run once; ctest
only reads the table (tests/statcalc/check_tests_intervals.py).

usage: gen_real_scale.py OUT.csv
"""
import sys

import mpmath

import gen_real_data_fits as fits
from gen_real_data_fits import Q, dec, lists, logistic_least, mp, row, rows, sin_least, t_upper, text

# The helpers write into the rows of that module, which runs nothing on
# import; its random numbers (fixed seed) draw this table's data.
mpmath.mp.dps = 40


def word(q):
    """An input as decimal text; a text (9.99E99) as it is."""
    return q if isinstance(q, str) else fits.word(q)


def checked(line, values, kinds):
    """A probe line and its fields, each with (kind, limit)."""
    row(line, ";".join(f"{k}={text(v)}" for k, v in values.items()),
        ";".join(f"{k}:{kinds[k][0]}:{kinds[k][1]}" for k in values))


def z_upper(z):
    return mpmath.ncdf(-mp(z))


def p_of(cond, upper, stat):
    """p by the alternative: 0 not equal, 1 less, else greater."""
    if cond == 0:
        return 2 * upper(abs(stat))
    return 1 - upper(stat) if cond == 1 else upper(stat)


STAT = {"z": ("rel", "1E-12"), "t": ("rel", "1E-12"), "p": ("rel", "1E-10"), "df": ("rel", "1E-12"),
        "Lower": ("rel", "1E-12"), "Upper": ("rel", "1E-12")}


def mean_sx(x):
    m = sum(x) / len(x)
    return m, mpmath.sqrt(mp(sum((v - m) ** 2 for v in x) / (len(x) - 1)))


def one_z(mu0, sigma, xbar, n, cond=0):
    z = mp(xbar - mu0) / (mp(sigma) / mpmath.sqrt(n))
    checked(f"test onez cond={cond} mu0={word(mu0)} sigma={word(sigma)} xbar={word(xbar)} n={n}",
            {"z": z, "p": p_of(cond, z_upper, z)}, STAT)


def two_z(s1, s2, x1, x2, n1, n2, cond=0):
    z = mp(x1 - x2) / mpmath.sqrt(mp(s1) ** 2 / n1 + mp(s2) ** 2 / n2)
    checked(f"test twoz cond={cond} sigma1={word(s1)} sigma2={word(s2)} xbar1={word(x1)} xbar2={word(x2)} "
            f"n1={n1} n2={n2}", {"z": z, "p": p_of(cond, z_upper, z)}, STAT)


def one_t(line, mu0, xbar, sx, n, cond):
    t = mp(xbar - mu0) / (mp(sx) / mpmath.sqrt(n))
    checked(line, {"t": t, "p": p_of(cond, lambda v: t_upper(v, n - 1), t)}, STAT)


def welch(x1, x2, s1, s2, n1, n2):
    a, b = mp(s1) ** 2 / n1, mp(s2) ** 2 / n2
    return mp(x1 - x2) / mpmath.sqrt(a + b), (a + b) ** 2 / (a * a / (n1 - 1) + b * b / (n2 - 1)), a + b


def pooled(s1, s2, n1, n2):
    sp2 = ((n1 - 1) * mp(s1) ** 2 + (n2 - 1) * mp(s2) ** 2) / (n1 + n2 - 2)
    return sp2 * (mp(1) / n1 + mp(1) / n2), n1 + n2 - 2


def t_crit(level, df):
    return mpmath.findroot(lambda t: 1 - 2 * t_upper(t, df) - level, 2)


def two_t(line, x1, x2, s1, s2, n1, n2, cond, pool):
    if pool:
        v, df = pooled(s1, s2, n1, n2)
        t = mp(x1 - x2) / mpmath.sqrt(v)
    else:
        t, df, _ = welch(x1, x2, s1, s2, n1, n2)
    checked(line, {"t": t, "p": p_of(cond, lambda v: t_upper(v, df), t), "df": df}, STAT)


def two_t_interval(line, x1, x2, s1, s2, n1, n2, level, pool):
    v, df = pooled(s1, s2, n1, n2) if pool else welch(x1, x2, s1, s2, n1, n2)[1:][::-1]
    e = t_crit(mp(level), df) * mpmath.sqrt(v)
    d = mp(x1 - x2)
    checked(line, {"Lower": d - e, "Upper": d + e}, STAT)


def typed_tests():
    two_z(15, 20, Q("3617831638"), Q("3617831683.5"), 2, 2)
    one_t("test onet cond=0 mu0=123456789 xbar=123456800.5 sx=25 n=10", 123456789, Q("123456800.5"), 25, 10, 0)
    two_t("test twot cond=0 pooled=0 xbar1=1000004.37 xbar2=1000007.12 sx1=3.31 sx2=4.07 n1=7 n2=9",
          Q("1000004.37"), Q("1000007.12"), Q("3.31"), Q("4.07"), 7, 9, 0, False)
    one_z(Q("2291183290.1"), 37, Q("2291183312.7"), 3)
    one_t("test onet cond=1 mu0=2016.9 xbar=2014.37 sx=2.6 n=15", Q("2016.9"), Q("2014.37"), Q("2.6"), 15, 1)
    for k in range(8):
        big = Q(fits.rng.randint(10**6, 4 * 10**9))
        x1, x2 = big + dec(-50, 50, 2), big + dec(-50, 50, 2)
        s1, s2, n1, n2, cond = dec(1, 40, 2), dec(1, 40, 2), fits.rng.randint(2, 40), fits.rng.randint(2, 40), k % 3
        if k % 4 == 0:
            one_z(x2, s1, x1, n1, cond)
        elif k % 4 == 1:
            two_z(s1, s2, x1, x2, n1, n2, cond)
        elif k % 4 == 2:
            one_t(f"test onet cond={cond} mu0={word(x2)} xbar={word(x1)} sx={word(s1)} n={n1}", x2, x1, s1, n1, cond)
        else:
            two_t(f"test twot cond={cond} pooled={k % 2} xbar1={word(x1)} xbar2={word(x2)} sx1={word(s1)} "
                  f"sx2={word(s2)} n1={n1} n2={n2}", x1, x2, s1, s2, n1, n2, cond, k % 2)


def list_tests():
    a = [Q(v) for v in (1153291341, 1153291345, 1153291341)]
    lists(a)
    m, s = mean_sx(a)
    one_t("test onet data=1 cond=2 mu0=1153291341.3466 list=1 freq=0", Q("1153291341.3466"), m, s, 3, 2)
    samples = [([Q(v) for v in (2291183522, 2291183165, 2291183042)],
                [Q(v) for v in (2291183615, 2291183682, 2291182847)])]
    base = Q(2300000000) + fits.rng.randint(0, 10**6)
    samples.append(([base + dec(-300, 300, 2) for _ in range(34)], [base + dec(-250, 350, 2) for _ in range(13)]))
    for x1, x2 in samples:
        lists(x1, x2)
        (m1, s1), (m2, s2) = mean_sx(x1), mean_sx(x2)
        n1, n2 = len(x1), len(x2)
        for pool in (1, 0):
            two_t_interval(f"interval twot data=1 C=0.8 list1=1 list2=2 freq1=0 freq2=0 pooled={pool}", m1, m2, s1,
                           s2, n1, n2, Q("0.8"), pool)
            two_t(f"test twot data=1 cond=0 list1=1 list2=2 freq1=0 freq2=0 pooled={pool}", m1, m2, s1, s2, n1, n2, 0,
                  pool)
    # sx / sqrt(n) below 1: as before
    small = [Q("1.1"), Q("1.23"), Q("1.31"), Q("1.27"), Q("1.18")]
    lists(small)
    m, s = mean_sx(small)
    one_t("test onet data=1 cond=0 mu0=1.2 list=1 freq=0", Q("1.2"), m, s, 5, 0)


def normal_cd(lower, upper, sigma, mu):
    lo = (mp(Q(lower)) - mp(mu)) / mp(sigma)
    up = (mp(Q(upper)) - mp(mu)) / mp(sigma)
    p = mpmath.ncdf(up) - mpmath.ncdf(lo) if lo < 0 else mpmath.ncdf(-lo) - mpmath.ncdf(-up)
    tol = {"p": ("rel", "1E-11"), "zLow": ("rel", "1E-12"), "zUp": ("rel", "1E-12")}
    values = {"p": p, "zLow": lo, "zUp": up}
    checked(f"dist normcd Lower={word(lower)} Upper={word(upper)} sigma={word(sigma)} mu={word(mu)}",
            {k: v for k, v in values.items() if abs(v) < 1E90}, tol)


def normals():
    normal_cd(Q("1509115536.35905"), "9.99E99", Q("2.65863"), Q("1509115534.35"))
    for k in range(8):
        mu = Q(fits.rng.randint(10**9, 23 * 10**8)) + dec(0, 1, 4)
        sigma = dec(2.2, 72, 3)
        lo = Q(round((mu + dec(-3, 1, 4) * sigma) * 10**4), 10**4)
        up = Q(round((lo + dec(0.01, 3, 4) * sigma) * 10**4), 10**4)
        if k % 3 == 0:
            normal_cd("-9.99E99", up, sigma, mu)
        elif k % 3 == 1:
            normal_cd(lo, "9.99E99", sigma, mu)
        else:
            normal_cd(lo, up, sigma, mu)
    normal_cd(Q("0.21"), Q("0.47"), Q("0.25"), Q("0.3"))


def log_fit(kind, x, y):
    """a, b of LogReg (14), ExpReg a e^bx (15), PowerReg (16) and ExpReg
    a b^x (26) from least squares on exact logarithms, and MSe of the line."""
    u = [mpmath.log(mp(v)) if kind in (14, 16) else mp(v) for v in x]
    v = [mpmath.log(mp(w)) if kind != 14 else mp(w) for w in y]
    s, t, sse = fits.log_line(u, v)
    n = len(u)
    a, b = {14: (t, s), 15: (mpmath.exp(t), s), 16: (mpmath.exp(t), s), 26: (mpmath.exp(t), mpmath.exp(s))}[kind]
    return a, b, sse / (n - 2)


def transformed(kind, x, y, mse=False):
    lists(x, y)
    a, b, m = log_fit(kind, x, y)
    tol = ("rel", "1E-12")
    checked(f"reg {kind} x=1 y=2", {"#1": a, "#2": b}, {"#1": tol, "#2": tol})
    if mse:
        row(f"sgraph_regression_results {kind:02x}0000000000010002000000")
        checked("record", {"#8": m}, {"#8": ("rel", "1E-10")})


def regressions():
    # a below 1E-99: 3, not a flushed 0
    lists([Q(v) for v in (1970, 1966, 1981, 1963)], [Q(v) for v in "6161.6946 5448.4325 8760.9848 4938.1907".split()])
    row("reg 16 x=1 y=2", "code=3")
    lists([Q(v) for v in (1960, 1970, 1980, 1990)], [Q(v) for v in "5.0123 22.31 100.52 449.7".split()])
    row("reg 15 x=1 y=2", "code=3")
    row("reg 26 x=1 y=2", "code=3")
    transformed(16, [Q(1), Q(2), Q(4)], [Q(3), Q(5), Q(11)])
    transformed(14, [Q(v) for v in (394540751, 394540811, 394541231)], [Q(v) for v in "69.541362 69.616924 69.703161".split()])
    near = [Q(10**6) + dec(-40, 40, 2) for _ in range(7)]
    transformed(14, near, [Q(mpmath.nstr(3 + 2 * mpmath.log(mp(v)) + mp(dec(-0.01, 0.01, 4)), 10)) for v in near])
    transformed(16, near, [Q(mpmath.nstr(1.8 * mp(v) ** 1.1 * (1 + mp(dec(-0.001, 0.001, 5))), 12)) for v in near],
                mse=True)
    tiny = [Q(k, 10**6) + dec(0, 0.5, 9) / 10**6 for k in range(1, 9)]
    transformed(15, tiny, [Q(mpmath.nstr(2.5 * mpmath.exp(30000 * mp(v)) * (1 + mp(dec(-1E-4, 1E-4, 8))), 10))
                           for v in tiny], mse=True)


def sin_sse_or_inf(x, y, b, plain=fits.sin_sse):
    """The sum at b, or infinity where sin bx vanishes at every x (b = pi
    on whole x)."""
    try:
        return plain(x, y, b)
    except ZeroDivisionError:
        return mpmath.inf


fits.sin_sse = sin_sse_or_inf


def sine(x, y):
    lists(x, y)
    row("sgraph_regression_results 110000000000010002000000")
    least = sin_least(x, y)
    checked("record", {"#9": least / (len(x) - 2)}, {"#9": ("rel", "1E-11")})


def logistic(x, y, c, m, b):
    lists(x, y)
    xs, ys = [mp(v) for v in x], [mp(v) for v in y]
    starts = [(c, m, b), (c * 1.3, m + 2, b * 0.8), (c * 0.9, m - 1, b * 1.2)]
    checked("reg 18 x=1 y=2", {"#5": logistic_least(xs, ys, starts)}, {"#5": ("rel", "1E-9")})


def iterative():
    hours = "-12.278037 -11.709107 -11.093671 -10.442717 -9.7741175 -9.0915615 -8.4126501 -7.7394478 -7.093008 " \
            "-6.4839602 -5.9101906 -5.3991273"
    y = [Q(v) for v in hours.split()]
    sine([Q(v) for v in range(7665, 7677)], y)
    sine([Q(v) for v in range(12)], y)
    steep_x = [Q(v) for v in "1.2929741 6.0583016 13.235814 22.13877 23.180254 36.224785".split()]
    steep_y = [Q(v) for v in "5.06556034 2.13521684 4718.53043 34474.6849 34467.1281 34473.5997".split()]
    logistic(steep_x, steep_y, 34472, 17.6, 2.33)
    step_x = [Q(v) for v in range(1, 14)]
    step_y = [Q(mpmath.nstr(500 / (1 + mpmath.exp(-6 * (mp(v) - 7.3))), 9)) for v in step_x]
    logistic(step_x, step_y, 500, 7.3, 6)
    years = [Q(v) for v in (2001, 2004, 2007, 2010, 2013, 2016)]
    logistic(years, [Q(v) for v in "1.9E5 2.3E5 2.6E5 3E5 3.4E5 3.7E5".split()], 544931, 2007.7, 0.0917)


def main():
    typed_tests()
    list_tests()
    normals()
    regressions()
    iterative()
    with open(sys.argv[1], "w") as out:
        out.write("# Generated by tools/ref/gen_real_scale.py (fractions, mpmath 40 digits).\n")
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
