#!/usr/bin/env python3
"""The simultaneous equations from outside: `orvantis-probe scene equation`
runs of the entry screen, the editor and the solution screens by keys, each
in a fresh Documents folder; values compared as decimals.

usage: equation_probe_check.py ORVANTIS-PROBE"""
import decimal
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_rgb_rows, run  # noqa: E402


def scene(probe, keys, *options):
    with tempfile.TemporaryDirectory() as d:
        trace = os.path.join(d, "trace")
        r = run([probe, "scene", "equation", "--lang", "0", *options, "--documents", os.path.join(d, "D"),
                 "--clock", "virtual", "--timeout", "60", "--trace", trace, "--keys", keys])
        check(r.returncode == 0, "%s: exit %d %s" % (keys, r.returncode, r.stderr.decode(errors="replace")))
        out = dict(line.split(" ", 1) for line in r.stdout.decode().splitlines() if " " in line)
        # Texts drawn one after another on the same y make one row.
        rows, traced, last_y = [], [], None
        with open(trace, encoding="utf-8") as f:
            for line in f:
                m = re.match(r'TEXT x=(\d+) y=(\d+) \S+ "(.*)"$', line.rstrip("\n"))
                if not m:
                    continue
                traced.append(m.group(3))
                if m.group(2) == last_y:
                    rows[-1] += m.group(3).replace(" ", "")
                else:
                    rows.append(m.group(3).replace(" ", ""))
                last_y = m.group(2)
        return out, rows, traced


def x_line(probe, coef):
    """The X line as last drawn after EXE F1 DOWN: its texts (x, y, text) in
    drawing order, the right-hand side before the name."""
    with tempfile.TemporaryDirectory() as d:
        trace = os.path.join(d, "trace")
        r = run([probe, "scene", "equation", "--lang", "0", "--coef", coef, "--documents", os.path.join(d, "D"),
                 "--clock", "virtual", "--timeout", "60", "--trace", trace, "--keys", "EXE F1 DOWN"])
        check(r.returncode == 0, "%s: exit %d" % (coef, r.returncode))
        with open(trace, encoding="utf-8") as f:
            texts = [(int(m.group(1)), int(m.group(2)), m.group(3)) for m in
                     (re.match(r'TEXT x=(\d+) y=(\d+) \S+ "(.*)"$', line.rstrip("\n")) for line in f) if m]
    names = [i for i, t in enumerate(texts) if t[2] == "X="]
    if not names:
        return []
    end = names[-1]
    start = end
    while start > 0 and not texts[start - 1][2].endswith("=") and texts[start - 1][0] >= 54:
        start -= 1
    return texts[start:end]


def parametric_lines(probe):
    # The right-hand side drawn by the 2-D layout: minus signs, and in the
    # natural display stacked fractions.
    cases = [("2,3,1,1,1,2,2,2", "1-Y"), ("3,4,1,0,-1,-2,0,1,0,1,1,1,-1,-1", "-2+Z"),
             ("3,4,1,-2,3,0,2,-4,6,0,3,-6,9,0", "2Y-3Z"), ("3,4,1,0,1,1,0,1,0,0,1,1,1,1", "1-Z")]
    for coef, want in cases:
        line = x_line(probe, coef)
        check("".join(t for _, _, t in line) == want, "%s: X=%s" % (coef, line))
    # 2x + y = 1: one half, minus, one half, Y; numerators above denominators.
    line = x_line(probe, "2,3,2,1,1,4,2,2")
    check([t for _, _, t in line] == ["1", "2", "-", "1", "2", "Y"] and line[0][1] < line[2][1] < line[1][1] and
          line[3][1] < line[5][1] < line[4][1], "2x+y=1: X=%s" % line)


def traced_texts(probe, coef, keys, shot=None, options=()):
    """(x, y, text) of every string drawn by a run, in order; with `shot`
    also the screen's last picture there."""
    with tempfile.TemporaryDirectory() as d:
        trace = os.path.join(d, "trace")
        r = run([probe, "scene", "equation", "--lang", "0"] + (["--coef", coef] if coef else []) + list(options) +
                ["--documents", os.path.join(d, "D"), "--clock", "virtual", "--timeout", "60", "--trace", trace,
                 "--keys", keys] + (["--shot", shot] if shot else []))
        check(r.returncode == 0, "%s: exit %d" % (coef, r.returncode))
        with open(trace, encoding="utf-8") as f:
            return [(int(m.group(1)), int(m.group(2)), m.group(3)) for m in
                    (re.match(r'TEXT x=(\d+) y=(\d+) \S+ "(.*)"$', line.rstrip("\n")) for line in f) if m]


