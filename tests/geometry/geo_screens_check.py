#!/usr/bin/env python3
"""The Geometry screens and dialogs from outside (orvantis-probe scene
geodoc with keys): Edit Animations (its rows, Times and Steps with their
ranges, t0 and t1 typed on their rows, the wrapping cursor), the measurement table (scrolling,
removing columns, storing into a list and into a spreadsheet with the
overwrite question), the translation and text dialogs (the screen given
back on every way out), Store Picture
against the shot, and Fade I/O with a background path inside and outside
the storage memory.

usage: geo_screens_check.py ORVANTIS-PROBE GROUP
"""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, png_decode, run, run_groups  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_screens_")
DOMAIN = " Out of Domain"


def scene(lines, keys, *options, docs=None):
    """(results, trace lines) of one run on a fresh Documents folder (or `docs`)."""
    if docs is None:
        docs = tempfile.mkdtemp(dir=TMP)
    trace = os.path.join(docs, "trace.txt")
    r = run([PROBE, "scene", "geodoc", "open G"] + lines +
            ["--documents", docs, "--clock", "virtual", "--trace", trace] + (["--keys", keys] if keys is not None else []) +
            list(options), text=True)
    check(r.returncode == 0, "exit %d for %s / %s: %s" % (r.returncode, lines, keys, r.stderr[-300:]))
    out = [l.split(" -> ", 1)[1] if " -> " in l else l for l in r.stdout.splitlines()][1:]
    texts = []
    if os.path.exists(trace):
        with open(trace, encoding="utf-8") as f:
            texts = [l.rstrip("\n") for l in f]
    return out, texts


def drawn(texts, s):
    return any('"%s' % s in t or s in t.split('"', 1)[-1] for t in texts)


def state(text):
    return dict(w.split("=") for w in text.split())


def edit_animations():
    out, texts = scene(["screen animedit"], "EXIT")
    for s in ("Edit Animations", "Times", "Steps", "Animations", "Traces"):
        check(drawn(texts, s), "Edit Animations draws %r" % s)
    check(not drawn(texts, "t0"), "no t0 row without animations")

    cases = [  # keys, expected Times and Steps, whether " Out of Domain" was shown
        ("2 1 EXE EXIT EXIT EXIT", "10", "20", True),
        ("0 EXE EXIT", "0", "20", False),
        ("2 0 EXE EXIT", "20", "20", False),
        ("DOWN 1 0 1 EXE EXIT AC 1 EXE EXIT AC 2 EXE EXIT", "10", "2", True),
        ("DOWN 1 0 1 EXE EXIT EXIT EXIT", "10", "20", True),
        ("DOWN 1 EXE EXIT EXIT EXIT", "10", "20", True),
        ("DOWN 2 EXE EXIT", "10", "2", False),
        ("DOWN 1 0 0 EXE EXIT", "10", "100", False),
        ("F1 7 EXE EXIT", "7", "20", False),
        ("SIN EXIT", "10", "20", False),  # a typed character other than a digit opens no dialog
        # UP from row 1 wraps to the last row (Traces), DOWN from there to row 1.
        ("UP DOWN 3 EXE EXIT", "3", "20", False),
        ("UP UP UP 5 EXE EXIT", "10", "5", False),
    ]
    for keys, limit, steps, refused in cases:
        out, texts = scene(["screen animedit", "anim state"], keys)
        s = state(out[1]) if len(out) > 1 else {}
        check(s.get("limit") == limit and s.get("steps") == steps,
              "%s: limit=%s steps=%s, got %s" % (keys, limit, steps, out))
        check(drawn(texts, DOMAIN) == refused, "%s: Out of Domain shown %s" % (keys, refused))


