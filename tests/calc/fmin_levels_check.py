#!/usr/bin/env python3
"""FMin( and FMax( of turns c +- A(X - m)^2 on levels from 2026 to 1E9 and
near 0: the X found lies within two steps of the finest grid of m, or in
the run of points whose values equal f(m) digit for digit (the later of
equal points wins, so an X inside that run is as good as m). The values
near a turn differ from the level only in their last digits: compared to
fewer digits, every grid point looks as good as the first.

usage: fmin_levels_check.py ORVANTIS-PROBE"""
import random
import subprocess
import sys
from decimal import Decimal

PROBE = sys.argv[1]
LEVELS = (2026, 10 ** 6, 10 ** 9)


def text(v):
    """v as program text: (-)0.25 for -0.25."""
    s = format(Decimal(v).normalize(), "f")
    return "(-)" + s[1:] if s.startswith("-") else s


class Turn:
    def __init__(self, level, sign, a, m, low, high, levels=4):
        self.m = Decimal(m)
        self.low, self.high = Decimal(low), Decimal(high)
        body = "%s%s%s(X-%s)^<2>" % (text(level), "+" if sign > 0 else "-", "" if a == 1 else text(a),
                                      text(m))
        self.command = "FMin(" if sign > 0 else "FMax("
        self.line = "%s%s,%s,%s%s)" % (self.command, body, text(low), text(high),
                                       "" if levels == 4 else ",%d" % levels)
        self.at_m = body.replace("X", "(%s)" % text(m))
        # The finest grid: 10 to the exponent of (b - a) / 100, a tenth per
        # further level.
        h = (self.high - self.low) / 100
        self.step = Decimal(10) ** (h.adjusted() - (levels - 1))


def issue_turns():
    return [Turn(2026, 1, 1, "2026.5", 2026, 2027), Turn(10 ** 6, -1, 1, "0.001", "-0.02", "0.03"),
            Turn(10 ** 9, -1, 1, 3, 0, 10), Turn(10 ** 6, 1, 1, "1000000.25", 10 ** 6, 10 ** 6 + 1)]


def seeded(rng):
    turns = []
    for _ in range(12):
        level = rng.choice(LEVELS) * rng.choice([1, 3])
        low = rng.randint(-5, 2026)
        width = rng.randint(1, 10)
        m = Decimal(low) + Decimal(rng.randint(1, width * 1000 - 1)) / 1000
        turns.append(Turn(level, rng.choice([1, -1]), rng.choice(["0.5", 1, 3]), m, low, low + width))
    # Small levels, where the digits tell every grid point apart anyway.
    for level in (0, 1, 100):
        turns.append(Turn(level, rng.choice([1, -1]), 1, "0.37", 0, 1))
    return turns


def main():
    turns = issue_turns() + seeded(random.Random(275))
    lines = []
    for t in turns:
        lines += [t.line, t.at_m]
    lines += ["FMin(X^<2>,(-)1,1)", "FMax(0X,0,1)"]
    r = subprocess.run([PROBE, "calc", "--set", "98=0"] + lines, capture_output=True, text=True, timeout=120)
    out = [l.rsplit(" slots=", 1)[0] for l in r.stdout.splitlines()]
    if len(out) != len(lines):
        print("expected %d answers, got %d: %s" % (len(lines), len(out), r.stderr[-300:]))
        return 1
    wrong = []
    for k, t in enumerate(turns):
        got, at_m = out[2 * k].split(), out[2 * k + 1]
        if len(got) != 4 or got[0] != "L":
            wrong.append("%s: %s" % (t.line, out[2 * k]))
            continue
        x = Decimal(got[2])
        near = abs(x - t.m) <= 2 * t.step
        if not near and "R " + got[3] != at_m:
            wrong.append("%s: X %s Y %s, want X within %s of %s or Y %s" % (t.line, got[2], got[3], 2 * t.step,
                                                                           t.m, at_m))
    for line, want in zip(lines[-2:], ["L 2 0 0", "L 2 1E0 0"]):
        got = out[lines.index(line)]
        if got != want:
            wrong.append("%s: %s, want %s" % (line, got, want))
    for w in wrong:
        print(w)
    print("%d wrong of %d turns and 2 plain lines" % (len(wrong), len(turns)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
