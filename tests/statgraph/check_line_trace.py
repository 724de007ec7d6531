#!/usr/bin/env python3
"""LinearReg (a·x+b and a+b·x), Med-Med and LogReg curves on time stamps and
x near 1E8-7E9 through `scene sgraph`: the trace at the graph's centre leaves
in Y the fit's own value (tests/data/statgraph/line_trace.csv, made by
tools/ref/gen_line_models.py: the exact model about a point, y0 + b (x - x0)
or y0 + b ln(x / x0)) to 10 digits.

usage: check_line_trace.py ORVANTIS-PROBE TABLE KIND (the rows of one kind)
"""
import os
import shutil
import sys
import tempfile

import mpmath

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures, stored_real  # noqa: E402

PROBE, TABLE, KIND = sys.argv[1], sys.argv[2], sys.argv[3]
TMP = tempfile.mkdtemp(prefix="orv_linetrace_")
mpmath.mp.dps = 40


def model_at(form, x):
    shape, x0, y0, b = form.split()
    x, x0, y0, b = (mpmath.mpf(v) for v in (x, x0, y0, b))
    return y0 + b * (mpmath.log(x / x0) if shape == "log" else x - x0)


def main():
    rows = [ln.rstrip("\n").split("|") for ln in open(TABLE) if not ln.startswith("#")]
    rows = [r for r in rows if r[0] == KIND]
    for n, (kind, keys, xs, ys, form) in enumerate(rows):
        name = "kind%s_%d" % (kind, n)
        docs = os.path.join(TMP, name)
        os.makedirs(docs)
        r = orvcheck.run([PROBE, "scene", "sgraph", "5", "--lang", "0", "--list", "1=" + xs, "--list", "2=" + ys,
                          "--keys", keys + " SHIFT F1 EXIT EXIT EXIT EXIT", "--documents", docs, "--clock", "virtual",
                          "--timeout", "60"], text=True)
        check(r.returncode == 0, name + ": ran: " + r.stderr[-300:])
        letters = {ln.split()[1]: ln.split("=", 1)[1][:24] for ln in r.stdout.splitlines() if ln.startswith("letter ")}
        check("X" in letters and "Y" in letters, name + ": X and Y left: " + r.stdout[-200:])
        if "X" not in letters or "Y" not in letters:
            continue
        x, y = stored_real(letters["X"]), stored_real(letters["Y"])
        want = model_at(form, str(x))
        check(abs(mpmath.mpf(str(y)) - want) <= abs(want) * mpmath.mpf("1E-10"),
              "%s: Y %s at X %s, the fit %s" % (name, y, x, mpmath.nstr(want, 15)))
    shutil.rmtree(TMP, ignore_errors=True)
    print("%d traces, %d failures" % (len(rows), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
