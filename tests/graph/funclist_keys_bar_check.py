#!/usr/bin/env python3
"""The function-key bar of the function list's editors, both forms, through
`orvantis-probe scene funclist`: while an entry is edited (keys that grow
the entry and redraw the list) rows 192-215 show the function references
of the application, Y, r, Xt, Yt and X in Graph and Table, the first four
in Dyna, Y alone in the statistics and sheet applications, none elsewhere:
a label box under each key that has one, white under the others, and the
same bar in the math form as in the linear form.

usage: funclist_keys_bar_check.py ORVANTIS-PROBE graph|dyna|others"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import png_rgb_rows  # noqa: E402

PROBE, PART = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="orv_funckeys_")
APPS = {"graph": (("@GRAPH", 5), ("@TABLE", 5)), "dyna": (("@DYNA", 4), ("@STAT", 1)),
        "others": (("@SSHEET", 1), ("@RECUR", 0))}[PART]
# A key that starts the editor, then a fraction that makes the entry higher
# (the list is drawn again around it) and keys typed after it.
KEYS = ("RIGHT", "RIGHT FRAC 1 DOWN 2 RIGHT ADD 3", "RIGHT 1 ADD 2 DEL")
BAR_ROWS = range(192, 216)
WHITE = (255, 255, 255)


def shot(app, form, keys, name):
    docs = os.path.join(TMP, name)
    os.makedirs(docs, exist_ok=True)
    png = os.path.join(TMP, name + ".png")
    r = subprocess.run([PROBE, "scene", "funclist", "--app", app, "--lang", "0", "--set", "83=%d" % form, "--func",
                        "1=X+1", "--documents", docs, "--clock", "virtual", "--timeout", "60", "--keys", keys,
                        "--shot", png], capture_output=True, text=True, timeout=120)
    if r.returncode != 0 or not os.path.exists(png):
        return None
    return [row for y, row in enumerate(png_rgb_rows(png)) if y in BAR_ROWS]


def labelled(bar, key):
    """Whether the box of function key `key` (64 pixels wide) is drawn."""
    return any(row[x] != WHITE for row in bar for x in range(64 * key + 2, 64 * key + 60))


def main():
    failures, runs = [], 0
    for app, count in APPS:
        for k, keys in enumerate(KEYS):
            bars = {}
            for form in (1, 0):
                runs += 1
                bar = bars[form] = shot(app, form, keys, "%s_%d_%d" % (app[1:], form, k))
                if bar is None:
                    failures.append("%s form %d %r: no shot" % (app, form, keys))
                    continue
                got = [labelled(bar, key) for key in range(6)]
                if got != [key < count for key in range(6)]:
                    failures.append("%s form %d %r: labels under %s" % (app, form, keys, got))
            if bars.get(0) and bars.get(1) and bars[0] != bars[1]:
                failures.append("%s %r: the math form's bar differs from the linear form's" % (app, keys))
    for f in failures:
        print(f)
    print("%d of %d shots wrong" % (len(failures), runs))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
