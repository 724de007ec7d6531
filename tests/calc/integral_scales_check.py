#!/usr/bin/env python3
"""The integral of narrow peaks, Lorentzians, kinks, waves and polynomials,
near 0 and at years, scaled by 1, 1E-3, 1E-6, 1E-12 and 1E6, against
mpmath's quadrature: within 1E-5 of the integral of |f| on the calculation
line (`Integral(` through `orvantis-probe calc`) and as "∫dx=" on the graph
screen (G-Solv's integral between typed limits, to the digits it shows).
The answer must not hang on the unit of f, and a peak between the nodes
of the whole interval must be seen.

usage: integral_scales_check.py ORVANTIS-PROBE"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

import mpmath as mp

mp.mp.dps = 30
PROBE = sys.argv[1]
SCALES = [("", 1), ("0.001", mp.mpf("0.001")), ("0.000001", mp.mpf("1e-6")), ("(1Exp-12)", mp.mpf("1e-12")),
          ("1000000", mp.mpf(10) ** 6)]


class Case:
    """s f(X - c) from a to b: its line text, the graph's function and the
    integral and the integral of |f| at 30 digits."""

    def __init__(self, body, f, features, scale, centre, a, b):
        text, s = scale
        self.scale_text = text
        self.function = "%s%s" % (text, body.replace("x", "(X-%s)" % centre if centre else "X"))
        self.a, self.b = a, b
        c = mp.mpf(centre)
        g = lambda x: s * f(x - c)
        points = sorted({mp.mpf(a), mp.mpf(b)} | {c + mp.mpf(p) for p in features if a < c + mp.mpf(p) < b})
        self.want = mp.quad(g, points, maxdegree=10)
        self.size = mp.quad(lambda x: abs(g(x)), points, maxdegree=10)
        self.line = "Integral(%s,%s,%s)" % (self.function, signed(a), signed(b))


def num(v):
    """v as program text: (-)0.25 for -0.25."""
    return signed(v)


def signed(v):
    return ("(-)" if v < 0 else "") + mp.nstr(abs(mp.mpf(v)), 15)


def families(rng):
    """(body in x, f, its features) with the feature off the nodes."""
    p = mp.mpf("%.4f" % rng.uniform(-0.5, 0.5))
    q = mp.mpf("%.3f" % rng.uniform(-1.5, 1.5))
    k = rng.choice([1000, 10000])
    w = rng.choice([100, 1000])
    n = rng.choice([3, 20])
    return [
        ("e^((-)%d(x-%s)^<2>)" % (k, num(p)), lambda x: mp.e ** (-k * (x - p) ** 2), [p]),
        ("(1/(1+(%d(x-%s))^<2>))" % (w, num(p)), lambda x: 1 / (1 + (w * (x - p)) ** 2), [p]),
        ("Abs (x-%s)" % num(p), lambda x: abs(x - p), [p]),
        ("sin (%d(x-%s))" % (n, num(p)), lambda x: mp.sin(n * (x - p)), []),
        ("(x-%s)(x-%s)(x+0.2)" % (num(p), num(q)), lambda x: (x - p) * (x - q) * (x + mp.mpf("0.2")), []),
    ]


def seeded(rng):
    cases = [Case("e^((-)1000(x+0.0718)^<2>)", lambda x: mp.e ** (-1000 * (x + mp.mpf("0.0718")) ** 2), [-0.0718],
                  SCALES[0], 0, mp.mpf("-1.79"), mp.mpf("2.06")),
             Case("e^((-)1000x^<2>)", lambda x: mp.e ** (-1000 * x ** 2), [0], SCALES[2], 0, -1, mp.mpf("1.3")),
             Case("e^((-)1000x^<2>)", lambda x: mp.e ** (-1000 * x ** 2), [0], SCALES[1], 0, -1, mp.mpf("1.3")),
             Case("(1/(1+(1000(x+0.0935))^<2>))", lambda x: 1 / (1 + (1000 * (x + mp.mpf("0.0935"))) ** 2),
                  [-0.0935], SCALES[2], 0, mp.mpf("-1.72"), mp.mpf("1.04"))]
    for centre in (0, "2024.3712"):
        for scale in SCALES:
            for body, f, features in families(rng):
                c = mp.mpf(centre)
                a = c + mp.mpf(round(rng.uniform(-2, -1), 2))
                b = c + mp.mpf(round(rng.uniform(1, 2.5), 2))
                cases.append(Case(body, f, features, scale, centre, a, b))
    return cases


def judge(case, got, slack=0):
    """What is wrong with the value got, or None; slack: how far the shown
    digits may round it."""
    allowed = mp.mpf("1e-5") * case.size + slack
    if abs(got - case.want) > allowed:
        return "%s: %s, want %s (off %s, allowed %s)" % (case.line, mp.nstr(got, 15), mp.nstr(case.want, 15),
                                                      mp.nstr(abs(got - case.want), 3), mp.nstr(allowed, 3))
    return None


def on_the_line(cases):
    r = subprocess.run([PROBE, "calc", "--set", "98=0"] + [c.line for c in cases], capture_output=True, text=True,
                       timeout=120)
    answers = [a.rsplit(" slots=", 1)[0] for a in r.stdout.splitlines()]
    if len(answers) != len(cases):
        return ["expected %d answers, got %d: %s" % (len(cases), len(answers), r.stderr)]
    wrong = []
    for case, answer in zip(cases, answers):
        if not answer.startswith("R "):
            wrong.append("%s: %s" % (case.line, answer))
        elif judge(case, mp.mpf(answer[2:])):
            wrong.append(judge(case, mp.mpf(answer[2:])))
    return wrong


def typed(v):
    """The keys that type a number."""
    return " ".join({"-": "NEG", ".": "DOT"}.get(ch, ch) for ch in mp.nstr(mp.mpf(v), 15))


def shown_value(text):
    """The value of a "∫dx=" text and one unit of its last digit shown."""
    body = text.split("=", 1)[1].strip().replace("\u2212", "-")
    mantissa, _, power = body.partition("\u00d710")
    supers = str.maketrans("\u207b\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079", "-0123456789")
    exponent = int(power.translate(supers)) if power else 0
    decimals = len(mantissa.split(".")[1]) if "." in mantissa else 0
    return mp.mpf(mantissa) * mp.mpf(10) ** exponent, mp.mpf(10) ** (exponent - decimals)


def shown_on_the_graph(function, a, b, low, high):
    """The last "∫dx=" text the graph screen shows for the integral of
    function between typed limits a and b on a window low..high, or None
    with what went wrong. (One probe call a case: the G-Solv integral run
    twice in one call takes its second upper limit from the cursor.)"""
    docs = tempfile.mkdtemp(prefix="orv_integral_scales_")
    trace = os.path.join(docs, "t.txt")
    ops = ["msg_set_language 0", 'vwin_store_checked 0 "VWIN" 1 R %s' % low,
           'vwin_store_checked 1 "VWIN" 1 R %s' % high, 'func 1 "%s"' % function, "screen-open",
           "gscr_integral_entry 30247"]
    keys = " ".join([typed(a), "EXE EXE", typed(b), "EXE EXE EXIT"])
    r = subprocess.run([PROBE, "graph", *ops, "--documents", docs, "--clock", "virtual", "--timeout", "60", "--trace",
                        trace, "--keys", keys], capture_output=True, text=True, timeout=120)
    with open(trace, encoding="utf-8") as f:
        shown = [l.rstrip("\n").split('"', 1)[1].rstrip('"').rstrip() for l in f
                 if l.startswith("TEXT ") and "\u222bdx=" in l]
    shutil.rmtree(docs, ignore_errors=True)
    if r.returncode != 0 or not shown:
        return None, "nothing shown: %s" % r.stderr[-300:]
    return shown[-1], None


def on_the_graph(case, low, high):
    """The case's integral on a graph screen whose window is low..high, its
    limits typed: what is wrong with the value shown, or None."""
    text, fault = shown_on_the_graph(case.function, case.a, case.b, low, high)
    if fault:
        return "graph %s: %s" % (case.line, fault)
    got, unit = shown_value(text)
    wrong = judge(case, got, unit)
    return "graph %s shown %s" % (wrong, text) if wrong else None


def main():
    cases = seeded(random.Random(29))
    wrong = on_the_line(cases)
    # On the graph: the lines of the report, and one seeded case of each
    # family near 0 scaled by 1E-6 and at years as it stands.
    graphed = cases[:4] + [c for c in cases if c.scale_text == "0.000001" and abs(c.a) < 10][:5] + \
        [c for c in cases if c.scale_text == "" and abs(c.a) > 10][:5]
    for case in graphed:
        window = (-3, 3) if abs(case.a) < 10 else (2021, 2027)
        if (w := on_the_graph(case, *window)):
            wrong.append(w)
    for w in wrong:
        print(w)
    print("%d wrong of %d lines and %d integrals on the graph" % (len(wrong), len(cases), len(graphed)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
