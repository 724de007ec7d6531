#!/usr/bin/env python3
"""Every answer of the G-Solv analyses, and no other, against a model at 40
digits (solution_model.py): seeded polynomials with roots of order 1-3,
A sin/cos(BX+C)+D, A e^(BX)+CX+D, rationals with poles between columns,
flat tops, tangent lines and touching levels, on normal and reversed
windows. The answers are read with `eval "X"` and `eval "Y"` after the
analysis is left with EXIT after 0, 1, ... RIGHT; each function's walks
are asked in one probe call.

usage: graph_solutions_check.py ORVANTIS-PROBE [GROUP...]"""
import concurrent.futures
import math
import os
import random
import sys
from fractions import Fraction

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graph_run import GraphRun, check  # noqa: E402
import solution_model as sm  # noqa: E402
from orvcheck import sample  # noqa: E402

OPEN = ["msg_set_language 0", "setup 19 1"]  # radians
ROOT, MAX, MIN, INTSECT, XCAL = 30240, 30241, 30242, 30244, 30246
WINDOWS = [(-6.3, 6.3), (-10.0, 10.0), (-2.3, 7.7)]
SENTINEL = 1234


class Run(GraphRun):
    def __init__(self, probe, *ops, keys=None):
        super().__init__(probe, OPEN, *ops, keys=keys, shot=False, prefix="orv_graph_solutions_")


def typed(v):
    """The keys that type a number."""
    return " ".join({"-": "NEG", ".": "DOT"}.get(c, c) for c in "%s" % v)


def value(result, what):
    check(result.startswith("R "), "%s: not a real: %s" % (what, result))
    return mp.mpf(result[2:])


def dec(q):
    """An exact decimal text of a fraction whose denominator divides a
    power of ten."""
    q = Fraction(q)
    sign, q = ("-" if q < 0 else ""), abs(q)
    whole, rest = divmod(q.numerator, q.denominator)
    digits = ""
    while rest:
        rest *= 10
        d, rest = divmod(rest, q.denominator)
        digits += str(d)
    return sign + str(whole) + ("." + digits if digits else "")


# ---- the functions: (text, f, poles) ---------------------------------------------


def polynomial(rng):
    count = rng.choice([2, 3])
    roots = [Fraction(v, 10) for v in sorted(rng.sample(range(-45, 46), count))]
    orders = [rng.choice([1, 2, 3]) for _ in roots]
    while sum(orders) > 6:
        orders[orders.index(max(orders))] -= 1
    a = Fraction(rng.choice([-1, 1]) * rng.randint(1, 9), 10)
    text = dec(a) + "".join("(X%s%s)%s" % ("-" if r >= 0 else "+", dec(abs(r)), {1: "", 2: "^<2>"}.get(m, "^%d" % m))
                            for r, m in zip(roots, orders))
    mr = [mp.mpf(r.numerator) / r.denominator for r in roots]
    ma = mp.mpf(a.numerator) / a.denominator

    def f(x):
        out = ma
        for r, m in zip(mr, orders):
            out *= (x - r) ** m
        return out
    return text, f, ()


def trig(rng):
    a, b, c, d = rng.randint(5, 30) / 10, rng.randint(5, 20) / 10, rng.randint(-10, 10) / 10, rng.randint(-10, 10) / 10
    name = rng.choice(["sin", "cos"])
    fn = mp.sin if name == "sin" else mp.cos
    ma, mb, mc, md = (mp.mpf(str(v)) for v in (a, b, c, d))
    return "%g%s (%gX%+g)%+g" % (a, name, b, c, d), lambda x: ma * fn(mb * x + mc) + md, ()


def exponential(rng):
    a = rng.choice([-1, 1]) * rng.randint(5, 30) / 10
    b = rng.choice([-1, 1]) * rng.randint(2, 6) / 10
    c, d = rng.randint(-20, 20) / 10, rng.randint(-30, 30) / 10
    ma, mb, mc, md = (mp.mpf(str(v)) for v in (a, b, c, d))
    return "%ge^(%gX)%+gX%+g" % (a, b, c, d), lambda x: ma * mp.exp(mb * x) + mc * x + md, ()


