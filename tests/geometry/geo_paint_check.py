#!/usr/bin/env python3
"""The Geometry drawing layer from outside: `orvantis-probe geo` draws on
the context `ctx` (world x -7.64..7.68, y -3.8..3.84 in the window
0,0,383,191, scale 25) and its `--shot` is read back. Pixel (x, y) of the
work area is screen row y + 24 of the shot.

The rules are checked pixel by pixel (line widths, rings, exclusive-or
marks, discs, polygon fills); the golden scenes (rings, 36-gons, arcs,
frames, patterned and translucent fills, texts) are compared with
geo_paint_golden.txt, which `--update` rewrites.

usage: geo_paint_check.py ORVANTIS-PROBE (outlines | marks | fills | golden-a | golden-b | golden-c)
       geo_paint_check.py ORVANTIS-PROBE golden --update"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_rgb_rows, run  # noqa: E402

GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "geo_paint_golden.txt")
WHITE = (255, 255, 255)
TMP = tempfile.mkdtemp(prefix="orv_geo_paint_")
ENV = dict(os.environ, ORVANTIS_DOCUMENTS=os.path.join(TMP, "docs"))
os.makedirs(ENV["ORVANTIS_DOCUMENTS"])
PROBE = None
_shots = 0


def shot(calls):
    """The non-white pixels {(x, y): (r, g, b)} of the work area after the calls."""
    global _shots
    _shots += 1
    path = os.path.join(TMP, "shot%d.png" % _shots)
    r = run([PROBE, "geo", "--shot", path, "-"], input="\n".join(calls) + "\n", text=True, env=ENV)
    check(r.returncode == 0, "%s: exit %d %s" % (calls, r.returncode, r.stderr))
    if r.returncode:
        return {}
    rows = png_rgb_rows(path)
    return {(x, y - 24): c for y in range(24, 216) for x, c in enumerate(rows[y]) if c != WHITE}


def region(px, x0, y0, x1, y1):
    """The pixels of px inside x0..x1, y0..y1."""
    return {p for p in px if x0 <= p[0] <= x1 and y0 <= p[1] <= y1}


def columns(px, lo, hi):
    return [sum(1 for (x, _) in px if x == c) for c in range(lo, hi + 1)]


def check_lines():
    # Each case in a region of its own, all in one shot.
    calls, rows = [], {1: {10}, 2: {30, 31}, 3: {49, 50, 51}}
    for width, y in ((1, 10), (2, 30), (3, 50)):
        calls += ["ctx_set width %d" % width, "geo_draw_line_px ctx 100,%d,200,%d 0" % (y, y)]
    diagonals = {2: (5, 3), 3: (55, 4), 0: (105, 1)}
    for width, (y, _) in diagonals.items():
        calls += ["ctx_set width %d" % width, "geo_draw_line_px ctx 250,%d,290,%d 0" % (y, y + 40)]
    calls += ["ctx_set width 0", "geo_draw_line_px ctx 20,150,90,150 0", "geo_draw_line_px ctx 10,100,10,180 0"]
    # A thick line keeps to its window.
    calls += ["ctx_set width 5", "ctx_set window 300,0,320,191", "geo_draw_line_px ctx 0,175,383,190 0"]
    px = shot(calls)
    for width, want in rows.items():
        got = region(px, 0, min(want) - 5, 240, max(want) + 5)
        check({y for _, y in got} == want, "width %d rows %s" % (width, sorted({y for _, y in got})))
        check({x for x, _ in got} == set(range(100, 201)), "width %d columns" % width)
    for width, (y, across) in diagonals.items():
        got = columns(region(px, 245, y - 5, 299, y + 45), 255, 285)
        check(set(got) == {across}, "diagonal width %d: %s" % (width, got))
    check(not region(px, 0, 95, 95, 191), "a width-0 horizontal or vertical line inks")
    thick = region(px, 0, 160, 383, 191) - region(px, 0, 95, 95, 191)
    check(thick and all(300 <= x <= 320 for x, _ in thick), "thick line outside its window")


def check_rings():
    px = shot(["geo_draw_ring_px ctx 100,100 3 0 5", "geo_draw_circle ctx -7.64,0 15.32 0"])
    disc = region(px, 0, 0, 300, 191)
    want = {(100 + dx, 100 + dy) for dx in range(-3, 4) for dy in range(-3, 4) if dx * dx + dy * dy <= 8}
    check(want <= disc, "disc of radius 3 misses %s" % sorted(want - disc))
    check(all(abs(x - 100) <= 3 and abs(y - 100) <= 3 for x, y in disc), "disc of radius 3 too wide")
    # Centred at pixel (0, 96): a ring up to pixel radius 383, 36 chords from 384.
    check((383, 96) in px, "pixel radius 383 misses (383,96)")
    px = shot(["geo_draw_circle ctx -7.64,0 15.36 0"])
    check((383, 96) not in px, "pixel radius 384 inks (383,96)")
    check(any((383, y) in px for y in range(70, 96)), "pixel radius 384: no chord in column 383")


def check_marks():
    px = shot(["geo_clear_box9 100,50 1", "geo_clear_box9 250,50 0", "geo_clear_box6 100,150"])
    dotted = region(px, 80, 30, 120, 70)
    check(sorted(x for x, y in dotted if y == 50) == list(range(91, 110, 2)), "box9 dotted row 50")
    check(sorted(x for x, y in dotted if y == 51) == list(range(92, 109, 2)), "box9 dotted row 51")
    check(all(abs(x - 100) <= 9 and abs(y - 50) <= 9 for x, y in dotted), "box9 dotted beyond its square")
    want = {(x, y) for x in range(241, 260) for y in range(41, 60) if 6 <= max(abs(x - 250), abs(y - 50)) <= 9}
    check(region(px, 230, 30, 270, 70) == want, "box9 outlines")
    check(region(px, 80, 130, 120, 170) == {(x, y) for x in range(94, 107) for y in range(144, 157)}, "box6 square")
    twice = []
    for call in ("geo_clear_box6 100,50", "geo_clear_box9 200,50 1", "geo_mark_rect_frame 100,100,140,113 0",
                 "geo_mark_rect_frame 200,100,241,113 1", "geo_clear_box9 2,2 0", "geo_clear_box9 300,150 0"):
        twice += [call, call]
    check(not shot(twice), "a mark drawn twice leaves pixels")


def check_points_and_fills():
    px = shot(["geo_draw_point_mark ctx 100 50 1 0 0 0", "geo_draw_point ctx 0 7.68,0 0",
               "geo_draw_point ctx 0 7.69,1 0"])
    check(region(px, 0, 0, 200, 191) == {(99, 50), (100, 50), (101, 50), (100, 49), (100, 51)}, "disc of radius 1")
    check(region(px, 201, 0, 383, 191) == {(383, 96)}, "size-0 points at and beyond the right edge")
    tri = "geo_fill_polygon_px ctx 10,10;40,10;10,40"
    px = shot([tri + " 3 0 0"])
    check((15, 15) in px, "triangle misses (15,15)")
    check(all(x >= 10 and y >= 10 and x + y <= 50 for x, y in px), "triangle beyond its edges")
    # Closed already, it fills the same; two points and a polygon one pixel
    # wide (spans need two pixels) fill nothing.
    check(shot([tri + ";10,10 4 0 0", "geo_fill_polygon_px ctx 100,100;140,140 2 0 0",
                "geo_fill_polygon_px ctx 150,10;150,30;151,30;151,10 4 0 0"]) == px,
          "closed triangle, two points or a one-pixel polygon fill otherwise")
    # Vertices far beyond the work area: cut to the window, no hang.
    px = shot(["geo_fill_polygon ctx -1E9,-1E9;1E9,-1E9;0,1E9 3 0 0"])
    check(len(px) == 384 * 192, "huge triangle covers %d pixels" % len(px))


def check_texts():
    trace = os.path.join(TMP, "texts.trace")
    calls = ['geo_draw_text "AB" 5,187,0,0 17 0', 'geo_draw_text "CD" 5,188,0,0 17 0',
             'geo_draw_text "EF" 5,-1,0,0 17 0', 'geo_draw_label ctx "AB" -3.64,1.84 1 1',
             'geo_draw_label ctx "AB" -3.64,1.84 9 1', "geo_label_code_for_direction 0",
             "geo_label_code_for_direction 0.4", "geo_label_code_for_direction 3.0",
             "geo_label_code_auto ctx -5,-2", "geo_label_code_for_point ctx -5,-2"]
    r = run([PROBE, "geo", "--trace", trace, "-"], input="\n".join(calls) + "\n", text=True, env=ENV)
    check(r.returncode == 0, "texts: exit %d %s" % (r.returncode, r.stderr))
    results = [line.split(" -> ", 1)[-1] for line in r.stdout.splitlines()]
    records = [line for line in open(trace).read().splitlines() if line.startswith("TEXT")] if os.path.exists(trace) else []
    check(records == ['TEXT x=5 y=211 medium "AB"'], "text records %s" % records)
    w = run([PROBE, "text", 'font_string_width "AB" 0x200'], text=True, env=ENV).stdout.split(" -> ")[-1].strip()
    want = ["0", "0", "0", "102,44,%d,57" % (102 + int(w or 0)), "0,0,0,0", "1", "5", "3", "5", "6"]
    check(results == want, "texts and labels: %s, expected %s" % (results, want))


def golden_scenes():
    text = "geo_draw_text \"ABC\" "
    return [
        ("rings", ["geo_draw_ring_px ctx 60,60 20 0 1", "geo_draw_ring_px ctx 120,60 20 1 4",
                   "ctx_set width 3", "geo_draw_circle ctx 0,0 1.5 4", "geo_draw_ring_px ctx 383,0 30 2 3",
                   "ctx_set window 200,20,300,120", "geo_draw_circle ctx 3,1 3 5"]),
        ("polygons36", ["geo_draw_circle ctx 0,0 20 0", "geo_draw_circle ctx 5,-30 31 1",
                        "ctx_set width 2", "geo_draw_circle ctx -20,0 16 4"]),
        ("arcs", ["geo_draw_arc_chords ctx 2,0 0,0 0 1.5707963267949 0",
                  "geo_draw_arc_chords ctx -1,3 -3,3 3 1 4",
                  "geo_draw_arc_chords ctx 5,-2 4,-2 -1 -2 2"]),
        ("lines", ["geo_draw_line ctx 0.6,0.8,-1 0", "geo_draw_line ctx 1,0,3 1", "geo_draw_ray ctx 1,1 0,1,-1 2",
                   "geo_draw_ray ctx 0,0 0.8,-0.6,0 4", "geo_draw_segment ctx -10,-1,2,3 5",
                   "ctx_set width 4", "geo_draw_line_unclipped ctx -7,-3 7,2 3"]),
        ("frames", ["geo_mark_rect_frame 20,20,60,33 0", "geo_mark_rect_frame 100,20,140,33 1",
                    "geo_mark_rect_frame 200,20,241,33 1", "geo_clear_box9 300,40 1", "geo_clear_box9 300,100 0",
                    "geo_clear_box9_at ctx 0,0 0", "geo_clear_box6_at ctx 2,2"]),
        ("patterned", ["geo_fill_polygon ctx -6,-3;-1,3;2,-2;6,2;6,-3.5 5 1 1",
                       "geo_draw_point_mark ctx 60 60 20 4 1 1", "geo_draw_point_mark ctx 330 150 12 2 0 0",
                       "geo_draw_point ctx 1 -5,2 0", "geo_draw_point ctx 4 -4,2 1"]),
        ("translucent", ["geo_fill_polygon ctx -7,-3;7,-3;7,3;-7,3 4 6 0", "ctx_set translucent 1",
                         "geo_fill_polygon ctx -6,-3;-1,3;2,-2;6,2;6,-3.5 5 1 1",
                         "geo_draw_point_mark ctx 60 60 20 4 1 1", "geo_draw_point_mark ctx 330 150 12 2 1 0",
                         "geo_draw_hspan_blend 10 180 370 0 0,383,191,0", "geo_blend_pixel 5,5 4"]),
        ("texts", [text + "-5,10,0,0 17 0", text + "-7,40,0,0 17 1", text + "-400,70,0,0 17 0",
                   text + "370,100,0,0 17 0", text + "10,187,0,0 17 0", text + "10,188,0,0 17 0",
                   "geo_draw_point_label ctx 2,1 \"P\" 0", "geo_draw_point_label ctx -2,-1 \"Q\" 4"]),
    ]


def render(px):
    """Rows of runs `x1-x2:rrggbb`, one line a row that has ink."""
    lines = []
    for y in range(192):
        runs, x = [], 0
        while x < 384:
            c = px.get((x, y))
            if c is None:
                x += 1
                continue
            start = x
            while px.get((x + 1, y)) == c:
                x += 1
            runs.append("%d-%d:%02x%02x%02x" % (start, x, *c))
            x += 1
        if runs:
            lines.append("%d %s" % (y, " ".join(runs)))
    return lines


def read_golden():
    scenes, name = {}, None
    for line in open(GOLDEN):
        line = line.rstrip("\n")
        if line.startswith("== "):
            name = line[3:]
            scenes[name] = []
        elif name and line:
            scenes[name].append(line)
    return scenes


def update_golden():
    with open(GOLDEN, "w") as f:
        f.write("# Golden shots of geo_paint_check.py: per scene, rows of runs x1-x2:rrggbb.\n")
        for name, calls in golden_scenes():
            f.write("== %s\n%s\n" % (name, "\n".join(render(shot(calls)))))


def check_golden(first, last):
    want = read_golden()
    for name, calls in golden_scenes()[first:last]:
        lines = render(shot(calls))
        check(lines, "scene %s drew nothing" % name)
        if lines != want.get(name):
            diff = next((a for a, b in zip(lines + [""], want.get(name, []) + [""]) if a != b), "")
            check(False, "scene %s differs from its golden shot, first at: %s" % (name, diff[:100]))


# A few probe runs a group, so that each ctest stays short under the sanitizers.
GROUPS = {
    "outlines": lambda: (check_lines(), check_rings()),
    "marks": lambda: (check_marks(), check_texts()),
    "fills": check_points_and_fills,
    "golden-a": lambda: check_golden(0, 3),
    "golden-b": lambda: check_golden(3, 6),
    "golden-c": lambda: check_golden(6, None),
}


def main():
    global PROBE
    if len(sys.argv) < 3 or not (sys.argv[2] in GROUPS or sys.argv[2:] == ["golden", "--update"]):
        print(__doc__)
        return 2
    PROBE = sys.argv[1]
    try:
        if sys.argv[2] == "golden":
            update_golden()
        else:
            GROUPS[sys.argv[2]]()
    finally:
        shutil.rmtree(TMP, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
