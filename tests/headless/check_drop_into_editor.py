#!/usr/bin/env python3
"""Scripts dropped into a new script of the editor and saved, the user's
way: --keys "MENU FD F3" --type zz --keys EXE --drop FILE --keys "F1 F1".
zz.py must equal a model of the typing byte for byte, be the only file,
and the box must count what the model counts:
- a character the calculator has goes in as itself, one cell ("|" too);
  a tab is two blanks; CR and an opening byte-order mark type nothing;
  any other character is counted;
- 300 lines of 255 cells: a character past a line's cells is counted, and
  the rest of its line; after the new line refused at 300 lines every
  later character is; line ends are never counted;
- saved: the lines in UTF-8 joined by CR LF.
Whatever the user pressed before the drop (SHIFT, ALPHA, A<->a, a popup,
the second key page, overwrite), the script goes in as the file holds it,
inserted after what the keys typed, and the keys after the drop mean what
they meant before it.

usage: check_drop_into_editor.py HEADLESS limits|mixed|long|states|ascii_states|popups [SEED]
(groups of files, so that each runs in a short time).
"""
import os
import random
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

HEADLESS = sys.argv[1]
GROUP = sys.argv[2]
SEED = int(sys.argv[3]) if len(sys.argv) > 3 else 1
LINES, CELLS = 300, 255


def calculator_characters():
    """The characters beyond ASCII the calculator has a code for."""
    have = set()
    with open(os.path.join(HERE, "..", "..", "tools", "charset", "charset.tsv"), encoding="utf-8") as f:
        for row in f:
            fields = row.split("\t")
            if len(fields) > 1 and fields[1].startswith("U+") and " " not in fields[1]:
                have.add(chr(int(fields[1][2:], 16)))
    return {c for c in have if ord(c) >= 0xA0}


HAVE = calculator_characters()


def model(data):
    """(the saved bytes, the count of characters that did not go in)."""
    text = data.decode("utf-8")
    if text.startswith("\ufeff"):
        text = text[1:]
    lines, counted, skip = [""], 0, None  # skip: "line" or "rest"
    for ch in text:
        if ch == "\r":
            continue
        if skip == "rest":
            counted += ch != "\n"
            continue
        if ch == "\n":
            skip = "rest" if len(lines) == LINES else None
            if not skip:
                lines.append("")
            continue
        if skip == "line":
            counted += 1
            continue
        cells = "  " if ch == "\t" else ch if (" " <= ch <= "~" or ch in HAVE) else ""
        if not cells:
            counted += 1
            continue
        room = CELLS - len(lines[-1])
        lines[-1] += cells[:room]
        if room < len(cells):
            counted += 1
            skip = "line"
    return "\r\n".join(lines).encode("utf-8"), counted


NEW_SCRIPT = ["--keys", "MENU FD F3", "--type", "zz", "--keys", "EXE"]


def drop(tmp, name, data, before=(), after=("--keys", "F1 F1"), scripts=None):
    """Drops `data` as NAME into a new zz.py (or into the first of
    `scripts`, {name: bytes}, opened) after the `before` items and saves it
    with the `after` items; (the screen's rows at the end, boxes, store)."""
    d = os.path.join(tmp, "d%d" % len(os.listdir(tmp)))
    store = os.path.join(d, "Brenu", "Sample Tavrox")
    os.makedirs(store)
    for script, text in (scripts or {}).items():
        with open(os.path.join(store, script), "wb") as f:
            f.write(text)
    path = os.path.join(d, name)
    with open(path, "wb") as f:
        f.write(data)
    trace = os.path.join(d, "t.txt")
    opening = ["--keys", "MENU FD F2"] if scripts else NEW_SCRIPT
    args = [HEADLESS, "--documents", d, "--clock", "virtual", "--trace", trace] + opening + list(before)
    r = run(args + ["--drop", path] + list(after), timeout=120)
    check(r.returncode == 0, "%s: exit 0 (got %d: %s)" % (name, r.returncode, r.stderr.decode()[-300:]))
    # The screen at the end: the editor draws its rows a cell at a time; the
    # last text drawn at a place stays.
    at, boxes = {}, []
    for line in open(trace, encoding="utf-8") if r.returncode == 0 else []:
        q = line.find('"')
        if line.startswith("TEXT") and q >= 0:
            x, y = (int(w.split("=")[1]) for w in line.split()[1:3])
            at[(y, x)] = line[q + 1:line.rstrip("\n").rfind('"')].replace('\\"', '"').replace("\\\\", "\\")
        elif line.startswith("BOX "):
            boxes.append(line[4:].strip().strip('"'))
    rows = ["".join(at[k] for k in sorted(at) if k[0] == y) for y in sorted({k[0] for k in at})]
    return rows, boxes, store


