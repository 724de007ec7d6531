// mat_solve: the closed-form inverses times b up to 3 x 3, the LU
// decomposition with the constants as permutation record from 4 x 4 on,
// the Equation application's refinement of either, and the classification
// of singular systems.
#include "firmware/calc/matrix/mat_solve.h"

#include <cstring>

#include "firmware/calc/calc_commands.h"
#include "firmware/calc/mat_builders.h"
#include "firmware/calc/matrix/mat_correction.h"
#include "firmware/calc/matrix/mat_echelon.h"
#include "firmware/calc/matrix/mat_inverse.h"
#include "firmware/calc/matrix/mat_lu.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"

namespace {

CalcValue at(const CalcValue* m, uint32_t k) {
  CalcValue e;
  mat_get(m, k, &e);
  return e;
}

// A determinant that is a residue of its products makes the system singular
// before the closed-form inverse is tried.
bool det_is_residue(uint32_t n, const CalcValue* a, MatZero test) {
  if (test != MatZero::kResidue || n < 2) return false;
  CalcValue largest, d = mat_det_closed(a, n, &largest, nullptr);
  return mat_flush_residue(test, &d, largest);
}

uint16_t solve_closed(uint32_t n, const CalcValue* a, const CalcValue* b, CalcValue* x, MatZero test) {
  using Inverse = int (*)(const CalcValue*, CalcValue*, bool);
  static const Inverse kInverse[3] = {mat_inverse_1x1, mat_inverse_2x2, mat_inverse_3x3};
  if (det_is_residue(n, a, test)) return 3;
  CalcValue inv;
  if (!kInverse[n - 1](a, &inv, mat_is_cplx(a))) return mat_error_code(&inv);
  val_mat_mul(&inv, b, &inv, kMatMode);
  val_trim_digits(&inv, &inv);
  if (val_is_error(inv.b)) return mat_error_code(&inv);
  *x = inv;
  return 0;
}

int lu_solve(const CalcValue* a, const CalcValue* b, CalcValue* x, CalcValue* work, CalcValue* consts, CalcValue* fwd,
             CalcValue* back, MatZero test) {
  const uint32_t n = val_rows(a);
  std::memcpy(val_block(work), val_block(a), 12 * n * n * (mat_is_cplx(a) ? 2 : 1));
  for (uint32_t i = 0; i < n; ++i) {
    CalcValue c = at(b, i);
    if (!mat_is_cplx(consts) && val_is_complex(c.b)) c.b[0] &= 0x7F;  // real parts only
    mat_put(consts, i, &c);
  }
  // The Equation application's equations may be typed at any scale: each
  // pivot is chosen relative to its row.
  if (test == MatZero::kResidue) mat_rows_to_unit_size(work, n, consts);
  int32_t swaps = 0;
  int done = mat_pivot_column(consts, &swaps, work, 0);
  if (done == 1 && mat_poll_break()) mat_mark_error(work, 1), done = 0;
  if (done == 1) done = mat_lu_decompose(work, consts, &swaps, test);
  if (done == 1 && mat_poll_break()) mat_mark_error(work, 1), done = 0;
  if (done != 1) {
    mat_mark_error(x, mat_error_code(work));
    return 0;
  }
  mat_lu_substitute(work, consts, fwd, back);
  for (uint32_t i = 0; i < n; ++i) {
    const CalcValue e = at(back, i);
    if (val_is_error(e.b)) {
      mat_mark_error(x, mat_error_code(&e));
      return 0;
    }
    mat_put(x, i, &e);
  }
  return 1;
}

uint16_t solve_lu(uint32_t n, const CalcValue* a, const CalcValue* b, CalcValue* x, MatZero test) {
  const bool cplx = mat_is_cplx(a);
  // x, the work copy of A, the constants copy, the vectors y and x
  CalcValue blocks[5];
  const uint8_t kinds[5] = {kValMatrixKind, kValMatrixKind, kValListKind, kValListKind, kValListKind};
  const bool complex_of[5] = {cplx, cplx, cplx && mat_is_cplx(b), cplx, cplx};
  int have = 0;
  while (have < 5 && mat_new(&blocks[have], kinds[have], n, have == 1 ? n : 1, complex_of[have])) ++have;
  uint16_t code = 4;
  if (have == 5) {
    const auto worker = cplx ? mat_solve_lu_cplx : mat_solve_lu_real;
    const int done = worker(a, b, &blocks[0], &blocks[1], &blocks[2], &blocks[3], &blocks[4], test);
    code = done ? 0 : mat_error_code(&blocks[0]);
  }
  for (int k = code ? 0 : 1; k < have; ++k) mat_free_block(&blocks[k]);
  if (code) return code;
  *x = blocks[0];
  val_trim_digits(x, x);
  return mat_error_code(x);
}

// d solving A.d = r. A residual with complex elements beside a real A
// (complex constants the solve turned real) would lose its imaginary parts
// in the real worker: its equations are turned real on a copy of A first.
uint16_t solve_correction(uint32_t n, const CalcValue* a, CalcValue* r, CalcValue* d, MatZero test) {
  if (mat_is_cplx(a) || !mat_is_cplx(r)) return solve_lu(n, a, r, d, test);
  CalcValue turned;
  if (!mat_new(&turned, kValMatrixKind, n, n, false)) return 4;
  std::memcpy(val_block(&turned), val_block(a), 12 * n * n);
  eq_make_constants_real(n, &turned, r);
  uint16_t code = mat_error_code(&turned);
  if (!code) code = solve_lu(n, &turned, r, d, test);
  mat_free_block(&turned);
  return code;
}

// At most this many passes; each usually gains all the digits shown.
constexpr int kRefinePasses = 3;

uint16_t refine(uint32_t n, const CalcValue* a, const CalcValue* b, CalcValue* x, MatZero test) {
  for (int pass = 0; pass < kRefinePasses; ++pass) {
    CalcValue r, d;
    if (uint16_t code = mat_residual(a, b, x, &r)) return code == 4 ? code : 0;
    const bool exact = mat_all_zero(&r);
    const uint16_t code = exact ? 0 : solve_correction(n, a, &r, &d, test);
    mat_free_block(&r);
    if (exact) return 0;
    if (code) return code == 1 || code == 4 ? code : 0;
    const bool settled = mat_add_correction(x, &d);
    mat_free_block(&d);
    if (settled) break;
  }
  val_trim_digits(x, x);
  return mat_error_code(x);
}

}  // namespace

