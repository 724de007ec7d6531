#!/usr/bin/env python3
"""The help QR screen from outside: zbarimg reads the query back from the
shot, every module is a 4 x 4 square at (94 + 4c, 10 + 4r) and the rest is
white; the 192-character limit; the keys that close the screen.

usage: check_help_screen.py ORVANTIS-PROBE
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from orvcheck import check, failures, png_rgb_rows, run  # noqa: E402
from qr_reference import probe_qr, query  # noqa: E402

PROBE = sys.argv[1]
ZBARIMG = shutil.which("zbarimg")
COMMAND = "+K-7F40211"


TO_ONE_VARIABLE = " ".join(["DOWN"] * 30)

def scene(docs, call, *options):
    r = run([PROBE, "scene", "popup", call, "--documents", docs, "--clock", "virtual"] + list(options), text=True)
    return r.returncode, r.stdout


def trace_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


with tempfile.TemporaryDirectory() as docs:
    shot = os.path.join(docs, "s.png")
    call = 'help_qr_open "%s" "X00" &0' % COMMAND
    rc, _ = scene(docs, call, "--shot", shot)
    check(rc == 0, "shot of the help screen: exit %d" % rc)
    check(ZBARIMG is not None, "zbarimg (zbar-tools) is installed")
    if ZBARIMG and rc == 0:
        read = subprocess.run([ZBARIMG, "-q", "--raw", shot], capture_output=True, text=True).stdout.strip()
        check(read == query("X00", COMMAND), "zbarimg reads %r" % read)
        _, _, _, rows = probe_qr(PROBE, query("X00", COMMAND))
        pixels = png_rgb_rows(shot)
        bad = 0
        for y, line in enumerate(pixels):
            for x, colour in enumerate(line):
                r, c = (y - 10) // 4, (x - 94) // 4
                inside = 0 <= y - 10 < 196 and 0 <= x - 94 < 196
                dark = inside and rows[r][c] == 1
                bad += colour != ((0, 0, 0) if dark else (255, 255, 255))
        check(bad == 0, "%d pixels differ from the symbol's modules" % bad)

    # 192 characters are shown, 193 give "Memory ERROR" and nothing else.
    fill = "+K-" + "A" * 112  # 115 characters: a query of 192
    rc, out = scene(docs, 'help_qr_open "%s" "X00" &0' % fill, "--keys", "EXIT")
    check("help_qr_open -> 0" in out, "a 192-character query: %r" % out)
    trace = os.path.join(docs, "t.txt")
    rc, out = scene(docs, 'help_qr_open "%sA" "X00" &0' % fill, "--keys", "EXIT", "--trace", trace, "--shot", shot)
    check("help_qr_open -> 0" in out, "a 193-character query: %r" % out)
    check("Memory ERROR" in trace_lines(trace), "a 193-character query shows Memory ERROR")
    if ZBARIMG:
        read = subprocess.run([ZBARIMG, "-q", "--raw", shot], capture_output=True, text=True).stdout.strip()
        check(read == "", "no symbol after a 193-character query")

    # Keys: AC and QUIT leave with 1 and the key, EXIT with 0; LEFT and
    # RIGHT and any other key keep the screen; RIGHT stops at 5.
    for keys, result, key in [("AC", 1, 30015), ("SHIFT EXIT", 1, 30029), ("LEFT EXE EXIT", 0, 0)]:
        rc, out = scene(docs, call, "--keys", keys)
        check("help_qr_open -> %d" % result in out and "& = %d" % key in out, "%s: %r" % (keys, out))

    # From a CATALOG list: F2 on "1-Variable" (the 31st row of the All list,
    # after the symbol records that sort first) (help code 321) shows its query;
    # AC closes the CATALOG, EXIT goes back to the list.
    rc, _ = scene(docs, "catalog_run 0", "--keys", TO_ONE_VARIABLE + " F2", "--shot", shot)
    if ZBARIMG and rc == 0:
        read = subprocess.run([ZBARIMG, "-q", "--raw", shot], capture_output=True, text=True).stdout.strip()
        check(read.startswith(query("X50", "")[:-4]) and read.endswith("+K-F740321"), "CATALOG F2: %r" % read)
    rc, out = scene(docs, "catalog_run 0", "--keys", TO_ONE_VARIABLE + " F2 AC")
    check("catalog_run -> 0" in out, "CATALOG F2 AC closes the CATALOG: %r" % out)
    rc, out = scene(docs, "catalog_run 0", "--keys", TO_ONE_VARIABLE + " F2 EXIT", "--trace", trace)
    check(out == "" and trace_lines(trace).count("1-Variable") >= 2, "CATALOG F2 EXIT: back in the list")

if failures:
    sys.exit(1)
print("help QR screen: checks passed")
