#!/usr/bin/env python3
"""The notebook as a user drives it: `orvantis-probe scene notes` runs the
Notes strip from the kernel's launch, keys are pressed, and "TEXT1" is read
back from the written main-memory image (values compared as Python
decimals). The save commands run in `scene notr` against a Documents folder
of their own.

usage: check_notr_app.py ORVANTIS-PROBE typing|undo|calc|lines|answers|strips|save|clip|removed|pictures|tokens
"""
import os
import sys
import tempfile
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
import orvcheck  # noqa: E402
from notr_image import items, strips  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_notes_")


def real(raw):
    """A stored real (12 bytes) as a Decimal."""
    nib = [int(c, 16) for c in raw.hex()]
    if not any(nib[3:18]):
        return Decimal(0)
    sign = -1 if nib[0] >= 5 else 1
    exp = (nib[0] % 5) * 100 + nib[1] * 10 + nib[2] - 100
    digits = "".join(str(d) for d in nib[3:18])
    return sign * Decimal(digits[0] + "." + digits[1:]).scaleb(exp)


def notes(*inputs, trace=None, pictures=()):
    """The strips of "TEXT1" after the inputs: [(kind, data)]. pictures:
    (name, width, height) of blank picture files put into storage first."""
    doc = notes_items(*inputs, trace=trace, pictures=pictures).get(("@ROVUV", "TEXT1"))
    check(doc is not None, "TEXT1 written after %s" % (inputs,))
    if doc is None:
        return []
    return [(kind & 0xBF, data) for kind, _, data in strips(doc)[1]]


def notes_items(*inputs, trace=None, pictures=(), shot=None):
    """Every item of main memory after the inputs: {(folder, name): bytes}."""
    base = tempfile.mkdtemp(dir=TMP)
    for name, width, height in pictures:
        raw = os.path.join(base, "raw")
        with open(raw, "wb") as f:
            f.write(bytes(width * height * 2))
        r = orvcheck.run([PROBE, "picture", "--documents", base + "/D", "write", name, str(width), str(height), "16",
                          raw], text=True)
        check(r.stdout.split() == ["result", "0"], "%s written: %s" % (name, r.stdout))
    argv = [PROBE, "scene", "notes", "--image", base + "/i", "--documents", base + "/D", "--clock", "virtual",
            "--timeout", "30"]
    for kind, text in inputs:
        argv += [kind, text]
    if trace:
        argv += ["--trace", trace]
    if shot:
        argv += ["--shot", shot]
    r = orvcheck.run(argv, text=True)
    check(r.returncode == 0, "notes ran (%s): %s" % (inputs, r.stderr[-300:]))
    try:
        with open(base + "/i", "rb") as f:
            return items(f.read())
    except OSError:
        return {}


def keys(text):
    return ("--keys", text)


def typed(text):
    return ("--type", text)


def text_of(data, skip=0):
    return data[skip:].split(b"\0")[0]


def calc(data):
    return text_of(data, 8)


def value(data):
    return real(data[:12])


def check_typing():
    s = notes(typed("HI"), keys("EXE"), typed("ABC"))
    check([(k, text_of(d)) for k, d in s] == [(0x81, b"HI"), (0x81, b"ABC")], "two text strips: %s" % s)
    # DEL at the start of the lower strip joins; undo (ALPHA+DEL) splits again.
    s = notes(typed("HI"), keys("EXE"), typed("ABC"), keys("LEFT LEFT LEFT DEL"))
    check([text_of(d) for _, d in s] == [b"HIABC"], "DEL joins: %s" % s)
    # QUIT in the notes moves to the first strip; EXIT only redisplays.
    s = notes(typed("HI"), keys("EXE"), typed("ABC"), keys("SHIFT EXIT"), typed("X"))
    check([text_of(d) for _, d in s] == [b"XHI", b"ABC"], "QUIT to the first strip: %s" % s)
    s = notes(typed("HI"), keys("EXE"), typed("ABC"), keys("EXIT"), typed("X"))
    check([text_of(d) for _, d in s] == [b"HI", b"ABCX"], "EXIT stays: %s" % s)
    # SET UP shows the running application's SET UP screen; EXIT comes back
    # to the line.
    trace = os.path.join(TMP, "setup.trace")
    s = notes(typed("HI"), keys("SHIFT MENU EXIT"), typed("X"), trace=trace)
    with open(trace, encoding="utf-8", errors="replace") as f:
        check("Display" in f.read(), "the SET UP screen")
    check([text_of(d) for _, d in s] == [b"HIX"], "back on the line: %s" % s)