int mat_solve_lu_real(const CalcValue* a, const CalcValue* b, CalcValue* x, CalcValue* work, CalcValue* consts,
                      CalcValue* fwd, CalcValue* back, MatZero test) {
  return lu_solve(a, b, x, work, consts, fwd, back, test);
}

int mat_solve_lu_cplx(const CalcValue* a, const CalcValue* b, CalcValue* x, CalcValue* work, CalcValue* consts,
                      CalcValue* fwd, CalcValue* back, MatZero test) {
  return lu_solve(a, b, x, work, consts, fwd, back, test);
}

uint16_t mat_solve(uint32_t n, const CalcValue* a, const CalcValue* b, CalcValue* x) {
  return mat_solve_with(n, a, b, x, MatZero::kExact);
}

uint16_t mat_solve_with(uint32_t n, const CalcValue* a, const CalcValue* b, CalcValue* x, MatZero test) {
  *x = mat_small(0);
  if (uint16_t code = mat_error_code(a)) return code;
  if (uint16_t code = mat_error_code(b)) return code;
  if (val_kind(a) != ValKind::Matrix || val_kind(b) != ValKind::Matrix) return 9;
  if (n == 0 || n > 999 || val_rows(a) != n || val_cols(a) != n || val_rows(b) != n || val_cols(b) != 1) return 9;
  if (!mat_block_readable(a) || !mat_block_readable(b)) return 4;
  const uint16_t code = n <= 3 ? solve_closed(n, a, b, x, test) : solve_lu(n, a, b, x, test);
  if (code != 3) return code;
  return eq_singular_analysis(a, n, b, x, test);
}

uint16_t mat_refine(uint32_t n, const CalcValue* a, const CalcValue* b, CalcValue* x) {
  const uint16_t code = refine(n, a, b, x, MatZero::kResidue);
  if (code) mat_release(x), *x = mat_small(0);
  return code;
}

int mat_solve_checked(const CalcValue* a, uint32_t n, const CalcValue* b, CalcValue* x) {
  const uint16_t code = mat_solve(n, a, b, x);
  if (!code) return 1;
  mat_release(x);
  *x = mat_error_value(code);
  return 0;
}

uint16_t eq_singular_analysis(const CalcValue* a, uint32_t n, const CalcValue* b, CalcValue* x, MatZero test) {
  CalcValue aug;
  mat_augment(&aug, a, b);
  if (uint16_t code = mat_error_code(&aug)) return code;
  CalcValue red;
  if (test == MatZero::kResidue)
    red = mat_rref_bounded(aug, n);
  else
    mat_rref(&aug, &red);
  mat_release(&aug);
  if (uint16_t code = mat_error_code(&red)) return code;
  *x = red;
  const CalcValue zero = mat_small(0);
  for (uint32_t r = n; r-- > 0;) {
    for (uint32_t c = 0; c <= n; ++c) {
      CalcValue e = at(&red, r * (n + 1) + c), size;
      val_abs(&e, &size, kMatMode);
      if (mat_compare(&size, &zero, 6) != 1) continue;  // zero, or an error value
      if (c == n) return 18;
      return r == n - 1 ? 3 : 70;
    }
  }
  return 70;
}
