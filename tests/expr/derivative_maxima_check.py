#!/usr/bin/env python3
"""Derivatives whose value or slope lies just below 1E100 (mantissas
9.99999999999991 to 9.99999999999999, either sign), which the tidy of
trailing digits would carry to 1E100: the slope comes out, not error 3, in
sums, products, quotients and second derivatives; the neighbour
9.9999999999999E99 and an ordinary slope are unchanged, and a value or
slope that reaches 1E100 stays error 3.

usage: derivative_maxima_check.py ORVANTIS-PROBE"""
import os
import shutil
import subprocess
import sys
import tempfile

PROBE = sys.argv[1]


def cases():
    """(program line, the line whose value it must print, or the answer)."""
    rows = []
    for last in range(1, 10):
        for sign in ("", "(-)"):
            k = "%s9.9999999999999%dExp99" % (sign, last)
            rows += [("d/dx(X+%s,1)" % k, "R 1E0"),
                     ("d/dx(%sX,0)" % k, k),
                     ("d^2/dx^2(X^<2>+%s,1)" % k, "R 2E0"),
                     ("d/dx(X*%s/2,0)" % k, "%s/2" % k),
                     ("d/dx(%s-X,3)" % k, "R -1E0")]
    rows += [("d/dx(9.9999999999999Exp99X,1)", "9.9999999999999Exp99"),
             ("d/dx(sin X,1)", "cos 1"),
             ("d/dx(X^<2>,1Exp50)", "E 3"),
             ("d/dx(9.99999999999995Exp99X^<2>,1)", "E 3"),
             ("d/dx(X+10Exp99,1)", "E 3")]
    return rows


def main():
    work = tempfile.mkdtemp(prefix="orv_deriv_maxima_")
    env = dict(os.environ, ORVANTIS_DOCUMENTS=work)
    rows = cases()
    # the reference lines that are program text run in the same call
    lines = [line for line, _ in rows] + [want for _, want in rows if want[:2] not in ("R ", "E ")]
    r = subprocess.run([PROBE, "calc"] + lines, capture_output=True, text=True, timeout=60, env=env)
    answers = dict(zip(lines, (" ".join(l.split()[:2]) for l in r.stdout.splitlines())))
    failures = []
    for line, want in rows:
        expected = want if want[:2] in ("R ", "E ") else answers.get(want)
        got = answers.get(line)
        if got != expected or (expected or "E").startswith("E") and want[:2] != "E ":
            failures.append(f"{line}: {got!r}, expected {expected!r} ({want})")
    shutil.rmtree(work, ignore_errors=True)
    print("\n".join(failures) or f"{len(rows)} derivatives as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
