#!/usr/bin/env python3
"""Texts, expressions, measurements and attached angles from outside
(orvantis-probe scene geodoc): a text's record against a Python build, a
version-1 text without its pin, texts cut at 31 bytes, typed expressions
(splitting, refused references, evaluation errors, formats), an expression
cycle stored in a document, measurements (coordinates, tiny values, formats,
an area's short label) and expressions on them, and attached angles: the
square, the label, the dragged distance, another side, a stored mark.

usage: geo_annotations_check.py ORVANTIS-PROBE
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_rgb_rows  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from geo_records import flag_bytes, geodoc_results, item_bytes, number  # noqa: E402
import geo_document_check as docs  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_annotations_")
NO_FORMAT_BITS = 0x64  # kind 1, digits 9 (the low bits of -999), unpinned
STYLED = (0x0009, 0x9044, 0x3804)  # a text with the default style applied


def results(lines, *options):
    return geodoc_results(PROBE, TMP, lines, *options)


def u16(v):
    return v.to_bytes(2, "big")


def text_record(text, fw=STYLED, bits=NO_FORMAT_BITS, pin=(0, 0), name=b""):
    """Tag 58, flags, name, the anchor block (7, 0, 0, 0), text, format bits
    and the pinned pixel."""
    return (u16(58) + flag_bytes(fw) + u16(len(name)) + name + u16(7) + number("0") * 3 + u16(len(text)) + text +
            bytes([bits]) + pin[0].to_bytes(4, "big") + pin[1].to_bytes(4, "big"))


def field(show, name):
    return show.split(" %s=" % name)[1].split(" ")[0]


def check_text_record():
    out = results(["open G", 'text 0 0 "HI"', "format #1 -999 -999", "undopoint", "wobj A #1", "item A", "robj A"])
    want = u16(1) + text_record(b"HI")
    got = item_bytes(out[5])
    check(got[:len(want)] == want and not any(got[len(want):]),
          "text record:\n  %s\n  want %s" % (got.hex(" "), want.hex(" ")))
    check(out[6] == "1 err=0" and " tag=58 " in out[7] and field(out[7], "format") == "1,9",
          "text read back: %s" % out[6:8])
    check(field(out[7], "fw") == "0009,9044,3804" and 'name=""' in out[7], "text flags: %s" % out[7])


def check_version1_text():
    v1 = docs.v1_point("", "1", "2", (0x0009, 0x9044, 0x0004))
    record = u16(58) + v1[2:] + u16(2) + b"HI" + bytes([0x48])  # kind 1, digits 2, no pin fields
    item = docs.document(b"\x03\x00\x02" + record + b"\x00\x00", b"\x03\x00\x02\x00\x00", version=1)
    out = results([docs.put_line("G", item), "open G", "objects"])
    check(out[1] == "loaded=1 err=0 objects=1", "version 1 text open: %s" % out[1])
    shown = out[3] if len(out) > 3 else ""
    check(' text="HI" format=1,2 pinned=0 px=0,0' in shown, "version 1 text: %s" % shown)


def check_text_lengths():
    forty = "A" * 40
    cut = "B" * 30 + "{E5}C"
    out = results(["open G", 'text 0 0 "%s"' % forty, 'text 1 1 "%s"' % cut, "show #1", "show #2"])
    check(field(out[3], "text") == '"%s"' % ("A" * 31), "40 letters: %s" % out[3])
    check(field(out[4], "text") == '"%s"' % ("B" * 30), "a character across byte 31: %s" % out[4])


def check_expressions():
    keys = " ".join(["EXIT"] * 8)
    trace = os.path.join(TMP, "expr.trace")
    out = results(["open G", "expression 100 100", 'setexpr #1 "1+2"', "label #1", "format #1 0 0", "label #1",
                   "format #1 1 2", 'setexpr #1 "10/3"', "label #1",
                   'setexpr #1 "@5"', 'setexpr #1 "@1X2"', 'setexpr #1 "@1"', 'setexpr #1 ""', "label #1",
                   'setexpr #1 "(-1)^0.5"', 'setexpr #1 "1/0"', "label #1", "label #1 19", "format #1 3 7",
                   "format #1 2 -1", "show #1"],
                  "--keys", keys, "--trace", trace)
    check(out[1] == '#1 "1"', "expression: %s" % out[1])
    check(out[2] == "-1" and out[3] == '"EXPR=3"' and out[5] == '"EXPR=3"', "1+2: %s" % out[2:6])
    check(out[7] == "-1" and out[8] == '"EXPR=3.33"', "10/3 in two places: %s" % out[7:9])
    # The position of the byte that ended the refused reference.
    check(out[9:12] == ["2", "4", "2"], "refused references: %s" % out[9:12])
    check(out[12] == "-1" and out[13] == '"EXPR=3.33"', "an empty text changes nothing: %s" % out[12:14])
    check(out[14:16] == ["0", "0"] and out[16] == '"EXPR=3.33"', "evaluation errors: %s" % out[14:17])
    check(out[18:20] == ["1", "0"] and field(out[20], "format") == "-999,-999", "formats: %s" % out[18:21])
    with open(trace, encoding="utf-8") as f:
        texts = f.read()
    check(texts.count('"Invalid"') == 3 and texts.count('"      Measurement"') == 3, "invalid boxes")
    check("Non-Real ERROR" in texts and "Ma ERROR" in texts, "error boxes")


def expression_record(name, reference):
    """An expression named `name` whose one record refers to object
    reference `reference` (its record follows when given as bytes)."""
    body = (u16(15) + flag_bytes(STYLED) + u16(len(name)) + name + u16(7) + number("0") * 3 + u16(5) + b"EXPR=" +
            bytes([0x48]) + bytes(8))
    text = b"@" + (b"2" if name == b"1" else b"1")
    return body + u16(1) + u16(len(text)) + text + u16(1) + reference


def check_expression_cycle():
    # 1 refers to 2 and 2 back to 1: the document holds a cycle that typing
    # would have refused. Drawing must end, and the labels show no value.
    inner = u16(3) + expression_record(b"2", u16(2)) + (0).to_bytes(4, "big")
    outer = expression_record(b"1", inner) + (0).to_bytes(4, "big")
    item = docs.document(b"\x03\x00\x02" + outer + b"\x00\x03\x00\x00", b"\x03\x00\x02\x00\x03\x00\x00")
    out = results([docs.put_line("G", item), "open G", "objects", "redraw", "label #1", "label #2"])
    check(out[1] == "loaded=1 err=0 objects=2" and out[5] == "0", "cycle document: %s" % out[1:6])
    check(out[6:8] == ['"EXPR="', '"EXPR="'], "cycle labels show no value: %s" % out[6:8])


def check_attached_angle():
    shot = os.path.join(TMP, "angle.png")
    trace = os.path.join(TMP, "angle.trace")
    out = results(["open G", "addpoint 0 0", "addpoint 2 0", "addpoint 0 2", "segment #1 #2", "segment #1 #3",
                   "select #4 #7", "cmd attachedangle", "redraw", "objects", "anchorpx #10",
                   "labeldrag #10 1.69705627484771 1.69705627484771", "show #10", "redraw", "anchorpx #10",
                   "cmd attachedangle", "objects"],
                  "--shot", shot, "--trace", trace)
    n = int(out[9])
    label = [s for s in out[10:10 + n] if " attach=2 " in s]
    mark = [s for s in out[10:10 + n] if " attach=1 " in s]
    check(label and mark and field(mark[0], "side") == "2", "mark and label: %s" % out[10:12])
    check(label and field(label[0], "dist") == "4.8E1" and field(label[0], "turn") == "0", "new label: %s" % label)
    dragged = out[12 + n]
    check(abs(float(field(dragged, "dist")) - 60) <= 1e-9, "dragged distance: %s" % dragged)
    again = out[16 + n:]
    sides = sorted(field(s, "side") for s in again if " attach=1 " in s)
    check(sides == ["0", "2"], "a second mark on the same segments takes another side: %s" % sides)
    rows = png_rgb_rows(shot)
    check(rows[111][209] == (0, 0, 0) and rows[102][200] == (0, 0, 0), "the 18-pixel square")
    with open(trace, encoding="utf-8") as f:
        check('medium "90' in f.read(), "the label shows 90")


def check_zoom_keeps_anchor():
    # Zoom 2 about the vertex: the mark and its dragged label keep their
    # pixels; the label's world point halves.
    out = results(["open G", "addpoint 0 0", "addpoint 2 0", "addpoint 0 2", "segment #1 #2", "segment #1 #3",
                   "select #4 #7", "cmd attachedangle", "redraw", "objects",
                   "labeldrag #10 1.69705627484771 1.69705627484771", "redraw", "anchorpx #10", "anchorpx #11",
                   "vwset -3.82 3.84 1.92 -1.9 1", "redraw", "anchorpx #10", "anchorpx #11", "show #10"])
    n = int(out[9])
    before, after = out[12 + n:14 + n], out[16 + n:18 + n]
    check(out[14 + n] == "x=-3.82E0,3.84E0 y=-1.9E0,1.92E0", "zoomed window: %s" % out[14 + n])
    check(before == after and before[1] == "191,96", "anchors before and after the zoom: %s, %s" % (before, after))
    shown = out[18 + n]
    check(field(shown, "p") == "7,8.48528137423856E-1,8.48528137423856E-1,0" and field(shown, "dist") == "6E1",
          "the label after the zoom: %s" % shown)


def check_menu_texts():
    # Text and Expression from the Option menu place their objects at the
    # pointer, selected and drawn there; All Text brings them in front of a
    # point added later, and undo puts the order back.
    trace = os.path.join(TMP, "menu.trace")
    out = results(["open G", "cursor 191 96", "menu 344 1", "objects", "addpoint 1 1", "menu 344 2", "display",
                   "menu 344 10", "display", "redraw", "undo", "display"],
                  "--type", "HI", "--keys", "EXE", "--trace", trace)
    check(out[2] == "1 geo_text_dialog" and out[3] == "1", "Text from the menu: %s" % out[2:4])
    check(" tag=58 " in out[4] and field(out[4], "p") == "7,0,0,0" and field(out[4], "fw")[5:9] == "9444",
          "the text at the pointer, selected: %s" % out[4])
    check(out[6] == "1 geo_cmd_expression" and out[7] == "#1 #2 #3", "Expression from the menu: %s" % out[6:8])
    check(out[9] == "#2 #1 #3" and out[11] == "0" and out[12] == "#1 #2 #3",
          "All Text and its undo: %s" % [out[9], out[12]])
    with open(trace, encoding="utf-8") as f:
        drawn = [l.strip() for l in f if l.startswith("TEXT x=192 y=107 medium")]
    check('TEXT x=192 y=107 medium "HI"' in drawn and 'TEXT x=192 y=107 medium "EXPR="' in drawn,
          "drawn at the pointer: %s" % drawn)


def check_measured_expression():
    trace = os.path.join(TMP, "measured.trace")
    out = results(["open G", "addpoint 0 0", "addpoint 3 0", "segment #1 #2", "select #3", "measure",
                   "expression 100 100", 'setexpr #7 "@1+2"', "format #7 0 0", "label #7",
                   "expression 120 120", 'setexpr #8 "@2"', 'setexpr #7 "@3"', "label #7"],
                  "--keys", "EXIT", "--trace", trace)
    check(out[5] == '#6 "1"' and out[6] == '#7 "2"', "measurement and expression: %s" % out[5:7])
    check(out[7] == "-1" and out[9] == '"EXPR=5"', "@1+2: %s" % out[7:10])
    check(out[11] == "-1" and out[12] != "-1" and out[13] == '"EXPR=5"', "a cycle through 3: %s" % out[11:14])
    with open(trace, encoding="utf-8") as f:
        texts = f.read()
    check('"Invalid"' in texts and '"      Measurement"' in texts, "the cycle's box")


def check_non_real_value():
    # Valid when typed; the measurement then changes so that the value is
    # not real: the label shows the error value of code 67.
    out = results(["open G", "addpoint 0 0", "addpoint 9 0", "segment #1 #2", "select #3", "measure",
                   "expression 10 10", 'setexpr #7 "(@1-5)^0.5"', "label #7", "setpos #2 3 0", "label #7"])
    check(out[7] == "-1" and out[8] == '"EXPR=2"' and out[10] == '"EXPR=ERROR"', "non-real value: %s" % out[7:])


def check_long_expressions():
    # 301 bytes without a reference: split into records of at most 255
    # bytes, evaluated whole. 201 references: the evaluable text passes 769
    # bytes, error 4, and the expression in force stays.
    trace = os.path.join(TMP, "long.trace")
    literal = "1+" * 150 + "1"
    refs = "@1+" * 200 + "@1"
    out = results(["open G", "addpoint 0 0", "addpoint 3 0", "segment #1 #2", "select #3", "measure",
                   "expression 100 100", 'setexpr #7 "%s"' % literal, "label #7", 'setexpr #7 "%s"' % refs,
                   "label #7", "undopoint", "save", "open G", "objects"],
                  "--keys", "EXIT", "--trace", trace)
    check(out[7] == "-1" and out[8] == '"EXPR=151"', "a long literal: %s" % out[8])
    check(out[9] == "0" and out[10] == '"EXPR=151"', "too long an evaluable text: %s" % out[9:11])
    with open(trace, encoding="utf-8") as f:
        check("Memory ERROR" in f.read(), "error 4's box")
    check(out[13].startswith("loaded=1 err=0"), "the split records stored: %s" % out[13])


def check_deep_chain():
    # 17 expressions each naming the one before evaluate; an 18th is one
    # expression too deep: error 4, and it keeps what it had.
    lines = ["open G", "expression 10 10", 'setexpr #1 "1"']
    for i in range(2, 19):
        lines += ["expression 10 %d" % (10 + i), 'setexpr #%d "@%d"' % (i, i - 1)]
    trace = os.path.join(TMP, "chain.trace")
    out = results(lines + ["label #17", "label #18"], "--keys", "EXIT", "--trace", trace)
    check(out[-5] == "-1" and out[-3] == "0", "the chain's last two: %s" % out[-5:-2])
    check(out[-2:] == ['"EXPR=1"', '"EXPR="'], "their labels: %s" % out[-2:])
    with open(trace, encoding="utf-8") as f:
        check(f.read().count("Memory ERROR") == 1, "one error 4 box")


def check_measurements():
    out = results(["open G", "addpoint 1 2", "select #1", "measure", "label #2", "addpoint 0 0",
                   "addpoint 0.00000000001 0", "segment #3 #4", "select #5", "measure", "label #8", "addpoint 0 0",
                   "addpoint 2 0", "segment #9 #10", "select #11", "measure", "setpos #10 3.14159 0", "label #14",
                   "format #14 0 1", "label #14", "expression 10 10", 'setexpr #15 "@1"', 'setexpr #15 "@1X+@1Y"',
                   "label #15"],
                  "--keys", "EXIT")
    check(out[4] == '"(1,2)"', "a point's coordinates: %s" % out[4])
    check(out[10] == '"0"', "below 1E-10: %s" % out[10])
    check(out[17] == '"3.14"' and out[19] == '"3.14159"', "rounded, then unrounded: %s" % out[17:20])
    check(out[21] == "2" and out[22] == "-1" and out[23] == '"EXPR=3"', "coordinates in expressions: %s" % out[21:])


def check_area_label():
    out = results(["open G", "addpoint 0 0", "addpoint 3 0", "addpoint 0 4", "select #1 #2 #3", "polygon",
                   "select #4", "measure", "reflabel #5", "label #5 16", "label #5"])
    check(out[8] == "E6 AC 41 42 43", "triangle's short label: %s" % out[8])
    check(out[9] == '"{E6}{AC}ABC"' and out[10] == '"6"', "labels in and out of expression entry: %s" % out[9:11])
    # Longer names are cut at 13 bytes, the ellipsis last.
    out = results(["open G", "addpoint 0 0", "addpoint 3 0", "addpoint 0 3", 'set #1 name "PQRS1"',
                   'set #2 name "PQRS2"', 'set #3 name "PQRS3"', "select #1 #2 #3", "polygon", "select #4", "measure",
                   "reflabel #5"])
    check(out[11] == "E6 AC 50 51 52 53 31 50 51 52 53 E6 91", "a cut short label: %s" % out[11])


def check_stored_angle():
    out = results(["open G", "addpoint 0 0", "addpoint 2 0", "addpoint 0 2", "segment #1 #2", "segment #1 #3",
                   "select #4 #7", "cmd attachedangle", "cmd attachedangle", "undopoint", "save", "open G",
                   "objects"])
    check(out[11] == "loaded=1 err=0 objects=13", "reopened: %s" % out[11])
    shows = out[13:]
    sides = sorted(field(s, "side") for s in shows if " attach=1 " in s)
    labels = [s for s in shows if " attach=2 " in s]
    check(sides == ["0", "2"] and len(labels) == 2, "marks come back on their sides: %s" % sides)


def check_all_polygons():
    # Nothing selected: the areas of every polygon; read back, the
    # measurement finds the document's list again.
    out = results(["open G", "addpoint 0 0", "addpoint 3 0", "addpoint 0 4", "select #1 #2 #3", "polygon", "select",
                   "measure", "label #5", "undopoint", "save", "open G", "objects", "label #1"])
    check(out[6].startswith("code=21") and out[8] == '"6"', "all polygons: %s" % out[6:9])
    check(out[-1] == '"6"', "all polygons read back: %s" % out[-1])


def check_text_dialog():
    # The Text dialog places what was typed as a text, selected.
    out = results(["open G", "dialog text", "objects"], "--type", "HI", "--keys", "EXE")
    check(out[1] == "1" and out[2] == "1", "text dialog: %s" % out[1:3])
    check(len(out) > 3 and " tag=58 " in out[3] and ' text="HI" ' in out[3] and field(out[3], "fw")[5:9] == "9444",
          "the placed text: %s" % out[3:])


def check_all_text():
    out = results(["open G", 'text 0 0 "T"', "addpoint 1 1", "expression 10 10", "addpoint 2 2", "display",
                   "cmd alltext", "display"])
    check(out[5] == "#1 #2 #3 #4" and out[7] == "#2 #4 #1 #3", "All Text brings texts to the front: %s" % out[5:8])


def main():
    check_text_record()
    check_version1_text()
    check_text_lengths()
    check_expressions()
    check_expression_cycle()
    check_attached_angle()
    check_zoom_keeps_anchor()
    check_menu_texts()
    check_measured_expression()
    check_measurements()
    check_long_expressions()
    check_deep_chain()
    check_non_real_value()
    check_area_label()
    check_stored_angle()
    check_all_polygons()
    check_text_dialog()
    check_all_text()
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
