#!/usr/bin/env python3
"""The V-Window's scales from outside: one table of values by the roads
that store Xscale and Yscale, against Python's decimal. A value given
whole (a letter, a checked store, a window confirmed unchanged) keeps every
digit, its sign cleared; a typed number keeps the literal reader's tidy.
Seeded windows of values at the tidy's edges, confirmed row by row, come
back byte for byte.

usage: vwin_scales_check.py ORVANTIS-PROBE"""
import os
import random
import re
import sys
import tempfile
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from kept_values import shown_ends, typed_keys  # noqa: E402
from orvcheck import check, failures, real_hex, run, stored_real  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_vscale_")

# Magnitudes at the trailing-digit tidy's edges (digits 12 to 15 0001-0009
# and 9991-9999), cents near 1E12, values near 1E6 and 1E-6, the ends of
# the window's range, and values the tidy leaves as they are.
VALUES = ["1391718876400.07", "2.00000000000003", "0.00000199999999999991", "864367.216589999",
          "266397800829999", "4999.99999999999", "100000000000001", "123456.780000001",
          "0.0000010000000000009", "8.99999999999999E97", "1E-99", "19.99", "2"]
REFUSED = ["9.99999999999999E99", "-9.99999999999999E99", "1E98", "-1E98"]
SIGNED = VALUES + ["-" + v for v in VALUES]
SCALES = {"Xscale": (2, "DOWN DOWN"), "Yscale": (6, "DOWN " * 6)}
# Screen 0 edits "VWIN", screen 2 the right-hand window "VWINR".
WINDOWS = {0: ("VWIN", 1, "vwin_read"), 2: ("VWINR", 0, "vwin_read_right")}
LETTER_B = 66


def probe(*argv):
    d = tempfile.mkdtemp(dir=TMP)
    r = run([PROBE] + list(argv) + ["--documents", d, "--clock", "virtual", "--timeout", "60"], text=True)
    check(r.returncode == 0, "%s: exit %d %s" % (" ".join(argv[:3]), r.returncode, r.stderr[-300:]))
    return r.stdout


def records(out):
    """The reals of every `record=` line, 24 hex digits each."""
    return [[r[k:k + 24] for k in range(0, len(r), 24)] for r in re.findall(r"record=(\w+)", out)]


def differ(got, want):
    """The first pairs that differ, or the two lengths."""
    if len(got) != len(want):
        return "%d answers for %d" % (len(got), len(want))
    return [(n, a, b) for n, (a, b) in enumerate(zip(got, want)) if a != b][:3]


def text_of(hex24):
    return str(stored_real(hex24))


def tidied(text):
    """A typed number as the literal reader stores it: 15 digits, then the
    trailing-digit tidy (9991-9999 in digits 12 to 15 round up at digit
    11; 0001-0009 are dropped)."""
    x = Decimal(text)
    if x == 0:
        return x
    digits = "".join(map(str, abs(x).normalize().as_tuple().digits)).ljust(15, "0")[:15]
    unit = Decimal(1).scaleb(abs(x).adjusted() - 14)
    mantissa = Decimal(digits) * unit
    if 9991 <= int(digits[11:]) <= 9999:
        mantissa = (Decimal(digits[:11]) + 1) * unit * 10000
    elif digits[11:14] == "000":
        mantissa = Decimal(digits[:14]) * unit * 10
    return -mantissa if x < 0 else mantissa


def letter(value):
    return "var_set_letter %d %s%s" % (LETTER_B, real_hex(value), "ff" * 12)


