#!/usr/bin/env python3
"""The tolerance check refuses what it should: each fixture source, alone
or put in place of a tree's source, gives the faults it names (each naming
the rule's home), and nothing else.

usage: tolerance_fixtures.py ROOT"""
import os
import sys

ROOT = os.path.abspath(sys.argv[1])
sys.path.insert(0, os.path.join(ROOT, "tools", "registry"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tolerance_check  # noqa: E402
from regcheck_fixtures import changed  # noqa: E402

GEO_ROUTINE = "firmware/geometry/numerics/kernel/geo_circles.cpp"
STAT_ROUTINE = "firmware/statcalc/regress/polynomial.cpp"
SOLVER = "firmware/expr/solvers/solven/solven_bracket.cpp"


def one(rel, text):
    return {rel: text}


def in_order(rel, *spellings):
    """The faults of a fixture refused once a line, from its first."""
    return [("%s:%d" % (rel, n), s) for n, s in enumerate(spellings, 1)]


# (what, {path: text}, the lines refused: [(path:line, spelling)])
CASES = [
    ("a constant added to a geometry routine",
     changed(GEO_ROUTINE, "namespace {\n", "namespace {\nconst BcdWork kTiny = geo_num_from_text(\"1E-10\");\n"),
     [(GEO_ROUTINE, "1E-10")]),
    ("a fixed test put into a statistics routine",
     changed(STAT_ROUTINE, "reg::is_zero(sub(max_x, min_x))",
             "reg::holds(reg::fn(reg::kFnAbs, sub(max_x, min_x)), reg::kRelLt, reg::parse(\"1E-10\"))"),
     [(STAT_ROUTINE, "1E-10")]),
    ("the spellings of C++", one("firmware/graph/spell.cpp",
                                 "double a = 1e-12;\nfloat b = 5E-15f;\nlong double c = 1.5e-9L;\n"
                                 "double d = 0.00001;\ndouble e = 0.000'001;\ndouble f = 0x1p-40;\n"
                                 "double g = 10E-11;\ndouble h = .5e-7;\n"),
     [("firmware/graph/spell.cpp:%d" % n, s) for n, s in
      [(1, "1e-12"), (2, "5E-15f"), (3, "1.5e-9L"), (4, "0.00001"), (5, "0.000'001"), (6, "0x1p-40"),
       (7, "10E-11"), (8, ".5e-7")]]),
    ("a record of bytes and a negative text", one("firmware/geometry/rec.cpp",
                                                  "constexpr BcdWork kT = {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, "
                                                  "0x00, 0x00, 0x00, 0x00, 0x90, 0x09}};\n"
                                                  "const char* kStarts[] = {\"0\", \"-1E-7\"};\n"),
     [("firmware/geometry/rec.cpp:1", "record 1E-10"), ("firmware/geometry/rec.cpp:2", "1E-7")]),
    ("powers of ten made by calls", one("firmware/calc/pow.cpp",
                                        "BcdReal t = calc_pow10(-10);\nnum_scale10(&one, -12, &r);\n"
                                        "CalcValue v = mat_tiny(static_cast<int16_t>(-8));\n"),
     [("firmware/calc/pow.cpp:1", "calc_pow10"), ("firmware/calc/pow.cpp:2", "num_scale10"),
      ("firmware/calc/pow.cpp:3", "mat_tiny")]),
    ("a mark without its reason, a mark on another line", one("firmware/finance/mark.cpp",
                                                              "BcdReal a = fina_const(\"1E-9\");  // fixed:\n"
                                                              "int x = 0;  // fixed: the shown rate's last digit\n"
                                                              "BcdReal b = fina_const(\"1E-9\");\n"
                                                              "// fixed: the shown rate's last digit\n\n"
                                                              "BcdReal c = fina_const(\"1E-9\");\n"),
     [("firmware/finance/mark.cpp:1", "1E-9"), ("firmware/finance/mark.cpp:3", "1E-9"),
      ("firmware/finance/mark.cpp:6", "1E-9")]),
    ("what is no tolerance or says why it is fixed", one("firmware/statcalc/fine.cpp",
                                                         "// zero below 1E-10, as comments say\n"
                                                         "const char* kCoefficients[] = {\"6.936233982E-13\", "
                                                         "\"3.23846264338328E-15\"};\n"
                                                         "double a = 1E-4, b = 1E-20, c = 1E-50, d = 1E10;\n"
                                                         "BcdReal e = num_real_from_text(\"1E-12\");  "
                                                         "// fixed: the shown result's rounding\n"
                                                         "BcdReal f = calc_pow10(-3), g = calc_pow10(-40);\n"
                                                         "  // fixed: the shown result's rounding\n"
                                                         "  BcdReal j = calc_pow10(-10);\n"
                                                         "int h = 10 - 5;  /* 1E-10 */ const char* i = \"Exp-10\";\n"),
     []),
    ("an exponent comparison added to a solver",
     changed(SOLVER, "namespace {\n", "namespace {\nbool flat(const SnVal& f) { return sn_exp(f) < -9; }\n"),
     [(SOLVER, "sn_exp(..) < -9")]),
    ("exponents compared with constants", one("firmware/graph/exps.cpp",
                                              "if (num_exponent(&x) >= 10) return 16;\n"
                                              "bool t = -9 > num_work_exponent(&w);\n"
                                              "if (sn_exp(x) - sn_exp(h) > 8) far = true;\n"
                                              "bool z = bcd_exp_word(&w) == 0;\n"
                                              "bool u = num_work_exponent(\n    &w) < (-12);\n"),
     in_order("firmware/graph/exps.cpp", "num_exponent(..) >= 10", "-9 >", "sn_exp(..) > 8", "bcd_exp_word(..) == 0",
              "num_work_exponent(..) < (-12")),
    ("library powers and the binary epsilon", one("firmware/calc/lib.cpp",
                                                  "double a = pow(10.0, -9);\ndouble b = std::ldexp(1.0, -40);\n"
                                                  "float c = powf(2.0f, (-20));\ndouble d = exp2(-30);\n"
                                                  "double e = std::numeric_limits<double>::epsilon();\n"
                                                  "double f = 4 * DBL_EPSILON;\ndouble g = std::scalbn(x, -52);\n"),
     in_order("firmware/calc/lib.cpp", "pow(.., -9)", "ldexp(.., -40)", "powf(.., (-20))", "exp2(.., -30)", "epsilon",
              "DBL_EPSILON", "scalbn(.., -52)")),
    ("exponentials, exponents compared with exponents, marked bounds", one(
        "firmware/expr/fine_exp.cpp",
        "uint16_t num_work_exp(BcdWork* x);\n"
        "if (num_work_exp(&w) != 0) return 1;\n"
        "double a = std::exp(x) < 5, b = exp(-9), c = pow(x, 2), d = pow(10.0, n), e = exp2(k);\n"
        "bool f = sn_exp(a) < sn_exp(b);\nint g = num_exponent(&x);\n"
        "// sn_exp(f) < -9 in a comment\n"
        "if (num_exponent(&x) >= 100) return 16;  // fixed: a stored real ends below 1E100\n"
        "// fixed: a row number has at most four digits\nif (num_exponent(&x) > 3) return 16;\n"),
     []),
    ("exponents kept, named, offset, inside abs and against a hex word, each named by its function", one(
        "firmware/graph/spelled.cpp",
        "constexpr int kFloor = -9;\nconst int floor_exp = -9;\n"
        "bool kept(const SnVal& f) {\n  const int e = sn_exp(f);\n  if (f.ok) return false;\n  return e < -9;\n}\n"
        "bool named(const SnVal& f) { return sn_exp(f) < kFloor; }\n"
        "bool tree_constant(const SnVal& f) { return floor_exp > sn_exp(f); }\n"
        "bool offset(const SnVal& f) { return sn_exp(f) + 9 < 0; }\n"
        "bool in_abs(const SnVal& a, const SnVal& b) { return std::abs(sn_exp(a) - sn_exp(b)) > 8; }\n"
        "bool hex_word(const BcdWork& w) { return bcd_exp_word(&w) < 0x0991; }\n"),
     [("firmware/graph/spelled.cpp:6", "in kept: tolerance by exponent or power sn_exp(..) kept in e, e < -9"),
      ("firmware/graph/spelled.cpp:8", "in named: tolerance by exponent or power sn_exp(..) < kFloor"),
      ("firmware/graph/spelled.cpp:9", "in tree_constant: tolerance by exponent or power sn_exp(..) floor_exp >"),
      ("firmware/graph/spelled.cpp:10", "in offset: tolerance by exponent or power sn_exp(..) + 9 < 0"),
      ("firmware/graph/spelled.cpp:11", "in in_abs: tolerance by exponent or power sn_exp(..) > 8"),
      ("firmware/graph/spelled.cpp:12", "in hex_word: tolerance by exponent or power bcd_exp_word(..) < 0x0991")]),
    ("exponents against variables: no bound of their own", one(
        "firmware/graph/relative.cpp",
        "bool within(const SnVal& f, int n) {\n  const int e = sn_exp(f);\n  return e < n && sn_exp(f) < n;\n}\n"
        "bool farther(const SnVal& x, int E) { return sn_exp(x) - E >= 1; }\n"),
     []),
    ("the rule's own module", one("firmware/number/tolerance/own.cpp", "BcdReal t = num_real_from_text(\"1E-10\");\n"),
     []),
]


def main():
    failed = 0
    for what, sources, expected in CASES:
        got = tolerance_check.check(sources)
        wrong = [text for _, text in got if tolerance_check.RULE not in text]
        missing = [e for e in expected if not any(w.startswith(e[0]) and e[1] in text for w, text in got)]
        extra = [(w, text) for w, text in got if not any(w.startswith(e[0]) and e[1] in text for e in expected)]
        if missing or extra or wrong:
            failed += 1
            print("FAIL %s: missing %s, extra %s, without the rule's home %s" % (what, missing, extra, wrong))
        else:
            print("ok   %s" % what)
    print("tolerance fixtures: %d of %d failed" % (failed, len(CASES)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
