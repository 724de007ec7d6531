#!/usr/bin/env python3
"""The statistics' cell ranges through `orvantis-probe mem`: a gap, a block
and a formula without a value in a range copied into a list, the Pie
percentages' refusals, an error cell followed by a number, and the shape
calls in the call table's forms.

    check_ranges_probe.py PROBE WORKDIR
"""
import os
import subprocess
import sys

PROBE, WORK = sys.argv[1], sys.argv[2]
os.makedirs(WORK, exist_ok=True)
env = dict(os.environ, ORVANTIS_DOCUMENTS=os.path.join(WORK, "documents"))
os.makedirs(env["ORVANTIS_DOCUMENTS"], exist_ok=True)


def cell(column, row, value):
    return 'sheet_store_cell "SHEET" %d %d %s' % (column, row, value)


calls = ["var_reset_all", "setup_reset"]
expected = []


def call(text, want):
    expected.append((len(calls), text, want))
    calls.append(text)


for row, value in ((1, "R 1"), (2, "R 2"), (4, "R 4"), (5, "R 5")):
    calls.append(cell(1, row, value))
call("sheet_range_to_list 0100010001000500 1", "77")  # A1:A5 without A3
call("var_list_dim 0 1", "0")
call("sheet_range_to_list 0100010002000200 1", "33")  # A1:B2
calls += [cell(2, 1, "R 1"), cell(2, 3, "R 3"), 'sheet_store_cell_extra null "SHEET" 2 2 "{01}" 4']
call("sheet_range_to_list 0200010002000300 1", "0")  # B2 a formula without a value
call("var_list_dim 0 1", "2")
call("sheet_store_pie_percentages 0100010001000500 0100030001000700 0200010002000500", "87")
call("sheet_store_pie_percentages 0100010001000500 0200070007000700 0000000000000000", "9")
calls += [cell(3, 1, "E 5"), cell(3, 2, "R 3")]
call("sheet_range_to_list 0300010003000200 2", "0")
call("var_list_dim 0 2", "2")
call("sheet_range_length 0400090004000200", "8 ordered=0400020004000900")
call("sheet_range_size 0100010002000100", "bytes=24 extra=0")
call("sheet_ranges_overlap 0100010001000500 0300050001000500", "1")
call("sheet_range_has_empty 0100010001000500", "1")
call("sheet_store_value_at R 7 27 1", "21")

out = subprocess.run([PROBE, "mem"] + calls, capture_output=True, text=True, env=env, check=True).stdout
results = [line.split(" -> ", 1)[1] for line in out.splitlines() if " -> " in line]
failures = []
if len(results) != len(calls):
    failures.append("the probe answered %d of %d calls:\n%s" % (len(results), len(calls), out))
else:
    for at, text, want in expected:
        if results[at] != want:
            failures.append("%s: got %r, want %r" % (text, results[at], want))
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
