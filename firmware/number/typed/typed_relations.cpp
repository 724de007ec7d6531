// Two-operand families beside the arithmetic: equality (complex allowed),
// the real-only relations and integer operations, and the integer mode's
// bitwise operations.
#include <cstring>

#include "firmware/number/complex/complex.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_scheme.h"

namespace {

// The family decides which operands run refuses: Equality takes complex values and lists, RealOnly
// takes real values and lists, Bitwise takes real scalars alone.
enum class BinFamily : uint8_t { Equality, RealOnly, Bitwise };

// One operation as data. The code matters where real is null or where an Equality row meets
// complex operands; the Bitwise rows leave it 0 because they reach neither num_binop_plain nor
// cplx_binop.
struct BinRow {
  uint16_t code;
  BinFamily family;
  BcdReal* (*real)(const BcdReal* a, const BcdReal* b, BcdReal* r);  // null: num_binop_plain
};

// Declared ahead because run hands lists to val_elementwise, which comes back through elem to run
// once per element.
CalcValue* run(const CalcValue* a, const CalcValue* b, CalcValue* r, const BinRow& row);

void elem(const CalcValue* x, const CalcValue* y, CalcValue* out, const ElemArgs& a) {
  run(x, y, out, *static_cast<const BinRow*>(a.row));
}

CalcValue* run(const CalcValue* a, const CalcValue* b, CalcValue* r, const BinRow& row) {
  if (val_pass_error(a, b, r)) return r;
  ValKind ka = val_kind(a), kb = val_kind(b);
  if (ka == ValKind::Matrix || kb == ValKind::Matrix) return val_fail(a, b, r, 62);
  const bool ca = val_is_complex(a->b), cb = val_is_complex(b->b);
  if (ka == ValKind::List || kb == ValKind::List) {
    if (row.family == BinFamily::Bitwise) return val_fail(a, b, r, 62);
    if (row.family == BinFamily::RealOnly) {
      // A complex list is reported as 25 before a complex scalar beside a real list is reported as
      // 67.
      if ((ka == ValKind::List && ca) || (kb == ValKind::List && cb)) return val_fail(a, b, r, 25);
      if (ca || cb) return val_fail(a, b, r, 67);
    }
    // Results are real, so real_kind keeps the complex mark off, and a block sized for complex
    // operands shrinks afterwards: three complex elements take 72 bytes during the loop and 36 at
    // the end. Two lists of unequal length end in error 9.
    return val_elementwise(a, b, r, {elem, {0, 0, &row}, val_mult_of(a, b), true, true, false});
  }
  if (ca || cb) {
    if (row.family != BinFamily::Equality) return val_fail(a, b, r, 67);
    CplxSplit l, w, out;
    cplx_split(a, &l);
    cplx_split(b, &w);
    cplx_binop(&l, &w, row.code, &out);
    std::memcpy(r->b, out.re.bytes, 12);  // 1 or 0, a real
    return r;
  }
  // Local copies let r be the same record as a or b.
  BcdReal x, y, out;
  std::memcpy(x.bytes, a->b, 12);
  std::memcpy(y.bytes, b->b, 12);
  // gcd, lcm and the bitwise rows bring their own function; the others are told apart by code.
  if (row.real) row.real(&x, &y, &out);
  else num_binop_plain(&x, &y, row.code, &out);
  std::memcpy(r->b, out.bytes, 12);
  return r;
}

constexpr BinRow kEq{5, BinFamily::Equality, nullptr}, kNe{6, BinFamily::Equality, nullptr};
constexpr BinRow kLt{7, BinFamily::RealOnly, nullptr}, kGt{8, BinFamily::RealOnly, nullptr};
constexpr BinRow kLe{9, BinFamily::RealOnly, nullptr}, kGe{10, BinFamily::RealOnly, nullptr};
constexpr BinRow kNpr{36, BinFamily::RealOnly, nullptr}, kNcr{37, BinFamily::RealOnly, nullptr};
constexpr BinRow kAnd{41, BinFamily::RealOnly, nullptr}, kOr{42, BinFamily::RealOnly, nullptr};
constexpr BinRow kXor{68, BinFamily::RealOnly, nullptr}, kRmdr{45, BinFamily::RealOnly, nullptr};
constexpr BinRow kIntDiv{70, BinFamily::RealOnly, nullptr};
constexpr BinRow kGcd{66, BinFamily::RealOnly, num_real_gcd}, kLcm{67, BinFamily::RealOnly, num_real_lcm};
constexpr BinRow kBitAnd{0, BinFamily::Bitwise, num_bit_and}, kBitOr{0, BinFamily::Bitwise, num_bit_or};
constexpr BinRow kBitXor{0, BinFamily::Bitwise, num_bit_xor}, kBitXnor{0, BinFamily::Bitwise, num_bit_xnor};

}  // namespace

// Each public name is bound to one constant row; the rows have static storage, so the pointer kept
// in ElemArgs stays valid through the whole list.
#define VAL_BIN(name, row) \
  CalcValue* name(const CalcValue* a, const CalcValue* b, CalcValue* r) { return run(a, b, r, row); }
VAL_BIN(val_eq, kEq)
VAL_BIN(val_ne, kNe)
VAL_BIN(val_lt, kLt)
VAL_BIN(val_gt, kGt)
VAL_BIN(val_le, kLe)
VAL_BIN(val_ge, kGe)
VAL_BIN(val_npr, kNpr)
VAL_BIN(val_ncr, kNcr)
VAL_BIN(val_and, kAnd)
VAL_BIN(val_or, kOr)
VAL_BIN(val_xor, kXor)
VAL_BIN(val_rmdr, kRmdr)
VAL_BIN(val_int_div, kIntDiv)
VAL_BIN(val_gcd, kGcd)
VAL_BIN(val_lcm, kLcm)
VAL_BIN(val_bit_and, kBitAnd)
VAL_BIN(val_bit_or, kBitOr)
VAL_BIN(val_bit_xor, kBitXor)
VAL_BIN(val_bit_xnor, kBitXnor)
#undef VAL_BIN

CalcValue* val_bit_not(const CalcValue* x, CalcValue* r) {
  if (val_pass_error(x, nullptr, r)) return r;
  // The refusals come in the order run uses: a list or matrix gives 62 before a complex value
  // gives 67.
  if (val_is_aggregate(x)) return val_fail(x, nullptr, r, 62);
  if (val_is_complex(x->b)) return val_fail(x, nullptr, r, 67);
  BcdReal v, out;
  std::memcpy(v.bytes, x->b, 12);
  num_bit_not(&v, &out);
  std::memcpy(r->b, out.bytes, 12);
  return r;
}
