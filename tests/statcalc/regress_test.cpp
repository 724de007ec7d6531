// The regression workers, quartiles and list sums: the reference table of
// tools/ref/gen_regress.py (exact least squares and quartiles by their
// definition), and the edges where a worker must give its error and return
// every work block.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "firmware/number/exact/exact_settings.h"
#include "firmware/statcalc/regress/list_sums.h"
#include "firmware/statcalc/regress/quartiles.h"
#include "firmware/statcalc/regress/regress.h"
#include "tests/statcalc/regress_fixture.h"

namespace {

// Checks regression workers and quartiles against a table of reference values, small cases that
// can be worked by hand, and inputs that must be refused. Word lists go through one dispatcher
// that picks the worker by kind and hands back either the result elements or an error code.
// Element 0 holds the leading or first coefficient, and elements 5 and 6 hold r and its square
// where they are checked. Tests of failures and breaks use a wrapper that drops the coefficients
// and compares work blocks instead.
long double number_of(const BcdReal& r) { return regress_number(r); }

// run does not count blocks; code_of does, starting after its own lists are made. A test that must
// prove clean-up therefore goes through code_of or counts for itself.
class Regress : public RegressFixture {
 protected:
  // Runs the worker of a kind; the result list's elements, or {code}.
  std::vector<BcdReal> run(int kind, const ListRef& x, const ListRef& y, const ListRef* f, uint16_t* code) {
    ListRef slot{};
    int ok = 0;
    switch (kind) {
      // Both line kinds share the degree 1 worker, so their results come in the same order, slope
      // first.
      case kRegLinearAxB:
      case kRegLinearABx:
        ok = reg_polynomial(&x, &y, f, 1, &slot);
        break;
      case kRegQuad:
        ok = reg_polynomial(&x, &y, f, 2, &slot);
        break;
      case kRegCubic:
        ok = reg_polynomial(&x, &y, f, 3, &slot);
        break;
      case kRegQuart:
        ok = reg_polynomial(&x, &y, f, 4, &slot);
        break;
      case kRegLog:
        ok = reg_log(&x, &y, f, &slot);
        break;
      case kRegExpE:
        ok = reg_exp_e(&x, &y, f, &slot);
        break;
      case kRegPower:
        ok = reg_power(&x, &y, f, &slot);
        break;
      // kRegExpB has no case of its own and arrives here, as would any kind not listed above.
      default:
        ok = reg_exp_b(&x, &y, f, &slot);
        break;
    }
    *code = ok ? 0 : slot.b[1];
    // After a failure slot holds an error and not a list, so its length must not be read.
    if (!ok) return {};
    std::vector<BcdReal> out(listref_count(slot));
    reg_take_result_list(&slot, out.data());
    return out;
  }
  // The code of a worker on word lists (f empty: none); blocks checked.
  uint16_t code_of(int kind, const std::string& x, const std::string& y, const std::string& f = "") {
    const ListRef lx = list(x), ly = list(y), lf = f.empty() ? ListRef{} : list(f);
    const uint32_t before = recorded_blocks();
    uint16_t code = 0;
    run(kind, lx, ly, f.empty() ? nullptr : &lf, &code);
    EXPECT_EQ(recorded_blocks(), before) << kind << " " << x << " / " << y;
    return code;
  }
};

TEST_F(Regress, ReferenceTable) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/tests/data/statcalc/regress.csv");
  ASSERT_TRUE(in.good());
  int rows = 0;
  for (std::string row; std::getline(in, row);) {
    // A quartile row holds q, rule, data, frequencies, Q1 and Q3. A regression row holds the kind
    // in field 1, then x, y, frequencies, expected elements and tolerances. An empty frequency
    // field means a null pointer.
    const std::vector<std::string> c = regress_fields(row, ';');
    const ListRef x = list(c[2]);
    const ListRef f = c[3].empty() ? ListRef{} : list(c[3]);
    const ListRef* fp = c[3].empty() ? nullptr : &f;
    if (c[0] == "q") {
      g_setup_record[SETUP_QUARTILE_RULE] = static_cast<uint8_t>(std::stoi(c[1]));
      // third 0 is Q1 against field 4, third 1 is Q3 against field 5.
      for (int third = 0; third < 2; ++third) {
        CalcValue out;
        const int ok = fp ? (third ? stat_list_q3_freq(&x, fp, &out) : stat_list_q1_freq(&x, fp, &out))
                          : (third ? stat_list_q3(&x, &out) : stat_list_q1(&x, &out));
        BcdReal r;
        std::memcpy(r.bytes, out.b, 12);
        EXPECT_EQ(ok, 1) << row;
        EXPECT_NEAR(static_cast<double>(number_of(r)), std::stod(c[4 + third]), 1e-12) << row << " Q" << 1 + 2 * third;
      }
    } else {
      const ListRef y = list(c[3]);
      const ListRef f2 = c[4].empty() ? ListRef{} : list(c[4]);
      uint16_t code = 0;
      const std::vector<BcdReal> out = run(std::stoi(c[1]), x, y, c[4].empty() ? nullptr : &f2, &code);
      ASSERT_EQ(code, 0) << row;
      const std::vector<std::string> expected = regress_fields(c[5], ' '), tolerance = regress_fields(c[6], ' ');
      // An expected word such as 1=3.5 means element 1 is 3.5. Tolerances are matched by position
      // and their own index is not read, so both fields must list the elements in the same order.
      for (size_t k = 0; k < expected.size(); ++k) {
        const size_t at = expected[k].find('=');
        const int index = std::stoi(expected[k].substr(0, at));
        const long double want = std::stold(expected[k].substr(at + 1));
        const long double tol = std::stold(tolerance[k].substr(tolerance[k].find('=') + 1));
        EXPECT_LE(std::fabs(number_of(out[index]) - want), tol) << row << " element " << index;
      }
    }
    // Every row builds new lists in work blocks, so they are released before the next row.
    var_free_all();
    ++rows;
  }
  // Guards against a cut or empty table, which would otherwise pass without comparing anything.
  EXPECT_GT(rows, 300);
}

