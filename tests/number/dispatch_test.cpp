// Operators by token: every token of each table and one outside it, in the
// ordinary and the base-n mode, and base-n arithmetic against integers.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "tests/number/num_test_util.h"
#include "tools/bcdtool/bcdtool_num_ops.h"

namespace {

// Sends operator tokens as text commands and compares the replies with fixed strings or with
// results worked out in the test. By-token replies lead with 1 for a value and 0 for an error, as
// in "1 5" and "0 ERR8". The fixture saves and restores two globals the replies depend on: the
// mode in g_setup_record[23] (0 ordinary, 1 and 9 base-n) and the feature byte. The helper lines
// leaves its mode set, so later statements in a test still run in it. The last test bypasses text
// and fixture and calls the dispatch functions directly with a malformed operand.
class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = g_setup_record[23];
    feature_ = g_kern_feature_byte;
    // The E7 conversion tokens need a nonzero feature byte: with 0, E7B7B3 answers error 2 instead
    // of a value, as the end of PostfixTokens shows.
    g_kern_feature_byte = 1;
  }
  void TearDown() override {
    g_setup_record[23] = saved_;
    g_kern_feature_byte = feature_;
    var_free_all();  // the list and matrix operands and results the lines keep
  }
  static void lines(uint8_t base_n, const NumCase* cases, size_t n) {
    g_setup_record[23] = base_n;
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed command line tells
    // which row failed.
    for (size_t k = 0; k < n; ++k) EXPECT_EQ(num_tool(cases[k].line), cases[k].expected) << cases[k].line;
  }
  uint8_t saved_ = 0, feature_ = 0;
};

TEST_F(DispatchTest, BinaryTokensOrdinary) {
  // The bit operators are easiest to check in binary: 6 is 110 and 3 is 011, so BA gives 010 = 2,
  // AA gives 111 = 7 and 9A gives 101 = 5. The two error codes differ in cause: a token outside
  // the table is error 8, while a known token that does not accept a <2;1> operand is error 2.
  // BADARG comes from an operand that does not parse.
  const NumCase cases[] = {
      {"val_binop_by_token 2 89 3", "1 5"},       {"val_binop_by_token 2 99 3", "1 -1"},
      {"val_binop_by_token 2 A9 3", "1 6"},       {"val_binop_by_token 2 F8 3", "1 6"},
      {"val_binop_by_token 2 FA 3", "1 6"},       {"val_binop_by_token 6 B9 3", "1 2"},
      {"val_binop_by_token 2 A8 3", "1 8"},       {"val_binop_by_token 3 B8 8", "1 2"},
      {"val_binop_by_token 5 88 2", "1 20"},      {"val_binop_by_token 5 98 2", "1 10"},
      {"val_binop_by_token 2 3D 2", "1 1"},       {"val_binop_by_token 2 11 2", "1 0"},
      {"val_binop_by_token 2 3C 3", "1 1"},       {"val_binop_by_token 3 3C 2", "1 0"},
      {"val_binop_by_token 2 3E 3", "1 0"},       {"val_binop_by_token 2 10 2", "1 1"},
      {"val_binop_by_token 2 12 3", "1 0"},       {"val_binop_by_token 6 BA 3", "1 2"},
      {"val_binop_by_token 6 AA 3", "1 7"},       {"val_binop_by_token 6 9A 3", "1 5"},
      {"val_binop_by_token 7FB0 7FB0 1", "BADARG"},
      {"val_binop_by_token 1 7FB0 0", "1 0"},     {"val_binop_by_token 1 7FB1 0", "1 1"},
      {"val_binop_by_token 1 7FB4 1", "1 0"},     {"val_binop_by_token 7 7FBC 2", "1 3"},
      {"val_binop_by_token 7 7FBD 2", "1 1"},     {"val_binop_by_token 2 7F54 0", "1 2"},
      {"val_binop_by_token <2;1> 7F54 0", "0 ERR2"},
      {"val_binop_by_token <2;1> BA 3", "0 ERR2"},
      {"val_binop_by_token 2 7F99 3", "0 ERR8"},  {"val_binop_by_token 2 01 3", "0 ERR8"},
  };
  lines(0, cases, std::size(cases));
  g_setup_record[23] = 0;
  // Only the success flag and the space after it are compared, because the number itself is not
  // fixed here.
  EXPECT_EQ(num_tool("val_binop_by_token 6 8A 3").substr(0, 2), "1 ");  // width-dependent value
}

