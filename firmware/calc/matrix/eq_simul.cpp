// The Equation application's simultaneous equations: "SIMLCOEF" in,
// "SIMLRSLT" out.
#include <cstring>

#include "firmware/calc/matrix/mat_solve.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "registry/error_codes.h"

namespace {

// Columns first..first+cols-1 (1-based) of "SIMLCOEF" rows 1..n into a new
// n x cols work matrix, complex only when an element is. False on failure
// (nothing left allocated).
bool read_coefficients(uint32_t n, uint32_t first, uint32_t cols, CalcValue* m) {
  if (!mat_new(m, kValMatrixKind, n, cols, true)) return false;
  bool cplx = false;
  for (uint32_t r = 0; r < n; ++r)
    for (uint32_t c = 0; c < cols; ++c) {
      CalcValue e{};
      if (var_mat_get(kMatSimlCoef, &e, r + 1, first + c, 1)) {
        mat_free_block(m);
        return false;
      }
      cplx |= val_is_complex(e.b) != 0;
      mat_put(m, r * cols + c, &e);
    }
  if (cplx) return true;
  const uint32_t h = var_realloc(val_handle(m), n * cols * 12);
  if (!h) {
    mat_free_block(m);
    return false;
  }
  val_set_ref(m, kValMatrixKind, static_cast<uint16_t>(n), static_cast<uint16_t>(cols), h, false);
  return true;
}

// A and b of the system as typed; false on failure (nothing allocated).
bool read_system(uint32_t n, CalcValue* a, CalcValue* b) {
  if (!read_coefficients(n, 1, n, a)) return false;
  if (read_coefficients(n, n + 1, 1, b)) return true;
  mat_free_block(a);
  return false;
}

void delete_result() {
  char name[9] = {};
  var_delete(kVarKindMatrix, var_mat_item_name(kMatSimlResult, name));
}

uint16_t store_result(uint32_t n, CalcValue* x, int32_t* count) {
  const uint32_t cols = val_cols(x);
  *count = static_cast<int32_t>(cols);
  if (var_mat_create(kMatSimlResult, n, cols, 1)) {
    mat_release(x);
    return 4;
  }
  for (uint32_t r = 0; r < n; ++r)
    for (uint32_t c = 0; c < cols; ++c) {
      CalcValue e;
      mat_get(x, r * cols + c, &e);
      if (var_mat_store_element(kMatSimlResult, r + 1, c + 1, &e, 1)) {
        mat_release(x);
        delete_result();
        return 4;
      }
    }
  return 0;
}

}  // namespace

uint16_t eq_simul_solve(uint32_t n, int32_t* count) {
  g_setup_record[SETUP_EXACT_RESULTS] = g_setup_record[SETUP_INPUT_MODE] == 0 ? 1 : 0;
  delete_result();
  if (n == 0 || n > 999) return ERR_DIMENSION;
  CalcValue a, b;
  if (!read_system(n, &a, &b)) return ERR_MEMORY;
  const bool turned = mat_is_cplx(&b);
  uint16_t code = 0;
  CalcValue x{};
  if (mat_poll_break()) code = 1;
  if (!code) eq_make_constants_real(n, &a, &b);
  if (!code && mat_poll_break()) code = 1;
  if (!code) code = mat_solve_with(n, &a, &b, &x, MatZero::kResidue);
  // Refined against the equations as typed: turned ones carry the rounding
  // of their factors, which would show as a false imaginary part.
  if (!code && turned) {
    mat_free_block(&a);
    mat_free_block(&b);
    if (!read_system(n, &a, &b)) {
      mat_release(&x);
      return ERR_MEMORY;
    }
  }
  if (!code) code = mat_refine(n, &a, &b, &x);
  mat_free_block(&a);
  mat_free_block(&b);
  if (val_kind(&x) != ValKind::Matrix) return code;
  if (uint16_t failed = store_result(n, &x, count)) return failed;
  mat_release(&x);
  return code;
}
