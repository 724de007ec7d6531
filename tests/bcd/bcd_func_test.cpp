// Square root, integer parts and rounding, the digit tables and engines,
// exponentials, logarithms and powers.
#include <cstring>

#include "firmware/number/kernel/bcd_state.h"
#include "tests/bcd/bcd_test_util.h"

// The rounded (15-digit) half of a tool line's answer.
static std::string r15(const std::string& line) {
  std::string out = tool(line);
  size_t sp = out.find(' ');
  // An answer of one field has no space and comes back whole.
  return sp == std::string::npos ? out : out.substr(sp + 1);
}

struct R15Case {
  const char* line;
  const char* r15;
};
// Adding the command line to a failure shows which row broke. The last semicolon is left to the
// caller.
#define EXPECT_R15_CASES(table)                                    \
  for (const R15Case& c : table) EXPECT_EQ(r15(c.line), c.r15) << c.line

// A table entry as "u.ddd…" (units digit, 23 decimals).
static std::string entry_text(const uint8_t* rec) {
  std::string s;
  for (int i = 0; i < 24; ++i) {
    s += static_cast<char>('0' + bcd_nibble(rec, i));
    if (i == 0) s += '.';
  }
  return s;
}

TEST(bcd_func, DigitTables) {
  // Entry k is 10^k · log10(1 + 10^-k). The scaling keeps leading zeros out of the table:
  // log10(1.1) = 0.0413… is stored as 0.413….
  EXPECT_EQ(entry_text(bcd_log_table[0]), "0.30102999566398119521374");
  EXPECT_EQ(entry_text(bcd_log_table[1]), "0.41392685158225040750200");
  EXPECT_EQ(entry_text(bcd_log_table[2]), "0.43213737826425742751882");
  // From k = 23 on, the scaled logarithm agrees with its limit log10(e) in all 23 decimals, so
  // these entries are equal.
  for (int k = 23; k < 30; ++k) EXPECT_EQ(entry_text(bcd_log_table[k]), "0.43429448190325182765113") << k;
  for (int k = 30; k < 32; ++k) EXPECT_EQ(entry_text(bcd_log_table[k]), "0.00000000000000000000000") << k;
  // Entry k is 10^k · atan(10^-k) · 2/π, an angle as a fraction of a right angle: atan(1) gives
  // 0.5, and the entries approach 2/π = 0.6366….
  EXPECT_EQ(entry_text(bcd_atan_table[0]), "0.50000000000000000000000");
  EXPECT_EQ(entry_text(bcd_atan_table[1]), "0.63451034861107139029954");
  EXPECT_EQ(entry_text(bcd_atan_table[2]), "0.63659855298165102982380");
  EXPECT_EQ(entry_text(bcd_atan_table[23]), "0.63661977236758134307554");
}

// Digits the engines must produce exactly (23 digits, before rounding).
TEST(bcd_func, EngineRawValues) {
  // These rows pin the engines' own last digits, which may differ from the true ones: 2^10 comes
  // out as 1023.999… and reads 1024 after rounding. 10^0.5 and 10^2.5 share all 23 digits, as the
  // integer part of the power changes just the exponent.
  static const ToolCase cases[] = {
      {"bcd_log10 2", "3.0102999566398119521374E-1 3.01029995663981E-1"},
      {"bcd_exp 1", "2.7182818284590452353599E0 2.71828182845905E0"},
      {"bcd_pow10 0.5", "3.1622776601683793319979E0 3.16227766016838E0"},
      {"bcd_pow10 2.5", "3.1622776601683793319979E2 3.16227766016838E2"},
      {"bcd_pow10 -0.25", "5.6234132519034908039502E-1 5.62341325190349E-1"},
      {"bcd_log10_1p 1E-5", "4.3429231044531868554935E-6 4.34292310445319E-6"},
      {"bcd_pow 2 10", "1.0239999999999999999999E3 1.02400000000000E3"},
  };
  EXPECT_TOOL_CASES(cases);
  // The quoted -4.3429665339013793521480E-6 differs in the 23rd digit: the
  // engine gives the true value cut (…52148646…); the rounded value agrees.
  EXPECT_EQ(tool("bcd_log10_1p -1E-5"), "-4.3429665339013793521486E-6 -4.34296653390138E-6");
}

