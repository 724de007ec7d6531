#!/usr/bin/env python3
"""G-Solv far from 0, where the stored X keeps few digits below the
columns: MAX and MIN of A sin(B(X-O)+P)+C on windows around O (1987.5 to
1E6, 1E-7 to 1E-2 of O wide, 3-8 periods, a quarter reversed) against a
model at 40 digits and against the twin centred at 0; poles there are no
extremum; V tips a little above the axis there are no root, a tip on it
is. The answers are read with `eval "X"` and `eval "Y"` after 0, 1, ...
RIGHT, each window's walks in one probe call.

usage: graph_offset_check.py ORVANTIS-PROBE [GROUP...]"""
import concurrent.futures
import math
import os
import random
import sys
from fractions import Fraction

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graph_run import check  # noqa: E402
import graph_solutions_check as gs  # noqa: E402
import solution_model as sm  # noqa: E402
from orvcheck import sample  # noqa: E402

ROOT, MAX, MIN, INTSECT = gs.ROOT, gs.MAX, gs.MIN, gs.INTSECT


def walks(probe, funcs, window, cases):
    """cases: (name, code, expected answers or None for " Not Found");
    window: the two texts typed, in screen order. Per case the (X, Y)
    found, X and Y as 40-digit values."""
    ops = ['func %d "%s"' % (n + 1, t) for n, t in enumerate(funcs)]
    ops += ['eval "%s->Xmin"' % window[0], 'eval "%s->Xmax"' % window[1], "screen-open"]
    keys, plan = [], []
    for name, code, count in cases:
        steps = count + 1 if count else 0
        more, k = gs.walk_ops(code, steps)
        ops += more
        keys += k
        plan.append((name, steps))
    r = gs.Run(probe, *ops, keys=" ".join(keys))
    check(r.results[len(funcs) + 2] == "0", "%s: screen-open %s" % (funcs, r.results[:len(funcs) + 3]))
    what = "%s on %s" % (" / ".join(funcs), window)
    return [gs.distinct(pairs, "%s: %s" % (what, name)) for (name, _), pairs in zip(plan, gs.read_walks(r, plan))]


def decimal(q, places):
    """The fraction q rounded to `places` decimals, as typed."""
    q = round(Fraction(q) * 10 ** places)
    sign, q = ("-" if q < 0 else ""), abs(q)
    whole, rest = divmod(q, 10 ** places)
    return sign + str(whole) + ("." + str(rest).rjust(places, "0").rstrip("0") if rest else "")


# ---- extrema -------------------------------------------------------------------------


class Wave:
    """A sin(B(X-O)+P)+C, its window (lo, hi as typed, screen order) and
    the twin centred at 0 on the window moved by -O."""

    def __init__(self, a, b, o, p, c, lo, hi):
        self.texts = [a, b, o, p, c]
        self.a, self.b, self.o, self.p, self.c = (mp.mpf(v) for v in (a, b, o, p, c))
        self.window = (lo, hi)
        self.twin_window = tuple(decimal(Fraction(v) - Fraction(o), 14) for v in (lo, hi))

    def text(self, centred):
        a, b, o, p, c = self.texts
        inner = "%sX" % b if centred else "%s(X-%s)" % (b, o)
        tail = ("+" + p if not p.startswith("-") else p) if Fraction(p) else ""
        return "%ssin (%s%s)%s" % (a, inner, tail, "+" + c if not c.startswith("-") else c)

    def f(self, centred):
        shift = 0 if centred else self.o
        return lambda x: self.a * mp.sin(self.b * (x - shift) + self.p) + self.c


def seeded_wave(rng):
    o = rng.choice(["1987.5", "54321", "2000", "1000000", "%d" % rng.randint(2000, 999999),
                    "%.1f" % rng.uniform(2000, 99999)])
    width = Fraction("%.2g" % (float(o) * 10 ** -rng.uniform(2, 7)))
    periods = rng.uniform(3, 8)
    b = "%.3g" % (2 * math.pi * periods / float(width))
    b = format(float(b), "f").rstrip("0").rstrip(".") if "e" not in b else "%d" % round(float(b))
    a, p, c = ("%g" % (rng.randint(5, 30) / 10), "%g" % (rng.randint(-10, 10) / 10),
               "%g" % (rng.randint(-20, 20) / 10))
    u = Fraction(rng.randint(30, 70), 100)
    places = max(0, 11 - int(math.floor(math.log10(float(o)))))
    lo, hi = (decimal(Fraction(o) - u * width, places), decimal(Fraction(o) + (1 - u) * width, places))
    if rng.random() < 0.25:
        lo, hi = hi, lo
    return Wave(a, b, o, p, c, lo, hi)


