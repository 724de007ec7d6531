#!/usr/bin/env python3
"""Ans in a notebook line keeps the exact form of the result it names. The
model: a line using Ans equals, in value and in form (the `F:`/`S:`/`P:`
text or the plain value, and the display text), the same line with Ans
written out as the previous line in brackets; values are checked against
Python fractions (exact for fraction forms, 1E-13 for plain, surd and pi
forms). One table and a seeded run of fractions, under automatic (SETUP byte
95 = 0) and manual simplification (95 = 1) and in complex mode, through
`orvantis-probe expr --entry line`; the notes by keys (Simp as the first key
of a line, Ans+1/3) against their written-out lines; a letter and Rnd as
controls.

usage: check_notr_ans_forms.py ORVANTIS-PROBE
"""
import math
import os
import random
import sys
import tempfile
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
import orvcheck  # noqa: E402
from notr_image import item, strips  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_ans_forms_")
SETTINGS = {"auto": ["--set", "95=0"], "manual": ["--set", "95=1"], "complex": ["--set", "95=1", "--set", "42=1"]}
R2, R3, PI = math.sqrt(2), math.sqrt(3), math.pi
# (previous line, line using Ans, its value: a Fraction is exact).
TABLE = [
    ("6frac8", "Ans", Fraction(3, 4)),
    ("6frac8", "Ans>Simp", Fraction(3, 4)),
    ("12frac18", "Ans>Simp", Fraction(2, 3)),
    ("12frac18", "Ans>Simp2", Fraction(2, 3)),
    ("1frac3", "Ans+1frac3", Fraction(2, 3)),
    ("2frac4", "Ans*2", Fraction(1)),
    ("5frac7", "3Ans", Fraction(15, 7)),
    ("1frac1frac2", "Ans+1frac2", Fraction(2)),
    ("(-)7frac9", "Ans-1frac9", Fraction(-8, 9)),
    ("Sqrt8", "Ans", 2 * R2),
    ("Sqrt8", "Ans*Sqrt3", 2 * R2 * R3),
    ("Sqrt12", "Ans+Sqrt3", 3 * R3),
    ("pi/6", "Ans", PI / 6),
    ("pi/6", "Ans+pi/3", PI / 2),
    ("2pi/3", "Ans/2", PI / 3),
    ("1+Sqrt2", "Ans", 1 + R2),
    # The forms at their limits: 99 root 999 is no surd form (plain), the
    # largest pi multiple and the smallest pi fraction.
    ("99Sqrt999", "Ans", 99 * math.sqrt(999)),
    ("999999pi", "Ans", 999999 * PI),
    ("pi/999", "Ans", PI / 999),
    ("0.25", "Ans+1frac4", Fraction(1, 2)),
    ("(1frac2)+3Imaginary", "Ans", complex(0.5, 3)),
    ("6frac8", "Ans+Imaginary", complex(0.75, 1)),
    ("{6frac8,1frac3}", "List Ans+1", [Fraction(7, 4), Fraction(4, 3)]),
]


def number(text):
    """The value of an `expr` number: a Fraction for plain and fraction
    forms, a float for surd and pi forms."""
    if text == "0":
        return Fraction(0)
    kind, _, body = text.partition(":")
    if not body:
        return Fraction(text.replace("E", "e"))
    if kind == "S":
        # Two terms c r R s d: c * sqrt(R) / d.
        value, rest = 0.0, body
        while rest:
            term, rest = rest[:10], rest[10:]
            value += int(term[0:3]) * math.sqrt(int(term[4:7])) / int(term[8:10])
        return value
    sign = -1 if body[0] == "-" else 1
    parts = [int(p) for p in body[1:].split("a")]
    whole, num, den = ([0] * (3 - len(parts)) + parts) if len(parts) > 1 else (parts[0], 0, 1)
    f = sign * (whole + Fraction(num, den))
    return float(f) * PI if kind == "P" else f


def value_of(text):
    """The value of an `expr` value text (R, C or L)."""
    words = text.split()
    if words[0] == "R":
        return number(words[1])
    if words[0] == "C":
        return complex(float(number(words[1])), float(number(words[2])))
    if words[0] == "L":
        return [number(w) for w in words[2:]]
    return None


def close(got, want):
    if isinstance(want, list):
        return isinstance(got, list) and len(got) == len(want) and all(close(g, w) for g, w in zip(got, want))
    if got is None:
        return False
    if isinstance(want, Fraction) and isinstance(got, Fraction) and not isinstance(want, bool):
        return got == want or abs(got - want) <= abs(want) * Fraction(1, 10**13)
    return abs(complex(got) - complex(want)) <= abs(complex(want)) * 1e-13


def results(setting, lines):
    """Each line's `<ret> <value> disp=` through one `expr --entry line` run."""
    r = orvcheck.run([PROBE, "expr", "--entry", "line", *SETTINGS[setting], "--", *lines], text=True)
    check(r.returncode == 0, "%s: exit %d %s" % (setting, r.returncode, r.stderr[-300:]))
    out = []
    for line in r.stdout.splitlines():
        head, _, rest = line.partition(" end=")
        out.append((head, rest.partition(" disp=")[2]))
    check(len(out) == len(lines), "%s: %d answers for %d lines" % (setting, len(out), len(lines)))
    return out


