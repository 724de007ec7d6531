#!/usr/bin/env python3
"""Opens screens through orvantis-probe and orvantis-headless and checks what
they drew by reading the trace lines and the shot's pixels."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures, png_rgb_rows  # noqa: E402

HEADLESS, PROBE = sys.argv[1], sys.argv[2]
TRACE = re.compile(r'TEXT x=(-?\d+) y=(-?\d+) (\S+) "(.*)"$')


def traced(path):
    """The trace as (x, y, font, text) tuples."""
    out = []
    for line in open(path, encoding="utf-8").read().splitlines():
        m = TRACE.match(line)
        if m:
            out.append((int(m.group(1)), int(m.group(2)), m.group(3), m.group(4)))
    return out


def probe_scene(tmp, name, calls, keys=None, extra=()):
    """Runs `orvantis-probe scene popup CALLS`; returns (status, trace, shot rows)."""
    shot, trace = os.path.join(tmp, name + ".png"), os.path.join(tmp, name + ".txt")
    args = [PROBE, "scene", "popup"] + list(calls) + ["--clock", "virtual", "--timeout", "30",
                                                      "--documents", os.path.join(tmp, "docs_" + name),
                                                      "--shot", shot, "--trace", trace]
    if keys:
        args += ["--keys", keys]
    r = orvcheck.run(args + list(extra), timeout=60)
    rows = png_rgb_rows(shot) if os.path.exists(shot) else []
    return r.returncode, traced(trace) if os.path.exists(trace) else [], rows


def medium_width(text):
    """The width of a text in the medium font, from the probe's font table."""
    total = 0
    for ch in text.encode("latin-1"):
        r = orvcheck.run([PROBE, "font", "lookup", "medium", str(ch)])
        m = re.search(rb"width=(\d+)", r.stdout)
        total += int(m.group(1)) if m else 0
    return total


def check_fade_slider(tmp):
    # The "%" starts right of where the digits end, at 100 and at 50.
    for percent in (100, 50):
        status, lines, _ = probe_scene(tmp, "fade%d" % percent, ["popup_fade_slider &%d" % percent])
        check(status == 0, "fade slider %d runs" % percent)
        digits = [l for l in lines if l[3].strip() == str(percent)]
        mark = [l for l in lines if l[3] == "%"]
        check(len(digits) == 1 and len(mark) == 1, "fade slider %d: digits and %% traced: %r" % (percent, lines))
        if digits and mark:
            end = digits[0][0] + medium_width(digits[0][3])
            check(mark[0][0] >= end, "fade slider %d: %% at x %d, digits end at %d" % (percent, mark[0][0], end))


def check_goto_popup(tmp):
    # Eight digits scroll inside the field; right of it (the border, the
    # shadow and the screen beyond) nothing changes.
    _, _, empty = probe_scene(tmp, "goto0", ["pyedit_ask_line"])
    _, lines, typed = probe_scene(tmp, "goto8", ["pyedit_ask_line"], keys="1 2 3 4 5 6 7 8")
    check(empty and typed, "Go To shots")
    check(any(l[3] == "8" for l in lines), "Go To shows the last digit typed")
    changed = [(x, y) for y in range(len(empty)) for x in range(342, 384) if empty[y][x] != typed[y][x]]
    check(not changed, "Go To: pixels right of the field changed: %r" % changed[:5])
    # The frame's right edge: blue outline pixels at x 357 down the popup.
    check(all(typed[y][357] != (255, 255, 255) for y in range(24 + 34, 24 + 128)), "Go To: right border drawn")


OWN_DOCUMENTS = tempfile.TemporaryDirectory()


def own_documents():
    """A storage folder of the run's own: runs of other tests at the same time
    would find a shared one in use."""
    return ["--documents", tempfile.mkdtemp(dir=OWN_DOCUMENTS.name)]


def probe_calls(calls, keys):
    """Standard output of a popup scene run with keys."""
    r = orvcheck.run([PROBE, "scene", "popup"] + calls + ["--clock", "virtual", "--timeout", "30", "--keys", keys]
                     + own_documents(), timeout=60)
    return r.stdout.decode()


