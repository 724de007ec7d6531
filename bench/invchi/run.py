#!/usr/bin/env python3
"""Times the chi-square inverse at 1E9 to 1E15 degrees of freedom, where the
incomplete gamma function under it once needed some 25 sqrt(df/2) steps a
call (194 s for one answer at 1E12): per df one `orvantis-probe statcalc -`
run of the inverse at Areas 0.5, 0.05 and 0.95 and ten cumulative
probabilities about the mean, the best CPU time of RUNS. Prints "df D
seconds S" per size and last "ratio R", the time at 1E15 over the time at
1E9 (near 1 when the cost does not grow with df).

usage: run.py PROBE [RUNS]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import statcalc_timing  # noqa: E402

SIZES = ("1E9", "1E12", "1E15")


def script(df):
    lines = [f"dist invchicd Area={a} df={df}" for a in ("0.5", "0.05", "0.95")]
    nu = float(df)
    for k in range(-5, 5):
        lines.append(f"dist chicd Lower=0 Upper={nu + k * (2 * nu) ** 0.5:.15g} df={df}")
    return "\n".join(lines) + "\n"


def main():
    statcalc_timing.time_sizes(
        SIZES, script, "df", lambda lines: all(line.startswith("0 ") for line in lines), "chi-square")


if __name__ == "__main__":
    main()
