// The single members: reciprocal, cube and x-th roots, polar and
// rectangular forms, MOD_Exp and the decimal-to-exact conversion.
#include <cstring>
#include <initializer_list>

#include "firmware/number/complex/complex.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_scheme.h"
#include "firmware/number/upper/num_upper_services.h"
#include "firmware/number/workblock/work_blocks.h"

namespace {

CalcValue real_value(const BcdReal& x) {
  CalcValue v = {};
  std::memcpy(v.b, x.bytes, 12);
  return v;
}

CalcValue small(uint8_t n) {
  BcdReal x = {};
  if (n) x.bytes[0] = 0x10, x.bytes[1] = n;  // n from 1 to 9
  return real_value(x);
}

// The checks of Pol( and Rec(: 0 or an error code (an error operand is
// copied by the caller first).
uint16_t pair_check(const CalcValue* a, const CalcValue* b) {
  if (val_is_aggregate(a) || val_is_aggregate(b)) return 62;
  if (val_is_complex(a->b) || val_is_complex(b->b)) return 67;
  return 0;
}

// {first, second} in a new 24-byte block.
CalcValue* make_pair_list(CalcValue* first, CalcValue* second, CalcValue* r) {
  CalcValue f1, f2;
  // Both parts are settled before the block is allocated, so an error in either leaves no new
  // block to free; the first part's error wins.
  val_reduce_fractions(first, &f1);
  val_reduce_fractions(second, &f2);
  for (const CalcValue* v : {&f1, &f2})
    if (val_kind(v) == ValKind::Error) return val_fail_with(nullptr, nullptr, r, *v);
  uint32_t h = var_alloc(24);
  if (!h) return val_fail(nullptr, nullptr, r, 4);
  auto* p = static_cast<uint8_t*>(var_work_block_ptr(h));
  std::memcpy(p, f1.b, 12);
  std::memcpy(p + 12, f2.b, 12);
  val_set_ref(r, kValListKind, 2, 0, h, false);
  return r;
}

}  // namespace

CalcValue* val_reciprocal(const CalcValue* x, CalcValue* r, int mode) {
  if (val_kind(x) == ValKind::Matrix) return num_upper_command(g_num_upper.mat_inverse, x, r);
  const CalcValue one = small(1);
  return val_div(&one, x, r, mode);
}

CalcValue* val_cbrt(const CalcValue* x, CalcValue* r, int mode) {
  if (val_pass_error(x, nullptr, r)) return r;
  if (val_kind(x) == ValKind::Matrix) return val_fail(x, nullptr, r, 62);
  // The cube root is computed as x to the power 1/3, so mode and list handling are those of
  // val_pow.
  BcdReal one = {{0x10, 0x01}}, three = {{0x10, 0x03}}, e;
  num_binop(&one, &three, 32, &e);
  const CalcValue ev = real_value(e);
  return val_pow(x, &ev, r, mode);
}

CalcValue* val_xroot(const CalcValue* x, const CalcValue* y, CalcValue* r, int mode) {
  if (val_pass_error(y, nullptr, r)) return val_consume(x, r), r;
  // The x-th root of y is y to the power 1/x: with x = 3 and y = 8 the exponent is 1/3 and the
  // result 2.
  const CalcValue one = small(1);
  CalcValue e;
  val_div_frac(&one, x, &e, mode);  // x stays the caller's
  if (val_kind(&e) == ValKind::Error) return val_fail_with(x, y, r, e);
  // A matrix base needs a real whole exponent: x = -1 gives e = -1 and passes on to val_pow, while
  // x = 2 gives 1/2 and error 69.
  if (val_kind(y) == ValKind::Matrix) {
    uint16_t code = 0;
    int32_t n;
    if (val_is_aggregate(&e)) code = 62;
    else if (val_is_complex(e.b)) code = 67;
    else if (val_small_int(&e, &n)) code = 69;
    if (code) {
      val_free_temp(&e);
      return val_fail(x, y, r, code);
    }
  }
  // e already holds what is needed from x, so x can be given up before r is written.
  val_consume(x, r);
  CalcValue out;
  // When y is the result record, val_pow gets r itself and so sees operand and result as one
  // record; otherwise the result waits in out until e is freed.
  val_pow(y, &e, y == r ? r : &out, mode);
  val_free_temp(&e);
  if (y != r) *r = out;
  return r;
}

