#!/usr/bin/env python3
"""LinearReg tTest's result screen and its COPY by keys, in both input forms
(SETUP byte 83), on small x, years and time stamps and on a line close to
r = 1, at x near 1E5, 1E6 and 1.5E10 (tests/data/stat/linreg_copy.csv,
tools/ref/gen_line_models.py): the screen shows t, a and b rounded for
display from the exact values, and COPY into Y1 stores b, "X", the plus
token and a in full: no character of the screen's x10 form, and the line
within 1E-9 of the y spread of the exact one at every data x (or of a's
15th digit, where the line cancels to y far smaller than a).

usage: check_linreg_copy.py ORVANTIS-PROBE TABLE [MODE] (only the rows of
that input form)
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
    got = orvcheck.values_at_x(PROBE, raw[:raw.index(0)].hex() if 0 in raw else raw.hex(), x)
    a, b = Decimal(want[1]), Decimal(want[2])
    # b X + a holds no more than a's 15 digits where it cancels to small y
    most = max((max(Decimal(v) for v in y) - min(Decimal(v) for v in y)) * Decimal("1E-9"), abs(a) * Decimal("1E-14"))
    for u, v in zip(x, got):
        line = a + b * Decimal(u)
        check(v is not None and abs(v - line) <= most, "%s: Y1 %r at X %s gives %s, the line %s" % (name, stored, u, v, line))


def main():
    rows = [ln.rstrip("\n").split("|") for ln in open(TABLE) if not ln.startswith("#")]
    rows = [r for r in rows if MODE is None or r[0] == MODE]
    for n, (mode, xs, ys, exact) in enumerate(rows):
        run_case(n, mode, xs.split(","), ys.split(","), exact.split())
    shutil.rmtree(TMP, ignore_errors=True)
    print("%d cases, %d failures" % (len(rows), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