TEST(bcd_func, SquareRoot) {
  // The raw root is cut, not rounded: the root of 2 runs …80168872 and the raw value ends in
  // …8016. With an odd exponent the digits take in one power of ten: 1E-999 equals 10E-1000, so
  // its root is the root of 10 at exponent -500. For the largest number the cut leaves 9.99…E499,
  // and rounding to 15 digits then carries into E500.
  static const ToolCase cases[] = {
      {"bcd_sqrt 2", "1.4142135623730950488016E0 1.41421356237310E0"},
      {"bcd_sqrt 20", "4.4721359549995793928183E0 4.47213595499958E0"},
      {"bcd_sqrt 0.2", "4.4721359549995793928183E-1 4.47213595499958E-1"},
      {"bcd_sqrt 4", "2.0000000000000000000000E0 2.00000000000000E0"},
      {"bcd_sqrt 0.25", "5.0000000000000000000000E-1 5.00000000000000E-1"},
      {"bcd_sqrt 1.21", "1.1000000000000000000000E0 1.10000000000000E0"},
      {"bcd_sqrt 0.0001", "1.0000000000000000000000E-2 1.00000000000000E-2"},
      {"bcd_sqrt 1", "1.0000000000000000000000E0 1.00000000000000E0"},
      {"bcd_sqrt 1E999", "3.1622776601683793319988E499 3.16227766016838E499"},
      {"bcd_sqrt 1E-999", "3.1622776601683793319988E-500 3.16227766016838E-500"},
      {"bcd_sqrt 9.9999999999999999999999E999", "9.9999999999999999999999E499 1.00000000000000E500"},
      {"bcd_sqrt 0", "0 0"},
  };
  EXPECT_TOOL_CASES(cases);
}

TEST(bcd_func, IntegerParts) {
  // bcd_int cuts toward zero, bcd_intg goes down to the next lower integer and bcd_round_int
  // rounds halves away from zero: -12.75 gives -12, -13 and -13, and -2.5 rounds to -3. bcd_frac
  // keeps the sign, so -12 and -0.75 add up to the number again.
  static const R15Case cases[] = {
      {"bcd_int 12.75", "1.20000000000000E1"},
      {"bcd_int -12.75", "-1.20000000000000E1"},
      {"bcd_int 0.5", "0"},
      {"bcd_int 1E15", "1.00000000000000E15"},
      {"bcd_int 12345678901234.5", "1.23456789012340E13"},
      {"bcd_int 1.2345678901234567890123E22", "1.23456789012346E22"},
      {"bcd_frac 12.75", "7.50000000000000E-1"},
      {"bcd_frac -12.75", "-7.50000000000000E-1"},
      {"bcd_frac 1E-5", "1.00000000000000E-5"},
      {"bcd_frac 7", "0"},
      {"bcd_frac 1.23456789012345E14", "0"},
      {"bcd_intg -12.75", "-1.30000000000000E1"},
      {"bcd_intg -0.5", "-1.00000000000000E0"},
      {"bcd_intg -1E-5", "-1.00000000000000E0"},
      {"bcd_intg -7", "-7.00000000000000E0"},
      {"bcd_intg 0.5", "0"},
      {"bcd_round_int 12.75", "1.30000000000000E1"},
      {"bcd_round_int 0.5", "1.00000000000000E0"},
      {"bcd_round_int -0.5", "-1.00000000000000E0"},
      {"bcd_round_int 2.5", "3.00000000000000E0"},
      {"bcd_round_int -2.5", "-3.00000000000000E0"},
      {"bcd_round_int 12345678901234.5", "1.23456789012350E13"},
      {"bcd_round_int 0.49999999999999", "0"},
  };
  EXPECT_R15_CASES(cases);
}

