#!/usr/bin/env python3
"""The statistics command dispatcher, parameter form and calculation
settings from outside: `orvantis-probe scene popup / statform / statgraph`
runs on Documents folders of their own, the items "STATap", "STATapX" and
"C_CND" read back from the written main-memory images.

usage: check_stat_probe.py ORVANTIS-PROBE
"""
import os
import struct
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "noterra"))
import orvcheck  # noqa: E402
from notr_image import items  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_stat_")
ONE = bytes.fromhex("100100000000000000000000")
LEVEL_095 = bytes.fromhex("099950000000000000000000")
ZERO = bytes(12)


def default_params():
    """STATap and STATapX as a fresh main memory gets them."""
    words = [0, 0, 1, 0, 1, 0, 2, 1, 2, 1, 2, 0, 0, 1, 2, 1, -1, 0]
    p = b"".join(struct.pack("<h", w) for w in words)
    slots = [ZERO] * 23
    for s in (3, 4, 12, 13):  # sigma, sigma2, sx, sx2
        slots[s] = ONE
    slots[15] = LEVEL_095
    p += b"".join(slots)
    x = struct.pack("<4h", 1, 2, 3, 1) + bytes(40) + bytes(144) + struct.pack("<I", 32)
    return p, x


def scene(name, *args, keys=None, load=None, image=None, trace=None):
    docs = tempfile.mkdtemp(dir=TMP)
    argv = [PROBE, "scene", name] + list(args)
    if load:
        argv += ["--load", load]
    if image:
        argv += ["--image", image]
    if keys is not None:
        argv += ["--keys", keys]
    if trace:
        argv += ["--trace", trace]
    argv += ["--documents", docs, "--clock", "virtual", "--timeout", "60"]
    r = orvcheck.run(argv, text=True)
    check(r.returncode == 0, "%s ran (%s): %s" % (name, " ".join(args), r.stderr[-300:]))
    return r.stdout


def stat_items(image):
    got = items(open(image, "rb").read())
    return got.get(("@STAT", "STATap")), got.get(("@STAT", "STATapX")), got


def last_screen(trace):
    """The texts drawn since the form last drew its title at y 24 (line 1)."""
    lines = open(trace, encoding="utf-8").read().splitlines()
    starts = [i for i, l in enumerate(lines) if " y=24 " in l and " x=0 " in l]
    return "\n".join(lines[starts[-1]:]) if starts else ""


