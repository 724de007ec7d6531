// Integer powers of a square matrix by n - 1 successive products through
// two blocks T and P (no repeated squaring).
#include <cstring>

#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"
#include "firmware/number/typed/typed_scheme.h"
#include "firmware/number/upper/num_upper_services.h"
#include "firmware/number/workblock/work_blocks.h"

namespace {

// One product step P := T x A into p; false with err set on an error entry.
bool product_step(const CalcValue& t_ref, const uint8_t* pt, const CalcValue& a, const uint8_t* pa, uint8_t* pp,
                  int mode, bool* any_complex, CalcValue* err) {
  const uint32_t n = val_rows(&a), size = n * n;
  // The high bit of the first byte marks a complex operand, whose block holds n * n real parts
  // followed by n * n imaginary parts.
  const bool cplx_block = (t_ref.b[0] & 0x80) != 0;
  *any_complex = false;
  for (uint32_t i = 0; i < n; ++i)
    for (uint32_t j = 0; j < n; ++j) {
      CalcValue sum;
      val_mat_entry(&t_ref, pt, &a, pa, i, j, mode, &sum);
      if (val_kind(&sum) != ValKind::Error && num_exact_poll()) val_set_err(&sum, 1);
      if (val_kind(&sum) == ValKind::Error) {
        *err = {};
        std::memcpy(err->b, sum.b, 12);
        return false;
      }
      bool c = val_is_complex(sum.b);
      // Entries take 12 bytes each, row by row: for n = 3, entry (1, 2) has index 5, so its real
      // part goes to byte 60 and its imaginary part to byte 12 * (9 + 5) = 168.
      std::memcpy(pp + 12 * (i * n + j), sum.b, 12);
      if (cplx_block) {
        // P still holds the previous product, so a real entry must clear the imaginary part left
        // there.
        if (c) std::memcpy(pp + 12 * (size + i * n + j), sum.b + 12, 12);
        else std::memset(pp + 12 * (size + i * n + j), 0, 12);
      }
      *any_complex |= c;
    }
  return true;
}

}  // namespace

CalcValue* val_mat_pow(const CalcValue* a, const CalcValue* e, CalcValue* r, int mode) {
  if (val_pass_error(a, e, r)) return r;
  if (val_kind(a) != ValKind::Matrix || val_is_aggregate(e)) return val_fail(a, e, r, 62);
  int32_t n = 0;
  if (uint16_t code = val_small_int(e, &n)) return val_fail(a, e, r, code);
  if (n == -1) return num_upper_command(g_num_upper.mat_inverse, a, r);
  if (n <= 0 || n >= 32767) return val_fail(a, e, r, 16);
  const CalcValue A = *a;
  const uint8_t* pa = val_block(&A);
  if (!pa) return val_fail(a, e, r, 4);
  if (val_rows(&A) != val_cols(&A)) return val_fail(a, e, r, 9);
  const uint32_t size = uint32_t{val_rows(&A)} * val_rows(&A);
  const int mult = val_mult_of(&A, nullptr);
  uint32_t t = var_alloc(size * mult * 12), p = t ? var_alloc(size * mult * 12) : 0;
  if (!p) {
    var_free(t);
    return val_fail(a, e, r, 4);
  }
  // P starts as the first power, so n = 1 skips the loop and returns a copy, while n = 4 takes
  // steps 2, 3 and 4.
  std::memcpy(var_work_block_ptr(p), pa, size * mult * 12);
  CalcValue ref = A;  // T and P read with a's shape and complexity
  bool any_complex = mult == 2;
  for (int32_t step = 2; step <= n; ++step) {
    // product_step still reads T while it overwrites P, so the last product has to be copied out
    // first.
    std::memcpy(var_work_block_ptr(t), var_work_block_ptr(p), size * mult * 12);
    CalcValue err;
    if (!product_step(ref, static_cast<uint8_t*>(var_work_block_ptr(t)), A, val_block(&A),
                      static_cast<uint8_t*>(var_work_block_ptr(p)), mode, &any_complex, &err)) {
      var_free(t);
      var_free(p);
      return val_fail_with(a, e, r, err);
    }
  }
  var_free(t);
  // any_complex speaks for the last product alone, because product_step resets it. Real parts come
  // first, so cutting the block in half drops just the zero imaginary parts: for a 3 x 3 matrix,
  // 216 bytes become 108.
  if (mult == 2 && !any_complex) {
    uint32_t s = var_realloc(p, size * 12);
    if (!s) return val_fail(a, e, r, 4);
    p = s;
  }
  val_consume(a, r);
  val_set_ref(r, kValMatrixKind, val_rows(&A), val_cols(&A), p, any_complex);
  return r;
}
