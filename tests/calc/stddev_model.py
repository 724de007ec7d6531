#!/usr/bin/env python3
"""The one-variable statistics of close and of large data through
`orvantis-probe calc`: sigma, sigma^2, s and s^2 of `op list_stddev` (with and
without frequencies) against exact fractions, and StdDev(, Variance(,
StdDev_sigma( and Variance_sigma^2( as calculation lines. One probe call for
every case.

usage: stddev_model.py PROBE"""
import random
import subprocess
import sys
from decimal import Context, Decimal
from fractions import Fraction

TOL = Fraction(1, 10**12)
WIDE = Context(prec=40)


def spread(xs, fs=None):
    """sigma^2 and s^2 (None for n <= 1) as fractions."""
    fs = fs or [1] * len(xs)
    xs, fs = [Fraction(Decimal(x)) for x in xs], [Fraction(Decimal(f)) for f in fs]
    n = sum(fs)
    mean = sum(x * f for x, f in zip(xs, fs)) / n
    ss = sum(f * (x - mean) ** 2 for x, f in zip(xs, fs))
    return ss / n, (ss / (n - 1) if n > 1 else None)


def root(q):
    return Fraction(WIDE.sqrt(Decimal(q.numerator) / Decimal(q.denominator)))


def close_data(rng, digits, count):
    """Data of `digits` digits differing in their last few."""
    base = rng.randrange(10**(digits - 1), 10**digits - 1000)
    scale = Decimal(10) ** rng.choice([0, -3, -digits, 20, -40])
    return [str((Decimal(base + rng.randrange(0, 60)) * scale).normalize()).replace("E+", "E") for _ in range(count)]


def cases():
    """(data, frequencies or None)."""
    rng = random.Random(198)
    out = [(["1000000000001", "1000000000002"], None),
           (["100000000000001", "100000000000002"], None),
           (["1E50", "2E50", "3E50"], None),
           (["1E99", "-1E99"], None),
           (["9E99", "-9E99", "-9E99"], None),
           (["2", "4", "4", "4", "5", "5", "7", "9"], None),
           (["1.23456789012345E-80", "1.23456789012346E-80", "1.23456789012344E-80"], None),
           (["123456789012345", "123456789012344", "1E99"], ["1", "2", "0"])]
    for k in range(14):
        xs = close_data(rng, 13 + k % 3, rng.randrange(2, 9))
        fs = [str(rng.randrange(1, 5)) for _ in xs] if k % 2 else None
        out.append((xs, fs))
    return out


def list_text(values):
    return "{" + ";".join(values) + "}"


def within(got, want):
    if want is None:
        return got == "E 79"
    if abs(want) > Fraction(Decimal("9.99999999999999E99")):
        return got == "E 3"
    if abs(want) < Fraction(Decimal("1E-99")):
        return got == "R 0"
    if not got.startswith("R "):
        return False
    g = Fraction(Decimal(got[2:]))
    return g == want if want == 0 else abs(g - want) <= TOL * abs(want)


# Calculation lines: (line, exact value, or an error line)
LINES = [
    ("Variance({1000000000001,1000000000002})", Fraction(1, 2)),
    ("Variance({123456789012345,123456789012347})", Fraction(2)),
    ("StdDev({1000000000001,1000000000002})", root(Fraction(1, 2))),
    ("StdDev_sigma({1Exp50,2Exp50,3Exp50})", root(Fraction(2, 3)) * 10**50),
    ("StdDev({1Exp50,2Exp50,3Exp50})", Fraction(10**50)),
    ("Variance_sigma^2({1Exp50,2Exp50,3Exp50})", Fraction(2, 3) * 10**100),
    ("Variance({1Exp50,2Exp50,3Exp50})", "E 3"),
    ("StdDev_sigma({1Exp99,(-)1Exp99})", Fraction(10**99)),
    ("Variance_sigma^2({1000000000001,1000000000002},{1,3})", Fraction(3, 16)),
    ("123456789012345-123456789012344", Fraction(0)),
    ("Variance({5})", "E 79"),
    ("StdDev_sigma({5})", Fraction(0)),
]


def main():
    exe = sys.argv[1]
    table = cases()
    args = [exe, "calc", "--set", "98=0"] + [line for line, _ in LINES]
    for xs, fs in table:
        args += ["op", "list_stddev", list_text(xs)] + ([list_text(fs)] if fs else [])
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()
    out = [line.rsplit(" slots=", 1)[0] for line in out]
    if len(out) != len(LINES) + len(table):
        print(f"{len(out)} lines for {len(LINES) + len(table)} cases")
        return 1
    failures = []
    for (line, want), got in zip(LINES, out):
        ok = got == want if isinstance(want, str) else within(got, want)
        if not ok:
            failures.append(f"{line}: got {got!r} want {want}")
    for (xs, fs), got in zip(table, out[len(LINES):]):
        words = got.split()
        values = [" ".join(words[k:k + 2]) for k in range(0, len(words), 2)]
        pop, smp = spread(xs, fs)
        sigma, sigma_sq, s, s_sq = values[4:8]
        checks = [within(sigma_sq, pop), within(sigma, root(pop)),
                  within(s_sq, smp), within(s, root(smp) if smp is not None else None)]
        if not all(checks):
            failures.append(f"{xs} {fs}: got {values[4:]} want sigma^2 {float(pop)!r}, s^2 "
                            f"{None if smp is None else float(smp)!r}")
    if failures:
        print("\n".join(failures))
        return 1
    print(f"statistics: {len(out)} cases agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
