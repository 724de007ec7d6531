// The digit machinery: word conversions, accumulators and normalisation.
#include <cstring>

#include "firmware/number/kernel/bcd_state.h"
#include "tests/bcd/bcd_test_util.h"

// Checks the arithmetic beneath the kernel's operations: 32-bit words of eight BCD digits,
// 24-digit accumulators made of three such words, and the normalising of result records.
// Accumulators are filled and read back through big-endian bytes, so the expected words read left
// to right as digits 0 to 23. Some calls also leave an answer in the shared g_bcd, which has to be
// read before a later call changes it.
static BcdAcc acc_of(uint32_t w0, uint32_t w1, uint32_t w2) {
  uint8_t d[12];
  bcd_store_u32be(d, w0);
  bcd_store_u32be(d + 4, w1);
  bcd_store_u32be(d + 8, w2);
  BcdAcc a;
  bcd_acc_load(&a, d);
  return a;
}

static void expect_acc(const BcdAcc& a, uint32_t w0, uint32_t w1, uint32_t w2) {
  uint8_t d[12];
  bcd_acc_store(&a, d);
  EXPECT_EQ(bcd_load_u32be(d), w0);
  EXPECT_EQ(bcd_load_u32be(d + 4), w1);
  EXPECT_EQ(bcd_load_u32be(d + 8), w2);
}

TEST(bcd_digits, WordConversions) {
  EXPECT_EQ(bcd_word_to_bin(0x12345678), 12345678u);
  EXPECT_EQ(bcd_word_to_bin(0xC000), 12000u);  // nibbles above 9 count at their value
  EXPECT_EQ(bcd_word_to_bin(0xFFFFFFFF), 166666665u);
  EXPECT_EQ(bcd_word_from_bin(99999999), 0x99999999u);
  EXPECT_EQ(bcd_word_from_bin(1020), 0x1020u);
  EXPECT_EQ(bcd_bcd_to_bin(0x32767), 32767u);
  EXPECT_EQ(bcd_bin_to_bcd(7), 7u);
  EXPECT_EQ(bcd_bin_to_bcd(99999), 0x99999u);
}

TEST(bcd_digits, WordAddSubCarries) {
  uint32_t f = 1;
  EXPECT_EQ(bcd_word_addsub(0x99999999, 0x1, &f), 0u);
  EXPECT_EQ(g_bcd.carry, 1u);
  EXPECT_TRUE(f & 0x1000);
  // g_bcd.carry is still 1 from the addition above, so the sum is 5 + 5 + 1 = 11.
  f = 3;  // add with the carry brought in
  EXPECT_EQ(bcd_word_addsub(0x5, 0x5, &f), 0x11u);
  EXPECT_EQ(g_bcd.carry, 0u);
  f = 0;
  EXPECT_EQ(bcd_word_addsub(0x1000, 0x1001, &f), 0x99999999u);  // borrow
  EXPECT_EQ(g_bcd.carry, 1u);
  f = 4;  // subtract one more; bit 1 is ignored
  g_bcd.carry = 1;
  EXPECT_EQ(bcd_word_addsub(0x2000, 0x999, &f), 0x1000u);
}

TEST(bcd_digits, AccumulatorCarryAndShifts) {
  BcdAcc a = acc_of(0, 0, 0x99999999);
  BcdAcc one = acc_of(0, 0, 1);
  bcd_acc_add(&a, &one);
  expect_acc(a, 0, 1, 0);  // the low word carried into the middle word

  // Shift counts are in decimal digits. Right by 9 keeps the first fifteen digits,
  // 012345678901234, behind nine zeros; left by 9 drops 012345678 and fills the end with zeros.
  // Counts 3, 9 and 17 span no, one and two whole words.
  BcdAcc full = acc_of(0x01234567, 0x89012345, 0x67890123);
  BcdAcc s = full;
  bcd_acc_shr(&s, 25);
  EXPECT_TRUE(bcd_acc_is_zero(&s));
  s = full;
  bcd_acc_shr(&s, 24);
  EXPECT_TRUE(bcd_acc_is_zero(&s));
  s = full;
  bcd_acc_shr(&s, 22);
  expect_acc(s, 0, 0, 1);
  s = full;
  bcd_acc_shr(&s, 9);
  expect_acc(s, 0, 0x00123456, 0x78901234);
  s = full;
  bcd_acc_shl(&s, 9);
  expect_acc(s, 0x90123456, 0x78901230, 0x00000000);
  s = full;
  bcd_acc_shl(&s, 3);
  expect_acc(s, 0x34567890, 0x12345678, 0x90123000);
  s = full;
  bcd_acc_shl(&s, 17);
  expect_acc(s, 0x78901230, 0, 0);
  s = full;
  bcd_acc_shl(&s, 24);
  EXPECT_TRUE(bcd_acc_is_zero(&s));

  BcdAcc b = acc_of(0, 0, 2);
  BcdAcc c = one;
  bcd_acc_sub(&c, &b);  // wraps modulo 10^24 and reports the borrow
  expect_acc(c, 0x99999999, 0x99999999, 0x99999999);
  EXPECT_EQ(g_bcd.carry, 1u);
  EXPECT_TRUE(bcd_acc_ge(&b, &one));
  EXPECT_FALSE(bcd_acc_ge(&one, &b));
  // Digit 0 is the carry place and is not counted: full starts with 01 and gives 0, while
  // 0x00012300 has three zeros and gives 2.
  EXPECT_EQ(bcd_acc_leading_zeros(&full), 0);
  BcdAcc two = acc_of(0x00012300, 0, 0);
  EXPECT_EQ(bcd_acc_leading_zeros(&two), 2);
  EXPECT_EQ(bcd_acc_leading_zeros(&one), 22);
}

