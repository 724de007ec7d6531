#!/usr/bin/env python3
"""G-Solv MAX and MIN of parabolas L -+ A((X-m)/w)^2 standing on a level L
of 1 to 1E9 (either sign) that rises over the window by R of |L|, R 1E-7
to 1E-10, windows of 0.05 to 4000 at 0, years and 1E6: neighbouring
columns near the top differ by less than the number library's relations
tell apart, the window as a whole does not. One answer, within 1E-6 of the
window of m. One probe call.

INTSECT of lines and waves crossing on levels of 1E3 to 1E9, parting by
1E-3 to 1E-11 of the level over the window: one answer per crossing,
within 20 units of the level's 15th digit over the slopes' difference
(a crossing at 0 is 0); the same on small levels. A second probe call.

usage: graph_level_turns_check.py ORVANTIS-PROBE"""
import os
import random
import subprocess
import sys
from decimal import Decimal, getcontext
from fractions import Fraction as F

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import sample  # noqa: E402

getcontext().prec = 40
MAX, MIN = 30241, 30242
OPEN = ["msg_set_language 0", "setup 19 1"]
# The report's graphs: f, window, command, m.
REPORT = [("1000000-(X-0.001)^<2>", F(-2, 100), F(3, 100), MAX, F(1, 1000)),
          ("(-1000000)-0.0025((X-55)/1000)^<2>", F(-2505), F(1495), MAX, F(55)),
          ("1+0.0000000025(X-999999.0162)^<2>", F(9999964962, 10000), F(10000004962, 10000), MIN,
           F(9999990162, 10000))]


def text(q):
    """A Fraction with a finite decimal as program text: (-0.25), (2.5Exp-10), 1.5."""
    d = (Decimal(q.numerator) / Decimal(q.denominator)).normalize()
    body = format(d, "f") if -7 < d.adjusted() < 16 else format(d, "E").replace("E", "Exp").replace("+", "")
    # Bracketed only with a sign or an exponent: "(10)" is a spelling of Exp.
    return "(%s)" % body if "-" in body or "Exp" in body else body


def seeded(rng):
    cases = []
    for rise in (7, 8, 9, 10):
        for power in (0, 3, 6, 9):
            for centre in (0, 2024, 1000000):
                width = F(rng.choice([5, 4000, 400]), 100) if centre != 1000000 else F(rng.choice([5, 400]), 100)
                lo = F(centre) - width * F(rng.randint(10, 90), 100)
                m = lo + width * F(rng.randint(100, 900), 1000) + F(rng.randint(1, 999), 10 ** 6) * width / 1000
                level = F(rng.randint(1, 9)) * F(10) ** power * rng.choice([1, -1])
                far = max(m - lo, lo + width - m)
                scale = F(rng.choice([1, 2, 5])) * width
                a = F("%.6g" % float(abs(level) / F(10) ** rise * scale ** 2 / far ** 2))
                up = rng.choice([True, False])
                f = "%s%s%s((X-%s)/%s)^<2>" % (text(level), "+" if up else "-", text(a), text(m), text(scale))
                cases.append((f, lo, lo + width, MIN if up else MAX, m))
    return cases


INTSECT = 30244
# sin u = u/3 at u = 2.27886266007582831..., times 2.5E-7
WAVE = F(Decimal("5.6971566501895707817E-7"))
# INTSECT of two graphs crossing on a level: f, g, window, crossings, the
# level and the difference of the slopes at a crossing. Each answer within
# 20 units of the level's 15th digit over that difference; one at 0 is 0.
CROSSINGS = [("1000000+0.00003(X-2003.7)", "1000000+0.00001(X-2003.7)", F(1990), F(2010), [F(20037, 10)], 10 ** 6,
              F(2, 10 ** 5)),
             ("1000000+0.003(X-2003.7)", "1000000+0.001(X-2003.7)", F(1990), F(2010), [F(20037, 10)], 10 ** 6,
              F(2, 1000)),
             ("1000+0.0000013sin ((X-1966)/1540)", "1000+0.0000013((X-1966)/1540)/3", F(1900), F(2000), [F(1966)],
              1000, F(13, 10 ** 7) * F(2, 3) / 1540),
             ("1000000000+8600000sin (X/0.00000025)", "1000000000+8600000(X/0.00000025)/3", F(-9, 10 ** 7),
              F(11, 10 ** 7), [-WAVE, F(0), WAVE], 10 ** 9, F(86, 10 ** 7) * 10 ** 13 / 25 * F(2, 3)),
             # a small level, and none
             ("2026+0.5(X-3.3)", "2026-0.25(X-3.3)", F(0), F(10), [F(33, 10)], 2026, F(3, 4)),
             ("0.5(X-3.3)", "(-)0.25(X-3.3)", F(0), F(10), [F(33, 10)], 1, F(3, 4))]