def scale_roads():
    """Every value by every road, a probe run a road: what the slot holds
    against what the road promises."""
    want_whole = {v: real_hex(abs(Decimal(v))) for v in SIGNED}
    for screen, (item, which, read) in WINDOWS.items():
        # The checked store: the absolute value, every digit.
        calls = []
        for v in SIGNED:
            for index, _ in SCALES.values():
                calls += ['vwin_store_checked %d "%s" %d R %s' % (index, item, which, v), read]
        got = records(probe("graph", *calls))
        want = [want_whole[v] for v in SIGNED for _ in SCALES]
        slots = [rec[index] for rec, (index, _) in zip(got, [s for _ in SIGNED for s in SCALES.values()])]
        check(slots == want, "%s checked store: %s" % (item, differ(slots, want)))
        # Out of the window's range: error 16, the slot as it was.
        calls = []
        for v in REFUSED:
            for index, _ in SCALES.values():
                calls += ['vwin_store_checked %d "%s" %d R 7' % (index, item, which),
                          'vwin_store_checked %d "%s" %d R %s' % (index, item, which, v), read]
        out = probe("graph", *calls)
        answers = re.findall(r"^vwin_store_checked -> (\d+)$", out, re.M)[1::2]
        slots = [rec[index] for rec, (index, _) in zip(records(out), [s for _ in REFUSED for s in SCALES.values()])]
        check(answers == ["16"] * len(slots) and slots == [real_hex("7")] * len(answers),
              "%s refused: %s %s" % (item, answers, slots))

        # The letter B typed by ALPHA LOG into each scale row: B's digits.
        for name, (index, down) in SCALES.items():
            calls, keys = [], []
            for v in SIGNED:
                calls += [letter(v), "vwin_editor_open %d" % screen, read]
                keys.append("%s ALPHA LOG EXE EXIT" % down)
            got = [rec[index] for rec in records(probe("graph", *calls, "--keys", " ".join(keys)))]
            want = [want_whole[v] for v in SIGNED]
            check(got == want, "%s %s letter typed: %s" % (item, name, differ(got, want)))

            # A number typed: the literal reader's tidy, its sign cleared.
            calls, keys = [], []
            for v in SIGNED:
                calls += ["vwin_editor_open %d" % screen, read]
                keys.append("%s %s EXE EXIT" % (down, typed_keys(v)))
            got = [rec[index] for rec in records(probe("graph", *calls, "--keys", " ".join(keys)))]
            want = [real_hex(abs(tidied(v))) for v in SIGNED]
            check(got == want, "%s %s typed: %s" % (item, name, differ(got, want)))

    # A negative scale or a T pitch against the T range, met when the
    # window is set up for drawing, is written back negated, every digit.
    calls = []
    for v in VALUES:
        calls += ['vwin_store_checked 7 "VWIN" 1 R 0', 'vwin_store_checked 8 "VWIN" 1 R 10'] + \
                 ['vwin_write_value "VWIN" R -%s %d 1' % (v, k) for k in (2, 6, 9)] + ["vwin_setup 1", "vwin_read"]
    got = [[rec[k] for k in (2, 6, 9)] for rec in records(probe("graph", *calls))]
    want = [[real_hex(v)] * 3 for v in VALUES]
    check(got == want, "negated for drawing: %s" % differ(got, want))

    # B->Xscl and B->Yscl: B's bytes; a negative scale is error 16 and
    # leaves the slot as it was.
    for name, token in (("Xscale", "Xscl"), ("Yscale", "Yscl")):
        index = SCALES[name][0]
        calls = []
        for v in SIGNED:
            calls += ['vwin_store_checked %d "VWIN" 1 R 7' % index, letter(v), 'eval "B->%s"' % token, "vwin_read"]
        out = probe("graph", *calls)
        answers = re.findall(r"^eval -> (.*)$", out, re.M)
        got = [rec[index] for rec in records(out)]
        want = [real_hex(v) if not v.startswith("-") else real_hex("7") for v in SIGNED]
        check(got == want, "B->%s: %s" % (token, differ(got, want)))
        check([a == "E 16" for a in answers] == [v.startswith("-") for v in SIGNED], "B->%s answers: %s" % (token, answers))


# Row by row: the value index of each editor row, Xdot (index 3) apart.
ROWS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]
SCREEN_EDITS = (("RIGHT EXE", lambda v: "RIGHT EXE"),
                ("RIGHT LEFT DEL retyped", lambda v: "RIGHT LEFT DEL %s EXE" % typed_keys(shown_ends(v)[0])))