def parameters():
    """A point animated along a segment: t0 typed on its row (rows 1, 2, 3,
    name, t0, t1, 34), 10 accepted, 10.1 refused; a stored t0 moves the
    cursor down to t1."""
    setup = ["addpoint 0 0", "addpoint 10 0", "segment #1 #2", "addpoint 0 0", "anim add #6 #3 0 1"]
    out, texts = scene(setup + ["screen animedit", "anim reset", "anim tick 1"],
                       "DOWN DOWN DOWN DOWN 1 0 DOT 1 EXE EXIT AC 1 0 EXE 1 0 EXE EXIT EXIT")
    check(drawn(texts, DOMAIN), "t0 10.1 refused")
    check(out[-1].startswith("1 last=1 cur=1"), "t0 10 then t1 10 stored: %s" % out[-1:])
    out, texts = scene(setup + ["screen animedit", "anim state"], "DOWN DOWN DOWN DEL EXIT")
    check(state(out[-1])["anims"] == "0", "DEL on the animation's row: %s" % out[-1:])
    # Typed on the rows themselves: the prompt where the row's stands, the
    # characters after it (a figure far from the origin: wide numbers).
    far = ["addpoint 1E5 2E5", "addpoint 3E5 -1E5", "segment #1 #2", "addpoint 0 0", "anim add #6 #3 0 1"]
    out, texts = scene(far + ["screen animedit", "frac #7 2.5", "frac #7 -7.125"],
                       "DOWN DOWN DOWN DOWN EXE 2 DOT 5 EXE EXE NEG 7 DOT 1 2 5 EXE EXIT")
    prompts = [t for t in texts if '"    t0   :"' in t or '"    t1   :"' in t]
    check(prompts and all(t.startswith("TEXT x=0 ") for t in prompts), "t0/t1 prompts at x 0 only")
    for y, typed in ((144, "5"), (168, "7")):
        check(any(t.startswith("TEXT x=") and " y=%d " % y in t and t.endswith('"%s"' % typed) and
                  int(t.split()[1][2:]) < 360 for t in texts), "%r typed in sight on row y %d" % (typed, y))
    check(out[-2:] == ["0", "1E0"], "t0 2.5 and t1 -7.125 stored: %s" % out[-2:])


ESCAPED = re.compile(r"\{[0-9A-F]{2}\}")
ARROW_X, VALUE_X, CELL = 342, 198, 18


def arrows_beside_values():
    """t0 and t1 of 1 to 15 characters on the sixth row (a down arrow:
    Traces follows) and on the first row of a scrolled list (an up arrow):
    a value beside an arrow ends in the cell before it; elsewhere it shows
    whole."""
    values = ["1", "-2.5", "0.25", "9.87654321098", "-0.123456789012", "-9.99999999999", "0.000012345678",
              "1.23456789E-7", "-1.5E-12", "7.5"]
    curve = ["addpoint 1 1", "addpoint 2 -1", "segment #1 #2", "addpoint -3 0.5"]
    for i, value in enumerate(values):
        other = values[(i + 3) % len(values)]
        # Two animations: rows 5, 6 are the first one's t0, t1; with DOWN
        # nine times the window starts at row 5.
        lines = curve + ["addpoint -2 1", "anim add #6 #3 %s %s" % (other, value),
                         "anim add #7 #3 %s %s" % (value, other), "screen animedit"]
        _, texts = scene(lines, "DOWN " * 9 + "EXIT")
        draws = [t for t in texts if t.startswith("TEXT x=")]
        arrows = 0
        for before, text in zip(draws, draws[1:]):
            if not text.startswith("TEXT x=%d " % ARROW_X):
                continue
            arrows += 1
            y = text.split()[2]
            if before.startswith("TEXT x=%d %s " % (VALUE_X, y)):
                # One cell a character; the ten-power mark is one character.
                shown = ESCAPED.sub("x", before.split('"', 1)[1][:-1]).replace("\u00d710", "x")
                check(VALUE_X + CELL * len(shown) <= ARROW_X, "%s: %r runs under the arrow" % (value, shown))
        check(arrows >= 2, "%s: both arrows drawn (%d)" % (value, arrows))
    # Typed on the rows the editor keeps the whole value.
    out, _ = scene(curve + ["anim add #6 #3 0 1", "screen animedit", "frac #7 9.87654321098",
                            "frac #7 -0.123456789012"],
                   "DOWN DOWN DOWN DOWN EXE NEG 0 DOT 1 2 3 4 5 6 7 8 9 0 1 2 EXE 9 DOT 8 7 6 5 4 3 2 1 0 9 8 EXE EXIT")
    check(out[-2:] == ["1E0", "0"], "t0 -0.123456789012 and t1 9.87654321098 stored whole: %s" % out[-2:])


