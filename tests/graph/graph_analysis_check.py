#!/usr/bin/env python3
"""The G-Solv analyses (ROOT, MAX, MIN, Y-ICEPT, INTSECT, X-CAL), the
points and areas of the integrals, AUTO and PREVIOUS after SQUARE from
outside, against models computed here: known answers and functions drawn
with a seeded generator. Each group of answers is asked in one probe call;
an analysis ends with EXIT, so several follow one another on one screen.

usage: graph_analysis_check.py ORVANTIS-PROBE"""
import concurrent.futures
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graph_run import GraphRun, check  # noqa: E402
from solution_model import bisect  # noqa: E402
from orvcheck import sample  # noqa: E402

OPEN = ["msg_set_language 0", "setup 19 1"]  # radians
ROOT, MAX, MIN, YICEPT, INTSECT, XCAL = 30240, 30241, 30242, 30243, 30244, 30246
INITIAL = (-6.3, 6.3)
STD = (-10.0, 10.0)


class Run(GraphRun):
    def __init__(self, probe, *ops, keys=None, shot=False):
        super().__init__(probe, OPEN, *ops, keys=keys, shot=shot, prefix="orv_graph_analysis_")

    def readouts(self):
        """The values of the "X=" readouts in order, repeats of one point
        drawn again kept once."""
        out = []
        for l in self.texts:
            m = re.match(r'TEXT x=0 y=198 \S+ "X=(.*)"', l)
            if m:
                v = number(m.group(1))
                if not out or out[-1] != v:
                    out.append(v)
        return out


def number(text):
    return float(text.strip().replace("\u2212", "-").replace("\u1d07", "e"))


def typed(v):
    """The keys that type a number."""
    return " ".join({"-": "NEG", ".": "DOT"}.get(c, c) for c in "%g" % v)


def value(result):
    """An `eval` answer ("R 1.5E0") as a float."""
    check(result.startswith("R "), "not a real: %s" % result)
    return float(result[2:])


# ---- the models -------------------------------------------------------------------


def columns(window):
    lo, hi = window
    return [lo + (hi - lo) * k / 378 for k in range(379)]


def golden(f, a, b, maximum):
    g = (math.sqrt(5) - 1) / 2
    sign = -1 if maximum else 1
    c, d = b - g * (b - a), a + g * (b - a)
    for _ in range(200):
        if sign * f(c) < sign * f(d):
            b = d
        else:
            a = c
        c, d = b - g * (b - a), a + g * (b - a)
    return (a + b) / 2


def model_roots(f, window):
    xs = columns(window)
    ys = [f(x) for x in xs]
    roots = []
    for k, (x, y) in enumerate(zip(xs, ys)):
        if y == 0:
            roots.append(x)
        elif k and ys[k - 1] != 0 and (ys[k - 1] > 0) != (y > 0):
            roots.append(bisect(f, xs[k - 1], x))
    return roots


def model_extrema(f, window, maximum):
    xs = columns(window)
    ys = [f(x) for x in xs]
    out = []
    for k in range(1, len(xs) - 1):
        before, here, after = ys[k - 1], ys[k], ys[k + 1]
        turn = before < here >= after if maximum else before > here <= after
        if turn:
            out.append(golden(f, xs[k - 1], xs[k + 1], maximum))
    return out


def random_function(rng):
    """(text, function) of a polynomial with three roots, A sin(BX)+C,
    A cos(BX)+C or A e^(BX)+C."""
    kind = rng.randrange(4)
    if kind == 0:
        a = rng.choice([-1, 1]) * rng.randint(2, 9) / 10
        roots = sorted(rng.sample(range(-50, 51), 3))
        r = [v / 10 for v in roots]
        text = "%g" % a + "".join("(X%+g)" % -v for v in r)
        return text, lambda x: a * (x - r[0]) * (x - r[1]) * (x - r[2])
    a, b, c = rng.randint(5, 30) / 10, rng.randint(5, 20) / 10, rng.randint(-10, 10) / 10
    if kind == 1:
        return "%gsin (%gX)%+g" % (a, b, c), lambda x: a * math.sin(b * x) + c
    if kind == 2:
        return "%gcos (%gX)%+g" % (a, b, c), lambda x: a * math.cos(b * x) + c
    b = rng.choice([-1, 1]) * rng.randint(2, 6) / 10
    c = -rng.randint(5, 30) / 10
    return "%ge^(%gX)%+g" % (a, b, c), lambda x: a * math.exp(b * x) + c


