// + - x / of fraction forms and integers. With automatic simplification the
// result is reduced and carried into a mixed fraction; with manual
// simplification a sum keeps the denominator lcm(d1, d2) and a product or
// quotient the plain products. A result that does not fit is computed again
// in plain decimals from the operands as they were on entry.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_util.h"
#include "registry/error_codes.h"

namespace {

enum class FracOp { Add, Sub, Mul, Div };

// x = x * y, failing when the product has more digits than a working value
// holds exactly (its parts would no longer be the true integers).
uint16_t mul_exact(BcdWork* x, const BcdWork* y) {
  uint16_t code = num_work_mul(x, y);
  if (code == 0 && num_work_exponent(x) >= 15) return ERR_MATH;
  return code;
}

uint16_t combine(MixedFraction* A, const MixedFraction* B, FracOp op, bool manual) {
  BcdWork n = A->numerator, d = A->denominator;
  uint16_t code = 0;
  switch (op) {
    case FracOp::Add:
    case FracOp::Sub: {
      BcdWork g = A->denominator;
      if (manual) code = num_work_gcd_quiet(&g, &B->denominator);
      BcdWork t = B->numerator;
      if (code == 0) code = mul_exact(&n, &B->denominator);
      if (code == 0) code = mul_exact(&t, &A->denominator);
      if (code == 0) code = op == FracOp::Add ? num_work_add(&n, &t) : num_work_sub(&n, &t);
      if (code == 0) code = mul_exact(&d, &B->denominator);
      if (code == 0 && manual) code = num_work_div(&n, &g);
      if (code == 0 && manual) code = num_work_div(&d, &g);
      break;
    }
    case FracOp::Mul:
      code = mul_exact(&n, &B->numerator);
      if (code == 0) code = mul_exact(&d, &B->denominator);
      break;
    case FracOp::Div:
      code = mul_exact(&n, &B->denominator);
      if (code == 0) code = mul_exact(&d, &B->numerator);
      break;
  }
  A->numerator = n;
  A->denominator = d;
  return code;
}

uint16_t frac_binary(BcdWork* a, const BcdWork* b, FracOp op, WorkBinary plain) {
  MixedFraction A, B;
  if (uint16_t code = num_exact_frac_split(a, &A)) {
    *a = A.whole;
    return code;
  }
  if (uint16_t code = num_exact_frac_split(b, &B)) {
    *a = B.whole;
    return code;
  }
  const BcdWork a0 = *a, b0 = *b;
  num_exact_frac_improper(&A);
  num_exact_frac_improper(&B);
  bool manual = exact_manual_simp();
  uint16_t code = combine(&A, &B, op, manual);
  if (code == 0) {
    num_exact_frac_normalize(&A);
    if (!manual) code = num_exact_frac_carry(&A);
  }
  if (code == 0) code = num_exact_frac_build(&A, a);
  if (code == 0 && !exact_fraction_result(a)) code = ERR_MATH;
  if (code == 0) return 0;
  *a = a0;
  return exact_plain_binary(a, &b0, plain);
}

}  // namespace

bool exact_fraction_result(const BcdWork* x) {
  return num_work_kind(x) != kBcdClassFinite || num_work_is_integer(x);
}

uint16_t num_exact_frac_add(BcdWork* a, const BcdWork* b) { return frac_binary(a, b, FracOp::Add, num_work_add); }
uint16_t num_exact_frac_sub(BcdWork* a, const BcdWork* b) { return frac_binary(a, b, FracOp::Sub, num_work_sub); }
uint16_t num_exact_frac_mul(BcdWork* a, const BcdWork* b) { return frac_binary(a, b, FracOp::Mul, num_work_mul); }
uint16_t num_exact_frac_div(BcdWork* a, const BcdWork* b) { return frac_binary(a, b, FracOp::Div, num_work_div); }