def fraction_value(probe, coef, keys, shot=None):
    """The (x, y, text) of the glyphs of the selected solution's 2-D value as
    last drawn: the right-hand texts of the solution screen (what the editor
    drew before EXE is left out) drawn just before the list's first row."""
    editor = traced_texts(probe, coef, "EXE")
    texts = traced_texts(probe, coef, keys, shot)[len(editor):]
    rows = [i for i, t in enumerate(texts) if t[0] == 0 and t[1] == 48]
    glyphs = []
    for x, y, text in reversed(texts[:rows[-1]] if rows else []):
        if x < 200:
            break
        glyphs.insert(0, (x, y, text))
    return glyphs


def large_glyphs(probe, chars):
    """The large font's ink of each character: {char: [(column, row)...]}."""
    r = run([probe, "font", "show", "large"] + ["0x%02X" % ord(c) for c in chars])
    check(r.returncode == 0, "font show large: exit %d" % r.returncode)
    glyphs, current, row = {}, None, 0
    for line in r.stdout.decode().splitlines():
        if line.startswith("0x"):
            current, row = chr(int(line, 16)), 0
            glyphs[current] = []
        elif current is not None and line and set(line) <= set(".#"):
            glyphs[current] += [(c, row) for c, p in enumerate(line) if p == "#"]
            row += 1
    return glyphs


def missing_ink(pixels, glyphs, x, y, text):
    """The glyph pixels of `text` drawn at (x, y) that the screen lacks."""
    missing = 0
    for i, c in enumerate(text):
        for column, row in glyphs.get(c, []):
            r, g, b = pixels[y + row][x + 18 * i + column]
            missing += r + g + b > 3 * 128
    return missing


def fractions_below_the_list(probe):
    # A stacked value of 3 to 6 unknowns stands under the list's rows (48 to
    # 119 with three rows shown) and ends on the last rows of the work area,
    # as a one-line value does (a large digit drawn at y inks rows y to
    # y + 17: the denominator's ink ends on rows 180-191); the list drawn
    # after it wipes none of it.
    def diagonal(n, pivots, constants):
        rows = [[pivots[r] if c == r else 0 for c in range(n)] + [constants[r]] for r in range(n)]
        return ",".join(str(v) for v in [n, n + 1] + [v for row in rows for v in row])

    cases = [("3,4,1,1,1,1,1,-1,0,0,0,0,3,1", "EXE F1", "1", "3"),
             (diagonal(4, [3, 3, 1, 1], [14, -8, 0, 0]), "EXE F1", "14", "3"),
             (diagonal(4, [3, 3, 1, 1], [14, -8, 0, 0]), "EXE F1 DOWN", "8", "3"),
             (diagonal(5, [1, 1, 1, 1, 3], [0, 0, 0, 0, 2]), "EXE F1 UP", "2", "3"),
             (diagonal(6, [1, 1, 1, 1, 1, 3], [0, 0, 0, 0, 0, 1]), "EXE F1 UP", "1", "3")]
    font = large_glyphs(probe, "0123456789")
    for coef, keys, numerator, denominator in cases:
        with tempfile.TemporaryDirectory() as d:
            shot = os.path.join(d, "shot.png")
            glyphs = fraction_value(probe, coef, keys, shot)
            pixels = png_rgb_rows(shot) if os.path.exists(shot) else None
        ys = sorted({y for _, y, _ in glyphs})
        top = "".join(t for _, y, t in glyphs if y == ys[0]) if ys else ""
        bottom = "".join(t for _, y, t in glyphs if y == ys[-1]) if ys else ""
        check(top == numerator and bottom == denominator, "%s %s: the value %s" % (coef, keys, glyphs))
        if len(ys) >= 2:
            check(ys[0] >= 120 and 24 <= ys[-1] - ys[0] <= 40 and 163 <= ys[-1] <= 174,
                  "%s %s: numerator at %d, denominator at %d" % (coef, keys, ys[0], ys[-1]))
        # Every glyph of the value stands whole on the screen's picture.
        check(pixels is not None, "%s %s: a picture" % (coef, keys))
        for x, y, text in glyphs if pixels else []:
            lost = missing_ink(pixels, font, x, y, text)
            check(lost == 0, "%s %s: %d pixels of %r at (%d, %d) missing" % (coef, keys, lost, text, x, y))


