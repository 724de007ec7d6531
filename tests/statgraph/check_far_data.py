#!/usr/bin/env python3
"""Statistical graphs of data that differ only in their last digits (time
stamps in milliseconds, Unix seconds with milliseconds, values near 2026
to the eleventh place) and sine curves at such x, against models in exact
decimals and mpmath:

- classes: histogram and broken-line classes (list 1, with and without a
  frequency list) counted through `sgraph_prepare_bins`, seeded, against
  the classes S + (k - 1)W <= x < S + kW in exact decimals; the list
  editor's road (TRACE over the bars) on the reproducers;
- boxes: the box with outliers through `sgraph_prepare_box_outliers`,
  seeded, against the whisker ends and outlier lists of the box's own
  quartiles; the TRACE of a whisker end;
- sine: the SinReg model a sin(bx + c) + d at far x through
  `sgraph_regression_value`, seeded, and Y-CAL of a fit on the graph
  screen, against mpmath.

usage: check_far_data.py ORVANTIS-PROBE classes|boxes|sine
"""
import os
import random
import re
import sys
import tempfile
from decimal import ROUND_FLOOR, ROUND_HALF_UP, Decimal, getcontext

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures, stored_real  # noqa: E402

PROBE, PART = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="orv_fardata_")
ENV = dict(os.environ, ORVANTIS_DOCUMENTS=os.path.join(TMP, "docs"))
getcontext().prec = 60
S = Decimal(1700000000000)
MAX_CLASSES = 126


# ---- the number library's stored form --------------------------------------------
def stored(x):
    """x rounded to 15 significant digits (halves away from zero) and tidied
    as the trailing-digit rounding does: digits 12-15 of 9991 and up carry
    into digit 11, of 0009 and below are cleared."""
    x = Decimal(x)
    if x == 0:
        return x
    quantum = Decimal(1).scaleb(x.adjusted() - 14)
    x = x.quantize(quantum, ROUND_HALF_UP)
    tail = int((abs(x) / quantum) % 10000)
    if tail >= 9991 or tail <= 9:
        step = quantum * 10000
        x = (x / step).to_integral_value(ROUND_HALF_UP if tail >= 9991 else ROUND_FLOOR) * step \
            if x > 0 else -((-x) / step).to_integral_value(ROUND_HALF_UP if tail >= 9991 else ROUND_FLOOR) * step
    return x.normalize()


def real_of(text):
    """The value after `value=` in a probe line (24 hex digits) as a Decimal,
    or None for an error value."""
    m = re.search(r"value=([0-9a-fA-F]{24})", text)
    if not m:
        return None
    h = m.group(1)
    if h[:2].lower() == "f0" and h[2:4] != "00":
        return None
    return stored_real(h)


SETTING_UP = ("var_reset_all", "var_list_delete", "var_list_create", "var_list_store_element")


def mem(ops):
    """The answers of the calls under test in one probe run, the setting up
    left out."""
    r = orvcheck.run([PROBE, "mem", "--set", "46=1", "--set", "92=0", "var_reset_all"] + ops, text=True, env=ENV,
                     timeout=120)
    check(r.returncode == 0, "mem ran: " + r.stderr[-300:])
    return [line for line in r.stdout.splitlines() if " -> " in line and line.split()[0] not in SETTING_UP]


def list_ops(n, values):
    ops = ["var_list_delete 1 %d" % n, "var_list_create 1 %d %d" % (n, len(values))]
    ops += ["var_list_store_element 1 %d %d R %s" % (n, i, v) for i, v in enumerate(values, 1)]
    return ops


def cond(kind, xlist, freq=0):
    return "".join("%02x%02x" % (w & 255, w >> 8) for w in (1, kind, xlist, 0, freq, 0, 0))


def read_list_ops(number, count):
    return ["var_list_dim 255 %d" % number] + ["sgraph_list_element 255 %d %d" % (number, i)
                                               for i in range(1, count + 1)]


