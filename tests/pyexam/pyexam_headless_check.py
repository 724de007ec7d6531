#!/usr/bin/env python3
"""The examination mode's script list from outside: orvantis-headless runs
/exam on a fresh Documents folder with the keys of each case; the trace's
rows and the screen shots are checked.

usage: pyexam_headless_check.py ORVANTIS-HEADLESS
Exit status 0 all passed, 1 a check failed.
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import png_raw_rows  # noqa: E402


def run(headless, keys, work, tag):
    docs = os.path.join(work, tag)
    os.makedirs(docs)
    trace = os.path.join(work, tag + ".txt")
    shot = os.path.join(work, tag + ".png")
    r = subprocess.run([headless, "--documents", docs, "--clock", "virtual", "--timeout", "60",
                        "--trace", trace, "--shot", shot, "--keys", keys, "--", "/exam"],
                       capture_output=True, text=True)
    rows = []
    if os.path.exists(trace):
        for line in open(trace, encoding="utf-8"):
            m = re.match(r'TEXT x=(-?\d+) y=(-?\d+) \S+ "(.*)"$', line.rstrip("\n"))
            if m:
                rows.append(m.group(3).rstrip())
    return r.returncode, rows, shot


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    headless = sys.argv[1]
    failed = []
    with tempfile.TemporaryDirectory() as work:
        def check(name, ok, detail=""):
            print(("ok   " if ok else "FAIL ") + name + ("" if ok else "  " + detail))
            if not ok:
                failed.append(name)

        rc, rows, empty_shot = run(headless, "MENU FD", work, "empty")
        check("1 empty list exits 0", rc == 0, str(rc))
        # Message 673 in the language the system starts in.
        check("1 empty list shows No Data", any(r.strip() in ("No Data", "Aucune donnée") for r in rows),
              str(rows[-12:]))

        rc, rows, _ = run(headless, "MENU FD F3 XTHETAT LOG LN EXE EXIT", work, "new")
        check("2 NEW abc exits 0", rc == 0, str(rc))
        check("2 row abc.py : 24", any(re.search(r"abc\.py\s+:\s+24", r) for r in rows), str(rows[-12:]))

        rc, rows, _ = run(headless, "MENU FD F3 XTHETAT EXE 1 2 3 4 5 F1 F1 EXIT", work, "typed")
        check("3 typed script exits 0", rc == 0, str(rc))
        check("3 row a.py : 32", any(re.search(r"a\.py\s+:\s+32", r) for r in rows), str(rows[-12:]))

        rc, rows, shot = run(headless, "MENU FD F3 XTHETAT EXE EXIT F5 F1 UP", work, "deleted")
        check("4 delete exits 0", rc == 0, str(rc))
        a, b = png_raw_rows(empty_shot), png_raw_rows(shot)
        check("4 work area equals the empty list's", a[24:216] == b[24:216],
              "%d rows differ" % sum(1 for x, y in zip(a[24:216], b[24:216]) if x != y))
    if failed:
        print("failed: " + ", ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