TEST(bcd_func, RoundingToDigits) {
  // The count names the digit where rounding acts, so one digit fewer is kept: 1.2345 at 5 looks
  // at its fifth digit and becomes 1.235, and 1.23 at 1 becomes 0. bcd_round_up_digits raises the
  // kept part when that digit is not zero, but ignores what follows it: 1.2341 gives 1.235,
  // 1.23401 gives 1.234.
  static const R15Case cases[] = {
      {"bcd_round_digits 1.2345 5", "1.23500000000000E0"},
      {"bcd_round_digits 1.23449999 5", "1.23400000000000E0"},
      {"bcd_round_digits 9.9995 5", "1.00000000000000E1"},
      {"bcd_round_digits -2.5 2", "-3.00000000000000E0"},
      {"bcd_round_digits 9.99 1", "1.00000000000000E1"},
      {"bcd_round_digits 1.23 1", "0"},
      {"bcd_round_digits 1.23456789012345 16", "1.23456789012345E0"},
      {"bcd_round_up_digits 1.23 2", "2.00000000000000E0"},
      {"bcd_round_up_digits -5.555 2", "-6.00000000000000E0"},
      {"bcd_round_up_digits 1.23 1", "1.00000000000000E1"},
      {"bcd_round_up_digits 1.23401 5", "1.23400000000000E0"},
      {"bcd_round_up_digits 1.2341 5", "1.23500000000000E0"},
      {"bcd_tidy 1.99999999999991", "2.00000000000000E0"},
      {"bcd_tidy 1.9999999999999", "1.99999999999990E0"},
      {"bcd_tidy 1.00000000000009", "1.00000000000000E0"},
      {"bcd_tidy 1.0000000000001", "1.00000000000010E0"},
      {"bcd_tidy -2.99999999999995", "-3.00000000000000E0"},
      {"bcd_tidy 1.23456789019991", "1.23456789020000E0"},
      {"bcd_tidy 9.99999999999991E99", "1.00000000000000E100"},
  };
  // bcd_tidy acts on the end of the 15 digits. In 1.23456789019991 the 999 at digits 12 to 14
  // rounds up to 1.2345678902, and in 1.00000000000009 the zeros there let the final 9 go. With a
  // zero as fifteenth digit, 1.99999999999990 stays as it is.
  EXPECT_R15_CASES(cases);
  EXPECT_EQ(tool("bcd_round_digits 1 0"), "BADARG");
  EXPECT_EQ(tool("bcd_round_digits 1 17"), "BADARG");
}

TEST(bcd_func, ExponentsScalingAndIntegers) {
  // Scaling past exponent 999 gives an infinity with the number's sign, but falling below -999
  // gives a plain zero, even for a negative number.
  static const R15Case cases[] = {
      {"bcd_exponent_value 123.4", "2.00000000000000E0"},
      {"bcd_exponent_value -0.05", "-2.00000000000000E0"},
      {"bcd_exponent_value 1E-99", "-9.90000000000000E1"},
      {"bcd_exponent_value 3E102", "1.02000000000000E2"},
      {"bcd_exponent_value 9.99", "0"},
      {"bcd_exponent_value 5E-100", "-1.00000000000000E2"},
      {"bcd_scale10 1.5 3", "1.50000000000000E3"},
      {"bcd_scale10 1E998 5", "+INF"},
      {"bcd_scale10 1E-998 -5", "0"},
      {"bcd_scale10 -1E998 5", "-INF"},
      {"bcd_scale10 -1E-998 -5", "0"},
      {"bcd_scale10 -2.5 -3", "-2.50000000000000E-3"},
      {"bcd_scale10 1 -999", "1.00000000000000E-999"},
      {"bcd_scale10 1 -1000", "0"},
  };
  EXPECT_R15_CASES(cases);
  static const ToolCase ints[] = {
      {"bcd_to_int32 -2147483648", "-2147483648"},
      {"bcd_to_int32 2147483647", "2147483647"},
      {"bcd_to_int32 0", "0"},
      {"bcd_to_int16 -32768", "-32768"},
      {"bcd_to_int16 32767", "32767"},
      {"bcd_to_int16 -1", "-1"},
  };
  EXPECT_TOOL_CASES(ints);
}

TEST(bcd_func, IntegerAndExponentHelpers) {
  // The helper returns the size without the sign; 2147483648 fits an unsigned word but not an
  // int32_t.
  BcdExt x = ext_of("-2147483648");
  EXPECT_EQ(bcd_int_to_bin32(&x), 2147483648u);
  x = ext_of("32767");
  EXPECT_EQ(bcd_int_to_bin16(&x), 32767u);
  int odd;
  // The word is halved with its offset of 1000 still in it: 999, exponent -1, gives 499 and
  // remainder 1. The offset is halved too, so 500 has to be added to get an exponent word back.
  EXPECT_EQ(bcd_exp_halve(0x999, &odd), 0x499u);
  EXPECT_EQ(odd, 1);
  EXPECT_EQ(bcd_exp_halve(0x1000, &odd), 0x500u);
  EXPECT_EQ(odd, 0);
  BcdExt e;
  bcd_exp_to_integer(0x0001, &e);  // exponent -999
  EXPECT_EQ(raw_of(e), "-9.9900000000000000000000E2");
  bcd_exp_to_integer(0x1005, &e);
  EXPECT_EQ(raw_of(e), "5.0000000000000000000000E0");
  bcd_exp_to_integer(0x1000, &e);
  EXPECT_EQ(raw_of(e), "0");
  // out receives n - 1, and the return value tells whether a further factor remains: 7 leaves 6
  // and gives 1, while 1 gives 0.
  BcdExt n = ext_of("7"), out;
  EXPECT_EQ(bcd_factorial_step(&n, &out), 1);
  EXPECT_EQ(raw_of(out), "6.0000000000000000000000E0");
  n = ext_of("1");
  EXPECT_EQ(bcd_factorial_step(&n, &out), 0);
}

