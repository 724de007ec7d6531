// Permutations, combinations, factorial, remainders and the integer quotient.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/work/work_frame.h"
#include "registry/error_codes.h"

namespace {

// The operand checks of nPr and nCr in their order; 0 when n and r pass.
uint16_t check_npr(const BcdWork* n, const BcdWork* r) {
  // The limit is exclusive and tested before the fraction, so a fractional n above 1E10 reports
  // the domain error. r needs no limit of its own, since the last check refuses an r larger than
  // n.
  if (bcd_compare(n, &kWork1E10) != kNumCmpLess) return ERR_OUT_OF_DOMAIN;
  if (num_work_has_fraction(n)) return ERR_MUST_BE_INTEGER;
  if (work_is_negative(n)) return ERR_OUT_OF_DOMAIN;
  if (num_work_has_fraction(r)) return ERR_MUST_BE_INTEGER;
  if (work_is_negative(r)) return ERR_OUT_OF_DOMAIN;
  if (bcd_compare(n, r) == kNumCmpLess) return ERR_WRONG_ARGUMENT_SIZE;
  return 0;
}

// The checks shared by Rmdr and the integer quotient.
uint16_t check_integer_pair(const BcdWork* a, const BcdWork* b) {
  if (!num_work_is_integer(a) || !num_work_is_integer(b)) return ERR_MUST_BE_INTEGER;
  // Copies are made plain for the size test, so a and b keep their own forms. 9999999999 has
  // exponent 9 and passes; 1E10 has exponent 10 and is refused.
  BcdWork pa = *a, pb = *b;
  num_work_to_plain(&pa);
  num_work_to_plain(&pb);
  if (num_work_exponent(&pa) >= 10 || num_work_exponent(&pb) >= 10) return ERR_OUT_OF_DOMAIN;
  return 0;
}

}  // namespace

uint16_t num_work_npr(BcdWork* n, const BcdWork* r) {
  uint16_t code;
  if (work_pass_errors(n, r, &code)) return code;
  if ((code = check_npr(n, r)) != 0) return num_work_set_error(n, code);
  // This also settles n = 0, because check_npr then lets through no r but 0. It is what makes
  // num_work_factorial give 1 for 0.
  if (work_is_zero(r)) {
    *n = kWorkOne;
    return 0;
  }
  BcdExt en, er;
  bcd_unpack(n, &en);
  bcd_unpack(r, &er);
  bcd_npr(&en, &er);
  return work_finish(&en, n, true);
}

uint16_t num_work_ncr(BcdWork* n, const BcdWork* r) {
  uint16_t code;
  if (work_pass_errors(n, r, &code)) return code;
  if ((code = check_npr(n, r)) != 0) return num_work_set_error(n, code);
  if (work_is_zero(r) || bcd_compare(n, r) == kNumCmpEqual) {
    *n = kWorkOne;
    return 0;
  }
  // k = the smaller of r and n - r
  BcdWork k = *n;
  // By symmetry n over r equals n over n - r, so the kernel gets the smaller count: for n = 10 and
  // r = 8, k is 2 and the result is still 45.
  num_work_sub(&k, r);
  if (bcd_compare(&k, r) != kNumCmpLess) k = *r;
  BcdExt en, ek;
  bcd_unpack(n, &en);
  bcd_unpack(&k, &ek);
  bcd_ncr(&en, &ek);
  return work_finish(&en, n, true);
}

uint16_t num_work_factorial(BcdWork* x) {
  // n! is nPr with r = n, so 5 gives 120. The checks of nPr apply: 4.5 must be an integer and -3
  // is out of domain.
  BcdWork r = *x;
  return num_work_npr(x, &r);
}

uint16_t num_work_rmdr_core(BcdWork* a, const BcdWork* b) {
  uint16_t code;
  if (work_pass_errors(a, b, &code)) return code;
  if (work_is_zero(b)) return num_work_set_error(a, ERR_MATH);
  if (work_is_zero(a)) return 0;
  if (num_work_has_fraction(a) || num_work_has_fraction(b)) return num_work_set_error(a, ERR_MUST_BE_INTEGER);
  // Both magnitudes are limited before the division, and 1E23 itself is already refused.
  if (work_cmp_abs(a, &kWork1E23) != kNumCmpLess || work_cmp_abs(b, &kWork1E23) != kNumCmpLess)
    return num_work_set_error(a, ERR_OUT_OF_DOMAIN);
  // a - b * Int(a / b), all in the extended form
  BcdExt ea, eb, q;
  bcd_unpack(a, &ea);
  bcd_unpack(b, &eb);
  // For 17 and 5, q runs 3.4, 3, 15, and the subtraction leaves 2. The division works on a copy
  // because ea is needed again at the end.
  q = ea;
  bcd_div(&q, &eb);
  bcd_int(&q);
  bcd_mul(&q, &eb);
  bcd_sub(&ea, &q);
  return work_finish(&ea, a, true);
}

uint16_t num_work_mod(BcdWork* a, const BcdWork* b) {
  BcdWork m = *b;
  // The divisor's sign is dropped, so it has no influence on the result. An error in b survives
  // this step and is copied into a by the core routine.
  num_work_abs(&m);
  uint16_t code = num_work_rmdr_core(a, &m);
  if (code) return code;
  // A negative remainder is lifted by one divisor: -2 with divisor 5 becomes 3. A zero remainder
  // stays as it is.
  if (work_is_negative(a)) return num_exact_add(a, &m);
  return 0;
}

uint16_t num_work_rmdr(BcdWork* a, const BcdWork* b) {
  uint16_t code = check_integer_pair(a, b);
  if (!code) code = num_work_mod(a, b);
  // check_integer_pair reports a code without touching a, so the error has to be written here.
  if (code) num_work_set_error(a, code);
  return code;
}

uint16_t num_work_int_div(BcdWork* a, const BcdWork* b) {
  uint16_t code = check_integer_pair(a, b);
  // Rounding the quotient cannot push it up to the next integer. With both integers below 1E10, a
  // fractional quotient misses an integer by more than one part in 1E10, well within 15 digits. A
  // zero divisor comes back as ERR_MATH.
  if (!code) code = num_work_div(a, b);
  if (!code) code = num_work_int(a);
  if (code) num_work_set_error(a, code);
  return code;
}
