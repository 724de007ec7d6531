#!/usr/bin/env python3
"""The label generator refuses an English text that no face fits in its
label, naming the label: cut at the frame, its end would be lost unseen.
(msg_data_test.cpp holds the Chinese set's refusal.)

usage: check_label_fit.py ROOT"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1])
LABELS = os.path.join(ROOT, "tools", "labels")
GEN = os.path.join(LABELS, "labelgen.py")
FONTS = os.path.join(ROOT, "firmware", "screen", "fonts", "data")


def table(name, number, text):
    """The committed table `name` with label `number`'s text replaced."""
    with open(os.path.join(LABELS, name), encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        parts = line.split("\t")
        if parts[0] == str(number):
            lines[i] = "\t".join(parts[:-1] + ['"%s"' % text])
            return "\n".join(lines)
    raise SystemExit("%s has no label %d" % (name, number))


# (what, table changed, label, its text, whether the tables pass)
CASES = [
    ("a style key's old wording, 67 pixels at its narrowest", "labels.tsv", 1101, "(normal line)", False),
    ("a tab label of capitals", "labels.tsv", 178, "LISTLISTLIST", False),
    ("a text the small font just fits", "labels.tsv", 1101, "normal line", True),
]


def main():
    failed = 0
    for what, name, number, text, passes in CASES:
        with tempfile.TemporaryDirectory() as tmp:
            paths = {}
            for each in ("labels.tsv", "labels_chinese.tsv"):
                paths[each] = os.path.join(tmp, each)
                with open(paths[each], "w", encoding="utf-8") as f:
                    f.write(table(each, number, text) if each == name else
                            open(os.path.join(LABELS, each), encoding="utf-8").read())
            got = subprocess.run([sys.executable, GEN, "--check", paths["labels.tsv"], FONTS,
                                  paths["labels_chinese.tsv"]], capture_output=True, text=True)
            ok = got.returncode == 0 if passes else (
                got.returncode == 1 and ("label %d:" % number) in got.stderr and "wider" in got.stderr)
            print("%s: %s" % ("ok" if ok else "FAILED", what))
            if not ok:
                failed += 1
                print("  rc %d: %s" % (got.returncode, got.stderr.strip()))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
