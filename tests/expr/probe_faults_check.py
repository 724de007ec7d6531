#!/usr/bin/env python3
"""The probe's expr runs that once hung or missed polls, from outside: a line
run with 40 bytes of main memory free (opening the notebook's document shows
an error box, which the probe answers), --break-at-poll counting the number
library's polls (a distribution's search breaks at the 30th), and function
memories holding Xmin read twice.

usage: probe_faults_check.py ORVANTIS-PROBE"""
import os
import subprocess
import sys
import tempfile

PROBE = sys.argv[1]
WORK = tempfile.mkdtemp(prefix="orv_expr_faults_")
ENV = dict(os.environ, ORVANTIS_DOCUMENTS=WORK)
failures = []


def run(*args):
    r = subprocess.run([PROBE] + list(args), capture_output=True, text=True, timeout=60, env=ENV)
    return r.stdout.splitlines()


def check(what, got, want):
    if got != want:
        failures.append("%s: %r, expected %r" % (what, got, want))


# 64048 bytes in all, 2608 used after a reset: a filler of 61380 bytes leaves 40.
image = os.path.join(WORK, "m.img")
out = run("mem", "var_reset_all", "item-put main/FILL 1 " + "00" * 61380, "var_memory_usage", "--image", image)
check("the full image", out[-1:], ["var_memory_usage -> 0 total=64048 used=64008 free=40"])
check("a line at 40 bytes free", run("expr", "--load", image, "--fmem", "1=X+1", "f1"),
      ["error-box answered", '1 R 1E0 end=14 at=1 disp="1"'])

# InvPoissonCD(0.5,5E9): its search polls once a step.
check("break at the 30th poll", [l.split(" end=")[0] for l in
      run("expr", "--break-at-poll", "30", "--hex", "F991302E352C3530303030303030303029")], ["0 E 1"])

for text, value in (("Xmin+X+1", "-4.3E0"), ("X+Xmin+1", "-4.3E0"), ("Xmax+Xmin*2", "-6.3E0"), ("Xmin", "-6.3E0")):
    got = [l.split(" end=")[0] for l in run("expr", "--let", "X=1", "--fmem", "1=" + text, "f1", "f1")]
    check("f1 = " + text, got, ["1 R " + value] * 2)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("expr probe checks passed")
