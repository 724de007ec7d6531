#!/usr/bin/env python3
"""Checks the matrix workers of `orvantis-probe calc` against exact
arithmetic on Python Fractions: Det, the inverse, Ref and Rref, the
simultaneous-equation solver and Crout's LU decomposition with its pivot
rule. Every line must also leave the work-block count where it was.

usage: matrix_model.py PROBE
"""
import random
import subprocess
import sys
from fractions import Fraction as F

TOL = F(1, 10**12)
failures = []
checks = [0]


def num(text):
    """A number as the probe prints it: decimal, N/D or W_N/D."""
    neg = text.startswith("-")
    body = text[1:] if neg else text
    if "/" in body:
        whole, _, frac = body.rpartition("_")
        n, d = frac.split("/")
        v = F(int(whole or 0)) + F(int(n), int(d))
    else:
        v = F(body)
    return -v if neg else v


def elem(text):
    if "," in text:
        re, im = text.split(",")
        return complex(float(num(re)), float(num(im))) if num(im) else num(re)
    return num(text)


def parse_value(words):
    """(kind, payload, rest of the words)."""
    kind = words[0]
    if kind == "E":
        return "E", int(words[1]), words[2:]
    if kind == "R":
        return "R", num(words[1]), words[2:]
    if kind == "C":
        return "C", complex(float(num(words[1])), float(num(words[2]))), words[3:]
    r, c = map(int, words[1].split("x"))
    cells = [elem(w) for w in words[2:2 + r * c]]
    return kind, [cells[i * c:(i + 1) * c] for i in range(r)], words[2 + r * c:]


def mtext(m, cplx=False):
    rows, cols = len(m), len(m[0])
    if cplx:
        cells = ["%d,%d" % (x.real, x.imag) if isinstance(x, complex) else "%d,0" % x for row in m for x in row]
        return "Mc %dx%d %s" % (rows, cols, " ".join(cells))
    return "M %dx%d %s" % (rows, cols, " ".join(str(x) for row in m for x in row))


def run(probe, ops):
    """Runs the ops in one probe call; returns one word list a line."""
    args = [probe, "calc", "--set", "98=1", "--exact"]
    for op in ops:
        args += ["op"] + op
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()
    assert len(out) == len(ops), out
    return [line.split() for line in out]


def close(got, want):
    if isinstance(got, complex) or isinstance(want, complex):
        return abs(complex(got) - complex(want)) <= 1e-12 * max(1, abs(complex(want)))
    return abs(got - want) <= TOL * max(1, abs(want))


def check(name, ok):
    checks[0] += 1
    if not ok:
        failures.append(name)


def report():
    """Prints the failed checks and the tally; the exit status."""
    for f in failures:
        print("FAIL", f)
    print("%d checks, %d failures" % (checks[0], len(failures)))
    return 1 if failures else 0


# ---- exact references ---------------------------------------------------------------


def det(m):
    m = [[F(x) for x in row] for row in m]
    n, d = len(m), F(1)
    for k in range(n):
        p = next((i for i in range(k, n) if m[i][k] != 0), None)
        if p is None:
            return F(0)
        if p != k:
            m[k], m[p] = m[p], m[k]
            d = -d
        d *= m[k][k]
        for i in range(k + 1, n):
            f = m[i][k] / m[k][k]
            m[i] = [a - f * b for a, b in zip(m[i], m[k])]
    return d


def rref(m):
    m = [[F(x) for x in row] for row in m]
    rows, cols, r = len(m), len(m[0]), 0
    for c in range(cols):
        p = next((i for i in range(r, rows) if m[i][c] != 0), None)
        if p is None:
            continue
        m[r], m[p] = m[p], m[r]
        m[r] = [x / m[r][c] for x in m[r]]
        for i in range(rows):
            if i != r and m[i][c] != 0:
                f = m[i][c]
                m[i] = [a - f * b for a, b in zip(m[i], m[r])]
        r += 1
        if r == rows:
            break
    return m


