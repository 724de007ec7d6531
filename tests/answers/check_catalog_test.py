#!/usr/bin/env python3
"""The catalog check on a fixture: a table of six CATALOG commands, two
units, a conversion menu, one computing token outside the CATALOG, ledger
families and a row file. Each case changes one thing and wants the check's
status and a line naming what it found.

usage: check_catalog_test.py"""
import contextlib
import io
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_catalog  # noqa: E402
from catalog_calls import program_names  # noqa: E402

# GCD(, Sqrt, the units and Conv answered on the calculation line (the
# string "LCM(" holds no token), Days_Prd( by a Finance op its family's
# header names, Deg by the setting the family's probe gives, If and Xmin
# by rows; LCM( is the one not answered.
TABLE = """const CatalogEntry g_catalog_entries[7] = {
    {0x20u, 0, 0x7F3C, 0, "261"},
    {0x20u, 0, 0x7F3D, 0, "261"},
    {0x40000u, 0, 0xF700, 0, "601"},
    {0x40000u, 0, 0x00DA, 0, "601"},
    {0x400u, 0, 0x7F00, 0, "321"},
    {0x80000000u, 0, 0xFFFF, 0, ""},
};
const CatalogAlphaEntry g_catalog_alpha[3] = {
    {0x7F3C, 0, "GCD", 0, "261", ""},
    {0xF9BD, 0, "DAYSPRD", 0, "", ""},
    {0xFFFF, 0, "", 0, "", ""},
};
"""
UNITS = 'UNIT(0x00, nullptr, kUnitTime, nullptr, 0)\nUNIT(0x01, "[ns]", kUnitTime, "1", -9)\n' \
        'UNIT(0x04, "[s]", kUnitTime, "1", 0)\n'
MENUS = "130 | ?106 CONVERT >171 | 142 HYPERBL >144 | - | - | - | -\n" \
        "171 | 465 \u25b6 0x7F57 | 298 TIME [KEY_UNIT_TIME] | - | - | - | 6 \u25b7 =172\n" \
        "172 | 465 \u25b6 0x7F57 | - | - | - | - | 6 \u25b7 =171\n"
TABS = "const uint16_t kTime1[] = {0xE701, 0xE704};\n"
CALC = "# probe: calc --set 98=0\nGCD(4,6)\tR 2E0\nStrLen(\"LCM(\")\tR 4E0\n1[s]Conv[ns]\tR 1E9\n" \
       "1[ns]Conv[s]\tR 1E-9\nSqrt(4)\tR 2E0\n"
FINA = "# probe: fina\n# covers: Days_Prd(\ndays 1 1 2026 2 1 2026\tR 31\n"
DEG = "# probe: calc --set 98=0 --set 19=0\n# covers: Deg\nsin(90)\tR 1E0\n"
PROGRAM = "a program command (flow, input, output, link): computes no answer\n"
ROWS = "If\t" + PROGRAM + "Xmin\ta stored variable: reads back what a screen stored\n"
LCM_LINE = CALC + "LCM(4,6)\tR 1.2E1\n"
ERROR_ONLY = "every use is an error: x\n"
ERROR_ONLY_ROWS = ROWS.replace(PROGRAM, ERROR_ONLY)