def between_columns(rng, window):
    """A pole: two decimals, a quarter of a column or more from any column."""
    while True:
        p = round(rng.uniform(-4, 4), 2)
        at = (p - window[0]) / (window[1] - window[0]) * 378
        if 0.25 <= at - int(at) <= 0.75:
            return p


def rational(rng, window):
    p = between_columns(rng, window)
    mp_p = mp.mpf(str(p))
    if rng.random() < 0.5:
        a = rng.choice([-1, 1]) * rng.randint(1, 30) / 10
        ma = mp.mpf(str(a))
        return "(X^<2>%+g)/(X%+g)" % (a, -p), lambda x: (x * x + ma) / (x - mp_p), (p,)
    c = rng.randint(1, 9) / 10
    mc = mp.mpf(str(c))
    return "1/(X%+g)^<2>-%g" % (-p, c), lambda x: 1 / (x - mp_p) ** 2 - mc, (p,)


def flat_top(rng):
    k = rng.choice(["0.0001", "0.001"])
    c, h = rng.randint(-20, 20) / 10, rng.randint(-40, 40) / 10
    sign = rng.choice(["-", "+"])
    mk, mc, mh = mp.mpf(k), mp.mpf(str(c)), mp.mpf(str(h))
    s = -1 if sign == "-" else 1
    return "%g%s%s(X%+g)^4" % (c, sign, k, -h), lambda x: mc + s * mk * (x - mh) ** 4, ()


def cubic_and_tangent(rng):
    """A cubic in its expanded form and its tangent line at x0: they touch
    at x0 and cross once more."""
    a = Fraction(rng.choice([-1, 1]) * rng.randint(1, 5), 10)
    b, c, d = (Fraction(rng.randint(-20, 20), 10) for _ in range(3))
    x0 = Fraction(rng.randint(-30, 30), 10)
    slope = 3 * a * x0 * x0 + 2 * b * x0 + c
    at = a * x0 ** 3 + b * x0 ** 2 + c * x0 + d
    cut = at - slope * x0
    m = [mp.mpf(v.numerator) / v.denominator for v in (a, b, c, d, slope, cut)]
    cubic = ("%sX^3+%sX^<2>+%sX+%s" % tuple(dec(v) for v in (a, b, c, d))).replace("+-", "-")
    line = ("%sX+%s" % (dec(slope), dec(cut))).replace("+-", "-")
    return ((cubic, lambda x: ((m[0] * x + m[1]) * x + m[2]) * x + m[3], ()),
            (line, lambda x: m[4] * x + m[5], ()))


# ---- the walks -------------------------------------------------------------------------


def walk_ops(code, steps, before=""):
    """An analysis entered `steps` times, left after 0, 1, ... RIGHT, X and
    Y read each time; with no steps, " Not Found" read through X."""
    ops, keys = [], []
    if steps == 0:
        ops += ['eval "%d->X"' % SENTINEL, "gscr_trace_dispatch %d" % code, 'eval "X"', 'eval "Y"']
        keys += before.split() + ["EXIT"]
        return ops, keys
    for k in range(steps):
        ops += ["gscr_trace_dispatch %d" % code, 'eval "X"', 'eval "Y"']
        keys += before.split() + ["RIGHT"] * k + ["EXIT"]
    return ops, keys


def window_ops(window):
    return ['eval "%g->Xmin"' % window[0], 'eval "%g->Xmax"' % window[1]]


def read_walks(r, plan):
    """Per walk of the plan (name, steps), the (X, Y) pairs read."""
    results = r.results
    out = []
    position = len(results) - sum(3 * s if s else 4 for _, s in plan)
    for name, steps in plan:
        if steps == 0:
            x = results[position + 2]
            out.append([("-", x)] if x.startswith("R ") and float(x[2:]) == SENTINEL else
                       [(x, results[position + 3])])
            position += 4
            continue
        out.append([(results[position + 3 * k + 1], results[position + 3 * k + 2]) for k in range(steps)])
        position += 3 * steps
    return out


