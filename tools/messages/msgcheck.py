#!/usr/bin/env python3
"""Checks one message table TSV the way the build does: every text at most
84 bytes in its code page, every character known to the charset map (code
page 0) or to the code page, numbers unique and within the table.

usage: msgcheck.py FILE.tsv [CODE-PAGE [LAST]]   (defaults 0 and 3149)
Exit status 0 when the table is sound, 1 with the offending line named.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from msgtext import Charset, MsgError, read_table  # noqa: E402


def main(argv):
    if not 1 <= len(argv) <= 3:
        sys.stderr.write(__doc__)
        return 2
    cp = int(argv[1]) if len(argv) > 1 else 0
    last = int(argv[2]) if len(argv) > 2 else 3149
    try:
        rows = read_table(argv[0], cp, last, Charset())
    except (MsgError, OSError) as e:
        sys.stderr.write("msgcheck: %s\n" % e)
        return 1
    print("%s: %d texts" % (argv[0], len(rows)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
