/*
 * Validates single stored numbers for the statistics code. Each check first passes on the code of
 * an error value, then tests the range, and the integer checks test wholeness last. The helpers
 * read a failed comparison as a refusal.
 */
#include "firmware/statcalc/tests/dist_checks.h"

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/number/work/num_work.h"
#include "registry/error_codes.h"

namespace {

// Relation codes of num_compare: it answers 1 when the relation holds, 0
// when not, -1 when it cannot compare (which fails every range here).
constexpr uint16_t kRelNotEqual = 6, kRelGreater = 7, kRelLess = 8, kRelAtLeast = 9, kRelAtMost = 10;
constexpr uint16_t kFuncIntg = 29;

const BcdReal& zero() {
  static const BcdReal z{};
  return z;
}
const BcdReal& one() {
  static const BcdReal o = [] {
    BcdReal r{};
    num_small_int(&r, 1);
    return r;
  }();
  return o;
}

bool holds(const BcdReal* x, const BcdReal& bound, uint16_t relation) { return num_compare(x, &bound, relation) == 1; }

// An error value carries its code in byte 1.
uint16_t error_code(const BcdReal* x) { return val_is_error(x->bytes) ? x->bytes[1] : 0; }

uint16_t whole(const BcdReal* x) {
  // Compares x with its integer part: 2.5 becomes 2, differs, and is refused. Callers have already
  // excluded negative numbers. A comparison that cannot be made is refused too, since only an
  // answer of 0 passes.
  BcdReal i;
  num_func(kFuncIntg, x, &i);
  return num_compare(&i, x, kRelNotEqual) == 0 ? 0 : ERR_MUST_BE_INTEGER;
}

}  // namespace

uint16_t dist_check_positive_int(const BcdReal* x) {
  if (uint16_t code = error_code(x)) return code;
  // Range comes before wholeness, so -2.5 reports ERR_OUT_OF_DOMAIN and not ERR_MUST_BE_INTEGER.
  return holds(x, zero(), kRelGreater) ? whole(x) : ERR_OUT_OF_DOMAIN;
}

uint16_t dist_check_nonneg_int(const BcdReal* x) {
  if (uint16_t code = error_code(x)) return code;
  return holds(x, zero(), kRelAtLeast) ? whole(x) : ERR_OUT_OF_DOMAIN;
}

uint16_t dist_check_nonneg(const BcdReal* x) {
  if (uint16_t code = error_code(x)) return code;
  return holds(x, zero(), kRelAtLeast) ? 0 : ERR_OUT_OF_DOMAIN;
}

uint16_t dist_check_positive(const BcdReal* x) {
  if (uint16_t code = error_code(x)) return code;
  return holds(x, zero(), kRelGreater) ? 0 : ERR_OUT_OF_DOMAIN;
}

uint16_t dist_check_level(const BcdReal* x) {
  if (uint16_t code = error_code(x)) return code;
  // below 1 by its stored digits: the comparison's rounding takes
  // 0.9999999999991 for 1
  BcdWork w, unit;
  num_to_work(x, &w);
  num_to_work(&one(), &unit);
  // The lower bound can use the ordinary comparison; only the upper one needs the digit-level
  // test.
  return holds(x, zero(), kRelAtLeast) && num_work_cmp_reg(&w, &unit) == kNumCmpLess ? 0 : ERR_OUT_OF_DOMAIN;
}

uint16_t dist_check_unit_interval(const BcdReal* x) {
  if (uint16_t code = error_code(x)) return code;
  return holds(x, zero(), kRelAtLeast) && holds(x, one(), kRelAtMost) ? 0 : ERR_OUT_OF_DOMAIN;
}
