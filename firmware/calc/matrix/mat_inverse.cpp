// The inverse of a square matrix, dispatched by size.
#include <cstring>

#include "firmware/calc/calc_commands.h"
#include "firmware/calc/matrix/mat_inverse.h"
#include "firmware/calc/matrix/mat_lu.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/complex/complex.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"
#include "firmware/number/value/value_ops.h"

namespace {

CalcValue div_frac(const CalcValue& a, const CalcValue& b) {
  CalcValue q;
  val_div_frac(&a, &b, &q, kMatMode);
  return q;
}

// Stores the error and gives the 0 that the workers return, so a failing path can end in a single
// return statement.
int fail(CalcValue* r, const CalcValue& err) {
  *r = err;
  return 0;
}

// The source is an n x n matrix of complex elements when cplx.
int closed_result(CalcValue* r, uint32_t n, bool cplx) {
  if (!mat_new(r, kValMatrixKind, n, n, cplx)) return fail(r, mat_error_value(4));
  return 1;
}

// Rounds the finished matrix in place. The worker's success is decided from what the slot holds
// afterwards, so an error value there becomes a 0.
int trimmed(CalcValue* r) {
  val_trim_digits(r, r);
  return val_is_error(r->b) ? 0 : 1;
}

}  // namespace

int mat_inverse_1x1(const CalcValue* src, CalcValue* r, bool cplx) {
  CalcValue a;
  mat_get(src, 0, &a);
  const CalcValue q = div_frac(mat_small(1), a);
  if (val_is_error(q.b)) return fail(r, q);
  // The block is requested only once the quotient is known to be good, so the error return above
  // has nothing to free.
  if (!closed_result(r, 1, cplx)) return 0;
  mat_put(r, 0, &q);
  return trimmed(r);
}

int mat_inverse_2x2(const CalcValue* src, CalcValue* r, bool cplx) {
  CalcValue a[4];
  for (uint32_t k = 0; k < 4; ++k) mat_get(src, k, &a[k]);
  CalcValue p, q, d;
  val_mul(&a[0], &a[3], &p, kMatMode);
  val_mul(&a[1], &a[2], &q, kMatMode);
  val_sub(&p, &q, &d, kMatMode);
  val_trim_digits(&d, &d);
  if (val_is_error(d.b)) return fail(r, d);
  CalcValue out;
  if (!closed_result(&out, 2, cplx)) return fail(r, out);
  // r00, r01, r10, r11 in this order, each tested at once
  static const int kSource[4] = {3, 1, 2, 0};
  // The source order and the two sign changes form the adjugate over d. For rows 1 2 and 3 4, d is
  // 4 - 6 = -2, and the entries are 4/-2 = -2, -(2/-2) = 1, -(3/-2) = 3/2 and 1/-2 = -1/2.
  for (uint32_t k = 0; k < 4; ++k) {
    CalcValue e = div_frac(a[kSource[k]], d);
    if (k == 1 || k == 2) val_negate(&e, &e, 0);
    if (val_is_error(e.b)) {
      mat_free_block(&out);
      return fail(r, e);
    }
    mat_put(&out, k, &e);
  }
  *r = out;
  return trimmed(r);
}

