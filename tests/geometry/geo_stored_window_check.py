#!/usr/bin/env python3
"""A document's stored window as earlier saves left it, opened and closed
from outside (orvantis-probe scene geodoc, one run), on small documents
built here: an x or y minimum a round-off away from 0 (1E-14, 1E-13 of the
width) opens without a box and shows the window from 0; a window no view
can show is refused with box 28. Either way the close, with the view left
as opened, keeps the item's bytes; a window typed after a refused opening
is the one saved.

usage: geo_stored_window_check.py ORVANTIS-PROBE
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvcheck import check, finish  # noqa: E402
from geo_records import geodoc_steps, item_bytes  # noqa: E402
import geo_document_check as docs  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_stored_window_")
DEFAULT_VIEW = "x=-7.64E0,7.68E0 y=-3.8E0,3.84E0"
TYPED = "vwset -10 10 5 -5 0"

# (what, stored window (x min, y min, x max, y max), refused). A window
# taken shows what the same window from exact 0 shows.
WINDOWS = [("from exact 0", ("0", "0", "20", "10"), False),
           ("x min -1E-14", ("-1E-14", "0", "20", "10"), False),
           ("x min +1E-14, y min -1E-14", ("1E-14", "-1E-14", "20", "10"), False),
           ("x min -1E-13 of the width, y min +1E-13 of the height", ("-2E-12", "1E-12", "20", "10"), False),
           ("x min +1E-13 of the width, y min -1E-13 of the height", ("2E-12", "-1E-12", "20", "10"), False),
           ("x max below x min", ("3", "0", "2", "10"), True),
           ("y centre 1E7 beside x min 1E-3", ("1E-3", "9999995", "1", "10000005"), True)]


def main():
    items = [docs.padded(docs.document(window=window)) for _, window, _ in WINDOWS]
    lines = []
    for k, item in enumerate(items):
        lines += [docs.put_line("S%d" % k, item), "open S%d" % k, "vw", "close", "item S%d" % k]
    # Refused, then a window typed: the typed one is saved and opens again.
    bad = len(WINDOWS) - 1
    lines += [docs.put_line("T", items[bad]), "open T", TYPED, "close", "open T", "vw", "close"]
    opens = sum(line.startswith("open ") for line in lines)
    code, got, _ = geodoc_steps(PROBE, TMP, lines, "--keys", " ".join(["EXIT"] * opens))
    check(code == 0 and len(got) == len(lines), "geodoc exited %d, %d results of %d" % (code, len(got), len(lines)))
    from_zero = got[2][0]
    check(from_zero.startswith("x=0,2E1 "), "the window from exact 0 shows %s" % from_zero)
    for k, (what, _, refused) in enumerate(WINDOWS):
        (opened, boxes), (view, _), _, (item, _) = got[5 * k + 1:5 * k + 5]
        want_boxes, want_view = (["error-box 28"], DEFAULT_VIEW) if refused else ([], from_zero)
        check(opened == "loaded=1 err=0 objects=0" and boxes == want_boxes,
              "%s: open %s, boxes %s (want %s)" % (what, opened, boxes, want_boxes))
        check(view == want_view, "%s: shows %s, want %s" % (what, view, want_view))
        check(item_bytes(item) == items[k], "%s: the close changed the item's bytes" % what)
    at = 5 * len(WINDOWS)
    typed, reopened = got[at + 2][0], got[at + 5]
    check(reopened == (typed, []), "typed after a refused opening: %s, opened again %s" % (typed, reopened))


main()
finish()
