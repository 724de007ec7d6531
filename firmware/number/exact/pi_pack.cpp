// Pi forms: the coefficient kept as an integer's digits or a fraction text,
// with K = 0xC.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_util.h"
#include "registry/error_codes.h"

namespace {

// Replaces bits 4 to 7 and keeps the sign, exponent and length nibbles: 0x10A2 becomes 0x10C2.
void set_k(BcdWork* x, unsigned k) {
  uint16_t w = bcd_exp_word(x);
  bcd_set_exp_word(x, static_cast<uint16_t>((w & 0xFF0F) | (k << 4)));
}

}  // namespace

uint16_t num_exact_pi_coef(BcdWork* value) {
  // Zero carries no pi mark but is a valid coefficient, which lets sums with 0 stay exact.
  if (exact_is_zero(value)) return 0;
  if (!num_work_is_pi_form(value)) return num_work_set_error(value, ERR_MATH);
  bool fraction = false;
  // A separator among the digits shows that the coefficient is a fraction; otherwise it is an
  // integer.
  for (int i = 1; i <= 19; ++i) fraction = fraction || exact_digit(value, i) == 0xA;
  set_k(value, fraction ? 0xA : 0x0);
  return 0;
}

uint16_t num_exact_pi_build(BcdWork* value) {
  if (uint16_t code = num_work_error_code(value)) return code;
  if (num_work_is_fraction_form(value)) {
    MixedFraction f;
    // A denominator of at most three digits is packed; a longer one falls through to the decimal
    // product.
    if (num_exact_frac_split(value, &f) == 0 && num_work_exponent(&f.denominator) <= 2) {
      set_k(value, 0xC);
      return 0;
    }
  } else if (num_work_is_integer(value) && !exact_is_zero(value) && num_work_exponent(value) <= 5) {
    set_k(value, 0xC);  // O already holds the exponent
    return 0;
  }
  // The fallback also returns 0 with a plain decimal, so success alone does not prove a pi form.
  uint16_t code = num_work_to_plain(value);
  if (code == 0) code = num_work_mul(value, &num_exact_constants[kExactPi]);
  return code;
}

void num_work_set_pi(BcdWork* out) {
  *out = exact_const(exact_results_on() ? kExact1 : kExactPi);
  // The digits of 1 with this word read as coefficient 1, exponent 0 and K = 0xC.
  if (exact_results_on()) bcd_set_exp_word(out, 0x10C0);
}

void num_exact_exit_hook() { g_setup_record[SETUP_EXACT_RESULTS] = 0; }
