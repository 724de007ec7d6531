#!/usr/bin/env python3
"""LinearReg tTest's result screen and its COPY by keys, in both input forms
(SETUP byte 83), on small x, years and time stamps and on a line close to
r = 1, at x near 1E5, 1E6 and 1.5E10 (tests/data/stat/linreg_copy.csv,
tools/ref/gen_line_models.py): the screen shows t, a and b rounded for
display from the exact values, and COPY into Y1 stores b, "X", the plus
token and a in full where that text holds the line, else the line about
the mean x as the graph screen's COPY writes it: no character of the
screen's x10 form, and the line within 1E-9 of the exact line's spread at
every data x, as the graph screen's COPY (LinearReg ax+b) of the same
lists. On x 1-5 the text is b·X+a.

usage: check_linreg_copy.py ORVANTIS-PROBE TABLE [MODE [PART]] (only the
rows of that input form; of those, every other one from PART 0 or 1)
"""
import os
import re
import shutil
import sys
import tempfile
from decimal import ROUND_HALF_UP, Decimal, getcontext

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "messages"))
import orvcheck  # noqa: E402
from msgtext import Charset, text_codes  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE, TABLE = sys.argv[1], sys.argv[2]
MODE = sys.argv[3] if len(sys.argv) > 3 else None
PART = int(sys.argv[4]) if len(sys.argv) > 4 else None
TMP = tempfile.mkdtemp(prefix="orv_linregcopy_")
# The form of LinearReg tTest (command 59): down to Execute, EXE; then COPY
# (F6) and EXE on Y1.
KEYS = "CODE:59 DOWN DOWN DOWN DOWN EXE F6 EXE"
CHARSET = Charset()
PLUS_TOKEN = 0x89
getcontext().prec = 40
SUPERSCRIPT = str.maketrans("⁰¹²³⁴⁵⁶⁷⁸⁹⁻⁺−", "0123456789-+-")


def shown_number(text):
    """A value as the screen shows it ("−16.99", "1.13583×10⁻¹²")."""
    return Decimal(text.replace("×10", "E").translate(SUPERSCRIPT))


def display_rounding(v):
    """10 significant digits for exponents -2 to 5, else 6; one fewer for a
    negative value."""
    v = Decimal(v)
    e = v.adjusted()
    digits = (10 if -2 <= e <= 5 else 6) - (v < 0)
    return v.quantize(Decimal(1).scaleb(e - digits + 1), rounding=ROUND_HALF_UP)


def screen_values(trace):
    """label -> value text of the last result screen drawn."""
    lines = [ln for ln in open(trace, encoding="utf-8", errors="replace") if ln.startswith("TEXT ")]
    starts = [i for i, ln in enumerate(lines) if '"LinearReg tTest"' in ln]
    rows = {}
    for ln in lines[starts[-1] + 1 if starts else 0:]:
        m = re.match(r'TEXT x=(\d+) y=(\d+) \S+ "(.*)"$', ln.rstrip("\n"))
        if m:
            rows.setdefault(int(m.group(2)), []).append(m.group(3))
    return {texts[0]: texts[2] for texts in rows.values() if len(texts) >= 3 and texts[1] == "="}


def item_text(hexbytes):
    """Graph function 1's text (after its four-byte head) as the charset
    shows it, the plus token as "+"."""
    raw = bytes.fromhex(hexbytes)[4:]
    raw = raw[:raw.index(0)] if 0 in raw else raw
    return "".join("+" if c == PLUS_TOKEN else CHARSET.rows.get(c, "?") for c in text_codes(raw, 0))


def lists_calls(x, y):
    calls = []
    for k, values in ((1, x), (2, y)):
        calls.append("var_list_create 1 %d %d" % (k, len(values)))
        calls += ["var_list_store_element 1 %d %d R %s" % (k, i, v) for i, v in enumerate(values, 1)]
    return calls


