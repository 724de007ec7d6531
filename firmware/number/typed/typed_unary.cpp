// The dispatch rule of the one-operand families, written once: errors,
// matrices, lists, complex values, reals.
#include "firmware/number/typed/typed_unary.h"

#include <cstring>

#include "firmware/number/complex/complex.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed_block.h"

namespace {

bool outside(const BcdReal* x, UnLimit limit) {
  static const BcdReal kOne = {{0x10, 0x01}};
  switch (limit) {
    case UnLimit::None: return false;
    case UnLimit::BelowZero: return num_sign(x) == kNum3FirstGreater;  // 0 > x
    case UnLimit::BelowOne: return num_compare3(&kOne, x) == kNum3FirstGreater;
    case UnLimit::MagAboveOne: {
      BcdReal m;
      num_func_exact(27, x, &m);
      return num_compare3(&kOne, &m) == kNum3FirstSmaller;
    }
  }
  return false;
}

// A real block with an element outside the limit: 1, 0, or 2 + error code.
int prescan(const CalcValue* v, UnLimit limit) {
  const uint8_t* p = val_block(v);
  if (!p) return 2 + 4;
  // The first element that is an error or outside the limit decides, so an error behind an outside
  // element is left for the element loop. An empty list gives 0.
  for (uint32_t k = 0; k < val_count(v); ++k) {
    BcdReal x;
    std::memcpy(x.bytes, p + 12 * k, 12);
    if (num_sign(&x) == kNum3Error) return 2 + 3;
    if (outside(&x, limit)) return 1;
  }
  return 0;
}

void elem(const CalcValue* x, const CalcValue*, CalcValue* out, const ElemArgs& a) {
  val_unary(x, out, a, *static_cast<const UnaryRow*>(a.row));
}

CalcValue* aggregate(const CalcValue* x, CalcValue* r, const ElemArgs& a, const UnaryRow& row) {
  const bool cplx = val_is_complex(x->b), matrix = val_kind(x) == ValKind::Matrix;
  if (row.list == UnList::None || (matrix && !row.matrices)) return val_fail(x, nullptr, r, 62);
  ElemPlan plan{elem, {a.mode, a.extra, &row}, cplx ? 2 : 1, true, false, matrix};
  switch (row.list) {
    case UnList::Domain:
      if (!cplx) {
        // A real list may yield complex elements, so the block size has to be known before the
        // loop. With limit BelowZero, {4, -1} makes prescan return 1: error 17 in mode 0,
        // otherwise a complex-sized block.
        int out = prescan(x, row.limit);
        if (out >= 2) return val_fail(x, nullptr, r, static_cast<uint16_t>(out - 2));
        if (out && a.mode == 0) return val_fail(x, nullptr, r, 17);  // before any element
        plan.mult = out ? 2 : 1;
      }
      break;
    case UnList::Real25:
      if (cplx) return val_fail(x, nullptr, r, 25);
      break;
    case UnList::RealOut:
      // The results are real even for a complex operand, so one part per element is enough and the
      // complex mark stays off.
      plan.mult = 1;
      plan.real_kind = true;
      break;
    case UnList::Exact:
      // The block of a complex operand stays complex-sized even if no element comes out complex.
      plan.shrink = false;
      break;
    default:
      break;
  }
  return val_elementwise(x, nullptr, r, plan);
}

CalcValue* complex_way(const CalcValue* x, CalcValue* r, uint16_t code) {
  CplxSplit z, out;
  // The operand is split into z before r is written, so r may be the same record as x.
  cplx_split(x, &z);
  cplx_func(&z, code, &out);
  cplx_make(&out.re, &out.im, r);
  return r;
}

}  // namespace

CalcValue* val_unary(const CalcValue* x, CalcValue* r, const ElemArgs& a, const UnaryRow& row) {
  if (val_pass_error(x, nullptr, r)) return r;
  // Lists and matrices return to this method element by element through elem, so the code below
  // sees scalars.
  if (val_is_aggregate(x)) return aggregate(x, r, a, row);
  if (val_is_complex(x->b)) {
    switch (row.cplx) {
      case UnCplx::Func: return complex_way(x, r, row.code);
      case UnCplx::Err17: return val_fail(x, nullptr, r, 17);
      case UnCplx::Err67: return val_fail(x, nullptr, r, 67);
      case UnCplx::Custom: row.custom(x, r, a); return r;
    }
  }
  BcdReal v, out;
  std::memcpy(v.bytes, x->b, 12);
  if (outside(&v, row.limit)) {
    // A real value outside the limit is error 17 in mode 0 or when the row has no complex
    // continuation; otherwise the complex function runs under the same code.
    if (!row.limit_goes_complex || a.mode == 0) return val_fail(x, nullptr, r, 17);
    return complex_way(x, r, row.code);
  }
  row.real(&v, &out, a);
  std::memcpy(r->b, out.bytes, 12);
  return r;
}