# The waves that gave " Not Found" or missed extrema, found centred, and
# windows 1E-2 and 1E-7 of 1E6 wide.
KNOWN_WAVES = [Wave("1", "137", "2000", "0", "0", "1999.937", "2000.063"),
               Wave("1", "40.3", "1987.5", "0.3", "0.999", "1986.87", "1988.13"),
               Wave("1", "4.27", "54321", "0.3", "0", "54314.7", "54327.3"),
               Wave("0.9", "0.00271", "1000000", "0.4", "1.1", "1004100", "994100"),
               Wave("2", "314", "1000000", "0", "0", "999999.95", "1000000.05")]


def check_extrema(found, model, window, maximum, what):
    """Every extremum 2.5 columns from an end found within a quarter
    column, nothing else, Y the graph at X and no worse than at the best
    15-digit X: the answers near the kept ones."""
    answers = sm.extrema(model, window, maximum)
    keep, loose = sm.kept(answers, model, window)
    width = sm.column_width(window)
    xs = [x for x, _ in found]
    check(xs == sorted(xs, reverse=window[0] > window[1]), "%s: not in screen order: %s" % (what, xs))
    pairs = []
    for a in keep:
        near = [(x, y) for x, y in found if abs(x - a.x) <= width / 4]
        check(near, "%s: %r not found in %s" % (what, a, [mp.nstr(x, 16) for x in xs]))
        x, y = near[0]
        best = model.f(mp.mpf(mp.nstr(a.x, 15)))
        worse = best - y if maximum else y - best
        check(worse <= mp.mpf("1e-10") * max(1, abs(best)),
              "%s: Y %s at %s, %s at the best 15-digit X" % (what, mp.nstr(y, 16), mp.nstr(x, 16), mp.nstr(best, 16)))
        pairs.append((a, x, y))
    for x, y in found:
        check(any(abs(x - a.x) <= width / 4 for a in keep) or any(abs(x - a.x) < 2.5 * width for a in loose),
              "%s: %s is no answer (%s)" % (what, mp.nstr(x, 16), answers))
        want = model.f(x)
        check(abs(y - want) <= mp.mpf("1e-10") * max(1, abs(want)),
              "%s: Y %s at %s, want %s" % (what, mp.nstr(y, 16), mp.nstr(x, 16), mp.nstr(want, 16)))
    return pairs


def wave_extrema(probe, wave, twins=True):
    """MAX and MIN of the wave and of its twin: each against the model, the
    twin's answers the wave's moved by -O. Without twins the wave alone: on
    a steep top far from 0 the best 15-digit X may leave Y further from the
    top than the twin's."""
    out = {}
    for centred in (False, True) if twins else (False,):
        window = wave.twin_window if centred else wave.window
        model = sm.Model(wave.f(centred))
        mw = tuple(mp.mpf(v) for v in window)
        counts = [len(sm.extrema(model, mw, maximum)) for maximum in (True, False)]
        found = walks(probe, [wave.text(centred)], window, [("MAX", MAX, counts[0]), ("MIN", MIN, counts[1])])
        for maximum, answers in zip((True, False), found):
            what = "%s on %s: %s" % (wave.text(centred), window, "MAX" if maximum else "MIN")
            out[centred, maximum] = check_extrema(answers, model, mw, maximum, what)
    if not twins:
        return
    width = sm.column_width(tuple(mp.mpf(v) for v in wave.window))
    for maximum in (True, False):
        for a, x, y in out[False, maximum]:
            twin = min(out[True, maximum], key=lambda t: abs(t[0].x - (a.x - wave.o)), default=None)
            if twin is None or abs(twin[0].x - (a.x - wave.o)) > width / 4:
                continue  # the twin keeps it loose (near an end) or lacks it: its own check said so
            what = "%s %s: %s, twin %s" % (wave.text(False), "MAX" if maximum else "MIN", mp.nstr(x, 16),
                                           mp.nstr(twin[1], 16))
            check(abs(x - wave.o - twin[1]) <= width / 4, what)
            check(abs(y - twin[2]) <= mp.mpf("1e-10") * max(1, abs(y)), what + ": Y %s, %s" % (y, twin[2]))


def narrow_wave(rng, o, width):
    """A seeded wave on a window `width` wide about O, 3-8 periods."""
    b = "%d" % round(2 * math.pi * rng.uniform(3, 8) / float(width))
    a, p, c = ("%g" % (rng.randint(5, 30) / 10), "%g" % (rng.randint(-10, 10) / 10),
               "%g" % (rng.randint(-20, 20) / 10))
    u = Fraction(rng.randint(30, 70), 100)
    lo, hi = decimal(Fraction(o) - u * width, 12), decimal(Fraction(o) + (1 - u) * width, 12)
    return Wave(a, b, o, p, c, *((hi, lo) if rng.random() < 0.5 else (lo, hi)))


