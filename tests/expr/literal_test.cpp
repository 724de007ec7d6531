// Numeric literals: decimal reals and base-mode integers.
#include "tests/expr/expr_fixture.h"

TEST_F(ExprTest, DecimalLiterals) {
  const TextCase cases[] = {
      {".", "R 0"},
      {"000.000", "R 0"},
      {"0.05", "R 5E-2"},
      {"Exp5", "R 1E5"},
      {"2Exp", "E 2"},
      {"1Exp+5", "R 1E5"},
      {"1Exp-5", "R 1E-5"},
      {"1Exp--5", "R 1E5"},
      {"1Exp99", "R 1E99"},
      {"10Exp99", "E 3"},
      {"1Exp-99", "R 1E-99"},
      {"0.1Exp-99", "R 0"},
      {"1.2.3", "E 2"},
      {"1Exp123", "E 2"},                                 // a third exponent digit is no part of the literal
      {"12345678901234567890", "R 1.23456789012345E19"},  // truncated to 15 digits, all counted
      {"1.00000000000001", "R 1E0"},
      {"0Exp5", "R 0"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(eval(c.text).value, c.value) << c.text;
  // The largest numbers: the tidy's carry would take them to 1E100, so
  // they stay as read; the tidy goes on everywhere else.
  const TextCase largest[] = {
      {"9.99999999999999Exp99", "R 9.99999999999999E99"},
      {"9.99999999999991Exp99", "R 9.99999999999991E99"},
      {"9.99999999999995Exp99", "R 9.99999999999995E99"},
      {"(-)9.99999999999991Exp99", "R -9.99999999999991E99"},
      {"9.999999999999999999Exp99", "R 9.99999999999999E99"},
      {"999999999999999Exp85", "R 9.99999999999999E99"},
      {"9.99999999999999Exp98", "R 1E99"},
      {"100000000000001", "R 1E14"},
      {"864367.216589999", "R 8.6436721659E5"},
      {"1.99999999999991", "R 2E0"},
  };
  for (const TextCase& c : largest) EXPECT_EQ(eval(c.text).value, c.value) << c.text;
  // Zeros after the point alone below 1e-99 make 0 whatever follows.
  EXPECT_EQ(eval("0." + std::string(99, '0') + "1Exp5").value, "R 0");
  // 100 nines lie below 1E100 and read as the largest number; 101 do not.
  EXPECT_EQ(eval(std::string(100, '9')).value, "R 9.99999999999999E99");
  EXPECT_EQ(eval(std::string(101, '9')).value, "E 3");
}

TEST_F(ExprTest, IntegerLiteralsInBaseMode) {
  const std::string f8 = "&HF&HF&HF&HF&HF&HF&HF&HF", ones16(16, '1');
  struct Case {
    uint8_t base;
    std::string text;
    const char* value;
  } cases[] = {
      {9, "&d2147483647", "R 2.147483647E9"},
      {9, "&d2147483648", "E 16"},
      {15, "&h" + f8, "R -1E0"},
      {15, "&h" + f8 + "&HF", "E 16"},
      {15, "&o8", "E 16"},
      {15, "&o18", "E 2"},
      {15, "&o17", "R 1.5E1"},
      {1, "&b" + ones16, "R -1E0"},
      {1, "&b" + ones16 + "1", "E 16"},
      {1, "&d40000", "E 75"},
      {1, "12", "E 2"},
      {7, "&HA", "E 2"},
      {9, "1.5", "E 2"},
      {15, "&HA&HF", "R 1.75E2"},
      {9, "&hFZ", "E 2"},
  };
  for (const Case& c : cases) {
    g_setup_record[23] = c.base;
    EXPECT_EQ(eval(c.text).value, c.value) << int(c.base) << " " << c.text;
  }
  g_setup_record[23] = 0;
}