# ---- the checks ----------------------------------------------------------------------


def close(got, want, rel, what):
    check(abs(got - want) <= rel * max(1.0, abs(want)), "%s: %r, want %r" % (what, got, want))


def analysis_ops(code, count, keys_after=""):
    """The ops and keys of one analysis that walks over `count` answers
    (0: " Not Found", its box closed with EXIT)."""
    moves = ["RIGHT"] * max(count - 1, 0)
    return ["gscr_trace_dispatch %d" % code, 'eval "X"', 'eval "Y"'], " ".join(moves + [keys_after, "EXIT"]).split()


def walk(probe, funcs, steps, window=None):
    """One probe call: the functions, then per step (code, expected count,
    keys typed first) an analysis walked from its first answer to its last;
    the X readouts and the final X and Y of each."""
    ops = ['func %d "%s"' % (n + 1, f) for n, f in enumerate(funcs)]
    if window:
        ops += ['eval "%g->Xmin"' % window[0], 'eval "%g->Xmax"' % window[1]]
    ops.append("screen-open")
    keys = []
    for code, count, before in steps:
        more, k = analysis_ops(code, count)
        ops += more
        keys += before.split() + k
    r = Run(probe, *ops, keys=" ".join(keys))
    results = r.results[len(ops) - 3 * len(steps):]
    finals = [(results[3 * k], results[3 * k + 1], results[3 * k + 2]) for k in range(len(steps))]
    return r, finals


def known_answers(probe):
    # ROOT of X^2-1 first and after two RIGHTs; a touching root of
    # (X-0.95)^2(X+2); EXE on the second keeps the point (COORDVAL).
    r, f = walk(probe, ["X^<2>-1"], [(ROOT, 1, ""), (ROOT, 2, "")])
    check(f[0][0] == "-2" and value(f[0][1]) == -1 and value(f[0][2]) == 0, "ROOT X^2-1 first: %s" % (f,))
    check(value(f[1][1]) == 1 and value(f[1][2]) == 0, "ROOT X^2-1 last: %s" % (f,))
    r, f = walk(probe, ["(X-0.95)^<2>(X+2)"], [(ROOT, 2, "")])
    check(r.readouts()[-2:] == [-2, 0.95], "touching root: %s" % r.readouts())
    r = Run(probe, 'func 1 "X^<2>-1"', "screen-open", "gscr_trace_dispatch %d" % ROOT, "item @APLWORK/COORDVAL",
            keys="RIGHT EXE EXIT")
    kept = bytes.fromhex(r.results[-1])
    traced = Run(probe, 'func 1 "X^<2>-1"', "screen-open", "gscr_trace_dispatch 30210", "item @APLWORK/COORDVAL",
                 keys="1 EXE EXE EXIT")
    check(len(kept) == 60 and kept[:24] == bytes.fromhex(traced.results[-1])[:24], "kept point: %s" % kept.hex())
    # UP and DOWN stay on the graph.
    r, f = walk(probe, ["X^<2>-1", "X"], [(ROOT, 1, "EXE DOWN UP")])
    check(value(f[0][1]) == -1, "UP/DOWN: %s" % (f,))
    # Y-ICEPT on -2.3..10.3, X-CAL of X^2 at 4.
    r, f = walk(probe, ["X^<2>+3X-1"], [(YICEPT, 1, "")], window=(-2.3, 10.3))
    check(value(f[0][1]) == 0 and value(f[0][2]) == -1, "Y-ICEPT: %s" % (f,))
    r, f = walk(probe, ["X^<2>"], [(XCAL, 2, "4 EXE")])
    check(r.readouts()[-2:] == [-2, 2] and value(f[0][2]) == 4, "X-CAL 4: %s %s" % (r.readouts(), f))
    # X-CAL of r=2 theta (an r= item: 2, the theta token) at 2: theta 1, r 2.
    r = Run(probe, "item-put main/1 200 0a04800232ce0000", "screen-open", "gscr_trace_dispatch %d" % XCAL,
            'eval "X"', 'eval "Y"', keys="2 EXE EXIT")
    shown = [l for l in r.texts if l.startswith("TEXT x=0 y=198 ") or l.startswith("TEXT x=192 y=198 ")][-2:]
    check([l.split('"')[1] for l in shown] == ["r=2", "\u03b8=1"], "X-CAL r=2theta: %s" % shown)
    close(value(r.results[-2]), 2 * math.cos(1), 1e-12, "X-CAL r=2theta X")