TEST_F(DispatchTest, BinaryTokensBaseN) {
  // Operands are cut to integers before the operation: 2.5 plus 2.5 is 2 + 2 = 4, not 5. Tokens
  // that work in ordinary mode, such as A8, 88 and 7FBD, become error 8 here. Operand types are
  // told apart by their codes: 62 for a list, 67 for a complex number and 2 for a tuple.
  const NumCase cases[] = {
      {"val_binop_by_token 2 89 3", "1 5"},   {"val_binop_by_token 2 99 3", "1 -1"},
      {"val_binop_by_token 2 A9 3", "1 6"},   {"val_binop_by_token 2 F8 3", "1 6"},
      {"val_binop_by_token 2 FA 3", "1 6"},   {"val_binop_by_token 7 B9 2", "1 3"},
      {"val_binop_by_token -7 B9 2", "1 -3"}, {"val_binop_by_token 2.5 89 2.5", "1 4"},
      {"val_binop_by_token 2 3C 3", "1 1"},   {"val_binop_by_token 6 BA 3", "1 2"},
      {"val_binop_by_token 2 A8 3", "0 ERR8"}, {"val_binop_by_token 7 7FBD 2", "0 ERR8"},
      {"val_binop_by_token 7 7F54 2", "0 ERR8"}, {"val_binop_by_token 5 88 2", "0 ERR8"},
      {"val_binop_by_token 2147483648 99 1", "0 ERR75"},  // operand out of range
      {"val_binop_by_token {1,2} 89 1", "0 ERR62"},
      {"val_binop_by_token (1,2) 89 1", "0 ERR67"},
      {"val_binop_by_token <1;1> 89 1", "0 ERR2"},
      {"val_binop_by_token 1 B9 0", "0 ERR3"},
  };
  lines(9, cases, std::size(cases));
  // Mode 1 spans -32768 to 32767, so these rows sit on its edges: 32767 + 1 and -32768 - 1 leave
  // the range, while -32767 - 1 lands exactly on the lowest allowed value.
  const NumCase binary[] = {{"val_binop_by_token 32767 89 1", "0 ERR75"},
                            {"val_binop_by_token -32768 99 1", "0 ERR75"},
                            {"val_binop_by_token -32767 99 1", "1 -32768"}};
  lines(1, binary, std::size(binary));
}

