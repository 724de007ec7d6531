#!/usr/bin/env python3
"""Bond_YLD( against the root of the bond price relation in 50-digit
decimals, through `orvantis-probe calc`:

- the coupon schedule (A, B, C, N in both day counts and frequencies) and
  the price relation modelled here; Bond_PRC( against the model shows the
  schedule is the calculator's;
- a table of bonds (everyday ones, the flows equal to the price, a price
  above the flows, no coupon, one coupon left, settlement on a coupon
  date, maturity at a month end) and seeded everyday bonds (1-30 years,
  coupons 2-8 %, prices 85-115 %, RDV 100 and 1000): the yield within
  2E-11 of the root;
- seeded Bond_PRC( -> Bond_YLD( round trips give back their yield;
- the yield by keys on a notebook line shows the root's ten digits.

usage: bond_yield_root_model.py PROBE"""
import os
import random
import re
import sys
from decimal import Decimal as D, getcontext

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, scene_trace  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from calc_lines import calc, real, signed  # noqa: E402

getcontext().prec = 50
TOLERANCE = D("2E-11")


# ---- the coupon schedule -------------------------------------------------------
def leap(y):
    return y % 4 == 0


def month_days(y, m):
    return 29 if m == 2 and leap(y) else (31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31)[m - 1]


def serial_365(y, m, d):
    return (y - 1901) * 36525 // 100 + sum(month_days(y, k) for k in range(1, m)) + d


def days_360(d1, d2):
    (m1, a, y1), (m2, b, y2) = d1, d2

    def last_feb(m, d, y):
        return m == 2 and d >= (29 if leap(y) else 28)

    if last_feb(m1, a, y1):
        a = 30
        if last_feb(m2, b, y2):
            b = 30
    if b == 31 and a in (30, 31):
        b = 30
    if a == 31:
        a = 30
    return (y2 - y1) * 360 + (m2 - m1) * 30 + b - a


def step_back(c, maturity, month_end, semi):
    m, d, y = c
    if not semi:
        y -= 1
        if m == 2 and d == 28 and leap(y) and month_end:
            d = 29
        if m == 2 and d == 29 and not leap(y):
            d = 28
        return m, d, y
    frm = m
    m, y = (m + 6, y - 1) if m <= 6 else (m - 6, y)
    if month_end:
        d = month_days(y, m)
    elif frm == 2 and d < maturity[1]:
        d = maturity[1]
    elif frm == 8 and d >= 29:
        d = 29 if leap(y) else 28
    return m, d, y


def schedule(d1, d2, mode360, semi):
    """(A, B, C, N) of a bond settled on d1 and maturing on d2 (month, day, year)."""
    key = lambda t: (t[2], t[0], t[1])  # noqa: E731
    if mode360:
        p = (d2[0], d2[1], d1[2] - 1)
        months = (d2[0], (d2[0] + 5) % 12 + 1)
        for year in (d1[2] - 1, d1[2]):
            for m in months[: 2 if semi else 1]:
                c = (m, d2[1], year)
                if key(c) < key(d1) and key(p) < key(c):
                    p = c
        coupon = d1[1] == d2[1] and ((d1[0] - d2[0]) % 6 == 0 if semi else d1[0] == d2[0])
        period = 180 if semi else 360
        a = 0 if coupon else days_360(p, d1)
        n = d2[2] - p[2]
        if semi:
            n = 2 * n + (1 if d2[0] > p[0] else -1 if d2[0] < p[0] else 0)
        n -= coupon
        return D(a), D(period - a), D(period), n
    month_end = d2[1] == month_days(d2[2], d2[0])
    coupon, nxt, n = d2, d2, 0
    while key(d1) < key(coupon):
        nxt, coupon = coupon, step_back(coupon, d2, month_end, semi)
        n += 1
    p, s, q = serial_365(coupon[2], coupon[0], coupon[1]), serial_365(d1[2], d1[0], d1[1]), serial_365(
        nxt[2], nxt[0], nxt[1])
    return D(s - p), D(q - s), D(q - p), n


