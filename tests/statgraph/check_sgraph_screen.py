#!/usr/bin/env python3
"""The statistical graph screen, its calculation screens and result screens
through the probe: `scene sgraph` runs a list editor command with keys
(screen code, trace, image), `msg draw` the row and result drawers (trace),
`mem` reads the stored results and condition items back. One part a test.

usage: check_sgraph_screen.py ORVANTIS-PROBE PART
"""
import decimal
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures, stored_real  # noqa: E402

PROBE, PART = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="orv_sgscreen_")
# Calls without --documents keep to a folder of their own too.
os.environ["ORVANTIS_DOCUMENTS"] = os.path.join(TMP, "documents")
OUTPUT = {}  # the standard output of each scene run
TEXT = re.compile(r'TEXT x=(-?\d+) y=(-?\d+) \S+ "(.*)"$')


def texts(path):
    """(x, y, text) of every traced string."""
    out = []
    for line in open(path, encoding="utf-8"):
        m = TEXT.match(line.rstrip("\n"))
        if m:
            out.append((int(m.group(1)), int(m.group(2)), m.group(3)))
    return out


def scene(name, command, *args, keys=None, load=None):
    """Runs `scene sgraph`: the screen code, the trace's texts and the image."""
    docs = os.path.join(TMP, name + "_docs")
    os.makedirs(docs, exist_ok=True)
    image, trace = (os.path.join(TMP, name + ext) for ext in (".img", ".trace"))
    cmd = [PROBE, "scene", "sgraph", str(command)] + list(args) + [
        "--lang", "0", "--set", "92=0", "--image", image, "--documents", docs, "--clock", "virtual",
        "--timeout", "60", "--trace", trace]
    if load:
        cmd += ["--load", load]
    if keys:
        cmd += ["--keys", keys]
    r = orvcheck.run(cmd, text=True)
    check(r.returncode == 0, name + ": scene ran: " + r.stderr[-300:])
    OUTPUT[name] = r.stdout
    m = re.search(r"sgraph_stat_command -> (-?\d+)", r.stdout)
    check(m is not None, name + ": screen code printed: " + r.stdout[-300:])
    code = int(m.group(1)) if m else None
    return code, texts(trace) if os.path.exists(trace) else [], image


def mem(image, *ops):
    r = orvcheck.run([PROBE, "mem", "--load", image] + list(ops), text=True)
    check(r.returncode == 0, "mem ran: " + r.stderr[-300:])
    return r.stdout.split("\n")


def draw(*calls):
    """`msg draw` of the calls: the trace's texts and the output."""
    trace = os.path.join(TMP, "draw_%d.trace" % len(os.listdir(TMP)))
    r = orvcheck.run([PROBE, "msg", "draw", "msg_set_language 0"] + list(calls) + ["--trace", trace], text=True)
    check(r.returncode == 0, "msg draw ran: " + r.stderr[-300:])
    return texts(trace), r.stdout