// The example data of the line: values as the calculation screen shows them.
TEST_F(Regress, LineOnExampleData) {
  const ListRef x = list("10 8 13 9 11 14 6 4 12 7 5");
  const ListRef y = list("8.04 6.95 7.58 8.81 8.33 9.96 7.24 4.26 10.84 4.82 5.68");
  uint16_t code = 0;
  const std::vector<BcdReal> out = run(kRegLinearAxB, x, y, nullptr, &code);
  ASSERT_EQ(code, 0);
  // Slope, intercept, three elements a line leaves at 0, then r and its square: 0.81642 squared is
  // 0.66654.
  const long double want[] = {0.500090909090909L, 3.00009090909091L, 0, 0, 0, 0.81642051634484L, 0.666542459508775L};
  for (int k = 0; k < 7; ++k) EXPECT_NEAR(static_cast<double>(number_of(out[k])), static_cast<double>(want[k]), 2e-14);
}

TEST_F(Regress, ExactModelsGiveTheirCoefficients) {
  // The y follow 1 + ln x, 2 e^x, 3 * 2^x and 5 x^2, so a and b can be read off the formulas and r
  // must be 1.
  struct Case {
    int kind;
    const char *x, *y;
    long double a, b;
  } cases[] = {
      {kRegLog, "1 2.71828182845905 7.38905609893065", "1 2 3", 1, 1},
      {kRegExpE, "0 1 2", "2 5.43656365691809 14.7781121978613", 2, 1},
      {kRegExpB, "0 1 2", "3 6 12", 3, 2},
      {kRegPower, "1 2 4", "5 20 80", 5, 2},
  };
  for (const Case& c : cases) {
    uint16_t code = 0;
    const std::vector<BcdReal> out = run(c.kind, list(c.x), list(c.y), nullptr, &code);
    ASSERT_EQ(code, 0) << c.kind;
    EXPECT_NEAR(static_cast<double>(number_of(out[0])), static_cast<double>(c.a), 1e-12) << c.kind;
    EXPECT_NEAR(static_cast<double>(number_of(out[1])), static_cast<double>(c.b), 1e-12) << c.kind;
    EXPECT_NEAR(static_cast<double>(number_of(out[5])), 1, 1e-12) << c.kind;
    EXPECT_NEAR(static_cast<double>(number_of(out[6])), 1, 1e-12) << c.kind;
  }
}

