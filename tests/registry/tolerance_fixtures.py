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
    ("an exponent kept in a member: set through a pointer (read where its header is), bare in a member function, "
     "in a constructor",
     {"firmware/graph/scan_keep.h": "struct Scan { int e; int at; };\n",
      "firmware/graph/scan_keep.cpp": '#include "firmware/graph/scan_keep.h"\n'
                                      "void keep(Scan* s, const SnVal& f) {\n  s->e = sn_exp(f);\n}\n"
                                      "void note(Scan& s, const SnVal& f) { s.at = sn_exp(f); }\n",
      "firmware/graph/scan_flat.cpp": '#include "firmware/graph/scan_keep.h"\n'
                                      "bool flat(const Scan& s) {\n  return s.e < -9;\n}\n"
                                      "bool far(const Scan* s, int n) { return s->at > n; }\n",
      "firmware/graph/other.cpp": "struct Mark { int e; };\nbool none(const Mark& m) { return m.e == 0; }\n",
      "firmware/graph/walk.cpp": "class Walk {\n public:\n"
                                 "  explicit Walk(const SnVal& f) : n_(0), lead_(sn_exp(f)) {}\n"
                                 "  void take(const SnVal& f) { e_ = sn_exp(f); }\n"
                                 "  bool flat() const { return e_ < -9; }\n"
                                 "  bool tiny() const { return -12 >= lead_; }\n"
                                 " private:\n  int n_, e_ = 0, lead_;\n};\n"},
     [("firmware/graph/scan_flat.cpp:3",
       "in flat: tolerance by exponent or power an exponent kept in member e, e < -9"),
      ("firmware/graph/walk.cpp:5", "in flat: tolerance by exponent or power an exponent kept in member e_, e_ < -9"),
      ("firmware/graph/walk.cpp:6", "in tiny: tolerance by exponent or power an exponent kept in member lead_")]),
    ("an exponent chosen by ?: and kept", one(
        "firmware/graph/chosen.cpp",
        "bool wide(const SnVal& w) {\n  const int e = sn_finite(w) ? sn_exp(w) : 9999;\n  return e >= 1;\n}\n"),
     [("firmware/graph/chosen.cpp:3", "in wide: tolerance by exponent or power sn_exp(..) kept in e, e >= 1")]),
    ("an exponent taken through std::min or std::max, compared or kept", one(
        "firmware/calc/least.cpp",
        "bool flat(const SnVal& a, const SnVal& b) {\n  return std::min(sn_exp(a), sn_exp(b)) < -9;\n}\n"
        "bool tiny(const BcdReal& x, int n) {\n  const int e = std::max<int>(num_exponent(&x), n);\n"
        "  return e <= -12;\n}\n"
        "bool near(const SnVal& a, const SnVal& b, int n) { return std::min(sn_exp(a), sn_exp(b)) < n; }\n"),
     [("firmware/calc/least.cpp:2", "in flat: tolerance by exponent or power sn_exp(..) < -9 through std::min"),
      ("firmware/calc/least.cpp:6", "in tiny: tolerance by exponent or power num_exponent(..) kept in e, e <= -12")]),
    ("an exponent switched on, directly or kept", one(
        "firmware/statcalc/digits.cpp",
        "bool flat(const SnVal& f) {\n  switch (sn_exp(f)) {\n    case -10:\n    case -9: return true;\n"
        "    default: return false;\n  }\n}\n"
        "int band(const BcdReal& x) {\n  const int e = num_exponent(&x);\n  switch (e) {\n    case kFloor: return 0;\n"
        "    default: return 1;\n  }\n}\n"
        "int kind(const BcdReal& x) {\n  switch (x.tag) {\n    case 0: return num_exponent(&x);\n"
        "    default: return 1;\n  }\n}\n"),
     [("firmware/statcalc/digits.cpp:2", "in flat: tolerance by exponent or power sn_exp(..) switched on, case -10"),
      ("firmware/statcalc/digits.cpp:10", "in band: tolerance by exponent or power num_exponent(..) kept in e, e "
                                          "switched on, case kFloor")]),
    ("an exponent returned through an out-parameter, a pointer's or a reference's", one(
        "firmware/finance/lead.cpp",
        "void lead_of(const SnVal& f, int* e) {\n  *e = sn_exp(f);\n}\n"
        "static void split(const BcdReal& x, BcdReal* m, int& e) { e = num_exponent(&x); }\n"
        "bool flat(const SnVal& f) {\n  int e = 0;\n  lead_of(f, &e);\n  return e < -9;\n}\n"
        "bool tiny(const BcdReal& x) {\n  BcdReal m;\n  int e;\n  split(x, &m, e);\n  if (e >= -12) return false;\n"
        "  return true;\n}\n"
        "bool wider(const SnVal& f, int n) {\n  int e;\n  lead_of(f, &e);\n  return e > n;\n}\n"),
     [("firmware/finance/lead.cpp:8", "in flat: tolerance by exponent or power an exponent returned through "
                                      "lead_of's out-parameter e, e < -9"),
      ("firmware/finance/lead.cpp:14", "in tiny: tolerance by exponent or power an exponent returned through "
                                       "split's out-parameter e, e >= -12")]),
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
