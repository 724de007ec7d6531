#!/usr/bin/env python3
"""Memos in `orvantis-probe scene notr` from outside: a memo added through
the colour popup and its box, the second memo and the empty strip refused,
the memo list's empty cases, its slots, scrolling and going to a strip,
deleting from the list, and the detail editor, the strips read back from
the image the probe writes.

usage: check_notr_memo.py ORVANTIS-PROBE
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
import notr_image  # noqa: E402
import orvcheck  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
CYAN, GREEN, YELLOW, WHITE = 0x07FF, 0x07E0, 0xFFE0, 0xFFFF
_runs = [0]


def run(tmp, ops, *opts):
    """Output lines, the document's strips and the trace of one fresh run."""
    _runs[0] += 1
    base = os.path.join(tmp, "r%d" % _runs[0])
    docs, image, trace = base + "-docs", base + ".img", base + ".trace"
    os.makedirs(docs)
    r = orvcheck.run([PROBE, "scene", "notr", *ops, "--lang", "0", *opts, "--image", image, "--trace", trace,
                      "--documents", docs, "--clock", "virtual"], timeout=60)
    check(r.returncode == 0, "%s exits 0: %s" % (ops[-1], r.stderr.decode(errors="replace")[:300]))
    doc = b"\0" * 8  # no image while an OP still waits for keys
    if os.path.exists(image):
        with open(image, "rb") as f:
            doc = notr_image.items(f.read()).get(("@ROVUV", "TEXT1"), doc)
    with open(trace, encoding="utf-8", errors="replace") as f:
        text = f.read()
    return r.stdout.decode("latin-1").splitlines(), notr_image.strips(doc)[1], text


def screen(path):
    """Rows of RGB565 values of a shot."""
    w, h, rows = orvcheck.read_png(path)
    return [[(r[3 * x] >> 3) << 11 | (r[3 * x + 1] >> 2) << 5 | (r[3 * x + 2] >> 3) for x in range(w)] for r in rows]


def adding(tmp):
    start = ["open TEXT1", 'replace 0 81 "AB"', "load 0 0"]
    out, strips, _ = run(tmp, start + ["memo-add"], "--keys", "3", "--type", "NOTE", "--keys", "EXE")
    check("memo-add -> 0" in out, "a memo is added: %s" % out)
    kind, _, data = strips[0]
    check(kind == 0xC1, "the strip carries the memo bit: %02X" % kind)
    check(data[:14] == b"AB\0\0NOTE\0\0\0\0\x03\0", "text, memo and colour stored: %r" % data[:16])

    again = start + ["memo-add", "load 0 0", "memo-add"]
    out, strips, trace = run(tmp, again, "--keys", "3", "--type", "NOTE", "--keys", "EXE EXIT")
    check(out.count("memo-add -> 59") == 1, "a second memo is refused with 59: %s" % out)
    check("Only one memo" in trace, "error 59 is shown")

    out, strips, _ = run(tmp, ["open TEXT1", "load 0 0", "memo-add"])
    check("memo-add -> 0" in out and strips[0][0] == 0x81, "an empty strip gets no memo: %s" % out)

    out, strips, _ = run(tmp, start + ["memo-add"], "--keys", "EXIT")
    check("memo-add -> 1" in out and strips[0][0] == 0x81, "a cancelled colour adds nothing: %s" % out)

    # Main memory filled to 8 free bytes: the memo's 12 do not fit.
    full = start + ['mm_write_item "main" "FILL" 0 61376 null', "mm_free_space", "memo-add"]
    out, strips, trace = run(tmp, full, "--keys", "1", "--type", "NOTE", "--keys", "EXE EXIT")
    check("mm_free_space -> 0 free=8" in out, "main memory is full: %s" % out)
    check("Memory ERROR" in trace, "error 4 is shown")
    check(strips[0][0] == 0x81 and strips[0][2] == b"AB\0\0", "the strip keeps what it held: %r" % (strips[0],))


def empty_lists(tmp):
    out, _, trace = run(tmp, ["open TEXT1", 'insert 1 81 "X"', "memo-list"], "--keys", "EXIT")
    check("memo-list -> 0 cur=1" in out, "nothing to list: %s" % out)
    check("No Memo" in trace, "error 57 is shown")
    out, _, trace = run(tmp, ["open TEXT1", "memo-list"])
    check("memo-list -> 0 cur=0" in out and "No Memo" not in trace, "a title strip alone lists nothing")


FIVE = ["open TEXT1"] + ['insert %d C1 "T%d" m="M%d"/%d' % (k, k, k, c) for k, c in zip(range(1, 6), (5, 3, 2, 6, 3))]


