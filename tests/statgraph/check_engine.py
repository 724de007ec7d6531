#!/usr/bin/env python3
"""The statistical graph engine from outside, through the probe's `mem`
calls: the statistics calculations and the results they leave, the list
extremes, the data checks, the model values, the fit measures and the Bar
graph's window, against Python's statistics, fractions and math.

usage: check_engine.py ORVANTIS-PROBE stats|regression|data|checks|model|fit
"""
import math
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
ENV = dict(os.environ, ORVANTIS_DOCUMENTS=tempfile.mkdtemp(prefix="orv_sgengine_"))


def real(hexdigits):
    """A stored real (24 hex digits, more are ignored): a float, or ("E",
    code) for an error value."""
    b = bytes.fromhex(hexdigits[:24])
    if b[0] == 0xF0 and b[1]:
        return ("E", b[1])
    if not any(b):
        return 0.0
    nib = hexdigits[:24]
    s = int(nib[0], 16)
    exp = (s % 5) * 100 + int(nib[1]) * 10 + int(nib[2]) - 100
    value = float(nib[3] + "." + nib[4:18]) * 10.0 ** exp
    return -value if s >= 5 else value


SETTING_UP = ("var_reset_all", "var_list_create", "var_list_store_element", "var_ccnd_write")


def mem(*ops, sets=()):
    args = [PROBE, "mem", "--set", "46=1", "--set", "92=0"]
    for s in sets:
        args += ["--set", s]
    r = orvcheck.run(args + ["var_reset_all"] + list(ops), text=True, env=ENV, timeout=120)
    check(r.returncode == 0, "probe ran: %s ... %s" % (" ".join(ops[:3]), r.stderr[-300:]))
    # The results of the calls under test, the setting up left out.
    return [line.split(" -> ", 1)[1] for line in r.stdout.splitlines()
            if " -> " in line and line.split()[0] not in SETTING_UP]


def make_list(n, values):
    """Ops that make list n of list file 1 with the values (R, or C re im)."""
    ops = ["var_list_create 1 %d %d" % (n, len(values))]
    for i, v in enumerate(values, 1):
        word = "C %s %s" % v if isinstance(v, tuple) else "R %r" % v
        ops.append("var_list_store_element 1 %d %d %s" % (n, i, word))
    return ops


def ccnd(*words):
    return "var_ccnd_write " + "".join("%02x%02x" % (w & 255, w >> 8) for w in (list(words) + [0] * 6)[:6])


def value_of(result, key="value"):
    for word in result.split():
        if word.startswith(key + "="):
            return real(word[len(key) + 1:])
    return None


def close(got, want, tol=1e-12):
    if isinstance(want, tuple) or isinstance(got, tuple):
        return got == want
    return got is not None and abs(got - want) <= tol * max(1.0, abs(want))


def expect(what, got, want, tol=1e-12):
    check(all(close(g, w, tol) for g, w in zip(got, want)) and len(got) == len(want),
          "%s: got %s, want %s" % (what, got, want))


def stat_values(codes):
    return ["var_stat_result_value %d" % c for c in codes]


def one_and_two_variable():
    x = [1, 2, 3, 4]
    codes = list(range(1, 9)) + [24, 25, 26, 27]
    out = mem(*make_list(1, x), ccnd(20, 1, 0), "sgraph_calc_one_var_lists", *stat_values(codes), "var_list_dim 254 1")
    check(out[-len(codes) - 2] == "0", "one-variable runs: %s" % out[-len(codes) - 2])
    got = [value_of(r) for r in out[-len(codes) - 1:-1]]
    expect("one-variable results", got,
           [4, 2.5, 10, 30, statistics.pstdev(x), statistics.stdev(x), 1, 4, 1.5, 2.5, 3.5, 1], 1e-14)
    check(out[-1] == "4", "every value is a mode: STATV1 of %s" % out[-1])

    y = [2, 4, 5, 4]
    codes = list(range(1, 9)) + [16] + list(range(9, 16))
    out = mem(*make_list(1, x), *make_list(2, y), ccnd(21, 0, 0, 1, 2, 0), "sgraph_calc_two_var_lists",
              *stat_values(codes))
    check(out[-len(codes) - 1] == "0", "two-variable runs: %s" % out[-len(codes) - 1])
    want = [4, statistics.mean(x), sum(x), sum(v * v for v in x), statistics.pstdev(x), statistics.stdev(x), 1, 4,
            sum(a * b for a, b in zip(x, y)), statistics.mean(y), sum(y), sum(v * v for v in y),
            statistics.pstdev(y), statistics.stdev(y), 2, 5]
    expect("two-variable results", [value_of(r) for r in out[-len(codes):]], want, 1e-14)

    # Every frequency 0: the one-variable calculation has too few elements,
    # the two-variable one is out of its domain; neither leaves a result.
    zeros = make_list(1, x) + make_list(2, [0, 0, 0, 0]) + make_list(3, y)
    out = mem(*zeros, ccnd(20, 1, 2), "sgraph_calc_one_var_lists", "var_list_dim 254 0", ccnd(21, 0, 0, 1, 3, 2),
              "sgraph_calc_two_var_lists", "var_list_dim 254 0")
    check(out[-4:] == ["79", "0", "16", "0"], "all frequencies 0: %s" % out[-4:])


