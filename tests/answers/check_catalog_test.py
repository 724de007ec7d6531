#!/usr/bin/env python3
"""The CATALOG check on a fixture: a table of four commands, a ledger
family and a row file. Each case changes one thing and wants the check's
status and a line naming what it found.

usage: check_catalog_test.py"""
import contextlib
import io
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_catalog  # noqa: E402

# GCD( and the string "LCM(" answered on the calculation line, Days_Prd( by
# a family's covers line, If by a row; LCM( is the one not answered (inside
# a string its name is no token).
TABLE = """const CatalogEntry g_catalog_entries[4] = {
    {0x20u, 0, 0x7F3C, 0, "261"},
    {0x20u, 0, 0x7F3D, 0, "261"},
    {0x40000u, 0, 0xF700, 0, "601"},
    {0x80000000u, 0, 0xFFFF, 0, ""},
};
const CatalogAlphaEntry g_catalog_alpha[3] = {
    {0x7F3C, 0, "GCD", 0, "261", ""},
    {0xF9BD, 0, "DAYSPRD", 0, "", ""},
    {0xFFFF, 0, "", 0, "", ""},
};
"""
CALC = "# probe: calc --set 98=0\nGCD(4,6)\tR 2E0\nStrLen(\"LCM(\")\tR 4E0\n"
FINA = "# probe: fina\n# covers: Days_Prd(\ndays 1 1 2026 2 1 2026\tR 31\n"
ROWS = "If\ta program command\n"

CASES = [
    # (what, files changed from the fixture, status, words wanted in the output)
    ("a command without a line fails naming itself", {}, 1, ["CATALOG LCM( (0x7F3D): no ledger line"]),
    ("a line for it passes", {"calc.tsv": CALC + "LCM(4,6)\tR 1.2E1\n"}, 0, ["4 commands, 3 in the ledger, 1 with"]),
    ("a row for it passes", {"rows": ROWS + "LCM(\tnone\n"}, 0, ["0 faults"]),
    ("a row without a reason", {"rows": ROWS + "LCM(\t\n"}, 1, ["'LCM(' has no reason"]),
    ("a row for a command the ledger answers", {"rows": ROWS + "LCM(\tx\nGCD(\tx\n"}, 1,
     ["GCD( (0x7F3C) is answered at calc.tsv:2: drop its row"]),
    ("a row naming no command", {"rows": ROWS + "LCM(\tx\nGDC(\tx\n"}, 1, ["GDC( is no CATALOG token"]),
    ("a covers line losing its name", {"fina.tsv": FINA.replace("Days_Prd(", "Days_Prd"), "rows": ROWS + "LCM(\tx\n"},
     1, ["CATALOG Days_Prd( (0xF9BD)"]),
    ("a code in place of a name", {"rows": "0xF700\tcommand\nLCM(\tx\n"}, 0, ["0 faults"]),
]


def run_case(scratch, changed):
    files = {"calc.tsv": CALC, "fina.tsv": FINA, "rows": ROWS, "table": TABLE}
    files.update(changed)
    ledger = os.path.join(scratch, "ledger")
    os.makedirs(ledger, exist_ok=True)
    for name in os.listdir(ledger):
        os.remove(os.path.join(ledger, name))
    for name, text in files.items():
        path = os.path.join(ledger if name.endswith(".tsv") else scratch, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        status = check_catalog.check(os.path.join(scratch, "table"), ledger, os.path.join(scratch, "rows"))
    return status, out.getvalue()


def main():
    faults = []
    with tempfile.TemporaryDirectory(prefix="catalog-test-") as scratch:
        for what, changed, status, wanted in CASES:
            got, out = run_case(scratch, changed)
            missing = [w for w in wanted if w not in out]
            if got != status or missing:
                faults.append(f"{what}: status {got} (want {status}), missing {missing}:\n{out}")
    for fault in faults:
        print("FAIL " + fault)
    print(f"catalog check: {len(CASES)} cases, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
