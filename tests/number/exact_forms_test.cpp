// Exact forms: packing, unpacking, pi forms and the plain values, through
// bcdtool lines.
#include "tests/number/num_test_util.h"

// Checks how exact values are stored and taken apart, and when they give way to decimals. Rows go
// from text to packed bytes, from packed bytes to working form, or between a value and its
// separate fields, so one row's output often serves as another's input. A value too large for its
// exact form becomes a decimal with no error, while a wrong kind of operand gives error 3. Setup
// byte 98 is shared state and matters in the pi table, where row order counts.
TEST(number_exact_forms, FractionPacking) {
  // Fields for the build command are sign, whole part, numerator and denominator. The fraction bar
  // counts as a character: 1234/56789 takes 4 + 1 + 5 = 10 and fits, while 12345/67891 takes 11
  // and becomes a decimal that keeps the sign.
  const NumCase cases[] = {
      {"num_from_work 1/2", "1A 21 A2 00 00 00 00 00 00 00 00 00"},
      {"num_to_work_exact x:1A21A2000000000000000000", "01 A2 00 00 00 00 00 00 00 00 A2 10"},
      {"num_from_work -1_1/4", "6A 41 A1 A4 00 00 00 00 00 00 00 00"},
      {"num_to_work_exact -1/3", "01 A3 00 00 00 00 00 00 00 00 A2 60"},
      // four digits over five fit ten characters (O = 9); five over five do not
      {"num_exact_frac_build 1 0 1234 56789", "0 1234/56789"},
      {"num_from_work 1234/56789", "1A 91 23 4A 56 78 90 00 00 00 00 00"},
      {"num_exact_frac_build 1 0 12345 67891", "0 1.81835589400657E-1"},
      {"num_exact_frac_build -1 0 12345 67891", "0 -1.81835589400657E-1"},
      // a zero numerator packs the whole part; a zero denominator is error 3
      {"num_exact_frac_build -1 7 0 5", "0 -7"},
      {"num_exact_frac_build 1 3 1 0", "3 ERR3"},
      {"num_from_work 3_1/4", "1A 43 A1 A4 00 00 00 00 00 00 00 00"},
      {"num_from_work 1/4", "1A 21 A4 00 00 00 00 00 00 00 00 00"},
      {"num_exact_frac_build 1 x:F00000000000000000001100 1 2", "17 ERR17"},
  };
  expect_num_cases(cases);
}

TEST(number_exact_forms, FractionUnpacking) {
  // num_exact_frac_split returns the sign on its own, while num_exact_frac_parts puts it on both
  // the whole part and the numerator. Splitting does not reduce, so 2/4 stays 2 over 4. On failure
  // the error sits in the whole-part field with 0 over 1 behind it. Raw operands must be one word
  // of twelve bytes; the BADARG rows have thirteen bytes or a space inside. In the row ending AF10
  // that is read, the 1, the separator and eight nines make up the ten characters.
  const NumCase cases[] = {
      {"num_exact_frac_split -1_1/4", "0 -1 1 1 4"},
      {"num_exact_frac_split 2/4", "0 1 0 2 4"},
      {"num_exact_frac_split -6", "0 -1 6 0 1"},
      {"num_exact_frac_split 0.5", "3 1 ERR3 0 1"},
      {"num_exact_frac_parts -1_1/4", "0 -1 -1 4"},
      // digits without a separator
      {"num_exact_frac_split x:01230000000000000000A210", "3 1 ERR3 0 1"},
      // a digit above 9 that is no separator ends its part; O beyond ten
      // characters reads ten
      {"num_exact_frac_split x:01AB2000000000000000A210", "0 1 0 1 0"},
      {"num_exact_frac_split x:01A9999999999999999900AF10", "BADARG"},
      {"num_exact_frac_split x:01A999999999999900 00AF10", "BADARG"},
      {"num_exact_frac_split x:01A99999999999990000AF10", "0 1 0 1 99999999"},
      // a zero denominator fails where it is first used
      {"num_work_to_plain x:01AB2000000000000000A210", "3 ERR3"},
      {"num_work_to_plain x:01A0000000000000000000A210", "BADARG"},
      {"num_work_to_plain x:01A00000000000000000A210", "3 ERR3"},
      {"num_work_to_plain x:01A00000000000000000A110", "3 ERR3"},
      {"num_exact_add x:01A00000000000000000A110 1/2", "3 ERR3"},
  };
  expect_num_cases(cases);
}

