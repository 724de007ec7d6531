#!/usr/bin/env python3
"""Bond_YLD( of bonds of any face value and the financial commands with
Seq( among their arguments, through `orvantis-probe calc`:

- seeded bonds (redemption values 100, 250, 1000, 5000, 1E6; both date
  modes; annual and semiannual coupons; yields 0.5-12 %) and a few at the
  edges (1E9, no coupon, 0.01 % and 60 %, a day before maturity): the
  yield of the price Bond_PRC( gives comes back within 1E-5, and a bond
  scaled by 10 has the same yield;
- Cash_NPV(, Cash_NFV( and Cash_IRR( of Seq( lists against the sums of
  the cash flows in Python decimal at 40 digits; Seq( inside Smpl_SI( and
  Cmpd_FV( as its value typed in; X kept; Seq('s own errors.

usage: bond_yield_seq_model.py PROBE"""
import os
import random
import re
import sys
from decimal import Decimal as D, getcontext

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import failures, scene_trace  # noqa: E402
from orvcheck import check as check_that  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from calc_lines import calc, real, signed  # noqa: E402

getcontext().prec = 40
checks = [0]


def check(name, ok):
    checks[0] += 1
    check_that(ok, name)




def bonds(probe):
    rng = random.Random(106)
    for date_mode in (0, 1):
        for semi in (0, 1):
            cases = []
            for rdv in (100, 250, 1000, 5000, 1000000):
                for _ in range(4):
                    y0, m0 = rng.randint(2000, 2040), rng.randint(1, 12)
                    d0 = rng.randint(1, 28)
                    years = rng.randint(1, 30)
                    cpn = D(rdv) * D(rng.randint(0, 1200)) / 10000
                    yld = D(rng.randint(50, 1200)) / 100
                    dates = "%d,%d,%d,%d,%d,%d" % (m0, d0, y0, rng.randint(1, 12), d0, y0 + years)
                    cases.append((dates, rdv, cpn, yld))
            sets = ["40=%d" % date_mode, "94=%d" % semi]
            # a redemption of 1E9, yields of 0.01 and 60 %, no coupon, a day before maturity
            for r, c, y in ((10**9, 0, "0.01"), (10**9, 5 * 10**7, "0.01"), (10**9, 0, "60"), (10**9, 5 * 10**7, "60")):
                cases.append(("1,15,2026,1,15,2056", r, D(c), D(y)))
            cases.append(("1,14,2036,1,15,2036", 1000, D(50), D(7)))
            prices = calc(probe, sets, ["Bond_PRC(%s,%s,%s,%s)" % (d, r, c, y) for d, r, c, y in cases])
            back, scaled = [], []
            for (d, r, c, y), line in zip(cases, prices):
                prc = D(line.split()[2]) if line.startswith("L ") else None
                check("Bond_PRC(%s,%s,%s,%s) -> %s" % (d, r, c, y, line), prc is not None)
                back.append("Bond_YLD(%s,%s,%s,%s)" % (d, r, c, signed(prc)))
                scaled.append("Bond_YLD(%s,%s,%s,%s)" % (d, r * 10, c * 10, signed(prc * 10)))
            for (d, r, c, y), got, big in zip(cases, calc(probe, sets, back), calc(probe, sets, scaled)):
                name = "modes %d/%d Bond_YLD(%s,%s,%s) of the price at %s" % (date_mode, semi, d, r, c, y)
                check(name + ": " + got, real(got) is not None and abs(real(got) - y) <= D("1E-5"))
                check(name + " x 10: " + big, real(big) is not None and abs(real(big) - real(got)) <= D("1E-6"))
    fixed = [
        ("Bond_YLD(1,15,2026,1,15,2036,1000,50,(-)1000)", D(5)),
        ("Bond_YLD(1,15,2026,1,15,2036,100,5,(-)100)", D(5)),
        ("Bond_YLD(1,15,2026,1,15,2056,1000,45,(-)950)", D("4.81856117676994")),
        ("Bond_YLD(1,15,2026,1,15,2056,1000000,45000,(-)950000)", D("4.81856117676994")),
    ]
    for (line, want), got in zip(fixed, calc(probe, [], [line for line, _ in fixed])):
        check("%s -> %s" % (line, got), real(got) is not None and abs(real(got) - want) <= D("1E-6"))


def flows_model(rate, flows):
    i = D(rate) / 100
    npv = sum(cf / (1 + i) ** k for k, cf in enumerate(flows))
    return npv, npv * (1 + i) ** (len(flows) - 1)