CASES = [
    # (what, files changed from the fixture, status, words wanted in the output)
    ("a command without a line fails naming itself", {}, 1, ["CATALOG LCM( (0x7F3D): no answering ledger line"]),
    ("a line answering it passes", {"calc.tsv": LCM_LINE}, 0, ["10 tokens (6 in the CATALOG), 8 answered", "0 faults"]),
    ("a new unit without a line", {"calc.tsv": LCM_LINE, "units": UNITS + 'UNIT(0x05, "[min]", kUnitTime, "60", 0)\n'},
     1, ["unit [min] (0xE705): no answering ledger line"]),
    ("a unit of the conversion menu without a line",
     {"calc.tsv": LCM_LINE, "tabs": TABS.replace("0xE704", "0xE704, 0xE706")}, 1,
     ["conversion menu [h] (0xE706): no answering ledger line"]),
    ("a new computing token outside the CATALOG without a line", {"calc.tsv": LCM_LINE, "names": (0x86, 0x96)}, 1,
     ["token Cbrt (0x0096): no answering ledger line"]),
    ("a unit answered only by an error", {"calc.tsv": LCM_LINE.replace(
        "1[s]Conv[ns]\tR 1E9", "1[s]Conv[s]\tR 1E0").replace("R 1E-9", "E 2")}, 1,
     ["unit [ns] (0xE701): no answering ledger line (only the error at calc.tsv:5"]),
    ("a worker op's words are no program text", {"calc.tsv": CALC + "op eq_simul_solve 1 M 1x2 LCM(4,6) 1\tR 1\n"},
     1, ["CATALOG LCM( (0x7F3D): no answering ledger line"]),
    ("only an error line", {"calc.tsv": CALC + "LCM(4)\tE 2\n"}, 1,
     ["CATALOG LCM( (0x7F3D): no answering ledger line (only the error at calc.tsv:7"]),
    ("only a covers header in its own family", {"calc.tsv": CALC.replace("98=0\n", "98=0\n# covers: LCM(\n")}, 1,
     ["calc.tsv:2: covers LCM( (0x7F3D), which no line of calc.tsv calls", "CATALOG LCM( (0x7F3D): no answering"]),
    ("only a covers header of an unrelated family",
     {"fina.tsv": FINA.replace("Days_Prd(", "Days_Prd(, LCM(")}, 1,
     ["fina.tsv:2: covers LCM( (0x7F3D), which no line of fina.tsv calls"]),
    ("a covers header whose op records an error", {"calc.tsv": LCM_LINE, "fina.tsv": FINA.replace("R 31", "E 5")}, 1,
     ["CATALOG Days_Prd( (0xF9BD): no answering ledger line (only the error at fina.tsv:3"]),
    ("a setting header without the setting", {"calc.tsv": LCM_LINE, "deg.tsv": DEG.replace(" --set 19=0", "")}, 1,
     ["deg.tsv:2: covers Deg (0x00DA), which no line of deg.tsv calls"]),
    ("a borrowed reason", {"rows": ROWS + "LCM(\t" + PROGRAM}, 1,
     ["LCM( (0x7F3D) is no 'a program command (flow, input, output, link)': its table entry"]),
    ("a reason of no kind", {"rows": ROWS + "LCM(\tnone\n"}, 1, ["'none' is no reason kind"]),
    ("an error-only row with its error line", {"calc.tsv": LCM_LINE + "If 1\tE 2\n", "rows": ERROR_ONLY_ROWS}, 0,
     ["0 faults"]),
    ("an error-only row without an error line", {"calc.tsv": LCM_LINE, "rows": ERROR_ONLY_ROWS}, 1,
     ["If (0xF700): no ledger line records its error"]),
    ("an error-only row borrowed by a function",
     {"calc.tsv": CALC + "LCM(4)\tE 2\n", "rows": ROWS + "LCM(\t" + ERROR_ONLY}, 1,
     ["LCM( (0x7F3D) is no 'every use is an error'"]),
    ("a row without a reason", {"rows": ROWS + "LCM(\t\n"}, 1, ["'LCM(' has no reason"]),
    ("a row for a token the ledger answers", {"calc.tsv": LCM_LINE + "Xmin\tR -6.3E0\n"}, 1,
     ["Xmin (0x7F00) is answered at calc.tsv:8: drop its row"]),
    ("a row naming no token", {"calc.tsv": LCM_LINE, "rows": ROWS + "GDC(\tx: y\n"}, 1,
     ["GDC( is no token the check reaches"]),
    ("a covers line losing its name", {"calc.tsv": LCM_LINE, "fina.tsv": FINA.replace("Days_Prd(", "Days_Prd")}, 1,
     ["CATALOG Days_Prd( (0xF9BD): no answering"]),
    ("a code in place of a name", {"calc.tsv": LCM_LINE, "rows": ROWS.replace("If\t", "0xF700\t")}, 0, ["0 faults"]),
]


def run_case(scratch, changed):
    files = {"calc.tsv": CALC, "fina.tsv": FINA, "deg.tsv": DEG, "rows": ROWS, "table": TABLE, "units": UNITS,
             "menus": MENUS, "tabs": TABS}
    files.update(changed)
    codes = files.pop("names", (0x86,))
    ledger = os.path.join(scratch, "ledger")
    os.makedirs(ledger, exist_ok=True)
    for name in os.listdir(ledger):
        os.remove(os.path.join(ledger, name))
    for name, text in files.items():
        path = os.path.join(ledger if name.endswith(".tsv") else scratch, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    sources = {name: os.path.join(scratch, name) for name in ("units", "menus", "tabs")}
    sources["names"] = {code: program_names()[code] for code in codes}
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        status = check_catalog.check(os.path.join(scratch, "table"), ledger, os.path.join(scratch, "rows"), sources)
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