def table():
    cols = ['table add "COL" R 1 R 2 E 3 R 3 E 3', 'table add "B" R 4 R 5', 'table add "C" R 6',
            'table add "D" R 7 R 8 R 9 R 10 R 11 R 12 R 13 R 14']
    out, _ = scene(cols[:1] + ["screen table", "list 3"], "F1 F1 3 EXE EXIT")
    check(out[-1] == "L 3 1E0 2E0 3E0", "error rows left out of the list: %s" % out[-1:])
    # RIGHT to the fourth column (the view scrolls), store it.
    out, _ = scene(cols + ["screen table", "list 1"], "RIGHT RIGHT RIGHT F1 F1 1 EXE EXIT")
    check(out[-1].startswith("L 8 7E0"), "fourth column: %s" % out[-1:])
    # DEL removes the current column; the current one steps back from the end.
    out, _ = scene(cols + ["screen table", "list 2"], "RIGHT RIGHT RIGHT DEL F1 F1 2 EXE EXIT")
    check(out[-1] == "L 1 6E0", "after removing the last column: %s" % out[-1:])
    out, _ = scene(cols + ["screen table", "list 2"], "RIGHT F2 F1 F1 F1 2 EXE EXIT")
    check(out[-1] == "L 1 6E0", "F2 F1 removes the second column: %s" % out[-1:])
    # Started on the first of two new columns: the third.
    out, _ = scene(cols + ["screen table 2", "list 1"], "F1 F1 1 EXE EXIT")
    check(out[-1] == "L 1 6E0", "starts on the first new column: %s" % out[-1:])
    # Add Table: without an animation its box; with one, the new column shown.
    out, texts = scene(["cmd addtable"], "EXIT")
    check(out[-1] == "1" and drawn(texts, "First configure") and drawn(texts, "settings."), "no animation: %s" % out)
    anim = ["addpoint 0 0", "addpoint 10 0", "segment #1 #2", "addpoint 0 0", "anim add #6 #3 0 1", "anim steps 3",
            "select #6"]
    out, texts = scene(anim + ["cmd addtable", "list 2"], "F1 F1 2 EXE EXIT")
    # A point gives the columns X and Y; the screen starts on X.
    check(out[-2:] == ["1", "L 3 0 5E0 1E1"], "Add Table's X column stored: %s" % out[-2:])
    # The last column removed leaves the screen; so does Clear All on F1.
    out, _ = scene(cols[:1] + ["screen table", "screen table"], "DEL EXIT")
    check(out[-1] == "0", "no column left: %s" % out)
    out, texts = scene(cols[:1] + ["screen table", "screen table"], "F2 F2 F1 EXIT")
    check(drawn(texts, "create a table."), "cleared table shows the box: %s" % out)
    # DOWN scrolls the rows by one until the longest column's last row shows.
    _, texts = scene(cols + ["screen table"], "RIGHT RIGHT RIGHT DOWN DOWN DOWN EXIT")
    check(any('y=49 medium' in t and '"     9"' in t for t in texts) and not any('"    15"' in t for t in texts),
          "rows scrolled by two of three")


def spreadsheet():
    cols = ['table add "COL" R 1 E 3 R 3', 'table add "Y" R 5']
    fetch = ['sheet_cell_text 1 "12" 1', 'sheet_cell_text 2 "12" 1', 'sheet_fetch_cell "12" 2 1',
             'sheet_fetch_cell "12" 3 1']
    out, texts = scene(cols + ["screen table"] + fetch + ["screen table", "screen table"] + fetch,
                       "F1 F2 1 2 EXE EXIT DEL EXIT F1 F2 1 2 EXE F6 AC 1 2 EXE F1 EXIT")
    check(out[3:7] == ['"{22}COL"', '"{22}Y"', "1 value=100100000000000000000000",
                       "1 value=f00300000000000000000000"], "stored: %s" % out[3:7])
    check(sum('Already Exists' in t for t in texts) == 2, "asked twice before overwriting")
    check(out[9:11] == ['"{22}Y"', "null"], "the overwritten sheet holds Y alone: %s" % out[9:])


