// Vector functions: DotP, CrossP, Norm, Angle and UnitV on one-row or
// one-column matrices, computed with complex results allowed.
#include <cstring>
#include <initializer_list>

#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/workblock/work_blocks.h"

namespace {

// Imaginary part written for a real component when val_crossp stores its result in a complex
// block.
const uint8_t kZero[12] = {};

// A 1 by 1 matrix passes as a vector too.
bool is_vector(const CalcValue* v) { return val_rows(v) == 1 || val_cols(v) == 1; }
uint32_t length(const CalcValue* v) { return val_count(v); }

// The common checks of DotP and CrossP: 0 or an error code.
uint16_t check_pair(const CalcValue* a, const CalcValue* b) {
  // The order matters: the block and the dimensions mean something only once both operands are
  // known to be matrices. Only the lengths are compared, not the orientation, so a 1 by 3 row
  // pairs with a 3 by 1 column.
  if (val_kind(a) != ValKind::Matrix || val_kind(b) != ValKind::Matrix) return 93;
  if (!val_block(a) || !val_block(b)) return 4;
  if (!is_vector(a) || !is_vector(b) || length(a) != length(b)) return 9;
  return 0;
}

// The sum of a_k times the conjugate of b_k, polled per element.
void dot(const CalcValue* a, const CalcValue* b, CalcValue* s) {
  // The sum starts as a real zero and becomes complex only if a product brings an imaginary part.
  // An error value in s ends the loop.
  std::memset(s->b, 0, sizeof s->b);
  for (uint32_t k = 0; k < length(a) && val_kind(s) != ValKind::Error; ++k) {
    if (num_exact_poll()) return val_set_err(s, 1);
    CalcValue x, y, t;
    val_elem_get(a, val_block(a), k, &x);
    val_elem_get(b, val_block(b), k, &y);
    val_conj(&y, &y);
    val_mul(&x, &y, &t, 1);
    val_add(s, &t, s, 1);
  }
}

// The Frobenius norm scaled by the largest part so no square overflows.
void norm(const CalcValue* a, CalcValue* out) {
  const uint8_t* p = val_block(a);
  const uint32_t n = val_count(a);
  const bool cplx = (a->b[0] & 0x80) != 0;
  BcdReal m = {};
  // A complex block holds n real parts and then n imaginary parts, 12 bytes each. With n = 2, k =
  // 0 and 1 are the real parts, 2 and 3 the imaginary ones.
  for (uint32_t k = 0; k < n * (cplx ? 2 : 1); ++k) {
    if (num_exact_poll()) return val_set_err(out, 1);
    BcdReal x, ax;
    std::memcpy(x.bytes, p + 12 * k, 12);
    // Bit 7 of a real part is the complex mark and must go before the part is used as a number. An
    // error byte 0xF0 stays whole so that the error is still recognised.
    if (k < n) x.bytes[0] &= (x.bytes[0] == kValErrorByte ? 0xFF : 0x7F);
    else if (!val_is_complex(p + 12 * (k - n))) continue;  // a real element's imaginary part counts as 0
    num_func_exact(27, &x, &ax);
    if (num_is_error_value(&ax)) return (void)std::memcpy(out->b, ax.bytes, 12);
    if (num_compare3(&ax, &m) == kNum3FirstGreater) m = ax;
  }
  std::memset(out->b, 0, sizeof out->b);
  // With all parts zero the norm is the zero just stored; going on would divide by m = 0.
  if (num_sign(&m) == kNum3Equal) return;
  CalcValue mv = {}, s = {};
  std::memcpy(mv.b, m.bytes, 12);
  BcdReal acc = {};
  for (uint32_t k = 0; k < n; ++k) {
    if (num_exact_poll()) return val_set_err(out, 1);
    CalcValue e, q;
    val_elem_get(a, p, k, &e);
    // Each element is divided by the largest part, so neither part of a quotient exceeds 1 in
    // magnitude, apart from rounding.
    val_div_frac(&e, &mv, &q, 1);
    if (val_kind(&q) == ValKind::Error) return (void)(*out = q);
    CplxSplit parts;
    cplx_split(&q, &parts);
    BcdReal sq;
    for (const BcdReal* part : {&parts.re, &parts.im}) {
      num_binop(part, part, 2, &sq);
      num_binop(&acc, &sq, 48, &acc);
    }
    if (num_is_error_value(&acc)) return (void)std::memcpy(out->b, acc.bytes, 12);
  }
  std::memcpy(s.b, acc.bytes, 12);
  val_sqrt(&s, &s, 1);
  // Undoes the scaling. For [3 4] the largest part is 4, the quotients are 0.75 and 1, their
  // squares add up to 1.5625, the root is 1.25, and 1.25 times 4 gives 5.
  val_mul(&s, &mv, out, 1);
}

}  // namespace

