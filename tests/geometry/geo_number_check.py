#!/usr/bin/env python3
"""Geometry numbers from outside: `orvantis-probe geo` on the edge cases of
the number operations, their stored bytes, the display texts and typed
input; typed input is compared with `orvantis-probe expr --entry
evaluate:2`, the angle of a finite point with bcdtool's num_work_angle.

usage: geo_number_check.py ORVANTIS-PROBE BCDTOOL"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

# (call, expected result text after "->")
CASES = [
    ("geo_num_add +inf -inf", "UNDEF"),
    ("geo_num_sub +inf +inf", "UNDEF"),
    ("geo_num_add +inf ERR5", "UNDEF"),
    ("geo_num_add ERR5 +inf", "ERR5"),
    ("geo_num_sub 5 +inf", "-INF"),
    ("geo_num_sub 5 -inf", "+INF"),
    ("geo_num_sub 1 0.99999999999999", "1E-14"),
    ("geo_num_sub2 1 0.99999999999999", "0"),
    ("geo_num_sub2 1 0.9999999999999", "0"),
    ("geo_num_sub2 1 0.999999999999", "1E-12"),
    ("geo_num_mul 1E-11 +inf", "UNDEF"),
    ("geo_num_mul -2 +inf", "-INF"),
    ("geo_num_mul +inf -inf", "-INF"),
    ("geo_num_div 1 1E-11", "+INF"),
    ("geo_num_div -1 0", "-INF"),
    ("geo_num_div 0 0", "UNDEF"),
    ("geo_num_div 7 -inf", "0"),
    ("geo_num_div +inf +inf", "UNDEF"),
    ("geo_num_div +inf -2", "-INF"),
    ("geo_num_div_plain 1 0", "ERR3"),
    ("geo_num_reciprocal 0", "+INF"),
    ("geo_num_reciprocal -1E-12", "-INF"),
    ("geo_num_reciprocal -inf", "0"),
    ("geo_num_sqrt -1E-16", "0"),
    ("geo_num_sqrt -1", "UNDEF"),
    ("geo_num_atan -inf", "-1.57079632679489E0"),
    ("geo_num_sin +inf", "UNDEF"),
    ("geo_num_floor -2.5", "-3E0"),
    ("geo_num_floor -2", "-2E0"),
    ("geo_num_ceil 2.1", "3E0"),
    ("geo_num_ceil -2.9", "-2E0"),
    ("geo_num_round_digits 123.456 3", "1.23E2"),
    ("geo_num_round_digits 123.96 3", "1.24E2"),
    ("geo_num_round_digits 123.5 3", "1.23E2"),
    ("geo_num_round_digits 12.3456 3", "1.235E1"),
    ("geo_num_round_digits 0.456 3", "4.56E-1"),
    ("geo_num_round_digits 12.0003 3", "1.2E1"),
    ("geo_num_to_int 2.5", "3"),
    ("geo_num_to_int -2.5", "-3"),
    ("geo_num_to_int 1E20", "2147483647"),
    ("geo_num_to_int -1E20", "-2147483647"),
    ("geo_num_to_int err5", "-2147483647"),
    ("geo_num_below_1e7 9999999.9", "1"),
    ("geo_num_below_1e7 10000000", "0"),
    ("geo_num_below_1e7 +inf", "0"),
    ("geo_num_to_text_short -inf", '"{87}{7F}{53}"'),
    ("geo_num_to_text_short 5E-11", '"0"'),
    ("geo_num_to_text 1E7", '"1{0F}{89}07"'),
    ("geo_num_to_text_fixed 0.001", '"1{0F}{87}3"'),
    ("geo_num_to_text undef", '"Error"'),
    ('geo_eval_input "1+2"', "3E0 pos=0"),
    ('geo_eval_input "(1+Imaginary)"', "ERR67 pos=0"),
    ("geo_num_angle_of -inf 3", "3.1415926535898E0"),
    ("geo_num_angle_of 2 +inf", "1.5707963267949E0"),
    ("geo_num_angle_of undef 1", "UNDEF"),
    ("geo_num_magnitude_text -12.3456", '"12.35" negative=1'),
    ("a=geo_num_from_int 2", "2E0"),
    ("geo_num_add_to @a 3", "1 a=5E0"),
    ("geo_num_mul @a @a", "2.5E1"),
]

BYTES = [
    ("geo_num_div 1 0", "400000000000000000000010"),
    ("geo_num_div -1 0", "400000000000000000000060"),
    ("geo_num_sqrt -1", "800000000000000000000000"),
    ("geo_num_atan +inf", "015707963267948966190010"),
    ("geo_read_number 0123000000000000000010017F", "012300000000000000000110 count=12 error=0"),
]


def answers(probe, calls, *options):
    r = run([probe, "geo"] + list(options) + ["-"], input="\n".join(calls) + "\n", text=True)
    check(r.returncode == 0, "geo %s exited %d: %s" % (options, r.returncode, r.stderr))
    return r.stdout.splitlines()


def compare(lines, cases):
    check(len(lines) == len(cases), "%d lines for %d calls" % (len(lines), len(cases)))
    for line, (call, want) in zip(lines, cases):
        name = call.split()[0].split("=")[-1]
        check(line == "%s -> %s" % (name, want), "%s: %r, expected %r" % (call, line, want))


def main():
    probe, bcdtool = sys.argv[1], sys.argv[2]
    compare(answers(probe, [c for c, _ in CASES]), CASES)
    compare(answers(probe, [c for c, _ in BYTES], "--bytes"), BYTES)

    # A failed typed number: the code and stop position of the evaluator.
    texts = ["2+", "{1,2}", "3*(", "1/0"]
    got = answers(probe, ['geo_eval_input "%s"' % t for t in texts])
    r = run([probe, "expr", "--entry", "evaluate:2"] + texts, text=True)
    for text, line, ref in zip(texts, got, r.stdout.splitlines()):
        m = re.match(r"0 E (\d+) .* at=(\d+)", ref)
        check(m is not None, "expr %s: %r" % (text, ref))
        if m:
            want = "geo_eval_input -> ERR%s pos=%s" % m.groups()
            check(line == want, "%s: %r, expected %r" % (text, line, want))

    # A finite point goes to the library's angle as it stands.
    line = answers(probe, ["geo_num_angle_of -1 -1"])[0]
    lib = run([bcdtool, "num_work_angle", "-1", "-1", "1"], text=True).stdout
    m = re.search(r"\|([-+])(\d)\.(\d+)E([-+]\d+)\|", lib)
    check(m is not None, "bcdtool: %r" % lib)
    if m:
        sign, first, rest, exp = m.groups()
        rest = rest.rstrip("0")
        want = "%s%s%sE%d" % ("-" if sign == "-" else "", first, "." + rest if rest else "", int(exp))
        check(line == "geo_num_angle_of -> " + want, "angle of (-1,-1): %r, library %r" % (line, want))

    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