def sheet_memory():
    """Two columns of 100 values, or a list of 250, do not fit beside an item
    that fills main memory: error 4, and no sheet or list is made."""
    values = " ".join("R %d" % i for i in range(1, 101))
    out, texts = scene(['table add "A" ' + values, 'table add "B" ' + values, "put BIG 1 zeros:61000", "screen table",
                        'sheet_check_item "12"'], "F1 F2 1 2 EXE EXIT EXIT")
    check(drawn(texts, "Memory ERROR") and out[-1] == "1", "full main memory: %s" % out[-2:])
    values = " ".join("R %d" % i for i in range(1, 251))
    out, texts = scene(['table add "A" ' + values, "put BIG 1 zeros:61000", "screen table", "list 4"],
                       "F1 F1 4 EXE EXIT EXIT")
    check(drawn(texts, "Memory ERROR") and out[-1] == "none", "a list that does not fit: %s" % out[-1:])


def translation():
    out, _ = scene(["addpoint 1 1", "select #1", "dialog translate", "objects"], "9 9 9 9 9 9 EXE EXE")
    check(out[3] == "5" and any("p=7,1E6,1E0" in l for l in out[4:]), "(999999, 0) accepted: %s" % out)
    out, texts = scene(["addpoint 1 1", "select #1", "dialog translate", "objects"],
                       "6 0 0 0 0 0 EXE NEG 4 0 0 0 0 0 EXE EXE EXIT EXIT")
    check(drawn(texts, DOMAIN) and out[3] == "1", "(600000, -400000) refused: %s" % out)


def text_dialog():
    docs = tempfile.mkdtemp(dir=TMP)
    out, _ = scene(["addpoint 1 1", "dialog text", "objects", "item G"], "EXE", docs=docs)
    check(out[2] == "1" and out[-1] == "none", "an empty text places nothing, saves nothing: %s" % out)
    # Typed characters come first, then the keys, in the order given.
    out, _ = scene(["dialog text", "objects", "item G"], None, "--type", "HI", "--keys", "EXE",
                   docs=tempfile.mkdtemp(dir=TMP))
    check(out[1] == "1" and 'tag=58' in out[2] and 'text="HI"' in out[2], "a text annotation placed: %s" % out[1:3])
    check(out[-1].startswith("type=212"), "the document committed: %s" % out[-1][:40])
    # At most 31 characters; F1-F4 insert their marks (X,theta,T types its
    # ALPHA letter A in ALPHA lock).
    out, _ = scene(["dialog text", "objects"], None, "--type", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "--keys",
                   "EXE", docs=tempfile.mkdtemp(dir=TMP))
    check('text="ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"' in out[-1], "31 characters kept: %s" % out[-1:])
    out, _ = scene(["dialog text", "objects"], "F1 F2 F3 F4 XTHETAT EXE", docs=tempfile.mkdtemp(dir=TMP))
    check('text="\':*/A"' in out[-1], "F-key marks: %s" % out[-1:])
    out, _ = scene(["dialog text", "objects"], None, "--type", "HI", "--keys", "EXIT", docs=tempfile.mkdtemp(dir=TMP))
    check(out[1] == "0", "EXIT places nothing: %s" % out)
    # Every way out without a text gives the screen back as it was, with
    # the bottom bar hidden or shown.
    figure = ["addpoint 1 1", "addpoint -2 -3.5", "segment #1 #2", "circle 3 -1 0.7", "redraw"]
    for bar in ([], ["setbar 1", "redraw", "bar"]):
        before = os.path.join(TMP, "before.png")
        scene(figure + bar, None, "--shot", before)
        for keys in ("EXIT", "SHIFT EXIT", "AC EXIT", "EXE"):
            after = os.path.join(TMP, "after.png")
            scene(figure + bar + ["dialog text"], keys, "--shot", after)
            check(png_decode(before)[3][24:216] == png_decode(after)[3][24:216],
                  "%s with bar %s: the screen as before" % (keys, bool(bar)))