def one_var():
    keys = " ".join(["DOWN"] * 9 + ["EXIT"])
    code, seen, image = scene("onevar", 10, "--list", "1=1,2,2,3,4", keys=keys)
    check(code == -21, "1-Variable left with EXIT: %s" % code)
    check(any(t.strip() == "1-Variable" for _, _, t in seen), "the title is traced")
    values = [t.strip() for x, _, t in seen if x == 108]
    want = ["2.4", "12", "34", "1.0198039", "1.1401754", "5", "1", "1.5", "2", "3.5", "4", "2", "1", "2"]
    for w in want:
        check(any(v.startswith(w) for v in values), "a value reading %s at x 108: %s" % (w, values))
    data = [decimal.Decimal(v) for v in (1, 2, 2, 3, 4)]
    n = decimal.Decimal(len(data))
    mean = sum(data) / n
    ss = sum((v - mean) ** 2 for v in data)
    decimal.getcontext().prec = 30
    oracle = {1: n, 2: mean, 3: sum(data), 4: sum(v * v for v in data), 5: (ss / n).sqrt(),
              6: (ss / (n - 1)).sqrt(), 7: min(data), 8: max(data), 24: decimal.Decimal("1.5"),
              25: decimal.Decimal(2), 26: decimal.Decimal("3.5")}
    lines = mem(image, *["var_stat_result_value %d" % c for c in oracle])
    for (c, want_value), line in zip(oracle.items(), lines):
        m = re.search(r"value=([0-9a-f]{24})", line)
        check(m is not None, "result %d read: %s" % (c, line))
        if m:
            got = stored_real(m.group(1))
            unit = abs(want_value) * decimal.Decimal("1e-14") if want_value else decimal.Decimal("1e-14")
            check(abs(got - want_value) <= 2 * unit, "result %d: %s against %s" % (c, got, want_value))
    code, _, _ = scene("onevar_quit", 10, "--list", "1=1,2,2,3,4", keys="SHIFT EXIT")
    check(code == -22, "1-Variable left with QUIT: %s" % code)


def command5():
    code, _, image = scene("cmd5", 5, "--list", "1=1,2,3", "--list", "2=4,5,6", "--slot", "2=1,1,1,2,0",
                           "--slot", "3=1,1,1,2,0", keys="EXIT")
    check(code == -21, "StatGraph1 left with EXIT: %s" % code)
    out = "\n".join(mem(image, "var_gcnd_read _", *["var_list_dim 255 %d" % n for n in range(10, 20)]))
    m = re.search(r"records = ([0-9a-f]+)", out)
    check(m is not None, "graph records read: " + out[-300:])
    if m:
        rec = bytes.fromhex(m.group(1))
        draws = [rec[14 * s] | rec[14 * s + 1] << 8 for s in range(5)]
        check(draws == [0, 1, 0, 0, 0], "only StatGraph1 drawn: %s" % draws)
    dims = re.findall(r"var_list_dim -> (\d+)", out)
    check(len(dims) == 10 and all(d == "0" for d in dims), "no work list of StatGraph1 left: %s" % dims)


def kinds():
    code, seen, _ = scene("mixed", 8, "--list", "1=1,2,3", "--list", "2=4,5,6", "--slot", "1=1,1,1,2,0",
                          "--slot", "2=1,4,1,0,0", "--flag", "1", keys="EXIT")
    check(code == -21, "mixed kinds answer -21: %s" % code)
    check(any("Condition" in t for _, _, t in seen), "Condition ERROR shown")
    code, seen, _ = scene("none", 8, "--slot", "1=0,1,1,2,0", "--flag", "1", keys="EXIT")
    check(code == -21, "nothing drawn answers -21: %s" % code)
    check(any("No item" in t for _, _, t in seen), "No item shown")


def toggle():
    code, _, image = scene("toggle", 8, "--list", "1=1,2,3", "--list", "2=4,5,6", "--slot", "1=1,1,1,2,0",
                           "--flag", "1", keys="SHIFT F6")
    check(code == -23, "the toggle key leaves with -23: %s" % code)
    out = "\n".join(mem(image, "var_list_dim 255 15", "var_list_dim 255 16"))
    dims = [int(x) for x in re.findall(r"-> (\d+)", out)]
    check(len(dims) == 2 and all(d > 0 for d in dims), "STAT15 and STAT16 kept: %s" % out)
    code, _, _ = scene("again", 0, keys="EXIT", load=image)
    check(code == -21, "command 0 shows the graphs again and EXIT leaves: %s" % code)


