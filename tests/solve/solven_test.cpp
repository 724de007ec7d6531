// SolveN( through whole searches, its recording rules and the ends of a search.
#include <cmath>
#include <cstdlib>

#include "firmware/expr/solvers/solven/solven.h"
#include "firmware/expr/solvers/solven/solven_num.h"
#include "firmware/expr/solvers/solven/solven_scan.h"
#include "host/core/host_diagnostics.h"
#include "tests/solve/solve_fixture.h"

namespace {

std::string g_trace;

class SolveNTest : public SolveTest {
 protected:
  void SetUp() override {
    SolveTest::SetUp();
    g_trace.clear();
    g_host_debug_sink = [](const std::string& text) { g_trace += text; };
  }
  void TearDown() override {
    g_host_debug_sink = nullptr;
    SolveTest::TearDown();
  }
  // The expression's tokens, kept for the search (L=R as L-(R)).
  const uint8_t* expression(std::string text) {
    const size_t equals = text.find('=');
    if (equals != std::string::npos) text = text.substr(0, equals) + "-(" + text.substr(equals + 1) + ")";
    EXPECT_TRUE(expr_line_tokens(text, false, &tokens)) << text;
    return tokens.data();
  }
  static std::string list_text(uint16_t code, const SolveNRoots& roots) {
    if (code) return "E " + std::to_string(code);
    std::string out = "L " + std::to_string(roots.count);
    for (uint32_t i = 0; i < roots.count; ++i) {
      CalcValue v = {};
      num_from_work(&roots.v[i], reinterpret_cast<BcdReal*>(v.b));
      out += " " + solve_value_text(v.b).substr(2);
    }
    return out;
  }
  // The command's arguments for the expression, with the bounds given.
  SolveNArgs args_for(const std::string& text, const char* lower, const char* upper) {
    SolveNArgs a = solven_default_args(expression(text), 0x58);
    if (lower) a.lower = sn_num(lower);
    if (upper) a.upper = sn_num(upper);
    return a;
  }
  std::string solven(const std::string& text, const char* lower = nullptr, const char* upper = nullptr) {
    SolveNArgs a = args_for(text, lower, upper);
    SolveNRoots roots = {};
    const uint16_t code = solven_find_roots(&a, &roots);
    return list_text(code, roots);
  }
  std::vector<uint8_t> tokens;
};

// An expression with optional bounds and the list (or error) expected.
struct Case {
  const char* text;
  const char* lower;
  const char* upper;
  const char* roots;
};

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(SolveNTest, RootsOfTheUsualShapes) {
  const Case cases[] = {
      {"X^<2>-4", nullptr, nullptr, "L 2 -2E0 2E0"},
      {"X^<2>=4", nullptr, nullptr, "L 2 -2E0 2E0"},
      {"(X-1)^<2>", nullptr, nullptr, "L 1 1E0"},           // touches the axis
      {"SqrtX-2", nullptr, nullptr, "L 1 4E0"},             // undefined below 0
      {"log X", nullptr, nullptr, "L 1 1E0"},               // undefined at the start point
      {"Sqrt(X^<2>-1)", nullptr, nullptr, "L 2 -1E0 1E0"},  // start inside an undefined gap
      {"X^3-X", nullptr, nullptr, "L 3 -1E0 0 1E0"},
      {"X^<2>-4", "0", nullptr, "L 1 2E0"},    // forward pass only
      {"X^<2>-4", "-10", "-1", "L 1 -2E0"},    // reverse pass only
      {"X^<2>-4", "-2", "2", "L 2 -2E0 2E0"},  // roots on the bounds
      {"X", "0", "0", "L 1 0"},                // one evaluation
      {"X^<2>+1", nullptr, nullptr, "E 18"},
      {"X+1", "0", "0", "E 18"},
      {"1/X", "0", "0", "E 18"},
      {"X^<2>-4", "3", "1", "E 76"},
  };
  for (const auto& c : cases) {
    set_letter7();
    EXPECT_EQ(solven(c.text, c.lower, c.upper), c.roots) << c.text;
    EXPECT_EQ(x_text(), "R 7E0") << c.text;  // the variable as it was
  }
}

TEST_F(SolveNTest, SineHasTenRootsInEitherUnit) {
  g_setup_record[SETUP_ANGLE] = 1;
  SolveNArgs a = solven_default_args(expression("sin X"), 0x58);
  SolveNRoots roots = {};
  ASSERT_EQ(solven_find_roots(&a, &roots), 0);
  ASSERT_EQ(roots.count, 10u);
  std::vector<long> ks;
  for (uint32_t i = 0; i < roots.count; ++i) {
    CalcValue v = {};
    num_from_work(&roots.v[i], reinterpret_cast<BcdReal*>(v.b));
    const double r = std::strtod(solve_value_text(v.b).c_str() + 2, nullptr);
    const long k = std::lround(r / M_PI);
    EXPECT_NEAR(r, k * M_PI, 1e-12 * std::max(1.0, std::fabs(r)));
    if (!ks.empty()) {
      EXPECT_GT(k, ks.back());
    }
    ks.push_back(k);
  }
  EXPECT_EQ(count_of(g_trace, "Too many roots"), 1u);
  g_setup_record[SETUP_ANGLE] = 0;
  EXPECT_EQ(solven("sin X"), "L 10 -7.2E2 -5.4E2 -3.6E2 -1.8E2 0 1.8E2 3.6E2 5.4E2 7.2E2 9E2");
}

TEST_F(SolveNTest, TraceOfASearch) {
  EXPECT_EQ(solven("X^<2>-4"), "L 2 -2E0 2E0");
  EXPECT_EQ(count_of(g_trace, "---------------Reverse--------------\n"), 1u);
  EXPECT_EQ(count_of(g_trace, "\nroot:"), 2u);
  unsigned a = 0, b = 0, total = 0;
  const size_t at = g_trace.find("\nExpression substitute ");
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(std::sscanf(g_trace.c_str() + at,
                        "\nExpression substitute %u times.\n\nExpression substitute num solve %u times.\n"
                        "\nExpression substitute total %u times.\n",
                        &a, &b, &total),
            3);
  EXPECT_EQ(a + b, total);
  EXPECT_NE(g_trace.find("\n" + std::string(55, '=') + "\n"), std::string::npos);
}

// solven_add_root on its own: the scan's side of a recorded root.
class AddRootTest : public SolveNTest {
 protected:
  int add(const char* value) {
    const SnVal v = sn_num(value);
    return solven_add_root(&v, &roots, &args, &rec);
  }
  std::string listed() const { return list_text(0, roots); }
  void use(const char* text, bool trig = false) {
    args = solven_default_args(expression(text), 0x58);
    args.trig = trig;
    roots = {};
  }
  SolveNArgs args = {};
  SolveNRoots roots = {};
  SnVal restart = {};
  bool restart_set = false;
  int flips = 7, exponent = 0;
  SolveNRecord rec = {0, 1, SnVal{}, &restart, &restart_set, &flips, &exponent};
};

TEST_F(AddRootTest, TidiesToTheSimpleValueWhereFIsZero) {
  use("X^<2>-4");
  EXPECT_EQ(add("1.999999999987"), 1);
  EXPECT_EQ(listed(), "L 1 2E0");
  EXPECT_EQ(flips, 0);  // a stored root resets the scan's flips
  g_setup_record[SETUP_ANGLE] = 0;
  use("sin X", true);
  args.angle = 0;
  EXPECT_EQ(add("179.99999999"), 1);
  EXPECT_EQ(listed(), "L 1 1.8E2");
  EXPECT_EQ(exponent, 2);
}

// A simpler value at which f is 0 stands for the root only when the two
// are one root at the precision the search resolved it: a neighbouring
// root is never taken for it, while a multiple root's rounding noise and
// an expanded polynomial's still tidy.
TEST_F(AddRootTest, ANeighbouringRootIsNeverTakenForIt) {
  const struct {
    const char *text, *found, *listed;
  } cases[] = {
      {"X^<2>-3999X+3998000", "1999", "L 1 1.999E3"},                  // 3 digits: 2000, a root too
      {"(X+25.3)(X+25.29)", "-25.29", "L 1 -2.529E1"},                 // 3 digits: -25.3
      {"(X-121)(X-121.0000001)", "121.0000001", "L 1 1.210000001E2"},  // 6 digits: 121
      {"(X-1.5)^3", "1.50000002290697", "L 1 1.5E0"},                  // the slope's step is wider
      {"X^<2>-4X+4", "1.99999989478207", "L 1 2E0"},                   // f is 0 by its rounding
      {"-2X^4+30X^<2>X-138X^<2>+194X-84", "6.00000000000045", "L 1 6E0"},
  };
  for (const auto& c : cases) {
    use(c.text);
    EXPECT_EQ(add(c.found), 1) << c.text;
    EXPECT_EQ(listed(), c.listed) << c.text;
  }
}

TEST_F(AddRootTest, DuplicatesAndAFullList) {
  use("X^<2>-4");
  EXPECT_EQ(add("2"), 1);
  EXPECT_EQ(add("2.0000000000001"), 0);  // within 1E-12
  EXPECT_EQ(add("2"), 0);
  EXPECT_EQ(listed(), "L 1 2E0");
  use("X-X");  // every value is a root
  const char* values[] = {"1.5", "2.5", "3.5", "4.5", "5.5", "6.5", "7.5", "8.5", "9.5"};
  for (const char* v : values) EXPECT_EQ(add(v), 1) << v;
  EXPECT_EQ(add("10.5"), 3);  // the tenth fills the list
  EXPECT_EQ(add("11.5"), 1);  // the eleventh is never stored
  EXPECT_EQ(roots.count, 10u);
}

TEST_F(AddRootTest, PeriodicRuleAtTheFifthOrSixthRoot) {
  const char* values[] = {"0", "1.5", "2.5", "3.5", "4.5", "5.5"};
  use("X-X", true);  // the first root is the start value 0: the sixth fires
  for (int i = 0; i < 5; ++i) EXPECT_EQ(add(values[i]), 1) << i;
  EXPECT_EQ(add(values[5]), 2);
  EXPECT_TRUE(restart_set);
  use("X-X", true);  // another first root: the fifth fires
  restart_set = false;
  for (int i = 1; i < 5; ++i) EXPECT_EQ(add(values[i]), 1) << i;
  EXPECT_EQ(add(values[5]), 2);
  use("X-X", false);  // never without the trig flag
  for (int i = 0; i < 6; ++i) EXPECT_EQ(add(values[i]), 1) << i;
}

TEST_F(SolveNTest, EdgeSearchFailureIsEighteen) {
  SolveNArgs a = solven_default_args(expression("SqrtX"), 0x58);
  SnVal edge, bracket[2], values[2];
  EXPECT_EQ(solven_find_edge(sn_num("-1"), sn_undefined(), sn_num("1"), sn_int(1), &a, &edge, bracket, values), 0);
  EXPECT_TRUE(sn_zero(edge) || sn_less(edge, sn_num("1E-5")));
  g_break_request = 1;  // every evaluation now fails with Break, which is not tolerated
  EXPECT_EQ(solven_find_edge(sn_num("-1"), sn_undefined(), sn_num("1"), sn_int(1), &a, &edge, bracket, values), 18);
  g_break_request = 0;
}

TEST_F(SolveNTest, IntegerSearchWithinTheBounds) {
  const Case cases[] = {
      {"X^<2>-49", nullptr, nullptr, "L 1 7E0"},
      {"X-250", nullptr, nullptr, "L 1 2.5E2"},  // by bisection between blocks
      {"X-250", "0", "100", "E 18"},
      {"X-20.5", nullptr, nullptr, "E 18"},
      {"Sqrt(X-100)-3", "50", nullptr, "L 1 1.09E2"},
  };
  for (const auto& c : cases) {
    SolveNArgs a = args_for(c.text, c.lower, c.upper);
    SolveNRoots roots = {};
    EXPECT_EQ(list_text(solven_integer_search(&a, &roots), roots), c.roots) << c.text;
  }
  EXPECT_NE(g_trace.find("i = 7\n"), std::string::npos);
}

// With exact results on, the finished list holds the exact forms the roots
// are recognised as; the variable and SETUP byte 98 stay as they were.
TEST_F(SolveNTest, ExactFormsWithExactResultsOn) {
  g_setup_record[98] = 1;
  EXPECT_EQ(solven("X^<2>-2"), "L 2 S:+00r000s01-01r002s01 S:+00r000s01+01r002s01");
  EXPECT_EQ(solven("3X-1"), "L 1 F:+1a3");
  EXPECT_EQ(solven("X^<2>-4"), "L 2 -2E0 2E0");
  g_setup_record[SETUP_ANGLE] = 1;
  EXPECT_EQ(solven("sin X", "-4", "7"), "L 4 P:-1 0 P:+1 P:+2");
  EXPECT_EQ(g_setup_record[98], 1);
  g_setup_record[98] = 0;
  EXPECT_EQ(solven("3X-1"), "L 1 3.33333333333333E-1");
}

// The step limit ends the search at the next step: 0 with the roots found, 18 without.
TEST_F(SolveNTest, StepLimitEndsTheSearch) {
  for (bool with_root : {false, true}) {
    SolveNArgs a = solven_default_args(expression("X^<2>-4"), 0x58);
    SolveNRoots roots = {};
    if (with_root) roots.v[roots.count++] = sn_int(9);
    SolveNScan scan;
    scan.args = &a;
    scan.roots = &roots;
    scan.start = SnVal{};
    scan.steps = kSolveNStepLimit + 1;
    g_trace.clear();
    EXPECT_EQ(scan.run(), with_root ? 0 : 18);
    EXPECT_EQ(roots.count, with_root ? 1u : 0u);
    EXPECT_EQ(count_of(g_trace, "Infinit loop\n"), 1u);
  }
}

// A break pressed during a search ends it with error 1 at the scan's next
// step, even when its evaluations never reach the evaluator's own poll (here
// an evaluation of its own that gives 4 everywhere, as 4e^Getkey does).
TEST_F(SolveNTest, BreakEndsTheScanAtItsNextStep) {
  // The evaluation after which AC/ON is pressed: the scan crosses the flat
  // stretch in doubling steps, about 45 evaluations in all.
  for (const uint32_t at : {1u, 20u, 40u}) {
    static uint32_t evaluations, break_at;
    evaluations = 0;
    break_at = at;
    g_break_request = 0;
    SolveNArgs a = solven_default_args(expression("X"), 0x58);
    a.eval = [](BcdWork* x, const void*) -> uint16_t {
      if (++evaluations == break_at) g_break_request = 1;
      *x = sn_int(4);
      return 0;
    };
    SolveNRoots roots = {};
    const uint16_t code = solven_find_roots(&a, &roots);
    g_break_request = 0;
    EXPECT_EQ(code, 1) << at;
    EXPECT_LE(evaluations, at + 2) << at;
  }
}

// The halving of a sign change that Newton's iteration left (a triple
// root) polls the break key too: AC/ON pressed once it came closer to the
// root than the bisection and Newton get ends the search with error 1.
TEST_F(SolveNTest, BreakEndsTheHalvingOfASignChange) {
  static uint32_t after_break;
  after_break = 0;
  g_break_request = 0;
  SolveNArgs a = solven_default_args(expression("X"), 0x58);
  a.eval = [](BcdWork* x, const void*) -> uint16_t {
    const SnVal d = sn_sub(*x, sn_num("0.3"));
    if (g_break_request) ++after_break;
    if (sn_less(sn_abs(d), sn_num("1E-11"))) g_break_request = 1;
    *x = sn_mul(sn_mul(d, d), d);
    return 0;
  };
  SolveNRoots roots = {};
  const uint16_t code = solven_find_roots(&a, &roots);
  g_break_request = 0;
  EXPECT_EQ(code, 1);
  EXPECT_LE(after_break, 1u);
}

}  // namespace