def nibbles_of_shot(path):
    w, h, bpp, rows = png_decode(path)
    codes = bytearray()
    for y in range(24, 216):
        line = rows[y]
        for x in range(0, w, 2):
            pair = []
            for px in (x, x + 1):
                r, g, b = line[px * bpp:px * bpp + 3]
                pair.append(4 * (r >> 7) + 2 * (g >> 7) + (b >> 7))
            codes.append(pair[0] << 4 | pair[1])
    return bytes(codes)


def store_picture_and_fade():
    docs = tempfile.mkdtemp(dir=TMP)
    shot = os.path.join(docs, "s.png")
    pict = os.path.join(docs, "Brenu", "Sample Tavrox", "Pict", "Pict07.g3p")
    raw = os.path.join(docs, "O")
    # The picture is the drawing, painted for it whatever the work area
    # held (here a work area cleared by switching the bar off); the screen
    # is given back as the drawing, so the shot shows what was stored.
    for lines in (["redraw", "setbar 0"], ["setbar 0", "redraw"]):
        scene(["addpoint 0 0"] + lines + ["storepicture"], "EXE 7 EXE", "--shot", shot, docs=docs)
        check(os.path.exists(pict), "Pict07.g3p written after %s" % lines)
        r = run([PROBE, "picture", "--documents", docs, "read", "Pict/Pict07.g3p", raw], text=True)
        check(r.stdout.strip() == "result 0", "picture read: %s" % r.stdout)
        data = open(raw, "rb").read() if os.path.exists(raw) else b""
        check(len(data) == 36864 and data == nibbles_of_shot(shot), "the picture is the shot's work area: %s" % lines)
        check(any(b != 0x77 for b in data), "the point in the picture after %s" % lines)
        if lines[-1] == "setbar 0":
            os.remove(pict)
    # Store again with EXIT at the overwrite question: the file stays.
    before = open(pict, "rb").read()
    scene(["addpoint 2 2", "redraw", "storepicture"], "EXE 7 EXE EXIT", docs=docs)
    check(open(pict, "rb").read() == before, "declined overwrite keeps the file")

    # Over a loaded background picture the screen is stored in 16-bit colour.
    shot16 = os.path.join(docs, "s16.png")
    scene(["addpoint 1 1", 'setdoc path "\\\\fls0\\Pict\\Pict07.g3p"', "reload", "redraw", "storepicture"],
          "EXE 8 EXE", "--shot", shot16, docs=docs)
    r = run([PROBE, "picture", "--documents", docs, "read", "Pict/Pict08.g3p", raw], text=True)
    data = open(raw, "rb").read() if os.path.exists(raw) else b""
    rows = png_decode(shot16)[3]
    bpp = png_decode(shot16)[2]
    first = [(data[2 * x] << 8 | data[2 * x + 1]) for x in range(384)] if len(data) == 147456 else []
    shown = [rows[24][x * bpp:x * bpp + 3] for x in range(384)]
    check(r.stdout.strip() == "result 0" and len(data) == 147456 and
          all((v >> 11) << 3 == c[0] or c[0] == 255 for v, c in zip(first, shown)), "16-bit picture of the screen")

    # Save as in the browser: the typed name (ALPHA: 1 2 are U V) gets the
    # picture extension.
    scene(["addpoint 0 0", "redraw", "storepicture"], "DOWN EXE F1 1 2 EXE", docs=docs)
    r = run([PROBE, "picture", "--documents", docs, "read", "UV.g3p", raw], text=True)
    check(r.stdout.strip() == "result 0", "saved as UV.g3p: %s" % r.stdout)

    # A picture folder that cannot be made: the storage error shown, no
    # file left behind and the screen as it was.
    blocked = tempfile.mkdtemp(dir=TMP)
    root = os.path.join(blocked, "Brenu", "Sample Tavrox")
    os.makedirs(root)
    with open(os.path.join(root, "Pict"), "w") as f:
        f.write("x")
    shots = [os.path.join(blocked, "before.png"), os.path.join(blocked, "after.png")]
    scene(["addpoint 0 0", "redraw"], "", "--shot", shots[0], docs=blocked)
    out, texts = scene(["addpoint 0 0", "redraw", "storepicture"], "EXE 7 EXE EXIT", "--shot", shots[1], docs=blocked)
    check(drawn(texts, "Storage Memory") and sorted(os.listdir(root)) == ["Pict"], "blocked folder: %s" % out)
    check(png_decode(shots[0])[3][24:] == png_decode(shots[1])[3][24:], "work area restored after a failed write")

    shutil.copy(pict, os.path.join(docs, "outside.g3p"))
    _, texts = scene(['setdoc path "\\\\fls0\\Pict\\Pict07.g3p"', "fade"], "EXIT", docs=docs)
    check(drawn(texts, "%"), "fade popup for a picture in the storage memory")
    # Ten steps of the slider and EXE: the picture's black turns grey.
    darkest = []
    for keys in ("EXIT", "RIGHT " * 10 + "EXE"):
        shot = os.path.join(docs, "fade.png")
        scene(['setdoc path "\\\\fls0\\Pict\\Pict07.g3p"', "fade", "redraw"], keys, "--shot", shot, docs=docs)
        w, h, bpp, rows = png_decode(shot)
        darkest.append(min(rows[y][x * bpp] for y in range(24, 216) for x in range(w)))
    check(darkest[0] == 0 and 100 <= darkest[1] < 255, "fade applied: darkest red %s" % darkest)
    for path in ("\\\\fls0\\..\\..\\outside.g3p", "\\\\fls0\\Pict\\none.g3p", ""):
        out, texts = scene(['setdoc path "%s"' % path, "fade"], "EXIT", docs=docs)
        check(not drawn(texts, "%") and out[-1] == "1", "no fade popup for %r" % path)
    # A damaged picture gives 62, a foreign file 43; neither shows the popup.
    for name, data, message in (("bad.g3p", before[:40], "Invalid Type"),
                                ("txt.g3p", b"not a picture, only some text" * 4, "Data ERROR")):
        with open(os.path.join(docs, "Brenu", "Sample Tavrox", name), "wb") as f:
            f.write(data)
        out, texts = scene(['setdoc path "\\\\fls0\\%s"' % name, "reload", "fade"], "EXIT EXIT", docs=docs)
        check(out[-2:] == ["0", "1"] and drawn(texts, message) and not drawn(texts, "%"),
              "%s: %s %s" % (name, out, message))