def distinct(pairs, what):
    """The X read after each RIGHT until they repeat: the answers walked."""
    xs = []
    for x, y in pairs:
        if x == "-":
            return []
        v = value(x, what)
        if xs and v == xs[-1][0]:
            break
        xs.append((v, value(y, what)))
    return xs


def compare(found, answers, model, window, what):
    """Every kept answer found within its tolerance, nothing found that no
    answer explains, Y the first graph at X."""
    keep, loose = sm.kept(answers, model, window)
    gap = 2.5 * sm.column_width(window)
    reversed_axis = window[0] > window[1]
    xs = [x for x, _ in found]
    check(xs == sorted(xs, reverse=reversed_axis), "%s: not in screen order: %s" % (what, xs))
    for a in keep:
        check(any(abs(x - a.x) <= a.tolerance for x in xs),
              "%s: %r not found in %s" % (what, a, [mp.nstr(x, 16) for x in xs]))
    for x, y in found:
        check(any(abs(x - a.x) <= a.tolerance for a in keep) or any(abs(x - a.x) < gap for a in loose),
              "%s: %s is no answer (%s)" % (what, mp.nstr(x, 16), answers))
        want = model.f(x)
        check(abs(y) < 1e10 and abs(y - want) <= mp.mpf("1e-10") * max(1, abs(want)),
              "%s: Y %s at %s, want %s" % (what, mp.nstr(y, 16), mp.nstr(x, 16), mp.nstr(want, 16)))


def run_cases(probe, funcs, window, cases):
    """cases: (name, code, model, answers, keys typed first); one probe
    call walks them all."""
    ops = ['func %d "%s"' % (n + 1, t) for n, t in enumerate(funcs)] + window_ops(window) + ["screen-open"]
    keys, plan = [], []
    for name, code, model, answers, before in cases:
        steps = len(answers) + 1 if answers else 0
        more, k = walk_ops(code, steps, before)
        ops += more
        keys += k
        plan.append((name, steps))
    r = Run(probe, *ops, keys=" ".join(keys))
    check(r.results[len(funcs) + 2] == "0", "%s: screen-open %s" % (funcs, r.results[:len(funcs) + 3]))
    for (name, code, model, answers, before), pairs in zip(cases, read_walks(r, plan)):
        what = "%s on %s: %s" % (" / ".join(funcs), window, name)
        compare(distinct(pairs, what), answers, model, window, what)


def analyses_of(probe, text, f, poles, window):
    model = sm.Model(f, poles=poles)
    cases = [("ROOT", ROOT, model, sm.roots(model, window, exact_zero=True), ""),
             ("MAX", MAX, model, sm.extrema(model, window, True), ""),
             ("MIN", MIN, model, sm.extrema(model, window, False), "")]
    run_cases(probe, [text], window, cases)


def seeded_windows(rng):
    window = rng.choice(WINDOWS)
    return window if rng.random() < 0.6 else (window[1], window[0])


def group_functions(probe, seed, makers):
    rng = random.Random(seed)
    jobs = []
    for make in makers:
        window = seeded_windows(rng)
        text, f, poles = make(rng, window) if make is rational else make(rng)
        jobs.append((text, f, poles, window))
    # A share of 3 keeps each maker of the group in the sample.
    jobs = sample(jobs, share=3)
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for future in [pool.submit(analyses_of, probe, *job) for job in jobs]:
            future.result()


def polynomials_and_flat_tops(probe):
    group_functions(probe, 1830, [polynomial] * 5 + [flat_top] * 3)


def waves_and_exponentials(probe):
    group_functions(probe, 1831, [trig] * 4 + [exponential] * 4)


def rationals(probe):
    group_functions(probe, 1832, [rational] * 8)


def run_jobs(probe, jobs):
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for future in [pool.submit(run_cases, probe, *job) for job in jobs]:
            future.result()


