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
import resource
import subprocess
import sys
import tempfile

SIZES = ("1E9", "1E12", "1E15")


def script(df):
    lines = [f"dist invchicd Area={a} df={df}" for a in ("0.5", "0.05", "0.95")]
    nu = float(df)
    for k in range(-5, 5):
        lines.append(f"dist chicd Lower=0 Upper={nu + k * (2 * nu) ** 0.5:.15g} df={df}")
    return "\n".join(lines) + "\n"


def cpu_run(probe, text, env):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    out = subprocess.run([probe, "statcalc", "-"], input=text, env=env, capture_output=True, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if out.returncode or any(not line.startswith("0 ") for line in out.stdout.splitlines()):
        sys.exit(f"chi-square failed: {out.stdout} {out.stderr}")
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    probe = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    times = {}
    with tempfile.TemporaryDirectory() as docs:
        env = dict(os.environ, ORVANTIS_DOCUMENTS=docs)
        for df in SIZES:
            times[df] = min(cpu_run(probe, script(df), env) for _ in range(runs))
            print(f"df {df} seconds {times[df]:.3f}", flush=True)
    print(f"ratio {times[SIZES[-1]] / max(times[SIZES[0]], 1E-3):.1f}")


if __name__ == "__main__":
    main()