def check_digit_entries(tmp):
    # The picture-number prompt edits through the edit line: 1 LEFT 2 puts
    # the 2 before the 1, and 21 is out of 1..20.
    _, lines, _ = probe_scene(tmp, "pict", ["popup_picture_number"], keys="1 LEFT 2")
    field = [(l[0], l[3]) for l in lines if l[1] == 120 and l[0] >= 288]
    check(field[-2:] == [(288, "2"), (306, "1")], "picture number shows 21: %r" % field)
    _, lines, _ = probe_scene(tmp, "pict21", ["popup_picture_number"], keys="1 LEFT 2 EXE")
    check(any("Out of Domain" in l[3] for l in lines), "21 is out of domain")
    out = probe_calls(["popup_picture_number"], "1 LEFT 2 EXE EXIT 1 2 LEFT DEL EXE")
    check("popup_picture_number -> 2" in out, "after the error the prompt starts again: %r" % out)
    # The fade slider's entry: three digits, LEFT and DEL as on every line.
    out = probe_calls(["popup_fade_number 70 52"], "0 EXE")
    check("popup_fade_number -> 40" in out, "fade entry 40: %r" % out)
    out = probe_calls(["popup_fade_number 70 49"], "5 0 LEFT LEFT DEL EXE")
    check("popup_fade_number -> 50" in out, "fade entry edits 150 to 50: %r" % out)
    out = probe_calls(["popup_fade_number 70 49"], "EXIT")
    check("popup_fade_number -> 70" in out, "fade entry EXIT keeps the old value: %r" % out)


def check_calcname(tmp):
    # "A" and three sin tokens show as 13 characters: refused with the box 44.
    trace = os.path.join(tmp, "calcname.txt")
    r = orvcheck.run([PROBE, "calcname", b"A\x81\x81\x81", "--clock", "virtual", "--keys", "EXIT",
                      "--trace", trace] + own_documents(), timeout=60)
    check(r.stdout.strip() == b"result 1 41818181", "calcname A sin sin sin: %r" % (r.stdout,))
    lines = traced(trace) if os.path.exists(trace) else []
    check(any(l[3] == "Invalid file name" for l in lines), "calcname: the error box 44 drawn: %r" % lines)
    r = orvcheck.run([PROBE, "calcname", b"A\x81", "--clock", "virtual"] + own_documents(), timeout=60)
    check(r.stdout.strip() == b"result 0 4181", "calcname A sin: %r" % (r.stdout,))


def headless(tmp, name, docs, keys):
    """A headless run; returns (status, trace, shot rows)."""
    shot, trace = os.path.join(tmp, name + ".png"), os.path.join(tmp, name + ".txt")
    args = [HEADLESS, "--documents", docs, "--clock", "virtual", "--timeout", "60", "--shot", shot, "--trace", trace]
    r = orvcheck.run(args + (["--keys", keys] if keys else []), timeout=120)
    rows = png_rgb_rows(shot) if os.path.exists(shot) else []
    return r.returncode, traced(trace) if os.path.exists(trace) else [], rows


def check_python_list_leaves_out(tmp):
    # Hidden host names, companions and links out of the root are not listed.
    docs = os.path.join(tmp, "hidden_docs")
    root = os.path.join(docs, "Brenu", "Sample Tavrox")
    outside = os.path.join(tmp, "outside")
    os.makedirs(root)
    os.makedirs(os.path.join(outside, "dir"))
    for name, text in ((".hidden.py", "print(2)\n"), ("._x.py", "zz"), ("x.py", "print(1)\n")):
        open(os.path.join(root, name), "w").write(text)
    open(os.path.join(outside, "o.py"), "w").write("print(3)\n")
    os.symlink(os.path.join(outside, "o.py"), os.path.join(root, "out.py"))
    os.symlink(os.path.join(outside, "dir"), os.path.join(root, "outdir"))
    status, lines, _ = headless(tmp, "pylist", docs, "MENU FD")
    check(status == 0, "Python list runs")
    listed = [l[3].split()[0] for l in lines if l[0] == 36 and l[2] == "large" and l[3].strip() and ":" in l[3]]
    check(listed == ["x.py"], "the Python list shows only x.py: %r" % listed)


def check_cold_start_notice(tmp):
    # The five rows of the notice, printed as every box is: large font, x 36.
    status, lines, _ = headless(tmp, "cold", os.path.join(tmp, "cold_docs"), "")
    check(status == 0, "cold start runs")
    rows = [l for l in lines if l[0] == 36 and l[1] in (48, 72, 96, 120, 144)]
    check(len(rows) == 5 and all(l[2] == "large" for l in rows), "cold-start notice in the large font: %r" % rows)
    check(not any(l[2] == "medium" and l[1] >= 48 for l in lines), "no medium rows in the notice: %r" % lines)


def check_french_main_menu(tmp):
    # The French main menu (the host's default region), all six rows: every
    # name, centred in its 92-pixel cell, starts at least a pixel inside it
    # (a name wider than the cell would start left of it), highlight included.
    names = {}
    for name, keys in (("menu_top", "MENU"), ("menu_bottom", "MENU DOWN DOWN DOWN DOWN DOWN")):
        status, lines, _ = headless(tmp, name, os.path.join(tmp, name + "_docs"), keys)
        check(status == 0, "%s runs" % name)
        check(any(l[3] == "EXEMPLE | MENU PRINCIPAL" for l in lines), "%s: the menu is in French" % name)
        for x, y, font, text in lines:
            if font != "medium" or y < 24:
                continue
            cell = (x + 46) // 92
            names.setdefault(text, []).append(x)
            check(x >= cell * 92 and x + 1 <= cell * 92 + 92, "French menu: %r at x %d leaves cell %d" % (text, x, cell))
    check(len(names) == 22, "all 22 French names seen: %r" % sorted(names))
    check("Tracé img" in names and "Géométrie" in names, "Picture Plot and Geometry named: %r" % sorted(names))


