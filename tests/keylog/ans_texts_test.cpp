// Ans as the answer record's two texts: the complex mark leaves the real
// part, a real value gets a zero imaginary part.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/kernel/keys/ans_texts.h"
#include "firmware/storage/vars/vars.h"

namespace {
TEST(AnsTexts, RealAndComplexAns) {
  uint8_t* ans = g_letter_vars[28];
  std::memset(ans, 0, 24);
  const uint8_t one_and_half[3] = {0x10, 0x01, 0x50};  // 1.5
  const uint8_t two[2] = {0x10, 0x02};                 // 2
  std::memcpy(ans, one_and_half, 3);
  const char* re = nullptr;
  const char* im = nullptr;
  EXPECT_EQ(kern_ans_texts(&re, &im), 'C');
  EXPECT_STREQ(re, "+1.50000000000000E+000");
  EXPECT_STREQ(im, "+0.00000000000000E+000");

  ans[0] |= 0x80;  // complex: the imaginary part follows
  std::memcpy(ans + 12, two, 2);
  kern_ans_texts(&re, &im);
  EXPECT_STREQ(re, "+1.50000000000000E+000");
  EXPECT_STREQ(im, "+2.00000000000000E+000");
  EXPECT_EQ(std::strlen(re), 22u);
  std::memset(ans, 0, 24);
}
}  // namespace