def intersections(probe):
    """INTSECT of seeded pairs and of cubics with their tangent lines."""
    rng = random.Random(1833)
    jobs = []
    for k in range(6):
        window = seeded_windows(rng)
        if k < 3:
            (t1, f1, p1), (t2, f2, p2) = cubic_and_tangent(rng)
        else:
            (t1, f1, p1), (t2, f2, p2) = rng.choice([trig, polynomial])(rng), trig(rng)
        model = sm.Model(f1, g=f2, poles=p1 + p2)
        jobs.append(([t1, t2], window, [("INTSECT", INTSECT, model, sm.roots(model, window), "")]))
    run_jobs(probe, sample(jobs, share=3))


def levels(probe):
    """X-CAL at seeded levels and at the levels where a graph touches."""
    rng = random.Random(1834)
    jobs = []
    for k in range(6):
        window = seeded_windows(rng)
        if k % 2:
            a, b, c, d = rng.randint(5, 30) / 10, rng.randint(5, 20) / 10, rng.randint(-10, 10) / 10, \
                rng.randint(-10, 10) / 10
            text = "%gcos (%gX%+g)%+g" % (a, b, c, d)
            ma, mb, mc, md = (mp.mpf(str(v)) for v in (a, b, c, d))
            f = lambda x, ma=ma, mb=mb, mc=mc, md=md: ma * mp.cos(mb * x + mc) + md
            level = round(rng.choice([a + d, d - a]), 1)
        else:
            text, f, _ = rng.choice([trig, exponential, polynomial])(rng)
            level = round(float(f(mp.mpf(rng.uniform(-5, 5)))), 1)
        model = sm.Model(f, level=mp.mpf(str(level)))
        jobs.append(([text], window, [("X-CAL %g" % level, XCAL, model, sm.roots(model, window),
                                       typed(level) + " EXE")]))
    # Seeded and touching levels take turns: a share of 3 keeps both.
    run_jobs(probe, sample(jobs, share=3))


def approached_levels(probe):
    """A graph that only approaches a level meets it, to 15 digits, up to
    the window's end: no answer there, while a level crossed mid-window and
    a touching point still are."""
    e = mp.e
    fixed = [
        # functions, window, cases: (name, code, model, answers, keys typed first)
        (["5-3e^(-1X)"], (0.5, 35),
         [("X-CAL 5", XCAL, None, [], "5 EXE"), ("MAX", MAX, None, [], ""),
          ("X-CAL 4", XCAL, sm.Model(lambda x: 5 - 3 * e ** -x, level=4), None, "4 EXE")]),
        (["5-3e^(-1X)", "5"], (0.5, 35), [("INTSECT", INTSECT, None, [], "")]),
        (["1-e^(-(X-5.6)^<2>)"], (0, 7.9), [("X-CAL 1", XCAL, None, [], "1 EXE")]),
        (["e^(-X^<2>)"], (1, 60), [("ROOT", ROOT, None, [], "")]),
        (["X+Abs X"], (-6.3, 6.3), [("ROOT", ROOT, None, [], "")]),
        (["X^<2>+1"], (-6.2, 6.3), [("X-CAL 1", XCAL, sm.Model(lambda x: x * x + 1, level=1), None, "1 EXE")]),
    ]
    rng = random.Random(1835)
    seeded = []
    for k in range(8):
        a, b = rng.randint(1, 9) * rng.choice([-1, 1]), rng.choice([0.5, 1, 2, 3])
        c, far = rng.choice([-1, 1]) * rng.randint(1, 9), rng.uniform(35, 120) / b
        if k % 3 == 2:
            # A tail that underflows to 0 well before the window's end.
            text, window = "%de^(-%gX^<2>)" % (a, b), (1, round(math.sqrt(230 / b) * rng.uniform(1.2, 3), 2))
            cases = [("ROOT", ROOT, None, [], "")]
            funcs = [text]
        else:
            rising = k % 3 == 1
            text = "%d%+de^(%gX)" % (c, a, b) if rising else "%d%+de^(-%gX)" % (c, a, b)
            window = (-round(far, 2), -0.5) if rising else (0.5, round(far, 2))
            if rng.random() < 0.5:
                funcs, cases = [text], [("X-CAL %d" % c, XCAL, None, [], typed(c) + " EXE")]
            else:
                funcs, cases = [text, "%d" % c], [("INTSECT", INTSECT, None, [], "")]
        seeded.append((funcs, window if rng.random() < 0.75 else window[::-1], cases))
    jobs = []
    # The fixed cases whole; a share of 2 keeps each seeded kind (k % 3).
    for funcs, window, cases in fixed + sample(seeded, share=2):
        # A model gives the answers it has; without one there are none.
        jobs.append((funcs, window, [(name, code, model or sm.Model(lambda x: 0), sm.roots(model, window)
                                      if answers is None else answers, keys)
                                     for name, code, model, answers, keys in cases]))
    run_jobs(probe, jobs)


