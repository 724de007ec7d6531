// GCD, LCM, MOD_Exp and unit conversion on stored reals, operands plain.
#include "firmware/number/integer/num_integer.h"
#include "firmware/number/stored/stored_frame.h"
#include "firmware/number/units/units.h"

namespace {

// Run's return code is dropped; what it leaves in x is the outcome, and num_from_work stores that,
// errors included. Both operands are loaded before result is written, so result may be the same
// object as a or b.
template <uint16_t (*Run)(BcdWork*, const BcdWork*)>
BcdReal* plain_pair(const BcdReal* a, const BcdReal* b, BcdReal* result) {
  if (num_stored_pass_error(result, a, b)) return result;
  BcdWork x, y;
  num_to_work(a, &x);
  num_to_work(b, &y);
  Run(&x, &y);
  num_from_work(&x, result);
  return result;
}

}  // namespace

BcdReal* num_real_gcd(const BcdReal* a, const BcdReal* b, BcdReal* result) {
  return plain_pair<num_gcd>(a, b, result);
}

BcdReal* num_real_lcm(const BcdReal* a, const BcdReal* b, BcdReal* result) {
  return plain_pair<num_lcm>(a, b, result);
}

// An error operand is copied to result before any work is done, a ahead of b and b ahead of m.
BcdReal* num_pow_mod(const BcdReal* a, const BcdReal* b, const BcdReal* m, BcdReal* result) {
  if (num_stored_pass_error(result, a, b, m)) return result;
  BcdWork x, y, z;
  num_to_work(a, &x);
  num_to_work(b, &y);
  num_to_work(m, &z);
  num_mod_exp(&x, &y, &z);
  num_from_work(&x, result);
  return result;
}

BcdReal* num_convert_unit(const BcdReal* x, uint8_t from, uint8_t to, BcdReal* result) {
  if (num_stored_pass_error(result, x)) return result;
  BcdWork w;
  num_to_work(x, &w);
  // Converts w in place, so the stored operand x changes only if the caller passes it as result.
  unit_convert(&w, from, to);
  num_from_work(&w, result);
  return result;
}
