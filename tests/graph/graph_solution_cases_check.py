#!/usr/bin/env python3
"""Known answers of the G-Solv analyses from outside: poles that are no
extremum, flat tops, touching solutions at a level or on another graph,
reversed windows, a typed X (untitled, LEFT/RIGHT on to an answer), the
letters X and Y after a choice left with EXIT and after the integrals, the
readout on the shot, and the math-form list's labels.

usage: graph_solution_cases_check.py ORVANTIS-PROBE"""
import concurrent.futures
import math
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graph_run import GraphRun, check  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import png_rgb_rows  # noqa: E402

OPEN = ["msg_set_language 0", "setup 19 1"]  # radians
ROOT, MAX, MIN, YICEPT, INTSECT, XCAL = 30240, 30241, 30242, 30243, 30244, 30246
INTEGRAL, INTEGRAL_ROOT, INTEGRAL_MIXED = 30247, 30262, 30264
SENTINEL = 1234


class Run(GraphRun):
    def __init__(self, probe, *ops, keys=None, shot=False):
        super().__init__(probe, OPEN, *ops, keys=keys, shot=shot, prefix="orv_graph_cases_")


def window(lo, hi):
    return ['eval "%s->Xmin"' % lo, 'eval "%s->Xmax"' % hi]


def real(result):
    check(result.startswith("R "), "not a real: %s" % result)
    return float(result[2:])


def answers(probe, funcs, ops, code, before="", most=8):
    """The answers of one analysis in screen order, read with eval "X" and
    eval "Y" after 0, 1, ... RIGHT (one probe call); [] after " Not Found"."""
    calls = ['func %d "%s"' % (n + 1, f) for n, f in enumerate(funcs)] + ops + ["screen-open", 'eval "%d->X"' % SENTINEL]
    keys = []
    for k in range(most):
        calls += ["gscr_trace_dispatch %d" % code, 'eval "X"', 'eval "Y"']
        keys += before.split() + ["RIGHT"] * k + ["EXIT"]
    r = Run(probe, *calls, keys=" ".join(keys))
    check(r.results[len(calls) - 3 * most - 2] == "0", "%s: screen-open %s" % (funcs, r.results))
    results = r.results[-3 * most:]
    out = []
    for k in range(most):
        x = real(results[3 * k + 1])
        if x == SENTINEL and not any("TEXT x=0 y=198" in l for l in r.texts):
            return []
        if out and x == out[-1][0]:
            break
        out.append((x, real(results[3 * k + 2])))
    return out


def near(got, want, tolerance, what):
    check(len(got) == len(want) and all(abs(g - w) <= tolerance * max(1, abs(w)) for g, w in zip(got, want)),
          "%s: %s, want %s" % (what, got, want))


def poles(probe):
    std = ["vwin_load_std 1"]
    for funcs, ops, code in ((["1/(X-1)"], std, MAX), (["1/(X-2)"], std, MIN),
                             (["1/(X-0.28)^<2>-0.4"], window("-1.5", "1.4"), MAX)):
        got = answers(probe, funcs, ops, code)
        check(got == [], "%s %d: %s" % (funcs, code, got))
    got = answers(probe, ["(X^<2>+1)/(X-1)"], std, MAX)
    near([x for x, _ in got], [1 - math.sqrt(2)], 1e-6, "MAX (X^2+1)/(X-1)")
    check(abs(got[0][1] - (2 - 2 * math.sqrt(2))) < 1e-9, "MAX Y: %s" % got)
    got = answers(probe, ["(X^<2>+1)/(X-1)"], std, MIN)
    near([x for x, _ in got], [1 + math.sqrt(2)], 1e-6, "MIN (X^2+1)/(X-1)")