def regression_draw():
    code, _, image = scene("regdraw", 8, "--list", "1=1,2,3,4", "--list", "2=5,7,9,11", "--slot", "1=1,1,1,2,0",
                           "--flag", "1", keys="F1 F2 F1 F6 EXIT")
    check(code == -21, "left with EXIT after DRAW: %s" % code)
    out = "\n".join(mem(image, "var_gcndex_read _ _", *["var_stat_result_value %d" % c for c in (17, 18, 22, 23, 36)]))
    m = re.search(r"records = ([0-9a-f]+).*extended = ([0-9a-f]+)", out, re.S)
    check(m is not None, "condition items read: " + out[-300:])
    if m:
        rec, ext = bytes.fromhex(m.group(1)), bytes.fromhex(m.group(2))
        words = [rec[2 * k] | rec[2 * k + 1] << 8 for k in range(5)]
        check(words == [1, 9, 1, 2, 0], "slot 0 the LinearReg graph: %s" % words)
        check(ext[16] & 15 == 0 and ext[17] & 15 == 1, "Color Link off, line blue: %02x %02x" % (ext[16], ext[17]))
    values = [stored_real(v) for v in re.findall(r"value=([0-9a-f]{24})", out)]
    check(values == [2, 3, 1, 1, 0], "a, b, r, r2, MSe: %s" % values)


def rows():
    seen, out = draw("sgraph_draw_msg_row 0 3 1483 1 0", "sgraph_cell_ref_text 03000c00 _",
                     "sgraph_cell_ref_text 00000500 _", "sgraph_cell_range_text 01000100 02000500 1 _",
                     "sgraph_cell_range_text 00000100 02000500 1 _", "sgraph_cell_range_text 00000100 02000500 0 _")
    check((0, 72, "Graph Type") in seen, "Graph Type at x 0 y 72: %s" % seen)
    for want in ('-> 1', '"C12', '-> 0', '"A1:B5', '"None', '"1'):
        check(want in out, "%s in %s" % (want, out))


def formulas():
    _, out = draw("sgraph_formula_message 9 2", "sgraph_formula_message 9 0", "sgraph_formula_message 14 1",
                  "sgraph_formula_message 13 0")
    got = [int(x) for x in re.findall(r"sgraph_formula_message -> (\d+)", out)]
    check(got == [2127, 2104, 2153, 2111], "formula messages: %s" % got)


def arrows():
    """The 2-Variable list's marks on every page, the QuartReg pages."""
    calls = []
    for first in range(1, 12):
        calls += ["sgraph_show_two_var %d 16" % first]
    seen, _ = draw(*calls)
    marks = [(y, t) for x, y, t in seen if x == 360]
    downs = sum(1 for y, t in marks if y == 168)
    ups = sum(1 for y, t in marks if y == 48)
    check(downs == 10, "the down mark on pages 1-10 only: %d" % downs)
    check(ups == 10, "the up mark on pages 2-11 only: %d" % ups)
    seen, _ = draw("sgraph_show_regression 13 1")
    check(any(x == 360 and y == 168 for x, y, _ in seen), "QuartReg page 1 ends with the down mark")
    seen, _ = draw("sgraph_show_regression 13 3")
    check(any(y == 168 and t.startswith("y=a") for _, y, t in seen), "QuartReg page 3 ends with the formula")

# The dispatcher's screen codes: (command, scene words, keys, code).
LISTS = ("--list", "1=1,2,3,4", "--list", "2=5,7,9,11")
DISPATCH = [
    (11, (), None, -21),                      # code 19: nothing shown
    (99, (), None, -21),                      # an unknown command
    (13, (), "EXIT", -21),                    # calculation settings left
    (13, (), "SHIFT EXIT", -22),              # ... and quit
    (12, LISTS, "EXIT", -21),                 # 2-Variable left
    (12, LISTS, "SHIFT EXIT", -22),           # ... and quit
    (14, LISTS, "EXIT", -21),                 # LinearReg left
    (10, (), "EXIT", -21),                    # no list 1: the error box, then -21
    (8, LISTS, "EXIT", -21),                  # the selection screen left
    (8, LISTS, "SHIFT EXIT", -22),            # ... and quit
    (6, LISTS + ("--slot", "2=0,1,1,2,0"), "EXIT", -21),   # StatGraph2 drawn and left
    (6, LISTS + ("--slot", "2=0,1,1,2,0"), "SHIFT EXIT", -22),
]


