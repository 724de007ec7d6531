// The element-wise scheme: reuse of the result record's work block, the
// result block sized by the multiplier, a stop at the first element error
// (the block freed), and a shrink when no element came out complex.
#include "firmware/number/typed/typed_scheme.h"

#include <cstring>
#include <initializer_list>

#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/workblock/work_blocks.h"

int val_mult_of(const CalcValue* a, const CalcValue* b) {
  return (val_is_complex(a->b) || (b && val_is_complex(b->b))) ? 2 : 1;
}

namespace {

bool same_shape(const CalcValue& x, const CalcValue& y) {
  return val_kind(&x) == val_kind(&y) && val_rows(&x) == val_rows(&y) && val_cols(&x) == val_cols(&y);
}

CalcValue* set_whole(CalcValue* r, uint16_t code) {
  std::memset(r->b, 0, 12);
  val_set_err(r, code);
  return r;
}

}  // namespace

CalcValue* val_elementwise(const CalcValue* a, const CalcValue* b, CalcValue* r, const ElemPlan& plan) {
  const CalcValue A = *a, B = b ? *b : CalcValue{};
  const bool agg_a = val_is_aggregate(&A), agg_b = b && val_is_aggregate(&B);
  // The operand record that is the result record, and its work block.
  uint32_t own = 0;
  if (a == r && agg_a && var_pointer_kind(val_handle(&A)) == 0) own = val_handle(&A);
  else if (b == r && agg_b && var_pointer_kind(val_handle(&B)) == 0) own = val_handle(&B);
  bool reuse = own != 0;
  for (const CalcValue* v : {&A, &B}) {
    if (!(v == &A ? agg_a : agg_b)) continue;
    int pk = var_pointer_kind(val_handle(v));
    if (pk == 2) return val_fail(a, b, r, 4);
    if (pk == 1) reuse = false;  // a stored variable is never overwritten
  }
  if (agg_a && agg_b && !same_shape(A, B)) return val_fail(a, b, r, 9);
  const CalcValue& shape = agg_a ? A : B;
  const uint32_t n = val_count(&shape);
  const uint8_t kind = static_cast<uint8_t>(shape.b[0] & 0x70);
  uint32_t h = 0;
  const uint32_t src_parts = (own == val_handle(&A) && agg_a ? A : B).b[0] & 0x80 ? 2 : 1;
  uint32_t parts = plan.mult;
  if (reuse) {
    // Grown only: a complex source's imaginary parts are read in the loop.
    parts = static_cast<uint32_t>(plan.mult) > src_parts ? plan.mult : src_parts;
    h = var_realloc(own, (n ? n : 1) * parts * 12);
    if (!h) return set_whole(r, 4);  // the failing resize freed the block
    own = h;
  } else {
    h = var_alloc((n ? n : 1) * plan.mult * 12);
    if (!h) return val_fail(a, b, r, 4);
  }
  bool any_complex = false;
  for (uint32_t k = 0; k < n; ++k) {
    CalcValue x, y, out;
    const uint8_t* pa = agg_a ? val_block(&A) : nullptr;  // may move with reuse only at realloc
    const uint8_t* pb = agg_b ? val_block(&B) : nullptr;
    if (agg_a) val_elem_get(&A, pa, k, &x); else x = A;
    if (agg_b) val_elem_get(&B, pb, k, &y); else y = B;
    std::memset(out.b, 0, sizeof out.b);
    plan.op(&x, b ? &y : nullptr, &out, plan.args);
    uint16_t code = val_kind(&out) == ValKind::Error ? out.b[1] : 0;
    if (!code && plan.poll && num_exact_poll()) code = 1;
    if (code) {
      var_free(h);
      if (own && own != h) var_free(own);
      if (val_kind(&out) != ValKind::Error) return set_whole(r, code);
      std::memcpy(r->b, out.b, 12);
      return r;
    }
    uint8_t* dst = static_cast<uint8_t*>(var_work_block_ptr(h));
    bool c = val_is_complex(out.b);
    std::memcpy(dst + 12 * k, out.b, 12);
    if (plan.mult == 2) {
      if (c) std::memcpy(dst + 12 * (n + k), out.b + 12, 12);
      else std::memset(dst + 12 * (n + k), 0, 12);
    } else if (c) {
      dst[12 * k] &= 0x7F;  // a real-sized block holds real parts only
      c = false;
    }
    any_complex |= c;
  }
  uint32_t final_parts = plan.mult == 2 && !any_complex && plan.shrink ? 1 : plan.mult;
  if (final_parts != parts) {
    uint32_t s = var_realloc(h, (n ? n : 1) * final_parts * 12);
    if (!s) return set_whole(r, 4);
    h = s;
  }
  // The result-record operand's own block, when not reused, is consumed.
  if (own && own != h) var_free(own);
  uint16_t rows = val_rows(&shape), cols = val_cols(&shape);
  std::memset(r->b, 0, 12);
  val_set_ref(r, kind, rows, cols, h, any_complex && !plan.real_kind && plan.mult == 2);
  return r;
}
