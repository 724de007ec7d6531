#!/usr/bin/env python3
"""The browser through the whole simulator: MENU FD starts the Python
application, whose script list is the browser in its Python mode.

Skips (exit 77) while the Python application's entry does not open the
browser yet.

usage: browser_headless_check.py ORVANTIS-HEADLESS
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402

HEADLESS = sys.argv[1] if len(sys.argv) > 1 else "orvantis-headless"


def texts(trace):
    out = []
    for line in open(trace, encoding="utf-8"):
        m = re.match(r'TEXT x=-?\d+ y=-?\d+ \S+ "(.*)"$', line.rstrip("\n"))
        if m:
            out.append(m.group(1).rstrip())
    return out


def run(docs, keys):
    trace = os.path.join(docs, "t.txt")
    r = subprocess.run([HEADLESS, "--documents", docs, "--clock", "virtual", "--trace", trace, "--keys", keys],
                       capture_output=True, text=True, timeout=120)
    check(r.returncode == 0, f"{keys}: exit 0 (got {r.returncode})")
    return texts(trace)


def main():
    with tempfile.TemporaryDirectory() as docs:
        root = os.path.join(docs, "Brenu", "Sample Tavrox")
        os.makedirs(os.path.join(root, "sub"))
        sizes = {"sub/x.py": 9, "A9999.py": 9999, "B10000.py": 10000, "C1M.py": 1048576,
                 "PROGRAMME1.py": 10, "PROGRAMME2.py": 10}
        for name, size in sizes.items():
            with open(os.path.join(root, name), "wb") as f:
                f.write(b"#" * size)
        rows = run(docs, "MENU FD")
        if not any(r.startswith("Python \\\\") for r in rows):
            print("the Python application does not open the browser yet: skipped")
            sys.exit(77)
        check("sub" in rows, "row sub")
        for pattern in (r"^A9999\.py\s*:\s*9999$", r"^B10000\.py\s*:\s*9K$", r"^C1M\.py\s*:\s*1M$",
                        r"^PROGRA~1\.py\s*:\s*10$", r"^PROGRA~2\.py\s*:\s*10$"):
            check(any(re.match(pattern, r) for r in rows), pattern)
        rows = run(docs, "MENU FD F1 F2")
        check(any(re.match(r"^x\.py\s*:\s*\d+$", r) for r in rows), "RUN does nothing, OPEN enters sub")
    # A folder the calculator cannot spell (listed with "?") answers Invalid
    # Name on EXE and is never shown empty over its scripts; one spelt with
    # the calculator's letters opens on them.
    for name, opens in (("Maths\u4e2d", False), ("\u00e9t\u00e9_\U0001f600", False), ("Maths", True),
                        ("\u00e9t\u00e9", True)):
        with tempfile.TemporaryDirectory() as docs:
            folder = os.path.join(docs, "Brenu", "Sample Tavrox", name)
            os.makedirs(folder)
            with open(os.path.join(folder, "a.py"), "wb") as f:
                f.write(b"print(1)")
            rows = run(docs, "MENU FD EXE")
            # The title of a folder below the root (the trace doubles "\\").
            entered = [r for r in rows if r.startswith("Python \\\\\\\\fls0\\\\") and r.count("\\") > 6]
            listed = any(re.match(r"^a\.py\s*:\s*8$", r) for r in rows)
            check(bool(entered) == opens and listed == opens, "%r: entered %r, a.py listed %s" % (name, entered, listed))
            check(opens or any("Nom invalide" in r or "Invalid Name" in r for r in rows), "%r: Invalid Name" % name)
            with open(os.path.join(folder, "a.py"), "rb") as f:
                check(f.read() == b"print(1)", "%r: a.py unchanged" % name)
    # A path too long for the title line loses its front in whole
    # characters: ".." and a suffix of the path, the line within its 21
    # cells and at most one short of them; a path that fits is shown whole.
    for folders in (["R\u00e9alisations"], ["\u00c9quilibrage"], ["\u00e9" * 7], ["Math\u00e9matiques"],
                    ["\u00c9l\u00e8ves"], ["Soci\u00e9t\u00e9", "R\u00e9alisations"], ["\u00e9" * 13],
                    ["\u00e9" * 14]):
        with tempfile.TemporaryDirectory() as docs:
            folder = os.path.join(docs, "Brenu", "Sample Tavrox", *folders)
            os.makedirs(folder)
            with open(os.path.join(folder, "a.py"), "wb") as f:
                f.write(b"print(1)")
            rows = run(docs, "MENU FD" + " EXE" * len(folders))
            path = "\\\\fls0\\" + "".join(f + "\\" for f in folders)
            titles = [r.replace("\\\\", "\\")[len("Python "):] for r in rows if r.startswith("Python ")]
            check(bool(titles), "%r: a title" % folders)
            shown = titles[-1] if titles else ""
            cells = len("Python ") + len(shown)
            if len("Python ") + len(path) <= 21:
                check(shown == path, "%r: the whole path, got %r" % (folders, shown))
            else:
                check(shown.startswith("..") and path.endswith(shown[2:]) and 20 <= cells <= 21,
                      "%r: '..' and a suffix of %r within 21 cells, got %r" % (folders, path, shown))
    if failures:
        sys.exit(1)
    print("browser from outside: all checks passed")


if __name__ == "__main__":
    main()
