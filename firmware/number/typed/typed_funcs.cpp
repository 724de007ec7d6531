// One-operand families: square root (with its domain rule), Abs, Conj and
// the factorial.
#include <cstring>

#include "firmware/number/complex/complex.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_scheme.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

BcdReal real_of(const CalcValue* v) {
  BcdReal x;
  std::memcpy(x.bytes, v->b, 12);
  return x;
}

CalcValue* put_real(const BcdReal& x, CalcValue* r) {
  std::memcpy(r->b, x.bytes, 12);
  return r;
}

// Also takes a real operand, as val_sqrt does for a negative real. The result is built in locals,
// so r may be x.
CalcValue* complex_func(const CalcValue* x, uint16_t code, CalcValue* r) {
  CplxSplit z, out;
  cplx_split(x, &z);
  cplx_func(&z, code, &out);
  cplx_make(&out.re, &out.im, r);
  return r;
}

// These adapters give the one-operand entries the shape an ElemPlan calls for; the second operand
// is unused. Each element passes through the full entry, so an error element is handed on by its
// val_pass_error.
void sqrt_elem(const CalcValue* x, const CalcValue*, CalcValue* out, const ElemArgs& a) { val_sqrt(x, out, a.mode); }
void abs_elem(const CalcValue* x, const CalcValue*, CalcValue* out, const ElemArgs& a) { val_abs(x, out, a.mode); }
void conj_elem(const CalcValue* x, const CalcValue*, CalcValue* out, const ElemArgs&) { val_conj(x, out); }
void fact_elem(const CalcValue* x, const CalcValue*, CalcValue* out, const ElemArgs&) { val_factorial(x, out); }

// A real list or matrix with an element below zero (error 3 when one
// cannot be compared): 1 yes, 0 no, or the error code + 2.
int any_negative(const CalcValue* v) {
  // Errors are shifted by 2 to stay clear of the answers 0 and 1: error 4 returns as 6, and
  // val_sqrt subtracts the 2 again.
  const uint8_t* p = val_block(v);
  if (!p) return 4 + 2;
  // Stops at the first negative element, so what follows it is not examined.
  for (uint32_t k = 0; k < val_count(v); ++k) {
    BcdReal x;
    std::memcpy(x.bytes, p + 12 * k, 12);
    int s = num_sign(&x);
    if (s == kNum3Error) return 3 + 2;
    if (s == kNum3FirstGreater) return 1;  // 0 > x
  }
  return 0;
}

}  // namespace

// Mode 0 keeps results real: a negative real, alone or in a real list, gives error 17. In other
// modes it takes the complex path.
CalcValue* val_sqrt(const CalcValue* x, CalcValue* r, int mode) {
  if (val_pass_error(x, nullptr, r)) return r;
  ValKind k = val_kind(x);
  if (k == ValKind::Matrix) return val_fail(x, nullptr, r, 62);
  if (k == ValKind::List) {
    // Two parts per element for a complex list. A real list is scanned first, so {4,9} needs only
    // one part, while {-4,9} outside mode 0 needs two.
    int mult = 2;
    if (!val_is_complex(x->b)) {
      int neg = any_negative(x);
      if (neg >= 2) return val_fail(x, nullptr, r, static_cast<uint16_t>(neg - 2));
      if (neg && mode == 0) return val_fail(x, nullptr, r, 17);  // before any element
      mult = neg ? 2 : 1;
    }
    return val_elementwise(x, nullptr, r, {sqrt_elem, {mode, 0}, mult, true, false, false});
  }
  if (val_is_complex(x->b)) return complex_func(x, 11, r);
  BcdReal v = real_of(x), out;
  if (num_sign(&v) == kNum3FirstGreater) {
    if (mode == 0) return val_fail(x, nullptr, r, 17);
    return complex_func(x, 11, r);
  }
  return put_real(*num_func_exact(11, &v, &out), r);
}

CalcValue* val_abs(const CalcValue* x, CalcValue* r, int mode) {
  if (val_pass_error(x, nullptr, r)) return r;
  // The plan asks for one part per element even when the block is complex, because a modulus is
  // real: 3+4i gives 5. Only matrices poll the break key.
  if (val_is_aggregate(x))
    return val_elementwise(x, nullptr, r, {abs_elem, {mode, 0}, 1, true, true, val_kind(x) == ValKind::Matrix});
  if (val_is_complex(x->b)) {
    CplxSplit z, out;
    cplx_split(x, &z);
    cplx_func(&z, 27, &out);
    return put_real(out.re, r);  // the modulus, a real
  }
  BcdReal v = real_of(x), out;
  return put_real(*num_func_exact(27, &v, &out), r);
}

// A real scalar is its own conjugate and is copied; a complex one is rebuilt from its parts.
CalcValue* val_conj(const CalcValue* x, CalcValue* r) {
  if (val_pass_error(x, nullptr, r)) return r;
  if (val_is_aggregate(x)) {
    // A real list or matrix keeps its block only when that is safe: the
    // result record is the operand, or the block lies in main memory.
    if (!val_is_complex(x->b) && (x == r || var_pointer_kind(val_handle(x)) == 1)) {
      // Both records then refer to the same main-memory block, which val_consume and val_free_temp
      // leave alone. Sharing a work block this way would let one record free it under the other.
      if (x != r) std::memcpy(r->b, x->b, 12);
      return r;
    }
    // Reached by complex aggregates, and by real ones in a work block when r is a separate record.
    return val_elementwise(x, nullptr, r,
                           {conj_elem, {0, 0}, val_mult_of(x, nullptr), false, false,
                            val_kind(x) == ValKind::Matrix});
  }
  std::memcpy(r->b, x->b, 12);
  if (val_is_complex(x->b)) {
    CplxSplit z;
    cplx_split(x, &z);
    BcdReal im;
    // Only the imaginary part is changed; the real part goes back as it was split.
    num_func_exact(50, &z.im, &im);
    cplx_make(&z.re, &im, r);
  }
  return r;
}

// Accepts reals and real lists. The refusals differ by kind: 62 for a matrix, 25 for a complex
// list, 67 for a complex number. With complex lists gone, one part per element is enough.
CalcValue* val_factorial(const CalcValue* x, CalcValue* r) {
  if (val_pass_error(x, nullptr, r)) return r;
  ValKind k = val_kind(x);
  if (k == ValKind::Matrix) return val_fail(x, nullptr, r, 62);
  if (k == ValKind::List) {
    if (val_is_complex(x->b)) return val_fail(x, nullptr, r, 25);
    return val_elementwise(x, nullptr, r, {fact_elem, {0, 0}, 1, false, true, false});
  }
  if (val_is_complex(x->b)) return val_fail(x, nullptr, r, 67);
  BcdReal v = real_of(x), out;
  return put_real(*num_func(35, &v, &out), r);
}
