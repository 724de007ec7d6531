#!/usr/bin/env python3
"""Calculation strips through `orvantis-probe scene notr`: a run stores its
results in value strips (bytes compared with Python's decimal in the stored
12-byte layout), List Ans reads the nearest list above, a long Seq( result
offers the viewer, a failing line keeps the earlier results, and F<>D
switches the format code by the exact-form kind.

usage: check_notr_calc.py ORVANTIS-PROBE
"""
import decimal
import os
import random
import struct
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "finance"))
import orvcheck  # noqa: E402
from finance_probe import real_bytes  # noqa: E402
from notr_image import item, strips  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
CALC, VALUE = 0x03, 0x04


def notr(docs, *ops, image=None, load=None, keys=None):
    extra = []
    for flag, value in (("--image", image), ("--load", load), ("--keys", keys)):
        if value:
            extra += [flag, value]
    r = orvcheck.run([PROBE, "scene", "notr", *ops, *extra, "--documents", docs, "--clock", "virtual"], timeout=60)
    check(r.returncode == 0, "%s exits 0: %s" % (ops[:3], r.stderr.decode(errors="replace")[:300]))
    return r.stdout.decode("latin-1").splitlines()


def run2d(image):
    _, doc, _ = strips(item(image, "@ROVUV", "RUN2D1"))
    return doc


def two_lines(tmp):
    image = os.path.join(tmp, "i")
    out = notr(os.path.join(tmp, "a"), "open RUN2D1", 'replace 0 03 "1+2"', 'insert 1 03 "Ans*2"', "run 0", "state",
               image=image)
    check("run -> key=30099 index=0" in out, "the run ends with 30099 and index 0: %s" % out)
    check(any(o.startswith("state -> strips=5 cur=4 ") for o in out), "the empty line at 4 is current: %s" % out)
    doc = run2d(image)
    check([k for k, _, _ in doc] == [CALC, VALUE, CALC, VALUE, CALC], "kinds %s" % [k for k, _, _ in doc])
    check(doc[1][2][:12] == real_bytes("3") and doc[3][2][:12] == real_bytes("6"), "the values 3 and 6")
    check(doc[4][2][8] == 0, "the last line is empty")
    # A failing first line stops the run: the stored results stay.
    notr(os.path.join(tmp, "b"), "open RUN2D1", 'replace 0 03 "1+"', "run 0", load=image, image=image + "2",
         keys="EXIT")
    doc = run2d(image + "2")
    check(doc[1][2][:12] == real_bytes("3") and doc[3][2][:12] == real_bytes("6"), "3 and 6 kept after the error")


def lists(tmp):
    image = os.path.join(tmp, "l")
    notr(os.path.join(tmp, "c"), "open RUN2D1", 'replace 0 03 "{7B}1,2{7D}"', 'insert 1 03 "List Ans*2"', "run 0",
         image=image)
    value = run2d(image)[3][2]
    check(len(value) == 44 + 24 and value[0] == 0x20 and struct.unpack_from("<H", value, 2)[0] == 2,
          "a list of two stored with its elements: %d bytes" % len(value))
    check(value[44:56] == real_bytes("2") and value[56:68] == real_bytes("4"), "List Ans*2 is {2,4}")
    out = notr(os.path.join(tmp, "d"), "open RUN2D1", 'replace 0 03 "List Ans*2"', "run 0", "state", image=image,
               keys="EXIT")
    check(any(o.startswith("state -> strips=1 ") for o in out), "no value stored without a list above: %s" % out)
    out = notr(os.path.join(tmp, "e"), "open RUN2D1", 'replace 0 03 "Seq(X,X,1,21,1)"', "run 0", image=image)
    check("run -> key=30004 index=0" in out, "21 elements offer the viewer: %s" % out)
    value = run2d(image)[1][2]
    check(len(value) == 44 + 252 and value[0] == 0x20 and struct.unpack_from("<H", value, 2)[0] == 21,
          "the long list is stored whole: %d bytes" % len(value))
    check(struct.unpack_from("<H", value, 26)[0] == 24, "its label is 24 rows high")


def fraction_key(tmp):
    image = os.path.join(tmp, "f")
    notr(os.path.join(tmp, "g"), "open RUN2D1", 'replace 0 03 "1/4"', "run 0", image=image)
    kind = run2d(image)[1][2][31]
    # F<>D by kind: (first code, second code).
    expected = {1: (8, 0), 2: (11, 0), 4: (11, 0), 6: (11, 0), 3: (8, 11), 5: (8, 11)}.get(kind)
    codes = []
    for _ in range(2):
        out = notr(os.path.join(tmp, "h"), "open RUN2D1", "format 1 30046", load=image, image=image)
        check("format -> 1" in out, "F<>D changes the display: %s" % out)
        codes.append(run2d(image)[1][2][30])
    check(expected is None or tuple(codes) == expected, "kind %d: format codes %s" % (kind, codes))


def answer(out, op):
    """The values an op printed, in order."""
    return [o.split(" -> ", 1)[1] for o in out if o.startswith(op + " -> ")]


