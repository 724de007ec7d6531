#!/usr/bin/env python3
"""The ledger's check on fixtures: a copy of ledger lines passes; the same
copy (a worker op among program lines, each answer in its place) with
one recorded answer changed fails, printing MOVED with the file,
the line and both answers; --record writes the answer back; a probe that
dies answers every line it left as moved; a file whose lines build on each
other runs whole when the check samples; a calculation line's answer shows
the text the screen draws for its conversion or Base-N display, not the
value's plain display.

usage: check_answers_test.py PROBE"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_answers.py")
# A worker op among the program lines: the probe answers it after them all.
FIXTURE_INPUTS = ["Integral(Int (X),0,1.5)", "Det [[1,2][3,4]]", "op eq_simul_solve 2 M 2x3 1 1 2 1 -1 0",
                  "Cash_IRR({(-)100,110})"]


def check(probe, path, *extra):
    return subprocess.run([sys.executable, CHECK, probe, path] + list(extra), capture_output=True, text=True,
                          timeout=60)


# A list stored, sorted, then read: sampling every second line skips the sort.
BUILDS_ON = ["{3,1,2}->List 1\tL 3 3E0 1E0 2E0", "SortA(List 1)\tL 3 1E0 2E0 3E0", "List 1\tL 3 1E0 2E0 3E0"]


def sampled_whole(probe, path):
    faults = []
    for marks, status in [([], 1), (["# whole: the list is sorted by the line before it is read"], 0)]:
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(["# probe: calc --set 98=0"] + marks + BUILDS_ON) + "\n")
        done = check(probe, path, "--sample", "2")
        if done.returncode != status:
            faults.append(f"sampled lines that build on each other, marks {marks}: status {done.returncode}, "
                          f"want {status}:\n{done.stdout}")
    return faults


# The square root written as its character: the program-text reader would
# drop it and the line record what X answers.
def dropped_text(probe, path):
    with open(path, "w", encoding="utf-8") as f:
        f.write("# probe: graph\nROOT \u221aX [-1,2]\t1 0\n")
    done = check(probe, path)
    if done.returncode == 0 or "is not ASCII" not in done.stdout + done.stderr:
        return [f"an input the reader drops a character of: status {done.returncode}:\n{done.stdout}{done.stderr}"]
    return []


# (settings, line, the text the screen draws): a conversion's text is not
# the plain display of the value it leaves (12.5824, 3+4i, 2026, -1).
SHOWN = [
    ([], "12.5824>DMS", "12{9C}34{E5}{96}56.64{E5}{98}"),
    ([], "(3+4Imaginary)>re^Theta", "5{7F}{54}0.927295218"),
    (["--set", "23=15"], "2026", "00002026"),
    (["--set", "23=7"], "Neg 1", "37777777777"),
]


def shown_conversions(probe):
    faults = []
    for settings, line, text in SHOWN:
        done = subprocess.run([probe, "expr", "--entry", "line", "--set", "98=0"] + settings + ["--", line],
                              capture_output=True, text=True, timeout=60)
        if f'disp="{text}"' not in done.stdout:
            faults.append(f"{line} {settings}: want disp=\"{text}\", got: {done.stdout.strip()}")
    return faults


def main():
    probe = sys.argv[1]
    rows = {}
    for name in sorted(os.listdir(HERE)):
        if name.endswith(".tsv"):
            with open(os.path.join(HERE, name), encoding="utf-8") as f:
                for line in f:
                    text, _, answer = line.rstrip("\n").partition("\t")
                    rows.setdefault(text, answer)
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "fixture.tsv")
        lines = ["# probe: calc --set 98=0"] + [f"{t}\t{rows[t]}" for t in FIXTURE_INPUTS]
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        done = check(probe, path)
        if done.returncode != 0 or "MOVED" in done.stdout:
            faults.append("the ledger's own lines moved:\n" + done.stdout + done.stderr)
        lines[2] = f"{FIXTURE_INPUTS[1]}\tR 12345"
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        done = check(probe, path)
        want = f"MOVED {os.path.relpath(path, os.path.dirname(os.path.dirname(HERE)))}:3 {FIXTURE_INPUTS[1]}: R 12345 ->"
        if done.returncode != 1 or want not in done.stdout:
            faults.append(f"a changed answer: status {done.returncode}, want a line starting '{want}':\n{done.stdout}")
        done = check(probe, path, "--record")
        again = check(probe, path)
        if done.returncode != 0 or again.returncode != 0:
            faults.append("--record did not write the answer back:\n" + done.stdout + again.stdout)
        done = check("/bin/false", path)
        if done.returncode != 1 or done.stdout.count("(no answer:") != len(FIXTURE_INPUTS):
            faults.append("a probe that gives no answers:\n" + done.stdout)
        faults += sampled_whole(probe, path)
        faults += dropped_text(probe, path)
    faults += shown_conversions(probe)
    for fault in faults:
        print("FAIL " + fault)
    print(f"answers check: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