// Weights decide what counts as a point: 0 0 1 leaves one point and gives 79. Enough points on too
// few distinct x give 69: in the quartic case the 9 has weight 0, which leaves x 1 to 4. If all x
// are equal the code is 3 instead.
TEST_F(Regress, FailuresGiveTheirCodeAndReturnEveryBlock) {
  struct Case {
    int kind;
    const char *x, *y, *f;
    uint16_t code;
  } cases[] = {
      {kRegLinearAxB, "1 2 3 4 5", "1 2 3 4 5 6", "", 9},
      {kRegQuad, "2 2 2", "1 2 3", "", 3},
      {kRegCubic, "2 2 2 2", "1 2 3 4", "", 3},
      {kRegLinearAxB, "2 2 2", "1 2 3", "", 3},
      {kRegLinearAxB, "1 2 3", "5 5 7", "0 0 1", 79},
      {kRegLinearAxB, "1 2 3", "5 5 7", "1 -1 1", 16},
      {kRegQuad, "1 2 3 4", "5 5 7 1", "1 1 0 0", 79},
      {kRegQuart, "1 2 3 4", "5 5 7 1", "", 79},
      // at most degree distinct x of positive frequency fix no curve
      {kRegQuad, "1 2 1 2", "5 3 8 1", "", 69},
      {kRegCubic, "1 2 3 1 2 3", "1 5 2 2 4 1", "", 69},
      {kRegQuart, "1 2 3 4 9 1", "5 3 8 1 7 5", "1 1 1 1 0 2", 69},
      {kRegLog, "0 1 2", "1 1 1", "1 1 1", 3},
      {kRegLog, "-1 1 2", "1 2 3", "0 1 1", 17},
      {kRegPower, "1 2 3", "1 0 3", "1 0 1", 3},
      {kRegExpE, "1 2 3", "1 -2 3", "", 17},
      {kRegExpB, "1 2 3", "1 2 3", "1 2", 9},
      {kRegLinearAxB, "1", "1", "", 79},
      {kRegExpE, "1", "1", "", 79},
      {kRegExpB, "0 0.1", "1 1E99", "", 3},
  };
  // A zero or negative value under a logarithm is refused even at frequency 0, with 3 for zero and
  // 17 for negative. In the last case b would be 10^990, which also ends in 3.
  for (const Case& c : cases) EXPECT_EQ(code_of(c.kind, c.x, c.y, c.f), c.code) << c.kind << " " << c.x;
}

// x that agree in their first 13 places (Unix seconds with 0.1 ms, quarter
// seconds at 1.7E12, 1E-8 steps at 1E6) are distinct x and fit as the same
// data moved to 0 do; the leading coefficients are those of the exact fit.
TEST_F(Regress, PolynomialsFitXThatAgreeInThirteenPlaces) {
  // quad_y is exactly 3 + 0.5x - 0.2x^2 on x = 0..7. bent_y shifts four of its values by 0.1, so
  // that the cubic and quartic fits have a leading term to find.
  const char* quad_y = "3 3.3 3.2 2.7 1.8 0.5 -1.2 -3.3";
  const char* bent_y = "3 3.4 3.1 2.7 1.9 0.5 -1.1 -3.3";
  struct Series {
    const char* x;
    long double quad, cubic, quartic;  // per step^-degree
  } series[] = {
      {"1700000000 1700000000.0001 1700000000.0002 1700000000.0003 1700000000.0004 1700000000.0005 "
       "1700000000.0006 1700000000.0007",
       1E-8L, 1E-12L, 1E-16L},
      {"1700000000000 1700000000000.25 1700000000000.5 1700000000000.75 1700000000001 1700000000001.25 "
       "1700000000001.5 1700000000001.75",
       0.0625L, 0.015625L, 0.00390625L},
      {"1000000 1000000.00000001 1000000.00000002 1000000.00000003 1000000.00000004 1000000.00000005 "
       "1000000.00000006 1000000.00000007",
       1E-16L, 1E-24L, 1E-32L},
  };
  // the exact leading coefficients on x = 0..7
  const long double quad = -0.2L, cubic = -0.25L / 99, quartic = -0.175L / 132;
  for (const Series& c : series) {
    // A step s in x divides the leading coefficient by s^degree: for step 0.25 the quadratic gives
    // -0.2 / 0.0625 = -3.2. Lower coefficients also depend on the base, so only element 0 is
    // compared.
    const struct {
      int kind;
      const char* y;
      long double lead;
    } fits[] = {{kRegQuad, quad_y, quad / c.quad},
                {kRegCubic, bent_y, cubic / c.cubic},
                {kRegQuart, bent_y, quartic / c.quartic}};
    for (const auto& f : fits) {
      uint16_t code = 0;
      const std::vector<BcdReal> out = run(f.kind, list(c.x), list(f.y), nullptr, &code);
      ASSERT_EQ(code, 0) << f.kind << " " << c.x;
      // Compared as a ratio, because the coefficients range from below 1 to about 1E29 in size.
      EXPECT_NEAR(static_cast<double>(number_of(out[0]) / f.lead), 1, 1E-9) << f.kind << " " << c.x;
    }
  }
  // x equal digit for digit still count once
  EXPECT_EQ(code_of(kRegQuad, "1700000000.0001 1700000000.0001 1700000000 1700000000", "1 2 3 4"), 69);
}

