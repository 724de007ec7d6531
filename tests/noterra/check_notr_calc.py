#!/usr/bin/env python3
"""Calculation strips through `orvantis-probe scene notr`: a run stores its
results in value strips (bytes compared with Python's decimal in the stored
12-byte layout), List Ans reads the nearest list above, a long Seq( result
offers the viewer, a failing line keeps the earlier results, and F<>D
switches the format code by the exact-form kind.

usage: check_notr_calc.py ORVANTIS-PROBE
"""
import os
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


with tempfile.TemporaryDirectory() as tmp:
    two_lines(tmp)
    lists(tmp)
    fraction_key(tmp)
sys.exit(1 if failures else 0)
