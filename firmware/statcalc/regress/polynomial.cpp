// Least-squares polynomials of degree 1 to 4. The line is the linear core;
// the quadratic, cubic and quartic are solved on centred and scaled data in
// 23 digits (polynomial_fine.h).
#include "firmware/number/stored/num_stored.h"
#include "firmware/statcalc/regress/polynomial_fine.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/reg_shared.h"
#include "firmware/statcalc/regress/regress.h"

namespace {

using reg::add;
using reg::sub;

// When the core fails, the slot is passed on as the core left it; otherwise its results are
// trimmed in place.
int line(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot) {
  if (!reg_linear_core(x, y, freq, slot)) return 0;
  BcdReal* e = reg_list_elements(slot);
  for (uint32_t k = 0; k < kRegResultCount; ++k) e[k] = reg::fx(reg::kFnTrim, e[k]);
  return 1;
}

}  // namespace

int reg_polynomial(const ListRef* x, const ListRef* y, const ListRef* freq, int degree, ListRef* slot) {
  reg_arm_break();
  if (uint16_t e = reg_check_lists(x, y, freq)) return reg_fail(slot, e);
  const uint32_t n = listref_count(*x);
  if ((freq && listref_count(*freq) != n) || listref_count(*y) != n) return reg_fail(slot, 9);
  if (degree < 1 || degree > 4) return reg_fail(slot, 3);
  const uint32_t d = static_cast<uint32_t>(degree);
  // Degree d needs at least d + 1 points: a cubic over 3 points ends in 79.
  if (n <= d) return reg_fail(slot, 79);
  if (d == 1) return line(x, y, freq, slot);

  BcdReal max_x, min_x, max_y, min_y;
  if (!reg_list_max_min(x, &max_x, &min_x)) return reg_fail_with(slot, min_x);
  // With all x equal the half range would be 0, and reg_polynomial_fine divides by it.
  if (reg::is_zero(sub(max_x, min_x))) return reg_fail(slot, 3);
  if (!reg_list_max_min(y, &max_y, &min_y)) return reg_fail_with(slot, min_y);
  if (!reg_new_list(kRegResultCount, slot)) return reg_fail(slot, 4);
  // The result list exists from here on, so later failures go through this lambda, which drops the
  // list, and not through reg_fail.
  auto fail = [&](const BcdReal& error) { return reg_drop_list(slot, error); };
  if (reg_poll()) return fail(reg::error(1));

  BcdReal count = reg::integer(static_cast<int32_t>(n));
  if (freq) {
    uint32_t positive = 0;
    count = BcdReal{};
    for (uint32_t i = 0; i < n; ++i) {
      const BcdReal f = reg::elem(*freq, i);
      // Zero is the first operand of this comparison: FirstGreater means a negative frequency,
      // FirstSmaller a positive one.
      const int sign = num_sign(&f);
      if (sign == kNum3FirstGreater) return fail(reg::error(16));
      if (sign == kNum3FirstSmaller) ++positive;
      count = add(count, f);
      if (reg::is_error(count)) return fail(count);
    }
    // Points of frequency 0 are accepted but fix nothing: a quadratic over frequencies 1, 0, 2, 0
    // has two positive ones and ends in 79. This also keeps a zero total away from the division
    // that forms the means.
    if (positive <= d) return fail(reg::error(79));
  }
  BcdReal* out = reg_list_elements(slot);
  if (uint16_t code = reg_polynomial_fine(x, y, freq, count, degree, out)) return fail(reg::error(code));
  return reg_trim_list(slot);
}
