#!/usr/bin/env python3
"""orvantis-probe keylog: capture files, PNG pictures, file names, result
texts and report names, checked against files and values made here. PNGs
are written and read back with zlib only."""
import os
import struct
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from orvcheck import check, failures, png_decode, rgb565_to_rgb, run  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="keylog_files_")
W, H = 384, 216
ENV = dict(os.environ, TZ="UTC")


def K(*args):
    r = run([PROBE, "keylog"] + list(args), env=ENV)
    check(r.returncode == 0, "keylog %r exits 0 (%d: %s)" % (args, r.returncode, r.stderr[:200]))
    return r.stdout


def lines(*args):
    return K(*args).decode("utf-8").splitlines()


def path(name):
    return os.path.join(TMP, name)


def write(name, data):
    with open(path(name), "wb") as f:
        f.write(data)
    return path(name)


# --- capture files -------------------------------------------------------
HEADER = b"C\0P\0" + struct.pack("<I", 5) + "KV318".encode("utf-16-le").ljust(32, b"\0")


def record16(colour_at):
    """A "10" record: colour_at(x, y) as RGB565, column by column, high byte first."""
    return b"10" + b"".join(struct.pack(">H", colour_at(x, y)) for x in range(W) for y in range(H))


def colour_a(x, y):
    return 0xFFFF if (x + y) % 7 == 0 else (x * 167 + y * 31) & 0xFFFF


def colour_b(x, y):
    return 0xFFDF if x < 8 else (x << 5 | y) & 0xFFFF


def colour_c(x, y):
    return (y * 300 + x) & 0xFFFF


records = [colour_a, colour_b, colour_c]
cpi = write("three.cpi", HEADER + b"".join(record16(f) for f in records))
check(lines("cpi-count", cpi) == ["records 3"], "three 10 records are counted")
check(lines("topng", cpi) == ["png 384 648"], "three records become a 384 x 648 PNG")
data = open(cpi, "rb").read()
check(data[:8] == b"\x89PNG\r\n\x1a\n", "the capture file now holds a PNG")
check(not os.path.exists(path("three.png")), "no PNG is left beside it")
ihdr = data[16:29]
check(struct.unpack(">IIBBBBB", ihdr) == (W, 3 * H, 8, 2, 0, 0, 0), "8-bit RGB, not interlaced: %r" % (ihdr,))
gama = data.find(b"gAMA")
check(gama > 0 and struct.unpack(">I", data[gama + 4:gama + 8])[0] == 100000, "gAMA 100000")
w, h, bpp, rows = png_decode(cpi)
want_ok = True
for r, f in enumerate(records):
    for y in range(H):
        want = b"".join(bytes(rgb565_to_rgb(struct.unpack(">H", struct.pack(">H", f(x, y)))[0])) for x in range(W))
        want_ok = want_ok and rows[r * H + y] == want
check(want_ok, "every row is its record's pixels by the colour rule")
check(rows[0][:3] == b"\xff\xff\xff", "0xFFFF gives FF FF FF")
check(rows[H][:3] == b"\xf8\xf8\xf8", "0xFFDF gives F8 F8 F8")
check(lines("topng", cpi) == ["unchanged"] and open(cpi, "rb").read() == data, "a second topng changes nothing")
check(lines("cpi-count", cpi) == ["records -1"], "a PNG counts -1")

