// Complex constants made real by rotating their equations: multiplying
// equation j by conj(c) / |c| (modulus 1) keeps the solution and leaves
// |c| as the constant.
#include <cstring>

#include "firmware/calc/matrix/mat_solve.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

// Resizes a work block to elements x 12 bytes (x 2 when cplx) and sets the
// record's kind; false when it fails.
bool resize(CalcValue* m, uint32_t elements, bool cplx) {
  const uint32_t h = var_realloc(val_handle(m), elements * 12 * (cplx ? 2 : 1));
  if (!h) return false;
  val_set_ref(m, kValMatrixKind, val_rows(m), val_cols(m), h, cplx);
  return true;
}

bool any_complex(const CalcValue* m) {
  for (uint32_t k = 0; k < val_count(m); ++k) {
    CalcValue e;
    mat_get(m, k, &e);
    if (val_is_complex(e.b)) return true;
  }
  return false;
}

void both_fail(CalcValue* a, CalcValue* b) {
  mat_mark_error(a, 4);
  mat_mark_error(b, 4);
}

}  // namespace

void eq_make_constants_real(uint32_t n, CalcValue* a, CalcValue* b) {
  if (!mat_is_cplx(b)) return;
  if (var_pointer_kind(val_handle(a)) != 0 || var_pointer_kind(val_handle(b)) != 0) return both_fail(a, b);
  if (!mat_is_cplx(a)) {
    if (!resize(a, n * n, true)) return both_fail(a, b);
    std::memset(val_block(a) + 12 * n * n, 0, 12 * n * n);
  }
  for (uint32_t j = 0; j < n; ++j) {
    CalcValue c, conj, size, f;
    mat_get(b, j, &c);
    if (!val_is_complex(c.b)) continue;
    val_conj(&c, &conj);
    val_abs(&c, &size, kMatMode);
    val_div_frac(&conj, &size, &f, kMatMode);
    for (uint32_t k = 0; k < n; ++k) {
      CalcValue e;
      mat_get(a, j * n + k, &e);
      val_mul(&e, &f, &e, kMatMode);
      mat_put(a, j * n + k, &e);
    }
    mat_put(b, j, &size);
  }
  if (!any_complex(a) && !resize(a, n * n, false)) return both_fail(a, b);
  if (!resize(b, n, false)) return both_fail(a, b);
}