def not_found(probe):
    cases = [(["X^<2>+1"], ROOT, "", None), (["0.5X-1"], MAX, "", None), (["X^<2>"], YICEPT, "", (1, 10)),
             (["X^<2>"], XCAL, "NEG 1 EXE", None), (["5"], MIN, "", None)]
    for funcs, code, typed, window in cases:
        r, f = walk(probe, funcs, [(code, 0, typed)], window=window)
        check(f[0][0] == "-2", "%s %d: %s" % (funcs, code, f))
        check(any("Not Found" in l for l in r.texts), "%s %d: no box" % (funcs, code))
    # The search's evaluations leave the letters as they were.
    r = Run(probe, 'func 1 "X^<2>+1"', "screen-open", 'eval "7->X"', "gscr_trace_dispatch %d" % ROOT, 'eval "X"',
            keys="EXIT")
    check(r.results[-2:] == ["-2", "R 7E0"], "X after Not Found: %s" % r.results)


def seeded(probe):
    rng = random.Random(170)
    funcs = [random_function(rng) for _ in range(8)]
    pairs = [(random_function(rng), random_function(rng)) for _ in range(5)]
    levels = []
    for _ in range(5):
        text, f = random_function(rng)
        levels.append((text, f, round(f(rng.uniform(-5, 5)), 1)))
    for text, f in sample(funcs):
        roots = model_roots(f, STD)
        maxima = model_extrema(f, STD, True)
        minima = model_extrema(f, STD, False)
        steps = [(ROOT, len(roots), ""), (MAX, len(maxima), ""), (MIN, len(minima), "")]
        r, finals = walk(probe, [text], steps, window=STD)
        seen = r.readouts()
        for (code, count, _), want, final in zip(steps, (roots, maxima, minima), finals):
            what = "%s %d" % (text, code)
            if not want:
                check(final[0] == "-2", "%s: %s" % (what, final))
                continue
            got, seen = seen[:count], seen[count:]
            check(len(got) == count, "%s: %s, want %s" % (what, got, want))
            tol = 1e-9 if code == ROOT else 1e-5
            for g, w in zip(got, want):
                close(g, w, tol, what)
            close(value(final[1]), want[-1], tol, what + " last X")
            if code != ROOT:
                close(value(final[2]), f(want[-1]), 1e-10, what + " last Y")
    # INTSECT of five pairs, X-CAL of five functions.
    for (t1, f1), (t2, f2) in sample(pairs):
        crossings = model_roots(lambda x: f1(x) - f2(x), STD)
        r, finals = walk(probe, [t1, t2], [(INTSECT, len(crossings), "")], window=STD)
        what = "INTSECT %s, %s" % (t1, t2)
        if not crossings:
            check(finals[0][0] == "-2", "%s: %s" % (what, finals))
            continue
        got = r.readouts()[-len(crossings):]
        check(len(got) == len(crossings), "%s: %s %s" % (what, got, crossings))
        for g, w in zip(got, crossings):
            close(g, w, 1e-9, what)
        close(value(finals[0][2]), f1(crossings[-1]), 1e-9, what + " Y")
    for text, f, level in sample(levels):
        xs = model_roots(lambda x: f(x) - level, STD)
        r, finals = walk(probe, [text], [(XCAL, len(xs), typed(level) + " EXE")], window=STD)
        what = "X-CAL %s at %g" % (text, level)
        got = r.readouts()[-len(xs):] if xs else []
        check(len(got) == len(xs), "%s: %s %s" % (what, got, xs))
        for g, w in zip(got, xs):
            close(g, w, 1e-9, what)