TEST_F(Regress, ComplexListsAreRefused) {
  const ListRef x = list("1 2 3"), y = list("1 2 4");
  // The flag is set on a copy of the reference, so x itself stays a real list.
  ListRef cx = x;
  cx.b[0] |= 0x80;
  for (int kind : {kRegLinearAxB, kRegQuad, kRegLog, kRegExpB}) {
    uint16_t code = 0;
    run(kind, cx, y, nullptr, &code);
    EXPECT_EQ(code, 25) << kind;
  }
}

// Results are compared without tolerance. Points (1,5) and (3,7) give slope 1 and intercept 4. For
// the flat line the usual quotient for r would be 0/0; the expected value is -1, so r is +1 only
// for a rising line.
TEST_F(Regress, TwoPointsGiveTheLineWithUnitR) {
  struct Case {
    const char *x, *y;
    long double slope, intercept, r;
  } cases[] = {{"1 3", "5 7", 1, 4, 1}, {"1 3", "7 5", -1, 8, -1}, {"1 2", "3 3", 0, 3, -1}};
  for (const Case& c : cases) {
    uint16_t code = 0;
    const std::vector<BcdReal> out = run(kRegLinearAxB, list(c.x), list(c.y), nullptr, &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(number_of(out[0]), c.slope) << c.x << " / " << c.y;
    EXPECT_EQ(number_of(out[1]), c.intercept);
    EXPECT_EQ(number_of(out[5]), c.r);
    EXPECT_EQ(number_of(out[6]), 1);
  }
}

// A frequency 2 is the point listed twice, a frequency 0 leaves it out.
TEST_F(Regress, FrequenciesWeighThePoints) {
  for (int kind : {kRegLinearAxB, kRegQuad, kRegPower}) {
    uint16_t c1 = 0, c2 = 0;
    const ListRef f = list("2 1 1 1 0");
    const std::vector<BcdReal> weighted = run(kind, list("1 2 3 4 9"), list("2 3 5 4 1"), &f, &c1);
    const std::vector<BcdReal> listed = run(kind, list("1 1 2 3 4"), list("2 2 3 5 4"), nullptr, &c2);
    ASSERT_EQ(c1 + c2, 0);
    // Three elements cover all coefficients of the quadratic; for the other kinds the third is
    // compared as well.
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(static_cast<double>(number_of(weighted[k])), static_cast<double>(number_of(listed[k])), 1e-12)
          << kind << " element " << k;
  }
}

// The second call fails after the weights leave one point, so the setting must come back on the
// error path as well as after a fit.
TEST_F(Regress, ExactFormsAreOffOnlyDuringTheLine) {
  g_setup_record[SETUP_EXACT_RESULTS] = 1;
  EXPECT_EQ(code_of(kRegLinearAxB, "1 2 3", "1 2 5"), 0);
  EXPECT_EQ(g_setup_record[SETUP_EXACT_RESULTS], 1);
  EXPECT_EQ(code_of(kRegLinearAxB, "1 2 3", "1 2 5", "0 0 1"), 79);
  EXPECT_EQ(g_setup_record[SETUP_EXACT_RESULTS], 1);
}

TEST_F(Regress, BreakEndsAFitWithoutLeavingBlocks) {
  std::string x, y;
  // The y run from 1 to 37 and x starts at 1, so the logarithmic kinds meet no zero or negative
  // value.
  for (int i = 1; i <= 200; ++i) x += std::to_string(i) + " ", y += std::to_string(i * i % 37 + 1) + " ";
  for (int kind : {kRegLinearAxB, kRegQuart, kRegLog, kRegExpB}) {
    // Code 1 is required even after 250 polls, so each kind must poll more than 250 times for 200
    // points, which is more than once per point.
    for (int polls : {0, 3, 150, 250}) {
      break_after(polls);
      EXPECT_EQ(code_of(kind, x, y), 1) << kind << " after " << polls;
    }
  }
}

TEST_F(Regress, QuartileEdges) {
  g_setup_record[SETUP_QUARTILE_RULE] = 0;
  // Weights 12 4 30 2 make 48 values. The lower 24 have their middle between the 12th, a 1, and
  // the 13th, a 2, giving 1.5; the upper 24 have it inside the 3s. Weights 0.5 0.5 1 2 reach a
  // quarter of their sum exactly at 2, so 2 and 3 are averaged to 2.5.
  struct Case {
    const char *data, *freq;
    int third;
    const char* want;  // a number, or ERR<code>
  } cases[] = {
      {"1 2 3 4", "12 4 30 2", 0, "1.5"}, {"1 2 3 4", "12 4 30 2", 1, "3"},    {"1 2 3 4", "0.5 0.5 1 2", 0, "2.5"},
      {"1 2 3 4", "0 0 0 0", 0, "ERR79"}, {"1 2 3 4", "1 -1 1 1", 0, "ERR16"}, {"1 2 3", "1 2", 0, "ERR9"},
      {"1 2", "1E-10 1", 0, "ERR3"},      {"1 2", "1 70000", 1, "2"},
  };
  for (const Case& c : cases) {
    const ListRef d = list(c.data), f = list(c.freq);
    CalcValue out;
    const uint32_t before = recorded_blocks();
    // The return value is not used here; a failure is recognised by the error stored in out, whose
    // second byte is the code.
    c.third ? stat_list_q3_freq(&d, &f, &out) : stat_list_q1_freq(&d, &f, &out);
    EXPECT_EQ(recorded_blocks(), before);
    const std::string want = c.want;
    if (want.rfind("ERR", 0) == 0) {
      EXPECT_TRUE(val_is_error(out.b)) << c.data << " / " << c.freq;
      EXPECT_EQ(out.b[1], std::stoi(want.substr(3))) << c.data << " / " << c.freq;
    } else {
      BcdReal r;
      std::memcpy(r.bytes, out.b, 12);
      EXPECT_EQ(static_cast<double>(number_of(r)), std::stod(want)) << c.data << " / " << c.freq;
    }
  }
  // Rule 1 does not average: the running sums 0.5, 1, 2, 4 reach 1 at the value 2 and 3 at the
  // value 4. Under rule 0 the same weights gave 2.5 for Q1.
  g_setup_record[SETUP_QUARTILE_RULE] = 1;
  const ListRef d = list("1 2 3 4"), w = list("0.5 0.5 1 2");
  CalcValue q1, q3;
  stat_list_q1_freq(&d, &w, &q1);
  stat_list_q3_freq(&d, &w, &q3);
  EXPECT_EQ(q1.b[0], 0x10);  // 2
  EXPECT_EQ(q1.b[1], 0x02);
  EXPECT_EQ(q3.b[1], 0x04);  // 4
  // Only the kind is set, so the list has no elements. It gives 9, unlike weights that are all 0,
  // which give 79.
  ListRef empty{};
  empty.b[0] = kValListKind;
  CalcValue out;
  EXPECT_EQ(stat_list_q1(&empty, &out), 0);
  EXPECT_EQ(out.b[1], 9);
}

}  // namespace
