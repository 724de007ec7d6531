#!/usr/bin/env python3
"""The document view of `orvantis-probe scene notr` from outside: coloured
text cells and the separator in a shot, a 16-bit picture strip read from its
file and refused sizes and paths, the moves over a tall picture strip, and
the two document-file probes on a document the packer saved.

usage: check_notr_view.py ORVANTIS-PROBE
"""
import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
STORAGE = os.path.join("Brenu", "Sample Tavrox")
BLUE, RED, WHITE = 0x001F, 0xF800, 0xFFFF


def probe(docs, *args):
    r = orvcheck.run([PROBE, *args, "--documents", docs, "--clock", "virtual"], timeout=60)
    check(r.returncode == 0, "%s exits 0: %s" % (args[:3], r.stderr.decode(errors="replace")[:300]))
    return r.stdout.decode("latin-1").splitlines()


def write_picture(docs, *args):
    r = orvcheck.run([PROBE, "picture", "--documents", docs, "write", *args], timeout=60)
    return r.stdout.decode().split()


def notr(docs, *ops, shot=None):
    return probe(docs, "scene", "notr", *ops, *(("--shot", shot) if shot else ()))


def screen(path):
    """Rows of RGB565 values of a shot."""
    w, h, rows = orvcheck.read_png(path)
    return [[(r[3 * x] >> 3) << 11 | (r[3 * x + 1] >> 2) << 5 | (r[3 * x + 2] >> 3) for x in range(w)] for r in rows]


def share(px, x1, x2, y1, y2, colour):
    cells = [px[y][x] for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)]
    return sum(v == colour for v in cells) / len(cells)


def text_cells(tmp):
    shot = os.path.join(tmp, "text.png")
    notr(os.path.join(tmp, "t1"), "open TEXT1", 'replace 0 81 "AB" c=1414', "set 0 0", "draw", shot=shot)
    px = screen(shot)
    check(share(px, 0, 35, 24, 47, BLUE) > 0.5, "the text cells show their blue background")
    check(share(px, 54, 71, 24, 47, WHITE) > 0.9, "the cell behind them is white")
    shot = os.path.join(tmp, "sep.png")
    notr(os.path.join(tmp, "t2"), "open TEXT1", 'replace 0 81 "AB" c=1414', 'insert 1 05 ""', "set 0 0", "draw",
         shot=shot)
    px = screen(shot)
    check(px[53][100] == RED and px[53][370] == RED and px[50][100] == WHITE,
          "the separator's red bar: %04X %04X %04X" % (px[53][100], px[53][370], px[50][100]))


def titles(tmp):
    """The title strip of "NOTR1": its first 8 bytes in whole characters, a
    0 second byte (Xmin 7F 00, If F7 00) no end of it."""
    for k, (text, shown) in enumerate([("AB{7F}{00}CD", "AB\\{7F00}CD"), ("ABCDEF{F7}{00}X", "ABCDEF\\{F700}"),
                                       ("ABCDEFG{7F}{00}", "ABCDEFG"), ("ABCDEFGHIJ", "ABCDEFGH")]):
        trace = os.path.join(tmp, "title%d.trace" % k)
        notr(os.path.join(tmp, "title%d" % k), "open NOTR1", 'replace 0 07 "%s"' % text, "set 0 0", "draw", "--trace",
             trace)
        with open(trace, encoding="utf-8", errors="replace") as f:
            drawn = [line for line in f if 'large "' in line]
        check(drawn and drawn[0].rstrip().endswith('large "%s"' % shown), "title %s: %s" % (text, drawn[:1]))


def picture_strips(tmp):
    docs = os.path.join(tmp, "pic")
    raw = os.path.join(tmp, "raw")
    with open(raw, "wb") as f:
        f.write(b"".join(struct.pack(">H", (y * 0x0841 + x) & 0xFFFF) for y in range(216) for x in range(384)))
    check(write_picture(docs, "P.g3p", "384", "216", "16", raw) == ["result", "0"], "P.g3p written")
    with open(raw, "wb") as f:
        f.write(bytes(320 * 216 * 2))
    check(write_picture(docs, "Q.g3p", "320", "216", "16", raw) == ["result", "0"], "Q.g3p written")
    shot = os.path.join(tmp, "pic.png")
    out = notr(docs, "open TEXT1", r'picture 0 "\\fls0\P.g3p"', "set 0 0", "draw", shot=shot)
    check("picture -> 0" in out and "draw -> word=0x8010" in out, "picture built, full colour asked: %s" % out)
    px = screen(shot)
    bad = [(y, x) for y in range(25, 192) for x in range(1, 377) if px[y][x] != ((y - 24) * 0x0841 + x) & 0xFFFF]
    check(not bad, "file rows 1-167 at screen rows 25-191, x 1-376: %d pixels differ, first %s" % (len(bad), bad[:3]))
    out = notr(docs, "open TEXT1", r'picture 0 "\\fls0\Q.g3p"')
    check("picture -> 43" in out, "a 320-wide picture is refused: %s" % out)
    shot = os.path.join(tmp, "up.png")
    out = notr(docs, "open TEXT1", r'picstrip 0 "\\fls0\..\P.g3p" 384 216', "set 0 0", "draw", shot=shot)
    px = screen(shot)
    check("picstrip -> 0" in out and px[24][100] == RED and px[100][0] == RED and px[100][377] == RED,
          "a path with '..' draws the frame: %s" % out)
    check(share(px, 1, 376, 25, 191, WHITE) == 1.0, "and a white inside")


def moves(tmp):
    out = notr(os.path.join(tmp, "mv"), "open TEXT1", r'picstrip 0 "\\fls0\none.g3p" 384 216', "set 0 0",
               "move 30023", "move 30023", "move 30023", "set 0 0", "move 30018")
    got = [line for line in out if line.startswith("move")]
    check(got == ["move -> cur=0 y=-24 index=0", "move -> cur=0 y=-48 index=0", "move -> cur=1 y=144 index=0",
                  "move -> cur=0 y=0 index=0"], "moves over a tall picture: %s" % got)


def probes(tmp):
    docs = os.path.join(tmp, "probe")
    ops = ["kern_notr_enter", "open NOTR1", "delete 1", "delete 0"]
    ops += ['insert %d 81 "A"' % i for i in range(299)]
    ops += ['insert 299 C1 "M" m="memo"/2', "end-word 1", r'sfile_save_notr_document "\\fls0\DOC.g3e" 0x4000 "" 0',
            r'has-memo "\\fls0\DOC.g3e"', r'strip-flags "\\fls0\DOC.g3e"']
    out = notr(docs, *ops)
    check("sfile_save_notr_document -> 0" in out, "document saved")
    check("has-memo -> 0" in out and "strip-flags -> 0x40000000" in out,
          "the 300th strip's memo is found: %s" % out[-2:])
    path = os.path.join(docs, STORAGE, "DOC.g3e")
    with open(path, "rb") as f:
        data = bytearray(f.read())
    data[36:40] = struct.pack(">I", len(data))  # the state's length X past the file's end
    with open(os.path.join(docs, STORAGE, "BAD.g3e"), "wb") as f:
        f.write(data)
    out = notr(docs, r'has-memo "\\fls0\BAD.g3e"', r'strip-flags "\\fls0\BAD.g3e"')
    check(out == ["has-memo -> -1", "strip-flags -> -1"], "X past the end: %s" % out)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        text_cells(tmp)
        titles(tmp)
        picture_strips(tmp)
        moves(tmp)
        probes(tmp)
    if failures:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