def check_saved(tmp, name, data, before=(), after=("--keys", "F1 F1"), typed="", then="", label=None):
    """Drops and saves; zz.py and the box as the model, after the text the
    `before` keys typed and before the text the `after` keys typed. Returns
    the rows."""
    want, counted = model(data)
    want = typed.encode() + want + then.encode()
    rows, boxes, store = drop(tmp, name, data, before, after)
    name = label or name
    files = sorted(os.listdir(store))
    check(files == ["zz.py"], "%s: zz.py alone (%r)" % (name, files))
    got = open(os.path.join(store, "zz.py"), "rb").read() if "zz.py" in files else b""
    if got != want:
        at = next((i for i in range(min(len(got), len(want))) if got[i] != want[i]), min(len(got), len(want)))
        check(False, "%s: saved as the model (first difference at byte %d: %r, expected %r)"
              % (name, at, got[at:at + 40], want[at:at + 40]))
    counts = [b.rsplit(" ", 1)[-1] for b in boxes]
    check(counts == ([str(counted)] if counted else []), "%s: boxes %r, expected a count of %d" % (name, boxes, counted))
    return rows


def mixed_line(rng, length):
    pool = ("abcdefghijklmnopqrstuvwxyzABCXYZ0123456789 ()[]{}+-*/=<>!?:;,.'\"#%&|^~@$`\\_"
            "\u00e9\u03c0\u00b2\u03b8\u00f1\u03b1\u00fc\u00b0\u00d7\u4e2d\u6587\U0001F600\u0101\t")
    return "".join(rng.choice(pool) for _ in range(length))


