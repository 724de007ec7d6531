#!/usr/bin/env python3
"""Writes tests/data/finance/tvm_long_terms.csv: n of the time-value
relation over long terms and far quotients, and the rate at periodic rates
of 1E-12 .. 1E-6, on the exact decimals of the inputs, with mpmath at 40
digits (Debian python3-mpmath, BSD licence). Run once; ctest only reads the
table (tests/finance/check_tvm_long_terms.py).

n: Q = (1 + i)^n between 1E-12 and 1E12 (a loss over a long term takes FV
far below PV), |n| 0.5 .. 9999, rates -30 % .. 30 %, six P/Y, C/Y pairs;
PMT = 0, and PMT not 0 where the quotient
((1 + i S) PMT - FV i) / ((1 + i S) PMT + PV i) is well-conditioned. n is
allowed 1E-13 of itself and 2E-14 x (the quotient's terms over its value)
/ |ln(1 + i)|, the last digits of a logarithm of a 15-digit quotient.

I%: n 60 .. 9999, FV 0 and not, five pairs; the rate as a periodic rate
within 1E-9 of itself + 2E-15 + 1E-13 x (the relation's terms / f'), given
here in percent of the annual rate. Cash_IRR( of flows with such rates.

Rows: TIMING,OP,WANT,TOLERANCE, with TIMING SETUP byte 39 (0 payments at
the start), OP one operation of `orvantis-probe fina`, or `calc` and a
calculation line of `orvantis-probe calc`.

usage: gen_tvm_long_terms.py OUT.csv
"""
import csv
import os
import random
import sys

from mpmath import diff, log, mp, mpf

# the six P/Y, C/Y pairs, the 15-digit texts and the periodic rate of the
# finance model
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "finance"))
from finance_rates_model import PAIRS, num, rate  # noqa: E402


def short(x):
    return mp.nstr(x, 20)


def periods(start, pct, pv, pmt, fv, py, cy):
    """(n, its tolerance, the quotient's terms over its value): n =
    log Q / log(1 + i); the terms over the value are 1 when PMT = 0."""
    i = rate(pct, py, cy)
    if pmt == 0:
        want, terms = log(-fv / pv) / log(1 + i), 1
    else:
        paid = (1 + i * start) * pmt
        above, below = paid - fv * i, paid + pv * i
        want = log(above / below) / log(1 + i)
        terms = (abs(paid) + abs(fv * i)) / abs(above) + (abs(paid) + abs(pv * i)) / abs(below)
    return want, mpf("1E-13") * abs(want) + mpf("2E-14") * terms / abs(log(1 + i)), terms


def n_row(start, pct, pv, pmt, fv, py, cy):
    want, tol, _ = periods(start, pct, pv, pmt, fv, py, cy)
    return (start, f"tvm n 0 {num(pct)} {num(pv)} {num(pmt)} {num(fv)} {py} {cy}", want, tol)


def n_rows(rng, start, count, with_pmt):
    """n of seeded cases: a rate and a quotient Q = (1 + i)^n pick n."""
    rows = []
    while len(rows) < count:
        py, cy = rng.choice(PAIRS)
        pct = mpf(num(mpf(10) ** rng.uniform(-2, mp.log10(30)) * rng.choice([1, -1]), 6))
        i = rate(pct, py, cy)
        q = mpf(10) ** rng.uniform(-12, 12)
        n = log(q) / log(1 + i)
        if not (mpf("0.5") <= abs(n) <= 9999) or (with_pmt and n < 0):
            continue
        pv = mpf(num(rng.choice([1, -1]) * 10 ** rng.uniform(0, 6), 8))
        pmt = mpf(num(rng.choice([1, -1]) * 10 ** rng.uniform(-2, 5), 7)) if with_pmt else mpf(0)
        fv = mpf(num(-(pv * q + (1 + i * start) * pmt * (q - 1) / i)))
        if fv == 0 or (pmt and ((1 + i * start) * pmt - fv * i) / ((1 + i * start) * pmt + pv * i) <= 0):
            continue
        want, _, terms = periods(start, pct, pv, pmt, fv, py, cy)
        # well-conditioned: a rate moved by 1E-14 of itself moves n little
        moved, _, _ = periods(start, pct * (1 + mpf("1E-14")), pv, pmt, fv, py, cy)
        if terms > 100 or abs(moved - want) > mpf("1E-13") * abs(want):
            continue
        rows.append(n_row(start, pct, pv, pmt, fv, py, cy))
    return rows


def calc_rows(rows):
    """n rows again as Cmpd_n( lines of `orvantis-probe calc`."""
    out = []
    for start, op, want, tol in rows:
        pct, pv, pmt, fv, py, cy = op.split()[3:]
        line = f"Cmpd_n({pct},{pv},{pmt},{fv},{py},{cy})".replace("-", "(-)")
        out.append((start, "calc " + line, want, tol))
    return out


def relation(start, n, pv, pmt, fv):
    """f(i) in the opposite-sign form, and its size: the sum of its terms."""
    def f(i):
        g = (1 + i) ** n
        return pv * g + (1 + i * start) * pmt * (g - 1) / i + fv

    def size(i):
        g = (1 + i) ** n
        return abs(pv * g) + abs((1 + i * start) * pmt * (g - 1) / i) + abs(fv)
    return f, size