def inverse(m):
    n = len(m)
    aug = [list(row) + [F(int(i == j)) for j in range(n)] for i, row in enumerate(m)]
    return [row[n:] for row in rref(aug)]


def crout(a):
    """Crout's method with the pivot rule: strictly greater moduli win."""
    a = [[F(x) for x in row] for row in a]
    n, perm, state = len(a), list(range(len(a))), {"swaps": 0}

    def pivot(k):
        best, p = abs(a[k][k]), k
        for i in range(k + 1, n):
            if abs(a[i][k]) > best:
                best, p = abs(a[i][k]), i
        if best < F(1, 10**99):
            return 2
        if p != k:
            state["swaps"] += 1
            a[k], a[p] = a[p], a[k]
            perm[k], perm[p] = perm[p], perm[k]
        return 1

    if pivot(0) != 1:
        return 2, state["swaps"], perm, a
    for j in range(1, n):
        a[0][j] /= a[0][0]
    for k in range(1, n - 1):
        for i in range(k, n):
            a[i][k] -= sum(a[i][m] * a[m][k] for m in range(k))
        if pivot(k) != 1:
            return 2, state["swaps"], perm, a
        for j in range(k + 1, n):
            s = a[k][j] - sum(a[k][m] * a[m][j] for m in range(k))
            a[k][j] = F(0) if a[k][k] == 0 else s / a[k][k]
    a[n - 1][n - 1] -= sum(a[n - 1][m] * a[m][n - 1] for m in range(n - 1))
    return (2 if a[n - 1][n - 1] == 0 else 1), state["swaps"], perm, a


def solve(a, b):
    n = len(a)
    red = rref([list(row) + [bb] for row, bb in zip(a, b)])
    return [red[i][n] for i in range(n)]


def matrix_close(got, want):
    return len(got) == len(want) and all(
        len(gr) == len(wr) and all(close(g, w) for g, w in zip(gr, wr)) for gr, wr in zip(got, want))


def matrix_exact(got, want):
    return got == [[F(x) for x in row] for row in want]


# ---- the cases -------------------------------------------------------------------------


