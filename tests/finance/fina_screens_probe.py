#!/usr/bin/env python3
"""The Finance screens from outside: `orvantis-probe scene popup` runs of
the forms, the date row, the popups, the depreciation heading and the row
clearing, each in a fresh Documents folder; traced texts grouped by screen
y and joined in x order.

usage: fina_screens_probe.py ORVANTIS-PROBE"""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

TRACE = re.compile(r'TEXT x=(-?\d+) y=(-?\d+) \S+ "(.*)"$')


def scene(probe, calls, keys=None, shot=False):
    """Output lines, traced (x, y, text) and the shot's bytes (or None)."""
    with tempfile.TemporaryDirectory() as d:
        trace, png = os.path.join(d, "trace"), os.path.join(d, "shot.png")
        args = [probe, "scene", "popup", "msg_set_language 0", *calls, "--documents", os.path.join(d, "D"),
                "--clock", "virtual", "--timeout", "60", "--trace", trace]
        if keys:
            args += ["--keys", keys]
        if shot:
            args += ["--shot", png]
        r = run(args, env=dict(os.environ, ORVANTIS_DOCUMENTS=os.path.join(d, "D")))
        check(r.returncode == 0, "%s: exit %d %s" % (calls, r.returncode, r.stderr.decode(errors="replace")))
        traced = []
        if os.path.exists(trace):
            with open(trace, encoding="utf-8") as f:
                for line in f:
                    m = TRACE.match(line.rstrip("\n"))
                    if m:
                        traced.append((int(m.group(1)), int(m.group(2)), m.group(3)))
        image = open(png, "rb").read() if shot and os.path.exists(png) else None
        return r.stdout.decode().splitlines(), traced, image


def row(traced, y, from_x=0):
    """The texts of screen row y from x on, joined in x order, blanks cut."""
    parts = sorted((x, t) for x, yy, t in traced if yy == y and x >= from_x)
    return "".join(t for _, t in parts).replace(" ", "")


def at(traced, text):
    return [(x, y) for x, y, t in traced if t.rstrip() == text]


def main(probe):
    _, traced, _ = scene(probe, ["fina_mem_ensure", "fina_screen_simple"])
    check((0, 24) in at(traced, "Simple Interest"), "simple title at (0, 24): %s" % traced[:3])
    for label, y in (("n  =", 48), ("I% =", 72), ("PV =", 96)):
        check((0, y) in at(traced, label), "%s at (0, %d)" % (label, y))

    _, traced, _ = scene(probe, ["fina_screen_days 2"])
    check(row(traced, 48) == "d1=01M01D1997Y(WED)", "d1 row without fina_mem: %s" % row(traced, 48))
    _, traced, _ = scene(probe, ["fina_draw_date 3 2000 2 29 72 0"])
    check(row(traced, 72, 72) == "02M29D2000Y(TUE)", "February 29 2000: %s" % row(traced, 72, 72))

    _, traced, _ = scene(probe, ["fina_mem_ensure", "fina_screen_cash"])
    check((0, 24) in at(traced, "Cash Flow") and (0, 48) in at(traced, "I% =") and (0, 72) in at(traced, "Csh=List"),
          "cash flow form: %s" % traced)
    check(row(traced, 72) == "Csh=List1", "list number after creation: %s" % row(traced, 72))

    out, _, _ = scene(probe, ["fina_list_popup &0"], keys="2 6 EXE")
    check("fina_list_popup -> 0" in out and "& = 26" in out, "list 26: %s" % out)
    out, traced, _ = scene(probe, ["fina_list_popup &0"], keys="2 7 EXE EXIT EXIT")
    result = [line for line in out if line.startswith("fina_list_popup -> ")]
    check(result and int(result[0].split()[-1]) < 0, "list 27 cancelled: %s" % out)
    check(any("Out of Domain" in t for _, _, t in traced), "list 27 shows the box")
    out, _, _ = scene(probe, ["fina_year_popup &0"], keys="1 9 0 0 EXE EXIT 2 0 0 0 EXE")
    check("fina_year_popup -> 0" in out and "& = 2000" in out, "year 1900 then 2000: %s" % out)

    out, traced, _ = scene(probe, ["fina_draw_depr_header 83", 'font_string_width "j" 512',
                                   'font_string_width "SYD" 512', 'font_string_width "RDV" 512'])
    widths = [int(line.split()[-1]) for line in out if line.startswith("font_string_width -> ")]
    check(len(widths) == 3, "three widths: %s" % out)
    if len(widths) == 3:
        for text, centre, width in zip(("j", "SYD", "RDV"), (84, 168, 252), widths):
            spots = [x for x, y in at(traced, text) if y == 48]
            check(spots and abs(spots[0] + width / 2 - centre) <= 1,
                  "%s centred on %d: %s (width %d)" % (text, centre, spots, width))

    _, _, alone = scene(probe, ["fina_screen_simple"], shot=True)
    _, _, cleared = scene(probe, ["fina_screen_simple", "fina_clear_rows 8"], shot=True)
    check(alone is not None and alone == cleared, "fina_clear_rows 8 changes nothing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