FIG = ["vwset -10 10 5 -5 0", "addpoint 1 1", "addpoint 2 -1", "segment #1 #2", "circle -3 0.5 1.5", "redraw"]
PICT_ROW_BYTES = 192


def picture_data(docs, name):
    raw = os.path.join(docs, "raw")
    if os.path.exists(raw):
        os.remove(raw)
    r = run([PROBE, "picture", "--documents", docs, "read", name, raw], text=True)
    check(r.stdout.strip() == "result 0", "%s read: %s" % (name, r.stdout))
    return open(raw, "rb").read() if os.path.exists(raw) else b""


def inked_in_row(data, row, first, last):
    """Pixels of the picture's row from x first to last that are not white."""
    line = data[row * PICT_ROW_BYTES:(row + 1) * PICT_ROW_BYTES]
    return sum(1 for x in range(first, last + 1) if len(line) > x // 2 and
               (line[x // 2] >> (0 if x % 2 else 4)) & 15 != 7)


def store_picture_roads():
    """Pict[1~20] and Save as picture the same drawing, the bar shown or
    not, and never the bar (its line on row 164 from x 48); every way out
    of the popups, the browser and its name line gives the screen back as
    a redraw draws it, also after two more key waits."""
    for bar in ([], ["setbar 1", "redraw"]):
        docs = tempfile.mkdtemp(dir=TMP)
        scene(FIG + bar + ["storepicture"], "EXE 7 EXE", docs=docs)
        scene(FIG + bar + ["storepicture"], "DOWN EXE F1", "--type", "ABC", "--keys", "EXE", docs=docs)
        number, named = picture_data(docs, "Pict/Pict07.g3p"), picture_data(docs, "ABC.g3p")
        check(len(number) == 36864 and named == number, "bar %s: ABC.g3p holds Pict07.g3p's pixels" % bool(bar))
        check(any(b != 0x77 for b in number), "bar %s: the drawing in the picture" % bool(bar))
        check(inked_in_row(number, 164, 48, 383) < 40, "bar %s: no bar line in the picture" % bool(bar))
    # Each way out against the drawing as a redraw paints it (Store Picture
    # changes nothing in the document); the browser's EXIT also two key
    # waits later, when a repaint asked for meanwhile has come.
    roads = [("EXIT",), ("DOWN EXE EXIT",), ("DOWN EXE F1 EXIT EXIT",), ("DOWN EXE F1", "ABC", "EXE")]
    for bar in ([], ["setbar 1", "redraw"]):
        reference = os.path.join(TMP, "reference.png")
        scene(FIG + bar + ["redraw"], None, "--shot", reference)
        drawing = png_decode(reference)[3][24:216]
        waited = [(road, []) for road in roads] + ([(roads[1], ["waitkey", "waitkey"])] if not bar else [])
        for road, waits in waited:
            keys = ["--keys", road[0]] + (["--type", road[1], "--keys", road[2]] if len(road) > 1 else [])
            shot = os.path.join(TMP, "road.png")
            scene(FIG + bar + ["storepicture"] + waits, None, *keys, "--shot", shot)
            check(png_decode(shot)[3][24:216] == drawing, "bar %s, %s%s: the screen given back" %
                  (bool(bar), " ".join(road), " and two key waits" if waits else ""))


def menus():
    """The Animate, Transform, Option and Properties menus' commands reach
    these screens and dialogs: each names its handler and draws its text."""
    cases = [  # menu title, command, handler, a text it draws
        (340, 4, "geo_anim_edit_screen", "Edit Animations"),
        (340, 7, "geo_cmd_add_table", "First configure"),
        (343, 41, "geo_translation_dialog", "Translation"),
        (344, 1, "geo_text_dialog", "Input Text"),
        (116, 12, "geo_store_picture", "Pict[1~20]"),
    ]
    for title, cmd, name, text in cases:
        out, texts = scene(["addpoint 1 1", "select #1", "menu %d %d" % (title, cmd)], "EXIT EXIT")
        check(out[-1] == "1 " + name and drawn(texts, text), "menu %d %d: %s" % (title, cmd, out[-1:]))
    docs = tempfile.mkdtemp(dir=TMP)
    scene(["addpoint 0 0", "redraw", "storepicture"], "EXE 7 EXE", docs=docs)
    out, texts = scene(['setdoc path "\\\\fls0\\Pict\\Pict07.g3p"', "menu 116 11"], "EXIT", docs=docs)
    check(out[-1] == "1 geo_fade_dialog" and drawn(texts, "%"), "menu 116 11: %s" % out[-1:])


# The checks in groups, one a test: under the sanitizers the whole list
# runs past a test's time.
GROUPS = {
    "animations": [menus, edit_animations, parameters, arrows_beside_values],
    "table": [table, spreadsheet, sheet_memory, translation],
    "text": [text_dialog],
    "fade": [store_picture_and_fade],
    "pictures": [store_picture_roads],
}

if len(sys.argv) != 3 or sys.argv[2] not in GROUPS:
    sys.exit("usage: geo_screens_check.py ORVANTIS-PROBE %s" % "|".join(GROUPS))
sys.exit(run_groups(GROUPS, sys.argv[2], TMP))
