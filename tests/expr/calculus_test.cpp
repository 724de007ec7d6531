// The calculus functions (d/dx(, d^2/dx^2(, Integral(, FMin(, FMax() and the
// Seq(, Sigma(, Solve( and SolveN( operands, run as command lines.
#include <cmath>
#include <cstdlib>
#include <functional>

#include "firmware/expr/lists/list_operands.h"
#include "firmware/kernel/setup_record.h"
#include "tests/expr/line_fixture.h"

namespace {
constexpr uint32_t kNestMode = 74;

class Calculus : public LineTest {
 protected:
  LineRun run_hex(const std::string& hex) {
    std::vector<uint8_t> tokens;
    EXPECT_TRUE(expr_line_tokens(hex, true, &tokens)) << hex;
    TokCursor cursor = tok_cursor_own(tokens.data());
    LineRun r = {};
    r.ret = cmd_execute_line(&cursor, &r.raw, &r.conversion);
    r.value = text_of(r.raw);
    return r;
  }
  double real(const std::string& line) {
    const std::string v = run(line).value;
    EXPECT_EQ(v.rfind("R ", 0), 0u) << line << " gave " << v;
    return std::strtod(v.c_str() + 2, nullptr);
  }
};

struct Case {
  const char* line;
  const char* value;
};

TEST_F(Calculus, LinesGiveTheirValuesAndErrors) {
  const Case cases[] = {
      {"5->X", "R 5E0"},
      {"d/dx(X^3,2)", "R 1.2E1"},
      {"d^2/dx^2(X^3,2)", "R 1.2E1"},
      {"d/dx(d/dx(X^2,1),1)", "E 2"},  // a derivative inside a differentiated expression
      {"d/dx(X^2,1,0)", "R 2E0"},      // the third argument is read and not used
      {"d/dx(X^2,1,1/0)", "E 3"},
      {"d/dx(X^2,", "E 2"},
      {"Integral(X,0,1,0)", "E 16"},
      {"Integral(X,0,1,-1)", "E 16"},
      {"Integral(X,0,1)", "R 5E-1"},
      {"Integral(X,0)", "E 2"},
      {"Integral(X,0,1,0.001)", "R 5E-1"},
      {"FMin(X^2,1,1)", "E 76"},
      {"FMin(X^2,2,1)", "E 76"},
      {"FMin(X^2,-1,1,10)", "E 16"},
      {"FMin(X^2,-1,1,1.5)", "E 64"},
      {"FMax(X^2,-1 1)", "E 2"},
      {"d/dx(1/X,0)", "E 3"},  // the routines fail after they stored their trial values into X
      {"Integral(1/X,-1,1)", "E 3"},
      {"FMax(1/X,-1,1)", "E 3"},
      {"X", "R 5E0"},  // X is back after every call above, failing ones included
      {"3->X", "R 3E0"},
      {"d/dx(X^2)", "R 6E0"},  // the point defaults to X
      {"X", "R 3E0"},
      {"Sigma(X^2,X,1,3)", "R 1.4E1"},
      {"Sigma(X,X,3,1)", "E 76"},
      {"Sigma(X,X,1.5,3)", "E 64"},
      {"Sigma(X,X,1,9,0)", "E 16"},
      {"Sigma(X,X,1,9,2)", "R 2.5E1"},
      {"Sigma(X,2,1,3)", "E 2"},  // the variable must be a letter
      {"Sigma(K,K,1,4)+1", "R 1.1E1"},
      {"Seq(X,X,1,5)", "E 2"},  // the step is required
      {"Seq(X^2,X,1,5,1)", "L 5 1E0 4E0 9E0 1.6E1 2.5E1"},
      {"Seq(X,X,1,5,0)", "E 76"},
      {"Solve(X^2-4,1)", "R 2E0"},
      {"Solve(X^2-4,1,0)", "E 2"},  // a lower bound needs an upper one
      {"Solve(X^2-4,-1,-5,0)", "R -2E0"},
      {"Solve(e^X,0)", "E 29"},
      {"Solve(X-Integral(X,0,2),1)",
       "R 2E0"},  // an integral inside the equation  // no root and no error of its own: Time Out
      {"SolveN(X<4)", "E 2"},
      {"SolveN(X=1=2)", "E 2"},
      {"SolveN(X^2=4,X,0,5)", "L 1 2E0"},
      {"SolveN(X^<2>-4,X,0)", "L 1 2E0"},  // a lower bound alone
      {"SolveN(X^3+2X^<2>-56X-192)", "L 3 -6E0 -4E0 8E0"},
      {"SolveN(A^2=9,A)", "L 2 -3E0 3E0"},
      {"SolveN(X^2=4,1)", "E 2"},
      {"SolveN(X^2=-4)", "E 18"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.line).value, c.value) << c.line;
}

TEST_F(Calculus, SolveNReportsMoreSolutions) {
  std::vector<uint32_t> notices;
  static std::vector<uint32_t>* seen;
  seen = &notices;
  g_line_notice = [](uint32_t code) {
    seen->push_back(code);
    return static_cast<int>(code);
  };
  const std::string v = run("SolveN(X^2=4)").value;
  EXPECT_TRUE(v == "L 2 -2E0 2E0" || v == "L 2 2E0 -2E0") << v;
  EXPECT_EQ(notices, std::vector<uint32_t>{47});
  notices.clear();
  EXPECT_EQ(run("Solve(X^2-4,1)").value, "R 2E0");
  EXPECT_TRUE(notices.empty());
}

TEST_F(Calculus, SolveNRefusesALongRestBeforeCopyingIt) {
  std::string term = "X";
  while (term.size() < 252) term += "+1";
  EXPECT_EQ(run("SolveN(" + term + ")").value.rfind("L 1 ", 0), 0u);  // 255 bytes with the closer
  EXPECT_EQ(run("SolveN(" + term + "+1)").value, "E 4");
  EXPECT_EQ(run("SolveN(" + term + std::string(2000, '1') + ")").value, "E 4");
}

TEST_F(Calculus, TemplateForms) {
  const Case cases[] = {
      {"7F291A58A81A321B1C581C311C331B", "R 1.4E1"},  // Sigma[X^2][X][1][3]
      {"7F291A58A81A321B1C581C311C33", "E 2"},        // no closer
      {"7F291A58A81A321B581C311C331B", "E 2"},        // a separator missing
      {"7F291A581C321C311C331B", "E 2"},              // the variable is no letter
      {"7F261A58A81A331B1C321B", "R 1.2E1"},          // d/dx[X^3][2]
      {"7F261A58A81A331B321B", "E 2"},
      {"7F261A58A81A331B1C32", "E 2"},
      {"8D1A581C301C311B", "R 5E-1"},  // Integral[X][0][1]
      {"8D1A58301C311B", "E 2"},
      {"8D1A581C30311B", "E 2"},
      {"8D1A581C301C31", "E 2"},
      {"8D58A81A321B2C302C3329", "R 9E0"},  // Integral(X^[2],0,3): a template inside the checked argument
      {"7F2658A81A322C3129", "E 2"},        // d/dx(X^[2,1): its box never closes
  };
  for (const Case& c : cases) EXPECT_EQ(run_hex(c.line).value, c.value) << c.line;
}

TEST_F(Calculus, SetupByte74) {
  g_setup_record[kNestMode] = 0;
  EXPECT_EQ(run("Integral(ln X,-1,1)").value, "E 17");
  EXPECT_EQ(g_setup_record[kNestMode], 0);  // outside a graph nothing is marked
  g_setup_record[kNestMode] = 0x40;
  EXPECT_EQ(run("Integral(ln X,-1,1)").value, "E 17");
  EXPECT_EQ(g_setup_record[kNestMode], 0x60);  // the graph engine learns that an integral failed
  for (const char* line : {"SolveN(X^2=4)", "SolveN(X<4)", "SolveN(X^2=-4)"}) {
    g_setup_record[kNestMode] = 0xA0;
    run(line);
    EXPECT_EQ(g_setup_record[kNestMode], 0x20) << line;
  }
  g_setup_record[kNestMode] = 0;
}

// d/dx( and d^2/dx^2( are exact: they agree with the analytic derivatives
// to the last digits.
TEST_F(Calculus, DerivativesAgreeWithTheAnalyticOnes) {
  using F = std::function<double(double)>;
  struct Deriv {
    const char* expr;
    F d1, d2;
  };
  const Deriv table[] = {
      {"sin X*e^X", [](double x) { return std::exp(x) * (std::sin(x) + std::cos(x)); },
       [](double x) { return 2 * std::exp(x) * std::cos(x); }},
      {"X^3-2X", [](double x) { return 3 * x * x - 2; }, [](double x) { return 6 * x; }},
      {"SqrtX", [](double x) { return 0.5 / std::sqrt(x); }, [](double x) { return -0.25 * std::pow(x, -1.5); }},
      {"ln X", [](double x) { return 1 / x; }, [](double x) { return -1 / (x * x); }},
      {"X/(1+X^2)", [](double x) { return (1 - x * x) / std::pow(1 + x * x, 2); },
       [](double x) { return (2 * x * x * x - 6 * x) / std::pow(1 + x * x, 3); }},
      {"tan X", [](double x) { return 1 / std::pow(std::cos(x), 2); },
       [](double x) { return 2 * std::tan(x) / std::pow(std::cos(x), 2); }},
      {"cos X^2", [](double x) { return -2 * x * std::sin(x * x); },
       [](double x) { return -2 * std::sin(x * x) - 4 * x * x * std::cos(x * x); }},
  };
  for (const Deriv& d : table) {
    for (const char* point : {"0.1", "0.4", "0.75"}) {
      const double x = std::atof(point);
      const std::string args = std::string(d.expr) + "," + point + ")";
      EXPECT_NEAR(real("d/dx(" + args), d.d1(x), 1e-10 * std::fabs(d.d1(x))) << d.expr << " at " << point;
      EXPECT_NEAR(real("d^2/dx^2(" + args), d.d2(x), 1e-10 * std::fabs(d.d2(x))) << d.expr << " at " << point;
    }
  }
  EXPECT_NEAR(real("Integral(sin X,0,3.14159265358979)"), 2, 1e-5);
}

TEST_F(Calculus, FMinFindsTheLowestPoint) {
  const LineRun r = run("FMin(X^2,-1,1)");
  ASSERT_EQ(r.value.rfind("L 2 ", 0), 0u) << r.value;
  const CalcValue& v = r.raw;
  CalcValue x = {}, y = {};
  val_list_get_element(&v, 1, &x);
  val_list_get_element(&v, 2, &y);
  EXPECT_LT(std::fabs(std::strtod(text_of(x).c_str() + 2, nullptr)), 1e-3);
  EXPECT_LT(std::fabs(std::strtod(text_of(y).c_str() + 2, nullptr)), 1e-6);
  const std::string max = run("FMax(-(X-0.5)^2,-1,1)").value;
  EXPECT_EQ(max.rfind("L 2 5E-1", 0), 0u) << max;
}
}  // namespace