def touching(probe):
    """Solutions where the graph only touches the level or the other graph,
    and flat tops: the middle of the run of equal values."""
    wide = window("-6.2", "6.3")
    cases = [
        # functions, window, code, keys first, answers, tolerance
        (["X^<2>+1"], wide, XCAL, "1 EXE", [0], 1e-6),
        (["3X^<2>+1"], wide, XCAL, "1 EXE", [0], 1e-6),
        (["X^<2>+5"], wide, XCAL, "5 EXE", [0], 1e-6),
        (["X^<2>+100"], wide, XCAL, "1 0 0 EXE", [0], 1e-6),
        (["X^<2>+1", "1"], wide, INTSECT, "", [0], 1e-6),
        (["cos X"], wide, XCAL, "1 EXE", [0, 2 * math.pi], 1e-6),
        (["2-0.0001(X-4)^4"], window("2.2", "5.6"), MAX, "", [4], 0.0012 / 4),
        (["1-X^4"], [], MAX, "", [0], 1e-6),
        (["X^<2>+1"], wide, MIN, "", [0], 1e-6),
        (["0.01(X-0.3)^<2>+1"], [], MIN, "", [0.3], 1e-6),
        (["-1-0.0001(X-1.2)^4"], window("-8.1", "7.2"), MAX, "", [1.2], 0.0012),
        (["X^<2>+100-100"], [], ROOT, "", [0], 1e-6),
        (["cos X-1"], [], ROOT, "", [-2 * math.pi, 0, 2 * math.pi], 1e-6),
    ]

    def one(case):
        funcs, ops, code, before, want, tolerance = case
        got = answers(probe, funcs, ops, code, before)
        near([x for x, _ in got], want, tolerance, "%s %d" % (funcs, code))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for future in [pool.submit(one, c) for c in cases]:
            future.result()


def reversed_windows(probe):
    got = answers(probe, ["2cos (1X)+2"], window("8.9", "-6.6"), ROOT)
    near([x for x, _ in got], [math.pi, -math.pi], 1e-6, "2cos X+2 on 8.9..-6.6")
    got = answers(probe, ["X^<2>"], window("6.2", "-6.3"), ROOT)
    near([x for x, _ in got], [0], 1e-6, "X^2 on 6.2..-6.3")
    got = answers(probe, ["X^<2>-1"], window("3", "-3"), ROOT)
    near([x for x, _ in got], [1, -1], 1e-12, "X^2-1 on 3..-3")
    # The readout is on the shot, not under an empty key bar.
    r = Run(probe, 'func 1 "X^<2>-1"', *window("3", "-3"), "screen-open", "gscr_trace_dispatch %d" % ROOT,
            keys="WAIT:100", shot=True)
    ink = [x for y in range(192, 216) for x in range(0, 120) if sum(r.rows[y][x]) < 200]
    check(ink, "no readout in rows 192-215")
    # The ROOT integral offers k pi from the right.
    r = Run(probe, 'func 1 "0.5cos (2X)-0.5"', *window("10", "-10"), "screen-open",
            "gscr_integral_entry %d" % INTEGRAL_ROOT, keys=" ".join(["RIGHT"] * 6 + ["EXIT"]))
    near(readouts(r), [k * math.pi for k in range(3, -4, -1)], 1e-5, "kπ on 10..-10")


def readouts(run):
    """The X values the readout showed, each once in the order shown."""
    seen = []
    for l in run.texts:
        m = re.match(r'TEXT x=0 y=198 \S+ "X=(.*)"', l)
        if m:
            v = float(m.group(1).strip().replace("\u2212", "-").replace("\u1d07", "e"))
            if not seen or seen[-1] != v:
                seen.append(v)
    return seen


def extrema_at_zero(probe):
    """An extremum whose grid point is the rounding of 0 reads 0; a V's
    roots are offered by the ROOT integral."""
    for funcs, ops, code, want in ((["X^<2>"], [], MIN, "R 0"), (["X^<2>"], window("-10", "10"), MIN, "R 0"),
                                   (["-X^<2>"], [], MAX, "R 0"), (["X^4"], [], MIN, "R 0"),
                                   (["(X-1)^<2>"], [], MIN, "R 1E0")):
        r = Run(probe, 'func 1 "%s"' % funcs[0], *ops, "screen-open", "gscr_trace_dispatch %d" % code, 'eval "X"',
                'eval "Y"', keys="EXIT")
        check(r.results[-2] == want and r.results[-1] == "R 0", "%s %d: X, Y %s" % (funcs, code, r.results[-2:]))
        check(readouts(r) == [float(want[2:])], "%s %d: readouts %s" % (funcs, code, readouts(r)))
        shown = [l for l in r.texts if l.startswith("TEXT x=0 y=198 ")]
        check(re.search('"X=\\s*%s"' % ("0" if want == "R 0" else "1"), shown[-1]), "%s: %s" % (funcs, shown[-1:]))
    r = Run(probe, 'func 1 "Abs (X^<2>-0.7)"', *window("-5.5", "1.1"), "screen-open",
            "gscr_integral_entry %d" % INTEGRAL_ROOT, keys=" ".join(["RIGHT"] * 3 + ["EXIT"]))
    root = math.sqrt(0.7)
    near(sorted(set(readouts(r))), [-root, root], 1e-9, "the V roots offered by the ROOT integral")