def regressions():
    x, y = [1, 2, 3, 4, 5], [2, 4, 5, 4, 5]
    lists = make_list(1, x) + make_list(2, y)
    out = mem(*lists, ccnd(9, 0, 0, 1, 2, 0), "sgraph_calc_regression_lists", *stat_values([17, 18, 22, 23, 36]),
              *["var_list_get 1 3 %d" % i for i in range(1, 6)], sets=["45=3"])
    check(out[-11] == "0", "LinearReg runs: %s" % out[-11])
    expect("LinearReg a, b, r, r2, MSe", [value_of(r) for r in out[-10:-5]], [0.6, 2.2, math.sqrt(0.6), 0.6, 0.8])
    expect("residuals in list 3", [value_of(r) for r in out[-5:]], [-0.8, 0.6, 1, -0.6, -0.2])

    out = mem(*lists, ccnd(25, 0, 0, 1, 2, 0), "sgraph_calc_regression_lists", *stat_values([17, 18]))
    expect("LinearReg(a+bx) a, b", [value_of(r) for r in out[-2:]], [2.2, 0.6])

    out = mem(*make_list(1, [1, 2, 3]), *make_list(2, [2, 5, 10]), ccnd(11, 0, 0, 1, 2, 0),
              "sgraph_calc_regression_lists", *stat_values([17, 18, 19, 23, 36]))
    expect("QuadReg on a parabola", [value_of(r) for r in out[-5:]], [1, 0, 1, 1, ("E", 16)])

    # The graph screen's regression leaves its values in STAT0 too.
    out = mem(*lists, "sgraph_calc_regression_graph 090000000000010002000000", "var_list_get 255 0 1",
              "var_list_get 255 0 2", "var_list_dim 255 0")
    check(out[-4] == "0" and out[-1] == "4", "graph regression: %s" % out[-4:])
    expect("STAT0 a, b", [value_of(r) for r in out[-3:-1]], [0.6, 2.2])


def extremes():
    data = make_list(1, [9, 1, 4, 6]) + make_list(2, [0, 0, 2, 1])
    out = mem(*data, "sgraph_list_extreme_freq 0 1 2", "sgraph_list_extreme_freq 1 1 2",
              *make_list(3, [0, 0, 0, 0]), "sgraph_list_extreme_freq 0 1 3", "sgraph_list_extreme_paired_freq 0 1 1 3",
              *make_list(4, [1, -1, 1, 1]), "sgraph_list_extreme_freq 0 1 4", *make_list(5, [1, 2, 3, 4, 5]),
              "sgraph_list_extreme_freq 0 5 2", "sgraph_list_extreme 0 0 1", "sgraph_list_extreme 1 0 1",
              *make_list(6, [1, 9, 3]), *make_list(7, [1, 1]), *make_list(8, [1]), "sgraph_paired_max 6 7",
              "sgraph_paired_max 6 8", "sgraph_compare_reals R 2 R 3", "sgraph_compare_reals R 3 R 2",
              "sgraph_compare_reals R 2 R 2", "sgraph_data_min 1 2", "sgraph_list_range 6")
    values = [value_of(r) for r in out if "value=" in r]
    extreme_results = [r for r in out if "value=" in r]
    check([int(r.split()[0]) for r in extreme_results] == [0, 0, 79, 77, 16, 9, 0, 0, 0, 0, 0],
          "extreme codes: %s" % [r.split()[0] for r in extreme_results])
    expect("extremes", [values[k] for k in (0, 1, 6, 7, 8, 9, 10)], [6, 4, 9, 1, 9, 1, 4])
    check(out[-5:-2] == ["1", "-1", "0"], "compare: %s" % out[-5:-2])
    expect("range of [1, 9, 3]", [value_of(out[-1], "min"), value_of(out[-1], "max")], [1, 9])