TEST_F(DispatchTest, PrefixTokens) {
  // The rows with -2.5 separate three kinds of cutting: A6 drops the fraction and gives -2, B6
  // keeps only the fraction, -0.5, and DE rounds down to -3.
  const NumCase ordinary[] = {
      {"val_func_by_token 4 86", "1 2"},     {"val_func_by_token 8 96", "1 2"},
      {"val_func_by_token 0 A5", "1 1"},     {"val_func_by_token 2 B5", "1 100"},
      {"val_func_by_token 1 85", "1 0"},     {"val_func_by_token 100 95", "1 2"},
      {"val_func_by_token 0 81", "1 0"},     {"val_func_by_token 0 82", "1 1"},
      {"val_func_by_token 0 83", "1 0"},     {"val_func_by_token 0 91", "1 0"},
      {"val_func_by_token 1 92", "1 0"},     {"val_func_by_token 0 93", "1 0"},
      {"val_func_by_token 0 A1", "1 0"},     {"val_func_by_token 0 A2", "1 1"},
      {"val_func_by_token 0 A3", "1 0"},     {"val_func_by_token 0 B1", "1 0"},
      {"val_func_by_token 1 B2", "1 0"},     {"val_func_by_token 0 B3", "1 0"},
      {"val_func_by_token -3 97", "1 3"},    {"val_func_by_token -2.5 A6", "1 -2"},
      {"val_func_by_token -2.5 B6", "1 -5E-1"}, {"val_func_by_token -2.5 DE", "1 -3"},
      {"val_func_by_token 3 87", "1 -3"},    {"val_func_by_token 3 B7", "1 -3"},
      {"val_func_by_token 0 7FB3", "1 1"},   {"val_func_by_token (3,4) 7F24", "1 3"},
      {"val_func_by_token (3,4) 7F25", "1 4"},
      {"val_func_by_token <1;1> 7F21", "0 ERR2"}, {"val_func_by_token <1;1> A7", "0 ERR2"},
      {"val_func_by_token 1 7F99", "0 ERR8"}, {"val_func_by_token 1 01", "0 ERR8"},
  };
  lines(0, ordinary, std::size(ordinary));
  // The list and matrix commands answer as their typed entries do.
  const char* same[][2] = {{"{1,2,3} 7F4C", "val_sum {1,2,3}"}, {"{1,2,3} 7F4D", "val_prod {1,2,3}"},
                           {"{1,2,3} 7F4E", "val_percent {1,2,3}"}, {"{1,2,3} 7F4F", "val_cuml {1,2,3}"},
                           {"[[1,2],[3,4]] 7F21", "val_det [[1,2],[3,4]]"}, {"[[1,2],[3,4]] 7F41", "val_trn [[1,2],[3,4]]"},
                           {"{1,2} 7F46", "val_dim {1,2}"}, {"2 7F48", "val_identity 2"},
                           {"[[1,2],[3,4]] 7F55", "val_ref [[1,2],[3,4]]"},
                           {"[[1,2],[3,4]] 7F56", "val_rref [[1,2],[3,4]]"},
                           {"(3,4) 7F23", "val_conj (3,4)"}, {"(0,1) 7F22", "val_arg (0,1) 0 0"}};
  for (const auto& c : same) {
    // The operand stands before the token, so each left-hand string only needs the command name
    // put in front.
    std::string got = num_tool(std::string("val_func_by_token ") + c[0]);
    std::string typed = num_tool(c[1]);
    // The by-token reply has a flag and a space ahead of the value that the typed command lacks,
    // hence the cut of two characters.
    EXPECT_EQ(got.substr(2), typed) << c[0];
    // rfind with position 0 is a starts-with test: the flag must be 0 exactly when the typed
    // command answers with an error.
    EXPECT_EQ(got[0], typed.rfind("ERR", 0) == 0 ? '0' : '1') << c[0];
  }
  const NumCase base_n[] = {
      {"val_func_by_token 30 81", "0 ERR8"}, {"val_func_by_token 3 87", "1 -3"},
      {"val_func_by_token 3.7 B7", "1 -3"},  {"val_func_by_token <3;1> 87", "0 ERR2"},
      {"val_func_by_token 100 95", "0 ERR8"}, {"val_func_by_token {1} 87", "0 ERR62"},
  };
  lines(9, base_n, std::size(base_n));
  g_setup_record[23] = 1;
  // Negating the lowest value gives 32768, one above the mode 1 limit, so even a sign change can
  // overflow.
  EXPECT_EQ(num_tool("val_func_by_token -32768 87"), "0 ERR75");
}

TEST_F(DispatchTest, PostfixTokens) {
  // In a tuple the second part is a slope and follows the chain rule: squaring <3;1> gives 9 and 2
  // * 3 * 1 = 6, and the reciprocal of <2;1> gives 1/2 and -1/4. E70C0E maps 100 to 100 * 1.8 + 32
  // = 212, but its slope is just 1.8.
  const NumCase cases[] = {
      {"val_postfix_by_token 3 8B", "1 9"},   {"val_postfix_by_token 4 9B", "1 2.5E-1"},
      {"val_postfix_by_token 4 AB", "1 24"},  {"val_postfix_by_token 1 E7B7B3", "1 2.54E0"},
      {"val_postfix_by_token 1 01", "0 ERR8"}, {"val_postfix_by_token <1;1> 01", "0 ERR8"},
      {"val_postfix_by_token <3;1> 8B", "1 <9;6>"}, {"val_postfix_by_token <2;1> 9B", "1 <5E-1;-2.5E-1>"},
      {"val_postfix_by_token <1;1> E7B7B3", "1 <2.54E0;2.54E0>"},
      {"val_postfix_by_token <100;1> E70C0E", "1 <212;1.8E0>"},  // the slope without the offset
  };
  lines(0, cases, std::size(cases));
  g_kern_feature_byte = 0;
  EXPECT_EQ(num_tool("val_postfix_by_token 1 E7B7B3"), "0 ERR2");
}

TEST_F(DispatchTest, CheckersAndPlainEntries) {
  // The number after the operand is the mode. The range test comes before truncation, so
  // 2147483647.5 is error 75 although cutting it would give a value that fits. An operand that is
  // already an error passes through with its own code. The range check alone answers 75 for a
  // list, where val_int_operand answers 62.
  const NumCase cases[] = {
      {"val_int_operand 2147483648 9", "ERR75"}, {"val_int_operand 2147483647.5 9", "ERR75"},
      {"val_int_operand -2147483648 9", "-2147483648"},
      {"val_int_operand -2.7 1", "-2"},          {"val_int_operand {1} 1", "ERR62"},
      {"val_int_operand (1,1) 1", "ERR67"},      {"val_int_operand ERR5 1", "ERR5"},
      {"val_int_range_check {1} 1", "ERR75"},    {"val_int_range_check 32768 1", "ERR75"},
      {"val_int_range_check 32768 9", "32768"},
      {"val_postfix_plain 8B 3", "1 9"},         {"val_postfix_plain 01 3", "0 ERR8"},
      {"val_func2_by_token F94B [[1,2]] [[3,4]]", "1 11"}, {"val_func2_by_token F999 1 2", "0 ERR8"},
      {"val_func2_by_token 81 1 2", "0 ERR8"},
  };
  lines(0, cases, std::size(cases));
}

