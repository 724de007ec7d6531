#!/usr/bin/env python3
"""The TEST and INTR command bodies from outside: `orvantis-probe scene
popup` runs `stat_run_command` with keys on a Documents folder of its own;
the results are read back from "0LIST0", the lists, the matrices and the
result record, and the screens from the trace.

usage: check_stat_tests.py ORVANTIS-PROBE
"""
import math
import os
import statistics
import sys
from decimal import Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_stat_bodies as sb  # noqa: E402  (the probe runner and the real reader)
from orvcheck import check, failures  # noqa: E402

TOL = Decimal("1e-13")


def lists(*items):
    """Calls that make lists: (number, [values]) each."""
    calls = []
    for n, vals in items:
        calls.append("var_list_create 0 %d %d" % (n, len(vals)))
        calls += ["var_list_store_element 0 %d %d R %s" % (n, i + 1, v) for i, v in enumerate(vals)]
    return calls


def matrix(code, rows):
    calls = ["var_mat_create %d %d %d 1" % (code, len(rows), len(rows[0]))]
    for r, row in enumerate(rows):
        calls += ["var_mat_store_element %d %d %d R %s 1" % (code, r + 1, c + 1, v) for c, v in enumerate(row)]
    return calls


def dec(w):
    if isinstance(w, Decimal):
        return w
    return Decimal(repr(w)) if isinstance(w, float) else Decimal(str(w))


def near(got, want, what, tol=TOL):
    ok = len(got) == len(want) and all(g is not None and abs(g - dec(w)) <= tol for g, w in zip(got, want))
    check(ok, "%s: %s, want %s" % (what, got, want))


def answer_list(n):
    return ["var_list_get 0 0 %d" % (i + 1) for i in range(n)]


def shown(texts, text):
    return any(text in t for t in texts)


def chi2_p(chi2):
    return math.erfc(math.sqrt(chi2 / 2))


