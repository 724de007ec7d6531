#!/usr/bin/env python3
"""The integral of steps beside a limit and of pulses between the nodes,
against exact sums in fractions, on the calculation line (`Integral(`
through `orvantis-probe calc`).

limits  Int (nX), Frac (nX) and relation steps with a limit of one to three
        decimals 0.1-0.2 % of the interval beside a jump, at 0, years and
        1E6: within 1E-5 of the integral of |f| plus 8 units of X's 15th
        digit per unit of height. The rules' outer nodes stand 0.43 % of a
        piece inside its ends, where no rule sees a step. Lines away from a
        limit keep their answers; the graph's "∫dx=" of Int X on
        2.002..3.002 reads 2.002.
pulses  h((X>p)-(X>q)) and h(X>p)(X<q), 1-10 % of the interval wide, at 0,
        years and a height of 1E-6: within 1E-5 of the pulse's area. Every
        node of the pieces may see f = 0.

usage: integral_margins_check.py ORVANTIS-PROBE limits|pulses"""
import math
import os
import random
import subprocess
import sys
from fractions import Fraction as F

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import integral_scales_check as scales  # noqa: E402


def trunc(x):
    """Int: the integer part, towards 0."""
    return F(math.trunc(x))


def text_of(q):
    """q as program text: (-)0.25 for -0.25, no exponent."""
    sign = "(-)" if q < 0 else ""
    q = abs(q)
    whole, rest = divmod(q, 1)
    digits = ""
    while rest and len(digits) < 20:
        rest *= 10
        digits += str(int(rest))
        rest -= int(rest)
    return sign + str(int(whole)) + ("." + digits if digits else "")


class Line:
    """The integral of f from a to b: f linear between its jumps, so the
    exact sum is the width times f at the middle of each stretch."""

    def __init__(self, body, f, jumps, a, b, height, current=None):
        self.text = "Integral(%s,%s,%s)" % (body, text_of(a), text_of(b))
        self.a, self.b, self.height = a, b, height
        self.current = current
        cuts = sorted({a, b} | {j for j in jumps if a < j < b})
        self.want = sum((r - l) * f((l + r) / 2) for l, r in zip(cuts, cuts[1:]))
        # |f| of a linear stretch that crosses 0 is no longer linear: its
        # integral taken exactly.
        self.size = sum(abs_integral(f, l, r) for l, r in zip(cuts, cuts[1:]))

    def allowed(self):
        unit = F(10) ** (math.floor(math.log10(max(abs(self.a), abs(self.b), F(1, 10 ** 20)))) - 14)
        return F(1, 10 ** 5) * self.size + 8 * unit * self.height


def abs_integral(f, l, r):
    """The integral of |f| over l..r where f is linear inside."""
    m, quarter = f((l + r) / 2), f((3 * l + r) / 4)
    slope = (m - quarter) * 4 / (r - l)
    fl, fr = m - slope * (r - l) / 2, m + slope * (r - l) / 2
    if fl * fr >= 0:
        return (r - l) * abs(m)
    z = l + (r - l) * abs(fl) / (abs(fl) + abs(fr))
    return ((z - l) * abs(fl) + (r - z) * abs(fr)) / 2


def inner(centre):
    return "(X-%s)" % centre if centre != "0" else "X"


def step_family(rng, centre):
    """(body, f, jumps, height) with jumps on three decimals."""
    c = F(centre)
    kind = rng.choice(["Int", "Frac", "rel"])
    if kind in ("Int", "Frac"):
        n = rng.choice([1, 2, 4, 5])
        arg = "(%s%s)" % ("" if n == 1 else n, inner(centre)) if centre != "0" or n > 1 else "X"
        if kind == "Int":
            f = lambda x: trunc(n * (x - c))
        else:
            f = lambda x: n * (x - c) - trunc(n * (x - c))
        return "%s %s" % (kind, arg), f, [c + F(j, n) for j in range(-40, 41)], 1, F(1, n)
    h = rng.choice([1, 2, 3])
    p = F(rng.randint(-500, 500), 1000)
    body = "%s(%s>%s)" % ("" if h == 1 else h, inner(centre), text_of(p))
    return body, (lambda x: h if x - c > p else 0), [c + p], h, None