def take_list(lines, count):
    """The elements that read_list_ops(count) printed, as Decimals."""
    dim = int(next(lines).split("-> ")[1].split()[0])
    values = [real_of(next(lines)) for _ in range(count)]
    return values[:dim]


# ---- histograms ----------------------------------------------------------------
def default_classes(values):
    """Start = Intg of the minimum, Width = (maximum - Start) / 9 to four
    significant digits (0 read as 1)."""
    start = min(values).to_integral_value(ROUND_FLOOR)
    width = (max(values) - start) / 9
    if width:
        width = width.quantize(Decimal(1).scaleb(width.adjusted() - 3), ROUND_HALF_UP)
    return start, width.normalize() if width else Decimal(1)


def class_model(values, freqs, start, width):
    """Left edges and frequencies: class k holds S + (k - 1)W <= x < S + kW,
    each edge S + kW stored; the last class the first whose left edge is at
    or past the largest value. None for more than 126 classes."""
    edges, counts = [start], []
    largest = max(values)
    k = 1
    while True:
        left, right = edges[-1], stored(start + k * width)
        counts.append(sum(f for x, f in zip(values, freqs) if left <= x < right))
        if not largest > left:
            return edges, counts
        if k + 1 > MAX_CLASSES:
            return None
        edges.append(right)
        k += 1


def stamp_sets(rng):
    """(name, values, frequencies or None) of the seeded families."""
    sets = []
    for i in range(8):
        base = S + rng.randrange(0, 10 ** 10)
        n = rng.randrange(4, 25)
        span = rng.choice((9, 20, 57, 300, 1000))
        sets.append(("ms stamps", [base + rng.randrange(0, span + 1) for _ in range(n)], None))
    for i in range(6):
        base = Decimal(1700000000) + rng.randrange(0, 10 ** 8)
        n = rng.randrange(4, 25)
        sets.append(("seconds with ms", [base + Decimal(rng.randrange(0, 5000)) / 1000 for _ in range(n)], None))
    for i in range(4):
        base = S + rng.randrange(0, 10 ** 8)
        sets.append(("half-ms stamps", [base + Decimal(rng.randrange(0, 60)) / 2 for _ in range(rng.randrange(4, 20))],
                     None))
    for i in range(3):
        sets.append(("2026 + k/1E11", [Decimal(2026) + Decimal(rng.randrange(0, 300)) / 10 ** 11
                                       for _ in range(rng.randrange(4, 20))], None))
    for i in range(4):
        base = S + rng.randrange(0, 10 ** 9)
        n = rng.randrange(4, 15)
        freqs = [rng.choice((0, 1, 2, 3, rng.randrange(1000, 10000))) for _ in range(n)]
        freqs[0] = max(freqs[0], 1)
        sets.append(("ms stamps, frequencies", [base + rng.randrange(0, 40) for _ in range(n)], freqs))
    # Controls: prices, years, 1E-9 data, negative data, all equal.
    sets.append(("prices", [Decimal(rng.randrange(100, 9999)) / 100 for _ in range(12)], None))
    sets.append(("years", [Decimal(rng.randrange(1950, 2030)) for _ in range(12)], None))
    sets.append(("1E-9 data", [Decimal(rng.randrange(1, 90)) / 10 ** 9 for _ in range(12)], None))
    sets.append(("negative stamps", [-S - rng.randrange(0, 30) for _ in range(9)], None))
    sets.append(("all equal", [S + 7] * 5, None))
    return sets


FIXED_SETS = [
    # The reproducers: S + 5 in [S + 4.44, S + 5.56) with the default
    # Width 1.111; nine classes of 2-steps, each value in its own class.
    ("S, S+5, S+10", [S, S + 5, S + 10], None),
    ("S, S+2, S+4, S+6", [S, S + 2, S + 4, S + 6], None),
    # A value equal to an edge digit for digit counts in the next class.
    ("edge values", [S, S + Decimal("1.111"), S + Decimal("2.222"), S + 10], None),
    ("frequencies 0 and 9999", [S, S + 3, S + 5, S + 9], [9999, 0, 1000, 1]),
]


