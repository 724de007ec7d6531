// The binomial, Poisson, geometric and hypergeometric cores: their edge
// cases, the interval method's direct sum, the re-check record of the
// inverses, the lowering of an Area, and the committed reference table
// (tools/ref/gen_discrete.py: exact fractions, Poisson from mpmath).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/discrete/dist_discrete.h"
#include "firmware/statcalc/dist/dist_entries.h"
#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_inv_recheck.h"
#include "firmware/statcalc/dist/hypergeo/dist_hypergeo.h"

#include "tests/statcalc/core_cases.h"
#include "tests/statcalc/work_values.h"

namespace {

using B = BinomWork;
using P = PoissonWork;
using H = HypergeoWork;

// Each row lists the core, its inputs as text, the expected error code, the member to read, the
// expected value and its tolerance; a row that expects an error names no member. An x above
// numtrial is an ordinary 0, while p 0 and p 1 are accepted exactly but 5E-16 ends with 3. Worked
// row: the terms 0 to 3 with numtrial 10 and p 0.5 are (1 + 10 + 45 + 120) / 1024 = 0.171875.
TEST(DistBinomial, Edges) {
  check<B>({
      {dist_binomial_pd_core, {{&B::x, "0"}, {&B::numtrial, "5"}, {&B::p, "0"}}, 0, &B::result, "1", 0},
      {dist_binomial_pd_core, {{&B::x, "2"}, {&B::numtrial, "5"}, {&B::p, "0"}}, 0, &B::result, "0", 0},
      {dist_binomial_pd_core, {{&B::x, "5"}, {&B::numtrial, "5"}, {&B::p, "1"}}, 0, &B::result, "1", 0},
      {dist_binomial_pd_core, {{&B::x, "6"}, {&B::numtrial, "5"}, {&B::p, "0.5"}}, 0, &B::result, "0", 0},
      {dist_binomial_pd_core, {{&B::x, "2.5"}, {&B::numtrial, "5"}, {&B::p, "0.5"}}, 64, nullptr, nullptr, 0},
      {dist_binomial_pd_core, {{&B::x, "2"}, {&B::numtrial, "5"}, {&B::p, "5E-16"}}, 3, nullptr, nullptr, 0},
      {dist_binomial_pd_core, {{&B::x, "2"}, {&B::numtrial, "0"}, {&B::p, "0.5"}}, 16, nullptr, nullptr, 0},
      {dist_binomial_pd_core, {{&B::x, "2"}, {&B::numtrial, "2E97"}, {&B::p, "0.5"}}, 3, nullptr, nullptr, 0},
      {dist_binomial_pd_core, {{&B::x, "2"}, {&B::numtrial, "5"}, {&B::p, "1.5"}}, 16, nullptr, nullptr, 0},
      {dist_binomial_pd_core, {{&B::x, "UNDEF"}, {&B::numtrial, "5"}, {&B::p, "0.5"}}, 62, nullptr, nullptr, 0},
      {dist_binomial_pd_core, {{&B::x, "1"}, {&B::numtrial, "ERR9"}, {&B::p, "0.5"}}, 9, nullptr, nullptr, 0},
      {dist_binomial_cd_core,
       {{&B::lower, "0"}, {&B::x, "5"}, {&B::numtrial, "5"}, {&B::p, "0.3"}},
       0,
       &B::result,
       "1",
       0},
      {dist_binomial_cd_core,
       {{&B::lower, "4"}, {&B::x, "3"}, {&B::numtrial, "5"}, {&B::p, "0.3"}},
       76,
       nullptr,
       nullptr,
       0},
      {dist_binomial_cd_core,
       {{&B::lower, "0"}, {&B::x, "3"}, {&B::numtrial, "10"}, {&B::p, "0.5"}},
       0,
       &B::result,
       "0.171875",
       1E-11},
      // both cumulative values round to 1: the terms from 90 to 95 summed
      {dist_binomial_cd_core,
       {{&B::lower, "90"}, {&B::x, "95"}, {&B::numtrial, "100"}, {&B::p, "0.5"}},
       0,
       &B::result,
       "1.5316447652345478e-17",
       1E-27},
      {dist_inv_binomial_core, {{&B::area, "1"}, {&B::numtrial, "10"}, {&B::p, "0.5"}}, 0, &B::result, "10", 0},
      {dist_inv_binomial_core, {{&B::area, "0"}, {&B::numtrial, "10"}, {&B::p, "0.5"}}, 0, &B::result, "0", 0},
      {dist_inv_binomial_core, {{&B::area, "0"}, {&B::numtrial, "10"}, {&B::p, "1"}}, 3, nullptr, nullptr, 0},
      // p 0: all the mass at 0, also for Area 1
      {dist_inv_binomial_core, {{&B::area, "1"}, {&B::numtrial, "10"}, {&B::p, "0"}}, 0, &B::result, "0", 0},
  });
}

// Values below the calculator's range come out as 0: for x 90 and mu 2 the term is near 1E-112.
// The sum from 0 to 2 with mu 3 is e^-3 * (1 + 3 + 4.5) = 0.42319. A range wholly below 0 sums to
// 0, but only if its bounds are in order. For the inverse, Area 0.04 lies under the first term
// e^-3 = 0.0498, so the answer is 0, and Area 1 has no finite answer and gives 9.99E99.
TEST(DistPoisson, Edges) {
  check<P>({
      {dist_poisson_pd_core, {{&P::x, "0"}, {&P::mu, "2"}}, 0, &P::result, "0.135335283236613", 1E-14},
      {dist_poisson_pd_core, {{&P::x, "-1"}, {&P::mu, "2"}}, 0, &P::result, "0", 0},
      {dist_poisson_pd_core, {{&P::x, "90"}, {&P::mu, "2"}}, 0, &P::result, "0", 0},
      {dist_poisson_pd_core, {{&P::x, "2.5"}, {&P::mu, "2"}}, 64, nullptr, nullptr, 0},
      {dist_poisson_pd_core, {{&P::x, "1"}, {&P::mu, "0"}}, 16, nullptr, nullptr, 0},
      {dist_poisson_cd_core, {{&P::lower, "-3"}, {&P::x, "-1"}, {&P::mu, "3"}}, 0, &P::result, "0", 0},
      // the order is checked before mu
      {dist_poisson_cd_core, {{&P::lower, "3"}, {&P::x, "2"}, {&P::mu, "0"}}, 76, nullptr, nullptr, 0},
      {dist_poisson_cd_core, {{&P::lower, "0"}, {&P::x, "-1"}, {&P::mu, "3"}}, 76, nullptr, nullptr, 0},
      {dist_poisson_cd_core,
       {{&P::lower, "0"}, {&P::x, "2"}, {&P::mu, "3"}},
       0,
       &P::result,
       "0.423190081126844",
       1E-11},
      {dist_inv_poisson_core, {{&P::area, "1"}, {&P::mu, "3"}}, 0, &P::result, "9.99E99", 0},
      {dist_inv_poisson_core, {{&P::area, "0"}, {&P::mu, "3"}}, 0, &P::result, "0", 0},
      {dist_inv_poisson_core, {{&P::area, "0.04"}, {&P::mu, "3"}}, 0, &P::result, "0", 0},
      {dist_inv_poisson_core, {{&P::area, "5E-16"}, {&P::mu, "3"}}, 3, nullptr, nullptr, 0},
  });
}

// The Edges test expects code 64 for this same x 2.5; with byte 74 of the setup record at 0x80 the
// core computes it instead.
TEST(DistPoisson, FractionalXWhenSetupAllows) {
  g_setup_record[74] = 0x80;
  const CoreRun<P> r = run<P>(dist_poisson_pd_core, {{&P::x, "2.5"}, {&P::mu, "2"}});
  // The setup record is global, so the byte goes back to 0 before the first assertion: a failing
  // ASSERT_EQ leaves the test at once and would carry the setting into later tests.
  g_setup_record[74] = 0;
  ASSERT_EQ(r.code, 0);
  // The gamma function stands in for the factorial, since tgamma(x + 1) equals x! at whole x. Here
  // it gives e^-2 * 2^2.5 / tgamma(3.5), about 0.2304.
  const long double want = std::exp(-2.0L) * std::pow(2.0L, 2.5L) / std::tgamma(3.5L);
  EXPECT_NEAR(static_cast<double>(number(r.w.result)), static_cast<double>(want), 1E-11);
}

// The geometric cores share the Poisson block, so their inputs travel in the same members.
// Counting starts at 1: x 0 has probability 0, and a lower bound of 0 or 1 gives the same sum, 1 -
// 0.7^3 = 0.657 up to 3 with mu 0.3. For x 300 and mu 0.9 the value is about 9E-300 and comes out
// as 0. Area 1 has the finite answer 1 only when mu is 1; with mu 0.5 it gives 9.99E99.
TEST(DistGeometric, Edges) {
  check<P>({
      {dist_geo_pd_core, {{&P::x, "1"}, {&P::mu, "0.3"}}, 0, &P::result, "0.3", 0},
      {dist_geo_pd_core, {{&P::x, "1"}, {&P::mu, "1"}}, 0, &P::result, "1", 0},
      {dist_geo_pd_core, {{&P::x, "2"}, {&P::mu, "1"}}, 0, &P::result, "0", 0},
      {dist_geo_pd_core, {{&P::x, "0"}, {&P::mu, "0.3"}}, 0, &P::result, "0", 0},
      {dist_geo_pd_core, {{&P::x, "300"}, {&P::mu, "0.9"}}, 0, &P::result, "0", 0},
      {dist_geo_pd_core, {{&P::x, "1.5"}, {&P::mu, "0.3"}}, 64, nullptr, nullptr, 0},
      {dist_geo_cd_core, {{&P::lower, "0"}, {&P::x, "1"}, {&P::mu, "0.3"}}, 0, &P::result, "0.3", 0},
      {dist_geo_cd_core, {{&P::lower, "0"}, {&P::x, "5"}, {&P::mu, "1"}}, 0, &P::result, "1", 0},
      {dist_geo_cd_core, {{&P::lower, "1"}, {&P::x, "3"}, {&P::mu, "0.3"}}, 0, &P::result, "0.657", 1E-14},
      {dist_geo_cd_core, {{&P::lower, "0"}, {&P::x, "3"}, {&P::mu, "0.3"}}, 0, &P::result, "0.657", 1E-14},
      {dist_geo_cd_core, {{&P::lower, "2"}, {&P::x, "1"}, {&P::mu, "0.3"}}, 76, nullptr, nullptr, 0},
      {dist_inv_geo_core, {{&P::area, "0"}, {&P::mu, "0.3"}}, 0, &P::result, "0", 0},
      {dist_inv_geo_core, {{&P::area, "1"}, {&P::mu, "1"}}, 0, &P::result, "1", 0},
      {dist_inv_geo_core, {{&P::area, "1"}, {&P::mu, "0.5"}}, 0, &P::result, "9.99E99", 0},
      {dist_inv_geo_core, {{&P::area, "0.2"}, {&P::mu, "0.3"}}, 0, &P::result, "1", 0},
      {dist_inv_geo_core, {{&P::area, "0.5"}, {&P::mu, "0"}}, 3, nullptr, nullptr, 0},
  });
}

// With the shared inputs, x 2 gives C(4,2) * C(6,3) / C(10,5) = 6 * 20 / 252 = 0.47619. An x
// outside the support is 0 rather than an error, on both sides: 5 is above M 4, and with n 8 at
// least 2 is certain, so x 0 cannot occur. For Area 1 the inverse returns the top of the support,
// the smaller of n and M: 3 for M 3, 5 for M 7.
TEST(DistHypergeo, Edges) {
  // Pairs of member and text shared by the rows; a row that varies one of them spells that pair
  // out instead.
  const std::pair<BcdWork H::*, const char*> n5{&H::n, "5"}, m4{&H::M, "4"}, pop10{&H::N, "10"};
  check<H>({
      {dist_hypergeo_pd_core, {{&H::x, "2"}, n5, m4, pop10}, 0, &H::result, "0.476190476190476", 1E-14},
      {dist_hypergeo_pd_core, {{&H::x, "-1"}, n5, m4, pop10}, 0, &H::result, "0", 0},
      {dist_hypergeo_pd_core, {{&H::x, "5"}, n5, m4, pop10}, 0, &H::result, "0", 0},
      {dist_hypergeo_pd_core, {{&H::x, "0"}, {&H::n, "8"}, m4, pop10}, 0, &H::result, "0", 0},
      {dist_hypergeo_pd_core, {{&H::x, "1.5"}, n5, m4, pop10}, 64, nullptr, nullptr, 0},
      {dist_hypergeo_pd_core, {{&H::x, "1"}, {&H::n, "11"}, m4, pop10}, 76, nullptr, nullptr, 0},
      {dist_hypergeo_pd_core, {{&H::x, "1"}, n5, {&H::M, "11"}, pop10}, 76, nullptr, nullptr, 0},
      {dist_hypergeo_pd_core, {{&H::x, "1"}, {&H::n, "-5"}, m4, pop10}, 16, nullptr, nullptr, 0},
      {dist_hypergeo_pd_core, {{&H::x, "ERR8"}, n5, m4, pop10}, 8, nullptr, nullptr, 0},
      {dist_hypergeo_cd_core, {{&H::lower, "3"}, {&H::x, "2"}, n5, m4, pop10}, 76, nullptr, nullptr, 0},
      {dist_hypergeo_cd_core, {{&H::lower, "0"}, {&H::x, "3E9"}, n5, m4, pop10}, 16, nullptr, nullptr, 0},
      {dist_hypergeo_cd_core, {{&H::lower, "0"}, {&H::x, "2147483647"}, n5, m4, pop10}, 0, &H::result, "1", 1E-14},
      // the top of the support: a sum that rounding leaves below the Area ends there
      {dist_inv_hypergeo_core,
       {{&H::area, "0.999999999999999"}, n5, {&H::M, "1"}, {&H::N, "20"}},
       0,
       &H::result,
       "1",
       0},
      {dist_inv_hypergeo_core, {{&H::area, "1"}, n5, {&H::M, "3"}, pop10}, 0, &H::result, "3", 0},
      {dist_inv_hypergeo_core, {{&H::area, "1"}, n5, {&H::M, "7"}, pop10}, 0, &H::result, "5", 0},
      {dist_inv_hypergeo_core, {{&H::area, "0"}, n5, m4, pop10}, 0, &H::result, "0", 0},
  });
  // A lower bound below 0 has to act exactly like 0, so the two results are compared as stored
  // bytes and not within a tolerance.
  const CoreRun<H> a = run<H>(dist_hypergeo_cd_core, {{&H::lower, "-3"}, {&H::x, "2"}, n5, m4, pop10});
  const CoreRun<H> b = run<H>(dist_hypergeo_cd_core, {{&H::lower, "0"}, {&H::x, "2"}, n5, m4, pop10});
  EXPECT_EQ(std::memcmp(a.w.result.bytes, b.w.result.bytes, 12), 0);
  // a population of 20 goes through the logarithms and agrees with the exact value
  const CoreRun<H> logs = run<H>(dist_hypergeo_pd_core, {{&H::x, "2"}, n5, {&H::M, "8"}, {&H::N, "20"}});
  // The exact value is C(8,2) * C(12,3) / C(20,5) = 28 * 220 / 15504, about 0.3973.
  EXPECT_NEAR(static_cast<double>(number(logs.w.result)), 28.0 * 220.0 / 15504.0, 1E-13);
}

TEST(DistDiscrete, AreaStepDown) {
  struct Step {
    const char *area, *lowered, *step;
    int ret;
  } cases[] = {{"1", "0.9", "0.1", 1},
               {"0.95", "0.94", "0.01", 1},
               {"0.001", "0", "0.001", 1},
               {"0.25", "0.24", "0.01", 1},
               {"0.0125", "0.0124", "1E-4", 1},
               {"0", "0", "0", 0},
               {"0.123456789012345", "0.123456789012344", "1E-15", 1}};
  for (const Step& s : cases) {
    // The area is lowered in place, so each case builds its own operand.
    BcdWork area = work(s.area), step;
    EXPECT_EQ(dist_area_step_down(&area, &step), s.ret) << s.area;
    // Both sides go through the same conversion from decimal, which is why exact equality can be
    // asked of them.
    EXPECT_EQ(number(area), number(work(s.lowered))) << s.area;
    EXPECT_EQ(number(step), number(work(s.step))) << s.area;
  }
}

// An Area at a jump of the cumulative probability: both answers recorded.
TEST(DistDiscrete, InverseRecheckRecord) {
  // The cumulative probability up to 2 is (1 + 10 + 45) / 1024 = 0.0546875. Area 0.05469 lies just
  // above it, so the answer is 3; one step down, 0.05468 lies below it and the answer is 2. The
  // two differ, and the record must hold both answers and the Area that was asked.
  BinomParams block{};
  block.area = num_real_from_text("0.05469");
  block.numtrial = num_real_from_text("10");
  block.p = num_real_from_text("0.5");
  ASSERT_EQ(dist_invbinomialcd(0, &block), 0);
  // This refers to the one global record, which the second inverse below overwrites; the checks on
  // the first answer have to come before that call.
  const DistInvRecheck& r = dist_inv_recheck;
  EXPECT_EQ(r.differs, 1u);
  BcdWork v;
  num_to_work(&r.x_inv, &v);
  EXPECT_EQ(number(v), 3);
  num_to_work(&r.x_inv_low, &v);
  EXPECT_EQ(number(v), 2);
  num_to_work(&r.area, &v);
  EXPECT_EQ(number(v), number(work("0.05469")));
  // an Area away from a jump clears it
  block.area = num_real_from_text("0.5");
  // The cumulative value is about 0.377 up to 4 and 0.623 up to 5. Area 0.5 and its lowered 0.4
  // both fall between them, so both searches answer 5.
  ASSERT_EQ(dist_invbinomialcd(0, &block), 0);
  EXPECT_EQ(r.differs, 0u);
}

// A committed table against the cores: probabilities within 5E-11
// relative (those the cores flush below 1E-99 aside), cumulative values
// within cd_tolerance and never above 1, inverses exactly. The number of
// rows read (of the kind given, when one is).
int check_reference_table(const char* name, long double cd_tolerance, const char* only = nullptr) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/tests/data/statcalc/" + name);
  // The fatal ASSERT form needs a void function, so this check lets the run go on; with no file
  // the loop reads nothing, and the row count of 0 fails the caller as well.
  EXPECT_TRUE(in) << "reference table missing";
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    // Cell 0 is the kind, the inputs follow in an order that depends on the kind, and the last
    // cell is the expected value.
    const std::vector<std::string> f = cells(line);
    if (only && f[0] != only) continue;
    // The pointers borrow from the strings in f, so they hold only for this row. Slots past the
    // end of a short row stay null.
    const char* s[7] = {};
    for (size_t k = 1; k < f.size() && k < 7; ++k) s[k] = f[k].c_str();
    const long double want = std::stold(f.back());
    // The assertion on the code leaves only this lambda, so one failing row does not stop the rest
    // of the table.
    auto expect = [&](uint16_t code, const BcdWork& got, bool probability) {
      ASSERT_EQ(code, 0) << line;
      // A probability of 0.02 may be off by 1E-12. Below 1E-99 the tolerance becomes absolute, so
      // a core that returns 0 there passes. Cumulative values have an absolute tolerance
      // throughout.
      const long double tol = probability ? (want < 1E-99L ? 1E-99L : 5E-11L * want) : cd_tolerance;
      EXPECT_LE(std::fabs(number(got) - want), tol) << line << " got " << number(got);
      EXPECT_LE(number(got), 1.0L) << line;
    };
    // Inverse answers are whole numbers or the 9.99E99 limit, so no tolerance applies and
    // cd_tolerance plays no part.
    auto exact = [&](uint16_t code, const BcdWork& got) {
      ASSERT_EQ(code, 0) << line;
      EXPECT_EQ(number(got), want) << line;
    };
    ++rows;
    const std::string kind = f[0];
    // The columns follow the generator and differ by kind: the binomial rows put numtrial first,
    // the hypergeometric ones x or the lower bound, and the inverse ones the Area. A changed
    // column order in the table has to be matched in the branch here.
    if (kind == "binompd") {
      const auto r = run<B>(dist_binomial_pd_core, {{&B::numtrial, s[1]}, {&B::p, s[2]}, {&B::x, s[3]}});
      expect(r.code, r.w.result, true);
    } else if (kind == "binomcd") {
      const auto r =
          run<B>(dist_binomial_cd_core, {{&B::numtrial, s[1]}, {&B::p, s[2]}, {&B::lower, s[3]}, {&B::x, s[4]}});
      expect(r.code, r.w.result, false);
    } else if (kind == "hyperpd") {
      const auto r = run<H>(dist_hypergeo_pd_core, {{&H::x, s[1]}, {&H::n, s[2]}, {&H::M, s[3]}, {&H::N, s[4]}});
      expect(r.code, r.w.result, true);
    } else if (kind == "hypercd") {
      const auto r = run<H>(dist_hypergeo_cd_core,
                            {{&H::lower, s[1]}, {&H::x, s[2]}, {&H::n, s[3]}, {&H::M, s[4]}, {&H::N, s[5]}});
      expect(r.code, r.w.result, false);
    } else if (kind == "geopd") {
      const auto r = run<P>(dist_geo_pd_core, {{&P::mu, s[1]}, {&P::x, s[2]}});
      expect(r.code, r.w.result, true);
    } else if (kind == "geocd") {
      const auto r = run<P>(dist_geo_cd_core, {{&P::mu, s[1]}, {&P::lower, s[2]}, {&P::x, s[3]}});
      expect(r.code, r.w.result, false);
    } else if (kind == "poissonpd") {
      const auto r = run<P>(dist_poisson_pd_core, {{&P::mu, s[1]}, {&P::x, s[2]}});
      expect(r.code, r.w.result, true);
    } else if (kind == "poissoncd") {
      const auto r = run<P>(dist_poisson_cd_core, {{&P::mu, s[1]}, {&P::lower, s[2]}, {&P::x, s[3]}});
      expect(r.code, r.w.result, false);
    } else if (kind == "invbinom") {
      const auto r = run<B>(dist_inv_binomial_core, {{&B::area, s[1]}, {&B::numtrial, s[2]}, {&B::p, s[3]}});
      exact(r.code, r.w.result);
    } else if (kind == "invpoisson") {
      const auto r = run<P>(dist_inv_poisson_core, {{&P::area, s[1]}, {&P::mu, s[2]}});
      exact(r.code, r.w.result);
    } else if (kind == "invgeo") {
      const auto r = run<P>(dist_inv_geo_core, {{&P::area, s[1]}, {&P::mu, s[2]}});
      exact(r.code, r.w.result);
    } else if (kind == "invhyper") {
      const auto r = run<H>(dist_inv_hypergeo_core, {{&H::area, s[1]}, {&H::n, s[2]}, {&H::M, s[3]}, {&H::N, s[4]}});
      exact(r.code, r.w.result);
    }
  }
  return rows;
}

// The least number of rows makes a truncated table fail instead of passing on the few rows left.
TEST(DistDiscrete, MatchesTheReferenceTable) { EXPECT_GE(check_reference_table("discrete.csv", 1E-11L), 1200); }

// Areas up to 1 - 1E-14 at parameters up to 1E9, where the answer hangs on
// the last digits of the upper tail, and hypergeometric populations to 2E9.
TEST(DistDiscrete, NearAreaOneGeometric) { EXPECT_GE(check_reference_table("discrete_near_one.csv", 0, "invgeo"), 25); }
// The tolerance 0 is only a placeholder here, as inverse rows are compared exactly.
TEST(DistDiscrete, NearAreaOnePoisson) {
  EXPECT_GE(check_reference_table("discrete_near_one.csv", 0, "invpoisson"), 3);
}
TEST(DistDiscrete, NearAreaOneBinomial) { EXPECT_GE(check_reference_table("discrete_near_one.csv", 0, "invbinom"), 4); }
// These sums are held to 1E-13, a hundred times tighter than the 1E-11 of the main table.
TEST(DistDiscrete, LargeHypergeometricPopulations) {
  EXPECT_GE(check_reference_table("discrete_near_one.csv", 1E-13L, "hypercd"), 9);
}

}  // namespace
