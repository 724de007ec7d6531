// What the 2-D text tests share: default SETUP, texts in 256-byte buffers
// from hex or program text, and hex of results.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/video_memory.h"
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
  // An editor's buffer holding the text, its attributes plain.
  static MathEditBuffer edit_buffer(const std::string& hex) {
    MathEditBuffer buffer = {};
    const MathText t = from_hex(hex);
    std::memcpy(buffer.text, t.bytes, sizeof buffer.text);
    std::memset(buffer.attributes, kMathPlainAttribute, sizeof buffer.attributes);
    return buffer;
  }
  // The pixels of work-area rows from..from+count-1, columns 0..width-1.
  static std::vector<uint16_t> work_rows(int from, int count, int width) {
    std::vector<uint16_t> px;
    for (int y = from; y < from + count; ++y)
      for (int x = 0; x < width; ++x) px.push_back(video_read(x, y + kWorkTop));
    return px;
  }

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
