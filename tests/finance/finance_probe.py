#!/usr/bin/env python3
"""The Finance calculations through `orvantis-probe fina` against a model of
their formulas in Python decimal (30 digits): time value of money, cash
flows, amortization walks and the bytes of a new "fina_mem". One probe run
per SETUP, every op of the run in it.

usage: finance_probe.py PROBE"""
import subprocess
import sys
from decimal import Decimal as D, getcontext

getcontext().prec = 30


def periodic(rate, py, cy):
    return (1 + D(rate) / (100 * D(cy))) ** (D(cy) / D(py)) - 1


def tvm(solve, n, rate, pv, pmt, fv, py=12, cy=12, start=0):
    """The relation PV + PMT (1 + i S) ((1 + i)^n - 1) / i / (1 + i)^n + FV / (1 + i)^n = 0."""
    n, pv, pmt, fv = D(n), D(pv), D(pmt), D(fv)
    i = periodic(rate, py, cy)
    g = (1 + i) ** n
    a = (1 + i * start) * (g - 1) / i
    if solve == "fv":
        return -(pv * g + pmt * a)
    if solve == "pv":
        return -(pmt * a + fv) / g
    if solve == "pmt":
        return -(pv * g + fv) / a
    if solve == "n":
        p = (1 + i * start) * pmt
        return ((p - fv * i) / (p + pv * i)).ln() / (1 + i).ln()
    raise ValueError(solve)


def npv(rate, flows):
    i = D(rate) / 100
    return sum(D(c) / (1 + i) ** k for k, c in enumerate(flows))


def irr(flows, lo=D("-0.5"), hi=D(10)):
    f = lambda r: sum(D(c) / (1 + r) ** k for k, c in enumerate(flows))
    for _ in range(200):
        mid = (lo + hi) / 2
        if (f(lo) < 0) == (f(mid) < 0):
            lo = mid
        else:
            hi = mid
    return lo * 100


def amort(kind, pm1, pm2, rate, pv, pmt, start=0):
    """BAL(k) = BAL(k-1) (1 + i) + PMT; the first installment at the start of
    the period carries no interest."""
    i = periodic(rate, 12, 12)
    bal, ints, prns = [D(pv)], [], []
    for k in range(1, pm2 + 1):
        interest = D(0) if (k == 1 and start) else bal[-1] * i
        ints.append(-abs(interest) if D(pmt) < 0 else abs(interest))
        prns.append(D(pmt) + interest)
        bal.append(bal[-1] + prns[-1])
    return {"bal": bal[pm2], "int": ints[pm1 - 1], "prn": prns[pm1 - 1],
            "sint": sum(ints[pm1 - 1:pm2]), "sprn": sum(prns[pm1 - 1:pm2])}[kind]


