#!/usr/bin/env python3
"""n over long terms and far quotients, the rate near 0 % and Cash_IRR(
through `orvantis-probe fina` and `calc`, against the table that
tools/ref/gen_tvm_long_terms.py computed with mpmath; then FV -> n round
trips at 2000 .. 9999 periods, the true n of the printed FV from Python's
decimal at 40 digits. One probe call per timing and tool.

usage: check_tvm_long_terms.py PROBE TABLE.csv"""
import csv
import decimal
import random
import subprocess
import sys
from decimal import Decimal as D

decimal.getcontext().prec = 40
PAIRS = [(12, 12), (1, 1), (12, 4), (4, 12), (52, 365), (365, 52)]


def run(exe, timing, tool, ops):
    args = [exe, tool, "--set", f"39={timing}"] + ops
    lines = subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()
    if len(lines) != len(ops):
        raise SystemExit(f"{tool} 39={timing}: {len(lines)} lines for {len(ops)} ops")
    return lines


def close(got, want, tol):
    """`R num`, from `calc` followed by its work-block count."""
    return got.startswith("R ") and abs(D(got.split()[1]) - want) <= tol


def table_failures(exe, path):
    rows = [r for r in csv.reader(open(path)) if r and not r[0].startswith("#")]
    groups = {}
    for timing, op, want, tol in rows:
        tool, op = ("calc", op[5:]) if op.startswith("calc ") else ("fina", op)
        groups.setdefault((timing, tool), []).append((op, D(want), D(tol)))
    failures = []
    for (timing, tool), cases in groups.items():
        for (op, want, tol), got in zip(cases, run(exe, timing, tool, [op for op, _, _ in cases])):
            if not close(got, want, tol):
                failures.append(f"39={timing} {tool} {op}: got {got!r} want {want} within {tol}")
    return failures, len(rows)


def rate(pct, py, cy):
    return (1 + pct / (100 * cy)) ** (D(cy) / py) - 1


def round_trips(exe, rng):
    """FV at n periods, PMT 0 and not, then n of that FV."""
    cases = []
    while len(cases) < 24:
        start = len(cases) % 2
        py, cy = rng.choice(PAIRS)
        n = rng.randrange(2000, 10000)
        pct = D(f"{rng.uniform(-30, 8):.4f}")
        i = rate(pct, py, cy)
        g = (1 + i) ** n
        if pct == 0 or not D("1E-12") <= g <= D("1E12"):
            continue
        pv = D(f"{rng.uniform(1E3, 1E7):.2f}")
        pmt = D(0) if len(cases) % 3 == 0 else D(f"{-rng.uniform(0.1, 100):.2f}")
        cases.append((start, n, pct, pv, pmt, py, cy, i))
    failures = []
    for timing in (0, 1):
        mine = [c for c in cases if c[0] == timing]
        fvs = run(exe, 1 - timing, "fina", [f"tvm fv {n} {pct} {pv} {pmt} 0 {py} {cy}"
                                            for _, n, pct, pv, pmt, py, cy, _ in mine])
        ops, wants = [], []
        for (start, n, pct, pv, pmt, py, cy, i), fv_line in zip(mine, fvs):
            if not fv_line.startswith("R "):
                failures.append(f"fv of {n} {pct} {pv} {pmt}: {fv_line}")
                continue
            fv = D(fv_line[2:])
            paid = (1 + i * start) * pmt
            above, below = paid - fv * i, paid + pv * i
            terms = 1 if pmt == 0 else (abs(paid) + abs(fv * i)) / abs(above) + (abs(paid) + abs(pv * i)) / abs(below)
            want = (above / below).ln() / (1 + i).ln() if pmt else (-fv / pv).ln() / (1 + i).ln()
            ops.append(f"tvm n 0 {pct} {pv} {pmt} {fv} {py} {cy}")
            wants.append((want, D("1E-13") * abs(want) + D("2E-14") * terms / abs((1 + i).ln())))
        for op, (want, tol), got in zip(ops, wants, run(exe, 1 - timing, "fina", ops)):
            if not close(got, want, tol):
                failures.append(f"round trip {op}: got {got!r} want {want:.16} within {tol:.3}")
    return failures, len(cases)


def main():
    exe, table = sys.argv[1], sys.argv[2]
    failures, count = table_failures(exe, table)
    more, trips = round_trips(exe, random.Random(2070))
    failures += more
    if failures:
        print("\n".join(failures))
        return 1
    print(f"tvm long terms: {count} rows and {trips} round trips agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