def complex_values_fit(probe):
    # A complex solution with no 2-D form, and any solution in the linear
    # display, is its one-line text: right-aligned on screen row 168, or
    # broken before its second term onto rows 144 and 168 when it reaches 21
    # characters; every character inked on the screen's picture.
    seven_x = "F1 7 EXE 0 EXE 1 %s 2 SHIFT 0 EXE 0 EXE 1 EXE 0 EXE F1"
    cases = [(["42=1"], seven_x % "ADD" + " FD", [(168, 144, "0.1428571429"), (132, 168, "+0.2857142857i")]),
             (["42=1"], seven_x % "SUB" + " FD", [(168, 144, "0.1428571429"), (132, 168, "-0.2857142857i")]),
             (["42=1", "83=1"], seven_x % "ADD", [(168, 144, "0.1428571429"), (132, 168, "+0.2857142857i")]),
             (["42=1", "83=1"], seven_x % "ADD" + " FD", [(330, 144, "1⌟7"), (294, 168, "+2⌟7i")]),
             (["42=2"], "F1 1 EXE 1 EXE 1 ADD 2 SHIFT 0 EXE 1 EXE NEG 1 EXE 0 EXE F1 FD",
              [(186, 144, "1.118033989"), (168, 168, "∠1.107148718")]),
             (["42=1"], "F1 4 EXE 0 EXE 2 ADD 1 SHIFT 0 EXE 0 EXE 1 EXE 0 EXE F1 FD", [(222, 168, "0.5+0.25i")])]
    for settings, keys, want in cases:
        options = [w for v in settings for w in ("--set", v)]
        with tempfile.TemporaryDirectory() as d:
            shot = os.path.join(d, "shot.png")
            texts = traced_texts(probe, "", keys, shot, options)
            pixels = png_rgb_rows(shot) if os.path.exists(shot) else None
        rows = [i for i, t in enumerate(texts) if t[0] == 0 and t[1] == 48]
        value = [t for t in texts[:rows[-1]] if t[1] >= 144][-len(want):] if rows else []
        check(value == want, "%s %s: the value %s" % (settings, keys, value))
        check(pixels is not None, "%s %s: a picture" % (settings, keys))
        for x, y, text in value if pixels else []:
            for i in range(len(text)):
                ink = sum(1 for row in pixels[y:y + 24] for r, g, b in row[x + 18 * i:x + 18 * i + 18]
                          if r + g + b < 3 * 128)
                check(ink > 0, "%s %s: %r of %r at (%d, %d) has no ink" % (settings, keys, text[i], text, x, y))


MARK = "\u25c2"  # the left scroll mark as the trace writes it


def selected_x_line(probe, coef, keys, options):
    """Per drawing of the solution screen, the (x, text) of the X line while
    it is selected: what is drawn before its name "X=" (the right-hand side)
    and a scroll mark drawn right after it; None while another line is."""
    editor = traced_texts(probe, coef, "EXE", options=options)
    frames, frame = [], []
    for x, y, text in traced_texts(probe, coef, keys, options=options)[len(editor):]:
        if (x, y) == (0, 24):  # the form line ends each drawing
            frames.append(frame)
            frame = []
        else:
            frame.append((x, text))
    lines = []
    for frame in frames:
        name = frame.index((18, "X=")) if (18, "X=") in frame else None
        if name is None or any(t.endswith("=") for _, t in frame[:name]):
            lines.append(None)
            continue
        lines.append(frame[:name] + [item for item in frame[name + 1:name + 2] if item[1] == MARK])
    return lines