def listing(tmp):
    shot = os.path.join(tmp, "list.png")
    out, _, _ = run(tmp, FIVE + ["memo-list"], "--shot", shot)
    px = screen(shot)
    check((px[99][330], px[136][330]) == (CYAN, GREEN), "slots 3 and 4: %04X %04X" % (px[99][330], px[136][330]))
    bar = range(24 + 24, 24 + 168)  # work-area rows 24-167
    check(all(any(px[y][x] != WHITE for y in bar) for x in range(378, 384)), "the scroll bar fills x 378-383")
    check(all(px[y][377] == WHITE for y in bar), "the scroll bar starts at x 378")

    shot = os.path.join(tmp, "scrolled.png")
    run(tmp, FIVE + ["memo-list"], "--keys", "DOWN DOWN DOWN DOWN", "--shot", shot)
    px = screen(shot)
    check((px[99][330], px[136][330]) == (GREEN, YELLOW), "scrolled by one: %04X %04X" % (px[99][330], px[136][330]))

    out, _, _ = run(tmp, FIVE + ["memo-list", "state"], "--keys", "DOWN DOWN EXE")
    check("memo-list -> 1 cur=3" in out, "EXE goes to the memo's strip: %s" % out)

    # The title: strip 0's text cut to 8 bytes, a two-byte character kept whole.
    _, _, trace = run(tmp, FIVE + ['replace 0 81 "ABCDEFGHIJ"', "memo-list"], "--keys", "EXIT")
    check('large "ABCDEFGH"' in trace, "the title is cut to 8 bytes")
    _, _, trace = run(tmp, FIVE + ['replace 0 81 "ABCDEFG{E6}{A1}"', "memo-list"], "--keys", "EXIT")
    check('large "ABCDEFG"' in trace, "a character is never cut")
    # Xmin (7F 00) and If (F7 00) are whole characters, in the title as in a
    # memo: the text goes on behind their 0 byte.
    for token, code, name in (("{7F}{00}", "7F00", "Xmin"), ("{F7}{00}", "F700", "If ")):
        ops = ["open TEXT1", 'insert 1 C1 "T1" m="M%s2"/5' % token, 'replace 0 81 "AB%sCD"' % token, "memo-list"]
        _, _, trace = run(tmp, ops, "--keys", "EXIT")
        check('large "AB\\{%s}CD"' % code in trace, "%s in the title: %s" % (name, trace[:200]))
        check('medium "M%s2"' % name in trace, "%s in the memo's slot" % name)
        _, _, trace = run(tmp, FIVE + ['replace 0 81 "ABCDEF%s"' % token, "memo-list"], "--keys", "EXIT")
        check('large "ABCDEF\\{%s}"' % code in trace, "%s ends the title whole" % name)


def wrapping(tmp):
    out, _, _ = run(tmp, ['memo-wrap ""', 'memo-wrap "%s"' % ("{81}" * 16)])
    check(out[:2] == ["memo-wrap -> rows=1", "at 0 0 0"], "the empty memo: %s" % out[:2])
    rows = [line for line in out[2:] if line.startswith("at ")]
    check(len(rows) == 17 and rows[-1].endswith(" 1"), "tokens wrap to a second row: %s" % rows[-3:])
    xs = [int(line.split()[2]) for line in rows if line.endswith(" 0")]
    check(xs == sorted(xs) and xs[-1] < 371, "x grows along row 0 and stays below 371: %s" % xs)


def deleting(tmp):
    # F4 asks "Delete Memo?", F1 says yes; F5 asks "Delete All?".
    out, strips, trace = run(tmp, FIVE + ["memo-list"], "--keys", "DOWN F4 F1 EXIT")
    check("Delete Memo?" in trace, "the question is asked")
    check([k for k, _, _ in strips[1:]] == [0xC1, 0x81, 0xC1, 0xC1, 0xC1], "strip 2 lost its memo: %s" %
          [hex(k) for k, _, _ in strips])
    out, strips, trace = run(tmp, FIVE + ["memo-list"], "--keys", "F4 F6 F5 F1 EXIT")
    check("Delete All?" in trace, "delete all is asked")
    check(all(k == 0x81 for k, _, _ in strips[1:]), "every memo is gone")
    check("No Memo" in trace, "the empty list says so")
    check("memo-list -> 0" in "\n".join(out), "the list ends: %s" % out)
    out, _, _ = run(tmp, ["confirm-delete 42"], "--keys", "F1")
    check("confirm-delete -> 1" in out, "yes: %s" % out)
    out, _, _ = run(tmp, ["confirm-delete 41"], "--keys", "EXIT")
    check("confirm-delete -> 0" in out, "no: %s" % out)


def box(tmp):
    out, strips, _ = run(tmp, FIVE + ["load 2 0", "memo-edit"], "--type", "XY", "--keys", "LEFT DEL EXE")
    check("memo-edit -> done" in out, "the box editor ends: %s" % out)
    kind, _, data = strips[2]
    check(kind == 0xC1 and data[4:8] == b"YM2\0" and data[8] == 3, "edited in the box: %r" % data[:12])


def detail(tmp):
    ops = FIVE + ["load 1 0", "memo-detail"]
    out, strips, trace = run(tmp, ops, "--type", "AB", "--keys", "LEFT DEL EXE")
    check("memo-detail -> done" in out, "the detail editor ends: %s" % out)
    kind, _, data = strips[1]
    check(kind == 0xC1 and data[4:8] == b"BM1\0" and data[8] == 5, "typed, deleted, stored with its colour: %r" %
          data[:12])
    check("MEMO DETAIL" in trace, "the status title")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        adding(tmp)
        empty_lists(tmp)
        listing(tmp)
        deleting(tmp)
        box(tmp)
        wrapping(tmp)
        detail(tmp)
    if failures:
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
