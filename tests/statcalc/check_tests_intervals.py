#!/usr/bin/env python3
"""Runs every line of a reference table (tests/data/statcalc/tests_intervals.csv,
chi2_f_anova1.csv) through one `orvantis-probe statcalc -` and compares the
fields with the reference values within each row's tolerance; the code must
be 0, except in a row whose expectation is `code=N` (only the code counted)
and in a `record` row, whose first word is the kind of the stored results,
and a `show` row, whose first word is the list's count (`10:`, the field
`count`). A
call of the call table answers `NAME -> CODE ...`, read as `CODE ...`. A
field #k is the k-th word of the line (a bare value); the kind `atleast`
asks for a magnitude of at least the limit, with the sign of the reference.

A table too long for one test runs in parts: PART K/N takes the K-th of
every N blocks (a block: rows without expectations, then the rows that
check them), so that each part stays short on a loaded machine.

usage: check_tests_intervals.py PROBE TABLE [PART K/N]
"""
import os
import subprocess
import sys
import tempfile
from decimal import Decimal


def calc_number(word):
    """The probe's <num> (2E0, 3.3E-1, 0) as a Decimal."""
    return Decimal(word)


def bcd_real(hexbytes, offset):
    """A stored real at offset: sign and exponent + 100 in the first three
    nibbles (a first nibble of 5 or more is negative), then 15 digits."""
    nib = hexbytes[2 * offset:2 * offset + 24]
    if nib == "0" * 24:
        return Decimal(0)
    s = int(nib[0], 16)
    exp = (s % 5) * 100 + int(nib[1]) * 10 + int(nib[2]) - 100
    value = Decimal(nib[3] + "." + nib[4:18]).scaleb(exp)
    return -value if s >= 5 else value


# Where the records keep their results: a one-sample Z and a list-mode pooled
# two-sample t record read back from their bytes.
LAYOUT = [("test onez mu0=0 sigma=1 xbar=1 n=4 hex=1", {64: "z", 76: "p", 88: "xbar"}),
          ("test twot data=1 list1=1 list2=2 pooled=1 hex=1", {100: "t", 112: "p", 124: "df", 208: "sp"})]


def check_layout(probe, env):
    out = subprocess.run([probe, "statcalc", "list 1 L 3 1 2 3", "list 2 L 3 4 5 6"] + [line for line, _ in LAYOUT],
                         env=env, capture_output=True, text=True, timeout=120)
    failures = 0
    for (line, offsets), got in zip(LAYOUT, out.stdout.splitlines()[2:]):
        values = dict(w.split("=", 1) for w in got.split()[1:])
        for offset, name in offsets.items():
            if bcd_real(values["hex"], offset) != Decimal(values[name]):
                print(f"{line}: {name} not at {offset}")
                failures += 1
    return failures


def main():
    probe, table = sys.argv[1], sys.argv[2]
    rows = [line.rstrip("\n").split("|") for line in open(table) if not line.startswith("#")]
    if len(sys.argv) > 3:
        part, parts = (int(v) for v in sys.argv[3].split("/"))
        blocks = []
        for r in rows:
            if not blocks or (not r[1] and blocks[-1][-1][1]):
                blocks.append([])
            blocks[-1].append(r)
        rows = [r for k, b in enumerate(blocks) if k % parts == part for r in b]
    with tempfile.TemporaryDirectory() as docs:
        env = dict(os.environ, ORVANTIS_DOCUMENTS=docs)
        out = subprocess.run([probe, "statcalc", "-"], input="\n".join(r[0] for r in rows) + "\n", env=env,
                             capture_output=True, text=True, timeout=120)
        failures = check_layout(probe, env) if table.endswith("tests_intervals.csv") else 0
    lines = out.stdout.splitlines()
    if out.returncode or len(lines) != len(rows):
        print(f"probe: status {out.returncode}, {len(lines)} lines for {len(rows)}\n{out.stderr}")
        return 1
    for (line, fields, tolerances), got in zip(rows, lines):
        words = got.split()
        if words[1:2] == ["->"]:
            words = words[2:]
        count = words[0].rstrip(":") if line.startswith("show ") and words else None
        if (line == "record" or line.startswith("show ")) and words:
            words[0] = "0"  # the stored kind, or a list's count ("10:") before its values
        if not fields:
            if words != ["0"]:
                print(f"{line}: {got}")
                failures += 1
            continue
        if fields.startswith("code="):
            if not words or words[0] != fields[5:]:
                print(f"{line}: {got} (want code {fields[5:]})")
                failures += 1
            continue
        values = dict(w.split("=", 1) for w in words[1:] if "=" in w)
        values.update((f"#{k}", w) for k, w in enumerate(words))
        if count is not None:
            values["count"] = count
        if words[0] != "0":
            print(f"{line}: code {words[0]}")
            failures += 1
            continue
        limits = {k: (kind, Decimal(lim)) for k, kind, lim in (t.split(":") for t in tolerances.split(";"))}
        for item in fields.split(";"):
            name, want = item.split("=")
            want = Decimal(want)
            if name not in values:
                print(f"{line}: no {name} in {got}")
                failures += 1
                continue
            have = calc_number(values[name])
            kind, lim = limits[name]
            if kind == "atleast":
                if abs(have) < lim or (have < 0) != (want < 0):
                    print(f"{line}: {name} {have} not of magnitude {lim} with the sign of {want}")
                    failures += 1
                continue
            err = abs(have - want) / (abs(want) if kind == "rel" and want else 1)
            if err > lim:
                print(f"{line}: {name} {have} want {want} ({kind} {err:.2e} > {lim})")
                failures += 1
    print(f"{len(rows)} rows, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