# ---- the price relation ----------------------------------------------------------
class Bond:
    def __init__(self, d1, d2, rdv, cpn, mode360, semi):
        self.a, self.b, self.c_days, self.n = schedule(d1, d2, mode360, semi)
        self.m = D(2 if semi else 1)
        self.rdv, self.cpn = D(rdv), D(cpn)
        self.c = self.cpn / self.m
        self.ai = self.a / self.c_days * self.c if self.n > 0 else D(0)
        self.bc = self.b / self.c_days if self.n > 0 else D(0)

    def value(self, y):
        """X, the value of the flows left at the yield y (percent)."""
        if self.n == 1:
            return (self.rdv + self.c) / (1 + self.bc * y / (100 * self.m))
        q = 1 + y / (100 * self.m)
        x = self.rdv / q ** (self.n - 1 + self.bc)
        return x + sum(self.c / q ** (k - 1 + self.bc) for k in range(1, self.n + 1))

    def price(self, y):
        return -(self.value(y) - self.ai)

    def root(self, p0):
        """The yield at which the price is p0 (negative): Newton in 50 digits."""
        y = self.cpn * 100 / self.rdv
        for _ in range(200):
            f = self.value(y) - self.ai + p0
            h = D("1E-20")
            step = f / ((self.value(y + h) - self.value(y - h)) / (2 * h))
            y -= step
            if abs(step) < D("1E-30"):
                break
        return y


# ---- the probe ------------------------------------------------------------------
def sets_of(mode360, semi):
    return ["40=%d" % mode360, "94=%d" % semi]


def dates_text(d1, d2):
    return "%d,%d,%d,%d,%d,%d" % (d1 + d2)


# (settlement, maturity, RDV, CPN, price, 360-day mode, semiannual)
TABLE = [
    ((5, 3, 2020), (6, 5, 2045), 100, 3, "-101.5", 0, 0),
    ((5, 3, 2020), (6, 5, 2045), 100, 3, "-101.5", 1, 0),
    ((3, 11, 2026), (1, 11, 2048), 1000, "2.5", -987, 0, 0),
    ((8, 16, 1996), (10, 12, 2006), 1000, 6, -1061, 0, 1),
    ((1, 1, 2026), (1, 1, 2036), 100, 5, -150, 0, 0),  # the flows equal the price: 0
    ((3, 15, 2026), (3, 15, 2036), 100, 5, -150, 1, 1),  # a coupon date, semiannual, 360 days
    ((1, 1, 2026), (1, 1, 2036), 100, 5, -160, 0, 0),  # above the flows: below 0
    ((2, 10, 2026), (8, 31, 2040), 1000, 0, -620, 0, 1),  # no coupon, maturity at a month end
    ((2, 28, 2027), (2, 29, 2048), 100, 4, "-97.25", 1, 1),  # February ends
    ((9, 30, 2030), (12, 31, 2045), 1000, 55, "-1088.4", 0, 1),  # month ends
    ((6, 15, 2030), (6, 15, 2031), 100, 7, "-99.5", 0, 0),  # one coupon left from a coupon date
    ((3, 1, 2030), (6, 15, 2031), 100, 7, "-99.5", 0, 1),  # two coupons, part period
]


def table_cases(probe):
    groups = {}
    for d1, d2, rdv, cpn, p0, mode, semi in TABLE:
        line = "Bond_YLD(%s,%s,%s,%s)" % (dates_text(d1, d2), rdv, cpn, signed(D(p0)))
        groups.setdefault((mode, semi), []).append((line, Bond(d1, d2, rdv, cpn, mode, semi), D(p0)))
    for (mode, semi), cases in groups.items():
        for (line, bond, p0), got in zip(cases, calc(probe, sets_of(mode, semi), [line for line, _, _ in cases])):
            got, want = real(got), bond.root(p0)
            zero = abs(want) < D("1E-20")
            ok = got is not None and (abs(got) <= D("1E-10") if zero else abs(got - want) <= TOLERANCE)
            check(ok, "modes %d/%d %s -> %s, root %.15g" % (mode, semi, line, got, want))


def everyday(rng, mode, semi, rdv):
    y0, m0, day = rng.randint(2000, 2060), rng.randint(1, 12), rng.randint(1, 28)
    years = rng.randint(1, 30)
    d1 = (m0, day, y0)
    d2 = (rng.randint(1, 12), rng.randint(1, 28), y0 + years)
    cpn = D(rdv) * D(rng.randint(200, 800)) / 10000
    return d1, d2, cpn