def edge_value(rng, signed):
    """A value whose digits 12 to 15 sit at the tidy's edges, at a scale
    the rows see: cents near 1E12, near 1E6, near 1E-6, and around 1."""
    tail = "%04d" % rng.choice([rng.randint(1, 9), rng.randint(9991, 9999)])
    digits = str(rng.randint(1, 9)) + "".join(str(rng.randint(0, 9)) for _ in range(10)) + tail
    exponent = rng.choice([12, 11, 6, 5, -6, -7, 0, 1])
    x = (Decimal(digits) * Decimal(1).scaleb(exponent - 14)).normalize()
    return format(-x if signed and rng.random() < 0.5 else x, "f")


def seeded_window(rng):
    """The nine values of a window, min below max, the scales and the T
    pitch positive."""
    xs = sorted((edge_value(rng, True), edge_value(rng, True)), key=Decimal)
    ys = sorted((edge_value(rng, True), edge_value(rng, True)), key=Decimal)
    ts = sorted((edge_value(rng, True), edge_value(rng, True)), key=Decimal)
    return {0: xs[0], 1: xs[1], 2: edge_value(rng, False), 4: ys[0], 5: ys[1], 6: edge_value(rng, False),
            7: ts[0], 8: ts[1], 9: edge_value(rng, False)}


def seed_calls(window, item, which):
    # Xmin and Xmax by the checked store, so that the dots derived from
    # them are the window's own; the rest written as they stand.
    return ['vwin_store_checked %d "%s" %d R %s' % (k, item, which, window[k]) for k in (0, 1)] + \
           ['vwin_write_value "%s" R %s %d %d' % (item, window[k], k, which) for k in window if k > 1]


def seeded_windows(count=16, seed=20261216):
    rng = random.Random(seed)
    windows = [seeded_window(rng) for _ in range(count)]
    for screen, (item, which, read) in WINDOWS.items():
        for what, edit in SCREEN_EDITS:
            calls, keys = [], []
            for w in windows:
                calls += seed_calls(w, item, which) + [read, "vwin_editor_open %d" % screen, read]
                keys.append(" ".join(("DOWN" if k == 3 else edit(w[k])) for k in ROWS) + " EXIT")
            got = records(probe("graph", *calls, "--keys", " ".join(keys)))
            pairs = list(zip(got[0::2], got[1::2]))
            check(len(pairs) == len(windows), "%s %s: %d records" % (item, what, len(got)))
            changed = [(n, k) for n, (a, b) in enumerate(pairs) for k in range(len(a)) if a[k] != b[k]]
            check(not changed, "%s %s: windows and slots changed %s" % (item, what, changed[:6]))
            given = [n for n, (a, _) in enumerate(pairs) if any(a[k] != real_hex(w[k]) for w in [windows[n]]
                                                                for k in w)]
            check(not given, "%s %s: seeds not as written %s" % (item, what, given))


def controls():
    # Xdot confirmed unchanged by RIGHT EXE stores nothing: storing it again
    # would derive Xmax and the other dot anew, their last digits moved.
    rng = random.Random(7)
    window = seeded_window(rng)
    seed = seed_calls(window, "VWIN", 1)
    out = probe("graph", *seed, "vwin_read", "vwin_editor_open 0", "vwin_read", "--keys", "DOWN DOWN DOWN RIGHT EXE EXIT")
    before, edited = records(out)
    check(edited == before, "Xdot RIGHT EXE: %s against %s" % (edited, before))
    # NEG 5 typed into Xscale stores 5; -5->Xscl is error 16.
    out = probe("graph", "vwin_editor_open 0", "vwin_read", 'eval "-5->Xscl"', "--keys", "DOWN DOWN NEG 5 EXE EXIT")
    got = records(out)
    check(got and got[-1][2] == real_hex("5"), "NEG 5 into Xscale: %s" % (got[-1][2] if got else out))
    check("eval -> E 16" in out, "-5->Xscl: %s" % out[-200:])


def main():
    scale_roads()
    seeded_windows()
    controls()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
