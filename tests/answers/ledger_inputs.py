#!/usr/bin/env python3
"""Makes the inputs of the ledger's families: the calculation line's
functions on ordinary and real-scale arguments (years, 1E6, 13-digit time
stamps, millionths), calculus and solvers on polynomial, step, kink,
periodic and rational functions as they stand and moved, matrices, lists
and statistics, Finance and G-Solv. `ledger_inputs.py PROBE FAMILY...`
writes <family>.tsv anew with today's answers; the files are the ledger
from then on (lines are added by hand, answers rewritten by
`check_answers.py --record`).

usage: ledger_inputs.py PROBE FAMILY...   (FAMILY: see FAMILIES)"""
import os
import sys
from decimal import Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ledger_probe import run_family  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# Arguments: ordinary ones, then real scales (years, 1E6, a 13-digit stamp,
# millionths and billionths, money).
ORDINARY = ["0", "0.5", "1", "(-)2.5", "3.7"]
REAL_SCALE = ["2026.375", "1000000.25", "1700000000000", "1700000000.123", "1.5Exp-6", "(-)4.2Exp-9",
              "123456789.012", "(-)86400.5", "0.999999999999"]
ARGS = ORDINARY + REAL_SCALE

PREFIX = ["sin ", "cos ", "tan ", "sin^-1 ", "cos^-1 ", "tan^-1 ", "sinh ", "cosh ", "tanh ", "sinh^-1 ",
          "cosh^-1 ", "tanh^-1 ", "ln ", "log ", "Sqrt", "Cbrt", "Abs ", "Int ", "Frac ", "Intg ", "e^",
          "(10)", "Neg ", "Not "]
POSTFIX = ["^<2>", "^<-1>", "!"]


def functions():
    lines = [f"{f}({a})" for f in PREFIX for a in ARGS]
    lines += [f"({a}){p}" for p in POSTFIX for a in ARGS]
    pairs = [("3", "4"), ("2026", "0.5"), ("1000000", "2"), ("1.5Exp-6", "2Exp-6"), ("(-)2", "7")]
    for a, b in pairs:
        lines += [f"Pol({a},{b})", f"Rec({a},{b})", f"logab({b},{a})", f"RndFix({a}/{b},4)",
                  f"({a})^({b})", f"({b})Xrt({a})", f"MOD({a},{b})", f"GCD({a},{b})", f"LCM({a},{b})"]
    for n, r in [("10", "3"), ("52", "5"), ("2026", "2"), ("69", "69")]:
        lines += [f"{n}nPr{r}", f"{n}nCr{r}"]
    lines += ["MOD_Exp(7,2026,13)", "MOD_Exp(2,1000000,1000003)", "GCD(1700000000000,1700000000005)"]
    return lines


def distributions():
    lines = []
    for x, s, m in [("0.5", "1", "0"), ("2030", "12", "2026"), ("1000000.3", "0.0001", "1000000"),
                    ("1.2Exp-6", "1Exp-6", "0")]:
        lines += [f"NormPD({x},{s},{m})", f"NormCD((-)1Exp99,{x},{s},{m})", f"InvNormCD(0.3,{s},{m})"]
    for x, df in [("0.5", "3"), ("2.1", "30"), ("0.001", "1000")]:
        lines += [f"tPD({x},{df})", f"tCD({x},1Exp99,{df})", f"InvTCD(0.05,{df})",
                  f"ChiPD({x},{df})", f"ChiCD({x},1Exp99,{df})", f"InvChiCD(0.05,{df})",
                  f"FPD({x},{df},5)", f"FCD({x},1Exp99,{df},5)", f"InvFCD(0.05,{df},5)"]
    for x, n, p in [("3", "10", "0.3"), ("500", "1000", "0.5"), ("0", "20", "0.01")]:
        lines += [f"BinomialPD({x},{n},{p})", f"BinomialCD({x},{n},{p})", f"InvBinomialCD(0.4,{n},{p})",
                  f"PoissonPD({x},{n})", f"PoissonCD({x},{n})", f"InvPoissonCD(0.4,{n})",
                  f"GeoPD({x}+1,{p})", f"GeoCD({x}+1,{p})", f"InvGeoCD(0.4,{p})"]
    lines += ["HypergeoPD(2,5,10,50)", "HypergeoCD(2,5,10,50)", "InvHypergeoCD(0.3,5,10,50)",
              "HypergeoPD(100,1000,2026,1000000)", "ProbP(0.5)", "ProbQ(0.5)", "ProbR(0.5)", "Probt(0.5)"]
    return lines