def dispatch():
    for i, (command, words, keys, want) in enumerate(DISPATCH):
        code, _, _ = scene("dispatch%d" % i, command, *words, keys=keys)
        check(code == want, "command %d with %s: %s, not %s" % (command, keys, code, want))


def resid_list():
    """Resid List (SETUP byte 45) refuses a regression on its own list only
    when the graph that uses it is drawn."""
    lists = LISTS + ("--list", "3=2,3,5,8")
    code, seen, _ = scene("resid_undrawn", 8, *lists, "--set", "45=3", "--slot", "1=1,1,1,2,0",
                          "--slot", "2=0,1,3,2,0", "--flag", "1", keys="F1 F2 F1 EXIT EXIT")
    check(code == -21, "regression on StatGraph1 left: %s" % code)
    check(any(t.startswith("LinearReg") for _, _, t in seen), "the regression ran")
    check(not any("in use" in t for _, _, t in seen), "no Data is in use")
    code, seen, _ = scene("resid_drawn", 8, *lists, "--set", "45=3", "--slot", "1=0,1,1,2,0",
                          "--slot", "2=1,1,3,2,0", "--flag", "1", keys="F1 F2 F1 EXIT EXIT")
    check(any("in use" in t for _, _, t in seen), "Data is in use shown")
    check(not any(t.startswith("LinearReg") for _, _, t in seen), "no regression result")
    code, seen, _ = scene("resid_list", 14, *lists, "--set", "45=2", keys="EXIT")
    check(code == -21 and any("in use" in t for _, _, t in seen), "the list editor's regression refused: %s" % code)


def pie_options():
    """SETUP 28-30 and 33 as they were after a Pie chart was shown."""
    setup = {28: 0, 29: 1, 30: 0, 33: 0}
    sets = [w for b, v in setup.items() for w in ("--set", "%d=%d" % (b, v))]
    code, _, _ = scene("pie", 8, *["setup_get %d" % b for b in setup], "--list", "1=1,1,2", "--slot",
                       "1=1,30,1,0,0", "--flag", "1", *sets, keys="EXIT")
    check(code == -21, "Pie chart left: %s" % code)
    got = [int(v) for v in re.findall(r"setup_get -> (\d+)", OUTPUT["pie"])]
    check(got == list(setup.values()), "SETUP 28, 29, 30, 33 as before: %s" % got)


TRACE_LISTS = ["--list", "1=1,2,3,4,5,6,7", "--list", "2=11,12,13,14,15,16,17", "--list", "3=4,6,9",
               "--list", "4=21,22,23", "--list", "5=0,0,2,1,1"]


def letters(name):
    """The letters X, Y and F the scene printed, as Decimals."""
    got = dict(re.findall(r"letter (\w) value=([0-9a-f]{24})", OUTPUT[name]))
    return {k: stored_real(v) for k, v in got.items()}


