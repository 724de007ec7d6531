// Solve( through whole solves, and its pieces where a whole solve cannot show them.
#include <cstdlib>

#include "tests/solve/solve_fixture.h"

namespace {

// Skips the two characters of "R " and reads the rest, so "R 2E0" gives 2. "E 27" would read as
// 27, so callers first assert that the text begins with 'R'.
double number_of(const std::string& value) { return std::strtod(value.c_str() + 2, nullptr); }

// One whole solve. A null `a` stands for the widest bounds and `b` is then not read, so a row
// gives both bounds or neither.
struct SolveCase {
  const char* text;
  const char* n;
  const char* a;
  const char* b;
  int ret;
  const char* value;
  const char* x;  // X afterwards
};

TEST_F(SolveTest, RootsErrorsAndX) {
  // Where a root is found, ret is 1 and the value and X agree; the error rows have ret 0, an "E"
  // value and X back at n. In the first row 4-X is negative at 12 and at 6, and halving once more
  // to 3 gives Sqrt(1), which is defined.
  const SolveCase cases[] = {
      {"Sqrt(4-X)", "12", nullptr, nullptr, 1, "R 4E0", "R 4E0"},  // undefined start: halves back towards 0
      {"X^<2>-4", "1", nullptr, nullptr, 1, "R 2E0", "R 2E0"},
      {"X^<2>=4", "-1", nullptr, nullptr, 1, "R -2E0", "R -2E0"},
      {"X^3+X", "1", nullptr, nullptr, 1, "R 0", "R 0"},       // reached near 0, tidied to 0
      {"X-5", "1", "0", "3", 0, "E 27", "R 1E0"},              // outside [a, b]: X back to n
      {"X^<2>+1", "1", nullptr, nullptr, 0, "E 27", "R 1E0"},  // no real root
      {"X", "1", "3", "2", 0, "E 76", "R 1E0"},
      {"X=2)", "1", nullptr, nullptr, 0, "E 2", "R 1E0"},  // right side not ended by ","
      {"X-5", "1", "0", "8", 1, "R 5E0", "R 5E0"},
  };
  for (const auto& c : cases) {
    int ret = -1;
    // `ret` follows the bounds in the parameter list of solve(), so its default arguments can't be
    // used here and the widest range is spelled out again.
    const std::string value = c.a ? solve(c.text, c.n, c.a, c.b, &ret)
                                  : solve(c.text, c.n, "-9.99999999999999E99", "9.99999999999999E99", &ret);
    EXPECT_EQ(ret, c.ret) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(x_text(), c.x) << c.text;
  }
}

// 1/X runs away from every start; after the iteration limit the solver
// stops with the last iterate as its value and in X (the command reports 29).
TEST_F(SolveTest, StallExitKeepsTheLastIterate) {
  g_setup_record[74] = 0x85;
  dist_inv_recheck.differs = 0x55;
  int ret = -1;
  const std::string value = solve("1/X", "1", "-9.99999999999999E99", "9.99999999999999E99", &ret);
  // ret is 0 as for an error, yet the value is a real and X is not put back to n. This sets the
  // stall apart from the "E 27" exits.
  EXPECT_EQ(ret, 0);
  ASSERT_EQ(value[0], 'R');
  // 1/X has no root and only nears 0 as X grows, so the test asks for a large iterate and not for
  // exact digits.
  EXPECT_GT(number_of(value), 1e6);
  EXPECT_EQ(x_text(), value);
  EXPECT_EQ(g_setup_record[74], 0x05);
  EXPECT_EQ(g_setup_record[59] & 2, 0);
  EXPECT_EQ(dist_inv_recheck.differs, 0x55u);
}

TEST_F(SolveTest, SquareRootOfTwoBothForms) {
  for (const char* text : {"X^<2>-2", "X^<2>=2"}) {
    const std::string value = solve(text, "1");
    ASSERT_EQ(value[0], 'R') << text;
    // The root is irrational and has passed through decimal text, so it is compared within a
    // tolerance.
    EXPECT_NEAR(number_of(value), 1.4142135623730950488, 1.5e-13) << text;
  }
}

// Whatever the exit, the solver leaves SETUP bytes 59, 74 (bit 7 cleared)
// and 98 and the distribution cache flag as it found them.
TEST_F(SolveTest, SettingsAndCacheFlagAfterEveryExit) {
  struct Exit {
    const char* text;
    const char* a;
    const char* b;
    bool break_pressed;
    const char* value;
  };
  // One row for each way out: a root, no root within the bounds, bounds in the wrong order, a
  // syntax error and the break key.
  const Exit exits[] = {
      {"X^<2>-4", "-9E99", "9E99", false, "R 2E0"},
      {"X-5", "0", "3", false, "E 27"},
      {"X", "3", "2", false, "E 76"},
      {"X=2)", "-9E99", "9E99", false, "E 2"},
      {"X^<2>-2", "-9E99", "9E99", true, "E 1"},
  };
  for (const auto& e : exits) {
    // Set anew for each row, because a solve changes byte 74: 0x85 loses bit 7 and becomes 0x05.
    // Byte 98 gets 1 since SetUp leaves it 0, which would not show a lost value.
    g_setup_record[59] = 0x41;
    g_setup_record[74] = 0x85;
    g_setup_record[98] = 1;
    dist_inv_recheck.differs = 0x1234;
    // solve() copies this into g_break_request on each call, but only after its argument has been
    // read. A row without a break therefore also clears an earlier request.
    press_break = e.break_pressed;
    EXPECT_EQ(solve(e.text, "1", e.a, e.b), e.value) << e.text;
    EXPECT_EQ(g_setup_record[59], 0x41) << e.text;
    EXPECT_EQ(g_setup_record[74], 0x05) << e.text;
    EXPECT_EQ(g_setup_record[98], 1) << e.text;
    EXPECT_EQ(dist_inv_recheck.differs, 0x1234u) << e.text;
  }
}

TEST_F(SolveTest, FlagsFromTokens) {
  struct FlagCase {
    std::vector<uint8_t> tokens;
    SolveFlags flags;
  };
  const FlagCase cases[] = {
      {{0x58, 0x89, 0x31}, {}},
      {{0xF9, 0x86, 0x58}, {false, true, false, false, false}},
      {{0xF9, 0x8C, 0x58}, {false, true, true, false, false}},
      {{0xF9, 0xA2, 0x58}, {true, false, false, false, false}},
      {{0x81, 0x58, 0x8D, 0x58}, {false, false, false, true, false}},  // sin before the integral only
      {{0x8D, 0x81, 0x58}, {false, false, false, true, true}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> s = c.tokens;
    s.push_back(0);
    // The end pointer is the added zero byte, not one past it: three tokens make four bytes and
    // the end is at offset 3.
    const SolveFlags f = solve_scan_flags(s.data(), s.data() + s.size() - 1, s.data());
    EXPECT_EQ(f.financial, c.flags.financial);
    EXPECT_EQ(f.distribution, c.flags.distribution);
    EXPECT_EQ(f.discrete, c.flags.discrete);
    EXPECT_EQ(f.integral, c.flags.integral);
    EXPECT_EQ(f.trig_in_integral, c.flags.trig_in_integral);
  }
}

// The rows tried in turn, and their values.
std::vector<std::string> start_sequence(const SolveFlags& flags, const char* a, const char* b) {
  std::vector<std::string> out;
  const BcdReal low = num_real_from_text(a), high = num_real_from_text(b);
  // The index goes both ways: solve_start_row may pass over rows that do not apply and returns the
  // one it used, from which the loop steps on. Past kSolveStartRows there is no start value, so x
  // must not be read.
  for (int index = 1;; ++index) {
    BcdReal x;
    index = solve_start_row(index, flags, low, high, &x);
    if (index > kSolveStartRows) break;
    CalcValue v = {};
    std::memcpy(v.b, x.bytes, 12);
    out.push_back(solve_value_text(v.b));
  }
  return out;
}

TEST_F(SolveTest, StartValuesByFlags) {
  using V = std::vector<std::string>;
  EXPECT_EQ(start_sequence({}, "-9.99999999999999E99", "9.99999999999999E99"),
            (V{"R 0", "R 1E-5", "R -1E-5", "R 1E-50", "R -1E-50", "R 1E0", "R -1E0", "R 1E7", "R -1E7", "R 0", "R 1E1",
               "R -1E1"}));
  // Narrow bounds add 8 and -4 as starts, and their midpoint (-4+8)/2 = 2 stands where the wide
  // range had 0, making 14 values against 12. 1E7 is still tried although it lies outside the
  // bounds.
  EXPECT_EQ(start_sequence({}, "-4", "8"), (V{"R 0", "R 1E-5", "R -1E-5", "R 1E-50", "R -1E-50", "R 1E0", "R -1E0",
                                              "R 1E7", "R -1E7", "R 8E0", "R -4E0", "R 2E0", "R 1E1", "R -1E1"}));
  SolveFlags discrete = {};
  discrete.distribution = discrete.discrete = true;
  // No negative starts and no 1E7 here. 20 and 0 are the bounds, and 10 appears once although it
  // is also their midpoint.
  EXPECT_EQ(start_sequence(discrete, "0", "20"), (V{"R 0", "R 1E-5", "R 1E-50", "R 1E0", "R 2E1", "R 0", "R 1E1"}));
  SolveFlags integral = {};
  integral.integral = true;
  // Against the first sequence only the 1E7 pair is gone, which leaves 10 values.
  EXPECT_EQ(start_sequence(integral, "-9E99", "9E99"),
            (V{"R 0", "R 1E-5", "R -1E-5", "R 1E-50", "R -1E-50", "R 1E0", "R -1E0", "R 0", "R 1E1", "R -1E1"}));
}

TEST_F(SolveTest, ToleratedCodesAndCloseValues) {
  for (int code = 0; code < 256; ++code) {
    // 1 (break) and 2 (syntax) are not listed, so neither counts as a point where the expression
    // is merely undefined.
    const bool listed = code == 0 || code == 3 || code == 16 || code == 17 || code == 29 || code == 64 || code == 67 ||
                        code == 69 || code == 75 || code == 76 || code == 88;
    EXPECT_EQ(solve_error_tolerated(static_cast<uint16_t>(code)), listed) << code;
  }
  struct Close {
    const char* u;
    const char* v;
    bool close;
  };
  // Equal values do not count as close; the pair must differ, but slightly. Against 1 or 0 a
  // difference of 1E-11 passes and 1E-9 does not.
  const Close cases[] = {{"1", "1", false},    {"1.00000000001", "1", true}, {"1.000000001", "1", false},
                         {"1E-11", "0", true}, {"1E-9", "0", false},         {"200.0000000001", "200", true}};
  for (const auto& c : cases) {
    const BcdReal u = num_real_from_text(c.u), v = num_real_from_text(c.v);
    EXPECT_EQ(solve_values_close(&u, &v), c.close) << c.u << " " << c.v;
  }
}

// The integer scan on its own, as the solver runs it after the last start
// value for a discrete distribution.
TEST_F(SolveTest, IntegerScanFindsRootsInsideTheBounds) {
  struct ScanCase {
    const char* text;
    const char* a;
    const char* b;
    int found;
    const char* x;
  };
  // X^<2>-49 also has the root -7, but 7 is the one expected. 250 lies outside [0, 100], 20.5 is
  // no integer, and Sqrt(109-100) is 3.
  const ScanCase cases[] = {
      {"X^<2>-49", "-9E99", "9E99", 1, "R 7E0"},
      {"X-250", "-9E99", "9E99", 1, "R 2.5E2"},  // found by the bisection between blocks
      {"X-250", "0", "100", 0, nullptr},
      {"X-20.5", "-9E99", "9E99", 0, nullptr},
      {"Sqrt(X-100)-3", "-9E99", "9E99", 1, "R 1.09E2"},  // undefined below 100: linear scans
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> tokens = argument(c.text);
    ParserState state;
    expr_state_init(&state);
    TokCursor cursor = tok_cursor_own(tokens.data());
    Token token = {1, 0, 0};
    tok_next(&cursor, &token);
    SolveWork w = {};
    // Taken after tok_next, so that the saved position and the saved token belong together. These
    // texts have no "=", so both sides start at the same place.
    w.left_pos = w.right_pos = static_cast<uint32_t>(cursor.at - cursor.start);
    w.left_tok = w.right_tok = token;
    // Holds pointers to the locals above, which must outlive the scan.
    const SolveContext ctx = {&cursor, &token, &state};
    const BcdReal a = num_real_from_text(c.a), b = num_real_from_text(c.b);
    EXPECT_EQ(solve_integer_scan(&a, &b, &w, &ctx), c.found) << c.text;
    if (c.x) {
      CalcValue v = {};
      std::memcpy(v.b, w.xn.bytes, 12);
      EXPECT_EQ(text_of(v.b), c.x) << c.text;
    }
  }
}

}  // namespace