# Functions of X: polynomial, step, kink, periodic, rational; each as it
# stands and moved to years, 1E6 and scaled by 1E-6 (X -> (X-c)/k).
SHAPES = [("poly", "Y^3-2Y+0.5"), ("step", "Int (Y)"), ("kink", "Abs (Y-0.3)"), ("periodic", "sin (Y)"),
          ("rational", "1/(Y^<2>+1)"), ("sawtooth", "Frac (Y)"), ("growth", "e^(Y/2)"), ("root", "Sqrt(Abs (Y))")]
MOVES = [("", 0, 1), ("years", 2026, 1), ("1E6", 1000000, 1), ("micro", 0, "0.000001"), ("mega", 0, 1000000)]


def _moved(body, c, k):
    x = "X" if (c, k) == (0, 1) else f"((X-{c})/{k})" if c else f"(X/{k})"
    return body.replace("Y", x)


def _at(v, c, k):
    """c + v*k as a plain decimal of program text ((-) for a negative)."""
    value = Decimal(c) + Decimal(str(v)) * Decimal(str(k))
    text = format(value.normalize(), "f")
    return "(-)" + text[1:] if text.startswith("-") else text


def calculus():
    lines = []
    for _name, body in SHAPES:
        for _move, c, k in MOVES:
            f = _moved(body, c, k)
            a, b, x = _at(0, c, k), _at(1.5, c, k), _at(0.7, c, k)
            lines += [f"Integral({f},{a},{b})", f"d/dx({f},{x})", f"d^2/dx^2({f},{x})",
                      f"FMin({f},{_at(-1, c, k)},{b})", f"FMax({f},{_at(-1, c, k)},{b})"]
        lines += [f"Sigma({_moved(body, 0, 1).replace('X', 'K')},K,1,20)" if "Y" in body else ""]
    lines += ["Integral(Int (X),0,1.5)", "Integral(Int (3X),0,1)", "Integral((X>1.3),0,3)",
              "Integral(Abs (X-1)/(X-1),0,3)", "Integral(Frac (X),0,2.5)", "Integral(Int (X-2024.3),2023,2026)",
              "Integral(Abs (X-1000000),999999,1000002)", "Integral(Abs (X-240000.3),239999,240002)",
              "Integral(e^((-)X^<2>),(-)5,5)", "Integral(9Exp99e^((-)(100X)^<2>),(-)1,1)",
              "d/dx(X+9.99999999999995Exp99,1)", "d/dx(9.99999999999995Exp99X,0)",
              "d^2/dx^2(X^<2>+9.99999999999991Exp99,1)", "d/dx(9.9999999999999Exp99X,1)", "d/dx(sin X,1)",
              "d/dx(X^<2>,1Exp50)", "Sigma(K^<2>,K,1,100)", "Sigma(1/K,K,1,1000)", "Sigma(2026+K,K,0,10)"]
    return [line for line in lines if line]


def solvers():
    lines = []
    for _name, body in [("poly", "Y^3-2Y+0.5"), ("periodic", "sin (Y)-0.25"), ("rational", "1/(Y+2)-0.4"),
                        ("square", "(Y-0.5)^<2>-0.01"), ("touch", "(Y-0.5)^<2>(Y-1.5)"), ("step", "Int (Y)-0.5"),
                        ("tan", "tan (Y)-2.3")]:
        for _move, c, k in MOVES:
            f = _moved(body, c, k)
            lines += [f"SolveN({f})", f"SolveN({f},X,{_at(-3, c, k)},{_at(3, c, k)})",
                      f"Solve({f},{_at(1, c, k)})"]
    lines += ["SolveN(tan (X/1000)-2.3,X,(-)400,2800)", "SolveN(tan (X/1000)-1.8,X,(-)5700,3200)",
              "SolveN(1/((X/1000000000)-0.88)-1.4,X,110000000,2414285714.29)",
              "SolveN(Sqrt(10.24-((X-2004)/100)^<2>)-1.28,X,1376.37043282,2438.06156983)",
              "SolveN(Frac (X-999690)-0.52,X,999689.18,999696.58)",
              "SolveN(((X/1000000000)-3)^<2>((X/1000000000)-4.4),X,2762000000,5114000000)",
              "SolveN((X-998.22)^<2>(X-997.22))", "SolveN(3(X-147.02)^<2>(X-148.02)(X-148.52))",
              "SolveN(X^3-15005X^<2>+75050007.25X-125125036252.5)",
              "SolveN((X+12400)(X-88300))", "SolveN((X-24)^<2>(X-30))",
              "SolveN((1300000+X)(1900000-X),X,(-)3000000,3000000)",
              "SolveN(e^((X-999981)/0.01)-3.1,X,999980.99,999981.03)"]
    return lines


