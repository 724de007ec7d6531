#!/usr/bin/env python3
"""The script editor from outside: orvantis-headless opens scripts from the
Python script list, types, saves, saves under another name, runs and leaves
through the main menu, and the storage files are checked afterwards.

usage: editor_headless_check.py ORVANTIS-HEADLESS
Exit 0 when every run passes, 1 on a failure, 77 (skipped) when the script
list does not open the editor at all (the application's entry is elsewhere).
"""
import os
import subprocess
import sys
import tempfile

SCRIPTS = {
    "t.py": b"",
    "n.py": b"\r\n".join([b"pass"] * 140),
    "r.py": b"print(1)",
    "s.py": b"x=1",
    "hello.py": b'print("hello")',
    "e.py": b"a=1",
}


def run(headless, keys):
    docs = tempfile.mkdtemp(prefix="orv-edcheck-")
    store = os.path.join(docs, "Brenu", "Sample Tavrox")
    os.makedirs(store)
    for name, data in SCRIPTS.items():
        with open(os.path.join(store, name), "wb") as f:
            f.write(data)
    trace = os.path.join(docs, "t.txt")
    rc = subprocess.run([headless, "--documents", docs, "--clock", "virtual", "--trace", trace,
                         "--keys", keys], timeout=180).returncode
    rows = open(trace, encoding="utf-8", errors="replace").read().splitlines() if os.path.exists(trace) else []

    def read(name):
        with open(os.path.join(store, name), "rb") as f:
            return f.read()
    return rc, rows, read


def main():
    headless = sys.argv[1]
    failures = []

    def check(what, ok):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    rc, rows, read = run(headless, "MENU FD DIV F2")
    if not any("001/001" in r for r in rows):
        print("skipped: the script list did not open the editor")
        return 77

    rc, rows, read = run(headless, "MENU FD DIV F2 LPAR TAN DOT ADD F3 F1 EXE SUB EXIT F1 F1")
    check("typed, SYMBOL ':', EXE indents, SAVE", rc == 0 and read("t.py") == b"if x:\r\n  y")

    rc, rows, read = run(headless, "MENU FD 8 F2" + " DOWN" * 11)
    check("title counter 012/140", rc == 0 and any("012/140" in r for r in rows))

    rc, rows, read = run(headless, "MENU FD 6 F2 0 F2 F6")
    at = [i for i, r in enumerate(rows) if "from r import *" in r]
    ran = bool(at) and any(r.endswith('"1                    "') or r.endswith('"1"') for r in rows[at[0] + 1:])
    check("RUN answered No runs the saved script", rc == 0 and ran and read("r.py") == b"print(1)")

    rc, rows, read = run(headless, "MENU FD MUL F2 F1 F2 FD COS STO STO 9 EXE F1")
    check("SAVE-AS over hello.py", rc == 0 and read("hello.py") == b"x=1" and read("s.py") == b"x=1")

    rc, rows, read = run(headless, "MENU FD COS F2 0 MENU 1 F1 EXIT")
    check("the exit hook saves on Yes", rc == 0 and read("e.py") == b"za=1")

    # Characters of a PC-written script that the calculator lacks: one grey
    # mark each, one cursor step, one DEL, saved whole; the script runs.
    for ch in ["\u0101", "\u2026", "\u2014", "\u4e2d", "\U0001f600"]:
        c = ch.encode()
        rc, rows, read = run_one(headless, b's="a' + c + b'b"\r\nprint(len(s),ord(s[2]))',
                                 ["--keys", "MENU FD F2" + " RIGHT" * 4, "--type", "X", "--keys", "RIGHT",
                                  "--type", "Y", "--keys", "F1 F1 F2"])
        shown = editor_row1(rows)
        check("U+%04X: typed around, saved whole" % ord(ch),
              rc == 0 and read("e.py").startswith(b's="aX' + c + b'Yb"\r\n'))
        check("U+%04X: one mark on the row (%r)" % (ord(ch), shown), shown.startswith('s="aX\u25a1Yb" '))
        check("U+%04X: RUN prints 5 %d" % (ord(ch), ord(ch)), any('"5 %d' % ord(ch) in r for r in rows))
        rc, rows, read = run_one(headless, b't="c' + c + b'd"', ["--keys", "MENU FD F2" + " RIGHT" * 5 + " DEL F1 F1"])
        check("U+%04X: one DEL takes it whole" % ord(ch), rc == 0 and read("e.py") == b't="cd"')

    # Bytes of no UTF-8 character, kept as they are: a red box each, unlike
    # a blank and the grey box of a character the calculator lacks; edits
    # and saves keep the other bytes as they were.
    kept = b'b="\xff"\r\nc="\xe4\xb8\xad"\r\nd=" "\r\n# caf\xe9'
    shot = os.path.join(tempfile.mkdtemp(prefix="orv-edcheck-"), "s.png")
    rc, _, _ = run_one(headless, kept, ["--keys", "MENU FD F2", "--shot", shot])
    inks = {}
    if rc == 0:
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
        from orvcheck import png_rgb_rows
        px = png_rgb_rows(shot)
        for row, column in ((1, 4), (2, 4), (3, 4), (4, 6)):
            inks[(row, column)] = {px[y][x] for y in range(24 * row, 24 * row + 24)
                                   for x in range(18 * (column - 1), 18 * column)} - {(255, 255, 255)}
    red, grey = (248, 0, 0), (128, 128, 128)
    check("kept bytes: red marks (%r)" % inks, inks.get((1, 4)) == {red} and inks.get((4, 6)) == {red})
    check("kept bytes: unlike the grey box and the blank", inks.get((2, 4)) == {grey} and inks.get((3, 4)) == set())
    rc, rows, read = run_one(headless, kept, ["--keys", "MENU FD F2" + " RIGHT" * 4 + " DEL F1 F1"])
    check("kept bytes: DEL and SAVE keep the rest byte for byte", rc == 0 and read("e.py") == b'b=""' + kept[5:])

    # PASTE gives the last copy made: the editor's COPY of a character it
    # has no code for, then the Search line's COPY of a blank (the same
    # text as the clipboard's) or of Q; without it, the character.
    right5 = " RIGHT" * 5
    for typed, pasted in ((" ", b" "), ("Q", b"Q"), (None, b"\xe2\x82\xac")):
        keys = ["--keys", "MENU FD F2" + right5 + " SHIFT 8 RIGHT F1"]
        if typed:
            keys += ["--keys", "F6 F4", "--type", typed, "--keys", "SHIFT 8 LEFT F1 EXIT F6"]
        keys += ["--keys", "DOWN" + right5 + " SHIFT 9 F1 F1"]
        rc, rows, read = run_one(headless, b's = "\xe2\x82\xac"\r\nt = 1', keys)
        after = "the Search line's COPY of %r" % typed if typed else "the editor's COPY"
        check("PASTE after %s gives %r" % (after, pasted), rc == 0 and read("e.py") == b's = "\xe2\x82\xac"\r\nt = 1' + pasted)

    # A line of a.py pasted into t.py, whose table of characters without a
    # code is full: refused whole with the box; with room, it goes in.
    moved = "s = '\U0001f600\u20ac\u00bd\u2264'".encode()
    for distinct, fits in ((31999, False), (31990, True)):
        chars = [chr(c) for c in list(range(0x4E00, 0xA000)) + list(range(0xAC00, 0xD7A4))][:distinct]
        big = "\r\n".join("".join(chars[i:i + 250]) for i in range(0, distinct, 250)).encode()
        rc, rows, read = run_files(headless, {"a.py": moved + b"\r\nprint(s)", "t.py": big},
                                   ["--keys", "MENU FD F2 SHIFT 8 DOWN F1 EXIT DOWN F2 F6 F3 F2 EXIT" + " RIGHT" * 250 +
                                    " EXE SHIFT 9 F6 F1 F1"])
        boxed = any("[EXIT]" in r for r in rows)
        want = big if not fits else big + b"\r\n" + moved + b"\r\n"
        check("a paste into a table of %d characters %s" % (distinct, "goes in" if fits else "is refused"),
              rc == 0 and read("t.py") == want and boxed != fits)

    return 1 if failures else 0