def newton(f, x):
    """The root of f near x, to 30 digits (worked at 80: near i = 0 the
    relation's G - 1 loses as many digits as i is small)."""
    with mp.workdps(80):
        for _ in range(100):
            step = f(x) / diff(f, x)
            x -= step
            if abs(step) <= mpf("1E-30") * abs(x):
                return +x
    raise ValueError("no root near %s" % x)


def rate_row(start, n, pv, pmt, fv, py, cy, guess):
    """(timing, op, percent, tolerance in percent) of the true rate."""
    f, size = relation(start, n, pv, pmt, fv)
    i = newton(f, guess)
    slope = diff(f, i)
    tol_i = mpf("1E-9") * abs(i) + mpf("2E-15") + mpf("1E-13") * size(i) / abs(slope)
    pct = 100 * cy * ((1 + i) ** (mpf(py) / cy) - 1)
    per_i = 100 * py * (1 + i) ** (mpf(py) / cy - 1)
    return (start, f"tvm i {n} 0 {num(pv)} {num(pmt)} {num(fv)} {py} {cy}", pct, tol_i * per_i)


def tiny_rate_rows(rng, count):
    """121 cases: periodic rates +-1E-12 .. 1E-6, half of them FV = 0."""
    pairs = PAIRS[:5]
    rows = []
    while len(rows) < count:
        start = len(rows) % 2
        py, cy = rng.choice(pairs)
        i = mpf(10) ** rng.uniform(-12, -6) * rng.choice([1, -1])
        n = rng.randrange(60, 10000)
        g = (1 + i) ** n
        a = (1 + i * start) * (g - 1) / i
        pv = mpf(num(rng.choice([1, -1]) * 10 ** rng.uniform(1, 7), 8))
        if rng.random() < 0.5:
            fv = mpf(0)
            pmt = mpf(num(-pv * g / a))
        else:
            pmt = mpf(num(-pv * rng.uniform(0.1, 2) / n, 8))
            fv = mpf(num(-(pv * g + pmt * a)))
        if fv and (fv > 0) == (pv > 0):
            continue
        rows.append(rate_row(start, n, pv, pmt, fv, py, cy, i))
    return rows


def cash_rows():
    """Cash_IRR( near 0, at 10 % and losing; tolerances as for I%."""
    flows = [(("-1", "1.00000000001"), "0"), (("-100", "110"), "0.1"),
             (("-5000", "1200", "1300", "1400", "1099.99999"), "0"),
             (("-100", "4.12", "3.1", "3.24", "1.91", "4.0", "0.77"), "-0.38")]
    rows = []
    for fl, guess in flows:
        c = [mpf(x) for x in fl]
        f = lambda r: sum(ck / (1 + r) ** k for k, ck in enumerate(c))  # noqa: E731
        i = newton(f, mpf(guess))
        size = sum(abs(ck / (1 + i) ** k) for k, ck in enumerate(c))
        tol_i = mpf("1E-9") * abs(i) + mpf("2E-15") + mpf("1E-13") * size / abs(diff(f, i))
        rows.append((1, f"cash irr 0 L {len(fl)} " + " ".join(fl), 100 * i, 100 * tol_i))
    return rows


def main():
    # a row starts with S, 1 for payments at the start; the table's first
    # column is SETUP byte 39, 1 - S
    rng = random.Random(207)
    rows = n_rows(rng, 1, 40, False) + n_rows(rng, 0, 20, False)
    rows += n_rows(rng, 1, 40, True) + n_rows(rng, 0, 40, True)
    # a loss over 52 x 365 days, PMT = 0 and not
    rows.append(n_row(1, mpf("-6.0766"), mpf("470232500.0"), mpf(0), mpf("-0.0000164561913350194"), 52, 365))
    rows.append(n_row(0, mpf("-8.3185"), mpf("72618662.0"), mpf("-14.2391"), mpf("171.173538081338"), 1, 1))
    rows += calc_rows(rows[::10])
    rows.append((0, "calc Cmpd_n((-)5,1000000,0,(-)0.00000123456789012345,1,1)")
                + periods(0, mpf(-5), mpf(1000000), mpf(0), mpf("-0.00000123456789012345"), 1, 1)[:2])
    rows += tiny_rate_rows(rng, 121)
    # rates near 0 that ran out of steps
    rows.append(rate_row(0, 1680, mpf("1486.3145"), mpf("-0.884712203849363"), mpf(0), 360, 4, mpf("1.6E-9")))
    rows.append(rate_row(0, 1680, mpf("6073508.77"), mpf("-3615.18379977272"), mpf(0), 1, 1, mpf("2.6E-12")))
    rows += cash_rows()
    with open(sys.argv[1], "w", newline="") as out:
        out.write("# Generated by tools/ref/gen_tvm_long_terms.py (mpmath, 40 digits).\n")
        w = csv.writer(out, lineterminator="\n")
        for start, op, want, tol in rows:
            w.writerow([1 - start, op, short(want), num(tol, 3)])


if __name__ == "__main__":
    main()
