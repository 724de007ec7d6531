// Results too small to keep: counted, and kept at 1E-99's exponent on ask.
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_underflow.h"
#include "firmware/number/work/num_work.h"
#include "tests/number/num_test_util.h"

namespace {
struct Lost {
  const char* what;
  uint16_t (*run)(BcdWork* a, const BcdWork* b);
  const char *a, *b;
  bool lost;
  const char* kept;  // the stored result with keeping on
};

// Leaves the operand as it is, so stored_text then tests the conversion to the stored form alone.
uint16_t store(BcdWork*, const BcdWork*) { return 0; }
// Gives a one-operand function the two-operand signature that the table's run pointer needs.
uint16_t work_exp(BcdWork* a, const BcdWork*) { return num_work_exp(a); }
uint16_t work_pow10(BcdWork* a, const BcdWork*) { return num_work_pow10(a); }

// Takes the result through the stored form and back before printing, so a loss can happen in the
// operation or in num_from_work.
std::string stored_text(uint16_t (*run)(BcdWork*, const BcdWork*), const char* a, const char* b) {
  BcdWork x = num_work_of(a), y = num_work_of(b);
  run(&x, &y);
  BcdReal r;
  num_from_work(&x, &r);
  num_to_work(&r, &x);
  BcdExt e;
  bcd_unpack(&x, &e);
  return bcdtool_format_ext(&e, 15);
}
}  // namespace

TEST(number_underflow, LostResultsCountAndKeepTheirDigitsAndSign) {
  const Lost cases[] = {
      {"below the stored range", store, "5.15E-131", "0", true, "5.15E-99"},
      {"negative", store, "-1.5E-100", "0", true, "-1.5E-99"},
      {"the stored range's lowest", store, "1E-99", "0", false, "1E-99"},
      {"an exact 0", num_work_sub, "1", "1", false, "0"},
      {"a product", num_work_mul, "3E-60", "-2E-60", true, "-6E-99"},
      {"e^-3000, below the working range", work_exp, "-3000", "0", true, "1E-99"},
      {"10^-2000", work_pow10, "-2000", "0", true, "1E-99"},
      {"0.5^5000", num_work_pow, "0.5", "5000", true, "1E-99"},
      {"-0.5^5001", num_work_pow, "-0.5", "5001", true, "-1E-99"},
  };
  for (const Lost& c : cases) {
    const uint32_t before = num_underflow_count();
    const std::string plain = stored_text(c.run, c.a, c.b);
    // Checks that the count moved, not by how much.
    EXPECT_EQ(num_underflow_count() != before, c.lost) << c.what;
    // The expected text goes through the same conversions, so both sides are formatted alike. A
    // lost result must read 0 while keeping is off.
    EXPECT_EQ(plain, stored_text(store, c.lost ? "0" : c.kept, "0")) << c.what;
    num_underflow_keep(true);
    const std::string kept = stored_text(c.run, c.a, c.b);
    // Keeping is a global setting and must be off again before the next case takes its plain
    // result.
    num_underflow_keep(false);
    EXPECT_EQ(kept, stored_text(store, c.kept, "0")) << c.what;
  }
}
