#!/usr/bin/env python3
"""The Conics formulas, the list-number popup, the form list and the work-row
clearer from outside (`orvantis-probe scene popup`).

usage: small_screens_check.py ORVANTIS-PROBE"""
import concurrent.futures
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402
from popup_scene import PopupScene  # noqa: E402

SQ = "{E5}{C2}"


def fraction_layout(probe):
    parts = ["(X-H)" + SQ, "(Y-K)" + SQ, "+", "=1", "A" + SQ, "B" + SQ]
    r = PopupScene(probe, "conic_draw_formula 1 0 7 0", *['font_string_width "%s" 512' % p for p in parts])
    wp, wq, ws, _, wa, wb = (int(v) for v in r.results[1:])
    want = [(3, 29, "(X-H)²"), (wp + 5, 40, "+"), (wp + ws + 7, 29, "(Y-K)²"), (wp + wq + ws + 9, 40, "=1"),
            (wp // 2 - wa // 2 + 3, 51, "A²"), (wq // 2 - wb // 2 + ws + wp + 7, 51, "B²")]
    for x, y, text in want:
        check(r.at(x, y, text), "code 7: %s at (%d, %d): %s" % (text, x, y, r.texts))
    r = PopupScene(probe, "conic_draw_formula 1 0 9 0")
    check(r.texts and r.texts[0] == 'TEXT x=3 y=29 medium "(Y-K)²"', "code 9 begins with (Y-K)²: %s" % r.texts)
    for code in (0, 10, 16, 32, 39):
        r = PopupScene(probe, "conic_draw_formula 1 0 %d 0" % code, "conic_draw_formula 2 0 %d 1" % code)
        check(r.texts == [], "code %d draws nothing: %s" % (code, r.texts))


def list_number(probe):
    r = PopupScene(probe, "graph_ask_number_1_26", keys="2 6 EXE")
    check(r.results == ["26"], "26: %s" % r.results)
    for typed in ("2 7", "0", " ".join(["9"] * 17)):
        r = PopupScene(probe, "graph_ask_number_1_26", keys=typed + " EXE EXIT EXIT")
        check(r.results == ["0"], "%s then EXIT: %s" % (typed, r.results))
        check(r.drawn("Out of Domain"), "%s: no Out of Domain: %s" % (typed, r.texts))
    r = PopupScene(probe, "graph_ask_number_1_26", keys="2 7 EXE EXIT 1 EXE")
    check(r.results == ["1"], "asked again after 27: %s" % r.results)


def work_rows(probe):
    shots = {n: PopupScene(probe, "conics_form_list_screen", "clear_work_rows %d" % n, shot=True).shot
             for n in (9, 7, 6)}
    check(shots[9] == shots[7], "clear_work_rows 9 and 7 differ")
    check(shots[7] != shots[6], "clear_work_rows 7 and 6 agree")


def popups(probe):
    r = PopupScene(probe, "popup_delete_table", "popup_delete_table", "popup_delete_table", keys="EXE F1 F6 EXIT")
    check(r.results == ["0", "-2", "-2"], "Delete Table?: %s" % r.results)
    check(r.drawn("Delete Table?"), "no Delete Table?: %s" % r.texts)
    r = PopupScene(probe, "popup_too_many_plots", "popup_depth", keys="F1 EXE EXIT")
    check(r.results == ["0", "-1"], "Too many plots closes on EXIT: %s" % r.results)
    check(r.drawn(" Too many plots"), "no Too many plots: %s" % r.texts)


def screens(probe):
    r = PopupScene(probe, "equation_type_screen")
    for x, y, text in ((0, 24, "Equation"), (0, 96, "Select Type"), (0, 120, "F1:"), (54, 120, "Simultaneous"),
                       (54, 144, "Polynomial"), (54, 168, "Solver")):
        check(r.at(x, y, text), "Equation type: %s at (%d, %d): %s" % (text, x, y, r.texts))
    r = PopupScene(probe, "dyna_speed_screen", 'msg_text_width 519 256')
    symbol_x = int(r.results[-1]) + 8  # " F1:Stop&Go" is the widest
    for k, text in enumerate((" F1:Stop&Go", " F2:Slow", " F3:Normal", " F4:Fast")):
        check(r.at(0, 72 + 24 * k, text), "Dyna: %s: %s" % (text, r.texts))
    check(r.at(symbol_x, 96, " >"), "Dyna: the symbols at x %d: %s" % (symbol_x, r.texts))
    r = PopupScene(probe, "conics_form_list_screen")
    check(r.at(0, 24, "Select Equation") and r.at(3, 63, "X=A(Y-K)²+H"), "form list: %s" % r.texts)


def main():
    probe = sys.argv[1]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        for f in [pool.submit(t, probe) for t in (fraction_layout, list_number, work_rows, popups, screens)]:
            f.result()
    if failures:
        sys.exit(1)
    print("small screens: all checks passed")


if __name__ == "__main__":
    main()