CalcValue* val_dotp(const CalcValue* a, const CalcValue* b, CalcValue* r) {
  if (val_pass_error(a, b, r)) return r;
  if (uint16_t code = check_pair(a, b)) return val_fail(a, b, r, code);
  CalcValue s;
  dot(a, b, &s);
  return val_fail_with(a, b, r, s);  // consumes the result-record operand
}

CalcValue* val_crossp(const CalcValue* a, const CalcValue* b, CalcValue* r) {
  if (val_pass_error(a, b, r)) return r;
  if (uint16_t code = check_pair(a, b)) return val_fail(a, b, r, code);
  const uint32_t n = length(a);
  if (n != 2 && n != 3) return val_fail(a, b, r, 9);
  // The zero start values pad two-component vectors with a third component of 0: (1,2) and (3,4)
  // give (0, 0, 1*4-2*3) = (0, 0, -2).
  CalcValue x[3] = {}, y[3] = {}, c[3];
  for (uint32_t k = 0; k < n; ++k) {
    val_elem_get(a, val_block(a), k, &x[k]);
    val_elem_get(b, val_block(b), k, &y[k]);
  }
  // Row k holds the two other indices in cyclic order, so component k is x[i]*y[j] - x[j]*y[i].
  static const int kI[3][2] = {{1, 2}, {2, 0}, {0, 1}};
  bool cplx = false;
  for (int k = 0; k < 3; ++k) {
    CalcValue p, q;
    val_mul(&x[kI[k][0]], &y[kI[k][1]], &p, 1);
    val_mul(&x[kI[k][1]], &y[kI[k][0]], &q, 1);
    val_sub(&p, &q, &c[k], 1);
    if (val_kind(&c[k]) == ValKind::Error) return val_fail_with(a, b, r, c[k]);
    // One complex component makes the whole block complex, 72 bytes instead of 36.
    cplx |= val_is_complex(c[k].b);
  }
  // The result takes the orientation of a; b may be oriented differently.
  const uint16_t rows = val_rows(a) == 1 ? 1 : 3, cols = val_cols(a) == 1 ? 1 : 3;
  uint32_t h = var_alloc(3 * (cplx ? 24 : 12));
  if (!h) return val_fail(a, b, r, 4);
  auto* p = static_cast<uint8_t*>(var_work_block_ptr(h));
  for (int k = 0; k < 3; ++k) {
    std::memcpy(p + 12 * k, c[k].b, 12);
    if (cplx) std::memcpy(p + 12 * (3 + k), val_is_complex(c[k].b) ? c[k].b + 12 : kZero, 12);
  }
  // The operands are given up only now, after the allocation, so that the failure returns above
  // still have them to pass to val_fail. When a and b are the same record it is consumed once.
  val_consume(a, r);
  if (b != a) val_consume(b, r);
  val_set_ref(r, kValMatrixKind, rows, cols, h, cplx);
  return r;
}

CalcValue* val_norm(const CalcValue* a, CalcValue* r) {
  if (val_pass_error(a, nullptr, r)) return r;
  if (val_kind(a) != ValKind::Matrix) return val_fail(a, nullptr, r, 93);
  if (!val_block(a)) return val_fail(a, nullptr, r, 4);
  CalcValue n;
  // Unlike the other functions here this one does not ask for a vector: any matrix shape is
  // accepted.
  norm(a, &n);
  return val_fail_with(a, nullptr, r, n);
}

CalcValue* val_angle_vectors(const CalcValue* a, const CalcValue* b, CalcValue* r, int unit) {
  if (val_pass_error(a, b, r)) return r;
  if (uint16_t code = check_pair(a, b)) return val_fail(a, b, r, code);
  CalcValue d, na, nb;
  dot(a, b, &d);
  norm(a, &na);
  norm(b, &nb);
  val_div_frac(&d, &na, &d, 1);
  val_div_frac(&d, &nb, &d, 1);
  // Rounding can leave the quotient of parallel vectors just past 1, which the limit in the kAcos
  // row would turn into error 17. The trim must therefore come before val_acos.
  val_trim_digits(&d, &d);
  val_acos(&d, &d, unit, 1);
  return val_fail_with(a, b, r, d);
}

CalcValue* val_unitv(const CalcValue* a, CalcValue* r) {
  if (val_pass_error(a, nullptr, r)) return r;
  if (val_kind(a) != ValKind::Matrix) return val_fail(a, nullptr, r, 93);
  if (!val_block(a)) return val_fail(a, nullptr, r, 4);
  if (!is_vector(a)) return val_fail(a, nullptr, r, 9);
  CalcValue n;
  norm(a, &n);
  // An error in the norm is delivered here, before it could be used as a divisor.
  if (val_kind(&n) == ValKind::Error) return val_fail_with(a, nullptr, r, n);
  return val_div_frac(a, &n, r, 1);
}