stripes = write("stripes.cpi", HEADER + b"03" + b"\x70" * (W * H // 2))
check(lines("topng", stripes) == ["png 384 216"], "one 03 record converts")
rows = png_decode(stripes)[3]
check(all(r == (b"\xff" * 3 + b"\0" * 3) * (W // 2) for r in rows), "0x70: white even, black odd columns")

bad = HEADER + record16(colour_c) + b"XY" + b"\0" * 100
badf = write("bad.cpi", bad)
check(lines("cpi-count", badf) == ["records -1"], "an unknown mark after one record counts -1")
check(lines("topng", badf) == ["unchanged"] and open(badf, "rb").read() == bad, "topng leaves it unchanged")
cut = write("cut.cpi", HEADER + b"03" + b"\0" * (W * H // 2) + b"10" + b"\0" * 10)
check(lines("cpi-count", cut) == ["records 1"], "a record running past the end is not counted")
check(lines("cpi-count", write("short.cpi", HEADER[:20])) == ["records 0"], "a cut header holds no record")
check(lines("topng", path("short.cpi")) == ["unchanged"], "no record: unchanged")
check(lines("topng", path("missing.cpi")) == ["unchanged"], "a missing file: unchanged")


# --- PNG pictures of every common kind -----------------------------------
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(width, height, depth, colour, rows, extra=b"", interlace=0):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    raw = b"".join(b"\0" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw)) +
            chunk(b"IEND", b""))


def v(x, y, k=0):
    return (x * 7 + y * 13 + k * 101) & 255


palette = [((i * 3) & 255, (i * 5 + 1) & 255, (255 - i)) for i in range(256)]
kinds = {
    "grey8": (png(W, H, 8, 0, [bytes(v(x, y) for x in range(W)) for y in range(H)]),
              lambda x, y: bytes([v(x, y)] * 3)),
    "palette8": (png(W, H, 8, 3, [bytes(v(x, y) for x in range(W)) for y in range(H)],
                     chunk(b"PLTE", b"".join(bytes(c) for c in palette)) + chunk(b"tRNS", bytes(range(0, 256, 2)))),
                 lambda x, y: bytes(palette[v(x, y)])),
    "grey-alpha8": (png(W, H, 8, 4, [bytes(c for x in range(W) for c in (v(x, y), v(x, y, 1))) for y in range(H)]),
                    lambda x, y: bytes([v(x, y)] * 3)),
    "rgba8": (png(W, H, 8, 6, [bytes(c for x in range(W) for c in (v(x, y), v(x, y, 1), v(x, y, 2), v(x, y, 3)))
                               for y in range(H)]),
              lambda x, y: bytes([v(x, y), v(x, y, 1), v(x, y, 2)])),
    "rgb16": (png(W, H, 16, 2, [b"".join(struct.pack(">HHH", v(x, y) * 256 + (x & 255), v(x, y, 1) << 8, v(x, y, 2) * 256 + 255)
                                         for x in range(W)) for y in range(H)]),
              lambda x, y: bytes([v(x, y), v(x, y, 1), v(x, y, 2)])),
}
for name, (data, pixel) in kinds.items():
    src = write(name + ".png", data)
    out = path(name + ".rgb")
    got = lines("decode", src, "--rgb", out)
    want = b"".join(pixel(x, y) for y in range(H) for x in range(W))
    check(got == ["decoded 384 216"] and open(out, "rb").read() == want, "%s decodes to its RGB8 bytes" % name)
one_bit = write("grey1.png", png(W, H, 1, 0, [bytes([0xAA] * (W // 8)) for _ in range(H)]))
check(lines("decode", one_bit, "--rgb", path("grey1.rgb")) == ["not decoded"], "a 1-bit grey PNG is not decoded")
check(lines("decode", stripes, "--rgb", path("s.rgb")) == ["decoded 384 216"], "a converted capture decodes")
check(lines("decode", badf, "--rgb", path("b.rgb")) == ["not decoded"], "a raw capture file is no PNG")
for rows_claimed in (216 * 4000 + 1, 216 * 4000):
    # Only a few rows are really there: too large, or cut off, never decoded.
    huge = write("huge.png", png(W, rows_claimed, 8, 0, [bytes(W)] * 4))
    check(lines("decode", huge, "--rgb", path("h.rgb")) == ["not decoded"], "%d rows claimed" % rows_claimed)
# An interlaced picture is decoded whole: its 69 bytes cannot hold the rows
# of 4,000 screens it declares, so nothing that size is made for it.
tiny = png(W, 216 * 4000, 8, 0, [bytes(3)], interlace=1)
check(len(tiny) == 69, "the interlaced fixture has 69 bytes (%d)" % len(tiny))
check(lines("decode", write("tiny.png", tiny), "--rgb", path("t.rgb")) == ["not decoded"],
      "an interlaced PNG declaring more rows than its bytes hold is not decoded")
broken = write("broken.png", kinds["grey8"][0][:200])
check(lines("decode", broken, "--rgb", path("x.rgb")) == ["not decoded"], "a cut-off PNG is not decoded")

# --- spans, report lines and names ----------------------------------------
check(K("span", "3723", "実行に要した時間：%H時間%M分%S秒\\n") == "実行に要した時間：01時間02分03秒\r\n".encode("cp932"),
      "1 h 2 min 3 s in CP932 with CR LF")
check(K("span", "90061", "%D %H %M %S %#H %%") == b"1 01 01 01 1 %", "days, fields, plain and percent")
line = "<a href ='file:///a%20b/x%27%3Cy/' target='_blank'> /a b/x&#39;&lt;y/s.log</a><br>\r\n"
check(K("report-line", "/a b/x'<y/", "/a b/x'<y/s.log").decode().split() ==
      ["%02X" % c for c in line.encode("cp932")], "the report line escapes the folder and the path")
check(lines("report-name", "list", "1767225600000") == ["汎用総合評価ツール_errors_20260101_000000.htm"],
      "a list report's name from local time")
check(lines("report-name", "log", "1767301200123") == ["汎用総合評価ツール_errors_20260102_060000123.htm"],
      "a log report's name from Japan time, the date carried")

# --- the files of a script --------------------------------------------------
folder = path("x.d")
os.mkdir(folder)
got = lines("names", folder + "/script")
check(got[:2] == ["folder " + folder, "base " + folder + "/script"], "no extension: the whole path is the base")
got = lines("names", folder + "/s.log")
suffixes = [".ans", "_replay.ans", ".other", "_replay.other", ".cpi", "_replay.cpi", ".txt"]
check(got == ["folder " + folder, "base " + folder + "/s"] + [folder + "/s" + s for s in suffixes],
      "the seven names: %r" % got)

script = write("x.d/s.log", b"[EXE]\r\n")
write("x.d/s.ans", b"")
check(lines("open-close", script, "--clock", "virtual") == ["opened"], "the family opens")
left = sorted(os.listdir(folder))
check(left == ["s.log", "s.txt"], "the empty expected and replayed files are gone: %r" % left)
text = open(os.path.join(folder, "s.txt"), "rb").read()
want = "".join(l + "\r\n" for l in [script, "再生開始日時：2026/01/01  00:00:00", "", "",
                                    "再生終了日時：2026/01/01  00:00:00", "実行に要した時間：00時間00分00秒"])
check(text == want.encode("cp932"), "the result text: %r" % text)
r = run([PROBE, "keylog", "open-close", path("x.d/none.log")], env=ENV)
check(r.returncode == 1 and r.stdout == b"not opened\n", "a missing script opens nothing")
check(sorted(os.listdir(folder)) == ["s.log", "s.txt"], "and leaves no files")

if failures:
    sys.exit(1)
print("keylog files: all checks passed")