def check_undo():
    s = notes(typed("HI"), keys("EXE"), typed("ABC"), keys("LEFT LEFT LEFT DEL ALPHA DEL"))
    check([text_of(d) for _, d in s] == [b"HI", b"ABC"], "undo splits again: %s" % s)
    # An app strip's name keeps 16 characters.
    s = notes(keys("CODE:5 EXE"), typed("ABCDEFGHIJKLMNOPQ"), keys("EXE"))
    check(s and s[0][0] == 0x06 and text_of(s[0][1], 16) == b"ABCDEFGHIJKLMNOP", "16 characters at most: %s" % s)


def check_calc():
    s = notes(keys("CODE:6 1 ADD 2 EXE ADD 3 EXE"))
    check([k for k, _ in s] == [0x03, 0x04, 0x03, 0x04, 0x03], "kinds of two runs: %s" % s)
    if len(s) == 5:
        check(s[0][1][8:12] == bytes.fromhex("31893200"), "1+2: %s" % s[0][1].hex())
        check(s[2][1][8:12] == bytes.fromhex("c0893300"), "Ans+3: %s" % s[2][1].hex())
        check(value(s[1][1]) == Decimal(3) and value(s[3][1]) == Decimal(6), "3 and 6")
        check(calc(s[4][1]) == b"", "a new empty line")


def check_lines():
    cases = [
        # keys, calculation texts, values
        ("CODE:6 1 ADD 2 EXE UP UP 7 EXE", [b"7", b""], [Decimal(7)]),  # typing replaces
        ("CODE:6 1 ADD 2 EXE UP UP LEFT 3 EXIT", [b"1\x892", b""], [Decimal(3)]),  # EXIT discards
        ("CODE:6 1 ADD 2 EXE UP UP LEFT 3 EXE", [b"1\x8923", b""], [Decimal(24)]),  # LEFT enters at the end
        ("CODE:6 1 ADD 2 EXE UP UP RIGHT 3 EXE", [b"31\x892", b""], [Decimal(33)]),  # RIGHT at the start
        ("CODE:6 2 MUL 3 EXE EXE", [b"2\xa93", b"2\xa93", b""], [Decimal(6), Decimal(6)]),  # EXE repeats
        # A line that was empty: 5 EXIT empties it and editing goes on.
        ("CODE:6 5 EXIT 4 EXE", [b"4", b""], [Decimal(4)]),
        # The divisor a fraction template shows is bracketed before the line runs.
        ("CODE:6 1 DIV FRAC 1 DOWN 2 EXE", [bytes.fromhex("31b928bb1d1a311b1a321b1e29"), b""], [Decimal(2)]),
        # EXE that ends clip mode without a colour selection is consumed.
        ("CODE:6 1 2 SHIFT 8 EXE 3 EXE", [b"123", b""], [Decimal(123)]),
        # CLIP and COPY on a line at rest copy its text; the paste runs it again.
        ("CODE:6 1 ADD 2 EXE UP UP SHIFT 8 F1 DOWN DOWN SHIFT 9 EXE", [b"1\x892", b"1\x892", b""],
         [Decimal(3), Decimal(3)]),
    ]
    for k, texts, values in cases:
        s = notes(keys(k))
        check([calc(d) for kind, d in s if kind == 0x03] == texts, "%s: %s" % (k, s))
        check([value(d) for kind, d in s if kind == 0x04] == values, "%s: values %s" % (k, s))


