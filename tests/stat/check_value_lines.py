#!/usr/bin/env python3
"""The value lines of the distribution graphs: each line owns its rows
across the screen (no grid colour and no axis-label ink among them, only
paper and the line's own black), and its texts are drawn bold (most ink
pixels have a horizontal ink neighbour; plain glyphs give about 56 %).
Normal C.D, Normal P.D after P-CAL 1, 1-Sample ZTest after F1, chi-square
C.D; and one EXIT from P-CAL's values leaves the graph. The origin's "O"
above the value lines of the C.D graphs is whole, as with the lines hidden,
or absent: never cut by them.

usage: check_value_lines.py PROBE
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

WHITE, BLACK = (255, 255, 255), (0, 0, 0)
# The bottom text lines of the graph screen (work y 150 and 174) as rows of
# the 384 x 216 screen.
BANDS = {"upper": 168, "lower": 192}


def read_png(path):
    """Rows of (r, g, b) of an 8-bit RGB or RGBA PNG without interlace."""
    data = open(path, "rb").read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "unexpected PNG form"
            step = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + size
    raw, rows, prev = zlib.decompress(idat), [], bytearray(width * step)
    stride = width * step
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b, c = prev[i], prev[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        prev = line
    return rows


def shot(probe, command, keys, folder, name, calls=()):
    path = os.path.join(folder, name + ".png")
    r = subprocess.run([probe, "scene", "popup", "msg_set_language 0", *calls, command, "--keys", keys, "--shot", path,
                        "--documents", folder, "--clock", "virtual", "--timeout", "30"],
                       capture_output=True, text=True, timeout=60)
    return read_png(path), r.stdout


def black_parts(rows, top, height=24, steps=((-1, 0), (1, 0), (0, -1), (0, 1))):
    """The black pieces (4-connected unless other steps are given) of a
    band: axes and labels where no value line is drawn."""
    left = {(x, y) for y in range(top, top + height) for x in range(len(rows[y])) if rows[y][x] == BLACK}
    parts = []
    while left:
        todo, part = [left.pop()], set()
        while todo:
            x, y = todo.pop()
            part.add((x, y))
            for p in ((x + dx, y + dy) for dx, dy in steps):
                if p in left:
                    left.remove(p)
                    todo.append(p)
        parts.append(part)
    return parts


def check_band(rows, name, band, hidden):
    """`hidden`: the same screen with SETUP byte 27 = 1 (no value lines); a
    black piece of it (axis or label) that is whole in the band was not
    cleared."""
    top = BANDS[band]
    pixels = [(x, y, rows[y][x]) for y in range(top, top + 24) for x in range(len(rows[y]))]
    stray = sum(1 for _, _, p in pixels if p not in (WHITE, BLACK))
    ink = {(x, y) for x, y, p in pixels if p == BLACK}
    paired = sum(1 for x, y in ink if (x - 1, y) in ink or (x + 1, y) in ink)
    kept = [part for part in black_parts(hidden, top) if len(part) > 2 and part <= ink]
    failures = 0
    if stray:
        print(f"{name} {band}: {stray} pixels neither paper nor the line's black")
        failures += 1
    if not ink or paired < 0.75 * len(ink):
        print(f"{name} {band}: {paired} of {len(ink)} ink pixels with a horizontal neighbour")
        failures += 1
    if kept:
        print(f"{name} {band}: {len(kept)} pieces of axes or labels left among the values")
        failures += 1
    return failures


def check_name_whole(rows, name, hidden):
    """A small black piece of the hidden screen (a name, not an axis or a
    curve; glyph strokes joined at their corners) that reaches into the
    bands from above: in the shown screen it is there whole, or none of it
    is left above the bands."""
    top = BANDS["upper"]
    failures = 0
    corners = tuple((dx, dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1) if dx or dy)
    for part in black_parts(hidden, top - 48, 96, corners):
        xs, ys = [x for x, _ in part], [y for _, y in part]
        if max(xs) - min(xs) > 16 or max(ys) - min(ys) > 24 or max(ys) < top or min(ys) >= top:
            continue
        above = [(x, y) for x, y in part if y < top]
        kept = sum(1 for x, y in above if rows[y][x] == BLACK)
        whole = all(rows[y][x] == BLACK for x, y in part)
        if kept and not whole:
            print(f"{name}: a name at x {min(xs)}-{max(xs)}, y {min(ys)}-{max(ys)} cut by the values "
                  f"({kept} of {len(above)} pixels above them kept)")
            failures += 1
    return failures


def main():
    probe = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory(dir=os.environ.get("TMPDIR")) as folder:
        cases = [("stat_run_command 68", "F2 DOWN NEG 1 EXE 2 EXE 1 EXE 0 EXE DOWN DOWN F6", "normal_cd",
                  ("upper", "lower")),
                 ("stat_run_command 67", "F2 DOWN 0 EXE 1 EXE 0 EXE DOWN DOWN F6 F5 F1 1 EXE", "normal_pd_pcal",
                  ("lower",)),
                 ("stat_run_command 53", "F2 DOWN DOWN DOWN DOWN DOWN 1 EXE DOWN DOWN F6 F1", "one_sample_z",
                  ("lower",)),
                 ("stat_run_command 73", "F2 DOWN 1 EXE 5 EXE 3 EXE DOWN DOWN F6", "chi2_cd", ("upper", "lower"))]
        for command, keys, name, bands in cases:
            rows, _ = shot(probe, command, keys, folder, name)
            hidden, _ = shot(probe, command, keys, folder, name + "_hidden", calls=("setup 27 1",))
            for band in bands:
                failures += check_band(rows, name, band, hidden)
            if "upper" in bands:
                failures += check_name_whole(rows, name, hidden)
        _, out = shot(probe, "stat_run_command 67", "F2 DOWN 0 EXE 1 EXE 0 EXE DOWN DOWN F6 F5 F1 1 EXE EXIT EXIT",
                      folder, "pcal_exit")
        if "stat_run_command -> -2" not in out:
            print(f"P-CAL EXIT EXIT: {out.strip()}")
            failures += 1
    print(f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
