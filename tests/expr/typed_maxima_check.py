#!/usr/bin/env python3
"""The largest numbers typed by keys on the calculation screen (`scene
calc`) and as program text (`calc`): answered as typed, where the literal's
trailing-digit tidy would carry them to 1E100; the tidy stays everywhere
else, and 1E100 stays a math error.

usage: typed_maxima_check.py ORVANTIS-PROBE"""
import os
import shutil
import subprocess
import sys
import tempfile

PROBE = sys.argv[1]
WORK = tempfile.mkdtemp(prefix="orv_expr_maxima_")
ENV = dict(os.environ, ORVANTIS_DOCUMENTS=WORK)

# (text, the value both print)
CASES = [("9.99999999999999E99", "R 9.99999999999999E99"),
         ("-9.99999999999991E99", "R -9.99999999999991E99"),
         ("9.99999999999995E99", "R 9.99999999999995E99"),
         ("9.999999999999999999E99", "R 9.99999999999999E99"),
         ("100000000000001", "R 1E14"),
         ("864367.216589999", "R 8.6436721659E5"),
         ("1.99999999999991", "R 2E0"),
         ("10E99", "E 3")]


def keys(text):
    names = {".": "DOT", "E": "EXP", "-": "NEG"}
    return " ".join(names.get(c, c) for c in text)


def run(*args):
    r = subprocess.run([PROBE] + list(args), capture_output=True, text=True, timeout=60, env=ENV)
    return r.stdout.splitlines()


def main():
    failures = []
    program = [t.replace("E", "Exp").replace("-", "(-)") for t, _ in CASES]
    # `calc` prints `R <num> slots=K`, the screen `cmd_execute_line -> RET R <num> conv=N`
    answers = {"calc": [" ".join(l.split()[:2]) for l in run("calc", *program)]}
    typed = " ".join(keys(t) + " EXE" for t, _ in CASES) + " EXIT"
    answers["scene calc"] = [" ".join(l.split()[3:5]) for l in run("scene", "calc", "--clock", "virtual", "--timeout",
                                                                     "60", "--keys", typed)
                             if l.startswith("cmd_execute_line")]
    for where, got in answers.items():
        for (text, want), line in zip(CASES, got + [""] * len(CASES)):
            if line != want:
                failures.append(f"{where} {text}: {line!r}, expected {want!r}")
    shutil.rmtree(WORK, ignore_errors=True)
    print("\n".join(failures) or f"{len(CASES)} numbers typed both ways as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
