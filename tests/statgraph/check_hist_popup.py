#!/usr/bin/env python3
"""The "Histogram Setting" popup through `scene sgraph 5` on a histogram
slot: the Start and Width rows read back from the trace as the default
classes, a refused value never kept, the frame's right edge whole after an
edit, the edit's ":" where the rows put theirs. One part a test.

usage: check_hist_popup.py ORVANTIS-PROBE rows_scaled|rows_plain|refused|frame|edit_prompt
"""
import concurrent.futures
import os
import re
import shutil
import sys
import tempfile
from decimal import ROUND_FLOOR, ROUND_HALF_UP, Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures, png_rgb_rows  # noqa: E402

PROBE, PART = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="orv_histpopup_")
YEARS = "1998,2001,2003,2010,2024"
ROW_Y = {96: "Start", 120: "Width"}
TEXT = re.compile(r'^TEXT x=(\d+) y=(\d+) \w+ "(.*)"$')
SUPERSCRIPT = str.maketrans("⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻−", "0123456789+--")


def scene(name, data, keys=None, lang=0):
    """Runs the popup on list 1 = data: the output, the traced (x, y, text)
    and the shot's rows."""
    docs = os.path.join(TMP, name + "_docs")
    trace, shot = (os.path.join(TMP, name + ext) for ext in (".trace", ".png"))
    cmd = [PROBE, "scene", "sgraph", "5", "--lang", str(lang), "--slot", "1=1,4,1,0,0", "--list", "1=" + data,
           "--documents", docs, "--clock", "virtual", "--timeout", "60", "--trace", trace, "--shot", shot]
    if keys:
        cmd += ["--keys", keys]
    r = orvcheck.run(cmd, text=True)
    check(r.returncode == 0, name + ": ran: " + r.stderr[-300:])
    seen = [(int(m.group(1)), int(m.group(2)), m.group(3)) for m in (
        TEXT.match(line.rstrip("\n")) for line in open(trace, encoding="utf-8")) if m]
    return r.stdout, seen, png_rgb_rows(shot)


def rows(seen):
    """The last Start and Width rows drawn (the edit's ":" alone, at the
    same place, is no row)."""
    got = {}
    for x, y, text in seen:
        if x == 126 and y in ROW_Y and text.startswith(":") and len(text) > 1:
            got[ROW_Y[y]] = text
    return got


def model(data):
    """Start = Intg of the minimum, Width = (maximum - Start) / 9 to 4
    significant digits (0 read as 1)."""
    values = [Decimal(v) for v in data.split(",")]
    start = min(values).to_integral_value(ROUND_FLOOR)
    width = (max(values) - start) / 9
    if width:
        width = width.quantize(Decimal(1).scaleb(width.adjusted() - 3), ROUND_HALF_UP)
    return start, width or Decimal(1)


def read_back(row):
    """A row's value and the significant digits its mantissa shows."""
    text = row[1:].rstrip(" ").translate(SUPERSCRIPT).replace("×10", "e")
    mantissa = text.split("e")[0].lstrip("-").replace(".", "").lstrip("0")
    return Decimal(text), max(len(mantissa), 1)


def frame_whole(shot):
    """Rows (screen y) 96-143 whose x 350-359 differ from row 60's."""
    edge = shot[60][350:360]
    return [y for y in range(96, 144) if shot[y][350:360] != edge]


# Micro- and giga-scale spreads whose ten-power forms take 13 bytes, and
# the data the popup shows plain.
ROW_SETS = {"scaled": ["0,0.0000011106", "0,111060000000", "0,0.0001107", "12345000000,12345000009",
                       "0.000000001,0.000000005", "-10000000000,10000000000"],
            "plain": [YEARS, "3.2,4,5,6,7,8,9,10,11,12.5", "19.99,24.5,7.25,103.4", "1000000.001,1000000.009",
                      "0,0.0000012"]}


