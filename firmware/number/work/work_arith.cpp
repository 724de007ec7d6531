// + - x / and powers on the working form.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/stored/num_underflow.h"
#include "firmware/number/work/work_frame.h"
#include "registry/error_codes.h"

namespace {

// Carries out sums, products, quotients and powers on BcdWork records, leaving the result or an
// error in the first operand. The four basic operations share binary, which screens errors,
// unpacks both operands to the extended form, calls the kernel and lets work_finish write back.
// Powers settle zero bases, zero exponents and non-real cases before the kernel runs. The shortcut
// entry tries exact multiplication or reciprocal first and otherwise falls back to num_work_pow.
enum class Op { Add, AddAlt, Sub, SubAlt, Mul, Div };

uint16_t binary(BcdWork* a, const BcdWork* b, Op op) {
  uint16_t code;
  if (work_pass_errors(a, b, &code)) return code;
  // Follows the error screening, so an error operand wins over the zero divisor. 0 / 0 ends here
  // too.
  if (op == Op::Div && work_is_zero(b)) return num_work_set_error(a, ERR_MATH);
  BcdExt x, y;
  bcd_unpack(a, &x);
  bcd_unpack(b, &y);
  switch (op) {
    case Op::Add: bcd_add(&x, &y); break;
    case Op::AddAlt: bcd_add_cancel(&x, &y); break;
    case Op::Sub: bcd_sub(&x, &y); break;
    case Op::SubAlt: bcd_sub_cancel(&x, &y); break;
    case Op::Mul: bcd_mul(&x, &y); break;
    case Op::Div: bcd_div(&x, &y); break;
  }
  return work_finish(&x, a, true);
}

}  // namespace

uint16_t num_work_add(BcdWork* a, const BcdWork* b) { return binary(a, b, Op::Add); }
uint16_t num_work_add_alt(BcdWork* a, const BcdWork* b) { return binary(a, b, Op::AddAlt); }
uint16_t num_work_sub(BcdWork* a, const BcdWork* b) { return binary(a, b, Op::Sub); }
uint16_t num_work_sub_alt(BcdWork* a, const BcdWork* b) { return binary(a, b, Op::SubAlt); }
uint16_t num_work_mul(BcdWork* a, const BcdWork* b) { return binary(a, b, Op::Mul); }
uint16_t num_work_div(BcdWork* a, const BcdWork* b) { return binary(a, b, Op::Div); }

// The _val entries take b by reference and work on a copy of it, so that b
// may be the same record as a.
uint16_t num_work_add_val(BcdWork* a, const BcdWork* b) {
  BcdWork c = *b;
  return num_work_add(a, &c);
}
uint16_t num_work_sub_val(BcdWork* a, const BcdWork* b) {
  BcdWork c = *b;
  return num_work_sub(a, &c);
}
uint16_t num_work_mul_val(BcdWork* a, const BcdWork* b) {
  BcdWork c = *b;
  return num_work_mul(a, &c);
}
uint16_t num_work_div_val(BcdWork* a, const BcdWork* b) {
  BcdWork c = *b;
  return num_work_div(a, &c);
}

uint16_t num_work_square(BcdWork* a) {
  BcdWork c = *a;
  return num_work_mul(a, &c);
}

uint16_t num_work_recip(BcdWork* a) {
  BcdWork one = kWorkOne;
  // The quotient is built in a local and copied back even on failure, so a then holds the error:
  // ERR_MATH for zero, or the error it came in with.
  uint16_t code = num_work_div(&one, a);
  *a = one;
  return code;
}

uint16_t num_work_pow(BcdWork* a, const BcdWork* b) {
  uint16_t code;
  if (work_pass_errors(a, b, &code)) return code;
  // A zero base is settled before the zero exponent, so 0 to the power 0 is ERR_MATH and not 1.
  if (work_is_zero(a)) {
    if (work_is_zero(b) || work_is_negative(b)) return num_work_set_error(a, ERR_MATH);
    return 0;  // 0 to a positive power
  }
  if (work_is_zero(b)) {
    *a = kWorkOne;
    return 0;
  }
  // -8 to the power 0.5 is refused here, while -8 to the power 3 goes on to the kernel.
  if (work_is_negative(a) && num_work_has_fraction(b)) return num_work_set_error(a, ERR_NON_REAL);
  // The sign is saved now because work_finish overwrites a.
  const bool negative_base = work_is_negative(a);
  BcdExt x, y;
  bcd_unpack(a, &x);
  bcd_unpack(b, &y);
  bcd_pow(&x, &y);
  code = work_finish(&x, a, true);
  // A nonzero base gives no 0: this one fell below the kernel's range (a
  // negative base to an odd power keeps its sign).
  BcdWork kept, half = *b, two;
  if (code != 0 || !work_is_zero(a)) return code;
  bcd_from_int32(2, &two);
  num_work_div(&half, &two);
  // Halving the exponent tests whether it is odd: 3 gives 1.5, which has a fraction, so a negative
  // base keeps its sign; 4 gives 2, so the sign is dropped.
  if (num_underflow_lost(a, negative_base && num_work_has_fraction(&half), &kept)) *a = kept;
  return code;
}

uint16_t num_work_pow_shortcut(BcdWork* a, const BcdWork* b) {
  if (num_work_is_integer(b)) {
    BcdWork m = *b;
    int16_t n = 0;
    // The exponent's magnitude is converted and its sign put back below. An exponent that does not
    // fit in 16 bits clears small and takes the general route.
    bool small = num_work_abs_exact(&m) == 0 && num_work_to_plain(&m) == 0 &&
                 num_work_to_int16(&m, &n) == 0;
    if (small) {
      int v = work_is_negative(b) ? -n : n;
      if (v == 2 || v == 3) {
        // The first product overwrites a, so the cube needs the original base for its second
        // multiplication: 2 becomes 4, then 8.
        BcdWork base = *a;
        uint16_t code = num_exact_mul(a, &base);
        if (code || v == 2) return code;
        return num_exact_mul(a, &base);
      }
      if (v == -1) return num_exact_reciprocal(a);
    }
  }
  // num_work_pow may read the exponent again after writing its result, so it gets a copy in case b
  // is the same record as a.
  BcdWork c = *b;
  return num_work_pow(a, &c);
}
