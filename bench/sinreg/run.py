#!/usr/bin/env python3
"""Times SinReg on a noisy sine over x 0 to 100 (x to 6 decimals, so not
equally spaced; y = 3 sin(0.7 x + 1) + 2 plus noise up to 0.5, seeded) at
100, 300 and 999 points: one `orvantis-probe statcalc -` run per size,
the best CPU time of RUNS. Prints "points N seconds S" per size and last
"ratio R", the time at 999 points over the time at 100.

usage: run.py PROBE [RUNS]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import statcalc_timing  # noqa: E402

SIZES = (100, 300, 999)


def script(n):
    rng = random.Random(n)
    xs = [round(100 * k / (n - 1), 6) for k in range(n)]
    ys = [round(3 * math.sin(0.7 * x + 1) + 2 + rng.uniform(-0.5, 0.5), 6) for x in xs]
    return (f"list 1 L {n} " + " ".join(map(str, xs)) + "\n" + f"list 2 L {n} " + " ".join(map(str, ys)) +
            "\nreg 17 x=1 y=2\n")


def main():
    statcalc_timing.time_sizes(
        SIZES, script, "points", lambda lines: bool(lines) and lines[-1].startswith("0 "), "SinReg")


if __name__ == "__main__":
    main()