def check_clip():
    # CLIP, the clip arrows and COPY on a calculation line store the
    # selection as 2-D text (kind 2); CUT stores it and deletes it, on a
    # calculation line and a 2-D text strip as on a one-line text (kind 1);
    # a resting calculation line copies itself whole (CPY-LINE).
    calc_line = "CODE:6 1 ADD 2 ADD 3 SHIFT 8 LEFT LEFT LEFT"
    cases = [("CODE:6 1 ADD 2 SHIFT 8 LEFT LEFT LEFT F1", b"\x021\x892", b"1\x892"),
             ("CODE:6 1 ADD 2 3 SHIFT 8 LEFT LEFT F1", b"\x0223", b"1\x8923"),
             (calc_line + " F2", b"\x022\x893", b"1\x89"),
             (calc_line + " F2 SHIFT 9", b"\x022\x893", b"1\x892\x893"),
             ("CODE:6 1 ADD 2 ADD 3 EXE UP UP SHIFT 8 F1", b"\x021\x892\x893", b"1\x892\x893"),
             ("1 2 3 SHIFT 8 LEFT LEFT F2", b"\x0123", b"1")]
    for k, want, line in cases:
        found = notes_items(keys(k))
        clip = found.get(("@REV2", "CLIP"), b"")
        check(clip.split(b"\0")[0] == want and not any(clip[len(want):]), "%s: the clipboard %r" % (k, clip))
        doc = found.get(("@ROVUV", "TEXT1"))
        first = [data for kind, _, data in strips(doc)[1] if kind & 0xBF in (0x03, 0x81)] if doc else []
        text = (calc(first[0]) if first and k.startswith("CODE:6") else text_of(first[0])) if first else None
        check(text == line, "%s: the line left %r" % (k, text))
    # A 2-D text strip: CUT takes the two digits behind the fraction, which stays.
    found = notes_items(keys("1 FRAC 2 RIGHT 3 4 EXE 5 UP LEFT SHIFT 8 LEFT LEFT F2"))
    clip = found.get(("@REV2", "CLIP"), b"")
    check(clip.split(b"\0")[0] == b"\x0234", "2-D text: the clipboard %r" % clip)
    doc = found.get(("@ROVUV", "TEXT1"))
    first = strips(doc)[1][0][2] if doc else b""
    check(b"\xbb" in first and b"34" not in first, "2-D text: the fraction stays, 34 cut: %r" % first)
    # In clip mode a calculation line offers what a text strip does.
    bars = []
    for k in (calc_line, "1 2 3 SHIFT 8 LEFT LEFT"):
        shot = os.path.join(tempfile.mkdtemp(dir=TMP), "bar.png")
        notes_items(keys(k), shot=shot)
        bars.append(orvcheck.png_rgb_rows(shot)[192:216])
    check(bars[0] == bars[1], "the clip-mode bar of a calculation line is a text strip's")


def check_vector_template():
    # Code 44 passes the loop and reaches the line editor: a 2 x 1 template.
    s = notes(keys("CODE:6 CODE:44 1 DOWN 2 EXE"))
    check(len(s) == 3 and calc(s[0][1])[:2] == b"\x7f\x5d" and s[1][1][2:6] == bytes.fromhex("02000100"),
          "a 2 x 1 matrix: %s" % s)


def check_answers():
    # A list result: + continues with List Ans.
    s = notes(keys("CODE:6 SHIFT MUL 1 COMMA 2 SHIFT DIV EXE ADD 1 EXE"))
    lines = [calc(d) for kind, d in s if kind == 0x03]
    check(len(lines) >= 2 and lines[1] == b"\x7f\x51\xc0\x891", "List Ans+1: %s" % lines)
    # A matrix size of 7 is refused with error 16.
    trace = os.path.join(TMP, "matrix.trace")
    notes(keys("CODE:6 CODE:12 7 EXE EXIT 2 EXE EXE"), trace=trace)
    with open(trace, encoding="utf-8", errors="replace") as f:
        check("Out of Domain" in f.read(), "7 rows refused")
    # The probe's command lines keep their results in the notes document:
    # Ans is the last number above (none: 0), List Ans and Mat Ans the last
    # list and matrix.
    r = orvcheck.run([PROBE, "expr", "--entry", "line", "{1,2,3}", "Ans+1", "List Ans+1", "3", "Ans*2",
                      "[[1,2][3,4]]", "Mat Ans", "Ans"], text=True)
    got = [" ".join(line.split(" end=")[0].split()[1:]) for line in r.stdout.splitlines()]
    want = ["L 3 1E0 2E0 3E0", "R 1E0", "L 3 2E0 3E0 4E0", "R 3E0", "R 6E0", "M 2x2 1E0 2E0 3E0 4E0",
            "M 2x2 1E0 2E0 3E0 4E0", "R 6E0"]
    check(got == want, "answers from the document: %s" % got)
    check_vector_template()


