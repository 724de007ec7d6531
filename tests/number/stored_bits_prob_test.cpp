// The integer mode's bitwise operations, the normal probabilities and the
// estimates of the last statistical calculation.
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/heap.h"
#include "tests/number/num_test_util.h"

namespace {

// Gives these tests a fresh variable store and a zero base-mode byte, because the routines under
// test read both. The bit tests change the byte through setup 23. The estimate tests store a
// calculation with statv and then query it, so the order of their lines matters. TearDown puts the
// byte back and frees the variables, keeping later tests independent.
class StoredBitsProb : public testing::Test {
 protected:
  void SetUp() override {
    g_setup_record[SETUP_BASE_MODE] = 0;
    // The heap is emptied and the slots forgotten before var_reset_all; if that fails, ASSERT_EQ
    // keeps the test body from running.
    host_heap_free_all();
    var_work_slots_forget();
    ASSERT_EQ(var_reset_all(), 0);
  }
  void TearDown() override {
    g_setup_record[SETUP_BASE_MODE] = 0;
    var_free_all();
  }
};

TEST_F(StoredBitsProb, SixteenBits) {
  // Setting 1 means signed 16-bit numbers, -32768 to 32767, so 32768 answers 75. 5 xor 3 is 6, and
  // its complement is the -7 of xnor.
  const NumCase cases[] = {
      {"setup 23 1", "setup 23 1"},
      {"num_bit_and -1 255", "255"},
      {"num_bit_or 32767 -32768", "-1"},
      {"num_bit_not 0", "-1"},
      {"num_bit_xnor 5 3", "-7"},
      {"num_bit_xor 5 3", "6"},
      {"num_bit_and 32768 1", "ERR75"},
      {"num_bit_or 1 -32769", "ERR75"},
      {"num_bit_not -32768", "32767"},
      // fractional parts are lost bit by bit
      {"num_bit_and 7.5 3", "3"},
      // errors pass, the first operand first, before the range
      {"num_bit_and x:F00500000000000000000000 x:F00700000000000000000000", "ERR5"},
      {"num_bit_and 99999 x:F00700000000000000000000", "ERR7"},
  };
  expect_num_cases(cases);
}

TEST_F(StoredBitsProb, ThirtyTwoBitsForAnyOtherSetting) {
  // 0 and 7 must act just like 2, so only setting 1 may narrow the width.
  for (const char* setting : {"2", "0", "7"}) {
    const NumCase cases[] = {
        {"num_bit_not 2147483647", "-2147483648"},
        {"num_bit_xor -1 1", "-2"},
        {"num_bit_and 32768 65535", "32768"},
        {"num_bit_or 2147483648 0", "ERR75"},
        {"num_bit_not -2147483649", "ERR75"},
    };
    num_tool(std::string("setup 23 ") + setting);
    expect_num_cases(cases);
  }
}

TEST_F(StoredBitsProb, BitArrays) {
  int32_t bits[32];
  // 7 is neither bit value, so an entry that was written can be told from one left alone.
  for (int32_t& b : bits) b = 7;
  BcdReal r;
  for (uint8_t setting : {1, 2}) {
    int w = num_bit_width(setting);
    int32_t top[32] = {};
    // Entry 0 is the lowest bit, so this sets only the sign bit: -32768 at width 16.
    top[w - 1] = 5;  // any entry not zero counts as 1
    num_from_bits(top, setting, &r);
    EXPECT_EQ(num_sign(&r), 2) << w;
  }
  // out of range: the array is untouched
  BcdWork w = num_work_of("40000");
  BcdReal big;
  num_from_work(&w, &big);
  EXPECT_EQ(num_to_bits(&big, bits, 1), 0);
  EXPECT_EQ(bits[0], 7);
  // The same 40000 fits 32 bits, so now the array is filled up to entry 31.
  EXPECT_EQ(num_to_bits(&big, bits, 2), 1);
  // 40000 = 0b1001110001000000
  EXPECT_EQ(bits[6], 1);
  EXPECT_EQ(bits[15], 1);
  EXPECT_EQ(bits[5], 0);
  EXPECT_EQ(bits[31], 0);
}

TEST_F(StoredBitsProb, NormalProbabilities) {
  // P is the area left of x, R the area right of it and Q the area from 0 to x, which is why Q
  // tends to 0.5 and refuses a negative x.
  const NumCase cases[] = {
      {"num_prob_p 0", "1 5E-1"},
      {"num_prob_r 0", "1 5E-1"},
      {"num_prob_q 0", "1 0"},
      {"num_prob_q -1", "0 ERR16"},
      {"num_prob_p x:F00900000000000000000000", "0 ERR9"},
      {"num_prob_q 1/2", "1 1.91462461274013E-1"},
      {"num_prob_p 1.96", "1 9.7500210485178E-1"},
      {"num_prob_p 40", "1 1"},
      {"num_prob_r 40", "1 0"},
      {"num_prob_q 9.99E99", "1 5E-1"},
  };
  expect_num_cases(cases);
}

TEST_F(StoredBitsProb, EstimatesFollowTheLastCalculation) {
  // The first statv number selects the model, the rest are its coefficients. Codes 9 and 25 hold
  // the same line in opposite order: 2 * 3 + 1 and 1 + 2 * 3 are both 7. Code 26 gives 3 * 2^3 =
  // 24, code 16 gives 2 * 3^2 = 18. For code 15, x from -2 needs the logarithm of -1, hence 17.
  const NumCase cases[] = {
      // no calculation yet
      {"num_prob_t 14", "0 ERR77"},
      {"num_reg_y_hat 3", "0 ERR77"},
      {"statv 20 0 10 0 0 2", "statv 20 0 10 0 0 2"},
      {"num_prob_t 14", "1 2"},
      {"num_reg_x_hat 7", "0 ERR77"},
      {"statv 9 2 1", "statv 9 2 1"},
      {"num_reg_y_hat 3", "1 7"},
      {"num_reg_x_hat 7", "1 3"},
      {"num_prob_t 14", "0 ERR77"},
      {"statv 25 1 2", "statv 25 1 2"},
      {"num_reg_y_hat 3", "1 7"},
      {"num_reg_x_hat 7", "1 3"},
      {"statv 14 1 2", "statv 14 1 2"},
      {"num_reg_y_hat 1", "1 1"},
      {"num_reg_x_hat 1", "1 1"},
      {"statv 15 2 0.5", "statv 15 2 0.5"},
      {"num_reg_y_hat 0", "1 2"},
      {"num_reg_x_hat -2", "0 ERR17"},
      {"statv 26 3 2", "statv 26 3 2"},
      {"num_reg_y_hat 3", "1 24"},
      // ln 8 / ln 2 on 15 digits
      {"num_reg_x_hat 24", "1 3.00000000000001E0"},
      {"statv 16 2 2", "statv 16 2 2"},
      {"num_reg_y_hat 3", "1 18"},
      {"num_reg_x_hat 18", "1 3"},
      // a zero coefficient: division by zero
      {"statv 9 0 1", "statv 9 0 1"},
      {"num_reg_x_hat 7", "0 ERR3"},
      // the Med-Med line is no kind of the table
      {"statv 10 2 1", "statv 10 2 1"},
      {"num_reg_y_hat 3", "0 ERR77"},
      {"num_reg_x_hat 3", "0 ERR77"},
      // a result list too short for the coefficient: 77
      {"statv 9 2", "statv 9 2"},
      {"num_reg_y_hat 3", "0 ERR77"},
  };
  expect_num_cases(cases);
}

TEST_F(StoredBitsProb, BadReferenceIsDeletedAndAnswers77) {
  // A valid calculation with the same coefficients comes first, so the 77 below can only come from
  // code 7.
  num_tool("statv 9 2 1");
  num_tool("statv 7 2 1");  // 7 is neither a calculation nor a command
  EXPECT_EQ(num_tool("num_reg_y_hat 3"), "0 ERR77");
  // The query itself removes the list, so this lookup has to follow it.
  EXPECT_NE(var_find_by_kind(kVarKindList, "STATV0", nullptr), 0);
}

}  // namespace