def editor_row1(rows):
    """The editor's first text row as last drawn before the shell opened,
    one character a column."""
    cells = {}
    for r in rows:
        if "Orvantis Python" in r:
            break
        if r.startswith("TEXT ") and " y=24 large " in r:
            text = r[r.index('"') + 1:r.rindex('"')].replace('\\"', '"')
            if len(text) == 1:
                cells[int(r.split("x=")[1].split()[0])] = text
    return "".join(cells.get(18 * i, " ") for i in range(21))


def run_one(headless, script, args):
    """A Documents folder holding only e.py: the run's exit status, its
    trace rows and a reader of the stored files."""
    return run_files(headless, {"e.py": script}, args)


def run_files(headless, files, args):
    """run_one with the scripts of `files` (name: bytes)."""
    docs = tempfile.mkdtemp(prefix="orv-edcheck-")
    store = os.path.join(docs, "Brenu", "Sample Tavrox")
    os.makedirs(store)
    for name, data in files.items():
        with open(os.path.join(store, name), "wb") as f:
            f.write(data)
    trace = os.path.join(docs, "t.txt")
    rc = subprocess.run([headless, "--documents", docs, "--clock", "virtual", "--trace", trace] + args,
                        timeout=180).returncode
    rows = open(trace, encoding="utf-8").read().splitlines() if os.path.exists(trace) else []

    def read(name):
        with open(os.path.join(store, name), "rb") as f:
            return f.read()
    return rc, rows, read


if __name__ == "__main__":
    sys.exit(main())