def check_rows(sets):
    """Each data set's default classes, shown whole in 11 characters."""

    def one(index, data):
        _, seen, shot = scene("rows%d" % index, data)
        got = rows(seen)
        for name, want in zip(("Start", "Width"), model(data)):
            row = got.get(name, "")
            whole = len(row.replace("×10", "×")) == 12 and "\\{" not in row  # the trace spells 0xE6FC "×10"
            check(whole, "%s: the %s row %r: ':' and 11 characters" % (data, name, row))
            if not whole:
                continue
            value, digits = read_back(row)
            shown = want.quantize(Decimal(1).scaleb(want.adjusted() - digits + 1), ROUND_HALF_UP) if want else want
            check(value == shown, "%s: %s reads %s, the model %s" % (data, name, value, want))
        check(not frame_whole(shot), "%s: the frame's right edge whole" % data)

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for r in [pool.submit(one, i, d) for i, d in enumerate(sets)]:
            r.result()


def check_refused():
    """A value Range ERROR refuses: the edit goes on, leaving it keeps the
    values, and EXE draws with them."""

    def drawn(what, keys):
        _, seen, _ = scene("refused_" + what[:5], YEARS, keys + " EXIT EXE CODE:30210")
        texts = [t for _, _, t in seen]
        check(sum("Range ERROR" in t for t in texts) == 1, "%s: one Range ERROR" % what)
        check(rows(seen) == {"Start": ":1998       ", "Width": ":2.889      "}, "%s: the rows %s" % (what, rows(seen)))
        at = max((i for i, t in enumerate(texts) if t == "X="), default=None)
        check(at is not None and texts[at + 1] == "1999.4445", "%s: drawn, TRACE X %s" % (
            what, texts[at + 1] if at is not None else None))

    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for r in [pool.submit(drawn, *c) for c in (("Width -5", "DOWN NEG 5 EXE EXIT"),
                                                    ("Start 1E99", "1 EXP 9 9 EXE EXIT"))]:
            r.result()
    # The resumed edit: its line shows the value entered, the rows the kept ones.
    _, seen, _ = scene("refused_shown", YEARS, "DOWN NEG 5 EXE EXIT")
    check(rows(seen)["Width"] == ":2.889      ", "the Width row keeps 2.889: %s" % rows(seen))
    check([t for x, y, t in seen if y == 120 and x in (144, 162)][-2:] == ["−", "5"], "the edit goes on on −5")


def check_frame():
    """The frame's right edge after an edit accepted, left or refused."""
    def one(keys):
        _, _, shot = scene("frame_" + keys.replace(" ", "_"), YEARS, keys)
        bad = frame_whole(shot)
        check(not bad, "%s: x 350-359 as on row 60 on rows 96-143; differs on %s" % (keys, bad[:5]))

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(one, ("DOWN 5 EXE", "DOWN 5 EXIT", "5 EXIT", "3 EXE", "DOWN NEG 5 EXE EXIT EXIT")))


def check_edit_prompt():
    """While Start or Width is edited its ":" stands at x 126, where the
    rows put theirs, and the text after it: nothing drawn between the
    label and x 126 (English and French labels)."""
    def one(lang, keys, y):
        _, seen, _ = scene("edit_%d_%d" % (lang, y), YEARS, keys, lang)
        # What the row drew last (label, then ":" and the value), and after it the edit.
        at = max(i for i, (x, row, t) in enumerate(seen) if row == y and x == 126 and len(t) > 1)
        check(any(x == 36 and row == y for x, row, _ in seen[:at]), "lang %d, %s: the label drawn" % (lang, keys))
        edit = [(x, t) for x, row, t in seen[at + 1:] if row == y]
        check(edit[:1] == [(126, ":")], "lang %d, %s: the edit's prompt %s" % (lang, keys, edit[:1]))
        check(all(x >= 126 for x, _ in edit), "lang %d, %s: drawn left of x 126: %s" % (lang, keys, edit))
        check((144, "5") in edit, "lang %d, %s: the typed 5 at x 144: %s" % (lang, keys, edit))

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for r in [pool.submit(one, *c) for c in ((0, "5", 96), (0, "DOWN 5", 120), (3, "5", 96), (3, "DOWN 5", 120))]:
            r.result()


PARTS = {"rows_scaled": lambda: check_rows(ROW_SETS["scaled"]), "rows_plain": lambda: check_rows(ROW_SETS["plain"]),
         "refused": check_refused, "frame": check_frame, "edit_prompt": check_edit_prompt}

if __name__ == "__main__":
    try:
        PARTS[PART]()
    finally:
        shutil.rmtree(TMP, ignore_errors=True)
    print("%d failure(s)" % len(failures))
    sys.exit(1 if failures else 0)
