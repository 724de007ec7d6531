#!/usr/bin/env python3
"""The scale sweep's routine list refuses what it should: each small tree
of fixture sources with its table rows gives the faults it names (by the
words they must hold), and nothing else.

usage: scale_routines_fixtures.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scale_routines  # noqa: E402

NUMBER_H = "firmware/number/tolerance/num_tolerance.h"
RULE_H = ("bool num_near_zero(const BcdWork& v, const BcdWork& s);\n"
          "bool num_close(const BcdWork& a, const BcdWork& b);\n")
GEO_H = "firmware/geometry/numerics/number/geo_number.h"
GEO_CPP = "firmware/geometry/numerics/number/geo_num_tests.cpp"
GEO = {GEO_H: "int geo_num_near_zero(const BcdWork& x, const BcdWork& s);\n",
       GEO_CPP: '#include "firmware/geometry/numerics/number/geo_number.h"\n'
                "int geo_num_near_zero(const BcdWork& x, const BcdWork& s) { return num_near_zero(x, s); }\n"}
KERNEL = "firmware/geometry/numerics/kernel/geo_meet.cpp"
SOLVER = "firmware/expr/solvers/solven/solven_fold.cpp"
PLOT = "firmware/graph/draw/plot_step.cpp"
LEDGER = "firmware/finance/cash/fina_ledger.cpp"


def tree(**sources):
    out = {NUMBER_H: RULE_H}
    for path, text in sources.items():
        out[path] = text
    return out


def rows(*lines):
    return [(n, r, a, w) for n, (r, a, w) in enumerate(lines, 4)]


# (what, tree, rows, the words of each fault expected)
CASES = [
    ("a new function calling the rule without a row",
     tree(**{KERNEL: "bool meets(const BcdWork& d, const BcdWork& s) {\n  return num_near_zero(d, s) && true;\n}\n"}),
     rows(), [["geo_meet.cpp", "meets", "calls num_near_zero", "neither a road nor a reason"]]),
    ("a caller of a wrapper in another file, through its header; a wrapper is no routine",
     dict(tree(**GEO), **{KERNEL: '#include "firmware/geometry/numerics/number/geo_number.h"\n'
                                  "bool meets(const BcdWork& d, const BcdWork& s) {\n"
                                  "  if (geo_num_near_zero(d, s)) return true;\n  return false;\n}\n"}),
     rows(), [["meets", "calls geo_num_near_zero"]]),
    ("a wrapper is not seen where its header is not included; one nobody calls is a routine",
     dict(tree(**GEO), **{PLOT: "bool steps(const BcdWork& d, const BcdWork& s) {\n"
                                "  if (geo_num_near_zero(d, s)) return true;\n  return false;\n}\n"}),
     rows(), [["geo_num_tests.cpp", "geo_num_near_zero (calls num_near_zero)"]]),
    ("an exponent bound, a fixed line and a tolerance constant read",
     tree(**{SOLVER: "const BcdWork kFlat = num_from_text(\"1E-9\");  // fixed: the shown digits\n"
                     "bool folded(const SnVal& f) {\n  return sn_exp(f) < -4;\n}\n"
                     "bool tiny(const SnVal& f) { return sn_exp(f) < -12; }\n"
                     "bool flat(const SnVal& f) {\n  // fixed: the tenth digit\n  return f.ok;\n}\n"
                     "bool level(const SnVal& f) {\n  return less(f, kFlat);\n}\n",
             PLOT: "constexpr int kFlat = 3;\nint width(int x) {\n  return x * kFlat;\n}\n"}),
     rows(), [["folded", "compares sn_exp(..) < -4"], ["tiny", "compares sn_exp(..) < -12"],
              ["flat", "holds a fixed line"], ["level", "reads kFlat"]]),
    ("the rule through a macro, a pointer kept at file scope and a pointer handed on",
     tree(**{"firmware/graph/draw/near.h": '#include "firmware/number/tolerance/num_tolerance.h"\n'
                                           "#define NEAR0(d, s) num_near_zero((d), (s))\n",
             PLOT: '#include "firmware/graph/draw/near.h"\n'
                   "bool flat(const BcdWork& d, const BcdWork& s) {\n  return NEAR0(d, s) || false;\n}\n",
             SOLVER: "static bool (*const kZero)(const BcdWork&, const BcdWork&) = num_near_zero;\n"
                     "bool folded(const BcdWork& d, const BcdWork& s) {\n  if (kZero(d, s)) return true;\n"
                     "  return false;\n}\n"
                     "bool all_flat(const BcdWork* v, int n, const BcdWork& s) {\n"
                     "  return every(v, n, s, &num_close) && true;\n}\n"}),
     rows(), [["plot_step.cpp", "flat", "calls NEAR0"], ["solven_fold.cpp", "folded", "calls kZero"],
              ["solven_fold.cpp", "all_flat", "takes num_close"]]),
    ("a new routine inside number/, and Geometry's fixed zero called",
     dict(tree(**{"firmware/number/value/value_flat.cpp": "bool value_flat(const BcdWork& d, const BcdWork& s) {\n"
                                                          "  return num_near_zero(d, s) && true;\n}\n",
                  KERNEL: "BcdWork slope(const BcdWork& a, const BcdWork& b) {\n  if (geo_num_is_zero(b)) "
                          "return b;\n  return geo_num_div(a, b);\n}\n"})),
     rows(), [["value_flat.cpp", "value_flat", "calls num_near_zero"],
              ["geo_meet.cpp", "slope", "calls geo_num_div", "calls geo_num_is_zero"]]),
    ("a member wrapper is called through an object only: a namespace's and a file's own function of its name "
     "are other functions",
     tree(**{"firmware/statcalc/regress/reg_arith.h": "namespace reg {\ninline bool same(const BcdReal& a, "
                                                      "const BcdReal& b) { return exact(a, b); }\n"
                                                      "}  // namespace reg\n",
             "firmware/finance/cash/fina_pair.h": '#include "firmware/number/tolerance/num_tolerance.h"\n'
                                                  "struct FinaPair {\n  BcdWork a;\n"
                                                  "  bool same(const FinaPair& o) const { return num_close(a, o.a); }\n"
                                                  "};\n",
             "firmware/statcalc/regress/sinreg.cpp": '#include "firmware/statcalc/regress/reg_arith.h"\n'
                                                     '#include "firmware/finance/cash/fina_pair.h"\n'
                                                     "int distinct(const BcdReal* x, int n) {\n  int d = 0;\n"
                                                     "  for (int i = 1; i < n; ++i) d += !reg::same(x[i], x[i - 1]);\n"
                                                     "  return d;\n}\n",
             "firmware/catalog/catalog_history.cpp": '#include "firmware/finance/cash/fina_pair.h"\n'
                                                     "bool same(const Rec& a, const Rec& b) { return a.n == b.n; }\n"
                                                     "int find(const Rec* r, int n, const Rec& x) {\n"
                                                     "  for (int i = 0; i < n; ++i) if (same(r[i], x)) return i;\n"
                                                     "  return -1;\n}\n",
             LEDGER: '#include "firmware/finance/cash/fina_pair.h"\n'
                     "bool settled(const FinaPair& p, const FinaPair& q) {\n  if (p.same(q)) return true;\n"
                     "  return false;\n}\n"}),
     rows(("settled", "finance", "")), []),
    ("routines keyed by qualified name: two classes' members of one name need no path; a bare row is stale",
     tree(**{KERNEL: "namespace geo {\nstruct Meet {\n  bool compute(const BcdWork& d, const BcdWork& s) {\n"
                     "    return num_near_zero(d, s) && true;\n  }\n};\n}  // namespace geo\n",
             PLOT: "bool Step::compute(const BcdWork& d, const BcdWork& s) {\n  if (num_near_zero(d, s)) return true;\n"
                   "  return false;\n}\n"}),
     rows(("geo::Meet::compute", "geometry", ""), ("compute", "roots", "")),
     [["row compute names no toleranced routine"], ["plot_step.cpp", "Step::compute (calls num_near_zero)"]]),
    ("rows with an area or a reason pass; a stale row, an unknown area, an empty row and a row twice fail",
     tree(**{KERNEL: "bool meets(const BcdWork& d, const BcdWork& s) {\n  return num_near_zero(d, s) && true;\n}\n",
             LEDGER: "bool settled(const BcdWork& d, const BcdWork& s) {\n  return !num_close(d, s) || false;\n}\n"}),
     rows(("meets", "geometry", ""), ("settled", "", "a rate: a pure number"), ("gone", "roots", ""),
          ("settled", "finance", ""), ("meets", "", ""), ("meets", "drags", "")),
     [["row gone names no toleranced routine"], ["settled has two rows"], ["meets has two rows"],
      ["meets has neither an area nor a reason"], ["meets has two rows"], ["meets names area drags"]]),
]


def main():
    failed = 0
    for what, sources, table, expected in CASES:
        got, _ = scale_routines.check(sources, table)
        left = list(got)
        missing = []
        for words in expected:
            hit = next((g for g in left if all(w in g for w in words)), None)
            if hit is None:
                missing.append(words)
            else:
                left.remove(hit)
        if missing or left:
            failed += 1
            print("FAIL %s: missing %s, extra %s" % (what, missing, left))
        else:
            print("ok   %s" % what)
    print("scale routine fixtures: %d of %d failed" % (failed, len(CASES)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