def written_out(previous, line):
    for name in ("List Ans", "Ans"):
        if name in line:
            return line.replace(name, "(%s)" % previous)
    return line


def check_against_model(setting, cases, exact_fractions):
    """cases: (previous, line, value). Runs previous, line and the written-
    out line in order; Ans reads the previous line's strip."""
    lines = []
    for previous, line, _ in cases:
        lines += [previous, line, written_out(previous, line)]
    out = results(setting, lines)
    for k, (previous, line, want) in enumerate(cases):
        if 3 * k + 2 >= len(out):
            break
        (got, shown), (model, model_shown) = out[3 * k + 1], out[3 * k + 2]
        what = "%s: %s then %s" % (setting, previous, line)
        check(got == model and shown == model_shown,
              "%s gives %s %s, written out %s %s" % (what, got, shown, model, model_shown))
        check(got.startswith("1 "), "%s runs: %s" % (what, got))
        value = value_of(got[2:]) if got.startswith("1 ") else None
        check(close(value, want), "%s is %s, expected %s" % (what, value, want))
        if exact_fractions and isinstance(want, Fraction) and " F:" in got:
            check(value == want, "%s is exactly %s: %s" % (what, want, got))


def check_table():
    for setting in SETTINGS:
        check_against_model(setting, TABLE, True)


def check_seeded():
    rng = random.Random(230)
    cases = []
    for _ in range(30):
        a, b, c, d = (rng.randint(1, 99) for _ in range(4))
        cases.append(("%dfrac%d" % (a, b), "Ans+%dfrac%d" % (c, d), Fraction(a, b) + Fraction(c, d)))
        cases.append(("%dfrac%d" % (2 * a, 2 * b), "Ans>Simp", Fraction(a, b)))
    for _ in range(10):
        n, m = rng.choice([2, 3, 5, 6, 7, 8, 12, 18]), rng.randint(2, 9)
        cases.append(("Sqrt%d" % n, "%dAns" % m, m * math.sqrt(n)))
        p, q = rng.randint(1, 9), rng.randint(2, 12)
        cases.append(("%dpi/%d" % (p, q), "Ans+pi", p * PI / q + PI))
    for setting in ("auto", "manual"):
        check_against_model(setting, cases, True)


def notes(setting, keys, name):
    """The last value strip's 12 bytes and the drawn text after the keys."""
    base = os.path.join(TMP, "%s-%s" % (setting, name))
    trace = base + ".trace"
    r = orvcheck.run([PROBE, "scene", "notes", *SETTINGS[setting], "--image", base + ".img", "--documents", base,
                      "--clock", "virtual", "--timeout", "30", "--keys", "CODE:6 " + keys, "--trace", trace],
                     text=True)
    check(r.returncode == 0, "notes %s ran: %s" % (keys, r.stderr[-300:]))
    doc = item(base + ".img", "@ROVUV", "TEXT1") if os.path.exists(base + ".img") else None
    values = [data[:12] for kind, _, data in strips(doc)[1] if kind & 0xBF == 0x04] if doc else []
    with open(trace, encoding="utf-8", errors="replace") as f:
        # Each drawn string, joined: a value is drawn a character at a time.
        drawn = "".join(line.rstrip("\n").split('"', 1)[1][:-1] for line in f if line.startswith("TEXT "))
    return (values[-1] if values else None), drawn


def check_keys():
    # (keys, the same line written out): Simp as the first key of a line
    # writes "Ans>Simp".
    cases = [("6 FRAC 8 EXE OPTN F4 F6 F6 F3 EXE", "6 FRAC 8 RIGHT OPTN F4 F6 F6 F3 EXE"),
             ("1 FRAC 3 EXE ADD 1 FRAC 3 EXE", "1 FRAC 3 RIGHT ADD 1 FRAC 3 EXE")]
    for setting in ("auto", "manual"):
        for k, (keys, model_keys) in enumerate(cases):
            got, trace = notes(setting, keys, "ans%d" % k)
            model, _ = notes(setting, model_keys, "out%d" % k)
            what = "%s: %s" % (setting, keys)
            check("Invalid Type" not in trace, "%s: no error box" % what)
            check("0.6666666667" not in trace, "%s: no decimal drawn" % what)
            check(got is not None and got == model, "%s stores %s, written out %s" % (
                what, got and got.hex(), model and model.hex()))
            check(got is not None and got[0] & 0x0F == 0x0A, "%s keeps a fraction: %s" % (what, got and got.hex()))


def check_letter_and_rnd():
    # A letter keeps its unreduced fraction under manual simplification and
    # Simp works on it; automatic simplification reduces it. Rnd rounds Ans
    # in the form it has, as under automatic simplification.
    want = {"manual": ["1 R F:+6a8", "1 R F:+6a8", "1 R F:+3a4", "1 R F:+6a8", "1 R F:+6a8"],
            "auto": ["1 R F:+3a4"] * 5}
    for setting, values in want.items():
        got = [head for head, _ in results(setting, ["6frac8->A", "A", "A>Simp", "6frac8", "Rnd"])]
        check(got == values, "%s: the letter and Rnd give %s" % (setting, got))


check_table()
check_seeded()
check_keys()
check_letter_and_rnd()
sys.exit(1 if failures else 0)