A1 = "[[9013194,2932885,1946][18026388,5865770,3892][2084,2006,3937509]]"
MATRICES = ["[[1,2][3,4]]", "[[1,2,3][4,5,6][7,8,10]]", "[[2026,1999,2013][1987,2024,2000][2011,2017,1995]]",
            A1, "[[5016552,5559910,0.663][(-)5016551.64,(-)5557872,0.182][0.36,2038,0.845]]",
            "[[1,2,3][2,4,6][1,1,1]]", "[[0.000001,0.000002][0.000003,0.000004]]",
            "[[4,1,0,2][1,3,1,0][0,1,5,1][2,0,1,6]]", "[[1,2,3,4][2,4,6,8][1,0,1,0][0,1,0,1]]",
            "[[2026.5,1][2027.5,1]]", "[[1000000,1000001][1000002,1000003.5]]"]
SYSTEMS = ["[[1,2,5][3,4,6]]", "[[2,1,(-)1,8][(-)3,(-)1,2,(-)11][(-)2,1,2,(-)3]]",
           "[[1,2,3,4][2,4,6,8][1,1,1,1]]",
           "[[3616135,5723488,6434659,2904964,2943455,25620949][7367480,4912025,4922979,7356526,2681645,"
           "(-)21247491][9964929,7387720,11158529,6194120,2683853,32991391][6545821,6558149,7111010,5992960,"
           "5842307,13355023][2628385,2400602,(-)3060523.842,8089522,7219626,(-)72342703.894]]",
           "[[2026,1,3000][2027,1,3010][2028,1,3021]]"]


def matrices():
    lines = []
    for m in MATRICES:
        lines += [f"Det {m}", f"{m}^<-1>", f"Ref {m}", f"Rref {m}", f"Trn {m}"]
    for m in SYSTEMS:
        lines += [f"Ref {m}", f"Rref {m}"]
    lines += [f"Det ({A1}*(1+Imaginary))", "Identity 3", "Dim [[1,2,3][4,5,6]]", "Augment([[1,2]],[[3]])",
              "Norm([[3,4]])", "DotP([[1,2,3]],[[4,5,6]])", "CrossP([[1,2,3]],[[4,5,6]])", "UnitV([[3,4]])",
              "Angle([[1,0]],[[1,1]])", "Norm([[1000000,1000001]])"]
    return lines


LISTS = ["{1,2,3,4,5}", "{2019,2021,2026,2026,2030}", "{1700000000000,1700000000005,1700000000010}",
         "{0.000001,0.000003,0.0000025}", "{123456789.01,123456789.02,123456789.05}", "{(-)3,0,3,9}"]


def lists():
    lines = []
    for data in LISTS:
        lines += [f"Sum {data}", f"Prod {data}", f"Mean({data})", f"Median({data})", f"Max({data})",
                  f"Min({data})", f"StdDev({data})", f"Variance({data})", f"StdDev_sigma({data})",
                  f"Variance_sigma^2({data})", f"Cuml {data}", f"Percent {data}", f"Dlist {data}",
                  f"Dim {data}"]
    lines += ["Seq(X^<2>,X,1,10,2)", "Seq(2026+X/4,X,0,4,1)", "Mean({1,2,3},{3,2,1})", "Median({1,2,3,4},{1,1,1,5})",
              "StdDev({2026,2027,2028},{1,2,3})"]
    return lines


def finance_lines():
    lines = ["Smpl_SI(120,5,10000)", "Smpl_SFV(120,5,10000)", "Cmpd_n(6,100000,(-)599.55,0,12,12)",
             "Cmpd_I%(360,100000,(-)599.55,0,12,12)", "Cmpd_PV(360,6,(-)599.55,0,12,12)",
             "Cmpd_PMT(360,6,100000,0,12,12)", "Cmpd_FV(360,6,100000,(-)599.55,12,12)",
             "Cmpd_I%(10,1000,(-)100,0)", "Cash_NPV(5,{(-)1000,300,400,500})", "Cash_IRR({(-)100,110})",
             "Cash_IRR({(-)1000,300,400,500})", "Cash_PBP(5,{(-)1000,300,400,500})",
             "Cash_NFV(5,{(-)1000,300,400,500})", "Cash_IRR(Seq(1000X-400000,X,1,999,1))",
             "Cash_IRR(Seq(25X-21700.9,X,1,999,1))", "Cash_IRR(Seq(25X-8000,X,1,330,1))",
             "Amt_BAL(12,6,100000,(-)599.55,12,12)", "Amt_INT(12,6,100000,(-)599.55,12,12)",
             "Amt_PRN(12,6,100000,(-)599.55,12,12)", "Amt_SigmaINT(1,12,6,100000,(-)599.55,12,12)",
             "Amt_SigmaPRN(1,12,6,100000,(-)599.55,12,12)", "Cnvt_EFF(12,6)", "Cnvt_APR(12,6.17)",
             "Cost(100,25)", "Sell(100,25)", "Margin(100,125)"]
    for scale in ["0.000001", "2000", "1000000"]:
        lines += [f"Cmpd_PMT(360,6,100000*{scale},0,12,12)", f"Cmpd_I%(360,100000*{scale},(-)599.55*{scale},0,12,12)",
                  f"Cash_IRR({{(-)1000*{scale},300*{scale},400*{scale},500*{scale}}})"]
    return lines


