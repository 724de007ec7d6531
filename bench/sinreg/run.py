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
import resource
import subprocess
import sys
import tempfile

SIZES = (100, 300, 999)


def script(n):
    rng = random.Random(n)
    xs = [round(100 * k / (n - 1), 6) for k in range(n)]
    ys = [round(3 * math.sin(0.7 * x + 1) + 2 + rng.uniform(-0.5, 0.5), 6) for x in xs]
    return (f"list 1 L {n} " + " ".join(map(str, xs)) + "\n" + f"list 2 L {n} " + " ".join(map(str, ys)) +
            "\nreg 17 x=1 y=2\n")


def cpu_run(probe, text, env):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    out = subprocess.run([probe, "statcalc", "-"], input=text, env=env, capture_output=True, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if out.returncode or not out.stdout.splitlines()[-1].startswith("0 "):
        sys.exit(f"SinReg failed: {out.stdout} {out.stderr}")
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    probe = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    times = {}
    with tempfile.TemporaryDirectory() as docs:
        env = dict(os.environ, ORVANTIS_DOCUMENTS=docs)
        for n in SIZES:
            times[n] = min(cpu_run(probe, script(n), env) for _ in range(runs))
            print(f"points {n} seconds {times[n]:.3f}", flush=True)
    print(f"ratio {times[999] / times[100]:.1f}")


if __name__ == "__main__":
    main()