def seeded(probe):
    rng = random.Random(285)
    for mode in (0, 1):
        for semi in (0, 1):
            sets = sets_of(mode, semi)
            yields, trips = [], []
            for rdv in (100, 1000):
                for _ in range(3):
                    d1, d2, cpn = everyday(rng, mode, semi, rdv)
                    p0 = -D(rdv) * D(rng.randint(8500, 11500)) / 10000
                    yields.append((Bond(d1, d2, rdv, cpn, mode, semi), d1, d2, rdv, cpn, p0))
                for _ in range(2 if rdv == 100 or mode == 0 else 1):
                    d1, d2, cpn = everyday(rng, mode, semi, rdv)
                    trips.append((d1, d2, rdv, cpn, D(rng.randint(100, 1000)) / 100))
            lines = ["Bond_YLD(%s,%s,%s,%s)" % (dates_text(d1, d2), r, c, signed(p)) for _, d1, d2, r, c, p in yields]
            for (bond, d1, d2, r, c, p), got in zip(yields, calc(probe, sets, lines)):
                want = bond.root(p)
                check(real(got) is not None and abs(real(got) - want) <= TOLERANCE,
                      "modes %d/%d Bond_YLD(%s,%s,%s,%s) -> %s, root %.15g" % (mode, semi, dates_text(d1, d2), r, c,
                                                                               p, got, want))
            prices = calc(probe, sets, ["Bond_PRC(%s,%s,%s,%s)" % (dates_text(d1, d2), r, c, y)
                                        for d1, d2, r, c, y in trips])
            back = []
            for (d1, d2, r, c, y), line in zip(trips, prices):
                prc = D(line.split()[2])
                want = Bond(d1, d2, r, c, mode, semi).price(y)
                check(abs(prc - want) <= D("1E-12") * abs(want),
                      "modes %d/%d Bond_PRC(%s,%s,%s,%s) -> %s, model %.15g" % (mode, semi, dates_text(d1, d2), r, c,
                                                                                y, prc, want))
                back.append("Bond_YLD(%s,%s,%s,%s)" % (dates_text(d1, d2), r, c, signed(prc)))
            for (d1, d2, r, c, y), got in zip(trips, calc(probe, sets, back)):
                check(real(got) is not None and abs(real(got) - y) <= TOLERANCE,
                      "modes %d/%d round trip at %s: %s" % (mode, semi, y, got))


def unchanged(probe):
    """The price, the one-coupon closed form and the settlement at maturity."""
    lines = [
        ("Bond_PRC(5,3,2020,6,5,2045,100,3,2.91468318672189)", "L 3 -1.01499999999993E2 -2.72950819672131E0 -1.04229508196714E2"),
        ("Bond_YLD(6,15,2030,6,15,2031,100,7,(-)99.5)", "R 7.53768844221106E0"),
        ("Bond_YLD(1,1,2036,1,1,2036,100,5,(-)100)", "E 76"),
        ("Bond_YLD(1,1,2037,1,1,2036,100,5,(-)100)", "E 76"),
    ]
    for (line, want), got in zip(lines, calc(probe, [], [line for line, _ in lines])):
        check(got.startswith(want), "%s -> %s (want %s)" % (line, got, want))


def by_keys(probe):
    keys = ("OPTN F6 F6 F2 F6 F3 F2 5 COMMA 3 COMMA 2 0 2 0 COMMA 6 COMMA 5 COMMA 2 0 4 5 COMMA 1 0 0 COMMA 3 "
            "COMMA NEG 1 0 1 DOT 5 RPAR EXE")
    status, shown = scene_trace(probe, "notes", "CODE:6 " + keys)
    answer = "".join(m.group(1) for m in re.finditer(r'TEXT x=\d+ y=48 \S+ "(.*)"', shown))
    check(status == 0 and answer == "2.914683187", "by keys: %r" % answer)


def main(probe):
    table_cases(probe)
    seeded(probe)
    unchanged(probe)
    by_keys(probe)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