def integrals(probe):
    """∫dx typed and by cursor, MIXED typed, the result kept on the screen;
    ROOT and ISECT offer touching roots."""
    def area(funcs, code, keys):
        ops = ['func %d "%s"' % (n + 1, f) for n, f in enumerate(funcs)]
        r = Run(probe, *ops, "screen-open", "gscr_integral_entry %d" % code, keys=keys, shot=True)
        hits = [l.split("\u222bdx=", 1)[1].rstrip('"') for l in r.texts
                if l.startswith("TEXT x=0 y=198 ") and "\u222bdx=" in l]
        check(hits, "%s %d %s: no result" % (funcs, code, keys))
        ink = lambda rows: any(sum(r.rows[y][x]) < 200 for y in rows for x in range(0, 60))
        check(ink(range(174, 192)) and ink(range(198, 216)), "%s %d %s: lines gone" % (funcs, code, keys))
        return number(hits[-1])
    right10 = " ".join(["RIGHT"] * 10)  # a step is 3 dots of 1/30
    check(abs(area(["X^<2>"], 30247, "0 EXE 1 EXE") - 1 / 3) < 1e-8, "∫X^2 typed")
    check(abs(area(["X^<2>"], 30247, "EXE %s EXE" % right10) - 1 / 3) < 1e-8, "∫X^2 by cursor")
    check(abs(area(["X^<2>", "X"], 30264, "0 EXE 1 EXE") - 1 / 6) < 1e-8, "MIXED X^2, X")
    rng = random.Random(1700)
    mixed = []
    for _ in range(4):
        (t1, f1), (t2, f2) = random_function(rng), random_function(rng)
        mixed.append((t1, f1, t2, f2, sorted(round(rng.uniform(-5, 5), 1) for _ in range(2))))
    for t1, f1, t2, f2, (a, b) in sample(mixed):
        cuts = [a] + [x for x in model_roots(lambda x: f1(x) - f2(x), INITIAL) if a < x < b] + [b]
        want = sum(abs(simpson(lambda x: f1(x) - f2(x), p, q)) for p, q in zip(cuts, cuts[1:]))
        got = area([t1, t2], 30264, "%s EXE %s EXE" % (typed(a), typed(b)))
        check(abs(got - want) <= 2e-8 * max(1, abs(want)), "MIXED %s, %s on %g..%g: %r, want %r" % (t1, t2, a, b,
                                                                                                    got, want))
    # ROOT of 0.5cos(2X)-0.5 on STD offers k pi, touching roots.
    r = Run(probe, "vwin_load_std 1", 'func 1 "0.5cos (2X)-0.5"', "screen-open",
            "gscr_integral_entry %d" % 30262, keys=" ".join(["RIGHT"] * 6 + ["EXIT"]))
    got = r.readouts()
    check(len(got) == 7 and all(abs(g - k * math.pi) < 1e-5 for g, k in zip(got, range(-3, 4))), "kπ: %s" % got)
    r = Run(probe, 'func 1 "X^<2>"', 'func 2 "1.9X-0.9025"', 'func 3 "4"', "screen-open",
            "gscr_integral_entry %d" % 30263, keys="EXE RIGHT RIGHT EXIT")
    check(r.readouts() == [-2, 0.95, 2], "ISECT points: %s" % r.readouts())


def simpson(f, a, b, n=2000):
    h = (b - a) / n
    return h / 3 * (f(a) + f(b) + sum((4 if k % 2 else 2) * f(a + k * h) for k in range(1, n)))


