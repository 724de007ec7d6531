// Derivative tuples through bcdtool lines: the operations' own rules and
// derivatives composed as the evaluator composes them (a one-argument
// function's local tuple chained with its argument).
#include <gtest/gtest.h>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/tuple/tuple_math.h"
#include "firmware/number/tuple/tuple_ops.h"
#include "tests/number/num_test_util.h"

namespace {

class TupleTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = g_setup_record[SETUP_ANGLE]; }
  void TearDown() override { g_setup_record[SETUP_ANGLE] = saved_; }
  uint8_t saved_ = 0;
};

TEST_F(TupleTest, OperationRules) {
  const NumCase cases[] = {
      {"tuple_pow <3;1;0> <2;0;0>", "<9;6;2>"},
      {"tuple_pow <-2;1> <3;0>", "<-8;12>"},
      {"tuple_pow <-1;1> <0.5;0>", "ERR3"},
      {"tuple_abs <0;1;0>", "<0;ERR3;ERR3>"},
      {"tuple_abs <0;0;0>", "<0;0;0>"},
      {"tuple_int <2;1>", "<2;ERR3>"},
      {"tuple_lt <2;0> <3;0>", "<1;0>"},
      {"tuple_lt <3;0> <2;0>", "<0;0>"},
      {"tuple_rmdr <7;0> <2;0>", "<1;0>"},
      {"tuple_npr <5;0> <2;0>", "<20;0>"},
      {"tuple_eq <2;1> <2;0>", "<1;ERR2>"},
      {"tuple_mul <2;1;0> <3;1;0>", "<6;5;2>"},
      {"tuple_div <1;0;0> <2;1;0>", "<5E-1;-2.5E-1;2.5E-1>"},
      {"tuple_add <1;2;3> <ERR5;0;0>", "ERR5"},
      {"tuple_chain_rule <1;2;3> <0;1;0>", "<1;2;3>"},
  };
  expect_num_cases(cases);
  EXPECT_EQ(num_tool("tuple_pow <2;0;0> <1;1;0>").substr(0, 21), "<2;1.38629436111989E0");
  EXPECT_EQ(num_tool("setup 19 1"), "setup 19 1");
  EXPECT_EQ(num_tool("tuple_atan <10;1>"), "<1.47112767430373E0;9.9009900990099E-3>");
}

// d/dx of whole expressions: derivatives of constants rescued, steps,
// chained one-argument functions.
TEST_F(TupleTest, ComposedDerivatives) {
  const NumCase cases[] = {
      {"tuple_add <0;0> <1;1>", "<1;1>"},  // Abs(0) + X, with Abs(0) = <0;0>
      {"tuple_eq <3;0> <3;0>", "<1;0>"},   // (3 = 3) + X keeps slope 1
      {"tuple_int <2.5;1>", "<2;0>"},
      {"tuple_int <0;1>", "<0;0>"},
      {"tuple_chain_rule <2;8.33333333333333E-2> <8;8>", "<2;6.66666666666666E-1>"},  // cbrt(8X) at 1
      {"tuple_chain_rule <1;2.30258509299405> <0;2>", "<1;4.6051701859881E0>"},       // 10^(2X) at 0
      {"tuple_cbrt <-8;1>", "ERR3"},
      {"tuple_intg <2;1;0>", "<2;ERR3;ERR3>"},
      {"tuple_frac <2.5;1;0>", "<5E-1;1;0>"},
      {"tuple_square <3;1;0>", "<9;6;2>"},
      {"tuple_negate <3;1;0>", "<-3;-1;0>"},
      {"tuple_factorial <3;0>", "<6;0>"},
      {"tuple_not <0;1>", "<1;ERR2>"},
      {"tuple_prob_q <1;1;0>", "<3.41344746068543E-1;2.41970724519144E-1;-2.41970724519144E-1>"},
      {"tuple_prob_r <1;1;0>", "<1.58655253931457E-1;-2.41970724519144E-1;2.41970724519144E-1>"},
      {"tuple_prob_p <-40;1;0>", "<0;0;0>"},                   // far out the density is 0
      {"tuple_xroot <3;0> <8;1>", "<2;8.33333333333333E-2>"},  // cube root of X at 8
      {"val_binop_by_token <3;0> B8 <8;1>", "1 <2;8.33333333333333E-2>"},
  };
  expect_num_cases(cases);
  // log base 2 of X at 8: 1 / (8 ln 2); the worker trims the digits after.
  EXPECT_EQ(num_tool("tuple_logab <2;0> <8;1>").substr(0, 39), "<3.00000000000001E0;1.80336880111121E-1");
  EXPECT_EQ(num_tool("tuple_cbrt <8;1>").substr(0, 23), "<2;8.33333333333333E-2>");
  EXPECT_EQ(num_tool("setup 19 0"), "setup 19 0");
  EXPECT_EQ(num_tool("tuple_sin <30;1>"), "<5E-1;1.51149947019518E-2>");  // cos 30 x pi/180
}

TEST_F(TupleTest, BadCounts) {
  // A count byte above 2 is error 2 at the dispatcher; tuples need counts.
  EXPECT_EQ(num_tool("tuple_add 1 <1;1>"), "BADARG");
  EXPECT_EQ(num_tool("val_func_by_token <1;1> 7F21"), "0 ERR2");
  // Operations reached without the dispatcher see the count as it stands:
  // every count above 2 is error 3 in the result, nothing written past it.
  for (uint8_t count : {3, 7, 255}) {
    TupleValue x = {}, r = {};
    *tuple_part(&x, 0) = tuple_math::small(2);
    x.b[kTupleCountByte] = count;
    tuple_ln(&x, &r, 0);
    EXPECT_EQ(tuple_part(&r, 0)->bytes[0], 0xF0) << int(count);
    EXPECT_EQ(tuple_part(&r, 0)->bytes[1], 3) << int(count);
  }
}

}  // namespace
