// Binary operations on derivative tuples.
#include "firmware/number/tuple/tuple_math.h"
#include "firmware/number/tuple/tuple_ops.h"
#include "firmware/number/typed/typed.h"

using namespace tuple_math;

namespace {

// Works out the value, first derivative and second derivative of operations with two operands.
// Each operation hands component_loop a rule that is asked for component 0, then 1, then 2, with
// the count taken from the first operand. Sums, products and quotients follow the usual
// differentiation rules, while relations, logical and integer-valued operations take only their
// value from the typed operators and answer an error code as derivative.
const R& A(const TupleValue* t, int i) { return *tuple_part(t, i); }

void sum_rule(const TupleValue* a, const TupleValue* b, TupleValue* r, uint16_t code) {
  component_loop(a, b, r, [&](int i) { return op(A(a, i), code, A(b, i)); });
}

// The quotient rule with the division code given.
void quotient(const TupleValue* a, const TupleValue* b, TupleValue* r, uint16_t div) {
  // Carries the first derivative from the call for i = 1 to the call for i = 2, so the rule
  // depends on component_loop asking in rising order. It keeps the value as computed, even where
  // the loop clears an error in the stored component.
  R q1 = {};
  component_loop(a, b, r, [&](int i) {
    const R &a0 = A(a, 0), &b0 = A(b, 0);
    if (i == 0) return op(a0, div, b0);
    const R bb = mul(b0, b0);
    if (i == 1) return q1 = sub(op(A(a, 1), div, b0), op(mul(a0, A(b, 1)), div, bb));
    // For a = (6, 1, 0) and b = (2, 1, 0), q1 is 1/2 - 6/4 = -1 and this gives 0 - 0 - (-1 * 2 *
    // 1) / 2 = 1.
    return sub(sub(op(A(a, 2), div, b0), op(mul(a0, A(b, 2)), div, bb)),
               op(mul(mul(q1, small(2)), A(b, 1)), div, b0));
  });
}

// Component 0 by the ordinary operation on (a0, b0); derivatives `code`.
void constant_only(const TupleValue* a, const TupleValue* b, TupleValue* r, uint8_t code,
                   CalcValue* (*typed)(const CalcValue*, const CalcValue*, CalcValue*)) {
  component_loop(a, b, r, [&](int i) {
    // With a = (5, 1, 0) and b = (3, 0, 0) the code stays in component 1 because a1 is not zero,
    // and in component 2 because the component before it is an error.
    if (i > 0) return error(code);
    CalcValue x = {}, y = {}, z = {};
    // Only component 0 goes into the zeroed operands; bytes 12 to 23 of a tuple hold the first
    // derivative, which must not reach the typed operator as part of the number.
    std::memcpy(x.b, a->b, 12);
    std::memcpy(y.b, b->b, 12);
    typed(&x, &y, &z);
    R out;
    std::memcpy(out.bytes, z.b, 12);
    return out;
  });
}

}  // namespace

void tuple_add_internal(const TupleValue* a, const TupleValue* b, TupleValue* r) { sum_rule(a, b, r, 0); }
void tuple_add(const TupleValue* a, const TupleValue* b, TupleValue* r) { sum_rule(a, b, r, kAdd); }
void tuple_sub_internal(const TupleValue* a, const TupleValue* b, TupleValue* r) { sum_rule(a, b, r, 1); }
void tuple_sub(const TupleValue* a, const TupleValue* b, TupleValue* r) { sum_rule(a, b, r, kSub); }

void tuple_mul(const TupleValue* a, const TupleValue* b, TupleValue* r) {
  component_loop(a, b, r, [&](int i) {
    if (i == 0) return mul(A(a, 0), A(b, 0));
    if (i == 1) return add(mul(A(a, 1), A(b, 0)), mul(A(a, 0), A(b, 1)));
    // The cross term counts twice: for x * x at 3, both operands are (3, 1, 0) and the sum is 0 +
    // 2 + 0 = 2.
    return add(add(mul(A(a, 0), A(b, 2)), mul(mul(A(a, 1), A(b, 1)), small(2))), mul(A(a, 2), A(b, 0)));
  });
}

void tuple_div(const TupleValue* a, const TupleValue* b, TupleValue* r) { quotient(a, b, r, kDiv); }
// Code 32 divides building fractions, here for the value and for each division in the derivatives.
void tuple_div_frac(const TupleValue* a, const TupleValue* b, TupleValue* r) { quotient(a, b, r, 32); }

#define CONSTANT_ONLY(name, code, typed) \
  void name(const TupleValue* a, const TupleValue* b, TupleValue* r) { constant_only(a, b, r, code, typed); }
CONSTANT_ONLY(tuple_eq, 2, val_eq)
CONSTANT_ONLY(tuple_ne, 2, val_ne)
CONSTANT_ONLY(tuple_lt, 2, val_lt)
CONSTANT_ONLY(tuple_gt, 2, val_gt)
CONSTANT_ONLY(tuple_le, 2, val_le)
CONSTANT_ONLY(tuple_ge, 2, val_ge)
CONSTANT_ONLY(tuple_and, 2, val_and)
CONSTANT_ONLY(tuple_or, 2, val_or)
CONSTANT_ONLY(tuple_xor, 2, val_xor)
CONSTANT_ONLY(tuple_rmdr, 3, val_rmdr)
CONSTANT_ONLY(tuple_int_div, 3, val_int_div)
CONSTANT_ONLY(tuple_npr, 3, val_npr)
CONSTANT_ONLY(tuple_ncr, 3, val_ncr)