def scrolled_line(probe):
    # A line wider than the screen, scrolled by RIGHT three times and back by
    # LEFT: unscrolled its right-hand side starts with its minus at x 54;
    # scrolled, a scroll mark stands in x 54-71 and the rest of the line goes
    # on from x 72 with the character after those scrolled out, so that
    # nothing of it reads as another number; RIGHT scrolls on until the end
    # shows; DOWN and UP bring the line back unscrolled. Natural and linear
    # input alike.
    coef = "3,4,-2019,-2045,2,-1994,2019,2045,-2,1994,2022,1951,-1,8"
    keys = "EXE F1 RIGHT RIGHT RIGHT LEFT LEFT LEFT"
    first_after = {1: "1", 2: "9", 3: "."}  # X=-19.77...: the sign, then 1 and 9 scrolled out
    for options in (("--set", "83=0"), ("--set", "83=1")):
        frames = selected_x_line(probe, coef, keys, options)
        check(len(frames) == 7, "%s: %d drawings" % (options, len(frames)))
        for k, scroll in enumerate((0, 1, 2, 3, 2, 1, 0)[:len(frames)]):
            line = frames[k] or []
            rhs = [(x, t) for x, t in line if t != MARK]
            marks = [x for x, t in line if t == MARK]
            what = "%s scrolled %d: X line %s" % (options, scroll, line[:3])
            if scroll == 0:
                check(rhs[:1] == [(54, "-")] and not marks, what)
            else:
                check(marks == [54] and all(x >= 72 for x, _ in rhs), what)
                check(rhs[:1] == [(72, first_after[scroll])], what)
        # RIGHT twelve times: the line's end comes in, right of the mark
        frames = selected_x_line(probe, coef, "EXE F1" + " RIGHT" * 12, options)
        last = frames[-1] or []
        check(last and last[-2][1] == "Z" and last[-1] == (54, MARK) and last[-2][0] <= 359,
              "%s: RIGHT x 12 ends %s" % (options, last[-3:]))
        # DOWN and UP after a scroll: the line is drawn as before
        frames = selected_x_line(probe, coef, "EXE F1 RIGHT RIGHT DOWN UP", options)
        check(frames[-1] and frames[-1][:1] == [(54, "-")] and MARK not in [t for _, t in frames[-1]],
              "%s: DOWN UP after a scroll: %s" % (options, (frames[-1] or [])[:2]))


def no_solution_clean(probe):
    # " No Solution" stands on a cleared screen for any number of unknowns:
    # the editor's column header (up to x 383 from 3 unknowns on) is gone
    # from the work area's rows 24-47 (screen rows 48-71).
    for n in range(2, 7):
        rows = [[1] * n + [1], [1] * n + [2]] + [[(r + c) % 5 + (r == c) for c in range(n)] + [r] for r in range(2, n)]
        coef = ",".join(str(v) for v in [n, n + 1] + [v for row in rows for v in row])
        with tempfile.TemporaryDirectory() as d:
            shot = os.path.join(d, "shot.png")
            texts = traced_texts(probe, coef, "EXE F1", shot)
            pixels = png_rgb_rows(shot) if os.path.exists(shot) else None
        check(any("No Solution" in t for _, _, t in texts), "%d unknowns: No Solution drawn" % n)
        inked = [(x, y) for y in range(48, 72) for x in range(300, 384)
                 if pixels[y][x] != (255, 255, 255)] if pixels else None
        check(inked == [], "%d unknowns: ink right of x 300 in rows 24-47: %s" % (n, (inked or [])[:4]))


def numbered_names(probe):
    # 7 and 9 unknowns: the form line and the column headings (the last ones
    # scrolled into view) trace as characters, no escapes and no
    # multiplication sign; every character of the form line is inked, and
    # the headings' subscript n has a medium glyph.
    for n, form in ((7, "an₁X₁+···+aₙ₇X₇=bₙ"), (9, "an₁X₁+···+aₙ₉X₉=bₙ")):
        coef = ",".join(str(v) for v in [n, n + 1] + [1] * (n * (n + 1)))
        with tempfile.TemporaryDirectory() as d:
            shot = os.path.join(d, "shot.png")
            texts = traced_texts(probe, coef, "EXE" + " RIGHT" * n, shot)
            pixels = png_rgb_rows(shot) if os.path.exists(shot) else None
        forms = [t for t in texts if t[:2] == (0, 24)]
        check(forms and forms[-1][2] == form, "%d unknowns: form line %s" % (n, forms[-1:] if forms else None))
        headings = sorted({t.strip() for _, y, t in texts if y == 48 and "ₙ" in t})
        want = ["aₙ%d" % c for c in range(1, n + 1)] + ["bₙ"]
        check(headings == sorted(want), "%d unknowns: headings %s" % (n, headings))
        for _, _, text in forms + [t for t in texts if t[1] == 48]:
            check("\\{" not in text and "×" not in text, "%d unknowns: %r" % (n, text))
        check(pixels is not None, "%d unknowns: a picture" % n)
        for i, c in enumerate(form if pixels else ""):
            ink = sum(1 for row in pixels[24:48] for r, g, b in row[18 * i:18 * i + 18] if r + g + b < 3 * 128)
            check(ink > 0, "%d unknowns: %r of the form line has no ink" % (n, c))
    r = run([probe, "font", "show", "medium", "0xD4"])
    check(r.returncode == 0 and "#" in r.stdout.decode(), "medium 0xD4 has a glyph")