def finance_ops():
    return ["tvm pmt 360 6 100000 0 0", "tvm i 360 0 100000 -599.55 0", "tvm n 0 6 100000 -599.55 0",
            "tvm pv 360 6 0 -599.55 0", "tvm fv 360 6 100000 -599.55 0",
            "tvm i 1 0 -275.139828943874 -397.78342 672.923339999374 1 1",
            "tvm i 5 0 25611.732 -5122.34619732566 0 1 1",
            "cash irr 0 L 4 -12854.1659758212 2647.29 2986.88883 7220",
            "cash irr 0 L 3 -1000000 2019010 -1011835.3398", "cash npv 5 L 4 -1000 300 400 500",
            "cash pbp 5 L 4 -1000 300 400 500", "cash nfv 5 L 4 -1000 300 400 500",
            "amort bal 1 12 6 100000 -599.55", "amort int 1 12 6 100000 -599.55",
            "amort sint 1 12 6 100000 -599.55", "amort sprn 1 12 6 100000 -599.55"]


def gsolv():
    lines = ["ROOT 0.5X [-7,3]", "ROOT sin X [-1.5,3.5]", "ROOT e^X-1 [-2,2]", "ROOT ln (X+1) [-0.5,3]",
             "INTSECT X^<2> & 2X [-1.3,2.7]", "ROOT 0.5X [-6.3,6.3]", "ROOT 0.5(X-0.0003) [-7,3]",
             "ROOT X^<2>-2 [-6.3,6.3]", "MAX 1000000-(X-0.001)^<2> [-0.02,0.03]",
             "MAX 1000000-(X-0.001)^<2> [-0.2,0.3]", "MAX (-)1000000-0.0025((X-55)/1000)^<2> [-2505,1495]",
             "MIN 1+0.0000000025(X-999999.0162)^<2> [999996.4962,1000000.4962]", "Y-ICEPT X^3-2X+1 [-3,3]"]
    for c, k in [(0, 1), (2026, 1), (1000000, 1), (0, "0.000001")]:
        w = (f"[{_at(-3, c, k)},{_at(3, c, k)}]")
        f = _moved("Y^3-2Y+0.5", c, k)
        lines += [f"ROOT {f} {w}", f"MAX {f} {w}", f"MIN {f} {w}", f"INTSECT {f} & {_moved('Y', c, k)} {w}"]
    return lines


FAMILIES = {
    "functions": (["calc", "--set", "98=0"], functions),
    "distributions": (["calc", "--set", "98=0"], distributions),
    "calculus": (["calc", "--set", "98=0"], calculus),
    "solvers": (["calc", "--set", "98=0"], solvers),
    "matrices": (["calc", "--set", "98=0"], matrices),
    "lists": (["calc", "--set", "98=0"], lists),
    "finance": (["calc", "--set", "98=0"], finance_lines),
    "finance_ops": (["fina"], finance_ops),
    "gsolv": (["graph"], gsolv),
}


def write_file(probe, name, command, inputs, headers=()):
    """<name>.tsv anew: the probe line, the further comment lines, then
    each input with today's answer."""
    answers = run_family(probe, command, inputs, "/tmp")
    with open(os.path.join(HERE, f"{name}.tsv"), "w", encoding="utf-8") as f:
        f.write(f"# probe: {' '.join(command)}\n")
        for header in headers:
            f.write(f"# {header}\n")
        for text, answer in zip(inputs, answers):
            f.write(f"{text}\t{answer}\n")
    print(f"{name}: {len(inputs)} lines")


def write_family(probe, name):
    command, make = FAMILIES[name]
    write_file(probe, name, command, make())


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    for family in sys.argv[2:]:
        write_family(sys.argv[1], family)
