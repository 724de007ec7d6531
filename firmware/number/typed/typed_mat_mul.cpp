// The matrix product: each entry a sum of typed products, the break key
// polled after each entry.
#include <cstring>

#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"
#include "firmware/number/typed/typed_scheme.h"
#include "firmware/number/workblock/work_blocks.h"

// Builds a matrix product entry by entry through val_mul and val_add. Elements lie row by row:
// with a 2x3 and b 3x2, entry (1,0) pairs elements 3, 4, 5 of a with 0, 2, 4 of b. An error in sum
// stays there, since val_add passes on its first error operand, and val_mat_mul then abandons the
// product.
void val_mat_entry(const CalcValue* a, const uint8_t* pa, const CalcValue* b, const uint8_t* pb, uint32_t i,
                   uint32_t j, int mode, CalcValue* sum) {
  const uint32_t n = val_cols(a), p = val_cols(b);
  std::memset(sum->b, 0, sizeof sum->b);
  for (uint32_t k = 0; k < n; ++k) {
    CalcValue x, y, t;
    val_elem_get(a, pa, i * n + k, &x);
    val_elem_get(b, pb, k * p + j, &y);
    val_mul(&x, &y, &t, mode);
    val_add(sum, &t, sum, mode);
  }
}

CalcValue* val_mat_mul(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode) {
  if (val_pass_error(a, b, r)) return r;
  if (val_kind(a) != ValKind::Matrix || val_kind(b) != ValKind::Matrix) return val_fail(a, b, r, 62);
  const CalcValue A = *a, B = *b;
  const uint8_t* pa = val_block(&A);
  const uint8_t* pb = val_block(&B);
  if (!pa || !pb) return val_fail(a, b, r, 4);
  if (val_cols(&A) != val_rows(&B)) return val_fail(a, b, r, 9);
  const uint32_t m = val_rows(&A), p = val_cols(&B);
  const int mult = val_mult_of(&A, &B);
  // A 2x3 by 3x4 product with a complex operand takes 2 * 4 * 2 * 12 = 192 bytes, real parts
  // first.
  uint32_t h = var_alloc(m * p * mult * 12);
  if (!h) return val_fail(a, b, r, 4);
  bool any_complex = false;
  for (uint32_t i = 0; i < m; ++i) {
    for (uint32_t j = 0; j < p; ++j) {
      CalcValue sum;
      val_mat_entry(&A, pa, &B, pb, i, j, mode, &sum);
      // A pressed break key becomes error 1, but does not replace an error already found.
      if (val_kind(&sum) != ValKind::Error && num_exact_poll()) val_set_err(&sum, 1);
      if (val_kind(&sum) == ValKind::Error) {
        // No record refers to the new block yet, so it has to be freed here.
        var_free(h);
        CalcValue err = {};
        std::memcpy(err.b, sum.b, 12);
        return val_fail_with(a, b, r, err);
      }
      uint8_t* dst = static_cast<uint8_t*>(var_work_block_ptr(h));
      uint32_t k = i * p + j;
      bool c = val_is_complex(sum.b);
      std::memcpy(dst + 12 * k, sum.b, 12);
      if (mult == 2) {
        if (c) std::memcpy(dst + 12 * (m * p + k), sum.b + 12, 12);
        else std::memset(dst + 12 * (m * p + k), 0, 12);
      }
      any_complex |= c;
    }
  }
  // Complex operands can still give an all-real product; the imaginary half is then dropped, 192
  // bytes shrinking to 96.
  if (mult == 2 && !any_complex) {
    uint32_t s = var_realloc(h, m * p * 12);
    if (!s) return val_fail(a, b, r, 4);
    h = s;
  }
  // The operands are released only after the last entry is computed, and a squared matrix only
  // once.
  val_consume(a, r);
  if (b != a) val_consume(b, r);
  val_set_ref(r, kValMatrixKind, static_cast<uint16_t>(m), static_cast<uint16_t>(p), h, any_complex);
  return r;
}
