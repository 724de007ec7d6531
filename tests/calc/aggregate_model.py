#!/usr/bin/env python3
"""Random cases of Sum, Prod, Cuml and Percent checked through bcdtool --blocks
against Python decimal.

  aggregate_model.py check BCDTOOL SEED   exit 1 on any difference

The lists are chosen so that every intermediate value is exact in 15 digits
(integers, and decimals of two places), so the trailing-digit tidy leaves
them alone: Sum and Cuml of up to 40 elements, Prod of up to 8 small
integers, Percent of non-negative integers whose total divides a power of
ten. Negative elements of Percent give error 16, complex lists 25. Each case
also runs with the operand as the result record (@) and must leave no work
block behind.
"""
import os
import random
import subprocess
import sys
from decimal import Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "number"))
from surd_model import plain_text  # noqa: E402


def text(x):
    x = Decimal(x)
    return plain_text(x.normalize() if x != 0 else Decimal(0))


def list_text(xs):
    return "{" + ",".join(text(x) for x in xs) + "}"


def case(rng):
    kind = rng.choice(["sum", "prod", "cuml", "percent", "percent_neg"])
    if kind in ("sum", "cuml"):
        xs = [Decimal(rng.randint(-99999, 99999)) / 100 for _ in range(rng.randint(1, 40))]
        if kind == "sum":
            return f"val_sum {list_text(xs)}", text(sum(xs))
        run, out = Decimal(0), []
        for x in xs:
            run += x
            out.append(run)
        return f"val_cuml {list_text(xs)}", list_text(out)
    if kind == "prod":
        xs = [rng.randint(-9, 9) for _ in range(rng.randint(1, 8))]
        p = 1
        for x in xs:
            p *= x
        return f"val_prod {list_text(xs)}", text(p)
    total = rng.choice([1, 2, 4, 5, 8, 10, 16, 20, 25, 40, 50, 80, 100, 125, 200])
    n = rng.randint(1, 10)
    cuts = sorted(rng.randint(0, total) for _ in range(n - 1))
    xs = [b - a for a, b in zip([0] + cuts, cuts + [total])]
    if kind == "percent_neg":
        xs[rng.randrange(n)] = -rng.randint(1, 9)
        return f"val_percent {list_text(xs)}", "ERR16"
    return f"val_percent {list_text(xs)}", list_text([Decimal(x) * 100 / total for x in xs])


def check(tool, seed):
    rng = random.Random(seed)
    cases = [case(rng) for _ in range(600)] + [("val_percent {(1,1),2}", "ERR25"), ("val_sum {(1,2),(3,-2)}", "4")]
    lines, wants = [], []
    for line, want in cases:
        for prefix in ("", "@"):
            lines.append(prefix + line)
            wants.append(want + " blocks=0")
    out = subprocess.run([tool, "--blocks", "-"], input="\n".join(lines) + "\n", capture_output=True,
                         text=True).stdout.splitlines()
    bad = 0
    for line, want, got in zip(lines, wants, out + [""] * (len(lines) - len(out))):
        if got != want:
            bad += 1
            if bad <= 10:
                print(f"{line}\n  want {want}\n  got  {got}")
    print(f"{len(lines) - bad}/{len(lines)} cases agree")
    return 1 if bad else 0


def main(argv):
    if len(argv) == 3 and argv[0] == "check":
        return check(argv[1], int(argv[2]))
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