// Base-n + - x / on random integers against 64-bit arithmetic: truncation
// toward zero, 75 outside the mode's range, 3 for a zero divisor.
TEST_F(DispatchTest, BaseNArithmeticMatchesIntegers) {
  // The fixed seed repeats the same operands on every run, so a failing line can be reproduced.
  std::mt19937_64 rng(48);
  // The order must match the op numbers 0 to 3 used for the expected result below.
  const char* toks[] = {"89", "99", "A9", "B9"};
  for (uint8_t mode : {uint8_t{1}, uint8_t{9}}) {
    g_setup_record[23] = mode;
    const int64_t hi = mode == 1 ? 32767 : 2147483647LL, lo = -hi - 1;
    for (int k = 0; k < 500; ++k) {
      // Every third pass uses small operands so that more products stay in range; with the full
      // span most products overflow and would test only error 75.
      const int64_t span = (k % 3 == 0) ? 300 : hi;
      // The remainder covers -span to span; every seventh pass shifts it down by one, which makes
      // lo reachable without going below it, for example -32768 to 32766 in mode 1.
      auto pick = [&] { return static_cast<int64_t>(rng() % (2 * span + 1)) - span - (k % 7 == 0 ? 1 : 0); };
      const int64_t a = pick(), b = k % 50 == 0 ? 0 : pick();
      const int op = static_cast<int>(rng() % 4);
      std::string want;
      // The zero divisor is handled first because the native a / b below would be undefined for
      // it.
      if (op == 3 && b == 0) {
        want = "0 ERR3";
      } else {
        // Operands are at most 2^31 in size, so even a product, at most 2^62, fits in 64 bits. C++
        // division also truncates toward zero, as the tokens must.
        const int64_t r = op == 0 ? a + b : op == 1 ? a - b : op == 2 ? a * b : a / b;
        want = r < lo || r > hi ? "0 ERR75" : "1 " + std::to_string(r);
      }
      const std::string line =
          "val_binop_by_token " + std::to_string(a) + " " + toks[op] + " " + std::to_string(b);
      std::string got = num_tool(line);
      // Large results print in E form: compare those through their digits.
      if (got != want && want[0] == '1') {
        BcdWork w = num_work_of(got.substr(2));
        BcdWork x = num_work_of(want.substr(2));
        EXPECT_EQ(num_tool_code_vt(0, &w), num_tool_code_vt(0, &x)) << line;
      } else {
        // Expected errors come here too and must match as text.
        EXPECT_EQ(got, want) << line;
      }
    }
  }
}

}  // namespace

#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/value/value_ops.h"

namespace {

// A count byte outside 0-2 (from imported bytes) is error 2; nothing past
// byte 36 is read.
TEST(DispatchCounts, CountAboveTwoIsSyntaxError) {
  // The count 3 is set by hand in an otherwise zeroed operand; r starts uninitialised, so the
  // calls must store the error in it themselves.
  TupleValue a = {}, b = {}, r;
  a.b[kTupleCountByte] = 3;
  const uint8_t add[] = {0x89, 0}, sin_tok[] = {0x81, 0}, square[] = {0x8B, 0};
  EXPECT_EQ(val_binop_by_token(&a, add, &b, &r, 1, 0), 0);
  EXPECT_EQ(val_error_code(r.b), 2);
  EXPECT_EQ(val_func_by_token(&a, sin_tok, &r, 1, 0), 0);
  EXPECT_EQ(val_error_code(r.b), 2);
  EXPECT_EQ(val_postfix_by_token(&a, square, &r, 1, 0), 0);
  EXPECT_EQ(val_error_code(r.b), 2);
  // These predicates have no error result, so for a bad count they simply answer no.
  EXPECT_EQ(ev_is_complex(&a), 0);
  EXPECT_EQ(ev_is_ref(&a), 0);
}

}  // namespace
