#!/usr/bin/env python3
"""Ran# and the random functions through `orvantis-probe calc` against a
decimal model of the generator: y = x * (2^32 - 1) rounded half up to 15
digits, its integer part xorshifted (13, 17, 5), divided back and rounded
again. Shown values are cut to ten decimals.

usage: random_model.py PROBE"""
import subprocess
import sys
from decimal import ROUND_DOWN, ROUND_HALF_UP, Context, Decimal

CTX = Context(prec=15, rounding=ROUND_HALF_UP)
M = Decimal(4294967295)


def step(x):
    y = CTX.multiply(x, M)
    u = int(y)
    u ^= (u << 13) & 0xFFFFFFFF
    u ^= u >> 17
    u ^= (u << 5) & 0xFFFFFFFF
    v = CTX.divide(Decimal(u), M)
    return v - int(v)


def seeded(d, count):
    v = step(step(Decimal(d) / 10))
    out = []
    for _ in range(count):
        out.append(v)
        v = step(v)
    return out


def shown(v):
    return v.quantize(Decimal("1E-10"), rounding=ROUND_DOWN)


def probe(exe, *ops, tick=12345):
    args = [exe, "calc", "--clock", "virtual", "--tick", str(tick), "--set", "98=0"]
    for op in ops:
        args += ["op"] + op.split()
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    return [line.rsplit(" slots=", 1)[0] for line in out.splitlines()]


def num(text):
    kind, value = text.split(" ", 1)
    assert kind == "R", text
    return Decimal(value)


def values(line):
    parts = line.split()
    assert parts[0] == "L", line
    return [Decimal(p) for p in parts[2:]]


def main():
    exe = sys.argv[1]
    failures = []

    def check(what, got, want):
        if got != want:
            failures.append(f"{what}: got {got} want {want}")

    three, four = seeded(3, 5), seeded(4, 1)
    got = probe(exe, "Ran# 3", "Ran# 3", "Ran# 3", "Ran# 4", "Ran# 3")
    check("seeded runs", [num(g) for g in got], [shown(v) for v in three[:3] + four + three[:1]])
    check("fresh unseeded", [num(g) for g in probe(exe, "Ran#")], [shown(step(Decimal("0.12345")))])
    # the clock mixed into a nonzero state, scaled back into [0.1, 1)
    first = step(Decimal("0.12345"))
    mixed = first + Decimal("0.12345")
    mixed = mixed / 10 if mixed >= 1 else mixed
    check("unseeded twice", [num(g) for g in probe(exe, "Ran#", "Ran#")],
          [shown(first), shown(step(mixed))])
    check("seed 0 and bad seeds", probe(exe, "Ran# 0", "Ran# 12", "Ran# 1.5", "Ran# ."), ["R 0", "E 62", "E 62", "E 62"])
    for x in ["0", "0.5", "0.999999999999999", "1", "0.123456789012345"]:
        check(f"ran_step {x}", num(probe(exe, f"ran_step {x}")[0]), step(Decimal(x)))
    check("ran_step outside", probe(exe, "ran_step 1.5", "ran_step -0.1"), ["E 3", "E 3"])

    got = probe(exe, "Ran# 4", "RanList# 5 3", "Ran# 4", "RanList# 5")
    check("RanList#(5,3)", values(got[1]), [shown(v) for v in three])
    check("RanList#(5) is clock-drawn", values(got[3]) != [shown(v) for v in three], True)
    errors = probe(exe, "RanList# 5 10", "RanList# 1000", "RanBin# 100001 0.5", "RanNorm# 0 5",
                   "RanSamp# {1;2;3} 4 1", "RanInt# 6 1", "RanInt# 3 3", "RanInt# 1.5 3", "RanInt# 1",
                   "RanList# 2 3 4", "RanSamp# 5 2", "RanList# 1.5")
    check("errors", errors, ["E 16", "E 16", "E 16", "E 16", "E 16", "E 76", "E 76", "E 64", "E 2", "E 2", "E 66",
                             "E 64"])
    check("RanBin# ends", probe(exe, "RanBin# 10 0", "RanBin# 10 1"), ["R 0", "R 10"])
    dice = values(probe(exe, "RanInt# 1 6 20")[0])
    check("twenty dice", all(d == int(d) and 1 <= d <= 6 for d in dice) and len(dice) == 20, True)
    perm = values(probe(exe, "RanSamp# {1;2;3} 3 1")[0])
    check("permutation", sorted(perm), [1, 2, 3])
    check("with replacement", len(values(probe(exe, "RanSamp# {1;2;3} 4")[0])), 4)
    samples = values(probe(exe, "RanSamp# {7} 3 0")[0])
    check("pool of one", samples, [7, 7, 7])
    if failures:
        print("\n".join(failures))
        return 1
    print("random model: all checks agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