def auto_and_previous(probe):
    window = ['eval "Ymin"', 'eval "Ymax"']
    for func, want in (("X^<2>", (0, 39.69)), ("10", (6.9, 13.1)), ("0.5X-1", (-4.15, 2.15))):
        r = Run(probe, 'func 1 "%s"' % func, "screen-open", "graph_zoom_entry 30204", *window,
                "graph_zoom_entry 30204", *window)
        got = [value(v) for v in r.results[-5:-3] + r.results[-2:]]
        check(all(abs(g - w) < 1e-12 for g, w in zip(got, want + want)), "AUTO %s: %s" % (func, got))
    # Seeded functions on three windows: the extremes of the values at the
    # columns the drawing evaluates (every third).
    rng = random.Random(17)
    autos = [(lo, hi, random_function(rng)) for lo, hi in ((-6.3, 6.3), (-10, 10), (-2, 8)) for _ in range(5)]
    for lo, hi, (text, f) in sample(autos):
        ys = [f(lo + (hi - lo) * (c - 3) / 378) for c in range(3, 382, 3)]
        r = Run(probe, 'eval "%g->Xmin"' % lo, 'eval "%g->Xmax"' % hi, 'func 1 "%s"' % text, "screen-open",
                "graph_zoom_entry 30204", *window)
        got = [value(v) for v in r.results[-2:]]
        check(abs(got[0] - min(ys)) <= 1e-12 * max(1, abs(min(ys))) and
              abs(got[1] - max(ys)) <= 1e-12 * max(1, abs(max(ys))), "AUTO %s on %g..%g: %s, want %s" %
              (text, lo, hi, got, (min(ys), max(ys))))
    std = ["vwin_load_std 1", 'func 1 "X"', "screen-open", "graph_zoom_entry 30206", "screen-open",
           "graph_zoom_entry 30209"]
    r = Run(probe, *std, 'eval "Xmin"', 'eval "Xmax"', 'eval "Ymin"', 'eval "Ymax"')
    check([value(v) for v in r.results[-4:]] == [-10, 10, -10, 10], "PREVIOUS after SQUARE: %s" % r.results)
    wide = ['eval "-2->Xmin"', 'eval "8->Xmax"', 'eval "-1->Ymin"', 'eval "1->Ymax"'] + std[1:]
    r = Run(probe, *wide, 'eval "Xmin"', 'eval "Xmax"', 'eval "Ymin"', 'eval "Ymax"')
    check([value(v) for v in r.results[-4:]] == [-2, 8, -1, 1], "PREVIOUS after SQUARE: %s" % r.results)


def blink(probe):
    """The graph choice blinks: a second later only the chosen graph's
    pixels (X^2, the first graph, in its highlight colour) have changed."""
    ops = ['func 1 "X^<2>"', 'func 2 "X"', 'func 3 "sin X"', "screen-open", "gscr_select_graph 30244 30244 0"]
    before, after = Run(probe, *ops, shot=True), Run(probe, *ops, keys="WAIT:1100", shot=True)
    changed = [(x, y) for y, row in enumerate(before.rows) for x, p in enumerate(row) if after.rows[y][x] != p]
    check(changed, "nothing blinks")
    check(len({before.rows[y][x] for x, y in changed}) == 1, "more than the highlight colour changed")
    # In the INITIAL window X = 0 is column 192, Y = 0 row 96 and a dot 1/30.
    def near(x, y):
        return any(abs(y - 24 - min(189, max(3, 96 - 30 * ((x + d - 192) / 30) ** 2))) <= 3 for d in range(-4, 5))
    off = [(x, y) for x, y in changed if not near(x, y)]
    check(not off, "off the graph: %s" % off[:4])


def main(probe):
    checks = [known_answers, not_found, seeded, integrals, auto_and_previous, blink]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for future in [pool.submit(c, probe) for c in checks]:
            future.result()
    print("graph analyses: all checks passed")


if __name__ == "__main__":
    main(sys.argv[1])