def title_shown(run, after):
    """Whether a title text was drawn after the trace line `after`."""
    lines = run.trace.splitlines()[after + 1:]
    return any(l.startswith("TEXT ") and re.search(r'"(ROOT|MAX|MIN|Y-ICEPT|INTSECT|ISCT)', l) for l in lines)


def typed_x(probe):
    """A typed X shows as the trace shows it, without the title; LEFT and
    RIGHT go on to the answers."""
    for funcs, code, keys, want in ((["X^<2>-1"], ROOT, "2 EXE", 1), (["X^<2>-1"], MIN, "2 EXE", 0),
                                   (["-X^<2>+1"], MAX, "NEG 2 EXE", 0), (["X^<2>", "X"], INTSECT, "3 EXE", 1),
                                   (["X^<2>-1"], YICEPT, "2 EXE", 0)):
        ops = ['func %d "%s"' % (n + 1, f) for n, f in enumerate(funcs)] + ["screen-open"]
        r = Run(probe, *ops, "gscr_trace_dispatch %d" % code, 'eval "X"', keys=keys + " EXIT")
        lines = r.trace.splitlines()
        typed = [k for k, l in enumerate(lines)
                 if l.startswith("TEXT x=0 y=198 ") and re.search('"X=\\s*\u2212?[23]"', l)]
        check(typed, "%s %d: no readout of the typed X" % (funcs, code))
        check(not title_shown(r, typed[-1]), "%s %d: a title over the typed X" % (funcs, code))
        move = "LEFT" if keys.startswith(("2", "3")) else "RIGHT"
        r = Run(probe, *ops, "gscr_trace_dispatch %d" % code, 'eval "X"', keys="%s %s EXIT" % (keys, move))
        check(abs(real(r.results[-1]) - want) < 1e-9, "%s %d %s: %s" % (funcs, code, move, r.results[-1]))
        # The title comes back with the answer LEFT/RIGHT moved to: drawn
        # after that readout, not the one the analysis opened with.
        moved = [k for k, l in enumerate(r.trace.splitlines()) if l.startswith("TEXT x=0 y=198 ")]
        check(title_shown(r, moved[-1]) if moved else False, "%s %d: no title back" % (funcs, code))


def letters(probe):
    """EXIT at the choice gives X and Y back; the integrals leave them at the
    last limit's point."""
    set_xy = ['eval "7->X"', 'eval "5->Y"']
    for funcs, call, keys in (
            (["X", "X^<2>"], "gscr_trace_dispatch %d" % ROOT, "EXIT"),
            (["X", "X^<2>"], "gscr_trace_dispatch %d" % MAX, "EXIT"),
            (["X", "X^<2>"], "gscr_trace_dispatch %d" % XCAL, "EXIT"),
            (["X", "X^<2>"], "gscr_integral_entry %d" % INTEGRAL, "EXIT"),
            (["X", "X^<2>"], "gscr_integral_entry %d" % INTEGRAL_ROOT, "EXIT"),
            (["X", "X^<2>", "2X"], "gscr_trace_dispatch %d" % INTSECT, "EXIT"),
            (["X^<2>-1"], "gscr_trace_dispatch %d" % XCAL, "EXIT")):
        ops = ['func %d "%s"' % (n + 1, f) for n, f in enumerate(funcs)]
        r = Run(probe, *ops, "screen-open", *set_xy, call, 'eval "X"', 'eval "Y"', keys=keys)
        check(r.results[-2:] == ["R 7E0", "R 5E0"], "%s %s: %s" % (funcs, call, r.results[-2:]))
    for funcs, call, keys, want in (
            (["X^<2>"], INTEGRAL, "0 EXE RIGHT RIGHT EXE", (0.2, 0.04)),
            (["X^<2>"], INTEGRAL, "0 EXE RIGHT RIGHT EXIT", (0.2, 0.04)),
            (["X^<2>", "X"], INTEGRAL_MIXED, "0 EXE 1 EXE", (1, 1))):
        ops = ['func %d "%s"' % (n + 1, f) for n, f in enumerate(funcs)]
        r = Run(probe, *ops, "screen-open", *set_xy, "gscr_integral_entry %d" % call, 'eval "X"', 'eval "Y"',
                keys=keys)
        got = [real(v) for v in r.results[-2:]]
        near(got, list(want), 1e-12, "%s %s" % (funcs, keys))


