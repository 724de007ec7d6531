// What the 2-D text tests share: default SETUP, texts in 256-byte buffers
// from hex or program text, and hex of results.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/kernel/setup_record.h"
#include "tools/orvantis-probe/expr_driver.h"

struct MathText {
  uint8_t bytes[kMathBufferSize] = {};
  std::string hex() const { return expr_hex(bytes, std::strlen(reinterpret_cast<const char*>(bytes))); }
};

class MathioTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(expr_prepare(ExprOptions{})); }
  void TearDown() override { g_setup_record[23] = 0; }

 public:
  static MathText from_hex(const std::string& hex) { return read(hex, true); }
  static MathText from_text(const std::string& text) { return read(text, false); }

 private:
  static MathText read(const std::string& line, bool hex) {
    std::vector<uint8_t> tokens;
    MathText t;
    EXPECT_TRUE(expr_line_tokens(line, hex, &tokens)) << line;
    EXPECT_LE(tokens.size(), sizeof t.bytes) << line;
    std::memcpy(t.bytes, tokens.data(), std::min(tokens.size(), sizeof t.bytes - 1));
    return t;
  }
};