def main():
    i, j, k = (os.path.join(TMP, n) for n in "ijk")
    p_default, x_default = default_params()

    # A fresh main memory: code 60 has no command; both items get the defaults.
    out = scene("popup", "msg_set_language 0", "stat_run_command 60", image=i)
    check("stat_run_command -> -2" in out, "code 60 answers -2: " + out)
    p, x, _ = stat_items(i)
    check(p == p_default, "STATap defaults: %s" % (p.hex() if p else None))
    check(x == x_default, "STATapX defaults: %s" % (x.hex() if x else None))

    # Codes 83 and 89: the items stay byte for byte, the APST work lists go.
    out = scene("popup", "msg_set_language 0", "var_list_create 251 0 3", "var_list_companion_create 251 0 3",
                "var_list_create 251 4 2", "stat_run_command 83", "stat_run_command 89", load=i, image=j)
    check(out.count("stat_run_command -> -2") == 2, "codes 83 and 89 answer -2: " + out)
    p2, x2, every = stat_items(j)
    check((p2, x2) == (p, x), "the items are unchanged")
    check(not [n for (f, n) in every if n.startswith(("APST", "CAPST"))], "the APST lists are gone")

    # A 100-byte STATap counts as missing: both records come back as defaults.
    scene("popup", "msg_set_language 0", "var_reset_all", 'var_create_in_folder "@STAT" "STATap" 100 null',
          'var_create_in_folder "@STAT" "STATapX" 196 null', "stat_run_command 60", image=k)
    p3, x3, _ = stat_items(k)
    check((p3, x3) == (p_default, x_default), "a damaged STATap brings back both defaults")

    # Eight rows: UP from row 1 shows rows 3-8; DOWN from row 8 shows rows 1-6.
    kinds = ["--code", "68", "--kinds", "1,5,6,20,55,61,75,62"]
    t = os.path.join(TMP, "t")
    out = scene("statform", "msg_set_language 0", *kinds, keys="UP EXIT", trace=t)
    check("stat_param_form -> 3 cursor=8 top=3" in out, "UP wraps to the last row: " + out)
    screen = last_screen(t)
    check('"Upper"' in screen and '"Execute"' in screen and '"Lower"' not in screen,
          "rows 3-8 shown:\n" + screen)
    out = scene("statform", "msg_set_language 0", *kinds, keys="UP DOWN EXIT")
    check("stat_param_form -> 3 cursor=1 top=1" in out, "DOWN wraps to row 1: " + out)
    out = scene("statform", "msg_set_language 0", *kinds, keys="F2 EXIT", image=i)
    check("stat_param_form -> 1 cursor=1 top=1\nstat_param_form -> 3" in out, "Variable relays the form: " + out)
    check(stat_items(i)[0][4] == 0, "Data Variable stored")

    # C-Level: 95 is 0.95, 100 is out of domain (the old value kept), 0 is taken.
    level = ["--code", "61", "--kinds", "1,11,63"]
    scene("statform", "msg_set_language 0", *level, keys="DOWN 9 5 EXE EXIT", image=i)
    check(stat_items(i)[0][216:228] == LEVEL_095, "95 stores 0.95")
    t = os.path.join(TMP, "t2")
    scene("statform", "msg_set_language 0", *level, keys="DOWN 1 0 0 EXE EXIT EXIT EXIT", load=i, image=j, trace=t)
    check("Out of Domain" in open(t, encoding="utf-8").read(), "100 shows Out of Domain")
    check(stat_items(j)[0][216:228] == LEVEL_095, "100 keeps 0.95")
    scene("statform", "msg_set_language 0", *level, keys="DOWN 0 EXE EXIT", load=i, image=j)
    check(stat_items(j)[0][216:228] == ZERO, "0 is taken")

    # Save Res: list 26 chosen; a row that allows 24 shows None and stores 0.
    scene("statform", "msg_set_language 0", "--kinds", "1,61,63", keys="DOWN F2 2 6 EXE EXIT", image=i)
    check(stat_items(i)[0][34] == 26, "Save Res List26")
    t = os.path.join(TMP, "t3")
    scene("statform", "msg_set_language 0", "--kinds", "1,73,63", keys="EXIT", load=i, image=j, trace=t)
    check('":None"' in open(t, encoding="utf-8").read(), "Save Res shows None")
    check(stat_items(j)[0][34] == 0, "Save Res reset to 0")

    # The calculation settings: 1Var Freq List4, 2Var XList 27 refused then 3.
    out = scene("statgraph", "calc", "msg_set_language 0", image=i,
                keys="DOWN F2 4 EXE DOWN F1 2 7 EXE EXIT 3 EXE EXIT")
    check("stat_calc_settings_screen -> -2" in out, "EXIT leaves with -2: " + out)
    ccnd = stat_items(i)[2].get(("@STAT", "C_CND"))
    check(ccnd is not None and struct.unpack("<6H", ccnd) == (20, 1, 4, 3, 2, 0), "C_CND: %r" % ccnd)

    # Titles by code; a code without a command draws an empty title.
    t = os.path.join(TMP, "t4")
    scene("popup", "msg_set_language 0", "stat_form_draw_title 60", "stat_form_draw_title 82", trace=t)
    drawn = open(t, encoding="utf-8").read()
    check("GOF Test" in drawn and "English" not in drawn, "titles: " + drawn)

    # The list popups ask again above their limit.
    out = scene("popup", "msg_set_language 0", "stat_select_list 24", "stat_select_list 22 &0",
                "stat_ask_list_number &0", keys="2 5 EXE EXIT 2 4 EXE 2 2 EXE 2 7 EXE EXIT EXIT")
    check(out.split("\n")[1:] == ["stat_select_list -> 0 number=24", "stat_select_list -> 0", "& = 22",
                                  "stat_ask_list_number -> -2", "& = 0", ""], "list popups: " + out)

    # The matrix popup: X,theta,T is A, F<>D is H; EXIT leaves -2.
    out = scene("popup", "msg_set_language 0", "stat_select_matrix &0", "stat_select_matrix &0",
                "stat_select_matrix &0", keys="XTHETAT EXE FD EXE EXIT")
    check(out.split("\n")[1:] == ["stat_select_matrix -> 0", "& = 1", "stat_select_matrix -> 0", "& = 8",
                                  "stat_select_matrix -> -2", "& = 0", ""], "matrix popup: " + out)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
