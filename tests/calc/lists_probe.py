#!/usr/bin/env python3
"""Seq(, the one-variable statistics, List->Mat( and SortA/SortD through
`orvantis-probe calc`: Seq( rows with their exact lines, StdDev against a
decimal model (15 digits half up), the index sort against the Python
transliteration in sort_model.py (as ops and as SortA(/SortD( program
lines moving a second list in step), List->Mat( of list expressions, and no
work block left after any op or line.

usage: lists_probe.py PROBE"""
import os
import random
import subprocess
import sys
from decimal import ROUND_HALF_UP, Context, Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sort_model import sort_index  # noqa: E402

TENTHS = " ".join(str(Decimal(i) / 10) if i % 10 else str(i // 10) for i in range(11))
# (op words, expected line without ` slots=`); all in one call, so the rows
# that leave X alone (0) come before those that set it
SEQ_ROWS = [
    (["seq", "X,X,1,10,0)", "X", "1", "10", "0"], "E 76 R 0"),
    (["seq", "X,X,10,1,1)", "X", "10", "1", "1"], "E 76 R 0"),
    (["seq", "X,X,1,1000,1)", "X", "1", "1000", "1"], "E 78 R 0"),
    (["seq", "X,X,1,1,0)", "X", "1", "1", "0"], "E 76 R 0"),
    (["seq", "X^<2>,X,1,10,2)", "X", "1", "10", "2"], "L 5 1 9 25 49 81 R 9"),
    (["seq", "X,X,0,1,0.1)", "X", "0", "1", "0.1"], f"L 11 {TENTHS} R 1"),
    (["seq", "X,X,5,5,1)", "X", "5", "5", "1"], "L 1 5 R 5"),
    (["seq", "X,X,3,1,-0.5)", "X", "3", "1", "-0.5"], "L 5 3 2.5 2 1.5 1 R 1"),
    (["seq", "1/(X-2),X,1,3,1)", "X", "1", "3", "1"], "E 3 R 2"),
]


def probe(exe, *ops):
    args = [exe, "calc", "--set", "98=0"]
    for op in ops:
        args += ["op"] + op
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()
    return [line.rsplit(" slots=", 1) for line in out]


def run_lines(exe, lines):
    args = [exe, "calc", "--set", "98=0"] + lines
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()
    return [line.rsplit(" slots=", 1) for line in out]


def decimals(text):
    """A value line with its numbers as Decimals, for comparing as decimals."""
    words = []
    for w in text.split():
        try:
            words.append(Decimal(w))
        except ArithmeticError:
            words.append(w)
    return words


# (lines, expected value of the last line); every line must leave slots=0
LINE_ROWS = [
    (["List->Mat({1,2,3},{4,5,6})"], "M 3x2 1 4 2 5 3 6"),
    (["Trn [[1,2,3][4,5,6]]"], "M 3x2 1 4 2 5 3 6"),
    (["List->Mat(Seq(X,X,1,3,1),2{1,2,3})"], "M 3x2 1 2 2 4 3 6"),
    (["List->Mat({1,2,3},{4,5,6,7})"], "E 9"),
    (["Augment([[1,2][3,4]],[[1,2][3,4][5,6]])"], "E 9"),
    (["Augment(Trn List->Mat(Seq(X,X,1,998,1),Seq(X,X,1,998,1)),[[1,2][3,4]])"], "E 78"),
    (["{1+2Imaginary,(-)3,2}->List 3", "SortA(List 3)"], "Lc 3 2 0 1 2 -3 0"),
    (["{2,1}->List 1", "{10,20}->List 2", "SortA(List 1,List 2)", "List 2"], "L 2 20 10"),
    (["{2,1}->List 1", "{10,20,30}->List 2", "SortA(List 1,List 2)"], "E 9"),
    (["SortA(List 7)"], "E 77"),
    (["SortD(3)"], "E 66"),
    (["{2,1}->List 1", "SortA(List 1,List 1)"], "E 87"),
    (["{2,1}->List 1", "SortA(List 1)+1"], "E 2"),
]


def trimmed(x):
    return Context(prec=15, rounding=ROUND_HALF_UP).plus(x)


def main():
    exe = sys.argv[1]
    failures = []
    # Every op in one call: the Seq( rows, StdDev and the index sorts.
    ops = [op for op, _ in SEQ_ROWS]
    data = "{2;4;4;4;5;5;7;9}"
    ops += [["list_stddev", data], ["list_stddev", "{5}"]]
    rng = random.Random(59)
    sorts = []
    for _ in range(20):
        keys = [rng.choice([1, 2, 3]) for _ in range(20)]
        text = "{" + ";".join(map(str, keys)) + "}"
        for name, desc in (("list_sort", False), ("list_sort_desc", True)):
            sorts.append((name, text, "L 20 " + " ".join(map(str, sort_index(keys, desc)))))
            ops.append([name, text])
    ops.append(["list_sort", "{1,2;-3;2}"])
    answers = probe(exe, *ops)
    if len(answers) != len(ops):
        return print(f"{len(answers)} answers to {len(ops)} ops") or 1
    answers = iter(answers)

    for op, want in SEQ_ROWS:
        got, slots = next(answers)
        if got != want or slots != "0":
            failures.append(f"{' '.join(op)}: got {got!r} slots={slots} want {want!r}")

    got, slots = next(answers)
    var = trimmed(Decimal(32) / 7)
    want = f"R 8 R 5 R 40 R 232 R 2 R 4 R {trimmed(var.sqrt(Context(prec=20)))} R {var}"
    if got != want or slots != "0":
        failures.append(f"list_stddev {data}: got {got!r} want {want!r}")
    got, _ = next(answers)
    if got != "R 1 R 5 R 5 R 25 R 0 R 0 E 79 E 79":
        failures.append(f"list_stddev {{5}}: got {got!r}")

    for name, text, want in sorts:
        got, slots = next(answers)
        if got != want or slots != "0":
            failures.append(f"{name} {text}: got {got!r} want {want!r}")
    got, _ = next(answers)
    if got != "L 3 3 1 2":
        failures.append(f"list_sort complex: got {got!r}")

    # The program lines in one call (main memory kept from line to line: each
    # row sets the lists it reads).
    out = run_lines(exe, [line for lines, _ in LINE_ROWS for line in lines])
    for lines, want in LINE_ROWS:
        mine, out = out[:len(lines)], out[len(lines):]
        got = mine[-1][0].replace(",", " ") if mine else ""
        if decimals(got) != decimals(want) or any(slots != "0" for _, slots in mine):
            failures.append(f"{lines}: got {mine} want {want!r}")

    # SortA(/SortD( as program lines: List 2 = 1..20 follows the key's order
    groups = []
    for _ in range(20):
        keys = [rng.choice([1, 2, 3]) for _ in range(20)]
        for command, desc in (("SortA", False), ("SortD", True)):
            groups.append((command, keys, desc, ["{" + ",".join(map(str, keys)) + "}->List 1",
                                                 "Seq(X,X,1,20,1)->List 2", f"{command}(List 1,List 2)", "List 2"]))
    out = run_lines(exe, [line for *_, lines in groups for line in lines])
    for command, keys, desc, lines in groups:
        mine, out = out[:4], out[4:]
        want_key = "L 20 " + " ".join(map(str, sorted(keys, reverse=desc)))
        want_order = "L 20 " + " ".join(map(str, sort_index(keys, desc)))
        if (len(mine) != 4 or decimals(mine[2][0]) != decimals(want_key)
                or decimals(mine[3][0]) != decimals(want_order) or any(slots != "0" for _, slots in mine)):
            failures.append(f"{command} {keys}: got {mine} want {want_key!r}, {want_order!r}")

    if failures:
        print("\n".join(failures))
        return 1
    print(f"lists: {len(SEQ_ROWS)} Seq rows, StdDev, 40 sorts, {len(LINE_ROWS)} lines and 40 sort lines agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
