#!/usr/bin/env python3
"""The message check refuses a translation wider than the place its message
is drawn in (tools/messages/placed.tsv), naming file, number and class, and
passes one exactly as wide as its place: a text one cell too wide would be
drawn over a popup's frame, under the details page's arrow or off the
screen.

usage: check_msg_places.py ROOT"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1])
CHECK = os.path.join(ROOT, "tools", "messages", "msgcheck.py")
GB = "\u5220"  # a GB character the message fonts draw: 24 pixels

PLACES = "8\tpopup\ta popup line\n2165\ttype\tthe type line\n511\tline\ta line from x 0\n"

# (what, code page, message, text, whether the table passes)
CASES = [
    ("a popup line of 17 cells", 0, 8, "P" * 17, True),
    ("a popup line of 18 cells", 0, 8, "P" * 18, False),
    ("a type line of 18 cells", 0, 2165, "T" * 18, True),
    ("a type line of 19 cells", 0, 2165, "T" * 19, False),
    ("a line from x 0 of 21 cells", 0, 511, "L" * 21, True),
    ("a line from x 0 of 22 cells", 0, 511, "L" * 22, False),
    ("12 GB characters in a popup (288 pixels)", 936, 8, GB * 12, True),
    ("12 GB characters and a letter in a popup (306 pixels)", 936, 8, GB * 12 + "A", True),
    ("13 GB characters in a popup (312 pixels)", 936, 8, GB * 13, False),
    ("an unplaced message of 21 cells", 0, 9, "U" * 21, True),
]


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        places = os.path.join(tmp, "placed.tsv")
        with open(places, "w", encoding="utf-8") as f:
            f.write(PLACES)
        for what, code_page, number, text, passes in CASES:
            table = os.path.join(tmp, "table.tsv")
            with open(table, "w", encoding="utf-8") as f:
                f.write('%d\t"%s"\n' % (number, text))
            r = subprocess.run([sys.executable, CHECK, "--places", places, table, str(code_page)],
                               capture_output=True, text=True)
            named = "message %d" % number in r.stderr and "table.tsv" in r.stderr and "its place (" in r.stderr
            if passes and r.returncode != 0:
                print("FAIL %s: refused: %s" % (what, r.stderr.strip()))
                failed += 1
            elif not passes and (r.returncode != 1 or not named):
                print("FAIL %s: exit %d, %s" % (what, r.returncode, r.stderr.strip() or "nothing said"))
                failed += 1
            else:
                print("ok   %s" % what)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
