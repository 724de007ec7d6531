// The cores' checks on working values and the validators on stored reals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/tests/dist_checks.h"

#include "tests/statcalc/work_values.h"

namespace {

using Check = uint16_t (*)(const BcdWork*);

// Code 0 accepts, 16 refuses a value outside the range and 64 one that is not whole. The range
// comes first in nonneg_int: -1.5 fails both tests and gives 16, while 1.5 gives 64. Non-numbers
// get the check's own refusal, so UNDEF gives 16 in positive and TRUE gives 64 in integer.
TEST(DistWorkChecks, AcceptOrRefuseWithTheirCodes) {
  struct Case {
    Check check;
    const char* name;
    const char* value;
    uint16_t code;
  } cases[] = {
      {dist_w_check_positive, "positive", "0", 16},
      {dist_w_check_positive, "positive", "1E-99", 0},
      {dist_w_check_positive, "positive", "INF", 0},
      {dist_w_check_positive, "positive", "UNDEF", 16},
      {dist_w_check_integer, "integer", "-2", 0},
      {dist_w_check_integer, "integer", "2.5", 64},
      {dist_w_check_integer, "integer", "1E20", 0},
      {dist_w_check_integer, "integer", "TRUE", 64},
      {dist_w_check_nonneg_int, "nonneg_int", "-1", 16},
      {dist_w_check_nonneg_int, "nonneg_int", "-1.5", 16},
      {dist_w_check_nonneg_int, "nonneg_int", "1.5", 64},
      {dist_w_check_nonneg_int, "nonneg_int", "0", 0},
      {dist_w_check_positive_int, "positive_int", "0", 16},
      {dist_w_check_positive_int, "positive_int", "2.5", 64},
      {dist_w_check_positive_int, "positive_int", "3", 0},
      {dist_w_check_prob, "prob", "1", 0},
      {dist_w_check_prob, "prob", "0", 0},
      {dist_w_check_prob, "prob", "1.0000000000001", 16},
      {dist_w_check_prob, "prob", "-1E-99", 16},
      {dist_w_check_prob, "prob", "INF", 16},
      {dist_w_check_nonneg, "nonneg", "-1E-99", 16},
      {dist_w_check_nonneg, "nonneg", "0", 0},
      {dist_w_check_nonneg, "nonneg", "-INF", 16},
  };
  for (const Case& c : cases) {
    const BcdWork v = work(c.value);
    EXPECT_EQ(c.check(&v), c.code) << c.name << " " << c.value;
    // An error value passes through with its own code, whichever check meets it: ERR8 must give 8,
    // not 16 or 64.
    const BcdWork err = work("ERR8");
    EXPECT_EQ(c.check(&err), 8) << c.name;
  }
}

// Equal bounds are accepted, and only a lower bound above the upper gives 76. An error in either
// bound takes precedence over the comparison, as 1 with ERR17 shows by giving 17.
TEST(DistWorkChecks, BoundsReportLowerErrorFirst) {
  struct Case {
    const char *lower, *upper;
    uint16_t code;
  } cases[] = {{"2", "1", 76}, {"1", "1", 0}, {"-INF", "INF", 0}, {"ERR3", "ERR17", 3}, {"1", "ERR17", 17}};
  for (const Case& c : cases) {
    const BcdWork lo = work(c.lower), up = work(c.upper);
    EXPECT_EQ(dist_w_check_bounds(&lo, &up), c.code) << c.lower << " " << c.upper;
  }
}

// These two take a writable value and may replace it. The finite check turns either infinity into
// ERR15 and a non-number into ERR3, and returns the same code. The flush changes a positive value
// below 1E-99 to 0 and still returns 0, but leaves -5E-100 as it is.
TEST(DistWorkChecks, FiniteAndFlushRewriteInPlace) {
  struct Case {
    uint16_t (*check)(BcdWork*);
    const char* in;
    uint16_t code;
    const char* after;
  } cases[] = {
      {dist_w_check_finite, "INF", 15, "ERR15"}, {dist_w_check_finite, "-INF", 15, "ERR15"},
      {dist_w_check_finite, "UNDEF", 3, "ERR3"}, {dist_w_check_finite, "TRUE", 3, "ERR3"},
      {dist_w_check_finite, "2.5", 0, "2.5"},    {dist_w_check_finite, "ERR8", 8, "ERR8"},
      {dist_w_flush_tiny, "5E-100", 0, "0"},     {dist_w_flush_tiny, "-5E-100", 0, "-5E-100"},
      {dist_w_flush_tiny, "1E-99", 0, "1E-99"},  {dist_w_flush_tiny, "ERR8", 8, "ERR8"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each row, because the call may overwrite it.
    BcdWork v = work(c.in);
    EXPECT_EQ(c.check(&v), c.code) << c.in;
    const BcdWork expected = work(c.after);
    // The bytes are compared for accepted values too, which shows that 2.5 and 1E-99 come through
    // unchanged.
    EXPECT_EQ(std::memcmp(v.bytes, expected.bytes, 12), 0) << c.in;
  }
}

// These validators read stored reals instead of working values. A level may be 0 but not 1, while
// the unit interval includes 1. As above, the range is judged before wholeness: -2.5 gives 16 and
// 2.5 gives 64 in positive_int.
TEST(DistValidators, StoredArgumentsByTheirRanges) {
  using Validator = uint16_t (*)(const BcdReal*);
  struct Case {
    Validator check;
    const char* name;
    const char* value;
    uint16_t code;
  } cases[] = {
      {dist_check_level, "level", "1", 16},
      {dist_check_level, "level", "-0.1", 16},
      {dist_check_level, "level", "0", 0},
      {dist_check_level, "level", "0.95", 0},
      {dist_check_positive_int, "positive_int", "0", 16},
      {dist_check_positive_int, "positive_int", "2.5", 64},
      {dist_check_positive_int, "positive_int", "-2.5", 16},
      {dist_check_positive_int, "positive_int", "7", 0},
      {dist_check_nonneg_int, "nonneg_int", "0", 0},
      {dist_check_nonneg_int, "nonneg_int", "-1", 16},
      {dist_check_nonneg_int, "nonneg_int", "0.5", 64},
      {dist_check_unit_interval, "unit", "1", 0},
      {dist_check_unit_interval, "unit", "1.01", 16},
      {dist_check_positive, "positive", "0", 16},
      {dist_check_nonneg, "nonneg", "0", 0},
      {dist_check_nonneg, "nonneg", "-1E-99", 16},
  };
  for (const Case& c : cases) {
    const BcdReal v = num_real_from_text(c.value);
    EXPECT_EQ(c.check(&v), c.code) << c.name << " " << c.value;
    // A stored error is built by hand, with the marker 0xF0 and then code 3. Each validator must
    // return that 3 instead of its own refusal.
    BcdReal err{};
    err.bytes[0] = 0xF0;
    err.bytes[1] = 3;
    EXPECT_EQ(c.check(&err), 3) << c.name;
  }
  // a complex value cannot be compared: outside
  BcdReal complex = num_real_from_text("0.5");
  // The top bit of the first byte marks the value as complex. 0.5 itself lies inside the interval,
  // so the 16 comes from this bit alone.
  complex.bytes[0] |= 0x80;
  EXPECT_EQ(dist_check_unit_interval(&complex), 16);
}

}  // namespace
