// Arithmetic on multiples of pi through their coefficients. The coefficient
// arithmetic runs with automatic simplification whatever the setting, so a
// coefficient is always reduced; the setting comes back on every path.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_util.h"

namespace {

// Holds SETUP byte 96 at 0 while it lives.
class AutoSimplification {
 public:
  AutoSimplification() : saved_(g_setup_record[SETUP_SIMP_STATE]) { g_setup_record[SETUP_SIMP_STATE] = 0; }
  ~AutoSimplification() { g_setup_record[SETUP_SIMP_STATE] = saved_; }
  AutoSimplification(const AutoSimplification&) = delete;
  AutoSimplification& operator=(const AutoSimplification&) = delete;

 private:
  uint8_t saved_;
};

bool fraction_or_integer(const BcdWork* x) { return num_work_is_fraction_form(x) || num_work_is_integer(x); }

bool coef_op(BcdWork* a, const BcdWork* b, WorkBinary op) {
  // The guard lives until the operation has returned, so the saved setting comes back after
  // success and failure alike.
  AutoSimplification auto_simp;
  return op(a, b) == 0;
}

// Converts both operands in place with zero tolerance; pi_op passes a copy of b for this reason.
bool to_fractions(BcdWork* a, BcdWork* b) {
  return num_exact_to_fraction(a, &num_exact_constants[kExact0]) == 0 &&
         num_exact_to_fraction(b, &num_exact_constants[kExact0]) == 0;
}

// Works on the coefficients and marks the result as pi again: pi/2 + pi/3 adds 1/2 and 1/3 and
// packs 5/6. A zero operand passes as coefficient 0, while another operand that is no pi form
// sends the sum to plain decimals.
bool pi_add_exact(BcdWork* a, BcdWork* b, WorkBinary op) {
  if (num_exact_pi_coef(a) != 0 || num_exact_pi_coef(b) != 0) return false;
  return coef_op(a, b, op) && num_exact_pi_build(a) == 0;
}

bool pi_mul_exact(BcdWork* a, BcdWork* b) {
  if (!to_fractions(a, b)) return false;
  bool pa = num_work_is_pi_form(a) != 0, pb = num_work_is_pi_form(b) != 0;
  // Exactly one factor may be a pi form, as pi squared is no rational multiple of pi; the other
  // must be rational.
  if (pa == pb || !fraction_or_integer(pa ? b : a)) return false;
  // Only the pi operand is stripped to its coefficient. The product lands in a whichever side pi
  // was on.
  if (num_exact_pi_coef(pa ? a : b) != 0) return false;
  return coef_op(a, b, num_exact_frac_mul) && num_exact_pi_build(a) == 0;
}

bool pi_div_exact(BcdWork* a, BcdWork* b) {
  if (!to_fractions(a, b) || !num_work_is_pi_form(a)) return false;
  // Pi cancels here, so the quotient is not packed as a pi form: 2pi/3 over pi/6 gives 4.
  if (num_work_is_pi_form(b)) {
    // pi over pi: a rational number
    return num_exact_pi_coef(a) == 0 && num_exact_pi_coef(b) == 0 && coef_op(a, b, num_exact_frac_div);
  }
  if (!fraction_or_integer(b)) return false;
  return num_exact_pi_coef(a) == 0 && coef_op(a, b, num_exact_frac_div) && num_exact_pi_build(a) == 0;
}

using PiExact = bool (*)(BcdWork* a, BcdWork* b);

// Tries the exact route first. That route may fail after changing its operands, so a is restored
// and the plain operation gets the untouched b.
uint16_t pi_op(BcdWork* a, const BcdWork* b, PiExact exact, WorkBinary plain) {
  const BcdWork a0 = *a;
  BcdWork b1 = *b;
  if (exact(a, &b1)) return 0;
  *a = a0;
  return exact_plain_binary(a, b, plain);
}

// These wrappers fix the fraction operation so that sum and difference fit the PiExact signature.
bool pi_add(BcdWork* a, BcdWork* b) { return pi_add_exact(a, b, num_exact_frac_add); }
bool pi_sub(BcdWork* a, BcdWork* b) { return pi_add_exact(a, b, num_exact_frac_sub); }

}  // namespace

uint16_t num_exact_pi_add(BcdWork* a, const BcdWork* b) { return pi_op(a, b, pi_add, num_work_add_alt); }
uint16_t num_exact_pi_sub(BcdWork* a, const BcdWork* b) { return pi_op(a, b, pi_sub, num_work_sub_alt); }
uint16_t num_exact_pi_mul(BcdWork* a, const BcdWork* b) { return pi_op(a, b, pi_mul_exact, num_work_mul); }
uint16_t num_exact_pi_div(BcdWork* a, const BcdWork* b) { return pi_op(a, b, pi_div_exact, num_work_div); }
