#!/usr/bin/env python3
"""The integral, derivative, FMin/FMax and Sigma workers on program text
through `orvantis-probe calc` and the evaluator core: each row is the ops
of one run and the lines they must print (a number with a tolerance where
the last digits are the method's own).

usage: workers_probe.py PROBE"""
import subprocess
import sys
from decimal import Decimal

E = Decimal("2.71828182845904523536")
# (setup, [op words], expected: exact line text, or (value, tolerance, relative))
ROWS = [
    ([], ["integrate", "X^2,0,1)", "0", "1"], (Decimal(1) / 3, "1E-14", False)),
    ([], ["integrate", "X,2,2)", "2", "2"], "R 0"),
    # limits that agree to 13 places only still hold an integral
    ([], ["integrate", "1,1000000,1000000.0000005)", "1000000", "1000000.0000005"], (Decimal("5E-7"), "1E-20", False)),
    ([], ["integrate", "X,1,0)", "1", "0"], "R -0.5"),
    ([], ["integrate", "ln X,0,1)", "0", "1"], "R -1"),
    ([], ["integrate", "ln X,-1,1)", "-1", "1"], "E 17"),
    ([], ["integrate", "1/X,-1,2)", "-1", "2"], "E 29"),
    ([], ["integrate", "e^X,0,1)", "0", "1"], (E - 1, "1E-12", True)),
    (["19=1"], ["integrate", "sin X,0,pi)", "0", "3.14159265358979"], (Decimal(2), "1E-10", False)),
    ([], ["integrate", "X)", "0", "1"], "E 2"),
    ([], ["derivative", "X^2,3)", "3"], "R 6"),
    ([], ["derivative2", "X^3,1)", "1"], "R 6"),
    ([], ["fmin", "X^2,-1,1)", "-1", "1"], "R 0 R 0"),
    ([], ["fmax", "0X,0,1)", "0", "1"], "R 1 R 0"),
    ([], ["fmin", "X,0,0)", "0", "0"], "E 76 E 76"),
    ([], ["fmin", "X^2,0,1,10)", "0", "1", "10"], "E 16 E 16"),
    ([], ["fmin", "X^2,0,1,1.5)", "0", "1", "1.5"], "E 64 E 64"),
    ([], ["sum", "K,K,1,10)", "K", "1", "10"], "R 55 R 10"),
    ([], ["sum", "K,K,1,10,2)", "K", "1", "10", "2"], "R 25 R 9"),
    ([], ["sum", "K,K,1.5,3)", "K", "1.5", "3"], "E 64 R 0"),
    ([], ["sum", "K,K,5,1)", "K", "5", "1"], "E 76 R 0"),
]


def main():
    exe = sys.argv[1]
    failures = []
    for setup, op, want in ROWS:
        args = [exe, "calc", "--set", "98=0"]
        for s in setup:
            args += ["--set", s]
        out = subprocess.run(args + ["op"] + op, capture_output=True, text=True, check=True).stdout
        got = out.strip().rsplit(" slots=", 1)[0]
        if isinstance(want, str):
            ok = got == want
        else:
            value, tol, relative = want
            ok = got.startswith("R ") and abs(Decimal(got[2:]) - value) <= Decimal(tol) * (abs(value) if relative else 1)
        if not ok:
            failures.append(f"{' '.join(op)}: got {got!r} want {want}")
    if failures:
        print("\n".join(failures))
        return 1
    print(f"workers: {len(ROWS)} rows agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
