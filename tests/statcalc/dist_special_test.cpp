// The special functions under the distributions: their edge cases and the
// committed reference table (tools/ref/gen_special_normal.py).
#include "firmware/statcalc/dist/special/dist_special.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"

#include "tests/statcalc/work_values.h"

namespace {

// Compares the encoding, not the value, so it asks for the same digits and not merely for close
// numbers.
bool same(const BcdWork& a, const BcdWork& b) { return std::memcmp(a.bytes, b.bytes, 12) == 0; }

// Three outcomes have to stay apart. A negative integer succeeds with the marker value -2147483648
// (minus 2 to the 31st), zero fails with code 3, and an undefined argument succeeds and is handed
// on unchanged.
TEST(DistSpecial, LogGammaEdges) {
  BcdWork out;
  const BcdWork minus3 = work("-3"), zero = work("0"), undef = work("UNDEF");
  EXPECT_EQ(dist_log_gamma(&minus3, &out), 0);
  EXPECT_EQ(static_cast<double>(number(out)), -2147483648.0);
  EXPECT_EQ(dist_log_gamma(&zero, &out), 3);
  EXPECT_EQ(dist_log_gamma(&undef, &out), 0);
  EXPECT_TRUE(same(out, undef));
}

TEST(DistSpecial, BetaIncArgumentsAndMirror) {
  struct Case {
    const char *q, *a, *b, *x;
    uint16_t code;
    const char *lower, *upper;  // null: not looked at
  } cases[] = {
      {"0.7000000000001", "2", "3", "0.3", 0, nullptr, nullptr},
      {"0.7000000000002", "2", "3", "0.3", 3, nullptr, nullptr},
      {"0.5", "0", "1", "0.5", 16, nullptr, nullptr},
      {"0.5", "1", "0", "0.5", 16, nullptr, nullptr},
      {"-0.5", "1", "1", "1.5", 16, nullptr, nullptr},
      {"1", "2", "3", "0", 0, "0", "1"},
      {"0", "2", "3", "1", 0, "1", "0"},
  };
  for (const Case& c : cases) {
    const BcdWork q = work(c.q), a = work(c.a), b = work(c.b), x = work(c.x);
    // Nine cannot be a probability, so an output that was written to by mistake shows up.
    BcdWork lower = work("9"), upper = work("9");
    EXPECT_EQ(dist_beta_inc(&q, &lower, &a, &b, &x, &upper), c.code) << c.q << " " << c.a << " " << c.b;
    if (c.code) {
      EXPECT_TRUE(same(upper, work("9")));  // an argument error leaves upper alone
    }
    if (c.lower) {
      EXPECT_TRUE(same(lower, work(c.lower)));
      EXPECT_TRUE(same(upper, work(c.upper)));
    }
  }
  // I_x(a, b) and I_(1-x)(b, a): the same pair, swapped, digit for digit
  const BcdWork x = work("0.3"), q = work("0.7"), a = work("2.5"), b = work("7");
  BcdWork l1, u1, l2, u2;
  // Swapping a with b and x with q must exchange lower and upper exactly. The comparison is on
  // bytes, so both calls have to end in the same computation.
  ASSERT_EQ(dist_beta_inc(&q, &l1, &a, &b, &x, &u1), 0);
  ASSERT_EQ(dist_beta_inc(&x, &l2, &b, &a, &q, &u2), 0);
  EXPECT_TRUE(same(l1, u2));
  EXPECT_TRUE(same(u1, l2));
  // ln B(2, 3) = ln(1/12)
  BcdWork lb;
  const BcdWork two = work("2"), three = work("3");
  // B(2, 3) = 1! * 2! / 4! = 2/24 = 1/12, so the logarithm is about -2.4849.
  ASSERT_EQ(dist_log_beta(&two, &three, &lb), 0);
  EXPECT_NEAR(static_cast<double>(number(lb)), std::log(1.0 / 12), 5E-13);
}

// P and Q come from separate calls, so a mistake in one of them shows as a sum away from 1. The
// three x values straddle the point where the method changes, where a mismatch between the methods
// would appear as a step.
TEST(DistSpecial, GammaPAndQAddUpToOneOnBothSides) {
  for (const char* x : {"2.9", "3", "3.1"}) {  // a + 1 = 3: the continued fraction from 3 on
    const BcdWork a = work("2"), xv = work(x);
    BcdWork p, q;
    ASSERT_EQ(dist_gamma_p(&a, &xv, &p), 0);
    ASSERT_EQ(dist_gamma_q(&a, &xv, &q), 0);
    EXPECT_NEAR(static_cast<double>(number(p) + number(q)), 1.0, 1E-13) << x;
  }
  const BcdWork a = work("2"), zero = work("0"), minus = work("-1");
  BcdWork out;
  // The two bad arguments have different codes: x of 0 gives 3 and a negative x gives 17.
  EXPECT_EQ(dist_gamma_p(&a, &zero, &out), 3);
  EXPECT_EQ(dist_gamma_q(&a, &minus, &out), 17);
}

TEST(DistSpecial, MatchesTheReferenceTable) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/tests/data/statcalc/special_normal.csv");
  ASSERT_TRUE(in);
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::stringstream s(line);
    // Cells are split at commas only, without quoting, and an empty cell after a final comma is
    // dropped.
    for (std::string cell; std::getline(s, cell, ',');) f.push_back(cell);
    auto ref = [&](size_t i) { return std::stold(f[i]); };
    BcdWork out, out2;
    if (f[0] == "lngamma") {
      const BcdWork x = work(f[1]);
      ASSERT_EQ(dist_log_gamma(&x, &out), 0) << line;
      // The tolerance has a fixed part for answers near 0 and a part that grows with the size of
      // the answer. For a reference of 1000 it is 2E-12 + 3E-11 = 3.2E-11.
      EXPECT_LE(std::fabs(number(out) - ref(2)), 2E-12L + 3E-14L * std::fabs(ref(2))) << line;
    } else if (f[0] == "gamma") {
      const BcdWork a = work(f[1]), x = work(f[2]);
      ASSERT_EQ(dist_gamma_p(&a, &x, &out), 0) << line;
      ASSERT_EQ(dist_gamma_q(&a, &x, &out2), 0) << line;
      // Probabilities do not exceed 1, so a fixed tolerance is enough for P and Q.
      EXPECT_LE(std::fabs(number(out) - ref(3)), 2E-12L) << line;
      EXPECT_LE(std::fabs(number(out2) - ref(4)), 2E-12L) << line;
    } else if (f[0] == "lnbetahalf") {
      const BcdWork a = work(f[1]);
      ASSERT_EQ(dist_log_beta_half(&a, &out), 0) << line;
      EXPECT_LE(std::fabs(number(out) - ref(2)), 2E-12L + 2E-14L * std::fabs(ref(2))) << line;
    } else if (f[0] == "lnbeta") {
      const BcdWork a = work(f[1]), b = work(f[2]);
      ASSERT_EQ(dist_log_beta(&a, &b, &out), 0) << line;
      // Here the growing part follows column 4 of the table and not the answer in column 3, so an
      // answer near 0 can still be given a wider tolerance.
      EXPECT_LE(std::fabs(number(out) - ref(3)), 2E-12L + 2E-14L * ref(4)) << line;
    } else if (f[0] == "betainc") {
      const BcdWork a = work(f[1]), b = work(f[2]), x = work(f[3]), q = work(f[4]);
      // q is read from the table and not formed as 1 - x here, so rounding in the test cannot trip
      // the agreement check between x and q.
      ASSERT_EQ(dist_beta_inc(&q, &out, &a, &b, &x, &out2), 0) << line;
      EXPECT_LE(std::fabs(number(out) - ref(5)), 5E-12L) << line;
      // The two tails must complement each other far more closely than either one has to match the
      // reference: 1E-14 against 5E-12.
      EXPECT_LE(std::fabs(number(out) + number(out2) - 1), 1E-14L) << line;
    } else {
      // Rows with another first cell are skipped before the counter.
      continue;
    }
    ++rows;
  }
  // The exact total of 600 makes a shortened table or a misspelt row name fail instead of quietly
  // testing less.
  EXPECT_EQ(rows, 60 + 140 + 40 + 60 + 300);
}

}  // namespace