def main():
    # 1-Sample ZInterval on typed values: C-Level 0.95, sigma 1, x-bar 0, n 1.
    q = sb.Q
    lines, texts = sb.run("stat_run_command 61", *answer_list(4), keys="F2 DOWN DOWN DOWN DOWN 1 EXE EXE EXIT EXIT")
    check("stat_run_command -> -2" in lines, "EXIT in the form answers -2: %s" % lines)
    check("\u22121.95996398" in texts and "1.959963985" in texts, "the bounds shown rounded: %s" % texts[-20:])
    near(sb.values(lines, "var_list_get"), [-q, q, "0", "1"], "0LIST0 holds Lower, Upper, x-bar, n")

    # The C-Level row judges the level as typed, before the tidy that rounds
    # 15 nines to 1 (1 %): ZInterval with sigma 1, x-bar 0, n 1, Lower = -z*,
    # z* = sqrt2 erfinv(C) (mpmath). A refused level leaves 0.95 stored.
    nines = "0 DOT " + " ".join("9" * 15)
    for level, want in (
            (nines[:-4], "-7.44090215064237"),  # 13 nines
            (nines[:-2], "-7.73925631950437"),  # 14 nines
            (nines, "-8.02685888253454"),  # 15 nines
            ("9 9 DOT " + " ".join("9" * 13), "-8.02685888253454"),  # 99.9999999999999 %
            ("9 5", "-1.95996398454005"),
            ("1", "-0.0125334695080693"),  # 1 %
            ("1 0 0", None),
            ("NEG 0 DOT 1", None)):
        refused = want is None
        keys = "F2 DOWN %s EXE %s1 EXE 0 EXE 1 EXE DOWN EXE EXIT EXIT" % (level, "EXIT EXIT DOWN " if refused else "")
        lines, texts = sb.run("stat_run_command 61", *answer_list(1), keys=keys)
        check(shown(texts, "Out of Domain") == refused, "C-Level %s refused: %s" % (level, refused))
        near(sb.values(lines, "var_list_get"), [want or "-1.95996398454005"], "Lower for C-Level %s" % level)

    # Chi-square Test: Observed and Expected both Mat A refuse at once.
    mat_a = matrix(1, [[10, 20], [30, 40]])
    lines, texts = sb.run(*mat_a, "stat_run_command 50", "var_list_dim 254 0",
                          keys="DOWN F1 XTHETAT EXE EXE EXIT EXIT")
    check(shown(texts, "Data is in use"), "the same matrix twice is refused: %s" % texts[-10:])
    check("var_list_dim -> 0" in lines, "no result record: %s" % lines)
    # Expected Mat B: the expected frequencies land there.
    cells = ["var_mat_get 2 %d %d 1" % (r, c) for r in (1, 2) for c in (1, 2)]
    lines, texts = sb.run(*mat_a, "stat_run_command 50", *cells, *answer_list(3), keys="EXE EXIT EXIT")
    near(sb.values(lines, "var_mat_get"), ["12", "18", "28", "42"], "Mat B holds the expected frequencies")
    chi2 = 0.793650793650794
    near(sb.values(lines, "var_list_get"), [Decimal("0.793650793650794"), chi2_p(chi2), "1"], "0LIST0: chi2, p, df")

    # Chi-square GOF: the contributions into the CNTRB list (List 3).
    lines, texts = sb.run(*lists((1, [5, 5]), (2, [4, 6])), "stat_run_command 82", "var_list_get 0 3 1",
                          "var_list_get 0 3 2", *answer_list(3), keys="DOWN DOWN 1 EXE EXE EXIT EXIT")
    got = sb.values(lines, "var_list_get")
    near(got[:2], ["0.25", "0.166666666666667"], "List 3 holds the contributions")
    near(got[2:], ["0.416666666666667", chi2_p(0.416666666666667), "1"], "0LIST0: chi2, p, df")

    # LinearReg tTest with Save Res = XList: refused whatever Data holds
    # (left at Variable by the interval before).
    xy = lists((1, [1, 2, 3, 4, 5]), (2, [2, 4, 5, 4, 5]))
    lines, texts = sb.run(*xy, "stat_run_command 61", "stat_run_command 59", "var_list_get 0 1 5",
                          "var_list_dim 254 0", keys="F2 EXIT DOWN DOWN DOWN DOWN F2 1 EXE EXE EXIT EXIT")
    check(shown(texts, "Data is in use"), "Save Res on XList is refused: %s" % texts[-10:])
    near(sb.values(lines, "var_list_get"), ["5"], "List 1 unchanged")
    check("var_list_dim -> 0" in lines, "no result record: %s" % lines)
    # The residuals into List 6.
    lines, texts = sb.run(*xy, "setup 45 6", "stat_run_command 59", *answer_list(8),
                          *["var_list_get 0 6 %d" % i for i in range(1, 6)], keys="EXE EXIT EXIT")
    got = sb.values(lines, "var_list_get")
    near(got[:8], ["2.12132034355964", "0.124027062657555", "3", "2.2", "0.6", "0.894427190999916",
                   "0.774596669241483", "0.6"], "0LIST0: t, p, df, a, b, se, r, r2")
    near(got[8:], ["-0.8", "0.6", "1", "-0.6", "-0.2"], "List 6 holds the residuals")

    # One-factor ANOVA: the table in the answer matrix, two rows.
    cells = ["var_mat_get 0 1 %d 1" % c for c in range(1, 6)] + ["var_mat_get 0 2 %d 1" % c for c in (1, 2, 3)]
    lines, texts = sb.run(*lists((1, [1, 1, 2, 2]), (2, [1, 3, 5, 7])), "stat_run_command 52", *cells,
                          "var_mat_get 0 3 1 1", keys="EXE EXIT EXIT")
    got = sb.values(lines, "var_mat_get")
    near(got[:8], ["1", "16", "16", "8", "0.105572809000084", "2", "4", "2"], "MAT_ANS rows A and ERR")
    check(any(line.startswith("var_mat_get -> 21") for line in lines), "no third row: %s" % lines[-1:])

    # 1-Sample ZTest drawn (DRAW on the Execute row): computed and stored
    # as for the result screen, then the form again.
    lines, texts = sb.run("stat_run_command 53", *answer_list(4),
                          keys="F2 DOWN DOWN DOWN DOWN DOWN 1 EXE DOWN DOWN F6 EXIT EXIT")
    check("stat_run_command -> -2" in lines, "the form came back after the graph: %s" % lines)
    near(sb.values(lines, "var_list_get"), ["0", "1", "0", "1"], "0LIST0: z, p, x-bar, n")

    # 2-Sample ZTest on means near 3.6E9 45.5 apart: z and p to their last
    # digit shown (the difference taken before the division).
    lines, texts = sb.run("stat_run_command 54", keys="F2 DOWN DOWN " + sb.typed("15", "20", "3617831638", "2",
                                                                                 "3617831683.5", "2") + " EXE EXIT EXIT")
    for t in ("\u22122.57386868", "0.0100568435"):
        check(shown(texts, t), "2-Sample ZTest shows %r: %s" % (t, texts[-14:]))

    # 1-Prop and 2-Prop ZTest at counts near 1E9: z and p to their last digit
    # shown (the proportions' differences taken in 23 digits).
    for command, numbers, want in (
            (55, ("0.883", "843987508", "955816845"), ("0.1241672385", "0.9011828614", "0.8830012909")),
            (56, ("163176047", "246843178", "269022722", "406958223"),
             ("\u22120.153678707", "0.8778630747", "0.6610514754", "0.661057344", "0.6610551283"))):
        lines, texts = sb.run("stat_run_command %d" % command, keys="DOWN " + sb.typed(*numbers) + " EXE EXIT EXIT")
        for t in want:
            check(t in texts, "command %d shows %r: %s" % (command, t, texts[-24:]))

    # 1-Sample tTest on List data: the statistics the computation found.
    lines, texts = sb.run(*lists((1, [1, 2, 3, 4])), "stat_run_command 57", *answer_list(5),
                          keys="F1 EXE EXIT EXIT")
    got = sb.values(lines, "var_list_get")
    sx = statistics.stdev([1, 2, 3, 4])
    near(got[:1] + got[2:], [2.5 / (sx / 2), "2.5", sx, "4"], "0LIST0: t, x-bar, sx, n", Decimal("1e-12"))

    # 1-Prop ZTest with x above n: error 16, the form back with the values
    # typed, exact forms as they were.
    lines, texts = sb.run("setup 98 1", "stat_run_command 55", "setup_get 98",
                          keys="DOWN 0 DOT 5 EXE 5 EXE 3 EXE EXE EXIT EXIT")
    check("stat_run_command -> -2" in lines, "the form came back and EXIT left it: %s" % lines)
    errors = [i for i, t in enumerate(texts) if "Out of Domain" in t]
    after = texts[errors[0]:] if errors else []
    check("1-Prop ZTest" in after and ":5         " in after and ":3         " in after,
          "error box, then the form with x 5 and n 3: %s" % texts[-20:])
    check(any(line.startswith("setup_get -> 1") for line in lines), "SETUP byte 98 restored: %s" % lines)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
