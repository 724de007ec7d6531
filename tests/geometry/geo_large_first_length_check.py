#!/usr/bin/env python3
"""A first length that scales a small figure by 1E9 to 2E10 keeps its shape,
from outside (orvantis-probe scene geodoc, one run): a segment, a point off
it, a free line and a circle on windows of 1E-4 to 1E-3 that the window
test accepts, the point's Distance from the segment given as a first length 1E9..2E10
times its own.
The whole figure scales about the origin: every point, centre and radius
and every line's constant must be the factor times the old one within
1E-15 of the factor, a line's unit normal the old one within 1E-13.

usage: geo_large_first_length_check.py ORVANTIS-PROBE
"""
import os
import random
import sys
import tempfile
from fractions import Fraction as F
from decimal import Decimal, localcontext

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvcheck import check, finish  # noqa: E402
from geo_records import geodoc_scene  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_large_first_length_")
FACTORS = [F(10) ** 9, 3 * F(10) ** 9, F(10) ** 10, F(15, 10) * F(10) ** 10, 2 * F(10) ** 10]
LINE_TAGS = (6, 10)


def text(q):
    t = format(Decimal(q.numerator) / Decimal(q.denominator), "f")
    return t.rstrip("0").rstrip(".") if "." in t else t


def typed(q):
    """A length as typed in the measurement box (mantissa Exp exponent)."""
    d = Decimal(q.numerator) / Decimal(q.denominator)
    sign, digits, exp = d.normalize().as_tuple()
    mant = "".join(map(str, digits))
    e = exp + len(digits) - 1
    return "%s%s%sExp%d" % ("-" if sign else "", mant[0], "." + mant[1:] if len(mant) > 1 else "", e)


def cases():
    """(what, window (l, r, t, b), figure lines, factor)."""
    rng = random.Random(28605)
    report = (F(-5, 100000), F(5, 100000), F(25, 1000000), F(-25, 1000000))
    figure = [(F(0), F(0)), (F(1, 100000), F(0)), (F(5, 1000000), F(3, 1000000))]
    out = [("the report's figure", report, figure, None, None, f) for f in (F(10) ** 9, F(10) ** 10, 2 * F(10) ** 10)]
    for factor in FACTORS:
        for width in (F(1, 10000), F(2, 10000)):
            if factor * width > 2 * 10 ** 6:
                continue
            cx = F(rng.randint(-30, 30), 1000000)
            cy = F(rng.randint(-20, 20), 1000000)
            window = (cx - width / 2, cx + width / 2, cy + width / 4, cy - width / 4)

            def pt():
                return (cx + F(rng.randint(-400, 400), 10 ** 8) * width * 100,
                        cy + F(rng.randint(-200, 200), 10 ** 8) * width * 100)
            a, b, c = pt(), pt(), pt()
            line = (F(3, 5), F(-4, 5), -(F(3, 5) * c[0] - F(4, 5) * c[1]) + width / 10)
            circle = (c[0], c[1] + width / 20, width / 8)
            out.append(("factor %s on a window %s wide at (%s, %s)" % (text(factor), text(width), text(cx), text(cy)),
                        window, [a, b, c], line, circle, factor))
    return out


def root(q):
    """The square root of a fraction, to 40 digits."""
    with localcontext() as ctx:
        ctx.prec = 40
        return F(Decimal(q.numerator).sqrt() / Decimal(q.denominator).sqrt())


def document(window, points, line, circle, factor):
    """The document's lines and the factor its typed length makes."""
    a, b, c = points
    lines = ["vwset %s 0" % " ".join(text(v) for v in window)]
    lines += ["addpoint %s %s" % (text(p[0]), text(p[1])) for p in (a, b)] + ["segment #1 #2"]
    lines += ["addpoint %s %s" % (text(c[0]), text(c[1]))]
    shown = ["#1", "#2", "#3", "#6"]
    if line:
        lines.append("line %s" % " ".join(text(v) for v in line))
        shown.append("#7")
    if circle:
        lines.append("circle %s" % " ".join(text(v) for v in circle))
        shown.append("#8" if line else "#7")
    # C's Distance from the segment, its first length: the factor times
    # it, typed to 15 digits.
    d = (b[0] - a[0], b[1] - a[1])
    length = abs(d[0] * (c[1] - a[1]) - d[1] * (c[0] - a[0])) / root(d[0] ** 2 + d[1] ** 2)
    target = F(Decimal(format(Decimal(length.numerator) / Decimal(length.denominator) * factor.numerator, ".14E")))
    lines += ["select #6 #3", "setkind 2", 'store "%s"' % typed(target), "select"]
    return lines + ["show %s" % h for h in shown], target / length


def numbers(show):
    return [F(Decimal(v)) for v in show.split(" p=")[1].split(" ")[0].split(",")[1:]]


def judge(what, window, points, line, circle, k, doc):
    if not doc or doc[0] != "0 stored=1":
        check(False, "%s: store %s" % (what, doc[:1]))
        return
    a, b, c = points
    d = (b[0] - a[0], b[1] - a[1])
    length = root(d[0] ** 2 + d[1] ** 2)
    n = (-d[1] / length, d[0] / length)
    want = [("A", [k * a[0], k * a[1]]), ("B", [k * b[0], k * b[1]]),
            ("segment", [n[0], n[1], -k * (n[0] * a[0] + n[1] * a[1])]), ("C", [k * c[0], k * c[1]])]
    if line:
        want.append(("line", [line[0], line[1], k * line[2]]))
    if circle:
        want.append(("circle", [k * circle[0], k * circle[1], k * circle[2]]))
    # The figure's own numbers are good to 1E-15 (a tenth of their
    # fifteenth digit): scaled, to 1E-15 of the factor.
    allowed = k / 10 ** 15
    bad = []
    for (name, values), got in zip(want, doc[1:]):
        g = numbers(got)[:len(values)] if " p=" in got else []
        straight = name in ("segment", "line")
        if straight and len(g) == 3 and g[0] * values[0] + g[1] * values[1] < 0:
            g = [-v for v in g]
        slack = [F(1, 10 ** 13), F(1, 10 ** 13), allowed] if straight else [allowed] * len(values)
        if len(g) != len(values) or any(abs(x - y) > e for x, y, e in zip(g, values, slack)):
            bad.append("%s %s, want %s" % (name, [text(v) for v in g], [text(v) for v in values]))
    check(not bad and len(doc) == len(want) + 1, "%s (factor %s): %s" % (what, text(k), "; ".join(bad) or doc))


def main():
    all_cases = cases()
    lines, factors = [], []
    for n, (_, window, points, line, circle, factor) in enumerate(all_cases):
        block, k = document(window, points, line, circle, factor)
        lines += ["open L%d" % n] + block
        factors.append(k)
    code, out = geodoc_scene(PROBE, TMP, lines)
    check(code == 0, "geodoc exited %d: %s" % (code, out[-3:]))
    docs = []
    for answer in out:
        if answer.startswith("open L"):
            docs.append([])
        elif docs and answer.startswith(("store ", "show ")):
            docs[-1].append(answer.split(" -> ", 1)[1])
    check(len(docs) == len(all_cases), "%d documents of %d" % (len(docs), len(all_cases)))
    for (what, window, points, line, circle, _), k, doc in zip(all_cases, factors, docs):
        judge(what, window, points, line, circle, k, doc)
    finish()


main()
