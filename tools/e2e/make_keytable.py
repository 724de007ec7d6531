#!/usr/bin/env python3
"""Writes the key table of the end-to-end scripts (tests/e2e/keys.txt).

One line a key, "CODE<TAB>[NAME]": the headless tool's key names (read from
host/headless/driver/key_names.cpp) with code column << 4 | row, then the
capture and test keys of row 12. ASCII, LF line ends.

  make_keytable.py OUT        write the table
  make_keytable.py --check F  exit 1 when F is not what would be written
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
KEY_LIST = ROOT / "host/headless/driver/key_names.cpp"
EXTRA = [(0x7C, "Cap.Ans"), (0x6C, "Cap.Screen"), (0x5C, "Cap.Other"), (0x4C, "TEST")]


def table_text():
    keys = re.findall(r'\{"([^"]+)",\s*(\d+),\s*(\d+)\}', KEY_LIST.read_text())
    if not keys:
        raise SystemExit("no key names in %s" % KEY_LIST)
    extra_names = {name for _, name in EXTRA}  # TEST is a headless key name too
    rows = [(int(c) << 4 | int(r), name) for name, c, r in keys if name not in extra_names] + EXTRA
    return "".join("%02X\t[%s]\n" % (code, name) for code, name in rows)


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        current = pathlib.Path(argv[2]).read_bytes()
        if current != table_text().encode("ascii"):
            print("%s is out of date: run tools/e2e/make_keytable.py %s" % (argv[2], argv[2]))
            return 1
        return 0
    if len(argv) == 2:
        pathlib.Path(argv[1]).write_bytes(table_text().encode("ascii"))
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
