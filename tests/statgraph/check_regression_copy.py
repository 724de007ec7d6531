#!/usr/bin/env python3
"""COPY of a fit from the graph screen's result (`scene sgraph 5`, CALC, the
kind, COPY, EXE on function 1) in both input forms, on x 1-8, years, x near
1E6, 7E9 step 5 and hourly time stamps (tests/data/statgraph/
regression_copy.csv, made by tools/ref/gen_line_models.py): function 1,
evaluated with each data x in X, lies within 1E-9 of the fit's spread from
the exact model; at x 1-8 it is the formula of the coefficients (no
bracket of a centred form).

usage: check_regression_copy.py ORVANTIS-PROBE TABLE KIND (the rows of one kind)
"""
import os
import re
import shutil
import sys
import tempfile
from decimal import Decimal, getcontext

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE, TABLE, KIND = sys.argv[1], sys.argv[2], sys.argv[3]
TMP = tempfile.mkdtemp(prefix="orv_regcopy_")
getcontext().prec = 40


def main():
    rows = [ln.rstrip("\n").split("|") for ln in open(TABLE) if not ln.startswith("#")]
    rows = [r for r in rows if r[0] == KIND]
    # The rows take the two input forms in turn: a share of 3 keeps both.
    rows = orvcheck.sample(rows, share=3)
    for n, (kind, mode, keys, xs, ys, model, table) in enumerate(rows):
        name = "kind%s_%d" % (kind, n)
        docs = os.path.join(TMP, name)
        os.makedirs(docs)
        r = orvcheck.run([PROBE, "scene", "sgraph", "5", "graph_func_read_text 1", "--lang", "0", "--set",
                          "83=" + mode, "--list", "1=" + xs, "--list", "2=" + ys, "--keys",
                          keys + " F5 EXE EXIT EXIT EXIT EXIT", "--documents", docs, "--clock", "virtual",
                          "--timeout", "60"], text=True)
        check(r.returncode == 0, name + ": ran: " + r.stderr[-300:])
        m = re.search(r"graph_func_read_text -> text=([0-9a-f]*)", r.stdout)
        text = m.group(1)[:-2] if m else ""
        check(bool(text), name + ": function 1 holds a text: " + r.stdout[-200:])
        if not text:
            continue
        x, fit = xs.split(","), [Decimal(v) for v in model.split(",")]
        most = (max(fit) - min(fit)) * Decimal("1E-9")
        got = orvcheck.values_at_x(PROBE, text, x)
        for u, v, want in zip(x, got, fit):
            check(v is not None and abs(v - want) <= most,
                  "%s: function 1 (%s) at X %s gives %s, the fit %s" % (name, text, u, v, want))
        if table == "1":
            check("28" not in [text[i:i + 2] for i in range(0, len(text), 2)],
                  "%s: the formula of the coefficients: %s" % (name, text))
    shutil.rmtree(TMP, ignore_errors=True)
    print("%d copies, %d failures" % (len(rows), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
