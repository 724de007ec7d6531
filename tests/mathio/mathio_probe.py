#!/usr/bin/env python3
"""2-D editing through the probe: key sequences in the mathedit scene, the
layout measure, 2-D result texts, and shots of fixed expressions against the
golden images in golden/ (--update rewrites them). `--part edit|shots|scenes`
runs one third, so that each ctest stays short under a sanitizer."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import png_rgb_rows  # noqa: E402

PROBE = sys.argv[1]
UPDATE = "--update" in sys.argv
PART = sys.argv[sys.argv.index("--part") + 1] if "--part" in sys.argv else "all"
HERE = os.path.dirname(os.path.abspath(__file__))
failures = []


def run(*args):
    return subprocess.run([PROBE, *args], capture_output=True, text=True, timeout=60).stdout


# The editing scene runs the simulator: each run gets a storage folder of its
# own, so that runs of other tests at the same time do not find it in use.
DOCS = tempfile.TemporaryDirectory()


def scene(*extra):
    docs = tempfile.mkdtemp(dir=DOCS.name)
    return run("scene", "mathedit", "--documents", docs, "--clock", "virtual", *extra)


def part(name):
    return PART in ("all", name)


def check(name, got, want):
    if want not in got:
        failures.append(f"{name}: wanted {want!r} in {got!r}")


# Key sequences: the last line's text and cursor, or a given line.
KEYS = [
    ("1 2 FRAC 3 EXIT", "key 187 -> 1 text=BB1D1A31321B1AD81B1E cursor=7"),
    ("1 2 FRAC 3 EXIT", "key 51 -> 1 text=BB1D1A31321B1A331B1E cursor=8"),
    ("FRAC EXIT", "text=BB1D1AD81B1AD81B1E cursor=3"),
    ("XTHETAT SQUARE EXIT", "text=90A81A321B "),
    ("SQUARE EXIT", "text=D8A81A321B "),
    ("XTHETAT SQUARE DEL EXIT", "key 30025 -> 1 text=90 "),
    ("3 FRAC 4 LEFT LEFT LEFT DEL EXIT", "key 30025 -> 1 text=3334 cursor=0"),
    ("FRAC UP EXIT", "key 30018 -> 4 "),
    # F2: the character colours; 3 picks red; two characters selected, F1 applies.
    ("1 2 3 F2 3 LEFT LEFT F1 EXIT", "key 31 -> 0 text=313233 cursor=1 colours=707474"),
    # F1: the marker colours; 4 picks magenta; EXIT in the list cancels.
    ("1 2 F1 4 LEFT F1 EXIT", "key 31 -> 0 text=3132 cursor=1 colours=7050"),
    ("1 F1 EXIT EXIT", "key 29 -> 0 text=31 cursor=1\n"),
    # UP and DOWN keep the cursor's column: 12 over 3456, from the end of the
    # denominator to the end of the numerator, from 1|2 down to 34|56.
    ("1 2 FRAC 3 4 5 6 UP EXIT", "key 30018 -> 1 text=BB1D1A31321B1A333435361B1E cursor=5"),
    ("1 2 FRAC 3 4 5 6 UP LEFT DOWN EXIT", "key 30023 -> 1 text=BB1D1A31321B1A333435361B1E cursor=9"),
    # Clip mode: out of the numerator to the right takes the whole fraction.
    ("1 2 FRAC 3 4 5 6 UP SHIFT 8 RIGHT", "key 30043 -> 1 text=BB1D1A31321B1A333435361B1E cursor=13"),
]
for keys, want in KEYS if part("edit") else []:
    check(keys, scene("--keys", keys), want)


def nested_roots(n):
    return "861D1A" * n + "32" + "1B1E" * n


def compare_shots(name, first, second):
    """Two runs give the same bytes, and those of the golden image."""
    if not os.path.exists(first):
        failures.append(f"{name}: no shot")
        return
    data = open(first, "rb").read()
    if data != open(second, "rb").read():
        failures.append(f"{name}: reruns differ")
    golden = os.path.join(HERE, "golden", name + ".png")
    if UPDATE:
        open(golden, "wb").write(data)
    elif not os.path.exists(golden) or open(golden, "rb").read() != data:
        failures.append(f"{name}: differs from {golden}")


def ink_runs(path):
    """Runs of columns holding ink: (first x, last x, top row, bottom row)."""
    rows = png_rgb_rows(path)
    runs = []
    for x in range(len(rows[0])):
        ys = [y for y, row in enumerate(rows) if row[x] != (255, 255, 255)]
        if not ys:
            continue
        if runs and runs[-1][1] == x - 1:
            a, _, top, bottom = runs[-1]
            runs[-1] = (a, x, min(top, ys[0]), max(bottom, ys[-1]))
        else:
            runs.append((x, x, ys[0], ys[-1]))
    return runs


def check_ten_power_group(path):
    """1.23x10^-04: a x10 mark as tall as the large font's x-height (13
    pixels), then the raised sign and digits as one compact group."""
    runs = ink_runs(path)
    exponent, before = runs[-3:], runs[:-3]
    mark = [r for r in before if r[0] > max(r2[1] for r2 in before if r2[3] - r2[2] >= 17)]
    height = max(r[3] for r in mark) - min(r[2] for r in mark) + 1 if mark else 0
    if height < 13:
        failures.append(f"power_of_ten_result: the x10 mark is {height} pixels tall: {runs}")
    gaps = [b[0] - a[1] - 1 for a, b in zip(exponent, exponent[1:])]
    if max(gaps) > 4 or max(r[3] for r in exponent) >= max(r[3] for r in mark):
        failures.append(f"power_of_ten_result: exponent not one raised group: {exponent} after {mark}")


with tempfile.TemporaryDirectory() as tmp:
    shot = os.path.join(tmp, "f.png")
    if part("edit"):
        check("fraction layout", run("mathio", "layout", "--hex", "BB1D1A3132331B1A341B1E", "--shot", shot),
              "box w=62 h=53 lower=24 fits=1")
        check("13 roots", run("mathio", "layout", "--hex", nested_roots(13)), "fits=1")
        check("14 roots", run("mathio", "layout", "--hex", nested_roots(14)), "fits=0")

        RESULTS = [
            ([], "1frac2+1frac3", "2d=BB1D1A351B1A361B1E"),
            (["--set", "87=1"], "1frac2+1frac3", "2d=BB1D1A351B1A361B1E"),
            (["--set", "87=1"], "7frac6", "2d=7F5F1F1D1A311B1A311B1A361B1E"),
            ([], "(-)Sqrt2", "2d=87861D1A321B1E"),
            ([], "{" + ",".join(str(i) for i in range(1, 21)) + "}", "2d=7F5C84"),
            ([], "{" + ",".join(str(i) for i in range(1, 22)) + "}", "2d=-"),
            ([], "[" + "".join("[" + ",".join(str(r * 6 + c) for c in range(6)) + "]" for r in range(6)) + "]",
             "2d=7F5DA4"),
            ([], "[" + "".join("[%d]" % r for r in range(7)) + "]", "2d=-"),
            ([], "1/0", "2d=-"),
        ]
        for extra, line, want in RESULTS:
            check(line, run("expr", "--entry", "line", "--show2d", *extra, line), want)

    # Shots of fixed expressions, edited (left-aligned, brackets coloured).
    SHOTS = {
        "fraction": "BB1D1A3132331B1A341B1E",
        "mixed_fraction": "7F5F1F1D1A311B1A321B1A331B1E",
        "nth_root": "B81D1A331B1A381B1E",
        "integral": "8D1A90A81A321B1C301C311B",
        "sigma": "7F291A901C901C311C351B",
        "derivative": "7F261A90A81A321B1C331B",
        "logab": "7F851A321C381B",
        "list": "7F5C84311C321C3394",
        "matrix": "7F5DA4A4311C321C33B4A4341C351C36B4A4371C381C39B4B4",
        "tall_brackets": "28BB1D1A311B1A321B1E29",
        "depth_brackets": "28283128323329292B283429",
        "selection": ("3189BB1D1A311B1A321B1E8933", "1:10"),
    }
    def check_shot(name, *layout_args):
        first, second = os.path.join(tmp, name + "1.png"), os.path.join(tmp, name + "2.png")
        run("mathio", "layout", *layout_args, "--shot", first)
        run("mathio", "layout", *layout_args, "--shot", second)
        compare_shots(name, first, second)

    if part("shots"):
        for name, shot_of in SHOTS.items():
            hex_text, select = shot_of if isinstance(shot_of, tuple) else (shot_of, None)
            extra = ["--select", select] if select else []
            check_shot(name, "--edit", *extra, "--hex", hex_text)

        # Lines not being edited (right-aligned): a raised exponent keeps its
        # place inside the line's top row.
        check_shot("power_not_edited", "--hex", "32A81A331B")
        # A line not edited and wider than its area, as its caller scrolled it:
        # two steps (both marks), and past its end (the last step that shows it).
        wide = "30313233343536373839" * 2 + "BB1D1A311B1A321B1E" + "303132333435"
        check_shot("not_edited_scrolled", "--scroll", "2", "--hex", wide)
        check_shot("not_edited_scrolled_to_end", "--scroll", "9", "--hex", wide)

        # Results as a result line shows them (right-aligned): their 2-D text
        # from the line's value, then laid out.
        RESULT_SHOTS = {
            "complex_result": "1frac2+(Sqrt3frac2)Imaginary",
            "power_of_ten_result": "0.000123",
        }
        for name, line in RESULT_SHOTS.items():
            got = run("expr", "--entry", "line", "--show2d", line)
            hex_text = got.rsplit(" 2d=", 1)[-1].strip()
            if " 2d=" not in got or hex_text == "-":
                failures.append(f"{name}: no 2-D text in {got!r}")
                continue
            check_shot(name, "--hex", hex_text)
            if name == "power_of_ten_result":
                check_ten_power_group(os.path.join(tmp, name + "1.png"))

    if part("scenes"):
        # Shots of the editing scene: a long line scrolled to its end (left mark)
        # and at its start (right mark), an expression taller than the work area
        # (up and down marks), a pending marker colour under the apply menu; a
        # digit typed where DOWN put the cursor; a selection widened to the whole
        # fraction it would split.
        digits = ("30313233343536373839" * 3)[:52]
        SCENE_SHOTS = {
            "scrolled_left_mark": ["--text", digits, "--keys", "LEFT"],
            "right_mark": ["--text", digits, "--keys", "RIGHT"],
            "tall_marks": ["--text", "BB1D1A" * 5 + "31" + "1B1A321B1E" * 5, "--keys", "LEFT"],
            "pending_marker": ["--keys", "1 2 3 F1 4 LEFT LEFT"],
            "vertical_move": ["--keys", "1 2 FRAC 3 4 5 6 UP LEFT DOWN 7"],
            "selection_whole": ["--keys", "1 2 FRAC 3 4 5 6 UP SHIFT 8 RIGHT"],
            # The cursor moved up into a numerator past the right edge: the line
            # scrolls to keep it in view.
            "scrolled_into_fraction": ["--text", digits[:44] + "BB1D1A31321B1A331B1E", "--keys", "LEFT LEFT UP"],
        }
        for name, args in SCENE_SHOTS.items():
            shots = [os.path.join(tmp, name + n + ".png") for n in "12"]
            for shot in shots:
                scene(*args, "--shot", shot)
            compare_shots(name, *shots)

for f in failures:
    print(f)
print("ok" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
