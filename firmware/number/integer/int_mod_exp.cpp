// MOD_Exp(: one multiplication and remainder a round, so every product stays
// below the remainder's operand limit of 10^10 and is exact.
#include <initializer_list>

#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/integer/num_integer.h"
#include "registry/error_codes.h"

namespace {

constexpr int16_t kLimitExponent = 10;

// The first error among the operands into base; true when there was one.
bool pass_errors(BcdWork* base, const BcdWork* e, const BcdWork* m, uint16_t* code) {
  // The operands are examined in the order base, e, m, so when several hold errors the leftmost
  // one wins and is copied into base, where the caller looks for the result.
  for (const BcdWork* x : {static_cast<const BcdWork*>(base), e, m}) {
    if ((*code = num_work_error_code(x)) != 0) {
      *base = *x;
      return true;
    }
  }
  return false;
}

uint16_t check(const BcdWork* base, const BcdWork* e, const BcdWork* m) {
  if (!num_work_is_integer(base) || !num_work_is_integer(e) || !num_work_is_integer(m)) return ERR_MUST_BE_INTEGER;
  // The modulus must be at least 1 and the exponent may be 0 but not negative.
  if (num_work_sign_plain(m) != kNumCmpGreater || num_work_sign_plain(e) == kNumCmpLess) return ERR_OUT_OF_DOMAIN;
  if (exact_is_zero(base) && exact_is_zero(e)) return ERR_OUT_OF_DOMAIN;
  if (num_work_exponent(base) >= kLimitExponent || num_work_exponent(m) >= kLimitExponent) return ERR_OUT_OF_DOMAIN;
  // The limit is 10^6 inclusive: an exponent of 1000000 passes and 1000001 does not. This bounds
  // the number of rounds and makes the later conversion to int32_t fit.
  BcdWork limit = exact_const(kExact1);
  num_work_scale10(&limit, 6);
  if (num_work_cmp_plain(e, &limit) == kNumCmpGreater) return ERR_OUT_OF_DOMAIN;
  return 0;
}

}  // namespace

uint16_t num_mod_exp(BcdWork* base, const BcdWork* exponent, const BcdWork* modulus) {
  uint16_t code;
  if (pass_errors(base, exponent, modulus, &code)) return code;
  if ((code = check(base, exponent, modulus)) != 0) return num_work_set_error(base, code);
  // The power is 1 here, still reduced by the modulus, so that modulus 1 gives 0 and not 1.
  if (exact_is_zero(exponent)) {
    *base = exact_const(kExact1);
    return num_work_rmdr(base, modulus);
  }
  BcdWork r = *base;
  if ((code = num_work_rmdr(&r, modulus)) != 0) {
    *base = r;
    return code;
  }
  int32_t e = 0;
  num_work_to_int32(exponent, &e);
  BcdWork result = exact_const(kExact1);
  // For 3^4 modulo 5, result runs 1, 3, 4 (from 9), 2 (from 12), 1 (from 6). Reducing after each
  // product keeps the next one small.
  for (; e > 0; --e) {
    if (num_exact_poll()) return num_work_set_error(base, ERR_BREAK);
    num_work_mul_val(&result, &r);
    if ((code = num_work_rmdr(&result, modulus)) != 0) {
      *base = result;
      return code;
    }
    // A zero remainder stays zero under further products, so the remaining rounds are skipped:
    // 2^10 modulo 8 ends after the third.
    if (exact_is_zero(&result)) break;
  }
  *base = result;
  return 0;
}