def labels(probe):
    """Math form: each label on the row of its text's main line (a fraction:
    about the middle of its rows); linear form: at the entry's top."""
    docs = tempfile.mkdtemp(prefix="orv_graph_cases_list_")
    funcs = ["sin X+cos X", "2X+1", "X^<2>", "1/X"]

    def rows(form, downs=0):
        trace = os.path.join(docs, "t%s" % form)
        args = [probe, "scene", "funclist", "--lang", "0"] + (["--set", "83=1"] if form else [])
        args += sum((["--func", "%d=%s" % (n + 1, f)] for n, f in enumerate(funcs)), [])
        keys = " ".join(["DOWN"] * downs + ["EXIT"])
        args += ["--documents", docs, "--clock", "virtual", "--timeout", "30", "--trace", trace, "--keys", keys]
        args += ["--shot", trace + ".png"]
        r = subprocess.run(args, capture_output=True, text=True, timeout=60, env=dict(os.environ,
                                                                                        ORVANTIS_DOCUMENTS=docs))
        check(r.returncode == 0, "funclist exited %d: %s" % (r.returncode, r.stderr))
        with open(trace, encoding="utf-8", errors="replace") as f:
            lines = [l for l in f.read().splitlines() if l.startswith("TEXT ")]
        rows.shot = png_rgb_rows(trace + ".png")
        labels = {}
        for l in lines:
            m = re.match(r'TEXT x=0 y=(-?\d+) \S+ "Y(\d)=', l)
            if m:
                labels[int(m.group(2))] = int(m.group(1))
        return labels

    math_form, linear = rows(0), rows(1)
    check(sorted(math_form) == [1, 2, 3, 4], "math labels: %s" % math_form)
    # The label on the main line's row: at a one-line entry's top, with
    # X^2 (rows 96-125, its power above) at the row of X, with 1/X (rows
    # 126-179) about the middle.
    check({n: math_form[n] for n in (1, 2, 3)} == {1: 48, 2: 72, 3: 102}, "math labels: %s" % math_form)
    check(abs(math_form[4] + 12 - (126 + 180) / 2) <= 3, "1/X's label: %s" % math_form)
    check(linear == {1: 48, 2: 72, 3: 96, 4: 120}, "linear labels: %s" % linear)
    # With each entry highlighted, the ink of its label and icon (in the
    # function's colour) stays on the entry's rows.
    entries = {1: (48, 71), 2: (72, 95), 3: (96, 125), 4: (126, 179)}
    colours = {1: (0, 0, 248), 2: (248, 0, 0), 3: (0, 252, 0), 4: (248, 0, 248)}
    for highlighted in range(1, 5):
        rows(0, highlighted - 1)
        shot = rows.shot
        for n, (top, bottom) in entries.items():
            off = [(x, y) for y in range(24, 192) for x in list(range(0, 54)) + list(range(288, 384))
                   if shot[y][x] == colours[n] and not top <= y <= bottom]
            check(not off, "entry %d highlighted: Y%d ink off its rows at %s" % (highlighted, n, off[:3]))


def solven_notice(probe):
    """SolveN keeps its step rule: its line says more solutions may exist."""
    r = subprocess.run([probe, "expr", "--entry", "line", "SolveN(X^5-13X^4+3X^3+301X^<2>-4X-288)"],
                       capture_output=True, text=True, timeout=60)
    check(r.returncode == 0 and "notice 47" in r.stdout.splitlines(), "SolveN: %s" % r.stdout)


GROUPS = {"poles": poles, "touching": touching, "reversed": reversed_windows, "typed": typed_x,
          "letters": letters, "labels": labels, "notice": solven_notice, "zero": extrema_at_zero}


def main(probe, names):
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for future in [pool.submit(GROUPS[n], probe) for n in (names or GROUPS)]:
            future.result()
    print("graph solution cases: all checks passed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
