#!/usr/bin/env python3
"""Interpolation, limits and derivatives, scans, the domain search and the
root and extremum finders from outside, in one `orvantis-probe geo` run
over its counting test functions (`fn:NAME`, `evals=` after each call).

usage: geo_search_check.py ORVANTIS-PROBE"""
import math
import os
import re
import sys
import time
from decimal import Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

# (call, check of the line after "->": an exact text or a predicate)
def fields(line):
    out = {"result": line.split(" ")[0]}
    for k, v in re.findall(r"(\w+)=(\S+)", line):
        out[k] = v
    return out


def num(text):
    return None if text in ("UNDEF", "+INF", "-INF") or text.startswith("ERR") else Decimal(text)


def near(text, want, tol):
    v = num(text)
    return v is not None and abs(float(v) - want) <= tol


CASES = [
    ("lagrange 0,1;1,3;2,7 3", "1.3E1 err=2E0"),
    ("lagrange 0,1;1,3;2,7 0.5", "1.75E0 err=-2.5E-1"),
    ("lagrange 0,1;1,3;2,7 1", "3E0 err=0"),
    ("lagrange 0,1;1,3;2,7;3,14 4", "2.5E1 err=1E0"),
    ("lagrange 2,5 9", "5E0 err=0"),
    ("derivative fn:lin 7", "3E0 evals=6"),
    ("derivative fn:abs 0", "0 evals=6"),
    ("derivative fn:recip 0", "UNDEF evals=4"),
    ("derivative fn:none 1", "UNDEF evals=4"),
    ("geo_fn_limit fn:sq 3 0", "2 value=9E0 evals=1"),
    ("geo_sample_min_max fn:x 0,1 0", "(0,1E0) evals=41"),
    ("geo_sample_min_max fn:none 0,1 0", "(0,0) evals=41"),
    ("geo_sample_min_max fn:x 1,0 0", "(0,0) evals=0"),
    ("geo_sample_min_max fn:sq -1,2 -0.5", "(0,4E0) evals=7"),
    ("geo_find_domain_interval fn:x -1,1 1E-6", "(-1E0,1E0) evals=2"),
    ("root_search fn:sq_p1 -1,1 3E-6 1E-10", lambda f: f["result"] == "1" and f["x"] == "UNDEF"),
    ("derivative fn:cube 2", lambda f: near(f["result"], 12, 1E-8) and f["evals"] == "8"),
    ("derivative fn:sq 1", lambda f: near(f["result"], 2, 1E-9)),
    ("geo_find_domain_interval fn:sqrt -1,1 1E-6",
     lambda f: re.match(r"\((\S+),1E0\)$", f["result"]) and 0 <= float(num(f["result"][1:].split(",")[0])) <= 1E-6),
    ("root_search fn:sq_m2 0,3 3E-6 1E-10", lambda f: f["result"] == "2" and near(f["x"], math.sqrt(2), 3E-6)),
    ("root_search fn:x_m03 0,1 1E-6 1E-10", lambda f: f["result"] == "2" and near(f["x"], 0.3, 1E-6)),
    # Touching zero without a sign change: near 0, not at it.
    ("root_search fn:sq -1,2 3E-6 1E-10",
     lambda f: f["result"] == "2" and 0 < abs(float(num(f["x"]))) < 1E-3),
    ("min_search fn:sq_m1 -2,3 5E-6 -1",
     lambda f: f["result"] == "2" and near(f["x"], 0, 5E-6) and near(f["f"], -1, 1E-9)),
    ("min_search fn:neg_sq -2,3 5E-6 1", lambda f: f["result"] == "2" and near(f["x"], 0, 5E-6)),
    ("min_search fn:x 0,1 1E-6 -1", "1 x=0 f=0 evals=27"),
    ("min_search fn:x 0,1 1E-6 1", lambda f: f["result"] == "1" and f["x"] == "1E0" and f["f"] == "1E0"),
    ("min_search fn:sq -2,3 5E-6 1", lambda f: f["result"] == "1" and f["x"] == "3E0" and f["f"] == "9E0"),
    # Equal ends keep the lower one.
    ("min_search fn:sq -2,2 5E-6 1", lambda f: f["result"] == "1" and f["x"] == "-2E0"),
    # A zero tolerance cannot end the bisection: the step limit does.
    ("root_search fn:sq_m2 0,3 0 0", lambda f: f["result"] in ("1", "2") and int(f["evals"]) <= 1000),
]


def main():
    probe = sys.argv[1]
    calls = [c for c, _ in CASES]
    started = time.time()
    r = run([probe, "geo", "-"], input="\n".join(calls) + "\n", text=True)
    check(time.time() - started < 10, "the searches took %.1f s" % (time.time() - started))
    check(r.returncode == 0, "geo exited %d: %s" % (r.returncode, r.stderr))
    lines = r.stdout.splitlines()
    check(len(lines) == len(calls), "%d lines for %d calls" % (len(lines), len(calls)))
    for (call, want), line in zip(CASES, lines):
        got = line.split(" -> ", 1)[-1]
        ok = got == want if isinstance(want, str) else bool(want(fields(got)))
        check(ok, "%s: %r" % (call, line) + (", expected %r" % want if isinstance(want, str) else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
