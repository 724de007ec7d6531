#!/usr/bin/env python3
"""Formulas, range functions and conditions through `orvantis-probe scene
popup --app @SSHEET` (the calls run on the application fiber, so the stack
guard meets the real application stack), and cell references of the
evaluator through `expr --load --sheet`.

    check_formula_probe.py PROBE WORKDIR
"""
import os
import re
import subprocess
import sys
import tempfile

PROBE, WORK = sys.argv[1], sys.argv[2]
os.makedirs(WORK, exist_ok=True)
failures = []


def cell(column, row):
    return "%02X%02X%02X%02X" % (column & 255, column >> 8, row & 255, row >> 8)


def num(column, row, value):
    return 'sheet_store_cell "SHEET" %d %d %s' % (column, row, value)


def formula(column, row, text):
    return 'sheet_store_cell_extra null "SHEET" %d %d "%s" 4' % (column, row, text)


def string(column, row, text):
    return 'sheet_store_cell_extra null "SHEET" %d %d "%s" 2' % (column, row, text)


def scene(*calls, image=None, setup=()):
    docs = tempfile.mkdtemp(dir=WORK)
    args = [PROBE, "scene", "popup", "var_reset_all", "msg_set_language 0", *setup, *calls, "--app", "@SSHEET",
            "--documents", docs, "--clock", "virtual", "--timeout", "120"]
    if image:
        args += ["--image", image]
    out = subprocess.run(args, capture_output=True, text=True, timeout=600)
    if out.returncode != 0:
        failures.append("probe failed (%d): %s" % (out.returncode, out.stderr[-400:]))
    return out.stdout


def results(out, name):
    return [line.split(" -> ", 1)[1] for line in out.splitlines() if line.startswith(name + " -> ")]


def expect(what, got, want):
    if got != want:
        failures.append("%s: got %r, want %r" % (what, got, want))


OPEN = 'sheet_edit_open "SHEET"'

# 1. A circular pair stores error 34 in both cells.
out = scene(formula(1, 1, "=B1"), formula(2, 1, "=A1"), OPEN, "sheet_cell_value " + cell(1, 1),
            'sheet_fetch_cell_value "SHEET" 1 1', 'sheet_fetch_cell_value "SHEET" 1 2')
expect("circular", [r.split(" value=")[0] for r in results(out, "sheet_cell_value")], ["0 E 34"])
for r in results(out, "sheet_fetch_cell_value"):
    expect("circular cell", r.split("value=")[1][:4].upper(), "F022")

# 2. Range functions over A1:A4 and the limits.
calls = [num(1, 1, "R 3"), num(1, 2, "R 1"), num(1, 3, "R 2"), num(1, 5, "E 5"), OPEN]
calls += ["sheet_range_function 0100010001000400 0x%X" % f for f in range(0xE9, 0xEF)]
calls += ["sheet_range_function 010001000200F401 0xE9", "sheet_range_function 0100010001000500 0xE9",
          "sheet_range_function 0300010003000900 0xE9"]
got = [r.split(" value=")[0] for r in results(scene(*calls), "sheet_range_function")]
expect("ranges", got, ["R 6E0", "R 6E0", "R 1E0", "R 3E0", "R 2E0", "R 2E0", "E 4", "E 2", "R 0"])

# 3. A chain of 1,499 formula cells, far deeper than one stack allows.
calls = [formula(1, r, "=A%d+1" % (r + 1)) for r in range(1, 999)] + [formula(1, 999, "=B1+1")]
calls += [formula(2, r, "=B%d+1" % (r + 1)) for r in range(1, 500)] + [formula(2, 500, "=1")]
calls += [OPEN, "sheet_cell_value " + cell(1, 1)]
calls += ['sheet_fetch_cell_value "SHEET" %d 1' % r for r in range(1, 1000)]
calls += ['sheet_fetch_cell_value "SHEET" %d 2' % r for r in range(1, 501)]
out = scene(*calls)
expect("chain", [r.split(" value=")[0] for r in results(out, "sheet_cell_value")], ["1 R 1.499E3"])
held = results(out, "sheet_fetch_cell_value")
expect("chain cells", len(held), 1499)
# Cell A_r holds 1500 - r, B_r 501 - r: stored reals start 10 0x (exponent 100 + digits).
wants = [1500 - r for r in range(1, 1000)] + [501 - r for r in range(1, 501)]
bad = [i for i, (r, w) in enumerate(zip(held, wants)) if not r.startswith("1 ") or
       not r.split("value=")[1].startswith("10%d%s" % (len(str(w)) - 1, str(w)[0]))]
expect("chain cells hold their values", bad[:5], [])

# 4. A string passes on through a formula; a reference to that cell is 32.
out = scene(string(1, 1, '{22}AB'), formula(2, 1, "=A1"), formula(3, 1, "=B1"), OPEN,
            "sheet_cell_value " + cell(3, 1), 'sheet_fetch_cell_extra 2 "SHEET" 1 2',
            'sheet_fetch_cell "SHEET" 1 2')
expect("string", [r.split(" value=")[0] for r in results(out, "sheet_cell_value")], ["0 E 32"])
expect("B1 string", results(out, "sheet_fetch_cell_extra"), ["1"])
expect("B1 string text", [line for line in out.splitlines() if line.startswith("text = ")], ['text = "{22}AB"'])
expect("B1 no value", results(out, "sheet_fetch_cell"), ["0"])

# 5. The evaluator reads cells of a loaded image.
image = os.path.join(WORK, "sheet.img")
scene(num(1, 1, "R 3"), num(1, 2, "R 1"), num(1, 3, "R 2"), num(2, 1, "R 4"), image=image)
out = subprocess.run([PROBE, "expr", "--app", "@SSHEET", "--load", image, "--sheet", "SHEET", "--entry",
                      "evaluate:4", "CellSum(A1:A3)", "A1+B1"], capture_output=True, text=True).stdout
expect("expr", [" ".join(line.split()[:3]) for line in out.splitlines()], ["1 R 6E0", "1 R 7E0"])

# 6. Conditions on one cell.
def test(relation, v1, v2, setup):
    out = scene(*setup, OPEN, 'sheet_condition_test %d "%s" "%s" "A1" %s' % (relation, v1, v2, cell(1, 1)))
    return [r.split()[0] for r in results(out, "sheet_condition_test")]


cases = [(3, "ERROR", "", [num(1, 1, "E 5")], "1"), (3, "ERROR", "", [num(1, 1, "R 7")], "0"),
         (4, "ERROR", "", [num(1, 1, "R 7")], "1"), (3, "BLANK", "", [], "1"),
         (3, "BLANK", "", [num(1, 1, "R 0")], "0"), (3, '{22}AB{22}', "", [string(1, 1, '{22}AB')], "1"),
         (3, '{22}AB{22}', "", [string(1, 1, '{22}ABC')], "0"), (1, "3", "", [num(1, 1, "R 5")], "1"),
         (1, "3", "", [num(1, 1, "R 2")], "0")]
for relation, v1, v2, setup, want in cases:
    expect("condition %d %s on %s" % (relation, v1, setup), test(relation, v1, v2, setup), [want])
out = scene(OPEN, 'sheet_eval_value "2+3" 01000100 2')
expect("eval value", [r.split(" value=")[0] for r in results(out, "sheet_eval_value")], ["1 R 5E0"])

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