def trace_points():
    """The trace over Scatter graphs: the nearest point of the next graph
    (a tie keeps the earlier), the first drawn point of a Frequency list,
    the box points' names, and no letters with the coordinates off."""
    code, _, _ = scene("tr_two", 8, *TRACE_LISTS, "--flag", "1", "--slot", "1=1,1,1,2,0", "--slot", "2=1,1,3,4,0",
                       keys="SHIFT F1 RIGHT RIGHT RIGHT RIGHT DOWN EXIT")
    check(code == -21, "trace left with EXIT: %s" % code)
    got = letters("tr_two")
    check(got.get("X") == 4 and got.get("Y") == 21, "X 4, Y 21 on StatGraph2: %s" % got)
    for name, keys, want in (("tr_freq", "SHIFT F1 EXIT", (3, 13)), ("tr_freq_next", "SHIFT F1 RIGHT EXIT", (4, 14))):
        scene(name, 8, *TRACE_LISTS, "--flag", "1", "--slot", "1=1,1,1,2,5", keys=keys)
        got = letters(name)
        check((got.get("X"), got.get("Y")) == want, "%s: X, Y %s: %s" % (name, want, got))
    # FORMAT on point 2: the graph's records stay as they were.
    records = []
    for name, keys in (("tr_plain", "SHIFT F1 RIGHT EXIT"), ("tr_format", "SHIFT F1 RIGHT SHIFT 5 RIGHT EXE EXIT")):
        code, _, image = scene(name, 8, *TRACE_LISTS, "--flag", "1", "--slot", "1=1,1,1,2,0", keys=keys)
        check(code == -21, "%s left with EXIT: %s" % (name, code))
        records.append([l for l in mem(image, "var_gcndex_read _ _") if "=" in l])
    check(records[0] and records[0] == records[1], "G_CNDEX unchanged by FORMAT: %s" % records)
    scene("tr_coord_off", 8, *TRACE_LISTS, "--flag", "1", "--set", "27=1", "--slot", "1=1,1,1,2,0",
          keys="SHIFT F1 RIGHT EXIT")
    got = letters("tr_coord_off")
    check(got.get("X") == 0 and got.get("Y") == 0, "coordinates off: X and Y keep 0: %s" % got)
    _, seen, _ = scene("tr_box", 8, "--list", "1=1,2,3,4,5,6,7,8,9", "--flag", "1", "--slot", "1=1,5,1,0,0",
                       keys="SHIFT F1 RIGHT RIGHT EXIT")
    names = [t for x, _, t in seen if x == 0 and t in ("minX", "Q1", "Med", "Q3", "maxX")]
    check(names[:3] == ["minX", "Q1", "Med"], "box points named in order: %s" % names)
    check(letters("tr_box").get("X") == 5, "the median stored in X: %s" % letters("tr_box"))


def trace_curve():
    """A Linear regression traced to both ends: X is Xmin at column 3 and
    Xmax at column 381, Y the model's value there."""
    lists = ["--list", "1=1,2,3,4", "--list", "3=3,5,7,9", "--flag", "1", "--slot", "1=1,9,1,3,0"]
    window = ['vwin_read_value "VWIN" 0 1', 'vwin_read_value "VWIN" 1 1']
    for name, key, index in (("tr_left", "LEFT", 0), ("tr_right", "RIGHT", 1)):
        scene(name, 8, *window, *lists, keys="SHIFT F1 " + " ".join([key] * 70) + " EXIT")
        ends = [stored_real(v) for v in re.findall(r"vwin_read_value -> 0 real=([0-9a-f]{24})", OUTPUT[name])]
        got = letters(name)
        check(len(ends) == 2 and got.get("X") == ends[index], "%s: X at the window's end %s: %s" % (name, ends, got))
        x, y = got.get("X"), got.get("Y")
        check(x is not None and y is not None and abs(y - (2 * x + 1)) <= decimal.Decimal("1e-13"),
              "%s: Y = 2X + 1: %s" % (name, got))