def seeded_limits(rng):
    """24 lines: a limit 0.1-0.2 % of the interval beside a jump."""
    lines = []
    while len(lines) < 24:
        centre = ["0", "2026", "1000000"][len(lines) % 3]
        body, f, jumps, height, spacing = step_family(rng, centre)
        width = F(rng.randint(1000, 3000), 1000)
        jump = rng.choice([j for j in jumps if abs(j - F(centre)) < 2])
        gap = F(round(width * F(rng.randint(100, 200), 100000) * 1000), 1000)
        if gap == 0:
            continue
        if rng.random() < 0.5:  # the upper limit beside the jump
            b = jump + gap * rng.choice([-1, 1])
            a = b - width
        else:
            a = jump + gap * rng.choice([-1, 1])
            b = a + width
        lines.append(Line(body, f, jumps, a, b, height))
    return lines


def limits():
    c6 = F(10 ** 6)
    step = lambda at, h=1: (lambda x: h if x > at else 0)
    frac = lambda n, s=0: (lambda x: n * x + s - trunc(n * x + s))
    lines = [Line("(X>5)", step(5), [5], F("0.01"), F("5.01"), 1),
             Line("2(X>4)", step(4, 2), [4], F("3.001"), F("4.001"), 2),
             Line("(X>0.999)", step(F("0.999")), [F("0.999")], 0, 1, 1),
             Line("Int X", trunc, range(-5, 6), F("2.002"), F("3.002"), 1),
             Line("Int X", trunc, range(-5, 6), 0, F("1.001"), 1),
             Line("Frac X", frac(1), range(-5, 6), F("0.002"), F("1.002"), 1),
             Line("Frac (2X+0.294)", frac(2, F("0.294")), [(j - F("0.294")) / 2 for j in range(-5, 6)],
                  F("-0.646"), F("0.354"), 1),
             Line("((X-2026)>2)", step(2028), [2028], F("2027.999"), F("2028.999"), 1),
             Line("3((X-1000000)>2)", step(c6 + 2, 3), [c6 + 2], c6 + F("0.002"), c6 + F("2.002"), 3),
             # Away from the limits: as they were.
             Line("Int (2X)", lambda x: trunc(2 * x), [F(j, 2) for j in range(-8, 8)], F("-2.7"), 1, 1,
                  "-5.50000000001736"),
             Line("Frac (2X)", frac(2), [F(j, 2) for j in range(0, 8)], 0, F("2.9"), 1, "1.41000000000574"),
             Line("X^<2>", lambda x: x * x, [], 0, 1, 1, "0.333333333333335"),
             Line("Int X", trunc, range(0, 52), 0, F("50.1"), 1, "1229.99999999659")]
    return lines + seeded_limits(random.Random(287))


def pulse_lines(rng):
    """20 pulses 1-10 % of the interval wide."""
    lines = []
    while len(lines) < 20:
        centre = ["0", "2026", "0"][len(lines) % 3]
        tiny = len(lines) % 3 == 2
        c = F(centre)
        width = F(rng.randint(2, 10))
        a = c + F(rng.randint(-300, 0), 100)
        b = a + width
        # Most of them narrow: those pass between the nodes most often.
        share = F(rng.randint(10, 50 if len(lines) % 4 else 100), 1000)
        p = F(round((a + width * F(rng.randint(5, 85), 100) - c) * 1000), 1000)
        q = p + F(round(width * share * 1000), 1000)
        h = rng.choice([1, 2, 3, 5])
        hv = h * (F(1, 10 ** 6) if tiny else 1)
        ht = ("%d" % h if h > 1 else "") + ("(1Exp-6)" if tiny else "")
        x = inner(centre)
        if rng.random() < 0.5:
            body = "%s((%s>%s)-(%s>%s))" % (ht, x, text_of(p), x, text_of(q))
        else:
            body = "%s(%s>%s)(%s<%s)" % (ht, x, text_of(p), x, text_of(q))
        f = lambda t, p=p, q=q, hv=hv, c=c: hv if p < t - c < q else 0
        lines.append(Line(body, f, [c + p, c + q], a, b, hv))
    return lines


