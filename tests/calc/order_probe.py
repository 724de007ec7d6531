#!/usr/bin/env python3
"""The list order functions of the calculation line on data that differ only
in their 14th and 15th digits (time stamps of 1.7E12 ms in half
milliseconds, 1.7E9 s in 0.1 ms, 1E6 + k/1E8, years 2026 + k/1E11), through
`orvantis-probe calc`: SortA( and SortD( move a second list in step as the
Python transliteration of the index sort does on the exact values, Min(,
Max( (one list and element by element), Median( without and with whole
frequencies against exact fractions; the relations keep their cancellation
tolerance.

usage: order_probe.py PROBE"""
import os
import random
import subprocess
import sys
from decimal import Decimal
from fractions import Fraction as F

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "support")]
from sort_model import sort_index  # noqa: E402
from trailing_tidy import tidied as tidy  # noqa: E402

FAMILIES = [(F(1700000000000), F(1, 2)), (F(1700000000), F(1, 10**4)), (F(1000000), F(1, 10**8)),
            (F(2026), F(1, 10**11))]
STAMPS = "{1700000000003,1700000000000.5,1700000000002,1700000000001.5,1700000000001,1700000000002.5,1700000000000}"
# (lines, the expected answer of the last line): the stamps in order, and the
# relations, which still take values agreeing in 13 places for equal.
FIXED = [
    ([STAMPS + "->List 1", "SortA(List 1)", "List 1"],
     "L 7 1700000000000 1700000000000.5 1700000000001 1700000000001.5 1700000000002 1700000000002.5 1700000000003"),
    ([STAMPS + "->List 1", "SortD(List 1)", "List 1"],
     "L 7 1700000000003 1700000000002.5 1700000000002 1700000000001.5 1700000000001 1700000000000.5 1700000000000"),
    (["Min(" + STAMPS + ")"], "R 1700000000000"),
    (["Max(" + STAMPS + ")"], "R 1700000000003"),
    (["Median(" + STAMPS + ")"], "R 1700000000001.5"),
    (["Max({1700000000000.5,1700000000001},{1700000000001,1700000000000.5})"], "L 2 1700000000001 1700000000001"),
    (["Min({1700000000000.5,1700000000001},{1700000000001,1700000000000.5})"],
     "L 2 1700000000000.5 1700000000000.5"),
    (["0.1+0.2=0.3"], "R 1"),
    (["1-0.9999999999999"], "R 0"),
    (["1700000000000.5=1700000000001"], "R 1"),
    (["1700000000000.5<1700000000001"], "R 0"),
]


def text(q):
    return str(Decimal(q.numerator) / Decimal(q.denominator))


def braced(values):
    return "{" + ",".join(map(text, values)) + "}"


def median(values):
    """Median( of a list: the middle value, or the tidied average of two."""
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else tidy((v[n // 2 - 1] + v[n // 2]) / 2)


def median_freq(values, counts):
    """Median( with whole counts: half the total reached inside a point gives
    that point, at its end (even total) the tidied average with the next."""
    pairs = sorted((x, c) for x, c in zip(values, counts) if c)
    total = sum(c for _, c in pairs)
    h = total // 2
    for i, (x, c) in enumerate(pairs):
        h -= c
        if h < 0:
            return x
        if h == 0:
            return pairs[i + 1][0] if total % 2 else tidy((x + pairs[i + 1][0]) / 2)
    raise ValueError("no median")


def seeded(rng):
    """(lines, expected answers of each line) for one data set."""
    base, step = rng.choice(FAMILIES)
    n = rng.randint(5, 40)
    ks = [rng.randint(0, n // 2) for _ in range(n)] if rng.random() < 0.5 else rng.sample(range(3 * n), n)
    # A typed value is tidied as every answer is: 2026.00000000005 is 2026.
    xs = [tidy(base + k * step) for k in ks]
    order = list(range(1, n + 1))
    counts = [rng.randint(1, 3) for _ in xs]  # distinct points keep a run of one value in one pair
    if len(set(xs)) != n:
        counts = [1] * n
    desc = rng.random() < 0.5
    index = sort_index(xs, desc)
    lines = [braced(xs) + "->List 1", "Seq(X,X,1,%d,1)->List 2" % n, braced([F(c) for c in counts]) + "->List 3",
             "Min(List 1)", "Max(List 1)", "Median(List 1)", "Median(List 1,List 3)",
             ("SortD" if desc else "SortA") + "(List 1,List 2)", "List 1", "List 2"]
    want = [None, None, None, [min(xs)], [max(xs)], [median(xs)], [median_freq(xs, counts)], None,
            sorted(xs, reverse=desc), [F(order[i - 1]) for i in index]]
    return lines, want


def numbers(answer):
    """The values of an `R` or `L` answer as fractions."""
    words = answer.split()
    if words[0] == "R":
        return [F(Decimal(words[1]))]
    if words[0] == "L":
        return [F(Decimal(w)) for w in words[2:]]
    return None


def main():
    exe = sys.argv[1]
    rng = random.Random(20260258)
    cases = [(lines, [None] * (len(lines) - 1) + [numbers(want)]) for lines, want in FIXED]
    cases += [seeded(rng) for _ in range(40)]
    lines = [line for case_lines, _ in cases for line in case_lines]
    out = subprocess.run([exe, "calc", "--set", "98=0"] + lines, capture_output=True, text=True,
                         check=True).stdout.splitlines()
    if len(out) != len(lines):
        print(f"{len(out)} answers to {len(lines)} lines")
        return 1
    failures = []
    answers = iter(out)
    for case_lines, wants in cases:
        for line, want in zip(case_lines, wants):
            got, slots = next(answers).rsplit(" slots=", 1)
            if slots != "0" or (want is not None and numbers(got) != want):
                failures.append(f"{line[:80]}: got {got[:200]} slots={slots}, want {[text(w) for w in want or []]}")
    for f in failures[:20]:
        print(f)
    print(f"{len(lines)} lines, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
