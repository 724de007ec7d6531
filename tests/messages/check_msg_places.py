#!/usr/bin/env python3
"""The message check refuses a translation wider than the place its message
is drawn in (tools/messages/placed.tsv), naming file, number and class, and
passes one exactly as wide as its place: a text one cell too wide would be
drawn over a popup's frame, under the details page's arrow, over the next
column's arrow or text, or off the screen.

usage: check_msg_places.py ROOT"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1])
CHECK = os.path.join(ROOT, "tools", "messages", "msgcheck.py")
GB = "\u5220"  # a GB character the message fonts draw: 24 pixels

PLACES = "8\tpopup\ta popup line\n2165\ttype\tthe type line\n511\tline\ta line from x 0\n"

# (what, code page, message, its place class, text, whether the table passes)
CASES = [
    ("a popup line of 17 cells", 0, 8, "popup", "P" * 17, True),
    ("a popup line of 18 cells", 0, 8, "popup", "P" * 18, False),
    ("a type line of 18 cells", 0, 2165, "type", "T" * 18, True),
    ("a type line of 19 cells", 0, 2165, "type", "T" * 19, False),
    ("a line from x 0 of 21 cells", 0, 511, "line", "L" * 21, True),
    ("a line from x 0 of 22 cells", 0, 511, "line", "L" * 22, False),
    ("12 GB characters in a popup (288 pixels)", 936, 8, "popup", GB * 12, True),
    ("12 GB characters and a letter in a popup (306 pixels)", 936, 8, "popup", GB * 12 + "A", True),
    ("13 GB characters in a popup (312 pixels)", 936, 8, "popup", GB * 13, False),
    ("an unplaced message of 21 cells", 0, 9, None, "U" * 21, True),
]

# The same against the project's own placed.tsv: the places its numbers hold.
OWN_CASES = [
    ("the V-Window's title of 21 cells", 0, 433, "line", "V" * 21, True),
    ("the V-Window's title of 22 cells", 0, 433, "line", "V" * 22, False),
    ("a SETUP value of 7 cells", 0, 1010, "value", "C" * 7, True),
    ("a SETUP value of 8 cells", 0, 1010, "value", "C" * 8, False),
    ("a colour name of 8 cells", 0, 932, "value", "M" * 8, False),
    ("the link's capture mode of 8 cells", 0, 1148, "value", "S" * 8, False),
    ("5 GB characters as a SETUP value (120 pixels)", 936, 1049, "value", GB * 5, True),
    ("6 GB characters as a SETUP value (144 pixels)", 936, 1049, "value", GB * 6, False),
    ("a brightness label of 5 cells", 0, 1930, "bar", "D" * 5, True),
    ("a brightness label of 6 cells", 0, 1930, "bar", "D" * 6, False),
    ("the other brightness label of 6 cells", 0, 1931, "bar", "L" * 6, False),
    ("a value column text of 14 cells", 0, 2032, "column", "W" * 14, True),
    ("a value column text of 15 cells", 0, 2032, "column", "W" * 15, False),
    ("another value column text of 15 cells", 0, 2037, "column", "W" * 15, False),
]


def run_cases(tmp, places, cases):
    """Each case as a one-line table checked against `places`; the failures."""
    failed = 0
    for what, code_page, number, place, text, passes in cases:
        table = os.path.join(tmp, "table.tsv")
        with open(table, "w", encoding="utf-8") as f:
            f.write('%d\t"%s"\n' % (number, text))
        r = subprocess.run([sys.executable, CHECK, "--places", places, table, str(code_page)],
                           capture_output=True, text=True)
        said = "table.tsv: message %d " % number, "its place (%s)" % place
        named = all(part in r.stderr for part in said)
        if passes and r.returncode != 0:
            print("FAIL %s: refused: %s" % (what, r.stderr.strip()))
            failed += 1
        elif not passes and (r.returncode != 1 or not named):
            print("FAIL %s: exit %d, %s" % (what, r.returncode, r.stderr.strip() or "nothing said"))
            failed += 1
        else:
            print("ok   %s" % what)
    return failed


def main():
    with tempfile.TemporaryDirectory() as tmp:
        places = os.path.join(tmp, "placed.tsv")
        with open(places, "w", encoding="utf-8") as f:
            f.write(PLACES)
        failed = run_cases(tmp, places, CASES)
        failed += run_cases(tmp, os.path.join(ROOT, "tools", "messages", "placed.tsv"), OWN_CASES)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