TEST(bcd_func, PowersOfTenAndExponentials) {
  // 10^999.9 is still a number, while 10^1000 is an infinity and 10^-1000 zero. 2302.6 lies just
  // above 1000 · ln 10, about 2302.585, so bcd_exp meets the same limits there. For 1.234E-300,
  // 10^x is 1 in all 23 digits and subtracting 1 from it would leave 0, so bcd_pow10_minus1 has to
  // reach x · ln 10 another way.
  static const R15Case cases[] = {
      {"bcd_pow10 0.5", "3.16227766016838E0"},
      {"bcd_pow10 2", "1.00000000000000E2"},
      {"bcd_pow10 -1", "1.00000000000000E-1"},
      {"bcd_pow10 -2", "1.00000000000000E-2"},
      {"bcd_pow10 10", "1.00000000000000E10"},
      {"bcd_pow10 -99", "1.00000000000000E-99"},
      {"bcd_pow10 999.9", "7.94328234724282E999"},
      {"bcd_pow10 1000", "+INF"},
      {"bcd_pow10 -1000", "0"},
      {"bcd_pow10 0", "1.00000000000000E0"},
      {"bcd_pow10 0.30102999566398", "1.99999999999999E0"},
      {"bcd_exp 1", "2.71828182845905E0"},
      {"bcd_exp 230.258509299405", "1.00000000000043E100"},
      {"bcd_exp -2302.6", "0"},
      {"bcd_exp 2302.6", "+INF"},
      {"bcd_pow10_minus1 1E-5", "2.30261160268807E-5"},
      {"bcd_pow10_minus1 -2", "-9.90000000000000E-1"},
      {"bcd_pow10_minus1 2", "9.90000000000000E1"},
      {"bcd_pow10_minus1 0", "0"},
      {"bcd_pow10_minus1 -1000", "-1.00000000000000E0"},
      {"bcd_pow10_minus1 1000", "+INF"},
      {"bcd_pow10_minus1 -1E-20", "-2.30258509299405E-20"},
      {"bcd_pow10_minus1 1.234E-300", "2.84139000475465E-300"},
      {"bcd_pow10_minus1 -1.234E-300", "-2.84139000475465E-300"},
  };
  EXPECT_R15_CASES(cases);
  // Integer powers of ten are exact in all 23 digits.
  EXPECT_EQ(tool("bcd_pow10 -99"), "1.0000000000000000000000E-99 1.00000000000000E-99");
}

TEST(bcd_func, Logarithms) {
  // The _1p calls take x and give the logarithm of 1 + x, so -1 yields -INF and 9 yields 1. For
  // 1E-300 the sum 1 + x does not fit in 23 digits, and the answer has to come from x itself: x ·
  // log10(e) = 4.34…E-301.
  static const R15Case cases[] = {
      {"bcd_log10 2", "3.01029995663981E-1"},
      {"bcd_log10 0.5", "-3.01029995663981E-1"},
      {"bcd_log10 1", "0"},
      {"bcd_log10 0", "-INF"},
      {"bcd_ln 2", "6.93147180559945E-1"},
      {"bcd_ln 10", "2.30258509299405E0"},
      {"bcd_ln 1E-5", "-1.15129254649702E1"},
      {"bcd_ln 0", "-INF"},
      {"bcd_log10_1p 1E-5", "4.34292310445319E-6"},
      {"bcd_log10_1p 2", "4.77121254719662E-1"},
      {"bcd_log10_1p 9", "1.00000000000000E0"},
      {"bcd_log10_1p 0", "0"},
      {"bcd_log10_1p -1", "-INF"},
      {"bcd_log10_1p -0.9", "-1.00000000000000E0"},
      {"bcd_log10_1p -0.0999", "-4.57092382988730E-2"},
      {"bcd_log10_1p 99", "2.00000000000000E0"},
      {"bcd_ln_1p 1E-5", "9.99995000033333E-6"},
      {"bcd_ln_1p -7.4260719191049206275E-18", "-7.42607191910492E-18"},
      {"bcd_log10_1p 1E-300", "4.34294481903252E-301"},
  };
  EXPECT_R15_CASES(cases);
  // Exact powers of ten have exact logarithms.
  EXPECT_EQ(tool("bcd_log10 1E-5"), "-5.0000000000000000000000E0 -5.00000000000000E0");
  EXPECT_EQ(tool("bcd_log10 10"), "1.0000000000000000000000E0 1.00000000000000E0");
  EXPECT_EQ(tool("bcd_log10 1E-999"), "-9.9900000000000000000000E2 -9.99000000000000E2");
}

