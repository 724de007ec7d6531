// The arithmetic family: +, -, x, / and ^ on every kind, driven by one table
// of codes and matrix rules.
#include <cstring>

#include "firmware/number/complex/complex.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"
#include "firmware/number/typed/typed_scheme.h"

namespace {

// How a family member treats matrices.
enum class MatRule { AddSub, Mul, Div, Pow };

// One row steers an operation through dispatch: scalars use real_code or cplx_code directly, while
// lists and matrix sums or quotients pass list_code on to elem_entry, which looks the row up again
// for each element. The internal rows differ from the plain ones only for scalars: kAddInternal
// runs code 0 on two reals but hands 48 to lists, so their elements run kAdd.
struct ArithRow {
  uint16_t real_code;  // num_binop
  uint16_t cplx_code;  // cplx_binop
  uint16_t list_code;  // the typed entry each element runs
  MatRule mat;
};

constexpr ArithRow kAddInternal{0, 0, 48, MatRule::AddSub};
constexpr ArithRow kAdd{48, 48, 48, MatRule::AddSub};
constexpr ArithRow kSubInternal{1, 1, 49, MatRule::AddSub};
constexpr ArithRow kSub{49, 49, 49, MatRule::AddSub};
constexpr ArithRow kMul{2, 2, 2, MatRule::Mul};
constexpr ArithRow kDiv{3, 3, 3, MatRule::Div};
constexpr ArithRow kDivFrac{32, 32, 32, MatRule::Div};
constexpr ArithRow kPow{4, 4, 4, MatRule::Pow};

// Both operands are split into locals before r is written, so r may be the same record as a or b.
// A real operand is accepted too: scalar_real sends a real pair here for a complex power.
CalcValue* scalar_complex(const CalcValue* a, const CalcValue* b, CalcValue* r, uint16_t code) {
  CplxSplit l, w, res;
  cplx_split(a, &l);
  cplx_split(b, &w);
  cplx_binop(&l, &w, code, &res);
  cplx_make(&res.re, &res.im, r);
  return r;
}

bool negative(const BcdReal* x) { return num_sign(x) == kNum3FirstGreater; }  // 0 > x

// Works on local copies of the 12-byte reals, which lets r alias an operand.
CalcValue* scalar_real(const CalcValue* a, const CalcValue* b, CalcValue* r, const ArithRow& row, int mode) {
  BcdReal x, y, out;
  std::memcpy(x.bytes, a->b, 12);
  std::memcpy(y.bytes, b->b, 12);
  // Only a negative base with a non-integer exponent leaves the ordinary path. (-8)^2 goes to
  // num_binop; (-8)^(1/3) goes to num_pow_real_root in mode 0 and becomes a complex power in any
  // other mode.
  if (row.real_code == 4 && negative(&x) && !num_is_integer(&y)) {
    if (mode != 0) return scalar_complex(a, b, r, 4);
    num_pow_real_root(&x, &y, &out);
  } else {
    num_binop(&x, &y, row.real_code, &out);
  }
  std::memcpy(r->b, out.bytes, 12);
  return r;
}

// Declared early because the calls form a loop: dispatch hands an aggregate to val_elementwise
// with elem_entry in the plan, and elem_entry calls dispatch for each pair of elements.
CalcValue* dispatch(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode, const ArithRow& row);

// args.extra carries the typed code. The internal rows are left out of the table because they
// share list codes 48 and 49 with kAdd and kSub, and the last match would win. A code without a
// row, such as 0, gives error 3.
void elem_entry(const CalcValue* x, const CalcValue* y, CalcValue* out, const ElemArgs& args) {
  static const ArithRow* const by_code[] = {&kMul, &kDiv, &kDivFrac, &kAdd, &kSub, &kPow};
  const ArithRow* row = nullptr;
  for (const ArithRow* c : by_code)
    if (c->list_code == static_cast<uint16_t>(args.extra)) row = c;
  if (!row) return val_set_err(out, 3);
  dispatch(x, y, out, args.mode, *row);
}

ElemPlan element_plan(const CalcValue* a, const CalcValue* b, int mode, uint16_t code, bool poll) {
  return {elem_entry, {mode, code}, val_mult_of(a, b), true, false, poll};
}

// Expects at least one matrix operand, which dispatch has checked.
CalcValue* matrix_case(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode, const ArithRow& row) {
  const bool mb = val_kind(b) == ValKind::Matrix;
  switch (row.mat) {
    case MatRule::AddSub: return val_mat_addsub(row.list_code, a, b, r, mode);
    case MatRule::Mul:
      if (val_kind(a) == ValKind::Matrix && mb) return val_mat_mul(a, b, r, mode);
      // A list paired with a matrix also lands here and is refused by val_mat_scale with error 62.
      return val_mat_scale(a, b, r, mode);
    case MatRule::Div: return val_mat_div_scalar(row.list_code, a, b, r, mode);
    case MatRule::Pow:
      // Once b is neither matrix nor list, a must be the matrix, so val_mat_pow gets a matrix base
      // and a scalar exponent.
      if (mb || val_kind(b) == ValKind::List) return val_fail(a, b, r, 62);
      return val_mat_pow(a, b, r, mode);
  }
  return val_fail(a, b, r, 62);
}

// The order of tests matters: errors first, then matrix, list, complex and real. A complex list or
// matrix carries the complex mark as well, so testing for complex scalars earlier would split a
// block reference as if it were a number.
CalcValue* dispatch(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode, const ArithRow& row) {
  if (val_pass_error(a, b, r)) return r;
  ValKind ka = val_kind(a), kb = val_kind(b);
  if (ka == ValKind::Matrix || kb == ValKind::Matrix) return matrix_case(a, b, r, mode, row);
  if (ka == ValKind::List || kb == ValKind::List) {
    if (row.mat == MatRule::Pow) {
      // Powers build their own plan instead of using val_list_binop, because the width must be
      // raised before the call: {-4,9}^0.5 has real operands but needs room for an imaginary part.
      ElemPlan plan = element_plan(a, b, mode, 4, false);
      if (mode != 0) plan.mult = 2;  // a negative base may give complex powers
      return val_elementwise(a, b, r, plan);
    }
    return val_list_binop(row.list_code, a, b, r, mode);
  }
  if (val_is_complex(a->b) || val_is_complex(b->b)) return scalar_complex(a, b, r, row.cplx_code);
  return scalar_real(a, b, r, row, mode);
}

}  // namespace