def pulses():
    box = lambda p, q, h=1: (lambda x: h if F(p) < x < F(q) else 0)
    lines = [Line("2((X>1.4)-(X>1.5))", box("1.4", "1.5", 2), [F("1.4"), F("1.5")], 0, 9, 2),
             Line("(X>2)(X<2.2)", box(2, "2.2"), [2, F("2.2")], 0, 10, 1),
             Line("5((X>1.9)-(X>2.1))", box("1.9", "2.1", 5), [F("1.9"), F("2.1")], 0, 6, 5),
             Line("(X>1)(X<1.05)", box(1, "1.05"), [1, F("1.05")], 0, 3, 1),
             Line("(-)(X>0.58)-2(X>1.87)+2(X>1.91)",
                  lambda x: -(1 if x > F("0.58") else 0) - (2 if F("1.87") < x <= F("1.91") else 0),
                  [F("0.58"), F("1.87"), F("1.91")], F("0.24"), F("2.1"), 2),
             Line("4(((X-2026)>4.7)-((X-2026)>4.8))", box("2030.7", "2030.8", 4), [F("2030.7"), F("2030.8")],
                  2026, 2032, 4),
             Line("3(X>2)(X<2.4)", box(2, "2.4", 3), [2, F("2.4")], 0, 8, 3)]
    return lines + pulse_lines(random.Random(2287))


def answers_of(probe, texts):
    """The calculation line's answers to the texts in one probe call, or
    None after saying what went wrong."""
    r = subprocess.run([probe, "calc", "--set", "98=0", "--set", "19=1"] + texts, capture_output=True, text=True,
                       timeout=120)
    answers = [a.rsplit(" slots=", 1)[0] for a in r.stdout.splitlines()]
    if len(answers) != len(texts):
        print("expected %d answers, got %d: %s" % (len(texts), len(answers), r.stderr[-300:]))
        return None
    return answers


def graph_shows(function, a, b, low, high, want):
    """[] when the graph's "∫dx=" of function between typed limits a and b
    on the window low..high reads want, else what it shows."""
    text, fault = scales.shown_on_the_graph(function, a, b, low, high)
    if fault or text.split("=", 1)[1].strip() != want:
        return ["graph %s on %s..%s: %s" % (function, a, b, fault or text)]
    return []


def main(probe, group):
    scales.PROBE = probe
    lines = {"limits": limits, "pulses": pulses}[group]()
    answers = answers_of(probe, [l.text for l in lines])
    if answers is None:
        return 1
    wrong = []
    for line, answer in zip(lines, answers):
        if not answer.startswith("R "):
            wrong.append("%s: %s" % (line.text, answer))
            continue
        got = F(answer[2:])
        if line.current is not None:
            if got != F(line.current):
                wrong.append("%s: %s, was %s" % (line.text, answer[2:], line.current))
        elif abs(got - line.want) > line.allowed():
            wrong.append("%s: %s, want %s (off %.3g, allowed %.3g)" % (
                line.text, answer[2:], float(line.want), float(abs(got - line.want)), float(line.allowed())))
    if group == "limits":
        wrong += graph_shows("Int X", "2.002", "3.002", "0", "6.3", "2.002")
    for w in wrong:
        print(w)
    print("%d wrong of %d lines" % (len(wrong), len(lines)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
