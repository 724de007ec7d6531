// What the Finance tests share: a cold main memory with the default SETUP,
// reals from text, and results as the probe prints them.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "firmware/finance/fina_real.h"
#include "firmware/finance/tvm/fina_work.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/number/text/num_text.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "host/core/key_queue.h"

class FinanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    ASSERT_EQ(var_reset_all(), 0);
    setup_reset();
    g_break_request = 0;
    g_breaks_armed = 0;
  }
  void TearDown() override {
    g_break_request = 0;
    g_breaks_armed = 0;
  }

  static BcdReal real(const char* text) { return num_real_from_text(text); }
  // `E code` or the 22-character number text.
  static std::string text(const BcdReal& r) {
    if (uint16_t code = fina_error_code(r)) return "E " + std::to_string(code);
    BcdWork w;
    num_to_work(&r, &w);
    char out[kNumTextLen + 1];
    num_work_to_text(&w, out, sizeof out);
    return out;
  }
  // |a - b| <= tolerance * |b|
  static bool near(const BcdReal& a, const BcdReal& b, const char* tolerance) {
    const BcdReal diff = fina_abs(fina_sub(a, b));
    return !fina_error_code(diff) && fina_not_above(diff, fina_mul(real(tolerance), fina_abs(b)));
  }
};