with tempfile.TemporaryDirectory() as tmp:
    # The model against the editor's limits, before any run.
    check(model(b"a\n" * 301) == (b"a\r\n" * 299 + b"a", 1), "the model: 300 lines")
    check(model(b"x" * 254 + b"\tq\n\xc3\xa9") == (b"x" * 254 + b" \r\n\xc3\xa9", 2), "the model: 255 cells")

    if GROUP == "limits":
        # "|" types itself; so does each printable ASCII character.
        rows = check_saved(tmp, "bars.py", b'x = 5 | 3\r\nprint(x, "a|b")\r\na |= 1')
        for row in ('x = 5 | 3', 'print(x, "a|b")', 'a |= 1'):
            check(any(r.startswith(row) for r in rows), "bars: the row %r" % row)
        ascii95 = "".join(chr(c) for c in range(0x20, 0x7F))
        check_saved(tmp, "ascii.py", "\r\n".join(ascii95[i:i + 19] for i in range(0, 95, 19)).encode())

        # Both limits: 305 lines, and a line of 299 characters.
        rows = check_saved(tmp, "many.py", "\n".join("a%d=1" % i for i in range(305)).encode())
        check(any("300/300" in r for r in rows), "many: the title 300/300")
        rows = check_saved(tmp, "wide.py", ('s="' + "x" * 295 + '"\nprint(len(s))\n').encode())
        check(any("003/003" in r for r in rows), "wide: the title 003/003")
        check(any(r.startswith("print(len(s))") for r in rows), "wide: the row print(len(s))")
        # A refused character typed through the character menu leaves no
        # menu open: the next line goes in as it stands.
        rows = check_saved(tmp, "menu.py", b"x" * 255 + b"!#\nprint(1)")
        check(any(r.startswith("print(1)") for r in rows), "menu: the row print(1)")
    rng = random.Random(SEED)
    if GROUP == "mixed":
        # Short drops of every kind of character, and mixed lines.
        for k in range(3):
            lines = [mixed_line(rng, rng.randint(0, 12)) for _ in range(rng.randint(1, 5))]
            text = rng.choice(["\r\n", "\n"]).join(lines)
            check_saved(tmp, "short%d.py" % k, (rng.choice(["", "\ufeff"]) + text).encode())
        lines = [mixed_line(rng, rng.randint(0, 40)) for _ in range(rng.randint(5, 60))]
        check_saved(tmp, "mixed.py", "\r\n".join(lines).encode())
    if GROUP == "long":
        # Long lines about the cell limit, line counts about the line limit.
        lines = ["".join(rng.choice("abc xyz=+|\u00e9") for _ in range(rng.randint(150, 330)))
                 for _ in range(rng.randint(3, 12))]
        check_saved(tmp, "long.py", "\n".join(lines).encode())
        lines = ["v%d=%d" % (i, rng.randint(0, 9)) for i in range(rng.randint(292, 330))]
        check_saved(tmp, "lines.py", "\r\n".join(lines).encode())

    if GROUP in ("states", "ascii_states"):
        # The user's shift state before the drop: the keys, what they typed,
        # and what X,theta,T types after the drop (the state given back).
        states = [("", "", "a"), ("XTHETAT", "a", "a"), ("F5 LOG F5", "B", "a"), ("F5", "", "A"),
                  ("ALPHA 5", "5", "x"), ("ALPHA 7 8", "78", "x"), ("SHIFT ALPHA", "", "A"),
                  ("SHIFT", "", "\u2220"), ("ALPHA", "", "x"), ("ALPHA ALPHA LOG", "B", "x"), ("ALPHA DOT", ".", "x")]
        ascii95 = "".join(chr(c) for c in range(0x20, 0x7F))
        files = [("f.py", b"abc = 12\nprint(abc)\n"),
                 ("p.py", ("\n".join(ascii95[i:i + 19] for i in range(0, 95, 19)) + '\ns = "\u00e9t\u00e9 \u03c0\u00b2"').encode())]
        for keys, typed, then in states:
            name, data = files[GROUP == "ascii_states"]
            before = ["--keys", keys] if keys else []
            check_saved(tmp, name, data, before, ["--keys", "XTHETAT F1 F1"], typed, then,
                        "%s after %r" % (name, keys or "nothing"))
    if GROUP == "popups":
        # A popup, a sub-menu or the second key page open: the drop types
        # into the text, and F1 F1 saves after it.
        for keys in ("F4", "F3", "F6", "SHIFT 4", "SHIFT 8", "F3 F6"):
            rows = check_saved(tmp, "f.py", b"abc = 12\nprint(abc)\n", ["--keys", keys], label="f.py after " + keys)
            check(any(r.startswith("abc = 12") for r in rows) and any(r.startswith("print(abc)") for r in rows),
                  "f.py after %s: the rows abc = 12 and print(abc)" % keys)
        # At the limits with a popup or SHIFT pending, or in overwrite mode:
        # no menu is left open, the counts as without them.
        check_saved(tmp, "menu.py", b"x" * 255 + b"!#\nprint(1)", ["--keys", "F4"], label="menu.py after F4")
        check_saved(tmp, "many.py", "\n".join("a%d=1" % i for i in range(305)).encode(),
                    ["--keys", "SHIFT DEL SHIFT ALPHA F5 SHIFT"], label="many.py in overwrite mode, SHIFT pending")
        # Into a script that holds text, with its FILE or COMMAND menu open,
        # in insert and in overwrite mode: the dropped text goes in before
        # the script's, none of it overwritten; overwrite is back after it.
        e = {"e.py": b"hello world\r\nsecond line"}
        for keys, text, after, want in (
                ("F1", b'x = 1 # !"#\nprint(x)', "", b'x = 1 # !"#\r\nprint(x)hello world\r\nsecond line'),
                ("F6 F1", b'x = 1 # !"#\nprint(x)', "", b'x = 1 # !"#\r\nprint(x)hello world\r\nsecond line'),
                ("", b"abc\n", "", b"abc\r\nhello world\r\nsecond line"),
                ("SHIFT DEL SHIFT ALPHA F5", b"abc\n", "", b"abc\r\nhello world\r\nsecond line"),
                ("SHIFT DEL SHIFT ALPHA F5", b"abc\n", "Z", b"abc\r\nZello world\r\nsecond line")):
            what = "e.py after %r, then %r" % (keys, after)
            before = ["--keys", keys] if keys else []
            rows, boxes, store = drop(tmp, "d.py", text, before,
                                      (["--type", after] if after else []) + ["--keys", "F1 F1"], e)
            got = open(os.path.join(store, "e.py"), "rb").read()
            check(got == want, "%s: saved %r, expected %r" % (what, got, want))
            check(sorted(os.listdir(store)) == ["e.py"] and not boxes, "%s: e.py alone, no box (%r)" % (what, boxes))

print("FAILED %d" % len(failures) if failures else "OK")
sys.exit(1 if failures else 0)
