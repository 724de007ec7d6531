// Stored reals: loading with and without exact forms, storing, error values.
#include <cstring>

#include "firmware/number/stored/bcd_real.h"
#include "tests/number/num_test_util.h"
#include "tools/bcdtool/bcdtool_num_ops.h"

TEST(number_stored, LoadAndStore) {
  const NumCase cases[] = {
      {"num_to_work 1", "01 00 00 00 00 00 00 00 00 00 00 10"},
      {"num_from_work 1", "10 01 00 00 00 00 00 00 00 00 00 00"},
      {"num_to_work -32768", "03 27 68 00 00 00 00 00 00 00 04 60"},
      {"num_to_work x:099500000000000000000000", "05 00 00 00 00 00 00 00 00 00 99 09"},
      {"num_to_work 1E-99", "01 00 00 00 00 00 00 00 00 00 01 09"},
      {"num_to_work x:109912345678901234000000", "09 12 34 56 78 90 12 34 00 00 09 10"},
      {"num_to_work x:099991455371120813000000", "09 91 45 53 71 12 08 13 00 00 99 09"},
      // exponent 100 and more: error 3; 9.99999999999999E99 unchanged
      {"num_from_work x:010000000000000000000011", "F0 03 00 00 00 00 00 00 00 00 00 00"},
      {"num_from_work 9.99999999999999E99", "19 99 99 99 99 99 99 99 99 00 00 00"},
      {"num_from_work -1.5E-99", "50 11 50 00 00 00 00 00 00 00 00 00"},
      // exponent -100 and below, and the negative zero: zero
      {"num_from_work x:010000000000000000000009", "00 00 00 00 00 00 00 00 00 00 00 00"},
      {"num_from_work x:010000000000000000005008", "00 00 00 00 00 00 00 00 00 00 00 00"},
      {"num_from_work x:000000000000000000000050", "00 00 00 00 00 00 00 00 00 00 00 00"},
      // undefined, true, false, +infinity, -infinity
      {"num_from_work x:800000000000000000000000", "F0 03 00 00 00 00 00 00 00 00 00 00"},
      {"num_from_work x:900000000000000000000000", "F0 03 00 00 00 00 00 00 00 00 00 00"},
      {"num_from_work x:A00000000000000000000000", "F0 03 00 00 00 00 00 00 00 00 00 00"},
      {"num_from_work x:400000000000000000000010", "F0 03 00 00 00 00 00 00 00 00 00 00"},
      {"num_from_work x:400000000000000000000060", "F0 03 00 00 00 00 00 00 00 00 00 00"},
      // errors keep their code's low byte
      {"num_from_work x:F00000000000000000002C01", "F0 2C 00 00 00 00 00 00 00 00 00 00"},
      {"num_to_work x:F00500000000000000000000", "F0 00 00 00 00 00 00 00 00 00 05 00"},
      {"num_to_work_exact x:F00500000000000000000000", "F0 00 00 00 00 00 00 00 00 00 05 00"},
      {"num_to_work x:F00000000000000000000000", "00 00 00 00 00 00 00 00 00 00 00 00"},
      {"num_to_work_exact x:F00000000000000000000000", "00 00 00 00 00 00 00 00 00 00 00 00"},
      // guard bytes are not stored
      {"num_from_work x:012300000000000099990010", "10 01 23 00 00 00 00 00 00 00 00 00"},
      // a stored value whose D1 is 0 loads as zero
      {"num_to_work x:100012000000000000000000", "00 00 00 00 00 00 00 00 00 00 00 00"},
  };
  expect_num_cases(cases);
}

TEST(number_stored, ExactFormsMoveUnchanged) {
  const NumCase cases[] = {
      // 1/2: kept by the exact loader and stored back byte for byte
      {"num_to_work_exact x:1A21A2000000000000000000", "01 A2 00 00 00 00 00 00 00 00 A2 10"},
      {"num_from_work x:01A20000000000000000A210", "1A 21 A2 00 00 00 00 00 00 00 00 00"},
      // sqrt(2)/2, a surd form with c0 = 0: H becomes 9 and stores back the same
      {"num_to_work_exact x:0B1000000100020102000000", "00 00 00 01 00 02 01 02 00 00 B1 09"},
      {"num_from_work x:00000001000201020000B109", "0B 10 00 00 01 00 02 01 02 00 00 00"},
      // a fraction with a zero D1 is still a fraction
      {"num_to_work_exact x:1A20A2000000000000000000", "00 A2 00 00 00 00 00 00 00 00 A2 10"},
  };
  expect_num_cases(cases);
}

TEST(number_stored, OddBytesMoveAsBytes) {
  // Digit nibbles above 9 and odd sign nibbles come from imported files; they
  // move as bytes and nothing reads past the record.
  const NumCase cases[] = {
      {"num_to_work_exact x:10FFEEDDCCBBAA9988776655", "0F EE DD CC BB AA 99 88 00 00 0F 10"},
      {"num_to_work_exact x:3123450000000000000000FF", "03 45 00 00 00 00 00 00 00 00 12 30"},
      {"num_to_work_exact x:5123450000000000000000FF", "03 45 00 00 00 00 00 00 00 00 12 59"},
      {"num_from_work x:01000000000000000000002F", "F0 03 00 00 00 00 00 00 00 00 00 00"},
  };
  expect_num_cases(cases);
}

TEST(number_stored, ErrorValues) {
  BcdWork x = num_work_of("2.5");
  EXPECT_EQ(num_work_error_code(&x), 0);
  EXPECT_EQ(num_work_set_error(&x, 300), 300);
  EXPECT_EQ(num_work_error_code(&x), 300);
  EXPECT_EQ(x.bytes[0], 0xF0);
  BcdReal r;
  num_from_work(&x, &r);
  EXPECT_EQ(r.bytes[0], 0xF0);
  EXPECT_EQ(r.bytes[1], 0x2C);
}

TEST(number_stored, ExactFormLoadsAsItsDecimal) {
  // The plain load turns an exact form into its decimal, never stray digits.
  BcdReal half = {{0x1A, 0x21, 0xA2, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  BcdWork w;
  std::memset(w.bytes, 0x55, sizeof w.bytes);
  num_to_work(&half, &w);
  EXPECT_EQ(num_tool_hex(w.bytes, 12), "05 00 00 00 00 00 00 00 00 00 99 09");
}
