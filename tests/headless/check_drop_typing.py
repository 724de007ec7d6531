#!/usr/bin/env python3
"""Dropped script files in a headless run (--drop) against the echo scene:
the keys each character types (a code-only key, -1,-1 and the character's
code, as the PC keyboard types it), the start and end of each file (-2,-2
and the control codes 32010 and 32011), one file per drop, files that are
not scripts or cannot be opened, and the box that counts what could not be
typed.

usage: check_drop_typing.py PROBE HEADLESS
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

PROBE, HEADLESS = sys.argv[1], sys.argv[2]
BEGIN, END = (-2, -2, 32010), (-2, -2, 32011)
BEYOND = "beyond ASCII"  # stands for any calculator code from 0x80 in an expected list


def chars(text):
    return [(-1, -1, 13 if c == "\n" else ord(c)) for c in text]


def events(trace):
    """The (column, row, code) of every key the echo scene received, and the BOX lines."""
    keys, boxes = [], []
    for line in open(trace, encoding="utf-8").read().splitlines():
        if line.startswith("BOX "):
            boxes.append(line[4:])
        elif line.startswith("TEXT ") and '"' in line and not line.split('"')[1].startswith("start"):
            column, row, code = line.split('"')[1].split()[1].split(",")
            keys.append((int(column), int(row), int(code)))
    return keys, boxes


def same(keys, want):
    return len(keys) == len(want) and all(
        k == w or (w == BEYOND and k[:2] == (-1, -1) and k[2] >= 0x80) for k, w in zip(keys, want))


with tempfile.TemporaryDirectory() as tmp:
    def put(name, data):
        path = os.path.join(tmp, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    ab, a, b, x = put("ab.py", b"Ab\r\n"), put("a.PY", b"a"), put("b.py", b"b"), put("x.txt", b"x")
    utf = put("u.py", "é\t1".encode("utf-8"))
    skipped = put("k.py", "# 中文…\r\na".encode("utf-8"))
    missing = os.path.join(tmp, "m.py")
    cases = [
        ("ab.py", [ab], [BEGIN] + chars("Ab\n") + [END], []),
        ("x.txt", [x], [], []),
        ("a.PY and b.py: one file per drop", [a, b], [BEGIN] + chars("a") + [END], []),
        ("e acute goes in as its code, a tab as two blanks", [utf], [BEGIN, BEYOND] + chars("  1") + [END], []),
        ("three characters not typed", [skipped], [BEGIN] + chars("# \na") + [END], ['3']),
        ("missing m.py", [missing], [], ['ファイルOpenエラー']),
        ("missing m.py, then b.py", [missing, b], [BEGIN] + chars("b") + [END], ['ファイルOpenエラー']),
    ]
    for name, files, want_keys, want_boxes in cases:
        docs, trace = os.path.join(tmp, "D"), os.path.join(tmp, "t.txt")
        args = [PROBE, "scene", "echo", "--documents", docs, "--clock", "virtual", "--trace", trace]
        for f in files:
            args += ["--drop", f]
        r = run(args, timeout=120)
        check(r.returncode == 0, "%s: exit 0 (got %d: %s)" % (name, r.returncode, r.stderr.decode()))
        if r.returncode != 0:
            continue
        keys, boxes = events(trace)
        # A box's last word: the count of characters not typed follows the
        # message of the current language (none in the echo scene, which
        # installs no Python editor).
        boxes = [b.strip('"').rsplit(" ", 1)[-1] for b in boxes]
        check(same(keys, want_keys), "%s: keys %s, expected %s" % (name, keys, want_keys))
        check(boxes == want_boxes, "%s: boxes %s, expected %s" % (name, boxes, want_boxes))
    r = run([PROBE, "scene", "echo", "--drop"])
    check(r.returncode == 2, "--drop without a file: exit 2 (got %d)" % r.returncode)

    # In the Python shell with the lower-case ALPHA lock on, a dropped line
    # shows as the same line typed on the PC keyboard.
    shell = ["--clock", "virtual", "--keys", "MENU FD FD F4 SHIFT ALPHA F5"]
    line = put("line.py", b"print(1+2)")
    shots = []
    for name, extra in (("drop", ["--drop", line]), ("type", ["--type", "print(1+2)"])):
        docs, shot = os.path.join(tmp, "S" + name), os.path.join(tmp, name + ".png")
        r = run([HEADLESS, "--documents", docs] + shell + extra + ["--shot", shot], timeout=120)
        check(r.returncode == 0, "shell %s: exit 0 (got %d)" % (name, r.returncode))
        shots.append(open(shot, "rb").read() if r.returncode == 0 else name)
    check(shots[0] == shots[1], "the dropped line shows as the typed one")
sys.exit(1 if failures else 0)
