// The generator step: a decimal state through a 32-bit xorshift.
#include "firmware/calc/calc_num.h"
#include "firmware/calc/random/random.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/statcalc/tests/dist_checks.h"

BcdReal g_random_state{};

namespace {

// Built on the first call and reused, as the factor before the xorshift and the divisor after it.
const BcdReal& modulus() {
  static const BcdReal m = calc_real_u32(0xFFFFFFFFu);
  return m;
}

}  // namespace

int ran_step(const BcdReal* x, BcdReal* result) {
  BcdReal y;
  if (dist_check_unit_interval(x) != 0) return val_set_error(result->bytes, 3), 0;
  if (!calc_op(x, &modulus(), kOpMul, &y)) return *result = y, 0;
  // Zero is a fixed point: shifts and XORs of 0 give 0, so x = 0 steps to 0 again.
  uint32_t u = num_to_uint32(&y);
  u ^= u << 13;
  u ^= u >> 17;
  u ^= u << 5;
  const BcdReal scaled = calc_real_u32(u);
  if (!calc_op(&scaled, &modulus(), kOpDiv, &y)) return *result = y, 0;
  // The largest u divides to exactly 1, which Frac turns into 0, so results stay below 1.
  return calc_fn(kFnFrac, &y, result) ? 1 : 0;
}