def run_case(n, mode, x, y, want):
    name = "case%d" % n
    docs, docs2 = os.path.join(TMP, name + "_d"), os.path.join(TMP, name + "_d2")
    os.makedirs(docs), os.makedirs(docs2)
    image, trace = os.path.join(TMP, name + ".img"), os.path.join(TMP, name + ".trace")
    r = orvcheck.run([PROBE, "scene", "ledit"] + lists_calls(x, y) +
                     ["--set", "83=%s" % mode, "--lang", "0", "--documents", docs, "--clock", "virtual", "--image", image,
                      "--trace", trace, "--keys", KEYS, "--timeout", "60"], text=True)
    check(r.returncode == 0, name + ": ledit ran: " + r.stderr[-300:])
    shown = screen_values(trace) if os.path.exists(trace) else {}
    for label, exact in zip(("t", "a", "b"), want):
        text = shown.get(label)
        check(text is not None, "%s: %s on the screen (%s)" % (name, label, shown))
        if text is not None:
            check(shown_number(text) == display_rounding(exact),
                  "%s: %s shown %s, the exact %s rounds to %s" % (name, label, text, exact, display_rounding(exact)))
    if "a" not in shown or "b" not in shown:
        return
    r = orvcheck.run([PROBE, "scene", "funclist", "--load", image, "--app", "@STAT", "--set", "83=%s" % mode,
                      "--documents", docs2, "--clock", "virtual", "--keys", "EXIT"], text=True)
    items = dict(line.split()[1:3] for line in r.stdout.splitlines() if line.startswith("item "))
    check("1" in items, name + ": Y1 stored: " + r.stdout[-200:])
    if "1" not in items:
        return
    stored = item_text(items["1"])
    check(not set(stored) & set("×⁰¹²³⁴⁵⁶⁷⁸⁹⁻"), "%s: Y1 holds %r, the screen's x10 form" % (name, stored))
    raw = bytes.fromhex(items["1"])[4:]
    raw = raw[:raw.index(0)] if 0 in raw else raw
    holds_line(name + ": Y1 of the tTest's COPY", raw.hex(), x, want)
    if x == ["1", "2", "3", "4", "5"]:
        # There b·X+a holds the line: "2.49X+10.05" as the text of b and a.
        table = want[2].encode() + b"X" + bytes([PLUS_TOKEN]) + want[1].encode()
        check(raw == table, "%s: Y1 holds %s, not b·X+a %s" % (name, raw.hex(" "), table.hex(" ")))
    # The graph screen's COPY of LinearReg ax+b on the same lists: one line.
    r = orvcheck.run([PROBE, "scene", "sgraph", "5", "graph_func_read_text 1", "--lang", "0", "--set", "83=" + mode,
                      "--list", "1=" + ",".join(x), "--list", "2=" + ",".join(y), "--keys",
                      "F1 F2 F1 F5 EXE EXIT EXIT EXIT EXIT", "--documents", os.path.join(TMP, name + "_g"), "--clock", "virtual",
                      "--timeout", "60"], text=True)
    m = re.search(r"graph_func_read_text -> text=([0-9a-f]*)", r.stdout)
    check(bool(m), name + ": the graph screen's COPY: " + r.stdout[-200:])
    if m:
        holds_line(name + ": Y1 of the graph screen's COPY", m.group(1)[:-2], x, want)


def holds_line(what, text_hex, x, want):
    """The function's text, evaluated with each data x in X, lies within
    1E-9 of the exact line's spread over the data from the line."""
    a, b = Decimal(want[1]), Decimal(want[2])
    line = [a + b * Decimal(u) for u in x]
    most = (max(line) - min(line)) * Decimal("1E-9")
    for u, v, at in zip(x, orvcheck.values_at_x(PROBE, text_hex, x), line):
        check(v is not None and abs(v - at) <= most, "%s (%s) at X %s gives %s, the line %s" % (what, text_hex, u, v, at))


def main():
    rows = [ln.rstrip("\n").split("|") for ln in open(TABLE) if not ln.startswith("#")]
    rows = [r for r in rows if MODE is None or r[0] == MODE]
    rows = [r for k, r in enumerate(rows) if PART is None or k % 2 == PART]
    rows = orvcheck.sample(rows)
    for n, (mode, xs, ys, exact) in enumerate(rows):
        run_case(n, mode, xs.split(","), ys.split(","), exact.split())
    shutil.rmtree(TMP, ignore_errors=True)
    print("%d cases, %d failures" % (len(rows), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
