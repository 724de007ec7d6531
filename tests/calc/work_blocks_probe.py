#!/usr/bin/env python3
"""Functions that tidy a list, matrix or vector result give the untidied
work block back: each line below runs many times over in its own
`orvantis-probe calc` call, and after every run of it no work block stays
(`slots=0`) and nothing runs out of memory (E 4).

usage: work_blocks_probe.py PROBE"""
import subprocess
import sys

RUNS = 300
# (line, its value without ` slots=`): results and the failures after the
# function's own result exists
ROWS = [
    ("Pol(3,4)", "L 2 5E0 9.27295218001612E-1"),
    ("Rec(5,1)", "L 2 2.70151152934071E0 4.20735492403948E0"),
    ("CrossP([[1,2,3]],[[3,4,5]])", "M 1x3 -2E0 4E0 -2E0"),
    ("UnitV([[3,4]])", "M 1x2 6E-1 8E-1"),
    ("logab(2,{4,8})", "L 2 2E0 3E0"),
    ("logab({2,4},{4,8})", "L 2 2E0 1.5E0"),
    ("Norm([[3,4]])", "R 5E0"),
    ("DotP([[1,2]],[[3,4]])", "R 1.1E1"),
    ("logab(2,{4,-8})", "E 17"),
    ("CrossP([[1,2]],[[3,4,5]])", "E 9"),
    ("UnitV([[0,0]])", "E 3"),
    ("Pol(3,{4})", "E 62"),
]


def main():
    exe = sys.argv[1]
    failures = []
    for line, want in ROWS:
        out = subprocess.run([exe, "calc", "--set", "98=0"] + [line] * RUNS, capture_output=True, text=True,
                             check=True).stdout.splitlines()
        if len(out) != RUNS:
            failures.append(f"{line}: {len(out)} lines printed for {RUNS}")
        for n, got in enumerate(out, 1):
            value, _, slots = got.rpartition(" slots=")
            if value != want or slots != "0":
                failures.append(f"{line} run {n}: got {got!r} want {want!r} slots=0")
                break
    if failures:
        print("\n".join(failures))
        return 1
    print(f"work blocks: {len(ROWS)} lines, {RUNS} runs each, none left")
    return 0


if __name__ == "__main__":
    sys.exit(main())
