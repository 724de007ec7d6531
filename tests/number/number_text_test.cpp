// The 22-character number text, the decimal text reader and the text helpers.
#include <cstring>

#include "firmware/number/text/num_text.h"
#include "tests/number/num_test_util.h"

// Checks both directions between working records and text, and the small string helpers. Most
// cases are bcdtool lines whose replies show the text between bars or the twelve record bytes in
// hex. Buffer sizes and the reader's length limit can't be expressed in such lines, so those tests
// call the functions directly.
TEST(number_text, NumberText) {
  // The text is 22 characters long: sign, digit, point, 14 digits, E, sign and three exponent
  // digits. Words are padded with blanks to the same width. A record whose leading digit is zero
  // prints as zero whatever follows, and only the error record answers 3.
  const NumCase cases[] = {
      {"num_work_to_text 1", "0 |+1.00000000000000E+000|"},
      {"num_work_to_text -2.5E-10", "0 |-2.50000000000000E-010|"},
      {"num_work_to_text 9.99999999999999E99", "0 |+9.99999999999999E+099|"},
      {"num_work_to_text -1234.5", "0 |-1.23450000000000E+003|"},
      {"num_work_to_text 0.00012", "0 |+1.20000000000000E-004|"},
      {"num_work_to_text 1E500", "0 |+1.00000000000000E+500|"},
      {"num_work_to_text 0", "0 |+0.00000000000000E+000|"},
      {"num_work_to_text x:053300000000000000000000", "0 |+0.00000000000000E+000|"},
      {"num_work_to_text x:F00000000000000000001100", "3 |ERROR                 |"},
      {"num_work_to_text x:800000000000000000000000", "0 |UNDEF                 |"},
      {"num_work_to_text x:900000000000000000000000", "0 |TRUE                  |"},
      {"num_work_to_text x:A00000000000000000000000", "0 |FALSE                 |"},
      {"num_work_to_text x:400000000000000000000060", "0 |-INFINITY             |"},
      {"num_work_to_text x:400000000000000000000050", "0 |INFINITY              |"},
      {"num_work_to_text x:400000000000000000000010", "0 |INFINITY              |"},
  };
  expect_num_cases(cases);
}

TEST(number_text, ExactFormTexts) {
  // In the root forms a term takes four bytes: root, coefficient, divisor. 00 02 01 04 is thus 1 *
  // sqrt 2 / 4. The signs sit in the last two bytes: in B1 60 the 6 makes the first term negative
  // and the 1 leaves the second positive.
  const NumCase cases[] = {
      // 1/2 and -(3 + 1/4)
      {"num_work_to_text x:01A20000000000000000A210", "0 |+1a2             B    |"},
      {"num_work_to_text x:03A1A400000000000000A460", "0 |-3a1a4           B    |"},
      // (sqrt 6 - sqrt 2)/4, sqrt(2)/2 as loaded (H = 9), 2 - sqrt 3
      {"num_work_to_text x:00020104000601040000B160", "0 |-01r002s04+01r006s04 T|"},
      {"num_work_to_text x:00000001000201020000B109", "0 |+00r000s01+01r002s02 T|"},
      {"num_work_to_text x:00010201000301010000B610", "0 |+02r001s01-01r003s01 T|"},
      // pi, pi/180, 2pi
      {"num_work_to_text x:01000000000000000000C010", "0 |+1               P    |"},
      {"num_work_to_text x:01A18000000000000000C410", "0 |+1a180           P    |"},
      {"num_work_to_text x:02000000000000000000C060", "0 |-2               P    |"},
      {"num_work_kind x:01000000000000000000C010", "12"},
      {"num_work_kind 0.5", "4"},
      {"num_work_kind x:F00000000000000000001100", "240"},
      {"num_work_kind x:400000000000000000000060", "3"},
  };
  expect_num_cases(cases);
}

