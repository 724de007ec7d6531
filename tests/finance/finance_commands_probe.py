#!/usr/bin/env python3
"""The financial commands as calculation lines of `orvantis-probe calc`:
their results against the formulas in Python decimal, their errors, the
Finance variables after a compound-interest command, and the days between
seeded random date pairs against Python's own calendar.

usage: finance_commands_probe.py PROBE"""
import datetime
import os
import random
import sys
from decimal import Decimal as D, getcontext

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from finance_probe import check_runs  # noqa: E402

getcontext().prec = 30


def bond_365_semiannual(a, c):
    x = 100 * D("1.03") ** (D(a) / D(c))
    return [-(x - 3 * D(a) / D(c)), -3 * D(a) / D(c), -x]


def annual_yield(price, coupon, years):
    """The yield (percent) at which the coupons and 100 at maturity are worth the price."""
    value = lambda y: sum(D(coupon) / (1 + y) ** k for k in range(1, years + 1)) + 100 / (1 + y) ** years
    lo, hi = D(0), D(1)
    for _ in range(100):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if value(mid) > price else (lo, mid)
    return lo * 100


# (SETUP sets, [(line, want)]): want an exact text, a number with its
# relative tolerance, or a list of numbers with one tolerance
RUNS = [
    ([], [
        ("Smpl_SI(120,7,2000)", (-D(120) / 365 * D("0.07") * 2000, "1E-10")),
        ("Smpl_SI(365,10,1000)", "R -100"),
        ("Smpl_SFV(365,10,1000)", "R -1100"),
        ("Cnvt_EFF(12,12)", ((D("1.01") ** 12 - 1) * 100, "1E-10")),
        ("Cnvt_APR(12,12.68250301)", (D(12), "1E-8")),
        ("Cost(100,25", "R 75"),
        ("Sell(75,25)", "R 100"),
        ("Margin(75,100)", "R 25"),
        ("Margin(50,0)", "E 69"),
        ("Cnvt_APR(4 12)", "E 2"),
        ("Cnvt_EFF(4,(-)100)", "E 16"),
        ("Days_Prd(2,29,1999,3,1,1999)", "E 16"),
        ("Days_Prd(1,1.5,2000,1,1,2001)", "E 64"),
        ("Days_Prd(2,29,2000,3,1,2000)", "R 1"),
        ("Days_Prd(1,1,1901,1,1,1902)", "R 365"),
        ("Days_Prd(3,1,2001,1,1,2001)", "R -59"),
        ("Bond_PRC(1,1,2001,1,1,2000,100,5,5)", "E 76"),
        ("Bond_PRC(12,31,2097,6,1,2097,100,5,5)", "E 16"),
        ("Bond_PRC(6,1,2000,1,1,1902,100,5,5)", "E 16"),
        ("Bond_PRC(6,15,2000,6,15,2010,100,5,5)", ([D(-100), D(0), D(-100)], "1E-9")),
        ("Bond_YLD(6,15,2000,6,15,2010,100,5,(-)100)", (D(5), "1E-3")),
        ("Bond_YLD(6,15,2000,6,15,2010,100,5,(-)90)", (annual_yield(90, 5, 10), "1E-4")),
        ("Bond_YLD(6,15,2000,6,15,2010,100,5,90)", "E 16"),
        ("Cmpd_PMT(360,6,100000,0)", (D("-599.5505252"), "1E-9")),
        ("\\x7F\\x67", (D("-599.5505252"), "1E-9")),
        ("Cmpd_FV(10,5,(-)1000,0,1)", (1000 * (1 + D(5) / 1200) ** 120, "1E-10")),
        ("\\x7F\\xCC", "R 1"),
        ("\\x7F\\xCD", "R 12"),
        ("\\x7F\\x67", "R 0"),
        ("Cmpd_I%(10,1000,-100,0)", "R 0"),
        ("Cmpd_I%(-5,1000,-100,0)", "E 16"),
        ("Cash_NPV(0,{-100,110})", "R 10"),
        ("Cash_IRR({-100,110})", (D(10), "1E-10")),
        ("Cash_PBP(0,{-100,50,100})", "R 1.5"),
        ("Cash_NPV(5,3)", "E 66"),
        ("Amt_INT(1,1,6,100000,-600,0.5)", "E 64"),
        ("Amt_BAL(0,1,6,100000,-600)", "E 16"),
        ("Amt_SigmaINT(5,5,6,100000,-600)", "E 76"),
        ("Smpl_SI({1,2},7,2000)", "E 62"),
    ]),
    (["40=1"], [
        ("Smpl_SI(365,10,1000)", (D("-101.3888888889"), "1E-10")),
        ("Days_Prd(1,31,2001,3,31,2001)", "R 60"),
        ("Days_Prd(2,28,2001,3,31,2001)", "R 30"),
        ("Days_Prd(1,1,2000,1,1,2001)", "R 360"),
    ]),
    (["94=1"], [
        ("Bond_PRC(3,1,2001,6,15,2010,100,6,6)", (bond_365_semiannual(76, 182), "1E-9")),
        ("Bond_YLD(3,1,2001,6,15,2010,100,6," + str(bond_365_semiannual(76, 182)[0]).replace("-", "(-)") + ")",
         (D(6), "1E-3")),
    ]),
]


def random_dates(count, seed=20261213):
    rng = random.Random(seed)
    start, span = datetime.date(1901, 1, 1), (datetime.date(2099, 12, 31) - datetime.date(1901, 1, 1)).days
    rows = []
    for _ in range(count):
        a = start + datetime.timedelta(days=rng.randrange(span + 1))
        b = start + datetime.timedelta(days=rng.randrange(span + 1))
        rows.append((f"Days_Prd({a.month},{a.day},{a.year},{b.month},{b.day},{b.year})", f"R {(b - a).days}"))
    return rows


def agrees(got, want):
    if isinstance(want, str):
        if want.startswith("R ") and got.startswith("R "):
            return D(got[2:]) == D(want[2:])
        return got == want
    value, tol = want
    if isinstance(value, list):
        parts = got.split()
        if parts[:2] != ["L", str(len(value))]:
            return False
        got_values = [D(p) for p in parts[2:]]
        return all(abs(g - v) <= D(tol) * max(abs(v), 1) for g, v in zip(got_values, value))
    return got.startswith("R ") and abs(D(got[2:]) - value) <= D(tol) * abs(value)


def main():
    RUNS.append(([], random_dates(100)))
    failures, count = check_runs(sys.argv[1], ["calc", "--set", "98=0"], RUNS, agrees)
    if failures:
        print("\n".join(failures))
        return 1
    print(f"financial commands: {count} lines agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