def check_strips():
    s = notes(keys("CODE:5 DOWN EXE"))
    check(s and s[0][0] == 0x06, "an app strip: %s" % s)
    if s:
        want = b"@GRAPH\0\0" + bytes.fromhex("000000010100000000000000") + b"\0\0\0\0"
        check(s[0][1][:28] == want, "the Graph strip's header: %s" % s[0][1].hex())
    # UP on place 0 wraps to place 24 (empty: nothing inserted); DOWN there
    # wraps to place 0.
    s = notes(keys("CODE:5 UP EXE"))
    check([k for k, _ in s] == [0x81], "an empty place inserts nothing: %s" % s)
    s = notes(keys("CODE:5 UP DOWN EXE"))
    check(s and s[0][1][:6] == b"@ROVUV", "back at place 0: %s" % s)
    # An app strip chosen on a value strip lands above its calculation line.
    s = notes(keys("CODE:6 1 EXE UP CODE:5 EXE"))
    check([k for k, _ in s] == [0x06, 0x03, 0x04, 0x03], "above the line: %s" % s)
    # A picture chosen in the browser becomes a picture strip; a 320-wide
    # one gets the wrong-size popup and nothing is inserted.
    s = notes(keys("CODE:28 EXE"), pictures=[("P.g3p", 384, 216)])
    check([k for k, _ in s] == [0x08, 0x81] and s[0][1][:24] == "\\\\fls0\\P.g3p".encode("utf-16-le"),
          "a picture strip: %s" % [(k, d[:24]) for k, d in s])
    trace = os.path.join(TMP, "wide.trace")
    s = notes(keys("CODE:28 EXE"), pictures=[("Q.g3p", 320, 216)], trace=trace)
    with open(trace, encoding="utf-8", errors="replace") as f:
        check("Image wrong size" in f.read(), "a 320-wide picture: the wrong-size popup")
    check([k for k, _ in s] == [0x81], "and no picture strip: %s" % s)
    # The frame: red (list item 3) with the default style, then Clear (A),
    # which leaves no frame.
    for k, want in [("SHIFT 5 2 3 EXIT", (2, 4)), ("SHIFT 5 2 3 EXIT SHIFT 5 2 ALPHA XTHETAT EXIT", (0, 0xFE))]:
        s = notes(keys("CODE:28 EXE " + k), pictures=[("P.g3p", 384, 216)])
        frame = [(d[550], d[551]) for kind, d in s if kind == 0x08]
        check(frame == [want], "%s: frame %s" % (k, frame))


def save_run(docs, *ops, keys=None, shot=None, path="\\\\fls0\\DOC.g1e"):
    argv = [PROBE, "scene", "notr", *ops, "--path", path, "--documents", docs, "--clock", "virtual",
            "--timeout", "30"]
    if keys:
        argv += ["--keys", keys]
    if shot:
        argv += ["--shot", shot]
    r = orvcheck.run(argv, text=True)
    check(r.returncode == 0, "notr ran: %s" % r.stderr[-300:])
    return r.stdout


def stored(docs, name):
    return os.path.join(docs, "Brenu", "Sample Tavrox", name)