def seeded_crossings(rng):
    cases = []
    for power in (3, 6, 9):
        for _ in range(3):
            level = F(rng.randint(1, 9)) * F(10) ** power
            centre = F(rng.choice([0, 2024, 10 ** 6]))
            width = F(rng.choice([1, 20, 400]))
            lo = centre - width * F(rng.randint(20, 80), 100)
            r = lo + width * F(rng.randint(200, 800), 1000)
            # the lines part by 1E-3 .. 1E-11 of the level over the window
            spread = level * F(1, 10 ** rng.randint(3, 11)) / width
            a = F("%.3g" % float(spread))
            cases.append(("%s+%s(X-%s)" % (text(level), text(2 * a), text(r)),
                          "%s+%s(X-%s)" % (text(level), text(a), text(r)), lo, lo + width, [r], level, a))
    # A wave crossing a third of its slope at p, the window inside the
    # stretch where that is the only crossing (|u| < 2.2).
    for power in (3, 6, 9):
        for _ in range(4):
            level = F(rng.randint(1, 9)) * F(10) ** power
            amplitude = F("%.2g" % float(level / F(10) ** rng.randint(3, 11)))
            w = F(rng.choice([1, 25, 1540]), rng.choice([1, 100]))
            p = F(rng.choice([0, 1966, 10 ** 6])) + F(rng.randint(-500, 500), 1000)
            lo, hi = p - w * F(rng.randint(50, 210), 100), p + w * F(rng.randint(50, 210), 100)
            u = "((X-%s)/%s)" % (text(p), text(w))
            cases.append(("%s+%ssin %s" % (text(level), text(amplitude), u), "%s+%s%s/3" % (text(level),
                          text(amplitude), u), lo, hi, [p], level, amplitude / w * F(2, 3)))
    return cases


def crossings_wrong(probe):
    cases = CROSSINGS + seeded_crossings(random.Random(275))
    ops = list(OPEN)
    for f, g, lo, hi, *_ in cases:
        ops += ['eval "%s->Xmax"' % text(hi), 'eval "%s->Xmin"' % text(lo), 'eval "%s->Xmax"' % text(hi),
                'func 1 "%s"' % f, 'func 2 "%s"' % g, "screen-open", "gsolv_find_answers %d 0 1" % INTSECT]
    r = subprocess.run([probe, "graph"] + ops + ["--clock", "virtual"], capture_output=True, text=True, timeout=120)
    got = [l.split("-> ")[1].split() for l in r.stdout.splitlines() if l.startswith("gsolv_find_answers")]
    if len(got) != len(cases):
        return ["expected %d INTSECT answer lists, got %d" % (len(cases), len(got))]
    wrong = []
    for (f, g, lo, hi, roots, level, slopes), words in zip(cases, got):
        xs = words[1:] if int(words[0]) > 0 else []
        unit = F(10) ** (len(str(int(level))) - 15)
        ok = len(xs) == len(roots) and all(
            (x == "0") if root == 0 else abs(F(Decimal(x)) - root) <= 20 * unit / slopes for x, root in zip(xs, roots))
        if not ok:
            wrong.append("INTSECT %s with %s on %s..%s: %s, want %s" % (f, g, float(lo), float(hi), " ".join(words),
                                                                     [float(x) for x in roots]))
    return wrong


def answers(probe, cases):
    ops = list(OPEN)
    for f, lo, hi, code, _ in cases:
        ops += ['eval "%s->Xmax"' % text(hi), 'eval "%s->Xmin"' % text(lo), 'eval "%s->Xmax"' % text(hi),
                'func 1 "%s"' % f, "screen-open", "gsolv_find_answers %d 0 -1" % code]
    r = subprocess.run([probe, "graph"] + ops + ["--clock", "virtual"], capture_output=True, text=True, timeout=120)
    return [l.split("-> ")[1].split() for l in r.stdout.splitlines() if l.startswith("gsolv_find_answers")]


def main(probe):
    cases = REPORT + sample(seeded(random.Random(264)))
    got = answers(probe, cases)
    if len(got) != len(cases):
        print("expected %d answer lists, got %d" % (len(cases), len(got)))
        return 1
    wrong = []
    for (f, lo, hi, code, m), words in zip(cases, got):
        xs = [F(Decimal(w)) for w in words[1:]] if int(words[0]) > 0 else []
        if len(xs) != 1 or abs(xs[0] - m) > (hi - lo) / 10 ** 6:
            wrong.append("%s %s on %s..%s: %s, want %s" % ("MAX" if code == MAX else "MIN", f, float(lo), float(hi),
                                                         " ".join(words), float(m)))
    crossed = crossings_wrong(probe)
    for w in wrong + crossed:
        print(w)
    print("%d wrong of %d turns, %d of the crossings wrong" % (len(wrong), len(cases), len(crossed)))
    wrong += crossed
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