def data_checks():
    four, five = make_list(1, [1, 2, 3, 4]), make_list(1, [1, 2, 3, 4, 5])
    out = mem(*four, *make_list(2, [1, 2, 3, 4]), "sgraph_check_reg_count 13 1 2 0")
    check(out[-1] == "79", "QuartReg of 4 points: %s" % out[-1])
    out = mem(*five, *make_list(2, [1, 2, 3, 4, 5]), "sgraph_check_reg_count 13 1 2 0",
              *make_list(3, [1]), *make_list(4, [2]), "sgraph_check_reg_count 9 3 4 0",
              "var_list_store_element 1 2 1 C 1 1", "sgraph_check_reg_count 9 1 2 0", "sgraph_check_reg_count 9 1 5 0",
              *make_list(6, [1, 2]), "sgraph_check_reg_count 9 1 6 0")
    check(out == ["0", "79", "25", "77", "9"], "regression checks: %s" % out)

    # Graph records: Scatter with a complex Y fails after the count; a Pie
    # of 20 elements passes and of 21 fails; Bar with Data3 and no Data2.
    def cond(t, x=1, y=2, f=0):
        return "0100%02x00%02x00%02x00%02x000200" % (t, x, y, f) + "0000"

    def ext(pie=0, d1=0, d2=0, d3=0):
        head = "0000%02x00%02x00%02x00%02x00" % (d1, d2, d3, pie)
        return head + "00" * (84 - len(head) // 2)

    out = mem(*make_list(1, list(range(1, 21))), *make_list(2, list(range(1, 22))), *make_list(3, [1, (1, 1)]),
              "sgraph_check_graph_data 1 %s %s" % (cond(30), ext(pie=1)),
              "sgraph_check_graph_data 1 %s %s" % (cond(30), ext(pie=2)),
              "sgraph_check_graph_data 1 %s %s" % (cond(31), ext(d1=1, d3=2)),
              "sgraph_check_graph_data 1 %s %s" % (cond(31), ext(d1=1, d2=2)),
              "sgraph_check_graph_data 1 %s %s" % (cond(31), ext(d1=1, d2=1)),
              "sgraph_check_graph_data 1 %s null" % cond(31),
              "sgraph_check_graph_data 1 %s null" % cond(1, 1, 3),
              "sgraph_check_graph_data 1 %s null" % cond(1, 1, 9),
              "sgraph_check_graph_data 1 %s null" % cond(4, 1, 0, 2),
              "sgraph_type_accepted 19", "sgraph_type_accepted 20", "sgraph_type_accepted 32")
    check(out[-12:] == ["0", "78", "30", "9", "0", "0", "25", "77", "9", "0", "1", "1"],
          "graph data checks: %s" % out[-12:])


def model_values():
    def call(kind, x, *c):
        c = list(c) + [0] * (5 - len(c))
        return "sgraph_regression_value %d R %r %s" % (kind, x, " ".join("R %r" % v for v in c))

    cases = [
        (call(9, 3, 2, 1), 7),
        (call(10, -2, 0.5, 3), 2),
        (call(11, 2, 1, -3, 2), 0),
        (call(12, 2, 1, 0, 0, -8), 0),
        (call(13, 1.5, 1, 2, 3, 4, 5), 1.5 ** 4 + 2 * 1.5 ** 3 + 3 * 1.5 ** 2 + 4 * 1.5 + 5),
        (call(14, 5, 1, 2), 1 + 2 * math.log(5)),
        (call(14, 0, 1, 2), ("E", None)),
        (call(14, -1, 1, 2), ("E", None)),
        (call(15, 0.5, 3, 2), 3 * math.exp(1)),
        (call(16, 4, 2, 0.5), 4),
        (call(17, 1, 2, 3, 0.5, 1), 2 * math.sin(3.5) + 1),
        (call(18, 7, 0, 1, 5), 5),
        (call(18, 1, 2, 1, 6), 6 / (1 + 2 * math.exp(-1))),
        (call(25, 3, 1, 2), 7),
        (call(26, 3, 2, 1.5), 2 * 1.5 ** 3),
        (call(7, 1, 1, 2), 1 / (2 * math.sqrt(2 * math.pi))),
        (call(7, 2, 1, 0.5), math.exp(-2) / (0.5 * math.sqrt(2 * math.pi))),
    ]
    # The sine is in radians whatever the angle unit.
    out = mem(*[c for c, _ in cases], sets=["19=0"])
    for (c, want), got in zip(cases, out):
        v = value_of(got)
        if isinstance(want, tuple):
            check(isinstance(v, tuple), "%s: an error value, got %s" % (c, v))
        else:
            check(close(v, want, 1e-11), "%s: got %s, want %r" % (c, v, want))
    out = mem("sgraph_mul_rounded R 0.1 R 3", "sgraph_add_rounded R 0.1 R 0.2")
    expect("rounded products and sums", [value_of(r) for r in out], [0.3, 0.3], 1e-15)


def fit_measures():
    def fit(kind, x, y, f=None, ccode=None):
        lists = make_list(1, x) + make_list(2, y) + (make_list(3, f) if f else [])
        out = mem(*lists, ccnd(kind, 0, 0, 1, 2, 3 if f else 0), "sgraph_calc_regression_lists",
                  "sgraph_calc_fit_measures %d 1 2 %d" % (kind, 3 if f else 0))
        return value_of(out[-1], "r2"), value_of(out[-1], "mse")

    check(fit(9, [1, 2], [3, 5])[1] == ("E", 16), "LinearReg of two points: MSe error 16")
    check(close(fit(9, [1, 2, 3], [3, 5, 7])[1], 0, 0), "three collinear points: MSe 0")
    r2, mse = fit(11, [1, 2, 3], [2, 5, 10])
    check(close(r2, 1) and mse == ("E", 16), "QuadReg of three points: r2 1, MSe error 16: %s %s" % (r2, mse))
    xs, ys = [1, 2, 3, 4, 5, 6], [1, 3, 2, 5, 4, 6]
    out = mem(*make_list(1, [1, 2, 3, 4]), *make_list(2, [1, 4, 9, 15]), *make_list(3, [1, -1, 2, 1]),
              "var_stat_result_store 0 11 0 0 5", "var_statv_store R 1 1", "var_statv_store R 0 2",
              "var_statv_store R 0 3", "sgraph_calc_fit_measures 11 1 2 3")
    check(value_of(out[-1], "r2") == ("E", 16) and value_of(out[-1], "mse") == ("E", 16),
          "negative frequency: r2 and MSe error 16: %s" % out[-1])
    r2, mse = fit(17, [1, 2, 3, 4, 5, 6, 7, 8], [0.5, 1.4, 1.1, -0.3, -1.2, -0.9, 0.4, 1.3])
    check(r2 == ("E", 3) and not isinstance(mse, tuple), "SinReg: r2 error 3, an MSe: %s %s" % (r2, mse))
    # ExpReg: the mean square on the scale of ln y.
    out = mem(*make_list(1, xs), *make_list(2, ys), ccnd(15, 0, 0, 1, 2, 0), "sgraph_calc_regression_lists",
              *stat_values([17, 18]), "sgraph_calc_fit_measures 15 1 2 0")
    a, b = value_of(out[-3]), value_of(out[-2])
    want = sum((math.log(v) - (math.log(a) + b * u)) ** 2 for u, v in zip(xs, ys)) / (len(xs) - 2)
    check(close(value_of(out[-1], "mse"), want, 1e-9), "ExpReg MSe on ln y: %s, want %r" % (out[-1], want))


def bar_windows():
    def ext(direction, d1):
        head = "00%02x%02x000000000000" % (direction, d1)
        return "sgraph_bar_auto_window " + head + "00" * (84 - len(head) // 2)

    out = mem(*make_list(1, [3, 5, 2]), *make_list(2, [-4, -1]), ext(0, 1), ext(0, 2), ext(1, 1))
    keys = ("xmin", "xmax", "ymin", "ymax")
    got = [[value_of(r, k) for k in keys] for r in out[-3:]]
    expect("vertical bars over [3, 5, 2]", got[0], [1.475, 10.925, -0.5, 5])
    expect("vertical bars over [-4, -1]", got[1][2:], [-4.4, 0])
    expect("horizontal bars over [3, 5, 2]", got[2], [-0.6, 5, 0.44, 4.16])


SECTIONS = {"stats": (one_and_two_variable,), "regression": (regressions,), "data": (extremes, bar_windows),
            "checks": (data_checks,), "model": (model_values,), "fit": (fit_measures,)}


def main():
    for section in SECTIONS[sys.argv[2]]:
        section()
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
