// Number forms, classification, comparison and integer conversions.
#include <cstring>

#include "firmware/number/kernel/bcd_kernel.h"
#include "tests/bcd/bcd_test_util.h"

// Pins the byte layout of the 12-byte record and the small codes with which the kernel answers
// questions about numbers. Comparison and sign calls share their codes: 1 for equal or zero, 2 for
// less or negative, 4 for greater or positive. bcd_equal and bcd_is_zero say no with 6, which is 2
// and 4 together. A no is therefore nonzero as well, and a caller has to compare the code instead
// of testing it as true or false.
TEST(bcd_records, EdgeCases) {
  // Digit 1 is the units digit, and the last two bytes are the exponent word, low byte first.
  // 2147483647 is 2.147483647E9, so its digits start 02 14 and the word 0x1009 is stored as 09 10;
  // a minus sign makes it 0x6009, stored as 09 60.
  static const ToolCase cases[] = {
      {"bcd_from_int32 -2147483648", "02 14 74 83 64 80 00 00 00 00 09 60"},
      {"bcd_from_int32 2147483647", "02 14 74 83 64 70 00 00 00 00 09 10"},
      {"bcd_from_int32 0", "00 00 00 00 00 00 00 00 00 00 00 00"},
      {"bcd_from_int32 -1", "01 00 00 00 00 00 00 00 00 00 00 60"},
      {"bcd_from_int32 100", "01 00 00 00 00 00 00 00 00 00 02 10"},
      {"bcd_from_int16 32767", "03 27 67 00 00 00 00 00 00 00 04 10"},
      {"bcd_from_int16 -32768", "03 27 68 00 00 00 00 00 00 00 04 60"},
      {"bcd_exponent_of 123.456", "2"},
      {"bcd_exponent_of -0.5", "-1"},
      {"bcd_exponent_of 0", "-1000"},
      {"bcd_exponent_of 1E999", "999"},
      {"bcd_exponent_of -1E-999", "-999"},
      {"bcd_compare -2 -3", "4"},
      {"bcd_compare -3 -2", "2"},
      {"bcd_compare 0 -2", "4"},
      {"bcd_compare 0 1E-999", "2"},
      {"bcd_compare 1.5 1.5", "1"},
      {"bcd_compare 1.00000000000001 1", "4"},
      {"bcd_compare_ext 1.0000000000000000000001 1", "4"},
      {"bcd_compare_ext -1.0000000000000000000001 -1", "2"},
      {"bcd_classify x:900000000000000000000000", "0"},
      {"bcd_classify x:A00000000000000000000000", "1"},
      {"bcd_classify x:800000000000000000000000", "5"},
      {"bcd_classify x:300000000000000000000000", "5"},
      {"bcd_classify x:500000000000000000000010", "2"},
      {"bcd_classify x:500000000000000000000060", "3"},
      {"bcd_classify x:E00000000000000000000050", "3"},
      {"bcd_classify x:F00000000000000000000300", "240"},
      {"bcd_classify 0", "4"},
      {"bcd_classify -12.5", "4"},
  };
  EXPECT_TOOL_CASES(cases);
}

TEST(bcd_records, SignumAndSign) {
  BcdWork x = work_of("-0.5");
  x.bytes[8] = 0x12;  // guard bytes stay as they are
  bcd_signum(&x);
  const uint8_t minus_one[12] = {0x01, 0, 0, 0, 0, 0, 0, 0, 0x12, 0, 0x00, 0x60};
  EXPECT_EQ(std::memcmp(x.bytes, minus_one, 12), 0);

  BcdWork z = work_of("0");
  bcd_signum(&z);
  EXPECT_EQ(bcd_is_zero(&z), 1);
  EXPECT_EQ(bcd_sign(&z), 1);
  EXPECT_EQ(bcd_sign(&x), 2);
  BcdWork p = work_of("7E-3");
  EXPECT_EQ(bcd_sign(&p), 4);
  EXPECT_EQ(bcd_is_zero(&p), 6);
  EXPECT_EQ(bcd_is_zero_number(&z), 1);
  z.bytes[0] = 0x80;  // undefined with a zero word is no zero number
  EXPECT_EQ(bcd_is_zero_number(&z), 2);
}

TEST(bcd_records, NegateKeepsZero) {
  // Negating swaps 0x1000 and 0x6000, a step of 0x5000. The word 0 marks zero and has to stay 0.
  uint8_t w[2] = {0x00, 0x10};
  bcd_negate(w);
  EXPECT_EQ(bcd_load_u16le(w), 0x6000);
  bcd_negate(w);
  EXPECT_EQ(bcd_load_u16le(w), 0x1000);
  uint8_t z[2] = {0, 0};
  bcd_negate(z);
  EXPECT_EQ(bcd_load_u16le(z), 0);
}

TEST(bcd_records, UnpackPackDropGuardsAndExtraDigits) {
  BcdWork w = work_of("1.23456789012345");
  w.bytes[8] = 0x99;
  w.bytes[9] = 0x99;
  BcdExt e;
  // Old bytes in e would show up in the text below if bcd_unpack left any digit unwritten.
  std::memset(e.bytes, 0xEE, 16);
  bcd_unpack(&w, &e);
  EXPECT_EQ(raw_of(e), "1.2345678901234500000000E0");
  e.bytes[9] = 0x77;  // digits 18-19, dropped by pack
  BcdWork back;
  bcd_pack(&e, &back);
  EXPECT_EQ(back.bytes[8], 0);
  EXPECT_EQ(back.bytes[9], 0);
  EXPECT_EQ(std::memcmp(back.bytes, w.bytes, 8), 0);
  EXPECT_EQ(bcd_exp_word(&back), 0x1000);
  // w still has 0x99 in its guard bytes, so equality here means that bcd_equal passes over them.
  EXPECT_EQ(bcd_equal(&back, &w), 1);
  BcdWork other = work_of("1.23456789012346");
  EXPECT_EQ(bcd_equal(&back, &other), 6);
}

TEST(bcd_records, InfinitiesAndClear) {
  BcdExt x = ext_of("1.2345678901234567890123E5");
  // The tag in the high nibble of byte 0 marks the infinity. Old digits may remain behind it, so
  // code has to look at the tag before it reads digits.
  bcd_set_minus_inf(&x);
  EXPECT_EQ(x.bytes[0], 0x40);
  EXPECT_EQ(x.bytes[4], 0x89);  // digits past byte 3 are untouched
  EXPECT_EQ(bcd_classify_ext(&x), kBcdClassMinusInf);
  bcd_set_plus_inf(&x);
  EXPECT_EQ(bcd_classify_ext(&x), kBcdClassPlusInf);
  bcd_clear_ext(&x);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(x.bytes[i], 0);
}