CalcValue* val_pol(const CalcValue* x, const CalcValue* y, CalcValue* r, int unit) {
  if (val_pass_error(x, y, r)) return r;
  if (uint16_t code = pair_check(x, y)) return val_fail(x, y, r, code);
  CalcValue z, rad, theta;
  BcdReal re, im;
  std::memcpy(re.bytes, x->b, 12);
  std::memcpy(im.bytes, y->b, 12);
  cplx_make(&re, &im, &z);
  // The pair is treated as x + y i: Pol(3, 4) gives radius 5 from val_abs and the angle, in the
  // given unit, from val_arg.
  val_abs(&z, &rad, 1);
  val_arg(&z, &theta, unit, 1);
  return make_pair_list(&rad, &theta, r);
}

CalcValue* val_rec(const CalcValue* rad, const CalcValue* theta, CalcValue* r, int unit) {
  if (val_pass_error(rad, theta, r)) return r;
  if (uint16_t code = pair_check(rad, theta)) return val_fail(rad, theta, r, code);
  CalcValue c, s, x, y;
  val_cos(theta, &c, unit, 1);
  val_sin(theta, &s, unit, 1);
  // With radius 2 and an angle of 60 degrees, x is 1 and y is the square root of 3; an error in
  // either is caught by make_pair_list.
  val_mul(rad, &c, &x, 1);
  val_mul(rad, &s, &y, 1);
  return make_pair_list(&x, &y, r);
}

CalcValue* val_polar(const CalcValue* rad, const CalcValue* theta, CalcValue* r, int unit) {
  if (val_kind(rad) == ValKind::Matrix || val_kind(theta) == ValKind::Matrix) return val_fail(rad, theta, r, 62);
  if (val_is_complex(rad->b) || val_is_complex(theta->b)) return val_fail(rad, theta, r, 68);
  // The radius is never below zero; an error radius fails the test too.
  bool bad = val_kind(rad) == ValKind::Error;
  if (val_kind(rad) == ValKind::Scalar) {
    BcdReal x;
    std::memcpy(x.bytes, rad->b, 12);
    // num_sign compares 0 with x, so FirstGreater means x is negative; a zero radius passes.
    bad = num_sign(&x) == kNum3FirstGreater;
  } else if (val_kind(rad) == ValKind::List) {
    const uint8_t* p = val_block(rad);
    if (!p) return val_fail(rad, theta, r, 4);
    for (uint32_t k = 0; k < val_count(rad) && !bad; ++k) {
      BcdReal x;
      std::memcpy(x.bytes, p + 12 * k, 12);
      // An element holding an error matches neither accepted outcome and so counts as bad.
      bad = num_sign(&x) != kNum3Equal && num_sign(&x) != kNum3FirstSmaller;
    }
  }
  if (bad) return val_fail(rad, theta, r, 68);
  // x + y i, with lists element by element; every temporary freed here.
  CalcValue c = {}, s = {}, x = {}, y = {}, i = {}, yi = {}, out = {};
  BcdReal zero = {}, one = {{0x10, 0x01}};
  cplx_make(&zero, &one, &i);
  val_cos(theta, &c, unit, 1);
  val_sin(theta, &s, unit, 1);
  val_mul(rad, &c, &x, 1);
  val_mul(rad, &s, &y, 1);
  val_mul(&y, &i, &yi, 1);
  val_add_internal(&x, &yi, &out, 1);
  // With list operands these records can hold blocks, so they are released once out has been
  // computed from them.
  for (CalcValue* t : {&c, &s, &x, &y, &yi}) val_free_temp(t);
  // The operands are given up after their last read; the test on theta keeps one record passed
  // twice from being consumed twice.
  val_consume(rad, r);
  if (theta != rad) val_consume(theta, r);
  *r = out;
  return r;
}

CalcValue* val_to_exact_tol(const CalcValue* x, const CalcValue* tol, CalcValue* r) {
  if (val_pass_error(x, tol, r)) return r;
  if (val_is_aggregate(x) || val_is_aggregate(tol)) return val_fail(x, tol, r, 62);
  if (val_is_complex(x->b) || val_is_complex(tol->b)) return val_fail(x, tol, r, 67);
  BcdReal a, t, out;
  // Local copies let r be the same record as x or tol.
  std::memcpy(a.bytes, x->b, 12);
  std::memcpy(t.bytes, tol->b, 12);
  num_to_exact_tol(&a, &t, &out);
  std::memcpy(r->b, out.bytes, 12);
  return r;
}