def check_save():
    docs = tempfile.mkdtemp(dir=TMP)
    out = save_run(docs, "open NOTR1", 'replace 1 81 "A"', "save 13")
    check("save -> 1" in out, "saved: %s" % out)
    path = stored(docs, "DOC.g3e")
    check(os.path.exists(path), "DOC.g3e written")
    if os.path.exists(path):
        with open(path, "rb") as f:
            header = bytes(b ^ 0xFF for b in f.read(32))
        check(header[:8] == b"DOROvovo" and header[8] == 0x49, "a document header: %s" % header.hex())
    docs = tempfile.mkdtemp(dir=TMP)
    out = save_run(docs, "open NOTR1", "save 13")
    check("save -> 1" in out and not os.path.exists(stored(docs, "DOC.g3e")), "nothing to save: %s" % out)
    # An older file's save clears SETUP byte 0x53; a save in place keeps it.
    out = save_run(tempfile.mkdtemp(dir=TMP), "open NOTR1", "setup 83 1", 'replace 1 81 "A"', "save 13",
                   "setup_get 83")
    check("setup_get -> 0" in out, "0x53 cleared for the .g1e file: %s" % out)
    out = save_run(tempfile.mkdtemp(dir=TMP), "open NOTR1", "setup 83 1", 'replace 1 81 "A"', "save 13",
                   "setup_get 83", path="\\\\fls0\\DOC.g3e")
    check("setup_get -> 1" in out, "0x53 kept in place: %s" % out)
    # Save as: a name typed, then onto an existing file with No.
    docs = tempfile.mkdtemp(dir=TMP)
    out = save_run(docs, "open NOTR1", "save 14", keys="EXE LOG EXE")
    check("save -> 1" in out and os.path.exists(stored(docs, "B.g3e")), "saved as B (empty name waited): %s" % out)
    out = save_run(docs, "open NOTR1", "save 14", keys="LOG EXE F6")
    check("save -> 0" in out, "overwrite No keeps the old name: %s" % out)
    # The name screen stands on its background picture, not on white.
    shot = os.path.join(TMP, "name.png")
    save_run(tempfile.mkdtemp(dir=TMP), "open NOTR1", "save 14", keys="LOG", shot=shot)
    rows = orvcheck.png_rgb_rows(shot)
    work = [rows[y][x] for y in range(90, 150, 10) for x in range(0, 384, 16)]
    check(any(p != (255, 255, 255) for p in work), "the name screen's picture is drawn")


def reload_ops():
    """A saved document taken back from DOC.g3e as the notebook starts."""
    return ["kern_notr_enter", "var_app_folder_reset 16384", 'sfile_unpack "\\\\fls0\\DOC.g3e" 16384 0',
            "open NOTR1"]


def check_removed_lines():
    # Removing every line makes the document afresh: still to be saved.
    docs = tempfile.mkdtemp(dir=TMP)
    g3e = "\\\\fls0\\DOC.g3e"
    out = save_run(docs, "open NOTR1", 'replace 1 81 "OLDA"', 'insert 2 81 "OLDB"', "save 13", path=g3e)
    check("save -> 1" in out, "two lines saved: %s" % out)
    with open(stored(docs, "DOC.g3e"), "rb") as f:
        before = f.read()
    out = save_run(docs, *reload_ops(), "remove 1", "remove 1", "state", "save 13", path=g3e)
    check("modified=1" in out and "save -> 1" in out, "the removal is saved: %s" % out)
    with open(stored(docs, "DOC.g3e"), "rb") as f:
        check(f.read() != before, "the file rewritten")
    out = save_run(docs, *reload_ops(), "info 1", path=g3e)
    check("open -> 23 strips=2" in out and "OLD" not in out, "reloaded without the old lines: %s" % out)


def band_raw(path):
    """A 384 x 216 RGB565 picture: red rows 0-71, green 72-143, blue 144-215."""
    with open(path, "wb") as f:
        for colour in (0xF800, 0x07E0, 0x001F):
            f.write(colour.to_bytes(2, "big") * (384 * 72))


def bands_drawn(docs, ops, what):
    shot = os.path.join(docs, "shot.png")
    out = save_run(docs, *ops, "draw", shot=shot, path="\\\\fls0\\DOC.g3e")
    check("open -> 23 " in out, "%s: reloaded %s" % (what, out))
    rows = orvcheck.png_rgb_rows(shot)
    # The strip under the title starts at screen row 48: picture rows 0-71
    # red, then green to the view's last row 191.
    red = [rows[y][100] for y in (48, 100, 119)]
    green = [rows[y][100] for y in (120, 160, 191)]
    check(all(p[0] > 200 and p[1] < 60 and p[2] < 60 for p in red) and
          all(p[1] > 200 and p[0] < 60 and p[2] < 60 for p in green), "%s: the bands %s %s" % (what, red, green))