def matrix(text):
    """`M RxC e...` as (R, C, [Decimal...]), or None for `-`."""
    if text == "-":
        return None
    words = text.split()
    rows, cols = (int(k) for k in words[1].split("x"))
    return rows, cols, [decimal.Decimal(w) for w in words[2:]]


def coefficients_keys(values):
    keys = []
    for v in values:
        keys += (["NEG"] if v < 0 else []) + [str(abs(v)), "EXE"]
    return " ".join(keys)


def main(probe):
    out, rows, _ = scene(probe, "F1 " + coefficients_keys([1, 1, 2, 1, -1, 0]) + " F1 AC EXIT EXIT")
    check(matrix(out["SIMLCOEF"]) == (2, 3, [1, 1, 2, 1, -1, 0]), "coefficients typed: %s" % out["SIMLCOEF"])
    check(matrix(out["SIMLRSLT"]) == (2, 1, [1, 1]), "x + y = 2, x - y = 0: %s" % out["SIMLRSLT"])
    check(any(r in ("X=1", "X1") for r in rows) and any(r in ("Y=1", "Y1") for r in rows), "X and Y listed: %s" % rows)

    _, _, traced = scene(probe, "F1 " + coefficients_keys([1, 1, 1, 2, 2, 3]) + " F1 AC EXIT EXIT")
    check(any("No Solution" in t for t in traced), "No Solution shown")
    _, _, traced = scene(probe, "F1 " + coefficients_keys([1, 1, 1, 2, 2, 2]) + " F1 AC EXIT EXIT")
    check(any("Infinitely" in t for t in traced) and any("Many Solutions" in t for t in traced),
          "Infinitely Many Solutions shown")

    out, _, _ = scene(probe, "F1 RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT 7 EXE EXIT EXIT")
    check(matrix(out["SIMLCOEF"]) == (2, 3, [7, 0, 0, 0, 0, 0]), "RIGHT on the last cell wraps: %s" % out["SIMLCOEF"])

    out, _, _ = scene(probe, "F1 EXIT EXIT", "--coef", "2,3,1,2,3,4,5,6")
    check(matrix(out["SIMLCOEF"]) == (2, 3, [1, 2, 3, 4, 5, 6]), "same count keeps: %s" % out["SIMLCOEF"])
    out, _, _ = scene(probe, "F2 EXIT EXIT", "--coef", "2,3,1,2,3,4,5,6")
    check(matrix(out["SIMLCOEF"]) == (3, 4, [0] * 12) and out["SIMLRSLT"] == "-",
          "another count discards: %s %s" % (out["SIMLCOEF"], out["SIMLRSLT"]))

    infinitely = "F1 " + coefficients_keys([1, 1, 1, 2, 2, 2]) + " F1"
    out, _, _ = scene(probe, infinitely + " SHIFT 8 F1 AC EXIT EXIT")
    check(out["CLIP"] == "583D319959", "COPY of X=1-Y: %s" % out["CLIP"])
    out, _, _ = scene(probe, infinitely + " DOWN SHIFT 8 F1 AC EXIT EXIT")
    check(out["CLIP"] == "593D59", "COPY of Y=Y: %s" % out["CLIP"])

    parametric_lines(probe)
    scrolled_line(probe)
    no_solution_clean(probe)
    fractions_below_the_list(probe)
    complex_values_fit(probe)
    numbered_names(probe)

    with tempfile.TemporaryDirectory() as d:
        r = run([probe, "scene", "equation", "--coef", "2,x", "--documents", d, "--timeout", "10"])
        check(r.returncode == 2, "a malformed --coef is a bad argument: %d" % r.returncode)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
