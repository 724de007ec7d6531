/*
 * Builds one table of decimal constants on first use and gives the normal distribution's cores
 * their shared input check, result tidying and sign tests. The two checks forward to the common
 * distribution helpers, so a change there reaches these cores too. Callers receive the table by
 * const reference, and it stays valid until the program ends.
 */
#include <utility>

#include "firmware/statcalc/dist/normal/normal_consts.h"

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/dist_normal.h"
#include "firmware/statcalc/dist/dist_w_checks.h"

const NormalConsts& normal_consts() {
  static const NormalConsts k = [] {
    NormalConsts c;
    // The loop below fills just the fields paired with a text here, so a field added to the struct
    // needs its own row.
    const std::pair<BcdWork*, const char*> texts[] = {{&c.sqrt2, "1.41421356237310"},
                                                      {&c.sqrt_2pi, "2.50662827463100"},
                                                      {&c.two_over_sqrt_pi, "1.12837916709551"},
                                                      {&c.inv_sqrt_pi, "0.564189583547756"},
                                                      {&c.max, "9.99E99"},
                                                      {&c.neg_max, "-9.99E99"},
                                                      {&c.half_max, "4.995E99"},
                                                      {&c.half, "0.5"},
                                                      {&c.p07, "0.7"},
                                                      {&c.one, "1"},
                                                      {&c.two, "2"},
                                                      {&c.four, "4"},
                                                      {&c.sixteen, "16"},
                                                      {&c.e50, "1E50"}};
    for (const auto& [out, text] : texts) num_parse_text(text, out);
    return c;
  }();
  return k;
}

uint16_t normal_input_code(const BcdWork* x) { return dist_w_input(x); }

uint16_t normal_tidy(BcdWork* x) { return dist_w_tidy(x); }

bool normal_negative(const BcdWork* x) { return num_work_sign(x) == kNumCmpLess; }

// The sign is dropped from a copy of a, while b is compared as it stands and must not be negative.
// With a = -3 and b = 2, 3 is compared with 2 and the answer is true.
bool normal_abs_at_least(const BcdWork* a, const BcdWork* b) {
  BcdWork m = *a;
  num_work_abs(&m);
  return num_work_cmp_reg(&m, b) != kNumCmpLess;
}