// Builds a record without normalising it. The exponent word is BCD with 1000 added to the
// exponent, and 5000 more for a negative number: 0x1005 is exponent 5, 0x6999 a negative number at
// exponent 999.
static BcdExt ext_raw(uint32_t w0, uint32_t w1, uint32_t w2, uint16_t word) {
  BcdExt x;
  std::memset(x.bytes, 0, 16);
  bcd_set_digit_word(&x, 0, w0);
  bcd_set_digit_word(&x, 1, w1);
  bcd_set_digit_word(&x, 2, w2);
  bcd_set_exp_word(&x, word);
  return x;
}

TEST(bcd_digits, NormalizeEdges) {
  BcdExt x = ext_raw(0x12000000, 0, 0, 0x1999);  // carry into digit 0 at exponent 999
  bcd_normalize(&x);
  EXPECT_EQ(raw_of(x), "+INF");
  x = ext_raw(0x12000000, 0, 0, 0x6999);
  bcd_normalize(&x);
  EXPECT_EQ(raw_of(x), "-INF");
  x = ext_raw(0x12000000, 0, 0, 0x1005);
  bcd_normalize(&x);
  EXPECT_EQ(raw_of(x), "1.2000000000000000000000E6");
  x = ext_raw(0x00012300, 0, 0, 0x0001);  // exponent -999, two leading zeros
  bcd_normalize(&x);
  EXPECT_EQ(raw_of(x), "0");
  EXPECT_EQ(bcd_exp_word(&x), 0);
  x = ext_raw(0x00012300, 0, 0, 0x5002);  // negative, falls to exactly -1000
  bcd_normalize(&x);
  EXPECT_EQ(raw_of(x), "0");
  // 0x5003 is exponent -997; two leading zeros bring it to -999, the lowest exponent that still
  // holds a number.
  x = ext_raw(0x00012300, 0, 0, 0x5003);
  bcd_normalize(&x);
  EXPECT_EQ(raw_of(x), "-1.2300000000000000000000E-999");
  // The single digit stands 22 places after the units place, so the exponent becomes 30 - 22 = 8.
  x = ext_raw(0x00000000, 0x00000000, 0x00000001, 0x1030);
  bcd_normalize(&x);
  EXPECT_EQ(raw_of(x), "1.0000000000000000000000E8");
}

TEST(bcd_digits, ZeroCanonAndHelpers) {
  BcdExt x = ext_raw(0x01234567, 0, 0, 0x5000);  // word 0x5000 with digits is zero
  EXPECT_EQ(bcd_zero_canon(&x), 0);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(x.bytes[i], 0);
  x = ext_raw(0, 0, 0, 0x1005);  // no digits is zero too
  EXPECT_EQ(bcd_zero_canon(&x), 0);
  x = ext_raw(0x01000000, 0, 0, 0x1000);
  EXPECT_EQ(bcd_zero_canon(&x), 1);

  BcdExt a = ext_of("-5"), b = ext_of("3");
  bcd_sign_differ(&a, &b);
  EXPECT_EQ(g_bcd.sign_flag, 5u);
  EXPECT_EQ(bcd_exp_compare(&a, &b), 0);
  EXPECT_EQ(bcd_mantissa_compare(&a, &b), 1);
  const BcdExt* first = &b;
  const BcdExt* second = &a;
  // Swaps the two pointers, not the records, and ignores signs, so -5 comes before 3.
  bcd_order_by_magnitude(&first, &second);
  EXPECT_EQ(first, &a);
  BcdExt big = ext_of("-1E30"), small = ext_of("1E5");
  bcd_sign_differ(&big, &small);
  EXPECT_EQ(bcd_exp_difference(&big, &small), 0x25u);
  EXPECT_EQ(bcd_exp_compare(&big, &small), 1);

  // Digits 14 to 23 still hold 9912345678, yet they are cleared too, because nothing is left in
  // the first fourteen.
  BcdExt c = ext_raw(0, 0x00000099, 0x12345678, 0x1000);  // digits 0-13 zero
  bcd_cancel_small(&c);
  EXPECT_EQ(bcd_digit_word(&c, 1), 0u);
  EXPECT_EQ(bcd_digit_word(&c, 2), 0u);
  c = ext_raw(0, 0x00100099, 0x12345678, 0x1000);  // digit 13 set
  bcd_cancel_small(&c);
  EXPECT_EQ(bcd_digit_word(&c, 2), 0x12345678u);
}