CalcValue* val_add_internal(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode) {
  return dispatch(a, b, r, mode, kAddInternal);
}
CalcValue* val_add(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode) {
  return dispatch(a, b, r, mode, kAdd);
}
CalcValue* val_sub_internal(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode) {
  return dispatch(a, b, r, mode, kSubInternal);
}
CalcValue* val_sub(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode) {
  return dispatch(a, b, r, mode, kSub);
}
CalcValue* val_mul(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode) {
  return dispatch(a, b, r, mode, kMul);
}
CalcValue* val_div(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode) {
  return dispatch(a, b, r, mode, kDiv);
}
CalcValue* val_div_frac(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode) {
  return dispatch(a, b, r, mode, kDivFrac);
}
CalcValue* val_pow(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode) {
  return dispatch(a, b, r, mode, kPow);
}

// Checks no kinds itself; dispatch has already passed on errors and taken out matrices. The code
// must be a list_code known to elem_entry.
CalcValue* val_list_binop(uint16_t code, const CalcValue* a, const CalcValue* b, CalcValue* r, int mode) {
  return val_elementwise(a, b, r, element_plan(a, b, mode, code, false));
}

// Any code but 48 or 49 is turned into 0, which elem_entry answers with error 3. The break key
// poll is on, unlike for lists.
CalcValue* val_mat_addsub(uint16_t code, const CalcValue* a, const CalcValue* b, CalcValue* r, int mode) {
  if (val_kind(a) != ValKind::Matrix || val_kind(b) != ValKind::Matrix) return val_fail(a, b, r, 62);
  return val_elementwise(a, b, r, element_plan(a, b, mode, code == 48 || code == 49 ? code : 0, true));
}

// Takes the matrix on either side and keeps the operand order. ma == mb refuses two matrices or
// none; the second test refuses a list as the other operand.
CalcValue* val_mat_scale(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode) {
  const bool ma = val_kind(a) == ValKind::Matrix, mb = val_kind(b) == ValKind::Matrix;
  if (ma == mb || (ma ? val_is_aggregate(b) : val_is_aggregate(a))) return val_fail(a, b, r, 62);
  return val_elementwise(a, b, r, element_plan(a, b, mode, 2, true));
}

CalcValue* val_mat_div_scalar(uint16_t code, const CalcValue* a, const CalcValue* b, CalcValue* r, int mode) {
  // A list divisor would become a list stored in every element: refused.
  if (val_kind(a) != ValKind::Matrix || val_is_aggregate(b)) return val_fail(a, b, r, 62);
  return val_elementwise(a, b, r, element_plan(a, b, mode, code == 3 || code == 32 ? code : 0, true));
}
