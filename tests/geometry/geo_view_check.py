#!/usr/bin/env python3
"""The Geometry drawing context from outside: `orvantis-probe geo` on the
context `ctx` as the front end sets it up (world x -7.64..7.68, y
-3.8..3.84 in the window 0,0,383,191), its conversions and its view setters.

usage: geo_view_check.py ORVANTIS-PROBE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

FRONT = "width=1 window=0,0,383,191 view=-7.64E0,7.68E0,3.84E0,-3.8E0 scale=2.5E1,2.5E1 origin=(-7.64E0,3.84E0) mode=1"
CASES = [
    ("ctx_show", FRONT),
    ("geo_view_to_pixel ctx 0,0", "(191,96)"),
    ("geo_view_from_pixel ctx 0,0", "(-7.64E0,3.84E0)"),
    ("geo_view_from_pixel ctx 383,191", "(7.68E0,-3.8E0)"),
    ("geo_view_to_pixel ctx +inf,0", "(2147483647,96)"),
    ("geo_view_to_pixel ctx -inf,undef", "(-2147483647,-2147483647)"),
    # Half a pixel either side of pixel 191's centre rounds away from zero.
    ("geo_view_to_pixel ctx 0.02,-0.02", "(192,97)"),
    ("geo_view_to_pixel ctx -15.3,0", "(-192,96)"),
    ("geo_view_segment_to_pixels ctx 0,0,-7.64,3.84", "(191,96)-(0,0)"),
    ("geo_view_rect_to_pixels ctx -1,1,1,-1", "166,71,216,121"),
    ("geo_view_rect_from_pixels ctx 166,71,216,121", "-1E0,1E0,1E0,-1E0"),
    # The same rectangle again changes nothing; shifted, only the origin moves.
    ("geo_view_show_rect ctx -7.64,7.68,3.84,-3.8", "0"),
    ("ctx_show", FRONT),
    ("geo_view_show_rect ctx -6.64,8.68,3.84,-3.8", "0"),
    ("ctx_show", FRONT.replace("-7.64E0,7.68E0", "-6.64E0,8.68E0").replace("(-7.64E0", "(-6.64E0")),
    # Taller but as wide: the width keeps the scale, the window the height.
    ("geo_view_show_rect ctx -7.64,7.68,10,-10", "0"),
    ("ctx_show", FRONT.replace("3.84E0,-3.8E0", "3.82E0,-3.82E0").replace("3.84E0)", "3.82E0)")),
    # A degenerate width keeps the view, but the scale becomes infinite and
    # every point is then without a pixel.
    ("geo_view_show_rect ctx 1,1,3,-3", "0"),
    ("ctx_show", "width=1 window=0,0,383,191 view=-7.64E0,7.68E0,3.82E0,-3.82E0 scale=+INF,+INF origin=(1E0,0) mode=1"),
    ("geo_view_to_pixel ctx 1,0", "(-2147483647,-2147483647)"),
    # Twice as wide as high in a square window: scale y is twice scale x.
    ("ctx_set window 0,0,99,99", "0"),
    ("geo_view_fill_rect -1,1,0.5,-0.5 ctx", "0"),
    ("ctx_show", "width=1 window=0,0,99,99 view=-1E0,1E0,5E-1,-5E-1 scale=4.95E1,9.9E1 origin=(-1E0,5E-1) mode=1"),
    # A window beyond the screen is kept inside the work area.
    ("ctx_set window -5,-5,999,999", "0"),
    ("ctx_show", "width=1 window=0,0,383,191 view=-1E0,1E0,5E-1,-5E-1 scale=4.95E1,9.9E1 origin=(-1E0,5E-1) mode=1"),
    ("geo_view_anchor_px ctx 10,20 0,0", "0"),
    ("geo_view_to_pixel ctx 0,0", "(10,20)"),
]


def main():
    probe = sys.argv[1]
    calls = [c for c, _ in CASES]
    r = run([probe, "geo", "-"], input="\n".join(calls) + "\n", text=True)
    check(r.returncode == 0, "geo exited %d: %s" % (r.returncode, r.stderr))
    lines = r.stdout.splitlines()
    check(len(lines) == len(calls), "%d lines for %d calls" % (len(lines), len(calls)))
    for (call, want), line in zip(CASES, lines):
        check(line.split(" -> ", 1)[-1] == want, "%s: %r, expected %r" % (call, line, want))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
