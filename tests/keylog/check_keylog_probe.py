#!/usr/bin/env python3
"""orvantis-probe keylog against the independent layouts of eval_oracle:
key, answer, status and screen records, error names, answer texts, the
status data and the key table."""
import os
import random
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from orvcheck import check, failures, run  # noqa: E402
import eval_oracle as O  # noqa: E402

PROBE = sys.argv[1]


def K(*args):
    r = run([PROBE, "keylog"] + list(args))
    check(r.returncode == 0, "keylog %r exits 0 (%d: %s)" % (args, r.returncode, r.stderr[:200]))
    return r.stdout.decode("utf-8").strip()


def hexbytes(text):
    return bytes(int(t, 16) for t in text.split())


# Key records.
for kind, col, row in ((2, 6, 2), (2, 7, 12), (6, 3, 2), (6, 1, 1), (2, 15, 15)):
    got = hexbytes(K("record", "key", str(kind), str(col), str(row)))
    check(got == O.key_record(kind, col, row), "key record %d %d %d: %s" % (kind, col, row, got.hex(" ")))
check(K("record", "key", "2", "6", "2") == "02 36 32 39 38", "key 2 6 2 is 02 36 32 39 38")
check(K("record", "key", "2", "7", "12") == "02 37 43 38 36", "key 2 7 12 is 02 37 43 38 36")

# Error names and answer texts.
names = {1: "ACBREAK", 2: "SyntaxERROR", 13: "Memory Full", 27: "Can*t Solve!", 43: "DataERROR",
         56: "??? ERROR", 58: "USB ConnectERROR", 61: "??? ERROR", 87: "Data is in use", 95: "??? ERROR",
         0: "", 3: "MaERROR", 31: "SyntaxERROR", 36: "VersionERROR", 44: "Invalid file name or folder name"}
got = K("errname", *map(str, names)).split("\n")
check(len(got) == len(names), "errname answers each code: %r" % got)
for (code, name), line in zip(names.items(), got):
    check(line == '"%s"' % name, "errname %d is %r: %r" % (code, name, line))
check(K("answer-text", " " * 17 + "Done") == '"Done"', "right-aligned Done is Done")
check(K("answer-text", "Done") == '"Done"', "Done stays Done")
check(K("answer-text", " " * 16 + "Done") == '"%s"' % (" " * 16 + "Done"), "other blanks are kept")

# Status data.
first = ["--cursor", "off", "--angle", "0", "--insert", "1", "--shift", "0", "--colour", "0", "--depth", "1"]
got = hexbytes(K("status", *first))
want = O.status_data()
check(got == want and len(got) == 53 and got.endswith(b"\x22\xff\x00\x05\x00"), "first status: %s" % got.hex(" "))
second = ["--cursor", "text", "3", "2", "--angle", "1", "--insert", "2", "--shift", "132", "--colour", "4",
          "--depth", "0", "--last", "SyntaxERROR", "--qr", "HELLO"]
got = hexbytes(K("status", *second))
want = O.status_data(("text", 3, 2), 1, 2, 132, 4, 0, b"SyntaxERROR", b"HELLO")
check(got == want and len(got) == 74, "second status (%d bytes): %s" % (len(got), got.hex(" ")))
for shift in (1, 4, 8, 136):
    got = hexbytes(K("status", "--shift", str(shift), "--cursor", "graphic", "100", "50", "16", "--angle", "3"))
    check(got == O.status_data(("graphic", 100, 50, 16), 3, 0, shift, 0, 1), "status with shift %d" % shift)
# The angle unit of SETUP byte 19 (0 Deg, 1 Rad, 2 Gra) goes out as 1, 2, 3.
for angle, byte9 in ((0, 1), (1, 2), (2, 3), (3, 0), (255, 0)):
    got = hexbytes(K("status", "--angle", str(angle)))
    check(got[9] == byte9 and got == O.status_data(angle=angle), "--angle %d: byte 9 is %d, got %r" % (angle, byte9, got[9:10]))
for size in (652, 653):
    got = hexbytes(K("status", "--last", "x" * size))
    want = O.status_data(last=b"x" * size)
    check(got == want, "a %d-byte last message: %d bytes" % (size, len(got)))
check(len(hexbytes(K("status", "--last", "x" * 653))) == 48, "a 653-byte last message is left out")

# Status and answer records.
got = hexbytes(K("record", "status", *first))
check(got == O.status_record(O.status_data()) and len(got) == 60 and got[:5] == b"\x0c0035",
      "status record: %s" % got[:8].hex(" "))
re_text, im_text = "+1.23456789012345E+003", "-0.00000000000000E+000"
got = hexbytes(K("record", "answer", re_text, im_text))
check(got == O.answer_record(re_text.encode(), im_text.encode()) and len(got) == 52 and got[:6] == b"\x0a0016C",
      "answer record: %s" % got[:8].hex(" "))

# Screen records of a PNG made here.
with tempfile.TemporaryDirectory() as tmp:
    rnd = random.Random(7)
    rows = [bytes(rnd.randrange(256) for _ in range(384 * 3)) for _ in range(216)]
    png = os.path.join(tmp, "s.png")
    O.write_png(png, rows)
    pixels = [[O.rgb_to_565(r[3 * x], r[3 * x + 1], r[3 * x + 2]) for x in range(384)] for r in rows]
    for depth, size, head in ((1, 165897, "0D32383830304"), (0, 41481, "0D304132303033")):
        out = os.path.join(tmp, "rec%d" % depth)
        line = K("record", "screen", "--depth", str(depth), "--image", png, "--out", out).split()
        want = O.screen_record(pixels, depth)
        data = open(out, "rb").read()
        check(data == want, "screen record depth %d matches the oracle" % depth)
        check(line[0] == str(size) and line[1].startswith(head) and line[2] == want[-2:].decode(),
              "screen line depth %d: %s" % (depth, line))
    check(hexbytes(" ".join(K("record", "screen", "--depth", "1", "--image", png).split()[1][i:i + 2]
                            for i in range(0, 14, 2))) == b"\x0d28800G", "full-colour head 0D 32 38 38 30 30 47")
    check(run([PROBE, "keylog", "record", "screen", "--depth", "2", "--image", png]).returncode == 2, "depth 2 refused")

# Key table.
keys = ((35, "3 6"), (411, "4 12"), (12, "none"), (34, "1 1"), (711, "7 12"), (44, "4 5"), (0, "none"))
r = run([PROBE, "keylog", "keynum", "-"], input="".join("%d\n" % n for n, _ in keys).encode())
check(r.stdout.decode().splitlines() == [want for _, want in keys], "keynum table: %r" % r.stdout)
check(run([PROBE, "keylog", "errname", "x"]).returncode == 2, "bad code: exit 2")

if failures:
    sys.exit(1)
print("keylog probe: all checks passed")