def main(probe):
    rng = random.Random(61)
    mats = [[[rng.randint(-9, 9) for _ in range(n)] for _ in range(n)] for n in [1, 2, 3, 4, 5, 6] for _ in range(5)]
    zero_col = [[1, 0, 3, 4], [5, 0, 7, 8], [9, 0, 2, 3], [4, 0, 6, 1]]
    equal_rows = [[1, 2, 3, 4], [5, 6, 7, 8], [1, 2, 3, 4], [9, 1, 2, 3]]
    dets = run(probe, [["mat_det", mtext(m)] for m in mats + [zero_col, equal_rows]])
    for m, line in zip(mats, dets):
        kind, v, _ = parse_value(line)
        want = det(m)
        check("Det %s" % m, kind == "R" and (v == want if len(m) <= 3 else close(v, want)))
    for line in dets[-2:]:
        check("Det singular 4x4 exactly 0", line[:2] == ["R", "0"])
    regular = [m for m in mats if det(m) != 0]
    invs = run(probe, [["mat_inverse", mtext(m)] for m in regular])
    for m, line in zip(regular, invs):
        kind, v, _ = parse_value(line)
        want = inverse(m)
        check("inverse %s" % m, kind == "M" and (matrix_exact(v, want) if len(m) <= 3 else matrix_close(v, want)))
    singular3 = [[1, 2, 3], [4, 5, 6], [7, 8, 9]]
    fixed = run(probe, [["mat_inverse", mtext(singular3)], ["mat_inverse", "M 1x1 2"]])
    check("singular 3x3 inverse", fixed[0][:2] == ["E", "3"])
    check("[[2]] inverse", parse_value(fixed[1])[1] == [[F(1, 2)]])

    shapes = [(3, 4), (3, 5), (4, 4), (4, 5), (4, 6), (5, 5), (5, 6), (3, 6), (4, 6), (5, 6)]
    ech = []
    for k, (r, c) in enumerate(shapes):
        m = [[rng.randint(-9, 9) for _ in range(c)] for _ in range(r)]
        if k % 3 == 1:  # dependent rows and a zero column
            m[1] = [2 * x for x in m[0]]
            for row in m:
                row[0] = 0
        ech.append(m)
    reds = run(probe, [["mat_rref", mtext(m)] for m in ech])
    for m, line in zip(ech, reds):
        kind, v, _ = parse_value(line)
        check("Rref %s" % m, kind == "M" and matrix_close(v, rref(m)))

    systems = [
        ([[2, 1, -1, 3], [1, -2, 4, 1], [3, 3, 1, -2], [1, 1, 1, 1]], [4, 7, -1, 2]),
        ([[0, 1, 2, 3], [1, 0, 1, 1], [2, 1, 0, 2], [3, 1, 1, 0]], [1, 2, 3, 4]),  # row exchanges
        ([[5, -2, 1, 0], [1, 4, -1, 2], [0, 3, 6, -1], [2, 0, 1, 7]], [1, -3, 2, 5]),
    ]
    sols = run(probe, [["eq_simul_solve", "4", mtext([row + [b] for row, b in zip(a, bs)])] for a, bs in systems])
    for (a, bs), line in zip(systems, sols):
        ok = line[:4] == ["code", "0", "count", "1"]
        kind, v, _ = parse_value(line[4:])
        check("4x4 system %s" % a, ok and kind == "M" and all(close(x[0], w) for x, w in zip(v, solve(a, bs))))

    lus = [[[2, -1, 4, 3], [-4, 2, 1, 0], [4, 5, -2, 1], [1, 3, 3, 6]],  # equal moduli in column 0
           [[1, 2, 3, 4], [-4, 3, 2, 1], [4, 0, 1, 2], [2, 2, 2, 7]]]
    for m, line in zip(lus, run(probe, [["mat_lu", mtext(m)] for m in lus])):
        result, swaps, perm, want = crout(m)
        n = len(m)
        got_perm = [num(x) for x in line[5:5 + n]]
        kind, v, _ = parse_value(line[5 + n:])
        check("LU %s" % m, line[:5] == ["result", str(result), "swaps", str(swaps), "perm"] and
              got_perm == perm and kind == "M" and matrix_close(v, want))

    # the fixed lines of the acceptance list, expected output as printed
    lines = [
        (["mat_det", "M 2x2 1 2 3 4"], "R -2"),
        (["mat_det", "M 2x3 1 2 3 4 5 6"], "E 9"),
        (["mat_det", "Mc 1x1 1,2"], "C 1 2"),
        (["mat_inverse", "M 2x2 1 2 3 4"], "M 2x2 -2 1 1_1/2 -1/2"),
        # complex: purely imaginary elements are not zero, LU from 4 x 4 on
        (["mat_det", "Mc 2x2 0,0 0,1 0,1 0,0"], "R 1"),
        (["mat_det", "Mc 3x3 0,1 0,0 0,0 0,0 0,1 0,0 0,0 0,0 0,1"], "C 0 -1"),
        (["mat_det", "Mc 4x4 1,1 2,0 0,0 1,0 0,0 1,0 3,0 0,0 0,0 0,0 1,0 2,0 1,0 0,0 0,0 1,0"], "C -12 1"),
        (["mat_inverse", "Mc 2x2 0,1 0,0 0,0 2,0"], "Mc 2x2 0,-1 0,0 0,0 1/2,0"),
        (["mat_inverse", "Mc 3x3 0,1 1,0 0,0 0,0 1,0 0,0 0,0 0,0 0,2"],
         "Mc 3x3 0,-1 0,1 0,0 0,0 1,0 0,0 0,0 0,0 0,-1/2"),
        (["mat_inverse", "M 2x2 1 2 2 4"], "E 3"),
        (["mat_inverse", "M 2x3 1 2 3 4 5 6"], "E 9"),
        (["mat_ref", "M 2x2 0 2 1 4"], "M 2x2 1 4 0 1"),
        (["mat_ref", "M 2x2 2 4 4 6"], "M 2x2 1 1_1/2 0 1"),
        (["mat_rref", "M 2x2 2 4 4 6"], "M 2x2 1 0 0 1"),
        (["mat_ref", "M 3x3 1 2 3 2 4 7 3 6 11"], "M 3x3 1 2 3_2/3 0 0 1 0 0 0"),
        (["mat_rref", "M 3x3 1 2 3 2 4 7 3 6 11"], "M 3x3 1 2 0 0 0 1 0 0 0"),
        (["mat_rref", "Mc 2x2 0,1 0,2 1,0 3,0"], "M 2x2 1 0 0 1"),
        (["eq_simul_solve", "2", "M 2x3 1 1 3 1 -1 1"], "code 0 count 1 M 2x1 2 1"),
        (["eq_simul_solve", "2", "M 2x3 1 1 1 2 2 3"], "code 18 count 3 M 2x3 1 1 0 0 0 1"),
        (["eq_simul_solve", "2", "M 2x3 1 1 1 2 2 2"], "code 70 count 3 M 2x3 1 1 1 0 0 0"),
        (["eq_simul_solve", "2", "Mc 2x3 1,0 1,0 0,2 1,0 -1,0 0,0"], "code 0 count 1 Mc 2x1 0,1 0,1"),
        # singular from 3 x 3 and 4 x 4 on, complex constants through LU, a short item
        (["eq_simul_solve", "3", "M 3x4 1 2 3 1 2 4 6 2 1 1 1 5"], "code 70 count 4 M 3x4 1 0 -1 9 0 1 2 -4 0 0 0 0"),
        (["eq_simul_solve", "4", "M 4x5 1 2 3 4 1 2 4 6 8 3 1 1 1 1 1 0 1 0 1 0"],
         "code 18 count 5 M 4x5 1 0 0 -1 0 0 1 0 1 0 0 0 1 1 0 0 0 0 0 1"),
        (["eq_simul_solve", "4", "Mc 4x5 1,0 2,0 0,0 0,0 0,1 0,0 1,0 0,0 0,0 1,0 0,0 0,0 1,0 1,1 0,2 "
                                 "3,0 0,0 0,0 1,0 1,-1"], "code 0 count 1 Mc 4x1 -2,1 1,0 -11,-1 7,-4"),
        (["eq_simul_solve", "3", "M 2x4 1 2 3 4 5 6 7 8"], "code 4 count 0"),
    ]
    for (op, want), line in zip(lines, run(probe, [op for op, _ in lines])):
        check("%s -> %s (got %s)" % (op, want, " ".join(line)), " ".join(line[:-1]) == want)

    # every line of the checks leaves no work block behind
    everything = [["mat_det", mtext(m)] for m in mats] + [["mat_inverse", mtext(m)] for m in mats] + \
        [["mat_ref", mtext(m)] for m in ech] + [["mat_rref", mtext(m)] for m in ech] + [op for op, _ in lines]
    counts = {line[-1] for line in run(probe, everything)}
    check("slots unchanged %s" % counts, counts == {"slots=0"})

    # without --exact numbers print as plain decimals
    plain = subprocess.run([probe, "calc", "--set", "98=1", "op", "mat_inverse", "M 2x2 1 2 3 4", "op", "mat_det",
                            "M 2x2 1E-12 0 0 1"], capture_output=True, text=True, check=True).stdout.splitlines()
    check("plain output %s" % plain, plain == ["M 2x2 -2 1 1.5 -0.5 slots=0", "R 1E-12 slots=0"])

    return report()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