TEST(number_text, Reader) {
  // The last two bytes are a little-endian BCD word: the exponent plus 1000, plus 5000 for a
  // negative number. So -6.3 ends in 00 60, and E-3, whose mantissa defaults to 1, in 97 09.
  // Digits past the fifteenth are cut, not rounded, but still count in the exponent. Too large an
  // exponent is no error: 1E1000 wraps to the word 0000 and keeps its digits, while 1E-1000
  // becomes all zeros. A minus after the exponent digits still negates them.
  const NumCase cases[] = {
      {"num_parse_text 1E999", "01 00 00 00 00 00 00 00 00 00 99 19"},
      {"num_parse_text 1E-999", "01 00 00 00 00 00 00 00 00 00 01 00"},
      {"num_parse_text 1E-1000", "00 00 00 00 00 00 00 00 00 00 00 00"},
      {"num_parse_text 1E1000", "01 00 00 00 00 00 00 00 00 00 00 00"},
      {"num_parse_text -1E1000", "01 00 00 00 00 00 00 00 00 00 00 50"},
      {"num_parse_text 1E0999", "01 00 00 00 00 00 00 00 00 00 99 19"},
      {"num_parse_text 00012.50", "01 25 00 00 00 00 00 00 00 00 01 10"},
      {"num_parse_text  00012.50 ", "01 25 00 00 00 00 00 00 00 00 01 10"},
      {"num_parse_text -.5", "05 00 00 00 00 00 00 00 00 00 99 59"},
      {"num_parse_text  3 ", "03 00 00 00 00 00 00 00 00 00 00 10"},
      {"num_parse_text 1.23456789012345678", "01 23 45 67 89 01 23 45 00 00 00 10"},
      {"num_parse_text -6.3", "06 30 00 00 00 00 00 00 00 00 00 60"},
      {"num_parse_text 0.05", "05 00 00 00 00 00 00 00 00 00 98 09"},
      {"num_parse_text 1.5707963267949", "01 57 07 96 32 67 94 90 00 00 00 10"},
      {"num_parse_text 12345678901234567", "01 23 45 67 89 01 23 45 00 00 16 10"},
      {"num_parse_text E-3", "01 00 00 00 00 00 00 00 00 00 97 09"},
      {"num_parse_text E5", "01 00 00 00 00 00 00 00 00 00 05 10"},
      {"num_parse_text ", "00 00 00 00 00 00 00 00 00 00 00 00"},
      {"num_parse_text 0", "00 00 00 00 00 00 00 00 00 00 00 00"},
      {"num_parse_text -0", "00 00 00 00 00 00 00 00 00 00 00 00"},
      {"num_parse_text 9E998", "09 00 00 00 00 00 00 00 00 00 98 19"},
      {"num_parse_text 999E998", "09 99 00 00 00 00 00 00 00 00 00 00"},
      {"num_parse_text 0.1E-999", "00 00 00 00 00 00 00 00 00 00 00 00"},
      {"num_parse_text 2e+3\\x0A", "02 00 00 00 00 00 00 00 00 00 03 10"},
      {"num_parse_text 1E-0005", "01 00 00 00 00 00 00 00 00 00 95 09"},
      {"num_parse_text 1E5-", "01 00 00 00 00 00 00 00 00 00 95 09"},
      // the two-byte minus and plus
      {"num_parse_text \\xEC\\xEB2.5E\\xEC\\xEA3", "02 50 00 00 00 00 00 00 00 00 03 60"},
      {"num_parse_text 4E\\xEC\\xEB2", "04 00 00 00 00 00 00 00 00 00 98 09"},
      // a leading zero before the stop mark ends the text
      {"num_parse_text 0\\xE4\\x0412", "00 00 00 00 00 00 00 00 00 00 00 00"},
      {"num_parse_text -0\\xE4\\x0412", "00 00 00 00 00 00 00 00 00 00 00 50"},
      // a mantissa of zeros stays zero whatever its exponent
      {"num_parse_text 0E5", "00 00 00 00 00 00 00 00 00 00 00 00"},
      {"num_parse_text 0.00e-7", "00 00 00 00 00 00 00 00 00 00 00 00"},
      // a byte no rule knows ends the text; it never reaches a digit nibble
      {"num_parse_text 12x5", "01 20 00 00 00 00 00 00 00 00 01 10"},
      {"num_parse_text 7:5", "07 00 00 00 00 00 00 00 00 00 00 10"},
      {"num_parse_text 1\\xFF9", "01 00 00 00 00 00 00 00 00 00 00 10"},
      {"num_parse_text 3E1Z2", "03 00 00 00 00 00 00 00 00 00 01 10"},
      {"num_parse_text 12\\x0034", "01 20 00 00 00 00 00 00 00 00 01 10"},
  };
  expect_num_cases(cases);
}