def class_cases(rng):
    cases = []
    for name, values, freqs in FIXED_SETS + stamp_sets(rng):
        start, width = default_classes(values)
        cases.append((name, values, freqs, start, width))
    # Classes too narrow for the data: 69, as for any data.
    cases.append(("Width 1E-9", [S, S + 1], None, S, Decimal("1E-9")))
    cases.append(("Width 0", [S, S + 1], None, S, Decimal(0)))
    cases.append(("126 classes", [S, S + 125], None, S, Decimal(1)))
    cases.append(("127 classes", [S, S + 126], None, S, Decimal(1)))
    # Integer data moved from 2000 to 1.7E12 keep their frequencies, where
    # the edges S + kW need no more places than 1.7E12 leaves them (two):
    # an edge such as S + 26.001 is stored as S + 26.00, to 15 digits.
    for i in range(4):
        span = 9 * rng.choice((1, 2, 3, 5))
        offsets = [0, span] + [rng.randrange(0, span + 1) for _ in range(rng.randrange(3, 13))]
        for base in (Decimal(2000), S):
            values = [base + o for o in offsets]
            cases.append(("moved to %s" % base, values, None) + default_classes(values))
    return cases


def run_classes(cases):
    """All cases in one probe run: list 1 (and 2, the frequencies) made
    afresh, the classes built into slot 1 and read back."""
    ops = []
    for _, values, freqs, start, width in cases:
        ops += list_ops(1, [str(v) for v in values])
        if freqs:
            ops += list_ops(2, [str(f) for f in freqs])
        kind = 8 if len(ops) % 2 else 4
        ops.append("sgraph_prepare_bins 1 %s null R %s R %s" % (cond(kind, 1, 2 if freqs else 0), start, width))
        ops += read_list_ops(10, MAX_CLASSES) + read_list_ops(11, MAX_CLASSES)
    lines = iter(mem(ops))
    results = []
    for _ in cases:
        code = int(next(lines).split("-> ")[1].split()[0])
        edges, counts = take_list(lines, MAX_CLASSES), take_list(lines, MAX_CLASSES)
        results.append((code, edges, counts))
    return results


def classes():
    rng = random.Random(20260270)
    cases = class_cases(rng)
    wrong = 0
    moved = {}
    for (name, values, freqs, start, width), (code, edges, counts) in zip(cases, run_classes(cases)):
        freqs = freqs or [1] * len(values)
        want = class_model(values, freqs, start, width)
        what = "%s %s (S %s, W %s)" % (name, [str(v) for v in values], start, width)
        if want is None:
            check(code == 69, "%s: 69 for more than 126 classes, got %d" % (what, code))
            continue
        ok = code == 0 and edges == want[0] and counts == want[1]
        wrong += not ok
        check(ok, "%s: got %d %s %s, the model %s %s" % (what, code, [str(e) for e in edges], counts,
                                                           [str(e) for e in want[0]], want[1]))
        check(sum(counts) == sum(freqs), "%s: the frequencies sum to %s" % (what, sum(freqs)))
        if name.startswith("moved to"):
            moved.setdefault(name, []).append(counts)
    check(moved["moved to 2000"] == moved["moved to %s" % S], "integer data keep their frequencies at 1.7E12")
    road()


def trace_values(keys, data, slot="1=1,4,1,0,0"):
    """`scene sgraph 5` on list 1 = data: the texts the trace drew after X=
    and f=, in order."""
    docs, trace = os.path.join(TMP, "road_docs"), os.path.join(TMP, "road.trace")
    r = orvcheck.run([PROBE, "scene", "sgraph", "5", "--lang", "0", "--slot", slot, "--list", "1=" + data,
                      "--keys", keys, "--documents", docs, "--clock", "virtual", "--timeout", "60", "--trace", trace],
                     text=True)
    check(r.returncode == 0, "scene ran: " + r.stderr[-300:])
    texts = [m.group(1) for m in (re.match(r'^TEXT x=\d+ y=\d+ \w+ "(.*)"$', line.rstrip("\n"))
                                  for line in open(trace, encoding="utf-8")) if m]
    return texts, r.stdout