def cusp_jobs():
    """Roots where a V meets the axis or the other graph (Abs(X^2-c),
    k Abs(X-a)): each a simple root, held to 1E-10 max(1, |X|); a V that
    stays 1E-10 above the axis has none. The jobs of the known windows and
    those of the seeded ones."""
    def v_roots(roots):
        return [sm.Answer(mp.mpf(r), mp.mpf("1e-10") * max(1, abs(mp.mpf(r))), "cusp") for r in sorted(roots)]

    def square(c, lift=0):
        mc = mp.mpf(str(c))
        text = "Abs (X^<2>-%s)" % c + ("+0.0000000001" if lift else "")
        f = lambda x: abs(x * x - mc) + (mp.mpf("1e-10") if lift else 0)  # noqa: E731
        return text, f, [] if lift else v_roots([-mp.sqrt(mc), mp.sqrt(mc)])

    known, seeded = [], []

    def add(jobs, text, f, answers, window, intsect=True):
        lo, hi = sorted(window)
        inside = [a for a in answers if lo < a.x < hi]
        jobs.append(([text], window, [("ROOT", ROOT, sm.Model(f), inside, "")]))
        if intsect:
            jobs.append(([text, "0"], window, [("INTSECT", INTSECT, sm.Model(f, g=lambda x: 0), inside, "")]))
    for c, window in ((0.2, (-4.3, 4.8)), (0.53, (-4.5, 1.2)), (1.4, (-5.9, 6.4)), (0.7, (-5.5, 1.1))):
        add(known, *square(c), window)
    rng = random.Random(1836)
    for k in range(14):
        c = round(rng.uniform(0.05, 4), 2)
        edge = math.sqrt(c) + 0.2
        window = (round(-edge - rng.uniform(0, 5), 1), round(edge + rng.uniform(0, 5), 1))
        add(seeded, *square(c), window if rng.random() >= 0.3 else window[::-1], intsect=k % 4 == 0)
    for k in range(3):
        scale, at = rng.choice([-1, 1]) * rng.randint(1, 30) / 10, round(rng.uniform(-3, 3), 2)
        ms, ma = mp.mpf(str(scale)), mp.mpf(str(at))
        add(known, "%gAbs (X%+g)" % (scale, -at), lambda x, ms=ms, ma=ma: ms * abs(x - ma), v_roots([ma]),
            seeded_windows(rng))
    add(known, *square(0.2, lift=1), (-4.3, 4.8))
    add(known, *square(1.4, lift=1), (-5.9, 6.4))
    return known, seeded


def cusps(probe):
    run_jobs(probe, cusp_jobs()[0])


def seeded_cusps(probe):
    run_jobs(probe, sample(cusp_jobs()[1]))


GROUPS = {
    "polynomials": polynomials_and_flat_tops,
    "waves": waves_and_exponentials,
    "rationals": rationals,
    "intersections": intersections,
    "levels": levels,
    "ends": approached_levels,
    "cusps": cusps,
    "cusps_seeded": seeded_cusps,
}


def run_groups(groups, what):
    """The groups named after the probe on the command line (all without
    names), each given the probe."""
    probe, names = sys.argv[1], sys.argv[2:]
    for name in names or groups:
        groups[name](probe)
    print("%s: all checks passed" % what)


if __name__ == "__main__":
    run_groups(GROUPS, "graph solutions")