def check_browser_name_line(tmp):
    # NEW in the Python list: the name line between its brackets, and the
    # function-key bar with A<>a on F5.
    status, lines, shot = headless(tmp, "nameline", os.path.join(tmp, "nameline_docs"), "MENU FD F3")
    check(status == 0, "name line runs")
    check(any(l[3] == "[        ]" and l[1] == 72 for l in lines), "name line brackets traced: %r" % lines[-6:])
    dark = lambda x0, x1: sum(1 for y in range(24 + 168, 24 + 192) for x in range(x0, x1) if sum(shot[y][x]) < 200)
    check(shot and dark(256, 320) > 20, "F5 label drawn under the name line")
    check(shot and dark(0, 256) == 0, "F1-F4 blank in the Python list")


def check_shell_row_marks(tmp):
    # A history row scrolled right: the left and right triangles in magenta.
    status, lines, shot = headless(tmp, "shellrow", os.path.join(tmp, "shellrow_docs"),
                                   "MENU FD F4 2 POWER 1 0 0 EXE UP RIGHT")
    check(status == 0, "shell row runs")
    marks = [(l[0], l[3]) for l in lines if l[1] == 96 and l[3] in ("\u25c4", "\u25ba")]
    check(marks[-2:] == [(0, "\u25c4"), (360, "\u25ba")], "shell row marks traced: %r" % marks)

    def magenta(x0, x1):
        return sum(1 for y in range(96, 120) for x in range(x0, x1) if shot[y][x] == (248, 0, 248))
    # A triangle, not an arrow: its ink is widest in the middle row and
    # narrows towards the top and the bottom.
    check(shot and magenta(0, 18) > 10 and magenta(360, 378) > 10, "magenta marks at both ends of the row")
    if shot:
        widths = [sum(1 for x in range(360, 378) if shot[y][x] == (248, 0, 248)) for y in range(96, 120)]
        inked = [w for w in widths if w]
        check(inked and max(inked) == inked[len(inked) // 2] and inked[0] < max(inked) and inked[-1] < max(inked),
              "right mark is a triangle: %r" % widths)


def check_large_font_fills_its_cells():
    # Letters and digits of the large font average about 12 pixels of ink
    # across in their 18-pixel cells (a face that left 9 looked letter-spaced).
    chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    r = orvcheck.run([PROBE, "font", "show", "large"] + [str(ord(c)) for c in chars])
    widths, rows = [], []
    for line in r.stdout.decode().splitlines() + ["0x"]:
        if line.startswith("0x"):
            if rows:
                cols = [x for x in range(len(rows[0])) if any(row[x] == "#" for row in rows)]
                widths.append(cols[-1] - cols[0] + 1 if cols else 0)
            rows = []
        elif line and set(line) <= set("#."):
            rows.append(line)
    check(len(widths) == len(chars), "large font: %d glyphs shown" % len(widths))
    average = sum(widths) / max(len(widths), 1)
    check(11.5 <= average <= 14, "large font letters average %.2f pixels of ink" % average)


def check_probe_arguments(tmp):
    # A call with bad arguments prints its usage and exits 2.
    r = orvcheck.run([PROBE, "scene", "popup", "popup_fade_slider x y", "--clock", "virtual", "--timeout", "30"]
                     + own_documents(), timeout=60)
    check(r.returncode == 2 and b"usage" in r.stderr, "bad call arguments exit 2 with the usage: %r" % (r,))
    # fls makes the storage root when the Documents folder is missing.
    docs = os.path.join(tmp, "missing", "docs")
    r = orvcheck.run([PROBE, "fls", "--documents", docs, "create", "\\\\fls0\\a.txt", "4"])
    check(r.stdout.strip().endswith(b"result 0"), "fls on a missing folder: %r" % (r.stdout,))
    check(os.path.isfile(os.path.join(docs, "Brenu", "Sample Tavrox", "a.txt")), "fls made the root and the file")


with tempfile.TemporaryDirectory() as tmp:
    check_fade_slider(tmp)
    check_probe_arguments(tmp)
    check_goto_popup(tmp)
    check_digit_entries(tmp)
    check_calcname(tmp)
    check_python_list_leaves_out(tmp)
    check_cold_start_notice(tmp)
    check_french_main_menu(tmp)
    check_browser_name_line(tmp)
    check_shell_row_marks(tmp)
    check_large_font_fills_its_cells()

sys.exit(1 if failures else 0)