// The length argument must end the text as a terminator would, even inside a two-byte mark.
TEST(number_text, ReaderStopsAtTheCallersLength) {
  BcdWork w;
  EXPECT_EQ(num_parse_text("12345", &w, 2), 1);
  BcdWork twelve;
  num_parse_text("12", &twelve);
  // Compares the whole record: a digit read past the limit would change the exponent word as well
  // as the digits.
  EXPECT_EQ(std::memcmp(w.bytes, twelve.bytes, 12), 0);
  num_parse_text("0\xE4", &w, 2);  // the stop mark cut by the length
  EXPECT_EQ(bcd_exp_word(&w), 0);
}

// The text needs 23 bytes, 22 characters and the terminator, so a buffer of exactly 22 is refused
// with 3.
TEST(number_text, TextNeedsItsBuffer) {
  BcdWork one = num_work_of("1");
  char small[22];
  // The fill shows up a partial write: the size has to be checked before the first byte is stored.
  std::memset(small, '#', sizeof small);
  EXPECT_EQ(num_work_to_text(&one, small, sizeof small), 3);
  for (char c : small) EXPECT_EQ(c, '#');
  char buf[23];
  EXPECT_EQ(num_work_to_text(&one, buf, sizeof buf), 0);
  EXPECT_EQ(buf[22], 0);
}

TEST(number_text, Helpers) {
  // The append line adds its first operand to the second, so 34 and 12 give 1234. Padding
  // lengthens but doesn't shorten: 1234 padded to 3 stays as it is. A negative integer answers 3
  // with an empty text.
  const NumCase cases[] = {
      {"num_text_from_int 0", "0 |0|"},
      {"num_text_from_int 2147483647", "0 |2147483647|"},
      {"num_text_from_int -1", "3 ||"},
      {"num_text_pad_zeros 7 3", "0 |007|"},
      {"num_text_pad_zeros 1234 3", "0 |1234|"},
      {"num_text_copy 12a5", "0 |12a5|"},
      {"num_text_append 34 12", "0 |1234|"},
  };
  expect_num_cases(cases);

  // Room for three characters and the terminator, so the next append fills it exactly.
  char buf[4] = "12";
  EXPECT_EQ(num_text_append("3", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "123");
  // A fourth character would need a fifth byte; the call answers 3 and the old text must survive.
  EXPECT_EQ(num_text_append("4", buf, sizeof buf), 3);
  EXPECT_STREQ(buf, "123");
  EXPECT_EQ(num_text_copy("1234", buf, sizeof buf), 3);
  EXPECT_EQ(num_text_pad_zeros("7", buf, sizeof buf, 4), 3);
  // Covers the two refused calls above: neither the copy nor the padding to 4 may have touched the
  // buffer.
  EXPECT_STREQ(buf, "123");
  EXPECT_EQ(num_text_from_int(12345, buf, sizeof buf), 3);
  // Three digits and the terminator fit exactly, so the limit itself is accepted.
  EXPECT_EQ(num_text_pad_zeros("7", buf, sizeof buf, 3), 0);
  EXPECT_STREQ(buf, "007");
}
