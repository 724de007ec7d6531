#!/usr/bin/env python3
"""FORMAT (SHIFT+5) on the statistical graph screen through the probe:
`scene sgraph 8` draws the graphs of lists 1 = 1..7 and 2 = 11..17, the
keys choose colours, and `mem` reads "G_CNDEX" back (slot 1's record at 84
in the extended records). One part a test.

usage: check_sgraph_format.py ORVANTIS-PROBE PART
"""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE, PART = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="orv_sgformat_")
os.environ["ORVANTIS_DOCUMENTS"] = os.path.join(TMP, "documents")
LISTS = ["--list", "1=1,2,3,4,5,6,7", "--list", "2=11,12,13,14,15,16,17"]


def scene(name, slot, keys, *ops):
    """The screen code and slot 1's extended record after the keys (and the
    answers of the mem OPs on the image)."""
    docs = os.path.join(TMP, name + "_docs")
    image = os.path.join(TMP, name + ".img")
    cmd = [PROBE, "scene", "sgraph", "8", "--lang", "0", "--flag", "1", "--documents", docs, "--clock",
           "virtual", "--timeout", "60", "--image", image, "--slot", "1=" + slot, "--keys", keys] + LISTS
    r = orvcheck.run(cmd, text=True)
    check(r.returncode == 0, name + ": scene ran: " + r.stderr[-300:])
    m = re.search(r"sgraph_stat_command -> (-?\d+)", r.stdout)
    check(m is not None, name + ": screen code printed: " + r.stdout[-300:])
    out = orvcheck.run([PROBE, "mem", "--load", image, "var_gcndex_read _ _"] + list(ops), text=True).stdout
    e = re.search(r"extended = ([0-9a-f]+)", out)
    check(e is not None, name + ": G_CNDEX read: " + out[-300:])
    ex = bytes.fromhex(e.group(1)) if e else bytes(5 * 84)
    SCENE_OUT[name] = out
    return (int(m.group(1)) if m else None), ex


SCENE_OUT = {}


def dclist(name, number):
    """Entries 1-7 of DCLIST number as read by the OPs of the scene."""
    got = re.findall(r"var_dclist_get -> (\d+) code=(\d+)", SCENE_OUT[name])
    return [int(v) for c, v in got[7 * number:7 * number + 7]]


def slot1(ex):
    return ex[84:168]


def points(type_code):
    """A colour or Auto chosen one step right of the present colour."""
    code, ex = scene("points%d" % type_code, "1,%d,1,2,0" % type_code, "SHIFT 5 RIGHT EXE EXIT")
    check(code == -21, "left with EXIT: %s" % code)
    g17 = slot1(ex)[17]
    check(g17 & 0x20 or (g17 & 0x0F) not in (1, 7), "byte 17 holds Auto or another colour: %02x" % g17)
    # The chooser's Auto (item 9) sets bit 5 and keeps the colour nibble.
    _, ex = scene("auto%d" % type_code, "1,%d,1,2,0" % type_code, "SHIFT 5 9 EXIT")
    check(slot1(ex)[17] == 0x21, "Auto sets bit 5: %02x" % slot1(ex)[17])
    # The toggle key leaves the screen with its work items kept: the marks
    # (DCLIST0) and, for xyLine, the segments (DCLIST3) read back.
    reads = ["var_dclist_get %d %d" % (n, i) for n in (0, 3) for i in range(1, 8)]
    for name, keys in (("keep_auto%d" % type_code, "SHIFT 5 9 SHIFT F6"),
                       ("keep_red%d" % type_code, "SHIFT 5 3 SHIFT F6")):
        code, _ = scene(name, "1,%d,1,2,0" % type_code, keys, *reads)
        check(code == -23, "%s: left with the toggle key: %s" % (name, code))
        want = [1, 4, 2, 5, 0, 1, 4] if "auto" in name else [4] * 7
        check(dclist(name, 0) == want, "%s: DCLIST0 %s" % (name, dclist(name, 0)))
        if type_code == 2:
            check(dclist(name, 1) == dclist(name, 0), "%s: DCLIST3 %s" % (name, dclist(name, 1)))
    # The keys of the first run: byte 17 and DCLIST0 tell the same choice.
    name = "keep_right%d" % type_code
    _, ex = scene(name, "1,%d,1,2,0" % type_code, "SHIFT 5 RIGHT EXE SHIFT F6", *reads)
    g17 = slot1(ex)[17]
    want = [1, 4, 2, 5, 0, 1, 4] if g17 & 0x20 else [g17 & 0x0F] * 7
    check(dclist(name, 0) == want, "%s: DCLIST0 %s for byte 17 %02x" % (name, dclist(name, 0), g17))


def cancel():
    _, before = scene("plain", "1,1,1,2,0", "EXIT")
    code, after = scene("cancel", "1,1,1,2,0", "SHIFT 5 EXIT EXIT")
    check(code == -21, "left with EXIT: %s" % code)
    check(before == after, "a cancelled chooser stores nothing")


def rows():
    """Item 3 (red, 4) chosen on the first row of each row popup."""
    cases = [("hist", "1,4,1,0,0", "EXE SHIFT 5 EXE 3 EXIT EXIT", 28, 0x40, 0xF0),
             ("medbox", "1,5,1,0,0", "SHIFT 5 EXE 3 EXIT EXIT", 18, 0x04, 0x0F),
             ("bar_one_series", "1,31,1,0,0", "SHIFT 5 EXE 3 EXIT EXIT", 22, 0x40, 0xF0),
             ("ndist", "1,7,1,0,0", "SHIFT 5 3 EXIT", 17, 0x04, 0x2F),
             ("npplot", "1,3,1,0,0", "SHIFT 5 3 EXIT", 17, 0x04, 0x2F)]
    for name, slot, keys, byte, want, mask in cases:
        code, ex = scene(name, slot, keys)
        check(code == -21, "%s: left with EXIT: %s" % (name, code))
        check(slot1(ex)[byte] & mask == want, "%s: byte %d = %02x" % (name, byte, slot1(ex)[byte]))


PARTS = {"scatter": lambda: points(1), "xyline": lambda: points(2), "cancel": cancel, "rows": rows}

if __name__ == "__main__":
    PARTS[PART]()
    sys.exit(1 if failures else 0)