def stored_values(tmp):
    # A value strip keeps every byte of its value: all 15 digits, the exact
    # forms; only a list's or matrix's handle means nothing in the item.
    out = notr(os.path.join(tmp, "v"), "open RUN2D1", "value 1 R 0.123456789012345",
               "value 2 C 1.23456789012345 -2.34567890123456", "value 3 L 2 1 2", "set 2 0", "ans", "set 3 0", "ans",
               "set 4 0", "listans")
    check(answer(out, "ans") == ["R 1.23456789012345E-1", "C 1.23456789012345E0 -2.34567890123456E0"] and
          answer(out, "listans") == ["L 2 1E0 2E0"], "15 digits kept: %s" % out)
    out = notr(os.path.join(tmp, "w"), "open RUN2D1", 'replace 0 03 "123456789012345"',
               'insert 1 03 "Ans-123456789000000"', "run 0", "set 4 0", "ans")
    check(answer(out, "ans") == ["R 1.2345E4"], "Ans carries 15 digits: %s" % out)
    out = notr(os.path.join(tmp, "x"), "open RUN2D1", 'replace 0 03 "2^0.5"', 'insert 1 03 "Ans^2"', "run 0",
               "set 4 0", "ans")
    check(answer(out, "run") == ["key=30099 index=0"] and answer(out, "ans") == ["R 2E0"],
          "a surd stays a surd: %s" % out)
    # Seeded random lines: each stored result is the line's value.
    rnd = random.Random(168)

    def number():
        digits = "".join(rnd.choice("0123456789") for _ in range(15)).lstrip("0") or "7"
        point = rnd.randrange(len(digits) + 1)
        return digits[:point] + ("." + digits[point:] if point < len(digits) else "")

    lines = [number() + rnd.choice("+-*") + number() for _ in range(40)]
    got = []
    for batch in (lines[:20], lines[20:]):  # "RUN2D1" holds at most 61 strips
        ops = ["open RUN2D1", 'replace 0 03 "%s"' % batch[0]]
        ops += ['insert %d 03 "%s"' % (i, line) for i, line in enumerate(batch[1:], 1)]
        ops += ["run 0"] + [op for i in range(len(batch)) for op in ("set %d 0" % (2 * i + 2), "ans")]
        got += answer(notr(os.path.join(tmp, "y"), *ops), "ans")
    r = orvcheck.run([PROBE, "calc", *lines], timeout=60)
    want = [o.split(" slots=")[0] for o in r.stdout.decode().splitlines()]
    same = len(got) == len(want) == 40 and all(
        g.split()[0] == w.split()[0] and decimal.Decimal(g.split()[1]) == decimal.Decimal(w.split()[1])
        for g, w in zip(got, want))
    check(same, "the stored results are the lines' values: %s %s" % (got[:3], want[:3]))


def saved_values(tmp):
    # A 15-digit real, a complex value, a true fraction, a surd and a pi
    # form saved in a document file and read back byte for byte; the
    # fraction and the surd keep their exact forms.
    docs = os.path.join(tmp, "z")
    lines = ["123456789012345", "1+2Imaginary", "1frac3", "Sqrt8", "pi/4"]
    ops = ["open NOTR1"] + ['replace %d 03 "%s"' % (1 + i, line) if i == 0 else 'insert %d 03 "%s"' % (1 + i, line)
                            for i, line in enumerate(lines)]
    # Line i's value is strip 2i + 2; the answer read from the line below it.
    answers = [op for i in (2, 3) for op in ("set %d 0" % (2 * i + 3), "ans")]
    exact = ["R F:+1a3", "R S:+00r000s01+02r002s01"]
    image = os.path.join(tmp, "z1")
    out = notr(docs, *ops, "run 1", *answers, "save 13", image=image)
    check("save -> 1" in out, "saved: %s" % out)
    check(answer(out, "ans") == exact, "the fraction and the surd stay exact: %s" % answer(out, "ans"))
    before = [d for k, _, d in strips(item(image, "@NOTR", "NOTR1"))[1] if k == VALUE]
    out = notr(docs, "kern_notr_enter", "var_app_folder_reset 16384", 'sfile_unpack "\\\\fls0\\NOTE.g3e" 16384 0',
               "open NOTR1", *answers, image=image + "b")
    after = [d for k, _, d in strips(item(image + "b", "@NOTR", "NOTR1"))[1] if k == VALUE]
    check(len(before) == 5 and after == before, "the values read back whole: %s\n%s" % (before, after))
    check(answer(out, "ans") == exact, "exact after the reload: %s" % answer(out, "ans"))


def damaged_value(tmp):
    # A value strip whose complex value says its imaginary half is a list
    # (found by fuzz_notrvalue): the probe lays it out as the document's
    # readers take it, an error value, not by following the list's handle.
    with open(os.path.join(HERE, "..", "fuzz", "corpus", "notrvalue", "complex_number_with_a_list_half"), "rb") as f:
        strip = "".join("{%02X}" % b for b in f.read())
    out = notr(os.path.join(tmp, "v"), "open NOTR1", 'insert 1 04 "%s"' % strip, "layout 1")
    # 0: no result text was built; the value's own text (its error) shows.
    check([a.split()[0] for a in answer(out, "layout")] == ["0"], "laid out as an error value: %s" % out)


with tempfile.TemporaryDirectory() as tmp:
    two_lines(tmp)
    lists(tmp)
    fraction_key(tmp)
    stored_values(tmp)
    saved_values(tmp)
    damaged_value(tmp)
sys.exit(1 if failures else 0)
