// The Student-t, chi-square and F cores: their edge cases, the critical
// value of the t intervals, the small answers of the inverse searches, and
// accuracy against the committed reference table (tools/ref/gen_t_chi2_f.py,
// mpmath at 40 digits).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/dist_entries.h"
#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/t/dist_t.h"

#include "tests/statcalc/core_cases.h"
#include "tests/statcalc/work_values.h"

namespace {

using T = TWork;
using C = ChiWork;
using F = FWork;

// The df 1 and df 2 rows can be checked by hand. From 0 to 1 at df 1 the area is atan(1)/pi =
// 0.25. At df 2 theta is atan(1/sqrt(2)), whose sine is 1/sqrt(3), so the area is 0.288675. The
// whole-line rows repeat one answer, 1, at df 1, 2.5, 600 and 3E6, so that small, fractional and
// very large df are each exercised.
TEST(DistT, EdgesOfTheThreeCores) {
  // A row gives the core, its inputs, the expected code, the output field to look at, its expected
  // value and a tolerance. Rows that expect an error name no field. Code 76 means bounds in the
  // wrong order, 16 a df or area out of range and 62 an input that is not a number; an error value
  // given as input comes back with its own code. In the inverse rows area is the upper tail, so 0
  // maps to 9.99E99 and 1 to -9.99E99.
  check<T>({
      {dist_t_cd_core, {{&T::lower, "1.5"}, {&T::upper, "1.5"}, {&T::df, "3"}}, 0, &T::p, "0", 0},
      {dist_t_cd_core, {{&T::lower, "-9.99E99"}, {&T::upper, "9.99E99"}, {&T::df, "1"}}, 0, &T::p, "1", 1E-14},
      {dist_t_cd_core, {{&T::lower, "-9.99E99"}, {&T::upper, "9.99E99"}, {&T::df, "2.5"}}, 0, &T::p, "1", 1E-14},
      {dist_t_cd_core, {{&T::lower, "-9.99E99"}, {&T::upper, "9.99E99"}, {&T::df, "600"}}, 0, &T::p, "1", 1E-14},
      {dist_t_cd_core, {{&T::lower, "-9.99E99"}, {&T::upper, "9.99E99"}, {&T::df, "3E6"}}, 0, &T::p, "1", 1E-14},
      // the bounds are tLow and tUp
      {dist_t_cd_core, {{&T::lower, "-2"}, {&T::upper, "3"}, {&T::df, "4"}}, 0, &T::x_inv, "-2", 0},
      {dist_t_cd_core, {{&T::lower, "-2"}, {&T::upper, "3"}, {&T::df, "4"}}, 0, &T::t_up, "3", 0},
      // nu 1: atan(u)/pi; nu 2: sin(theta)/2
      {dist_t_cd_core, {{&T::lower, "0"}, {&T::upper, "1"}, {&T::df, "1"}}, 0, &T::p, "0.25", 1E-14},
      {dist_t_cd_core, {{&T::lower, "0"}, {&T::upper, "1"}, {&T::df, "2"}}, 0, &T::p, "0.288675134594813", 1E-14},
      {dist_t_cd_core, {{&T::lower, "2"}, {&T::upper, "1"}, {&T::df, "3"}}, 76, nullptr, nullptr, 0},
      {dist_t_cd_core, {{&T::lower, "0"}, {&T::upper, "1"}, {&T::df, "0"}}, 16, nullptr, nullptr, 0},
      {dist_t_cd_core, {{&T::lower, "0"}, {&T::upper, "1"}, {&T::df, "UNDEF"}}, 62, nullptr, nullptr, 0},
      {dist_t_cd_core, {{&T::lower, "ERR17"}, {&T::upper, "1"}, {&T::df, "3"}}, 17, nullptr, nullptr, 0},
      {dist_t_pd_core, {{&T::x, "0"}, {&T::df, "1"}}, 0, &T::density, "0.318309886183791", 1E-14},
      {dist_t_pd_core, {{&T::x, "1E60"}, {&T::df, "3"}}, 0, &T::density, "0", 0},
      {dist_t_pd_core, {{&T::x, "ERR8"}, {&T::df, "3"}}, 8, nullptr, nullptr, 0},
      {dist_t_pd_core, {{&T::x, "1"}, {&T::df, "-1"}}, 16, nullptr, nullptr, 0},
      {dist_inv_t_core, {{&T::area, "0.5"}, {&T::df, "3"}}, 0, &T::x_inv, "0", 0},
      {dist_inv_t_core, {{&T::area, "0"}, {&T::df, "3"}}, 0, &T::x_inv, "9.99E99", 0},
      {dist_inv_t_core, {{&T::area, "1"}, {&T::df, "3"}}, 0, &T::x_inv, "-9.99E99", 0},
      {dist_inv_t_core, {{&T::area, "0.025"}, {&T::df, "10"}}, 0, &T::x_inv, "2.22813885198627", 1E-12},
      {dist_inv_t_core, {{&T::area, "1.5"}, {&T::df, "3"}}, 16, nullptr, nullptr, 0},
      {dist_inv_t_core, {{&T::area, "0.5"}, {&T::df, "0"}}, 16, nullptr, nullptr, 0},
      {dist_inv_t_core, {{&T::area, "TRUE"}, {&T::df, "3"}}, 62, nullptr, nullptr, 0},
  });
}

TEST(DistT, InverseIsSymmetricDigitForDigit) {
  const CoreRun<T> a = run<T>(dist_inv_t_core, {{&T::area, "0.9"}, {&T::df, "7"}});
  CoreRun<T> b = run<T>(dist_inv_t_core, {{&T::area, "0.1"}, {&T::df, "7"}});
  ASSERT_EQ(a.code, 0);
  ASSERT_EQ(b.code, 0);
  // The area is an upper tail, so 0.9 gives a negative x and 0.1 a positive one. After the
  // negation the two must match byte for byte, which holds only if both areas lead to the same
  // search and the sign is applied at the end.
  num_work_negate(&b.w.x_inv);
  EXPECT_EQ(std::memcmp(a.w.x_inv.bytes, b.w.x_inv.bytes, 12), 0);
}

// The critical values through the block entry, as the t intervals call it.
// The upper-tail t quantile at large df by the Cornish-Fisher expansion to
// 1/df^4 around the normal quantile: below 1E-19 of the answer at df 5E5.
long double cornish_fisher_t(long double area, long double nu) {
  // Work with the smaller tail, which keeps z at or above 0. The last line puts the sign back:
  // area 0.975 is solved as 0.025 and negated.
  const long double h = area <= 0.5L ? area : 1 - area, root2 = std::sqrt(2.0L);
  const long double root_2pi = std::sqrt(2 * 3.14159265358979323846264338327950288L);
  long double z = 1;  // Newton on P(Z > z) = h
  // The slope of P(Z > z) is minus the normal density, so the Newton step is added and not
  // subtracted. For h = 0.025 the first step from z = 1 is (0.15866 - 0.025) / 0.24197 = 0.5524,
  // giving 1.5524 on the way to 1.95996. There is no stop test; once settled, further rounds move
  // z only by rounding.
  for (int i = 0; i < 50; ++i) z += (0.5L * std::erfc(z / root2) - h) / (std::exp(-z * z / 2) / root_2pi);
  const long double z2 = z * z;
  // g1 to g4 are the coefficients of 1/nu to 1/nu^4, written in nested form in z squared. At z =
  // 1.96 g1 is about 2.372, so at df 3E6 the first correction is about 7.9E-7.
  const long double g1 = (z2 + 1) * z / 4, g2 = ((5 * z2 + 16) * z2 + 3) * z / 96;
  const long double g3 = (((3 * z2 + 19) * z2 + 17) * z2 - 15) * z / 384;
  const long double g4 = ((((79 * z2 + 776) * z2 + 1482) * z2 - 1920) * z2 - 945) * z / 92160;
  const long double t = z + (g1 + (g2 + (g3 + g4 / nu) / nu) / nu) / nu;
  return area <= 0.5L ? t : -t;
}

// At large df the tail's fraction settles at the floor its rounding leaves,
// above the 1E-21 it reaches elsewhere; it used to run on to its step limit
// and error 3 for one x in a few, which the inverse search passed on.
TEST(DistT, LargeDfTailsAndInversesAnswer) {
  // The lower bound lies about 4.7E-10 above the 0.025 critical value at this df, 1.9599647753.
  // Multiplied by the normal density there, 0.0584, that makes the tail about 2.8E-11 less than
  // 0.025, which is the expected value below.
  const CoreRun<T> tail =
      run<T>(dist_t_cd_core, {{&T::lower, "1.95996477577139"}, {&T::upper, "9.99E99"}, {&T::df, "3E6"}});
  ASSERT_EQ(tail.code, 0);
  EXPECT_NEAR(static_cast<double>(number(tail.w.p)), 0.0249999999723003, 1E-15);
  // Twelve df values with six areas make 72 searches. Each df is above 5E5, where the expansion is
  // accurate enough to serve as the reference.
  for (const char* df : {"674788", "722509", "1056938", "2858822", "3000000", "3274938", "4063171", "4296973",
                         "40851426", "46986884", "478213163", "696526466"}) {
    for (const char* area : {"0.025", "0.975", "0.95", "0.05", "0.005", "0.03145"}) {
      const CoreRun<T> r = run<T>(dist_inv_t_core, {{&T::area, area}, {&T::df, df}});
      ASSERT_EQ(r.code, 0) << "df " << df << " area " << area;
      const long double want = cornish_fisher_t(std::stold(area), std::stold(df));
      // A relative error is possible because no area is 0.5, the one place where the expected
      // quantile is 0.
      EXPECT_LE(std::fabs(number(r.w.x_inv) / want - 1), 1E-13L) << "df " << df << " area " << area;
    }
  }
}

// For this entry area holds the central probability, not a tail. With 0.95 and df 9 each tail
// keeps 0.025 and t is 2.262. The block gets t in t_up and -t in x_inv.
TEST(DistT, CriticalValues) {
  struct Crit {
    const char *c, *df, *t;
  } cases[] = {{"0.95", "9", "2.26215716279821"},
               {"0.95", "1", "12.7062047361747"},
               {"0.95", "2", "4.30265272974946"},
               {"0", "5", "0"}};
  for (const Crit& c : cases) {
    TParams block{};
    block.area = num_real_from_text(c.c);
    block.df = num_real_from_text(c.df);
    ASSERT_EQ(dist_t_critical(&block), 0) << c.c << " " << c.df;
    BcdWork up, low;
    num_to_work(&block.t_up, &up);
    num_to_work(&block.x_inv, &low);
    const long double t = std::stold(c.t);
    // The tolerance scales with t, so the row for probability 0 has no tolerance and must return
    // exactly 0.
    EXPECT_LE(std::fabs(number(up) - t), 1E-12L * t) << c.c << " " << c.df;
    // The two bounds must mirror each other exactly and not just within the tolerance.
    EXPECT_EQ(number(low), -number(up));
  }
  TParams bad{};
  bad.area = num_real_from_text("1.5");
  bad.df = num_real_from_text("5");
  EXPECT_EQ(dist_t_critical(&bad), 16);
  // Area is made valid again first, so that the second 16 can only come from the df of 0.
  bad.area = num_real_from_text("0.9");
  bad.df = num_real_from_text("0");
  EXPECT_EQ(dist_t_critical(&bad), 16);
}

TEST(DistChi2, EdgesOfTheThreeCores) {
  check<C>({
      {dist_chi2_pd_core, {{&C::x, "0"}, {&C::df, "2"}}, 0, &C::density, "0", 0},
      {dist_chi2_pd_core, {{&C::x, "-1"}, {&C::df, "3"}}, 0, &C::density, "0", 0},
      {dist_chi2_pd_core, {{&C::x, "2"}, {&C::df, "2"}}, 0, &C::density, "0.183939720585721", 1E-14},
      {dist_chi2_pd_core, {{&C::x, "2"}, {&C::df, "2.5"}}, 64, nullptr, nullptr, 0},
      {dist_chi2_pd_core, {{&C::x, "2"}, {&C::df, "0"}}, 16, nullptr, nullptr, 0},
      {dist_chi2_cd_core, {{&C::lower, "-5"}, {&C::upper, "-1"}, {&C::df, "3"}}, 0, &C::p, "0", 0},
      {dist_chi2_cd_core, {{&C::lower, "0"}, {&C::upper, "1E16"}, {&C::df, "3"}}, 0, &C::p, "1", 0},
      {dist_chi2_cd_core, {{&C::lower, "1E16"}, {&C::upper, "1E17"}, {&C::df, "3"}}, 3, nullptr, nullptr, 0},
      {dist_chi2_cd_core, {{&C::lower, "0"}, {&C::upper, "2"}, {&C::df, "2.5"}}, 64, nullptr, nullptr, 0},
      {dist_chi2_cd_core, {{&C::lower, "0"}, {&C::upper, "2"}, {&C::df, "1E16"}}, 3, nullptr, nullptr, 0},
      {dist_chi2_cd_core, {{&C::lower, "3"}, {&C::upper, "2"}, {&C::df, "2"}}, 76, nullptr, nullptr, 0},
      {dist_chi2_cd_core, {{&C::lower, "ERR9"}, {&C::upper, "2"}, {&C::df, "2"}}, 9, nullptr, nullptr, 0},
      {dist_inv_chi2_core, {{&C::area, "0"}, {&C::df, "3"}}, 0, &C::x_inv, "9.99E99", 0},
      {dist_inv_chi2_core, {{&C::area, "1"}, {&C::df, "3"}}, 0, &C::x_inv, "0", 0},
      {dist_inv_chi2_core, {{&C::area, "0.5"}, {&C::df, "2.5"}}, 64, nullptr, nullptr, 0},
      {dist_inv_chi2_core, {{&C::area, "-0.5"}, {&C::df, "2"}}, 16, nullptr, nullptr, 0},
      {dist_inv_chi2_core, {{&C::area, "0.05"}, {&C::df, "1"}}, 0, &C::x_inv, "3.84145882069413", 1E-12},
  });
  // bounds below 0 count from 0
  const CoreRun<C> a = run<C>(dist_chi2_cd_core, {{&C::lower, "-5"}, {&C::upper, "2"}, {&C::df, "3"}});
  const CoreRun<C> b = run<C>(dist_chi2_cd_core, {{&C::lower, "0"}, {&C::upper, "2"}, {&C::df, "3"}});
  // Identical bytes show that a lower bound of -5 is treated as 0 itself, rather than adding a
  // small area of its own.
  EXPECT_EQ(std::memcmp(a.w.p.bytes, b.w.p.bytes, 12), 0);
}

// A df that is too large gives code 3, as with 1E10 for the density and 2000001 for the cumulative
// core, and a fractional one gives 64. An interval that ends at or below 0 has area exactly 0, but
// reversed bounds are still error 76. As an upper tail, area 0 maps to 9.99E99 and area 1 to 0.
TEST(DistF, EdgesOfTheThreeCores) {
  // The two common df inputs as field and text pairs, so that a row spells out a df only where it
  // differs.
  const std::pair<BcdWork F::*, const char*> n3{&F::n_df, "3"}, d5{&F::d_df, "5"};
  check<F>({
      {dist_f_pd_core, {{&F::x, "0"}, n3, d5}, 0, &F::density, "0", 0},
      // far out on logarithms, not 0
      {dist_f_pd_core, {{&F::x, "1E10"}, n3, d5}, 0, &F::density, "1.82638353674241E-34", 1E-12},
      {dist_f_pd_core, {{&F::x, "1"}, {&F::n_df, "1E10"}, d5}, 3, nullptr, nullptr, 0},
      {dist_f_pd_core, {{&F::x, "1"}, {&F::n_df, "1.5"}, d5}, 64, nullptr, nullptr, 0},
      {dist_f_cd_core, {{&F::lower, "2"}, {&F::upper, "2"}, n3, d5}, 0, &F::p, "0", 0},
      {dist_f_cd_core, {{&F::lower, "3"}, {&F::upper, "2"}, n3, d5}, 76, nullptr, nullptr, 0},
      {dist_f_cd_core, {{&F::lower, "-3"}, {&F::upper, "-1"}, n3, d5}, 0, &F::p, "0", 0},
      {dist_f_cd_core, {{&F::lower, "-3"}, {&F::upper, "0"}, n3, d5}, 0, &F::p, "0", 0},
      {dist_f_cd_core, {{&F::lower, "0"}, {&F::upper, "9.99E99"}, n3, d5}, 0, &F::p, "1", 1E-14},
      {dist_f_cd_core, {{&F::lower, "0"}, {&F::upper, "1"}, {&F::n_df, "2000001"}, d5}, 3, nullptr, nullptr, 0},
      {dist_f_cd_core, {{&F::lower, "0"}, {&F::upper, "1"}, {&F::n_df, "0"}, d5}, 16, nullptr, nullptr, 0},
      {dist_inv_f_core, {{&F::area, "0"}, n3, d5}, 0, &F::x_inv, "9.99E99", 0},
      {dist_inv_f_core, {{&F::area, "1"}, n3, d5}, 0, &F::x_inv, "0", 0},
      {dist_inv_f_core, {{&F::area, "0.5"}, {&F::n_df, "2.5"}, d5}, 64, nullptr, nullptr, 0},
      {dist_inv_f_core, {{&F::area, "2"}, n3, d5}, 16, nullptr, nullptr, 0},
      {dist_inv_f_core, {{&F::area, "0.05"}, n3, {&F::d_df, "10"}}, 0, &F::x_inv, "3.70826481904684", 1E-12},
  });
  const CoreRun<F> a = run<F>(dist_f_cd_core, {{&F::lower, "-3"}, {&F::upper, "2"}, n3, d5});
  const CoreRun<F> b = run<F>(dist_f_cd_core, {{&F::lower, "0"}, {&F::upper, "2"}, n3, d5});
  // As for chi-square, a lower bound of -3 must give the same bytes as a lower bound of 0.
  EXPECT_EQ(std::memcmp(a.w.p.bytes, b.w.p.bytes, 12), 0);
}

// Answers far below 1E-17 take more bisection rounds than the first bracket
// [0, 10] would give in 101.
TEST(DistInverse, TinyAnswersSettle) {
  // The expected answers follow from the lower tail that is left. At df 1 the chi-square lower
  // tail is about sqrt(2x/pi), so a tail of 1E-9 gives x = 1E-18 * pi/2 = 1.5708E-18, and 1E-11
  // gives 1.5708E-22. For F with both df 1 it is about 2 * sqrt(x)/pi, so 1E-9 gives x = (1E-9 *
  // pi/2)^2 = 2.4674E-18.
  const CoreRun<C> a = run<C>(dist_inv_chi2_core, {{&C::area, "0.999999999"}, {&C::df, "1"}});
  const CoreRun<C> b = run<C>(dist_inv_chi2_core, {{&C::area, "0.99999999999"}, {&C::df, "1"}});
  const CoreRun<F> f = run<F>(dist_inv_f_core, {{&F::area, "0.999999999"}, {&F::n_df, "1"}, {&F::d_df, "1"}});
  ASSERT_EQ(a.code, 0);
  ASSERT_EQ(b.code, 0);
  ASSERT_EQ(f.code, 0);
  // The check is on the ratio, because an absolute tolerance would also accept 0 for answers this
  // small.
  EXPECT_NEAR(static_cast<double>(number(a.w.x_inv) / 1.5707963E-18L), 1.0, 1E-3);
  EXPECT_NEAR(static_cast<double>(number(b.w.x_inv) / 1.5707963E-22L), 1.0, 1E-2);
  EXPECT_NEAR(static_cast<double>(number(f.w.x_inv) / 2.4674011E-18L), 1.0, 1E-3);
}

// The entries load the block, run the core and store every field back.
TEST(DistEntries, BlockInAndOut) {
  ChiParams chi{};
  chi.x = num_real_from_text("2");
  chi.df = num_real_from_text("2");
  EXPECT_EQ(dist_chipd(0, &chi), 0);
  BcdWork d;
  num_to_work(&chi.density, &d);
  // The expected value is e^-1 / 2, as in the core test, now read back from the stored block.
  EXPECT_NEAR(static_cast<double>(number(d)), 0.183939720585721, 1E-14);
  FParams f{};
  f.area = num_real_from_text("0");
  f.n_df = num_real_from_text("3");
  f.d_df = num_real_from_text("5");
  EXPECT_EQ(dist_invfcd(0, &f), 0);
  num_to_work(&f.x_inv, &d);
  // An area of 0 gives the edge value itself. The cast to double matters: the long double has to
  // be rounded to the same type as the literal before an exact comparison can hold.
  EXPECT_EQ(static_cast<double>(number(d)), 9.99E99);
  TParams t{};
  t.df = num_real_from_text("-1");
  // The error code of the core comes back as the return value of the entry.
  EXPECT_EQ(dist_tpd(0, &t), 16);
}

// The committed table against the cores, each within its tolerance: the
// cumulative probabilities absolutely, densities and inverses relatively.
TEST(DistTChi2F, MatchesTheReferenceTable) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/tests/data/statcalc/t_chi2_f.csv");
  ASSERT_TRUE(in) << "reference table missing";
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = cells(line);
    const char* s[6] = {};
    // s holds cells 1 to 5 as pointers into f, so it is valid only while f lives. Cells a row does
    // not have stay null. The last cell is the expected answer, so on short rows s contains it
    // too.
    for (size_t k = 1; k < f.size() && k < 6; ++k) s[k] = f[k].c_str();
    const long double want = std::stold(f.back());
    // ASSERT_EQ returns from the function it stands in, which is why the lambda returns void. A
    // wrong code therefore ends only the check of this row, and the loop goes on. With relative
    // set, an expected 2.228 and a tolerance of 1E-10 allow 2.2E-10.
    auto expect = [&](uint16_t code, const BcdWork& got, long double tol, bool relative) {
      ASSERT_EQ(code, 0) << line;
      EXPECT_LE(std::fabs(number(got) - want), relative ? tol * std::fabs(want) : tol)
          << line << " got " << number(got);
    };
    ++rows;
    if (f[0] == "tcd") {
      // The columns here are df, lower, upper. The fields are set by name, so their order in the
      // braces can follow the table.
      const CoreRun<T> r = run<T>(dist_t_cd_core, {{&T::df, s[1]}, {&T::lower, s[2]}, {&T::upper, s[3]}});
      expect(r.code, r.w.p, 5E-12L, false);
    } else if (f[0] == "tpd") {
      const CoreRun<T> r = run<T>(dist_t_pd_core, {{&T::df, s[1]}, {&T::x, s[2]}});
      // Densities can be very small, and an absolute tolerance would then accept 0.
      expect(r.code, r.w.density, 3E-11L, true);
    } else if (f[0] == "invt") {
      const CoreRun<T> r = run<T>(dist_inv_t_core, {{&T::df, s[1]}, {&T::area, s[2]}});
      expect(r.code, r.w.x_inv, 1E-10L, true);
    } else if (f[0] == "crit") {
      // These rows go through the block entry and not a core, so the answer also passes through
      // the stored format. Column 2 is the central probability, as in the critical value test.
      TParams block{};
      block.df = num_real_from_text(s[1]);
      block.area = num_real_from_text(s[2]);
      const uint16_t code = dist_t_critical(&block);
      BcdWork t;
      num_to_work(&block.t_up, &t);
      // The tolerance depends on the central probability: 0.99 is held to 1E-10, while 0.9999 is
      // allowed 1E-7.
      expect(code, t, std::stold(s[2]) <= 0.999L ? 1E-10L : 1E-7L, true);
    } else if (f[0] == "chicd") {
      const CoreRun<C> r = run<C>(dist_chi2_cd_core, {{&C::df, s[1]}, {&C::lower, s[2]}, {&C::upper, s[3]}});
      expect(r.code, r.w.p, 5E-12L, false);
    } else if (f[0] == "chipd") {
      const CoreRun<C> r = run<C>(dist_chi2_pd_core, {{&C::df, s[1]}, {&C::x, s[2]}});
      expect(r.code, r.w.density, 3E-11L, true);
    } else if (f[0] == "invchi") {
      const CoreRun<C> r = run<C>(dist_inv_chi2_core, {{&C::df, s[1]}, {&C::area, s[2]}});
      expect(r.code, r.w.x_inv, 1E-10L, true);
    } else if (f[0] == "fcd") {
      // F rows carry two df columns, n_df first, which moves the bounds to columns 3 and 4 and the
      // expected value to the sixth cell.
      const CoreRun<F> r =
          run<F>(dist_f_cd_core, {{&F::n_df, s[1]}, {&F::d_df, s[2]}, {&F::lower, s[3]}, {&F::upper, s[4]}});
      expect(r.code, r.w.p, 5E-12L, false);
    } else if (f[0] == "fpd") {
      const CoreRun<F> r = run<F>(dist_f_pd_core, {{&F::n_df, s[1]}, {&F::d_df, s[2]}, {&F::x, s[3]}});
      expect(r.code, r.w.density, 3E-11L, true);
    } else if (f[0] == "invf") {
      const CoreRun<F> r = run<F>(dist_inv_f_core, {{&F::n_df, s[1]}, {&F::d_df, s[2]}, {&F::area, s[3]}});
      expect(r.code, r.w.x_inv, 1E-10L, true);
    }
  }
  // A lower limit instead of an exact count lets the table grow, yet an empty or badly cut table
  // still fails.
  EXPECT_GE(rows, 500);
}

}  // namespace
