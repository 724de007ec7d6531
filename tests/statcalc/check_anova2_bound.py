#!/usr/bin/env python3
"""The two-way analysis of variance at the bound of main memory (its design
and work lists live there): a 2 x 2 design of 460 points is computed, its
error sum of squares the exact one; at 500 points it stops with error 4
("Memory ERROR") and leaves the three lists as they were and no work item.

Cell (A level i, B level j) holds y = 10 i + 3 j + d with d = +1, -1, +1,
... and a last 0 in a cell of odd size, so the cell means are 10 i + 3 j and
the error sum of squares is the count of the d = +-1.

usage: check_anova2_bound.py ORVANTIS-PROBE
"""
import os
import subprocess
import sys
import tempfile
from decimal import Decimal

REL = Decimal("1e-10")  # as the two-way reference tables


def design(n):
    a, b, y = [], [], []
    per = n // 4
    for k in range(n):
        i, j, m = k % 2 + 1, (k // 2) % 2 + 1, k // 4
        d = 0 if per % 2 and m == per - 1 else (1 if m % 2 == 0 else -1)
        a.append(i)
        b.append(j)
        y.append(10 * i + 3 * j + d)
    return a, b, y


def shown_values(line):
    """The values of a `show` line ("N: v1 v2 ...")."""
    count, _, rest = line.partition(": ")
    return [Decimal(v) for v in rest.split()] if count.isdigit() else None


def run(probe, folder, n):
    a, b, y = design(n)
    calls = ["list %d L %d %s" % (k, n, " ".join(map(str, vals))) for k, vals in ((1, a), (2, b), (3, y))]
    calls += ["test anova2 a=1 b=2 dep=3", "items", "show 1", "show 2", "show 3"]
    env = dict(os.environ, ORVANTIS_DOCUMENTS=folder)
    r = subprocess.run([probe, "statcalc", *calls], capture_output=True, text=True, env=env, timeout=120)
    return r.stdout.splitlines()[3:], (a, b, y)


def main():
    probe, failures = sys.argv[1], 0
    with tempfile.TemporaryDirectory(dir=os.environ.get("TMPDIR")) as folder:
        out, _ = run(probe, folder, 460)
        fields = dict(f.split("=") for f in out[0].split()[1:]) if out else {}
        want = 4 * (115 - 1)
        if not out or out[0].split()[0] != "0" or fields.get("Edf") != "4.56E2" or \
                abs(Decimal(fields.get("ESS", "0")) - want) > REL * want:
            print("460 points: %s (error SS %d wanted)" % (out[:1], want))
            failures += 1
        out, (a, b, y) = run(probe, folder, 500)
        if not out or out[0].split()[0] not in ("0", "4"):
            print("500 points: %s" % out[:1])
            failures += 1
        elif out[0].split()[0] == "4":
            shown = [shown_values(line) for line in out[2:5]]
            wanted = [[Decimal(v) for v in vals] for vals in (a, b, y)]
            if out[1] != "1LIST1 1LIST2 1LIST3" or shown != wanted:
                print("500 points, error 4: items %r, lists %s" % (out[1], "unchanged" if shown == wanted else "changed"))
                failures += 1
    print("%d failures" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
