// The encoder's edges that the outside checks do not reach: the bit
// stream's limit, refused arguments, the drawing limit and the query's
// check value over an odd length.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "firmware/kernel/helpqr/helpqr.h"
#include "firmware/kernel/qr/qr.h"
#include "firmware/screen/calcstring/fmt_hex4.h"
#include "host/core/calc_ram.h"

TEST(QrBits, RefusesAValuePastTheDataCapacity) {
  QrBitStream s = {};
  // Leaves exactly one codeword free. Nine bits are refused as a whole, so the eight that follow
  // still fit and end at the limit; after that even a single bit is refused.
  for (int i = 0; i < kQrDataCodewords - 1; ++i) ASSERT_EQ(qr_put_bits(&s, 0xA5, 8), 0);
  EXPECT_EQ(qr_put_bits(&s, 0x1FF, 9), -1) << "one bit too many";
  EXPECT_EQ(s.bits, kQrDataBits - 8) << "nothing written";
  EXPECT_EQ(qr_put_bits(&s, 0x3C, 8), 0);
  EXPECT_EQ(s.bits, kQrDataBits);
  EXPECT_EQ(s.bytes[kQrDataCodewords - 1], 0x3C);
  EXPECT_EQ(qr_put_bits(&s, 0, 1), -1);
}

TEST(QrEncode, RefusesWhatItCannotMake) {
  // A refusal gives 0, a success the symbol's side in modules: 17 + 4 * 8 = 49 for version 8. A
  // length of 0 lets "A" be measured by the encoder, while an empty text is still refused.
  std::vector<uint8_t> m(kQrMatrixBytes);
  struct Case {
    const char* text;
    int level, version;
    uint32_t length;
  } cases[] = {
      {"", QR_LEVEL_L, 8, 0},       // empty
      {"A", QR_LEVEL_M, 8, 0},      // another level
      {"A", QR_LEVEL_L, 7, 0},      // another version
      {"A", QR_LEVEL_L, 8, 1553},   // longer than any stream
  };
  for (const Case& c : cases)
    EXPECT_EQ(qr_encode(m.data(), c.text, c.level, c.version, -1, c.length, kQrNoStructuredAppend, 0, 0), 0)
        << c.text << " " << c.level << " " << c.version;
  EXPECT_EQ(qr_encode(m.data(), "A", QR_LEVEL_L, 8, 5, 0, kQrNoStructuredAppend, 0, 0), 49);
  EXPECT_EQ(g_qr_last_mask, 5) << "a given mask is used";
}

TEST(QrSegments, FitVersionByLevelLCapacity) {
  // The argument is in bits, the capacities in codewords: 152 bits fill version 1 and 153 need
  // version 2. Anything past 232 codewords has no version here and gives 0.
  EXPECT_EQ(qr_fit_version(19 * 8), 1);
  EXPECT_EQ(qr_fit_version(19 * 8 + 1), 2);
  EXPECT_EQ(qr_fit_version(194 * 8), 8);
  EXPECT_EQ(qr_fit_version(232 * 8 + 1), 0);
}

TEST(HelpQr, DrawRefusesASymbolTallerThanTheScreen) {
  ASSERT_TRUE(calc_memory_create());
  std::vector<uint8_t> m(kQrMatrixBytes, 0);
  // A module is drawn four rows high, so 49 modules need 196 of the screen's 216 rows.
  EXPECT_EQ(help_qr_draw(55, m.data()), -1);  // 220 rows
  EXPECT_EQ(help_qr_draw(49, m.data()), 0);
}

TEST(HelpQr, CheckValuePairsAnOddLastByteWithZero) {
  EXPECT_EQ(help_query_check("AB\0", 3), help_query_check("AB\0\0", 4));
  // Swapped bytes must change the value, and an empty query leaves the seed as it was.
  EXPECT_NE(help_query_check("AB", 2), help_query_check("BA", 2));
  EXPECT_EQ(help_query_check("", 0), kHelpQuery.seed);
  char out[5] = {};
  fmt_hex4(0x00AF, out);
  EXPECT_STREQ(out, "00AF");
}