def road():
    """The list editor's road: the default classes confirmed with EXE, then
    TRACE; each RIGHT moves a class on. S + 5 stands in its own class,
    [S + 4.44, S + 5.56): f=1 at the fifth bar, 0 at the sixth, Hist and
    Broken alike."""
    data = "1700000000000,1700000000005,1700000000010"
    for slot in ("1=1,4,1,0,0", "1=1,8,1,0,0"):
        for rights, want in ((4, "1"), (5, "0")):
            texts, _ = trace_values("EXE SHIFT F1" + " RIGHT" * rights, data, slot)
            shown = [texts[i + 1] for i, t in enumerate(texts[:-1]) if t == "f="]
            check(shown[-1:] == [want], "%s, %d RIGHT: f=%s, want f=%s" % (slot, rights, shown[-1:], want))


# ---- boxes --------------------------------------------------------------------
def quartiles(data):
    """Q1 and Q3 by the Std rule: medians of the lower and upper halves."""
    x = sorted(data)
    n = len(x)
    if n < 4:
        return x[0], x[min(n, 3) - 1] if n > 1 else x[0]
    h = n // 2

    def median(part):
        m = len(part)
        return part[m // 2] if m % 2 else stored((part[m // 2 - 1] + part[m // 2]) / 2)

    return median(x[:h]), median(x[n - h:])


def box_model(data):
    lo, hi = min(data), max(data)
    q1, q3 = quartiles(data)
    k = stored(Decimal("1.5") * (q1 - q3))
    lower, upper = stored(q1 + k), stored(q3 - k)
    low_end = lo if lo >= lower else min([x for x in data if lower <= x <= q1] + [q1])
    high_end = hi if upper >= hi else max([x for x in data if q3 <= x <= upper] + [q3])
    below = sorted({x for x in data if lo < x < lower})
    above = sorted({x for x in data if upper < x < hi})
    k2 = stored(Decimal("1.5") * (q3 - q1))
    sides = [int(lo < stored(q1 - k2)), int(hi > stored(q3 + k2))]
    return (low_end, q1, q3, high_end), below, above, sides


def box_sets(rng):
    sets = [("S - 60, S + k/2", [S - 60] + [S + Decimal(k) / 2 for k in range(41)]),
            ("S, S+0.5, S+0.8, S+200..229",
             [S, S + Decimal("0.5"), S + Decimal("0.8")] + [S + 200 + k for k in range(30)]),
            ("2000, 2000.5, 2000.8, 2200..2229", [Decimal(2000), Decimal("2000.5"), Decimal("2000.8")]
             + [Decimal(2200 + k) for k in range(30)])]
    for i in range(10):
        base = S + rng.randrange(0, 10 ** 9)
        scale = rng.choice((Decimal(1), Decimal("0.5"), Decimal("0.001") * 1000))
        body = [base + rng.randrange(0, 40) * scale for _ in range(rng.randrange(8, 30))]
        far = [base + rng.choice((-1, 1)) * rng.randrange(60, 400) for _ in range(rng.randrange(0, 4))]
        sets.append(("ms stamps %d" % i, body + far))
    for i in range(6):
        base = Decimal(1700000000) + rng.randrange(0, 10 ** 8)
        body = [base + Decimal(rng.randrange(0, 2000)) / 1000 for _ in range(rng.randrange(8, 30))]
        far = [base + Decimal(rng.choice((-1, 1)) * rng.randrange(4000, 9000)) / 1000
               for _ in range(rng.randrange(1, 4))]
        sets.append(("seconds with ms %d" % i, body + far))
    for i in range(3):
        body = [Decimal(rng.randrange(1900, 2100)) / 100 for _ in range(rng.randrange(8, 30))]
        sets.append(("prices %d" % i, body + [Decimal("99.99")]))
    return sets


def boxes():
    rng = random.Random(20260271)
    sets = box_sets(rng)
    ops = []
    for _, data in sets:
        ops += list_ops(1, [str(v) for v in data])
        ops.append("sgraph_prepare_box_outliers 1 %s" % cond(6, 1))
        ops += read_list_ops(10, 7) + read_list_ops(11, 40) + read_list_ops(12, 40)
        ops += ["sgraph_box_has_outliers 1 0", "sgraph_box_has_outliers 1 1"]
    lines = iter(mem(ops))
    for name, data in sets:
        code = int(next(lines).split("-> ")[1].split()[0])
        seven, below, above = take_list(lines, 7), take_list(lines, 40), take_list(lines, 40)
        sides = [int(next(lines).split("-> ")[1].split()[0]) for _ in range(2)]
        ends, want_below, want_above, want_sides = box_model(data)
        got_ends = (seven[1], seven[2], seven[4], seven[5]) if len(seven) == 7 else None
        check(code == 0 and got_ends == ends, "%s: whisker ends and quartiles %s, the model %s" % (
            name, got_ends and [str(v) for v in got_ends], [str(v) for v in ends]))
        check(below == want_below and above == want_above, "%s: outliers %s %s, the model %s %s" % (
            name, [str(v) for v in below], [str(v) for v in above], [str(v) for v in want_below],
            [str(v) for v in want_above]))
        check(sides == want_sides, "%s: outlier sides %s, the model %s" % (name, sides, want_sides))
    # The TRACE of the lower whisker end stores X = S (the first data value
    # inside the fence, not S + 5 right of Q1).
    data = ",".join(["1699999999940"] + [str(S + Decimal(k) / 2) for k in range(41)])
    _, out = trace_values("SHIFT F1 RIGHT EXIT", data, "1=1,6,1,0,0")
    stored_x = [real_of(line) for line in out.splitlines() if line.startswith("letter X")]
    check(stored_x == [S], "the traced lower whisker end stores X = %s, got %s" % (S, stored_x))


# ---- sine models ----------------------------------------------------------------
def sine_cases(rng):
    """(family, x, a, b, c, d): b from a period the data resolve, c in
    (-pi, pi], each a stored value."""
    import mpmath
    mpmath.mp.dps = 50
    cases = []
    families = (("Unix seconds", lambda: Decimal(1700000000 + rng.randrange(0, 10 ** 8)), (20, 5000)),
                ("seconds with ms", lambda: Decimal(1700000000 + rng.randrange(0, 10 ** 8)) + Decimal(
                    rng.randrange(0, 1000)) / 1000, (2, 500)),
                ("ms stamps", lambda: S + rng.randrange(0, 10 ** 10), (20, 50000)),
                ("small x", lambda: Decimal(rng.randrange(1, 400)) / 4, (2, 50)),
                ("years", lambda: Decimal(rng.randrange(1950, 2030)), (3, 40)))
    for family, x_of, (shortest, longest) in families:
        for _ in range(24):
            period = mpmath.mpf(rng.uniform(shortest, longest))
            b = stored(Decimal(str(2 * mpmath.pi / period)))
            c = stored(Decimal(rng.uniform(-3.14, 3.14)).quantize(Decimal("1e-14")))
            a = stored(Decimal(rng.randrange(100, 10000)) / 100)
            d = stored(Decimal(rng.randrange(-5000, 5000)) / 100)
            cases.append((family, x_of(), a, b, c, d))
    return cases


def sine_model(x, a, b, c, d):
    import mpmath
    mpmath.mp.dps = 50
    m = lambda v: mpmath.mpf(str(v))  # noqa: E731
    return m(a) * mpmath.sin(m(b) * m(x) + m(c)) + m(d)


def ten_digits(v):
    v = Decimal(str(v))
    return v.quantize(Decimal(1).scaleb(v.adjusted() - 9), ROUND_HALF_UP) if v else v


def sine():
    rng = random.Random(20260272)
    cases = sine_cases(rng)
    ops = ["sgraph_regression_value 17 R %s R %s R %s R %s R %s R 0" % (x, a, b, c, d) for _, x, a, b, c, d in cases]
    lines = mem(ops)
    for (family, x, a, b, c, d), line in zip(cases, lines):
        got, want = real_of(line), sine_model(x, a, b, c, d)
        what = "%s: %s sin(%s x + %s) + %s at %s" % (family, a, b, c, d, x)
        if got is None:
            check(False, what + ": an error value, the model %s" % want)
            continue
        # To the digits Y-CAL shows, and within a unit of the 13th place.
        off = abs(Decimal(str(want)) - got)
        check(off <= Decimal("1e-12") * (abs(a) + abs(d)), "%s: got %s, the model %s" % (what, got, want))
        check(ten_digits(got) == ten_digits(want) or off * 10 ** 12 >= abs(got).scaleb(-9),
              "%s: shows %s, the model %s" % (what, ten_digits(got), ten_digits(want)))
    # b x past what the exact reduction holds: an error, not wrong digits.
    far = mem(["sgraph_regression_value 17 R 1E20 R 1 R 0.5 R 0 R 0 R 0"])
    check(far and real_of(far[0]) is None, "b x of 5E19: an error value, got %s" % far)
    ycal()


def ycal():
    """Y-CAL at X = 10 past the first x of a fit, at 1.7E9 and 1.7E12: the
    value of the stored coefficients (the fit's STAT0 as the graph screen
    computes it), shown and stored in Y."""
    ys = "12.5,17.25,19,31.5,33,41.25,40,52.5,55"
    for base in (1700000000, 1700000000000):
        xs = [str(base + k) for k in (1, 3, 4, 7, 9, 12, 15, 18, 20)]
        x = str(base + 10)
        fit = mem(list_ops(1, xs) + list_ops(2, ys.split(","))
                  + ["sgraph_calc_regression_graph 110000000000010002000000"]
                  + ["sgraph_list_element 255 0 %d" % i for i in range(1, 5)])
        coefficients = [real_of(line) for line in fit[1:]]
        if len(coefficients) != 4 or None in coefficients:
            check(False, "%d: the fit's coefficients %s" % (base, fit))
            continue
        want = sine_model(Decimal(x), *coefficients)
        keys = "CODE:30245 " + " ".join(x) + " EXE EXIT EXIT"
        docs, trace = os.path.join(TMP, "ycal_docs"), os.path.join(TMP, "ycal.trace")
        r = orvcheck.run([PROBE, "scene", "sgraph", "5", "--lang", "0", "--slot", "1=1,17,1,2,0", "--list",
                          "1=" + ",".join(xs), "--list", "2=" + ys, "--keys", keys, "--documents", docs, "--clock",
                          "virtual", "--timeout", "60", "--trace", trace], text=True)
        check(r.returncode == 0, "scene ran: " + r.stderr[-300:])
        texts = [m.group(1) for m in (re.match(r'^TEXT x=\d+ y=\d+ \w+ "(.*)"$', line.rstrip("\n"))
                                      for line in open(trace, encoding="utf-8")) if m]
        shown = [texts[i + 1] for i, t in enumerate(texts[:-1]) if t == "Y="]
        check(shown[-1:] == [str(ten_digits(want))],
              "%d: Y-CAL at %s shows %s, the model %s" % (base, x, shown[-1:], want))
        stored_y = [real_of(line) for line in r.stdout.splitlines() if line.startswith("letter Y")]
        check(len(stored_y) == 1 and stored_y[0] is not None
              and abs(stored_y[0] - Decimal(str(want))) < Decimal("1e-11"),
              "%d: Y stored %s, the model %s" % (base, stored_y, want))


PARTS = {"classes": classes, "boxes": boxes, "sine": sine}

if __name__ == "__main__":
    import shutil
    try:
        PARTS[PART]()
    finally:
        shutil.rmtree(TMP, ignore_errors=True)
    print("%d failure(s)" % len(failures))
    sys.exit(1 if failures else 0)