def narrow_waves():
    """Windows 1.26E-2 to 1.26E-4 wide at 54321 and 1E6, where a steep top
    leaves few stored X: the issue's wave first."""
    rng = random.Random(2043)
    waves = [Wave("1", "376000", "1000000", "-1.1", "0.999", "999999.999937", "1000000.000063")]
    for o in ("54321", "1000000"):
        for width in ("0.0126", "0.00126", "0.000126"):
            waves.append(narrow_wave(rng, o, Fraction(width)))
    return waves


def seeded_waves():
    rng = random.Random(2041)
    return [seeded_wave(rng) for _ in range(12)]


def run_waves(probe, waves, twins=True):
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for future in [pool.submit(wave_extrema, probe, w, twins) for w in sample(waves)]:
            future.result()


def extrema(probe):
    run_waves(probe, KNOWN_WAVES)


def extrema_seeded(probe):
    run_waves(probe, seeded_waves()[:6])


def extrema_seeded_more(probe):
    run_waves(probe, seeded_waves()[6:])


def seeded_pole(rng):
    """1/(k(X-O)+c) or its square, minus 3, its pole inside a window 1E-7
    to 1E-2 of O wide."""
    o = rng.choice(["2000", "1987.5", "54321", "1000000", "362019"])
    width = Fraction("%.2g" % (float(o) * 10 ** -rng.uniform(2, 7)))
    k, c = Fraction("%.2g" % (100 / float(width))), Fraction(rng.randint(-99, 99), 100)
    u = Fraction(rng.randint(20, 80), 100)
    places = max(0, 12 - len(o.split(".")[0]))
    pole = Fraction(o) - c / k
    window = (decimal(pole - u * width, places), decimal(pole + (1 - u) * width, places))
    text = "1/((%s(X-%s))%+g)%s-3" % (decimal(k, 6), o, float(c), "^<2>" if rng.random() < 0.4 else "")
    return text, window if rng.random() < 0.7 else window[::-1]


def poles(probe):
    """A pole between two columns far from 0, and its twin: neither MAX nor
    MIN offers it."""
    jobs = [("1/((100000(X-1000000))+0.79)-30", ("999999.999989", "1000000.000037")),
            ("1/((100000X)+0.79)-30", ("-0.000011", "0.000037")),
            ("1/((100000(X-1000000))+0.79)^<2>", ("999999.999989", "1000000.000037")),
            ("1/((10000000(X-2000))+0.79)-30", ("1999.9999999", "2000.00000037"))]
    rng = random.Random(2042)
    jobs += [seeded_pole(rng) for _ in range(8)]

    def none_offered(text, window):
        for found, name in zip(walks(probe, [text], window, [("MAX", MAX, 0), ("MIN", MIN, 0)]), ("MAX", "MIN")):
            check(found == [], "%s on %s: %s offers %s" % (text, window, name, found))
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for future in [pool.submit(none_offered, *job) for job in sample(jobs)]:
            future.result()


# ---- V tips ------------------------------------------------------------------------------


def tips(probe):
    """A V 0.001 or 0.0001 above the axis near 1E6 and 2000, both window
    orders, ROOT and INTSECT with 0: " Not Found"; on the axis its tip is
    found to the 15th digit, Y 0."""
    near = [("(100000(X-1000000))", ("1000000.000063", "999999.999937"), "1000000.00003913"),
            ("(100000000(X-2000))", ("2000.000000063", "1999.999999937"), "2000.00000003913"),
            ("(100000X)", ("0.000063", "-0.000063"), "0.00003913")]
    jobs = []
    for inner, window, tip in near:
        for lift in ("+0.001", "+0.0001", ""):
            text = "250Abs (%s-3.913)%s" % (inner, lift)
            for w in (window, window[::-1]):
                jobs.append((text, w, tip if not lift else None))
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for future in [pool.submit(tip_job, probe, *job) for job in sample(jobs)]:
            future.result()


def tip_job(probe, text, window, tip):
    found = walks(probe, [text], window, [("ROOT", ROOT, 1 if tip else 0)])
    found += walks(probe, [text, "0"], window, [("INTSECT", INTSECT, 1 if tip else 0)])
    for name, answers in zip(("ROOT", "INTSECT"), found):
        what = "%s on %s: %s" % (text, window, name)
        if tip is None:
            check(answers == [], "%s: a tip above the axis offered: %s" % (what, answers))
            continue
        want = mp.mpf(tip)
        check(len(answers) == 1 and abs(answers[0][0] - want) <= 2 * mp.mpf(10) ** (mp.floor(mp.log10(want)) - 14)
              and answers[0][1] == 0, "%s: %s, want %s" % (what, answers, tip))


def extrema_narrow(probe):
    run_waves(probe, narrow_waves(), twins=False)


GROUPS = {"extrema": extrema, "extrema_seeded": extrema_seeded, "extrema_seeded_more": extrema_seeded_more,
          "extrema_narrow": extrema_narrow,
          "poles": poles, "tips": tips}


if __name__ == "__main__":
    gs.run_groups(GROUPS, "graph offset answers")
