#!/usr/bin/env python3
"""Runs orvantis-headless as a user would and checks the Python shell: the
banner and a long result, a red traceback, the catalog's abs() and input()
answered from the keyboard, and the bar while a line runs."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_rgb_rows  # noqa: E402

HEADLESS = sys.argv[1]


def rows_of(trace_lines):
    """The drawn texts of the trace, trailing blanks dropped."""
    out = []
    for line in trace_lines:
        if not line.startswith("TEXT ") or '"' not in line:
            continue
        text = line[line.index('"') + 1:line.rindex('"')]
        out.append(text.rstrip(" "))
    return out


def run(tmp, name, keys, script=None, timeout=60):
    docs = os.path.join(tmp, "docs_" + name)
    os.makedirs(docs)
    if script:
        store = os.path.join(docs, "Brenu", "Sample Tavrox")
        os.makedirs(store)
        with open(os.path.join(store, "s.py"), "wb") as f:
            f.write(script)
    shot, trace = os.path.join(tmp, name + ".png"), os.path.join(tmp, name + ".txt")
    r = subprocess.run([HEADLESS, "--documents", docs, "--clock", "virtual", "--timeout", str(timeout),
                        "--trace", trace, "--shot", shot, "--keys", keys], capture_output=True, timeout=180)
    lines = open(trace, encoding="utf-8").read().splitlines() if os.path.exists(trace) else []
    return r.returncode, shot, rows_of(lines)


with tempfile.TemporaryDirectory() as tmp:
    status, shot, rows = run(tmp, "banner", "MENU FD F4 2 POWER 1 0 0 EXE")
    check(status == 0, "banner: exit status %d" % status)
    check(any(r.startswith("Orvantis Python v1.0") for r in rows), "banner row")
    check(any("2**100" in r for r in rows), "input row 2**100")
    check(any(r.startswith(str(2 ** 100)[:21]) for r in rows), "first 21 digits of 2**100")

    status, shot, rows = run(tmp, "error", "MENU FD F4 1 DIV 0 EXE")
    check(status == 0, "error: exit status %d" % status)
    check(any(r.startswith("ZeroDivisionError") for r in rows), "ZeroDivisionError row")
    red_rows = set()
    if os.path.exists(shot):
        for y, line in enumerate(png_rgb_rows(shot)[24:24 + 168]):
            if any(r >= 200 and g < 64 and b < 64 for r, g, b in line):
                red_rows.add(y // 24)
    check(len(red_rows) >= 2, "red traceback in %d text rows" % len(red_rows))

    status, shot, rows = run(tmp, "catalog", "MENU FD F4 SHIFT 4 XTHETAT LOG EXE SUB 5 EXE")
    check(status == 0, "catalog: exit status %d" % status)
    at = next((i for i, r in enumerate(rows) if "abs(-5)" in r), None)
    check(at is not None, "row with abs(-5)")
    check(at is not None and "5" in rows[at + 1:], "row 5 after abs(-5)")

    status, shot, rows = run(tmp, "input", "MENU FD F4 SHIFT ALPHA F5 LPAR 8 4 1 DIV ALPHA LPAR RPAR EXE 7 EXE")
    check(status == 0, "input: exit status %d" % status)
    check("'7'" in rows, "row '7'")

    # While a line runs the bar is menu 1 (A<>a alone), as at an input()
    # prompt; RUN and CHAR come back once it has ended.
    _, idle_shot, _ = run(tmp, "idle", "MENU FD F4")
    status, prompt_shot, _ = run(tmp, "prompt", "MENU FD F1", b'x=input("?")')
    check(status == 0, "prompt: exit status %d" % status)
    status, busy_shot, _ = run(tmp, "busy", "MENU FD F1", b"while 1:pass", timeout=6)
    check(status == 3, "busy: still running (exit status %d)" % status)
    status, after_shot, _ = run(tmp, "after", "MENU FD F1 WAIT:2000 POST:AC", b"while 1:pass")
    check(status == 0, "after: exit status %d" % status)
    bar = [png_rgb_rows(s)[192:216] for s in (idle_shot, prompt_shot, busy_shot, after_shot)]
    check(bar[1] != bar[0], "the prompt's bar is not the idle one")
    check(bar[2] == bar[1], "a running line shows the prompt's bar")
    check(bar[3] == bar[0], "RUN and CHAR after the run")

print("FAILED" if failures else "OK")
sys.exit(1 if failures else 0)