int mat_inverse_3x3(const CalcValue* src, CalcValue* r, bool cplx) {
  CalcValue d;
  mat_det(src, &d);
  if (val_is_error(d.b)) return fail(r, d);
  CalcValue size;
  val_abs(&d, &size, kMatMode);
  const CalcValue zero = mat_small(0);
  // Det has already turned a value within its rounding into 0, so an exact test is enough here.
  // Testing for anything but 0 also rejects a comparison that failed, which is negative.
  if (mat_compare(&size, &zero, 5) != 0) return fail(r, mat_error_value(3));
  CplxWork a[9];
  for (uint32_t k = 0; k < 9; ++k) {
    CalcValue e;
    mat_get(src, k, &e);
    cplx_to_work_pair(&e, &a[k]);
  }
  CalcValue out;
  if (!closed_result(&out, 3, cplx)) return fail(r, out);
  // the adjugate: entry k is a[p].a[q] - a[s].a[t]
  static const int kTerms[9][4] = {{4, 8, 5, 7}, {2, 7, 1, 8}, {1, 5, 2, 4}, {5, 6, 3, 8}, {0, 8, 2, 6},
                                   {2, 3, 0, 5}, {3, 7, 4, 6}, {1, 6, 0, 7}, {0, 4, 1, 3}};
  // Signs and transposition are built into the index table: entry 1 is a[2].a[7] - a[1].a[8], the
  // negated minor of a[3], so no separate sign step follows.
  for (uint32_t k = 0; k < 9; ++k) {
    CplxWork x = a[kTerms[k][0]], y = a[kTerms[k][2]];
    // The first non-zero code skips the remaining steps and becomes the error returned.
    uint16_t code = cplx_work_mul(&x, &a[kTerms[k][1]]);
    if (!code) code = cplx_work_mul(&y, &a[kTerms[k][3]]);
    if (!code) code = cplx_work_sub(&x, &y);
    CalcValue e{};
    if (!code) code = cplx_from_work_pair(&x, &e);
    if (code) {
      mat_free_block(&out);
      return fail(r, mat_error_value(code));
    }
    mat_put(&out, k, &e);
  }
  // The division by Det comes last, once for the whole adjugate.
  val_mat_div_scalar(32, &out, &d, &out, kMatMode);
  *r = out;
  if (val_is_error(r->b)) return 0;
  return trimmed(r);
}

CalcValue* mat_inverse(const CalcValue* a, CalcValue* r) {
  if (val_pass_error(a, nullptr, r)) return r;
  // The result is gathered in out, and r is assigned only at the end, so no worker writes to r
  // while the source is still being read.
  const CalcValue m = *a;
  const uint32_t n = val_rows(&m);
  const bool cplx = mat_is_cplx(&m);
  CalcValue out;
  if (n != val_cols(&m) || n == 0 || n > 999)
    out = mat_error_value(9);
  else if (!mat_block_readable(&m))
    out = mat_error_value(4);
  else if (n == 1)
    mat_inverse_1x1(&m, &out, cplx);
  else if (n == 2)
    mat_inverse_2x2(&m, &out, cplx);
  else if (n == 3)
    mat_inverse_3x3(&m, &out, cplx);
  else {
    // result, work matrix, permutation list, forward and backward vectors
    CalcValue blocks[5];
    const uint8_t kinds[5] = {kValMatrixKind, kValMatrixKind, kValListKind, kValListKind, kValListKind};
    // Counts the blocks obtained. If the third request fails, it stays at 2, and exactly blocks 0
    // and 1 are freed below.
    int have = 0;
    while (have < 5 && mat_new(&blocks[have], kinds[have], n, have < 2 ? n : 1, cplx)) ++have;
    int done = 0;
    if (have < 5)
      out = mat_error_value(4);
    else if (cplx)
      done = mat_inverse_lu_cplx(&m, &blocks[0], &blocks[1], &blocks[2], &blocks[3], &blocks[4]);
    else
      done = mat_inverse_lu_real(&m, &blocks[0], &blocks[1], &blocks[2], &blocks[3], &blocks[4]);
    if (done) {
      out = blocks[0];
      val_trim_digits(&out, &out);
    } else if (have == 5) {
      // The workers leave their error code in the result record, so it has to be read before that
      // block is freed.
      out = mat_error_value(mat_error_code(&blocks[0]));
    }
    // On success block 0 now belongs to out and must survive, so freeing starts at 1.
    for (int k = done ? 1 : 0; k < have; ++k) mat_free_block(&blocks[k]);
  }
  val_consume(a, r);
  *r = out;
  return r;
}
