// Decimal to fraction, reduction, the improper form and Simp, through
// bcdtool lines.
#include "tests/number/num_test_util.h"

// Runs tables of bcdtool lines in order and compares whole replies, so status number, spacing and
// number format all count. The first three tests set no state. Simp does: setup 96 is switched on
// after its first case and put back to 0 by its last line, so its rows can't be reordered.
TEST(number_fraction, Search) {
  // After a leading 1 come whole part, numerator and denominator, with the sign on both parts:
  // -1.25 gives -1, -1 and 4. A bare 0 comes with no triple.
  const NumCase cases[] = {
      {"num_frac_search 0.75 0", "1 0 3 4"},
      {"num_frac_search -1.25 0", "1 -1 -1 4"},
      {"num_frac_search 5 0", "1 5 0 1"},
      {"num_frac_search 1E-15 0", "0"},
      {"num_frac_search -2/3 0", "1 0 -2 3"},
      {"num_frac_search P1 0", "0"},
      {"num_frac_search x:F00000000000000000000300 0", "0"},
      {"num_frac_search 3.14159 0.01", "1 3.1E0 0 1"},
      // a tolerance above 1E-7 only rounds: to 3 digits here
      {"num_frac_search 0.3334 0.001", "1 3.33E-1 0 1"},
  };
  expect_num_cases(cases);
}

TEST(number_fraction, ToFraction) {
  // Length decides some cases: 123/100000 and 123456_1/2 take 10 characters with their separators
  // and convert, while 123/1000000 and 1234567_1/2 would take 11 and stay decimals. An operand
  // that is already a fraction passes unreduced, as 2/4 shows.
  const NumCase cases[] = {
      {"num_exact_to_fraction 0.75 0", "0 3/4"},
      {"num_exact_to_fraction 0.4 0", "0 2/5"},
      {"num_exact_to_fraction 0.333333333333333 0", "0 1/3"},
      {"num_exact_to_fraction -1.25 0", "0 -1_1/4"},
      {"num_exact_to_fraction 2.00000000000001 0", "0 2"},
      {"num_exact_to_fraction 2.99999999999999 0", "0 3"},
      {"num_exact_to_fraction 3.14159265358979 0", "0 3.14159265358979E0"},
      {"num_exact_to_fraction 1234567.5 0", "0 1.2345675E6"},
      {"num_exact_to_fraction 123456.5 0", "0 123456_1/2"},
      {"num_exact_to_fraction 3.14159 0.01", "0 3.1E0"},
      {"num_exact_to_fraction 7 0", "0 7"},
      {"num_exact_to_fraction 2/4 0", "0 2/4"},
      {"num_exact_to_fraction S[1,2,1;1,3,1] 0", "0 S[1,2,1;1,3,1]"},
      {"num_exact_to_fraction P1/2 0", "0 P1/2"},
      {"num_exact_to_fraction x:F00000000000000000001100 0", "17 ERR17"},
      // 123/1000000 needs more digits than the budget
      {"num_exact_to_fraction 0.000123 0", "0 1.23E-4"},
      {"num_exact_to_fraction 0.00123 0", "0 123/100000"},
  };
  expect_num_cases(cases);
}

TEST(number_fraction, Reshaping) {
  // 5/4 counts as reducible although 5 and 4 share no factor, because it is improper. 999_1/9999
  // would become 9989002/9999, too long to keep, so a decimal comes back.
  const NumCase cases[] = {
      {"num_exact_frac_is_reducible 2/4", "1"},
      {"num_exact_frac_is_reducible 1/2", "0"},
      {"num_exact_frac_is_reducible 0.5", "0"},
      {"num_exact_frac_is_reducible 5/4", "1"},
      {"num_work_reduce_fraction 6/4", "0 1_1/2"},
      {"num_work_reduce_fraction -2/4", "0 -1/2"},
      {"num_work_reduce_fraction 0.5", "0 5E-1"},
      {"num_exact_frac_to_improper -1_1/4", "0 -5/4"},
      {"num_exact_frac_to_improper 999_1/9999", "0 9.99000100010001E2"},
      {"num_exact_frac_to_improper 7", "0 7"},
      // Manual simplification's adjustment keeps the terms unreduced.
      {"num_work_fraction_adjust 2/4", "0 2/4"},
      {"num_work_fraction_adjust -1_2/4", "0 -1_2/4"},
      {"num_work_fraction_adjust 0.5", "0 5E-1"},
  };
  expect_num_cases(cases);
}

TEST(number_fraction, Simp) {
  // Factor 0 lets the routine pick the smallest common prime: 6/12 is divided by 2, then 3/6 by 3.
  // A given factor may be composite (6), but one that doesn't divide both terms answers 49. flag=1
  // marks a result with nothing left to cancel, and a whole part stays out of it: 1_35/70 becomes
  // 1_7/14.
  const NumCase cases[] = {
      // with automatic simplification Simp does nothing
      {"num_exact_simp 0 6/12", "0 6/12 n=0 flag=0"},
      {"setup 96 1", "setup 96 1"},
      {"num_exact_simp 0 6/12", "0 3/6 n=2 flag=0"},
      {"num_exact_simp 0 3/6", "0 1/2 n=3 flag=1"},
      {"num_exact_simp 0 1/2", "0 1/2 n=1 flag=1"},
      {"num_exact_simp 5 6/12", "49 ERR49 n=0 flag=0"},
      {"num_exact_simp 6 6/12", "0 1/2 n=6 flag=1"},
      {"num_exact_simp 1 6/12", "0 6/12 n=1 flag=0"},
      {"num_exact_simp 0 0.5", "62 ERR62 n=0 flag=0"},
      {"num_exact_simp 2.5 6/12", "64 ERR64 n=0 flag=0"},
      {"num_exact_simp -2 6/12", "16 ERR16 n=0 flag=0"},
      {"num_exact_simp 10000 6/12", "16 ERR16 n=0 flag=0"},
      {"num_exact_simp 0 25/50", "0 5/10 n=5 flag=0"},
      {"num_exact_simp 0 37/74", "0 1/2 n=37 flag=1"},
      {"num_exact_simp 0 35/71", "0 35/71 n=1 flag=1"},
      {"num_exact_simp 0 1_35/70", "0 1_7/14 n=5 flag=0"},
      {"num_exact_frac_divide_by 3 1 0 6 9", "0 1 0 2 3 flag=1"},
      {"num_exact_frac_divide_by 4 1 0 6 9", "49 1 0 6 9 flag=0"},
      {"setup 96 0", "setup 96 0"},
  };
  expect_num_cases(cases);
}
