#!/usr/bin/env python3
"""Dropped script files in a headless run (--drop) against the echo scene:
the keys each character types (a code-only key, -1,-1, for one beyond
ASCII), one file per drop, files that are not scripts or cannot be opened,
and the box that counts what could not be typed.

usage: check_drop_typing.py PROBE HEADLESS
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

PROBE, HEADLESS = sys.argv[1], sys.argv[2]
LOCK = [(7, 9), (7, 8), (3, 10)]


def events(trace):
    """The (column, row) of every key the echo scene received, and the BOX lines."""
    keys, boxes = [], []
    for line in open(trace, encoding="utf-8").read().splitlines():
        if line.startswith("BOX "):
            boxes.append(line[4:])
        elif line.startswith("TEXT ") and '"' in line and not line.split('"')[1].startswith("start"):
            column, row, _ = line.split('"')[1].split()[1].split(",")
            keys.append((int(column), int(row)))
    return keys, boxes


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
        ("ab.py", [ab], [(7, 8), (7, 8), (7, 7)] + LOCK + [(6, 7)] + [(7, 9), (3, 2)] + LOCK, []),
        ("x.txt", [x], [], []),
        ("a.PY and b.py: one file per drop", [a, b], [(7, 7)], []),
        ("e acute goes in as its code", [utf], [(-1, -1), (6, 2), (6, 2), (7, 8), (7, 3)] + LOCK, []),
        ("three characters not typed", [skipped],
         [(4, 10), (2, 8), (2, 8), (3, 2), (6, 2), (7, 9), (3, 2)] + LOCK + [(7, 7)],
         ['3']),
        ("missing m.py", [missing], [], ['ファイルOpenエラー']),
        ("missing m.py, then b.py", [missing, b], [(6, 7)], ['ファイルOpenエラー']),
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
        check(keys == want_keys, "%s: keys %s, expected %s" % (name, keys, want_keys))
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
