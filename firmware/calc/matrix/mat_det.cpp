// Det: closed formulas up to 3 x 3 in a fixed order of terms, from 4 x 4 on
// the signed product of the pivots of the LU decomposition.
#include <cstring>

#include "firmware/calc/calc_commands.h"
#include "firmware/calc/matrix/mat_inverse.h"
#include "firmware/calc/matrix/mat_lu.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"
#include "firmware/number/value/value_ops.h"

namespace {

CalcValue mul(const CalcValue& a, const CalcValue& b) {
  CalcValue r;
  val_mul(&a, &b, &r, kMatMode);
  return r;
}

// No element is non-zero: a complex mark or a failed comparison counts as
// non-zero.
bool all_zero(const CalcValue* m) {
  const uint8_t* block = val_block(m);
  const CalcValue z = mat_small(0);
  const BcdReal zero = mat_real_part(&z);
  for (uint32_t k = 0; k < val_count(m); ++k) {
    if (val_is_complex(block + 12 * k)) return false;
    BcdReal x;
    std::memcpy(x.bytes, block + 12 * k, 12);
    if (num_compare(&x, &zero, 6) != 0) return false;
  }
  return true;
}

}  // namespace

CalcValue mat_det_closed(const CalcValue* m, uint32_t n, CalcValue* largest, CalcValue* bound) {
  CalcValue a[9];
  for (uint32_t k = 0; k < n * n; ++k) mat_get(m, k, &a[k]);
  // The largest term and the bound only where the caller asks for them.
  const auto note = [largest, bound](const CalcValue& term) {
    if (largest) mat_note_term(largest, term);
    if (bound) mat_add_share(bound, term);
  };
  if (largest) *largest = mat_small(0);
  if (bound) *bound = mat_small(0);
  if (n == 1) {
    note(a[0]);
    return a[0];
  }
  CalcValue d;
  if (n == 2) {
    const CalcValue p = mul(a[0], a[3]), q = mul(a[1], a[2]);
    note(p);
    note(q);
    val_sub(&p, &q, &d, kMatMode);
  } else {
    // a00.a11.a22 + a01.a12.a20 + a02.a10.a21 - a02.a11.a20 - a01.a10.a22
    // - a00.a12.a21, each product left to right
    static const int kTerms[6][3] = {{0, 4, 8}, {1, 5, 6}, {2, 3, 7}, {2, 4, 6}, {1, 3, 8}, {0, 5, 7}};
    d = mul(mul(a[0], a[4]), a[8]);
    note(d);
    for (int t = 1; t < 6; ++t) {
      const CalcValue p = mul(mul(a[kTerms[t][0]], a[kTerms[t][1]]), a[kTerms[t][2]]);
      note(p);
      if (t < 3)
        val_add(&d, &p, &d, kMatMode);
      else
        val_sub(&d, &p, &d, kMatMode);
    }
  }
  val_trim_digits(&d, &d);
  return d;
}

namespace {

CalcValue det_lu(const CalcValue* m, uint32_t n) {
  const bool cplx = mat_is_cplx(m);
  CalcValue work, perm;
  if (!mat_new(&work, kValMatrixKind, n, n, cplx)) return mat_error_value(4);
  if (!mat_new(&perm, kValListKind, n, 1, false)) {
    mat_free_block(&work);
    return mat_error_value(4);
  }
  std::memcpy(val_block(&work), val_block(m), 12 * n * n * (cplx ? 2 : 1));
  int32_t swaps = 0;
  int done = mat_pivot_column(&perm, &swaps, &work, 0);
  // the inverse's zero test: Det is 0 where the inverse finds no inverse
  if (done == 1) done = mat_lu_decompose(&work, &perm, &swaps, MatZero::kResidue);
  CalcValue p = mat_small(1);
  if (done == 2)
    p = mat_small(0);
  else if (done == 0)
    p = mat_error_value(mat_error_code(&work));
  else if (mat_poll_break())
    p = mat_error_value(1);
  else
    for (uint32_t i = 0; i < n; ++i) {
      CalcValue l;
      mat_get(&work, i * n + i, &l);
      p = mul(p, l);
    }
  mat_free_block(&work);
  mat_free_block(&perm);
  if (done != 1 || val_is_error(p.b)) return p;
  // an odd number of exchanges negates: Frac(count / 2) is not zero
  BcdReal count, two, half, frac;
  num_from_int16(&count, static_cast<int16_t>(swaps));
  num_from_int16(&two, 2);
  num_binop(&count, &two, 3, &half);
  num_func(31, &half, &frac);
  const CalcValue z = mat_small(0);
  const BcdReal zero = mat_real_part(&z);
  const int odd = num_compare(&frac, &zero, 6);
  if (odd < 0) return mat_error_value(3);
  if (odd) val_negate(&p, &p, 0);
  val_trim_digits(&p, &p);
  return p;
}

// Sarrus's products of rows of 7 digits run past the 15 digits each is
// rounded to: a sum within the rounding its products leave is a singular
// matrix's 0 (and the 3 x 3 inverse's error 3).
CalcValue det_3x3(const CalcValue* m) {
  CalcValue bound, d = mat_det_closed(m, 3, nullptr, &bound);
  mat_flush_within(&d, bound);
  return d;
}

}  // namespace

CalcValue* mat_det(const CalcValue* a, CalcValue* r) {
  if (val_pass_error(a, nullptr, r)) return r;
  const CalcValue m = *a;
  const uint32_t n = val_rows(&m);
  CalcValue d;
  if (n != val_cols(&m) || n == 0 || n > 999)
    d = mat_error_value(9);
  else if (!mat_block_readable(&m))
    d = mat_error_value(4);
  else if (all_zero(&m))
    d = mat_small(0);
  else if (n <= 2)
    d = mat_det_closed(&m, n, nullptr, nullptr);
  else if (n == 3)
    d = det_3x3(&m);
  else
    d = det_lu(&m, n);
  val_consume(a, r);
  *r = d;
  return r;
}