def real_bytes(text):
    """A stored real: S|E2, E1|D1, D2..D15, three zero bytes."""
    x = D(text)
    if x == 0:
        return bytes(12)
    sign, digits, exp = x.as_tuple()
    digits = list(digits)
    e = len(digits) - 1 + exp
    digits = (digits + [0] * 15)[:15]
    b = e + 100
    s = (1 if e >= 0 else 0) + (5 if sign else 0)
    nib = [s, (b // 10) % 10, b % 10] + digits
    return bytes(nib[k] << 4 | nib[k + 1] for k in range(0, 18, 2)) + bytes(3)


def default_item(coupon=0):
    reals = ["0"] * 5 + ["12", "12"] + ["0"] * 5 + ["1", "1", "12"] + ["0"] * 4
    out = b"".join(real_bytes(r) for r in reals)
    for v in [1, 1, 1997, 1, 1, 1997, 1, coupon]:
        out += v.to_bytes(2, "little", signed=True)
    return out + bytes(4) + (101).to_bytes(2, "little") + (1).to_bytes(2, "little")


# (SETUP sets, [(op, want)]): want is a line, or (value, relative tolerance)
PV_LOAN = ["360", "6", "100000", "0", "0"]
RUNS = [
    ([], [
        ("tvm fv 10 5 -1000 0 0 1 1", (tvm("fv", 10, 5, -1000, 0, 0, 1, 1), "1E-10")),
        ("tvm pmt 360 6 100000 0 0", (tvm("pmt", 360, 6, 100000, 0, 0), "1E-10")),
        ("tvm pmt 360 6 100000 0 0", (D("-599.5505252"), "1E-10")),
        ("tvm pv 10 0 0 -100 0", "R 1000"),
        ("tvm i 10 0 1000 -100 0", "R 0"),
        ("tvm i 360 0 100000 -599.5505252 0", (D(6), "1E-7")),
        ("tvm i 10 0 1000 100 0", "E 69"),
        ("tvm i -5 0 1000 -100 0", "E 16"),
        ("tvm n 0 5 1000 0 500", "E 69"),
        ("tvm n 0 5 1000 0 -500", (D("0.5").ln() / (1 + D(5) / 1200).ln(), "1E-10")),
        ("tvm n 0 7 5000 -120 -100", (tvm("n", 0, 7, 5000, -120, -100), "1E-10")),
        ("tvm pv 48 3.5 0 -250 1000 12 4", (tvm("pv", 48, D("3.5"), 0, -250, 1000, 12, 4), "1E-10")),
        ("tvm fv 24 -4 2000 -50 0 4 12", (tvm("fv", 24, -4, 2000, -50, 0, 4, 12), "1E-10")),
        ("tvm i 48 0 -8000 0 10000 1 1", ((D(10000) / 8000) ** (D(1) / 48) * 100 - 100, "1E-9")),
        ("cash npv 0 L 2 -100 110", "R 10"),
        ("cash nfv 0 L 2 -100 110", "R 10"),
        ("cash pbp 0 L 3 -100 50 100", "R 1.5"),
        ("cash pbp 5 L 2 100 -50", "R 0"),
        ("cash pbp 0 L 2 -100 100", "R 1"),
        ("cash irr 0 L 2 -100 110", (D(10), "1E-10")),
        ("cash irr 0 L 2 100 200", "E 69"),
        ("cash npv 10 L 4 -100 50 60 70", (npv(10, [-100, 50, 60, 70]), "1E-10")),
        ("cash nfv 10 L 4 -100 50 60 70", (npv(10, [-100, 50, 60, 70]) * D("1.1") ** 3, "1E-10")),
        ("cash irr 0 L 5 -1000 300 300 300 300", (irr([-1000, 300, 300, 300, 300]), "1E-9")),
        ("cash npv 4 L 0", "R 0"),
        ("cash irr 4 L 0", "E 69"),
        ("cash pbp 4 L 0", "E 69"),
        ("cash npv 4 Lc 2 -100 110,1", "E 25"),
        ("amort bal 1 12 6 100000 -599.5505252", (amort("bal", 1, 12, 6, 100000, "-599.5505252"), "1E-10")),
        ("amort sint 1 12 6 100000 -599.5505252", (amort("sint", 1, 12, 6, 100000, "-599.5505252"), "1E-10")),
        ("amort sprn 13 24 6 100000 -599.5505252", (amort("sprn", 13, 24, 6, 100000, "-599.5505252"), "1E-10")),
        ("amort int 7 7 6 100000 -599.5505252", (amort("int", 7, 7, 6, 100000, "-599.5505252"), "1E-10")),
        ("amort prn 7 7 6 100000 -599.5505252", (amort("prn", 7, 7, 6, 100000, "-599.5505252"), "1E-10")),
        ("amort sint 5 5 6 100000 -599.5505252", "E 76"),
        ("amort bal 0 1 6 100000 -599.5505252", "E 16"),
        ("amort bal 1 10000 6 100000 -599.5505252", "E 16"),
        ("mem-dump", "-"),
        ("mem-ensure", "mem-ensure -> 0"),
        ("mem-dump", default_item().hex().upper()),
        ("mem-set 250 0200", "mem-set -> 1"),
        ("mem-ensure", "mem-ensure -> 0"),
        ("mem-dump", default_item().hex().upper()),
    ]),
    (["39=0"], [
        ("tvm pmt 360 6 100000 0 0", (D("-596.5676867"), "1E-9")),
        ("tvm pmt 360 6 100000 0 0", (tvm("pmt", 360, 6, 100000, 0, 0, start=1), "1E-10")),
        ("tvm fv 10 5 -1000 -100 0 1 1", (tvm("fv", 10, 5, -1000, -100, 0, 1, 1, start=1), "1E-10")),
        ("tvm n 0 5 1000 -100 0", (tvm("n", 0, 5, 1000, -100, 0, start=1), "1E-10")),
        ("tvm i 360 0 100000 -596.5676867 0", (D(6), "1E-7")),
        ("amort int 1 1 6 100000 -600", "R 0"),
        ("amort prn 1 1 6 100000 -600", "R -600"),
        ("amort sint 1 12 6 100000 -600", (amort("sint", 1, 12, 6, 100000, -600, start=1), "1E-10")),
        ("amort bal 1 30 6 100000 -600", (amort("bal", 1, 30, 6, 100000, -600, start=1), "1E-10")),
    ]),
    (["94=1"], [
        ("mem-ensure", "mem-ensure -> 0"),
        ("mem-dump", default_item(coupon=1).hex().upper()),
    ]),
]


def agrees(got, want):
    if isinstance(want, str):
        return got == want
    value, tol = want
    return got.startswith("R ") and abs(D(got[2:]) - value) <= D(tol) * abs(value)


def check_runs(exe, subcommand, runs, agrees):
    """Each run is one probe call of all its lines (after `--set` for each
    SETUP pair); the lines it prints, without a ` slots=K` tail, must agree
    with their wants. Returns the failures and the count of lines."""
    failures, count = [], 0
    for sets, ops in runs:
        args = [exe] + subcommand
        for s in sets:
            args += ["--set", s]
        args += [op for op, _ in ops]
        lines = subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()
        if len(lines) != len(ops):
            failures.append(f"{sets}: {len(lines)} lines for {len(ops)} ops")
            continue
        for (op, want), got in zip(ops, lines):
            count += 1
            got = got.rsplit(" slots=", 1)[0]
            if not agrees(got, want):
                failures.append(f"{sets} {op}: got {got!r} want {want}")
    return failures, count


def main():
    failures, count = check_runs(sys.argv[1], ["fina"], RUNS, agrees)
    if failures:
        print("\n".join(failures))
        return 1
    print(f"finance: {count} ops agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
