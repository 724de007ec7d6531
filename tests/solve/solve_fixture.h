// What the solver tests share: a cold main memory with the default SETUP,
// expressions from program text, and X read back.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/solvers/solve/solve_num.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/text/num_text.h"
#include "firmware/statcalc/dist/dist_inv_recheck.h"
#include "firmware/storage/letters/letters.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe_calc_solve.h"

// A value in the probe's value text.
inline std::string solve_value_text(const void* value) {
  TupleValue t = {};
  std::memcpy(t.b, value, sizeof(CalcValue));
  return expr_value_text(&t);
}

class SolveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(expr_prepare(ExprOptions{}));
    g_setup_record[98] = 0;
    g_break_request = 0;
    g_breaks_armed = 1;
  }
  void TearDown() override {
    g_breaks_armed = 0;
    g_break_request = 0;
  }

  static std::string text_of(const void* value) { return solve_value_text(value); }
  static CalcValue real(const char* text) {
    CalcValue v = {};
    BcdReal r = num_real_from_text(text);
    std::memcpy(v.b, r.bytes, 12);
    return v;
  }
  std::string x_text() {
    uint8_t x[kLetterValueSize] = {};
    var_get_letter_raw(0x58, x);
    return text_of(x);
  }
  // The token text of an argument followed by the "," that ends it.
  std::vector<uint8_t> argument(const std::string& text) {
    std::vector<uint8_t> tokens;
    EXPECT_TRUE(expr_line_tokens(text + ",", false, &tokens)) << text;
    return tokens;
  }
  // Solve( as the command calls it: X := n, then the solver; `ret` and the value text.
  std::string solve(const std::string& text, const char* n, const char* a = "-9.99999999999999E99",
                    const char* b = "9.99999999999999E99", int* ret = nullptr) {
    std::vector<uint8_t> tokens = argument(text);
    g_break_request = press_break;  // after the text reader, which polls it too
    CalcValue result;
    const int r = calc_solve_tokens(tokens, real(n), real(a), real(b), &result);
    if (ret) *ret = r;
    return text_of(result.b);
  }
  void set_letter7() {
    const CalcValue seven = real("7");
    var_set_letter(0x58, seven.b);
  }
  bool press_break = false;  // the break key pressed before the solve
};
