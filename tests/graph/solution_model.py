"""The answers of the graph analyses (ROOT, MAX, MIN, INTSECT, X-CAL) that
a function has over a window, computed at 40 digits, with the tolerance
each answer is held to: a crossing 1E-10 max(1, |X|); a touching point or
an extremum 1E-6 max(1, |X|), or a tenth of the half-width of the run of
values that the calculator's "=" (a difference below the twelfth digit of
the larger value) takes for equal to it where that is wider."""
import mpmath as mp

mp.mp.dps = 40
SAMPLES = 3000


def columns(window):
    """The X of the 379 columns, in screen order."""
    lo, hi = window
    return [lo + (hi - lo) * k / 378 for k in range(379)]


def column_width(window):
    return abs(window[1] - window[0]) / 378


class Model:
    """What is searched: f(x) - g(x) - level (g None: 0), f and g mpmath
    functions of an mpf, with the poles (of f or g) listed."""

    def __init__(self, f, g=None, level=0, poles=()):
        self.f, self.g, self.level, self.poles = f, g, mp.mpf(level), sorted(mp.mpf(p) for p in poles)

    def other(self, x):
        return (self.g(x) if self.g else 0) + self.level

    def diff(self, x):
        return self.f(x) - self.other(x)

    def segments(self, window):
        lo, hi = sorted(window)
        cuts = [mp.mpf(lo)] + [p for p in self.poles if lo < p < hi] + [mp.mpf(hi)]
        return list(zip(cuts, cuts[1:]))


def _grid(a, b, n):
    gap = (b - a) * mp.mpf("1e-9")
    a, b = a + gap, b - gap
    return [a + (b - a) * k / n for k in range(n + 1)]


def bisect(f, a, b):
    """A sign change of f between a and b halved down to its last digit."""
    fa = f(a)
    for _ in range(200):
        m = (a + b) / 2
        if m in (a, b):
            break
        fm = f(m)
        if fm == 0:
            return m
        if (fm > 0) == (fa > 0):
            a, fa = m, fm
        else:
            b = m
    return (a + b) / 2


def _golden(f, a, b, maximum):
    g = (mp.sqrt(5) - 1) / 2
    sign = -1 if maximum else 1
    c, d = b - g * (b - a), a + g * (b - a)
    fc, fd = sign * f(c), sign * f(d)
    for _ in range(220):
        if fc < fd:
            b, d, fd = d, c, fc
            c = b - g * (b - a)
            fc = sign * f(c)
        else:
            a, c, fc = c, d, fd
            d = a + g * (b - a)
            fd = sign * f(d)
    return (a + b) / 2


def _equal_tolerance(a, b):
    """The calculator's "=": differences below 10^(e - 12), e the decimal
    exponent of the larger of the two."""
    top = max(abs(a), abs(b))
    return mp.mpf(0) if top == 0 else mp.mpf(10) ** (mp.floor(mp.log10(top)) - 12)


def _run_half_width(value, target, x0, width):
    """The half-width of the run around x0 where value compares equal to
    target (both functions), the mean of its two sides, at most `width`."""
    def inside(x):
        v, t = value(x), target(x)
        return abs(v - t) < _equal_tolerance(v, t)
    sides = []
    for sign in (-1, 1):
        lo, hi = mp.mpf(0), mp.mpf(width)
        if inside(x0 + sign * hi):
            sides.append(hi)
            continue
        for _ in range(100):
            m = (lo + hi) / 2
            if inside(x0 + sign * m):
                lo = m
            else:
                hi = m
        sides.append(lo)
    return (sides[0] + sides[1]) / 2


class Answer:
    def __init__(self, x, tolerance, kind):
        self.x, self.tolerance, self.kind = x, tolerance, kind

    def __repr__(self):
        return "%s %s (+-%s)" % (self.kind, mp.nstr(self.x, 16), mp.nstr(self.tolerance, 3))


def _near_tolerance(x, half_width):
    return max(mp.mpf("1e-6") * max(1, abs(x)), half_width / 10)


def roots(model, window, exact_zero=False):
    """Sign changes and touching points of the difference. With
    exact_zero (ROOT) a touching point is held to 1E-6 only: what the
    graph's own evaluation takes for 0 is its own affair."""
    out = []
    width = column_width(window)
    for a, b in model.segments(window):
        xs = _grid(a, b, SAMPLES)
        ys = [model.diff(x) for x in xs]
        for k in range(1, len(xs)):
            if ys[k - 1] == 0 or ys[k] == 0 or (ys[k - 1] > 0) == (ys[k] > 0):
                continue
            x = bisect(model.diff, xs[k - 1], xs[k])
            out.append(Answer(x, mp.mpf("1e-10") * max(1, abs(x)), "crossing"))
        for k in range(1, len(xs) - 1):
            before, here, after = abs(ys[k - 1]), abs(ys[k]), abs(ys[k + 1])
            same = (ys[k - 1] > 0) == (ys[k] > 0) == (ys[k + 1] > 0)
            if not (same and here <= before and here < after):
                continue
            x = _golden(lambda t: abs(model.diff(t)), xs[k - 1], xs[k + 1], False)
            scale = max(1, abs(model.f(x)), abs(model.other(x)))
            if abs(model.diff(x)) > mp.mpf("1e-25") * scale:
                continue
            half = mp.mpf(0) if exact_zero else _run_half_width(model.f, model.other, x, 3 * width)
            out.append(Answer(x, _near_tolerance(x, half), "touching"))
    return sorted(out, key=lambda r: r.x)


def extrema(model, window, maximum):
    out = []
    width = column_width(window)
    for a, b in model.segments(window):
        xs = _grid(a, b, SAMPLES)
        ys = [model.f(x) for x in xs]
        for k in range(1, len(xs) - 1):
            turn = ys[k - 1] < ys[k] >= ys[k + 1] if maximum else ys[k - 1] > ys[k] <= ys[k + 1]
            if not turn:
                continue
            x = _golden(model.f, xs[k - 1], xs[k + 1], maximum)
            top = model.f(x)
            half = _run_half_width(model.f, lambda t: top, x, 3 * width)
            out.append(Answer(x, _near_tolerance(x, half), "extremum"))
    return sorted(out, key=lambda r: r.x)


def kept(answers, model, window):
    """The answers at least 2.5 columns from an end of the window, a pole
    and the other answers; the others may be found or not."""
    gap = 2.5 * column_width(window)
    lo, hi = sorted(window)
    marks = [mp.mpf(lo), mp.mpf(hi)] + list(model.poles)
    keep, loose = [], []
    for k, a in enumerate(answers):
        others = [b.x for j, b in enumerate(answers) if j != k]
        near = any(abs(a.x - m) < gap for m in marks + others)
        (loose if near else keep).append(a)
    return keep, loose
