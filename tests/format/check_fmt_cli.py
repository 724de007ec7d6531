#!/usr/bin/python3
"""`orvantis-probe fmt` from outside: option parsing, the value notations and
the line format, on results whose texts the unit tests pin down.

usage: check_fmt_cli.py PROBE
"""
import subprocess
import sys


def S(e):
    return "{E6}{FC}{E6}{%s}{E5}{C%d}{E5}{C%d}" % ("FE" if e < 0 else "FD", abs(e) // 10, abs(e) % 10)


CASES = [
    (["--exp-style", "1", "fmt_value_default", "1E-7"], ['fmt_value_default -> "1{0F}{87}07" state=00f9ff0000']),
    (["--set", "43=0x80", "fmt_value_default", "12345", "fmt_value_default", "1E25"],
     ['fmt_value_default -> "12.345k" state=a003000000', 'fmt_value_default -> "10%s" state=a018000000' % S(24)]),
    (["--set", "19=0", "--set", "42=2", "fmt_value_default", "-1"],
     ['fmt_value_default -> "1{7F}{54}180" state=0000000000']),
    (["--lang", "0", "fmt_value_default", "err:18", "fmt_value_default", "err:3"],
     ['fmt_value_default -> "No Solution" state=0000000000', 'fmt_value_default -> "ERROR" state=0000000000']),
    (["fmt_value_default", "2,-3", "fmt_value_default", "x:100625000000000000000000"],
     ['fmt_value_default -> "2-3{7F}{50}" state=0000000000', 'fmt_value_default -> "6.25" state=0000000000']),
    (["--set", "23=15", "fmt_value_default", "255"], ['fmt_value_default -> "000000{1F}{1F}" state=0000000000']),
    (["fmt_shift_value:0", "12345", "fmt_shift_value:0", "12345"],
     ['fmt_shift_value:0 -> "12.345%s" state=2003000000' % S(3),
      'fmt_shift_value:0 -> "12345%s" state=2000000000' % S(0)]),
    (["--app", "@GEOM", "fmt_value_geometry", "1E7"], ['fmt_value_geometry -> "1{0F}+07     " state=0000000000']),
    (["fmt_round_fix:0", "0.5"], ["fmt_round_fix:0 -> x:100100000000000000000000"]),
]
BAD = [["fmt_value_default"], ["fmt_nothing", "1"], ["fmt_value_6:3", "1"], ["fmt_value_default", "x:12"],
       ["--set", "43", "fmt_value_default", "1"], ["fmt_value_default", "abc"]]


def main():
    probe = sys.argv[1]
    failures = 0
    for args, want in CASES:
        got = subprocess.run([probe, "fmt"] + args, capture_output=True, text=True).stdout.splitlines()
        if got != want:
            failures += 1
            print("fmt %s:\n  got  %s\n  want %s" % (" ".join(args), got, want))
    piped = subprocess.run([probe, "fmt", "--set", "43=0x22", "-"], input="fmt_value_default 0.009\n\n",
                           capture_output=True, text=True).stdout.splitlines()
    if piped != ['fmt_value_default -> "0.01" state=00feff0000']:
        failures += 1
        print("stdin lines: got %s" % piped)
    for args in BAD:
        if subprocess.run([probe, "fmt"] + args, capture_output=True).returncode != 2:
            failures += 1
            print("fmt %s: expected exit status 2" % " ".join(args))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
