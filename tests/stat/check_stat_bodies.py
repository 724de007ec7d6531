#!/usr/bin/env python3
"""The DIST command bodies from outside: `orvantis-probe scene popup` runs
`stat_run_command` with keys on a Documents folder of its own; the results
are read back from Ans, the lists and the result record, and the screens
from the trace.

usage: check_stat_bodies.py ORVANTIS-PROBE
"""
import math
import os
import re
import statistics
import sys
import tempfile
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_statbody_")
Q = Decimal(repr(statistics.NormalDist().inv_cdf(0.975)))


def bcd_real(hexbytes):
    """A stored real: sign and exponent + 100 in the first three nibbles (a
    first nibble of 5 or more is negative), then 15 digits."""
    nib = hexbytes[:24]
    if nib == "0" * 24:
        return Decimal(0)
    s = int(nib[0], 16)
    exp = (s % 5) * 100 + int(nib[1]) * 10 + int(nib[2]) - 100
    value = Decimal(nib[3] + "." + nib[4:18]).scaleb(exp)
    return -value if s >= 5 else value


def run(*calls, keys):
    docs = tempfile.mkdtemp(dir=TMP)
    trace = os.path.join(docs, "trace")
    argv = [PROBE, "scene", "popup", "msg_set_language 0"] + list(calls)
    argv += ["--keys", keys, "--trace", trace, "--documents", docs, "--clock", "virtual", "--timeout", "60"]
    r = orvcheck.run(argv, text=True)
    check(r.returncode == 0, "%s ran: %s" % (calls[0], r.stderr[-300:]))
    texts = re.findall(r'"((?:[^"\\]|\\.)*)"', open(trace, encoding="utf-8").read()) if os.path.exists(trace) else []
    return r.stdout.splitlines(), texts


def values(lines, name):
    """The reals that lines of `name` print (`-> HEX` or `value=HEX`)."""
    out = []
    for line in lines:
        if not line.startswith(name + " ->"):
            continue
        m = re.search(r"value=([0-9a-f]{24})", line) or re.search(r"-> ([0-9a-f]{24})", line)
        out.append(bcd_real(m.group(1)) if m else None)
    return out


def typed(*numbers):
    """The keys that type each number into a form row, EXE after each."""
    keys = {".": "DOT", "E": "EXP", "-": "NEG"}
    return " ".join(" ".join(keys.get(c, c) for c in n) + " EXE" for n in numbers)


def close(a, b, tol):
    return a is not None and abs(a - b) <= tol


def main():
    # Normal C.D, Variable: -1..1 shows p, z:Low and z:Up, records them (68).
    lines, texts = run("stat_run_command 68", "var_get_letter 0xc0", "var_stat_result_value 55",
                       "var_stat_result_value 76", "var_stat_result_value 77",
                       keys="F2 DOWN NEG 1 EXE 1 EXE EXE EXIT EXIT")
    check("stat_run_command -> -2" in lines, "EXIT in the form answers -2: %s" % lines)
    for t in ("Normal C.D", "z:Low", "z:Up", "0.6826894921", "\u22121", "1"):
        check(t in texts, "Normal C.D shows %r" % t)
    # Ans to the last digit: the 15-digit rounding of erf(1/sqrt2).
    p = Decimal(format(math.erf(1 / math.sqrt(2)), ".15g"))
    check(values(lines, "var_get_letter")[0] == p, "Ans is p: %s" % lines)
    check(all(line.startswith("var_stat_result_value -> 68 ") for line in lines if "var_stat_result_value" in line),
          "the record belongs to 68: %s" % lines)
    rec = values(lines, "var_stat_result_value")
    check(rec[0] == p and rec[1:] == [-1, 1], "recalled p, -1, 1: %s" % rec)

    # Normal C.D near a large mean: the bound less the mean first, so that
    # p and z:Low are right to their last digit shown.
    lines, texts = run("stat_run_command 68", keys="F2 DOWN " + typed("1509115536.35905", "9.99E99", "2.65863",
                                                                      "1509115534.35") + " EXE EXIT EXIT")
    for t in ("0.2249231916", "0.7556711539"):
        check(t in texts, "Normal C.D near 1.5E9 shows %r: %s" % (t, texts[-12:]))

    # Inverse Normal, Central, Area 0.95, Save Res List 5: the smaller bound
    # first on the screen, in Ans and List 5; the record keeps x1 first.
    lines, texts = run("stat_run_command 69", "var_get_letter 0xc0", "var_list_get 0 5 1", "var_list_get 0 5 2",
                       "var_stat_result_value 73", "var_stat_result_value 74",
                       keys="F2 DOWN F3 DOWN 0 DOT 9 5 EXE DOWN DOWN F2 5 EXE EXE EXIT EXIT")
    check("\u22121.95996398" in texts and "1.959963985" in texts, "both bounds shown: %s" % texts[-12:])
    check(texts.index("\u22121.95996398") < texts.index("1.959963985"), "the lower bound first")
    tol = Decimal("1e-13")
    check(close(values(lines, "var_get_letter")[0], -Q, tol), "Ans is -q")
    five = values(lines, "var_list_get")
    check(close(five[0], -Q, tol) and close(five[1], Q, tol), "List 5 is -q, q: %s" % five)
    rec = values(lines, "var_stat_result_value")
    check(close(rec[0], Q, tol) and close(rec[1], -Q, tol), "the record keeps x1 (q) first: %s" % rec)

    # Poisson P.D on List data saving into its own data list: 87, nothing computed.
    lines, texts = run("stat_run_command 78", "var_list_dim 254 0", keys="DOWN DOWN DOWN F2 1 EXE EXE EXIT EXIT")
    check(any("Data is in use" in t for t in texts), "Data is in use shown")
    check("var_list_dim -> 0" in lines, "no STATV0: %s" % lines)

    # Inverse Binomial, Area 0.05469 of 10 trials at 0.5: the re-check popup.
    lines, texts = run("stat_run_command 93", keys="F2 DOWN 0 DOT 0 5 4 6 9 EXE 1 0 EXE 0 DOT 5 EXE EXE")
    for t in (" xInv:3", "*xInv:2", "Area-0.05468"):
        check(t in texts, "the popup shows %r: %s" % (t, texts[-6:]))

    # Inverse Normal on List data, Tail Left: the results in "0LIST0" (the
    # dispatcher removes the "APST" lists on the way out); QUIT on the list
    # screen ends the command.
    lines, texts = run("var_list_create 0 1 2", "var_list_store_element 0 1 1 R 0.5",
                       "var_list_store_element 0 1 2 R 0.975", "stat_run_command 69", "var_list_get 0 0 1",
                       "var_list_get 0 0 2", keys="DOWN F1 DOWN DOWN DOWN DOWN EXE SHIFT EXIT")
    check("stat_run_command -> -1" in lines, "QUIT on the list screen answers -1: %s" % lines)
    got = values(lines, "var_list_get")
    check(len(got) == 2 and got[0] == 0 and close(got[1], Q, Decimal("1e-13")), "0LIST0 holds 0, q: %s" % got)
    check("  2" in texts and "1.9599" in texts, "the list screen shows element 2: %s" % texts[-10:])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