def irr_model(flows):
    lo, hi = D("-0.5"), D(1)
    for _ in range(200):
        mid = (lo + hi) / 2
        npv = sum(cf / (1 + mid) ** k for k, cf in enumerate(flows))
        lo, hi = (mid, hi) if npv > 0 else (lo, mid)  # the sum falls with the rate here
    return lo * 100


def close(got, want, tol):
    return got is not None and abs(got - want) <= D(tol) * max(abs(want), 1)


def sequences(probe):
    seq = "Seq(1000X-400000,X,1,999,1)"
    flows = [D(1000 * x - 400000) for x in range(1, 1000)]
    rates = ["0.5", "1", "1.75", "2.5", "3"]
    lines = ["Cash_NPV(%s,%s)" % (r, seq) for r in rates] + ["Cash_NFV(%s,%s)" % (r, seq) for r in rates]
    lines += ["Cash_IRR(%s)" % seq]
    got = [real(g) for g in calc(probe, [], lines)]
    for k, r in enumerate(rates):
        npv, nfv = flows_model(r, flows)
        check("Cash_NPV at %s: %s" % (r, got[k]), close(got[k], npv, "1E-9"))
        check("Cash_NFV at %s: %s" % (r, got[len(rates) + k]), close(got[len(rates) + k], nfv, "1E-9"))
    check("Cash_IRR: %s" % got[-1], close(got[-1], irr_model(flows), "1E-8"))

    pairs = [  # (line, the same line with the value typed in, or the exact text)
        ("Cash_NPV(10,Seq(X,X,1,3,1))", "R 5.29752066115703E0"),
        ("Smpl_SI(Sum Seq(X,X,1,3,1),7,2000)", "Smpl_SI(6,7,2000)"),
        ("Cmpd_FV(Sum Seq(X,X,1,3,1),5,(-)100,0,1,1)", "Cmpd_FV(6,5,(-)100,0,1,1)"),
        ("Cash_IRR(Seq(X-2,X,1,3,1))", "Cash_IRR({-1,0,1})"),
        ("Cash_NPV(X,Seq(X,X,1,3,1))", "Cash_NPV(7,{1,2,3})"),
        ("Cash_NPV(10,Seq(X,X,1,3,1))+X", "Cash_NPV(10,{1,2,3})+7"),
        ("Cash_NPV(10,Seq(1/(X-2),X,1,3,1))", "E 3"),
        ("Cash_NPV(10,Seq(X,X,1,1000,1))", "E 78"),
        ("Cash_NPV(10,Seq(X,X,3,1,1))", "E 76"),
        ("Cash_NPV(10,{1,2,3})", "R 5.29752066115703E0"),
    ]
    lines = ["7->X"]
    for line, other in pairs:
        lines += [line, "X"] + ([other] if not other.startswith(("R ", "E ")) else [])
    out = iter(calc(probe, [], lines)[1:])
    for line, other in pairs:
        got, x = next(out), next(out)
        want = other if other.startswith(("R ", "E ")) else next(out)
        check("%s -> %s (want %s)" % (line, got, want), got == want)
        check("%s leaves X at 7: %s" % (line, x), x == "R 7E0")


def by_keys(probe):
    """Noterra calculation lines typed in: the answer drawn under the line."""
    lines = [
        ("OPTN F6 F6 F2 F3 F1 1 0 COMMA OPTN F1 F5 XTHETAT COMMA XTHETAT COMMA 1 COMMA 3 COMMA 1 RPAR RPAR EXE",
         "5.297520661"),
        ("OPTN F6 F6 F2 F6 F3 F2 1 COMMA 1 5 COMMA 2 0 2 6 COMMA 1 COMMA 1 5 COMMA 2 0 3 6 COMMA 1 0 0 0 COMMA 5 0 "
         "COMMA NEG 1 0 0 0 RPAR EXE", "5"),
    ]
    for keys, want in lines:
        status, shown = scene_trace(probe, "notes", "CODE:6 " + keys)
        answer = "".join(m.group(1) for m in re.finditer(r'TEXT x=\d+ y=48 \S+ "(.*)"', shown))
        check("by keys %s: %r" % (keys, answer), status == 0 and answer == want)


def main(probe):
    bonds(probe)
    sequences(probe)
    by_keys(probe)
    print("%d checks, %d failures" % (checks[0], len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
