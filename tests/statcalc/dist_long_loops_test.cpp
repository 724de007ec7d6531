// The long loops of the distributions on the break key: the incomplete beta
// fraction under F, t and the binomial beyond 1E6 trials, the hypergeometric
// sums and walks, and the inverse searches all end with error 1.
#include <gtest/gtest.h>

#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/special/dist_special.h"
#include "host/core/key_queue.h"

#include "tests/statcalc/core_cases.h"
#include "tests/statcalc/work_values.h"

namespace {

using B = BinomWork;
using F = FWork;
using H = HypergeoWork;
using T = TWork;

struct BreakArmed : ::testing::Test {
  void SetUp() override { g_breaks_armed = 1, g_break_request = 1; }
  void TearDown() override { g_breaks_armed = 0, g_break_request = 0; }
};

TEST_F(BreakArmed, TheFractionEndsWithOne) {
  // a = b = 5E8: far more steps than the 256 between two polls
  const BcdWork q = work("0.50001"), a = work("5E8"), b = work("5E8"), x = work("0.49999");
  BcdWork lower, upper;
  EXPECT_EQ(dist_beta_inc(&q, &lower, &a, &b, &x, &upper), 1);
  EXPECT_EQ(num_work_error_code(&lower), 1);
  check<B>({{dist_binomial_cd_core,
             {{&B::lower, "0"}, {&B::x, "499990000"}, {&B::numtrial, "1E9"}, {&B::p, "0.5"}},
             1,
             nullptr,
             nullptr,
             0}});
  check<F>({{dist_f_cd_core,
             {{&F::lower, "0"}, {&F::upper, "1.001"}, {&F::n_df, "2E6"}, {&F::d_df, "2E6"}},
             1,
             nullptr,
             nullptr,
             0},
            {dist_inv_f_core, {{&F::area, "0.3"}, {&F::n_df, "3"}, {&F::d_df, "5"}}, 1, nullptr, nullptr, 0}});
  check<T>({{dist_inv_t_core, {{&T::area, "0.999"}, {&T::df, "2500000"}}, 1, nullptr, nullptr, 0}});
}

TEST_F(BreakArmed, TheHypergeometricSumsAndWalksEndWithOne) {
  check<H>({
      {dist_hypergeo_cd_core,
       {{&H::lower, "0"}, {&H::x, "1000"}, {&H::n, "1462"}, {&H::M, "1391"}, {&H::N, "2491"}},
       1,
       nullptr,
       nullptr,
       0},
      {dist_inv_hypergeo_core,
       {{&H::area, "0.999999999995"}, {&H::n, "1462"}, {&H::M, "1391"}, {&H::N, "2491"}},
       1,
       nullptr,
       nullptr,
       0},
      {dist_inv_hypergeo_core,
       {{&H::area, "0.2"}, {&H::n, "300"}, {&H::M, "700"}, {&H::N, "3000"}},
       1,
       nullptr,
       nullptr,
       0},
  });
}

}  // namespace