// Within 1E-3 of 1 the logarithms keep every digit of x - 1 (the ratio
// taken to 23 decimals would leave the result its leading zeros fewer).
TEST(bcd_func, LogarithmsNearOne) {
  // ln(1 + d) is d - d²/2 + …, so d = 1E-14 gives 9.99999999999995E-15, the last digits coming
  // from the square term. A loss here would grow in a power: 1E14 times this logarithm is 1 -
  // 5E-15, which is why that result ends in 903 where e ends in 905.
  static const R15Case cases[] = {
      {"bcd_ln 1.00000000000001", "9.99999999999995E-15"},
      {"bcd_log10 1.00000000000001", "4.34294481903250E-15"},
      {"bcd_log10 0.99999999", "-4.34294484074724E-9"},
      {"bcd_log10 0.999", "-4.34511774017691E-4"},
      {"bcd_ln 1.0009999999999999999999", "9.99500333083533E-4"},
      {"bcd_pow 1.00000000000001 1E14", "2.71828182845903E0"},
      {"bcd_pow 0.9999999 -1E7", "2.71828196437315E0"},
      {"bcd_asinh 1E-5", "9.99999999983333E-6"},
      {"bcd_asinh -9.99E-4", "-9.98999833832908E-4"},
      {"bcd_atanh -1E-5", "-1.00000000003333E-5"},
      {"bcd_atanh 3E-8", "3.00000000000000E-8"},
  };
  EXPECT_R15_CASES(cases);
  // x = 1 stays an exact zero, and a 23-digit x just below 1 keeps its last digit.
  EXPECT_EQ(tool("bcd_log10 1"), "0 0");
  // This x is 1 - 1E-23, the nearest number below 1.
  EXPECT_EQ(tool("bcd_ln 9.9999999999999999999999E-1"), "-1.0000000000000000000000E-23 -1.00000000000000E-23");
}

TEST(bcd_func, Powers) {
  // A negative base needs an integer power, and an odd one makes the result negative: (-2)^3 = -8,
  // (-2)^2 = 4. The units digit of 1E23 lies beyond the 23 digits held, and the power counts as
  // even.
  static const R15Case cases[] = {
      {"bcd_pow 2 0.5", "1.41421356237310E0"},
      {"bcd_pow -2 3", "-8.00000000000000E0"},
      {"bcd_pow -2 2", "4.00000000000000E0"},
      {"bcd_pow -0.5 -3", "-8.00000000000000E0"},
      {"bcd_pow 10 -3", "1.00000000000000E-3"},
      {"bcd_pow 2 -1000", "9.33263618503219E-302"},
      {"bcd_pow -1 1E15", "1.00000000000000E0"},
      {"bcd_pow -1 1E23", "1.00000000000000E0"},
      {"bcd_pow -3 21", "-1.04603532030000E10"},
      {"bcd_pow 1.0000001 10000000", "2.71828169254497E0"},
      {"bcd_pow 10 1E5", "+INF"},
      {"bcd_pow 10 -1E5", "0"},
      {"bcd_pow -1 3", "-1.00000000000000E0"},
      {"bcd_pow 1 -7.5", "1.00000000000000E0"},
  };
  EXPECT_R15_CASES(cases);
  // A negative base with a fractional or tiny exponent is undefined.
  BcdExt x = ext_of("-2"), y = ext_of("2.5");
  // bcd_pow writes its result over x, so the outcome is read from x, and x has to be set to -2
  // again before the second call.
  bcd_pow(&x, &y);
  EXPECT_EQ(bcd_classify_ext(&x), kBcdClassUndefined);
  x = ext_of("-2");
  y = ext_of("0.5");
  bcd_pow(&x, &y);
  EXPECT_EQ(bcd_classify_ext(&x), kBcdClassUndefined);
}