TEST(number_exact_forms, Surds) {
  // A term is coefficient, radicand, denominator, so S[-1,2,4;1,6,4] means (-√2 + √6) / 4, about
  // 0.2588. An absent term reads 0 0 1, and a radicand of 1 makes a term rational: 3 1 4 is 3/4.
  // The display order puts the positive term first and gives the common denominator once, at the
  // end.
  const NumCase cases[] = {
      {"num_from_work S[-1,2,4;1,6,4]", "6B 10 02 01 04 00 06 01 04 00 00 00"},
      {"num_exact_surd_split S[-1,2,4;1,6,4]", "0 -1 2 4 1 6 4"},
      // c0 = 0: stored with T = 0, loaded with H = 9, stored back unchanged
      {"num_to_work_exact S[0,0,1;1,2,2]", "00 00 00 01 00 02 01 02 00 00 B1 09"},
      {"num_from_work S[0,0,1;1,2,2]", "0B 10 00 00 01 00 02 01 02 00 00 00"},
      {"num_from_work x:00000001000201020000B109", "0B 10 00 00 01 00 02 01 02 00 00 00"},
      {"num_from_work S[2,1,1;-1,3,1]", "1B 60 01 02 01 00 03 01 01 00 00 00"},
      {"num_exact_surd_split x:00000001000201020000B109", "0 0 0 1 1 2 2"},
      // only a rational term left: a fraction or an integer
      {"num_exact_surd_build 0 0 1 3 1 4 0", "0 3/4"},
      {"num_exact_surd_build 0 0 1 8 1 4 0", "0 2"},
      {"num_exact_surd_build 0 0 1 0 0 1 0", "0 0"},
      // a radicand of 1000 or a coefficient of 100 gives the plain sum
      {"num_exact_surd_build 0 0 1 1 1000 1 0", "0 3.16227766016838E1"},
      {"num_exact_surd_build 100 2 1 1 3 1 0", "0 1.43153407044879E2"},
      {"num_exact_surd_from_frac -1_1/4", "0 0 0 1 -5 1 4"},
      {"num_exact_surd_split 0.5", "3 ERR3 0 1 0 0 1"},
      {"num_exact_surd_display S[-1,2,4;1,6,4]", "0 1 6 -1 2 4"},
      {"num_exact_surd_display S[2,1,1;-1,3,1]", "0 2 1 -1 3 1"},
      {"num_work_to_plain S[-1,2,4;1,6,4]", "0 2.5881904510252E-1"},
      {"num_exact_term_fits 99 999 99", "1"},
      {"num_exact_term_fits 1E15 2 1", "0"},
  };
  expect_num_cases(cases);
}

TEST(number_exact_forms, PiForms) {
  // The coefficient limits are tested from both sides: 999999 and 1/999 keep the pi form, 1000000
  // and 1/1000 become decimals. A coefficient of 0 can be read back from a plain 0, but a plain 5
  // is error 3. num_exact_to_plain_sp turns pi forms into decimals and leaves fractions alone. The
  // exit hook clears byte 98 itself, as the last row confirms, so this table needs no closing
  // setup row.
  const NumCase cases[] = {
      {"num_exact_pi_build 999999", "0 P999999"},
      {"num_exact_pi_build 1000000", "0 3.1415926535898E6"},
      {"num_exact_pi_build 1/999", "0 P1/999"},
      {"num_exact_pi_build 1/1000", "0 3.1415926535898E-3"},
      {"num_exact_pi_build -1_1/2", "0 -P1_1/2"},
      {"num_exact_pi_build 0.5", "0 1.5707963267949E0"},
      {"num_exact_pi_build x:F00000000000000000001100", "17 ERR17"},
      {"num_from_work P1", "1C 01 00 00 00 00 00 00 00 00 00 00"},
      {"num_from_work P1/180", "1C 41 A1 80 00 00 00 00 00 00 00 00"},
      {"num_exact_pi_coef P1/6", "0 1/6"},
      {"num_exact_pi_coef -P2", "0 -2"},
      {"num_exact_pi_coef 0", "0 0"},
      {"num_exact_pi_coef 5", "3 ERR3"},
      {"num_exact_to_plain_sp P1/6", "0 5.23598775598301E-1"},
      {"num_exact_to_plain_sp 1/6", "0 1/6"},
      {"num_work_kind P2", "12"},
      {"num_work_kind 0.5", "4"},
      {"num_work_kind x:F00000000000000000000300", "240"},
      {"num_work_set_pi", "0 3.1415926535898E0"},
      {"setup 98 1", "setup 98 1"},
      {"num_work_set_pi", "0 P1"},
      {"num_exact_exit_hook", "setup 98 0"},
      {"num_work_set_pi", "0 3.1415926535898E0"},
  };
  expect_num_cases(cases);
}

TEST(number_exact_forms, PlainValuesAndTests) {
  // The tests look at the stored form, not the value: 1/1 is not an integer here. An error operand
  // stays an error even when a separator digit appears among its bytes. Converting one returns
  // status 0 and carries the stored error along, unlike a conversion that fails by itself, which
  // answers "3 ERR3".
  const NumCase cases[] = {
      {"num_work_to_plain 0.5", "0 5E-1"},
      {"num_work_to_plain x:F00000000000000000000300", "0 ERR3"},
      {"num_work_to_plain -1_1/4", "0 -1.25E0"},
      {"num_work_is_integer 1/1", "0"},
      {"num_work_is_integer -4", "1"},
      {"num_work_is_integer 4.5", "0"},
      {"num_work_is_fraction_form 1/3", "1"},
      {"num_work_is_fraction_form x:F00000000000000000A00300", "0"},
      {"num_work_is_surd_form S[1,2,1;1,3,1]", "1"},
      {"num_work_is_pi_form P2", "1"},
      {"num_work_error_code2 x:F00000000000000000004000", "64"},
      {"num_work_error_code2 1/3", "0"},
  };
  expect_num_cases(cases);
}