def trace_input():
    """The X input refuses 1E98 (error 16, the editor again on the text)
    and takes -9.99E97; the conditional-format question without formats
    answers 2 and draws nothing."""
    def popup(name, call, keys):
        trace = os.path.join(TMP, name + ".trace")
        r = orvcheck.run([PROBE, "scene", "popup", call, "--keys", keys, "--documents", os.path.join(TMP, "popup"),
                          "--clock", "virtual", "--timeout", "20", "--trace", trace], text=True)
        check(r.returncode == 0, name + ": scene ran: " + r.stderr[-300:])
        return r.stdout, texts(trace) if os.path.exists(trace) else []
    out, seen = popup("in_limit", "sgraph_input_x 0 R 7 _", "1 EXP 9 8 EXE EXIT EXIT")
    check("sgraph_input_x -> -2" in out, "1E98 refused, then EXIT: " + out)
    check(any("Out of Domain" in t for _, _, t in seen), "error 16 shown")
    check(re.search(r"value = 1007", out) is not None, "the value kept: " + out)
    out, _ = popup("in_below", "sgraph_input_x 0 R 7 _", "NEG 9 DOT 9 9 EXP 9 7 EXE")
    check("sgraph_input_x -> 0" in out, "-9.99E97 taken: " + out)
    m = re.search(r"value = ([0-9a-f]{24})", out)
    check(m is not None and stored_real(m.group(1)) == decimal.Decimal("-9.99E97"), "value -9.99E97: " + out)
    out, seen = popup("ask_none", "sgraph_ask_change_format 1 3 1 20", "EXIT")
    check("sgraph_ask_change_format -> 2" in out, "no formats: 2: " + out)
    check(not any(t.strip() for _, _, t in seen), "nothing drawn: %s" % seen[:5])


def shown(seen):
    """Each row label (left of the "=" at x 90) with the last value drawn at
    x 108 on its line."""
    values, last = {}, {}
    for x, y, t in seen:
        if x < 90:
            last[y] = t.strip()
        elif x == 108 and y in last:
            values[last[y]] = t.strip()
    return values


def close_data():
    """Data that differ only in their 14th and 15th digits: seven distinct
    stamps are seven modes of frequency 1, their stored minX, Q1, Med and Q3
    the exact ones; the Med-Med slope of the same pattern of x is the same
    at 1.7E12 and at 2026."""
    stamps = ["1700000000.0003", "1700000000.00005", "1700000000.0002", "1700000000.00015", "1700000000.0001",
              "1700000000.00025", "1700000000"]
    code, seen, image = scene("close_one", 10, "--list", "1=" + ",".join(stamps),
                              keys=" ".join(["DOWN"] * 15 + ["EXIT"]))
    check(code == -21, "1-Variable left with EXIT: %s" % code)
    rows = shown(seen)
    check(rows.get("Mod:n") == "7" and rows.get("Mod:F") == "1", "Mod:n 7, Mod:F 1: %s" % rows)
    want = {7: "1700000000", 8: "1700000000.0003", 24: "1700000000.00005", 25: "1700000000.00015",
            26: "1700000000.00025"}
    for (c, w), line in zip(want.items(), mem(image, *["var_stat_result_value %d" % c for c in want])):
        m = re.search(r"value=([0-9a-f]{24})", line)
        check(m is not None and stored_real(m.group(1)) == decimal.Decimal(w), "result %d is %s: %s" % (c, w, line))
    ys = "2=190.83,415.5,361.07,95.83,331.73,377.17,55.75"
    for base, b in (("1700000000000", "\u22123.289\u00d710\u207a\u00b9\u00b3"), ("2026", "\u221238948.34")):
        xs = [str(decimal.Decimal(base) + decimal.Decimal(k) / 2) for k in (6, 1, 4, 3, 2, 5, 0)]
        code, seen, _ = scene("close_medmed_" + base, 15, "--list", "1=" + ",".join(xs), "--list", ys, keys="EXIT")
        check(code == -21, "Med-Med at %s left with EXIT: %s" % (base, code))
        rows = shown(seen)
        check(rows.get("a") == "19.35" and rows.get("b") == b, "Med-Med at %s: a 19.35, b %s: %s" % (base, b, rows))


PARTS = {"one_var": one_var, "command5": command5, "kinds": kinds, "toggle": toggle,
         "regression_draw": regression_draw, "rows": rows, "formulas": formulas, "arrows": arrows,
         "dispatch": dispatch, "resid_list": resid_list, "pie_options": pie_options,
         "trace_points": trace_points, "trace_curve": trace_curve, "trace_input": trace_input,
         "close_data": close_data}

if __name__ == "__main__":
    PARTS[PART]()
    sys.exit(1 if failures else 0)