def check_pictures():
    docs = tempfile.mkdtemp(dir=TMP)
    raw = os.path.join(docs, "raw")
    band_raw(raw)
    r = orvcheck.run([PROBE, "picture", "--documents", docs, "write", "P.g3p", "384", "216", "16", raw], text=True)
    check(r.stdout.split() == ["result", "0"], "P.g3p written: %s" % r.stdout)
    g3e = "\\\\fls0\\DOC.g3e"
    # A picture file shorter than its descriptor says: Memory ERROR, nothing written.
    with open(stored(docs, "P.g3p"), "rb") as f:
        whole = f.read()
    with open(stored(docs, "Q.g3p"), "wb") as f:
        f.write(whole[:-1])
    out = save_run(docs, "open NOTR1", 'picture 1 "\\\\fls0\\Q.g3p"', "save 13", path=g3e, keys="EXIT")
    check("save -> 0" in out and not os.path.exists(stored(docs, "DOC.g3e")), "a short picture: %s" % out)
    out = save_run(docs, "open NOTR1", 'picture 1 "\\\\fls0\\P.g3p"', "save 13", path=g3e)
    check("save -> 1" in out and os.path.exists(stored(docs, "DOC.g3e")), "the picture document saved: %s" % out)
    os.remove(stored(docs, "P.g3p"))
    bands_drawn(docs, reload_ops(), "from the saved file")
    out = save_run(docs, *reload_ops(), 'insert 2 81 "A"', "save 13", path=g3e)
    check("save -> 1" in out, "saved again: %s" % out)
    bands_drawn(docs, reload_ops(), "after a second save")


def token_text(data, skip=0):
    """A stored text up to its terminator, two-byte tokens whole (Xmin is
    0x7F 0x00: its 0 ends nothing)."""
    at = skip
    while at < len(data) and data[at]:
        at += 2 if data[at] in (0x7F, 0xE5, 0xE6, 0xE7, 0xF7, 0xF9) else 1
    return data[skip:at]


def check_tokens():
    # One notebook: a line with Xmin entered with LEFT and edited, the lines
    # of the reports, EXE on the empty line under a result repeating a line
    # with Xmin, and CLIP COPY of a line that ends in Xmin pasted back.
    xmin, xmax = b"\x7f\x00", b"\x7f\x01"
    found = notes_items(keys(
        "CODE:6 VARS F1 F1 F1 ADD 1 EXE UP UP LEFT 2 EXE "
        "6 8 DOT 6 8 SUB 3 4 ADD VARS F1 F1 F1 ADD 4 5 6 ADD 8 DOT 5 8 EXE UP UP LEFT 4 DEL 3 2 EXE "
        "VARS F1 F1 F1 ADD 1 EXE EXE "
        "VARS F1 F1 F2 ADD 2 5 DOT 8 8 SUB VARS F1 F1 F1 EXE UP UP SHIFT 8 F1 DOWN DOWN SHIFT 9 EXE"))
    doc = found.get(("@ROVUV", "TEXT1"))
    s = [(kind & 0xBF, data) for kind, _, data in strips(doc)[1]] if doc else []
    lines = [token_text(d, 8) for k, d in s if k == 0x03]
    values = [value(d) for k, d in s if k == 0x04]
    last = xmax + b"\x8925.88\x99" + xmin
    want = [xmin + b"\x8912", b"68.68\x9934\x89" + xmin + b"\x89456\x898.5832", xmin + b"\x891", xmin + b"\x891", last,
            last, b""]
    check(lines == want, "the lines: %s" % lines)
    check(values == [Decimal("5.7"), Decimal("492.9632"), Decimal("-5.3"), Decimal("-5.3"), Decimal("38.48"),
                     Decimal("38.48")], "the values: %s" % values)
    clip = found.get(("@REV2", "CLIP"), b"")
    check(clip[:len(last) + 1] == b"\x02" + last and not any(clip[len(last) + 1:]), "the clipboard %r" % clip)


GROUPS = {"typing": check_typing, "undo": check_undo, "calc": check_calc, "lines": check_lines,
          "answers": check_answers, "strips": check_strips, "save": check_save, "clip": check_clip,
          "removed": check_removed_lines, "pictures": check_pictures,
          "tokens": check_tokens}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in GROUPS:
        sys.exit(__doc__)
    GROUPS[sys.argv[2]]()
    sys.exit(1 if failures else 0)
