// The adaptive integral through a C++ integrand: the stored constants, the
// noise rule of the error estimate, exact and hard integrands, the closed
// form of ln X, the token check and the SETUP bytes around the call.
#include <gtest/gtest.h>

#include "firmware/calc/integrate/integ_pulse.h"
#include "firmware/calc/integrate/integrate.h"
#include "tests/calc/calc_expr_fixture.h"

namespace {

class Integrate : public CalcExprTest {
 protected:
  // The integral of fn from a to b; 1 or 0, the value or error in *out.
  int integrate(const char* a, const char* b, CalcValue* out, const char* tol = "0", uint16_t token = 0,
                const char* text = "") {
    const BcdReal lo = bcd(a), hi = bcd(b), t = bcd(tol);
    CalcExpr expr{reinterpret_cast<const uint8_t*>(text), reinterpret_cast<const uint8_t*>(text), token, nullptr,
                  nullptr};
    return calc_integrate(&hi, &lo, out, &t, &expr);
  }
  static BcdReal value(const CalcValue& v) {
    BcdReal r;
    std::memcpy(r.bytes, v.b, 12);
    return r;
  }
  void use(std::function<BcdReal(const BcdReal&)> f) {
    g_fake.fn = [f](const BcdReal& x, TupleValue* r) { set_value(r, f(x)); };
  }
};

TEST_F(Integrate, ConstantsParseToTheirDigits) {
  const char* printed[] = {"0.991455371120813",  "0.949107912342759", "0.864864423359769", "0.741531185599394",
                           "0.586087235467691",  "0.405845151377397", "0.207784955007899", "0.0229353220105292",
                           "0.0630920926299786", "0.10479001032225",  "0.140653259715526", "0.169004726639268",
                           "0.190350578064785",  "0.204432940075299", "0.209482141084728", "0.12948496616887",
                           "0.279705391489277",  "0.381830050505119", "0.417959183673469"};
  for (int k = 0; k < 19; ++k) {
    const BcdReal want = bcd(printed[k]);
    EXPECT_EQ(std::memcmp(want.bytes, kGaussKronrodTable[k].bytes, 12), 0) << printed[k];
  }
}

TEST_F(Integrate, EstimateNoiseRule) {
  struct Case {
    const char *e, *k;
    bool noise;
  } cases[] = {
      {"2E+3", "1E+3", false},    // a real disagreement, whatever its digits
      {"3E-15", "0.3", true},     // the last digit of K
      {"4E-16", "0.3", true},     //
      {"5E-15", "0.3", false},    // only digits 1 to 4
      {"3E-14", "0.3", false},    // not far enough below K
      {"3.1E-15", "0.3", false},  // more than one digit
      {"2E-14", "0", true},       // K = 0 counts as exponent 0
      {"0", "1", false},
  };
  for (const auto& c : cases) {
    const BcdReal e = bcd(c.e), k = bcd(c.k);
    EXPECT_EQ(integ_estimate_is_noise(&e, &k), c.noise) << c.e << " against " << c.k;
  }
}

TEST_F(Integrate, SmoothIntegrands) {
  CalcValue r;
  use([](const BcdReal& x) { return op(x, x, 2); });
  ASSERT_EQ(integrate("0", "1", &r), 1);
  EXPECT_TRUE(near(value(r), op(bcd("1"), bcd("3"), 3), "1E-14"));
  // The whole interval and its two halves: the rule is exact for X^2, yet
  // the whole is always halved once; and f at each limit, for a step
  // between it and the outer node.
  EXPECT_EQ(g_fake.calls, 47);

  use([](const BcdReal& x) { return x; });
  ASSERT_EQ(integrate("1", "0", &r), 1);  // limits in either order
  EXPECT_TRUE(same(value(r), "-0.5"));
  g_fake.calls = 0;
  ASSERT_EQ(integrate("2", "2", &r), 1);
  EXPECT_TRUE(same(value(r), "0"));
  EXPECT_EQ(g_fake.calls, 0);

  use([](const BcdReal& x) { return fn(12, x); });
  ASSERT_EQ(integrate("0", "1", &r), 1);
  EXPECT_TRUE(near(value(r), op(fn(12, bcd("1")), bcd("1"), 1), "1E-12", true));

  use([](const BcdReal& x) {
    BcdReal s;
    return *num_func_angle(15, &x, 1, &s);
  });
  ASSERT_EQ(integrate("0", "3.14159265358979", &r), 1);
  EXPECT_TRUE(near(value(r), bcd("2"), "1E-10"));
  // X keeps the last abscissa: inside the interval, not a limit
  const BcdReal x = letter('X');
  EXPECT_TRUE(num_sign(&x) == kNum3FirstSmaller);
}

// Values near the top of the range: what f makes over the interval (9E98
// over a width of 20) passes it where the integral does not.
TEST_F(Integrate, ValuesNearTheTopOfTheRange) {
  CalcValue r;
  use([](const BcdReal& x) { return op(x, bcd("9E97"), 2); });
  ASSERT_EQ(integrate("-10", "10", &r), 1);
  EXPECT_TRUE(same(value(r), "0"));
  use([](const BcdReal& x) { return op(op(x, x, 2), bcd("1E94"), 2); });
  ASSERT_EQ(integrate("-100", "100", &r), 1);
  EXPECT_TRUE(near(value(r), op(bcd("2E99"), bcd("0.3"), 3), "1E-12", true));
}

// A step, or a kink far from 0, where the two rules never agree: the piece
// holding it is narrowed until X has no finer digit and taken there; a
// pole narrowed so still moves the total, and the walk gives up.
TEST_F(Integrate, StepsAndFarKinksEndAtTheLastDigitOfX) {
  struct Case {
    const char *at, *a, *b, *want;
    bool kink;  // |X - at|, else 0 below `at` and 1 above
  } cases[] = {
      {"1", "0", "1.5", "0.5", false},
      {"2024.3", "2023", "2026", "1.7", false},
      {"1000000.3", "999999", "1000002", "1.7", false},
      {"-0.7", "-2", "1", "1.7", false},
      {"1000000", "999999", "1000002", "2.5", true},
      {"240000.3", "239999", "240002", "2.29", true},
  };
  for (const auto& c : cases) {
    const BcdReal at = bcd(c.at);
    const bool kink = c.kink;
    use([at, kink](const BcdReal& x) {
      const BcdReal d = op(x, at, 1);
      return kink ? fn(27, d) : bcd(num_sign(&d) == kNum3FirstSmaller ? "1" : "0");
    });
    CalcValue r;
    ASSERT_EQ(integrate(c.a, c.b, &r), 1) << c.at << " error " << int(r.b[1]);
    EXPECT_TRUE(near(value(r), bcd(c.want), "1E-9", true)) << c.at;
  }
  // 1/(X - 1000000.30000000003): no X reaches the pole itself.
  use([](const BcdReal& x) { return op(bcd("1"), op(op(x, bcd("1000000.3"), 1), bcd("3E-11"), 1), 3); });
  CalcValue r;
  EXPECT_EQ(integrate("999999", "1000002", &r), 0);
  EXPECT_EQ(r.b[1], 29);
}

TEST_F(Integrate, ToleranceZeroIsTheDefault) {
  use([](const BcdReal& x) { return fn(11, x); });  // sqrt X: halving near 0
  CalcValue zero_tol, default_tol, coarse;
  ASSERT_EQ(integrate("0", "2", &zero_tol, "0"), 1);
  const int calls_default = g_fake.calls;
  ASSERT_EQ(integrate("0", "2", &default_tol, "1E-5"), 1);
  EXPECT_EQ(std::memcmp(zero_tol.b, default_tol.b, 12), 0);
  EXPECT_EQ(g_fake.calls, 2 * calls_default);
  g_fake.calls = 0;
  ASSERT_EQ(integrate("0", "2", &coarse, "0.1"), 1);
  EXPECT_LT(g_fake.calls, calls_default);
}

TEST_F(Integrate, LnXClosedForm) {
  use([](const BcdReal& x) { return fn(13, x); });
  const uint16_t ln = 0x85;
  CalcValue r;
  ASSERT_EQ(integrate("0", "1", &r, "0", ln, "X,"), 1);
  EXPECT_TRUE(same(value(r), "-1"));
  EXPECT_EQ(integrate("-1", "1", &r, "0", ln, "\x90\x1C"), 0);
  EXPECT_EQ(r.b[1], 17);
  EXPECT_EQ(g_fake.calls, 0);
  // ln(X) is no closed form: integrated numerically
  ASSERT_EQ(integrate("1", "2", &r, "0", ln, "(X),"), 1);
  EXPECT_GT(g_fake.calls, 0);
  EXPECT_TRUE(near(value(r), bcd("0.386294361119891"), "1E-10"));
}

TEST_F(Integrate, FailuresRestoreExactForms) {
  g_setup_record[98] = 1;
  CalcValue r;
  use([](const BcdReal& x) { return op(bcd("1"), x, 3); });
  EXPECT_EQ(integrate("-1", "2", &r), 0);  // a pole: the walk gives up
  EXPECT_EQ(r.b[1], 29);
  EXPECT_EQ(g_setup_record[98], 1);

  use([](const BcdReal&) {
    BcdReal e;
    val_set_error(e.bytes, 1);
    return e;
  });
  EXPECT_EQ(integrate("0", "1", &r), 0);  // a break inside the integrand
  EXPECT_EQ(r.b[1], 1);
  EXPECT_EQ(g_setup_record[98], 1);

  use([](const BcdReal& x) { return x; });
  g_fake.end = ')';
  EXPECT_EQ(integrate("0", "1", &r), 0);
  EXPECT_EQ(r.b[1], 2);
  EXPECT_EQ(g_setup_record[98], 1);
  g_fake.end = 0;  // the end of the text: only in the nested mode
  EXPECT_EQ(integrate("0", "1", &r), 0);
  g_setup_record[74] = 1;
  EXPECT_EQ(integrate("0", "1", &r), 1);
  EXPECT_EQ(g_setup_record[98], 1);
}

// A step between a limit and the outermost node of the piece beside it:
// no rule sees it; f at the limit and the piece's three outer nodes show
// it, and the sum is mended by its height times its distance from the
// limit. A step on the limit itself is none.
TEST_F(Integrate, StepsBesideTheLimits) {
  // Each within a few units of X's last digit times the height.
  struct Case {
    const char *at, *a, *b, *height, *want, *within;
  } cases[] = {
      {"5", "0.01", "5.01", "1", "0.01", "1E-12"},  // the upper limit
      {"4", "3.001", "4.001", "2", "0.002", "1E-12"},
      {"0.999", "0", "1", "1", "0.001", "1E-12"},
      {"2.002", "2", "3", "1", "0.998", "1E-12"},  // the lower limit
      {"2028", "2027.999", "2028.999", "1", "0.999", "1E-10"},
      {"1000002", "1000000.002", "1000002.002", "3", "0.006", "2.4E-7"},
      {"1", "1", "2.5", "1", "1.5", "1E-12"},  // on a limit
      {"2.5", "1", "2.5", "1", "0", "1E-12"},
  };
  for (const auto& c : cases) {
    const BcdReal at = bcd(c.at), height = bcd(c.height);
    use([at, height](const BcdReal& x) {
      const BcdReal d = op(x, at, 1);
      return num_sign(&d) == kNum3FirstSmaller ? height : bcd("0");  // above `at`
    });
    CalcValue r;
    ASSERT_EQ(integrate(c.a, c.b, &r, "0", '>'), 1) << c.at << " error " << int(r.b[1]);
    EXPECT_TRUE(near(value(r), bcd(c.want), c.within)) << c.a << ".." << c.b << " step at " << c.at;
  }
}

// A pulse between the nodes of pieces whose nodes all see one value: found
// when the text may step and the pulse is a hundredth of the interval wide
// or wider; a text without relations or steps keeps its answer and its
// cost.
TEST_F(Integrate, PulsesBetweenTheNodes) {
  struct Case {
    const char *p, *q, *height, *a, *b, *want;
  } cases[] = {
      {"1.4", "1.5", "2", "0", "9", "0.2"},  // between the nodes of both halves
      {"2", "2.2", "1", "0", "10", "0.2"},   //
      {"1", "1.05", "1", "0", "3", "0.05"},  //
      {"2", "2.4", "3", "0", "8", "1.2"},    //
      {"2030.7", "2030.8", "4", "2026", "2032", "0.4"},
      {"0.31", "0.319", "1", "0", "1", "0.009"},  // 0.9 %: the grid still meets it here
  };
  for (const auto& c : cases) {
    const BcdReal p = bcd(c.p), q = bcd(c.q), height = bcd(c.height);
    use([p, q, height](const BcdReal& x) {
      const BcdReal dp = op(x, p, 1), dq = op(x, q, 1);
      return num_sign(&dp) == kNum3FirstSmaller && num_sign(&dq) == kNum3FirstGreater ? height : bcd("0");
    });
    CalcValue r;
    ASSERT_EQ(integrate(c.a, c.b, &r, "0", 0, "(X>P)(X<Q),"), 1) << c.p;
    EXPECT_TRUE(near(value(r), bcd(c.want), "1E-9", true)) << c.p << ".." << c.q << " on " << c.a << ".." << c.b;
  }
  // The same pulse under a text without relations or steps: as before.
  use([](const BcdReal& x) {
    const BcdReal dp = op(x, bcd("1.4"), 1), dq = op(x, bcd("1.5"), 1);
    return num_sign(&dp) == kNum3FirstSmaller && num_sign(&dq) == kNum3FirstGreater ? bcd("2") : bcd("0");
  });
  CalcValue plain;
  ASSERT_EQ(integrate("0", "9", &plain, "0", 0, "F,"), 1);
  EXPECT_TRUE(same(value(plain), "0"));
  use([](const BcdReal& x) { return op(x, x, 2); });
  CalcValue r;
  g_fake.calls = 0;
  ASSERT_EQ(integrate("0", "1", &r, "0", 0, "X^2,"), 1);
  EXPECT_EQ(g_fake.calls, 47);
}

// The same on a line or a curve: the nodes of a piece see the background
// alone, on which both rules agree, and f leaves the rule through them
// between its nodes.
TEST_F(Integrate, PulsesOnLinesAndCurves) {
  struct Case {
    const char *p, *q, *a, *b, *want;
    bool square, pieces;  // X^2 for X; the pulse's height 5 in place of it
  } cases[] = {
      {"1.4", "1.5", "0", "9", "40.6", false, false},
      {"2", "2.5", "0", "10", "50.5", false, false},
      {"1.9", "2.1", "0", "6", "72.1993333333333", true, true},
      {"1.77", "1.97", "0", "5", "13.526", false, true},
      {"0.3", "0.34", "-1", "3", "9.37333333333333", true, false},  // 1 % wide
  };
  for (const auto& c : cases) {
    const BcdReal p = bcd(c.p), q = bcd(c.q);
    const bool square = c.square, pieces = c.pieces;
    use([p, q, square, pieces](const BcdReal& x) {
      const BcdReal dp = op(x, p, 1), dq = op(x, q, 1);
      const bool inside = num_sign(&dp) == kNum3FirstSmaller && num_sign(&dq) == kNum3FirstGreater;
      const BcdReal g = square ? op(x, x, 2) : x;
      if (!inside) return g;
      return pieces ? bcd(square ? "5" : "7") : op(g, bcd("1"), 0);
    });
    CalcValue r;
    ASSERT_EQ(integrate(c.a, c.b, &r, "0", 0, "X+(X>P)(X<Q),"), 1) << c.p;
    EXPECT_TRUE(near(value(r), bcd(c.want), "1E-9", true)) << c.p << ".." << c.q << " on " << c.a << ".." << c.b;
  }
}

TEST(IntegTextMayStep, RelationsAndStepFunctions) {
  struct Case {
    uint16_t token;
    const char* text;
    bool steps;
  } cases[] = {
      {'X', ">1", true},          // X>1
      {0xA6, "X", true},          // Int X
      {0xB6, "(2X)", true},       // Frac (2X)
      {0x97, "(X-1)", true},      // Abs
      {0xDE, "X", true},          // Intg X
      {'(', "X\x10\x31)", true},  // (X<=1)
      {'X', "^2,0,1)", false},    // X^2
      {'X', "\x7F\x3E", false},   // a two-byte token whose second byte is '>'
      {'"', "a>b\"X", false},     // a relation inside a string
      {'X', ":X>1", false},       // in the next statement
      {'X', "+1,0,2)>3", true},   // on the line after the integrand: asked too
  };
  for (const auto& c : cases) {
    const auto* text = reinterpret_cast<const uint8_t*>(c.text);
    const CalcExpr expr{text, text, c.token, nullptr, nullptr};
    EXPECT_EQ(integ_text_may_step(&expr), c.steps) << c.text;
  }
}

}  // namespace
