// Local tuples of the functions with steps, signs and fixed slopes.
#include "firmware/number/tuple/tuple_math.h"
#include "firmware/number/tuple/tuple_ops.h"

using namespace tuple_math;

namespace {

// Builds local tuples for functions whose slope is constant between jumps or does not exist. Where
// there is no derivative the rule answers an error, and component_loop turns it into zero if the
// argument is constant. That is why these functions receive the whole tuple although their
// formulas read only x0.
const R& x0_of(const TupleValue* x) { return *tuple_part(x, 0); }
bool nonzero_integer(const R& x) { return num_is_integer(&x) && !is_zero(x); }

// f(x0), then the same derivative in components 1 and 2.
void step(const TupleValue* x, TupleValue* r, const R& value, const R& slope) {
  component_loop(x, nullptr, r, [&](int i) { return i == 0 ? value : slope; });
}

void mark(const TupleValue* x, TupleValue* r, uint16_t code, int unit) {
  auto conv = [&](const R& v) {
    R out;
    num_func_angle(code, &v, static_cast<uint16_t>(unit), &out);
    return out;
  };
  // The angle conversion is a plain scaling, so converting 1 gives its slope and the second
  // derivative is zero.
  component_loop(x, nullptr, r, [&](int i) { return i == 0 ? conv(x0_of(x)) : i == 1 ? conv(small(1)) : R{}; });
}

}  // namespace

void tuple_abs(const TupleValue* x, TupleValue* r, int) {
  const R x0 = x0_of(x), zero = {};
  R a;
  num_func_exact(27, &x0, &a);
  // Zero is the first operand, so "first greater" means that x0 is negative.
  const int sign = num_compare3(&zero, &x0);
  component_loop(x, nullptr, r, [&](int i) {
    if (i == 0) return a;
    if (i == 1) return sign == kNum3FirstGreater ? neg(small(1)) : sign == kNum3FirstSmaller ? small(1) : error(3);
    // At 0 the slope changes from -1 to 1, so neither derivative exists there.
    return sign == kNum3Equal ? error(3) : R{};
  });
}

void tuple_intg(const TupleValue* x, TupleValue* r, int) {
  // Every integer counts as a jump here, 0 included.
  step(x, r, func(29, x0_of(x)), num_is_integer(&x0_of(x)) ? error(3) : R{});
}

void tuple_int(const TupleValue* x, TupleValue* r, int) {
  // Cutting toward zero gives 0 on both sides of 0, for instance at -0.5 and 0.5, so 0 is no jump
  // and keeps slope 0.
  step(x, r, func(30, x0_of(x)), nonzero_integer(x0_of(x)) ? error(3) : R{});
}

void tuple_frac(const TupleValue* x, TupleValue* r, int) {
  const bool jump = nonzero_integer(x0_of(x));
  const R f = func(31, x0_of(x));
  // Between jumps the fraction rises with x0, so the slope is 1; at 0 it passes through without a
  // jump.
  component_loop(x, nullptr, r, [&](int i) { return i == 0 ? f : jump ? error(3) : i == 1 ? small(1) : R{}; });
}

void tuple_negate(const TupleValue* x, TupleValue* r, int) {
  component_loop(x, nullptr, r, [&](int i) { return i == 0 ? neg(x0_of(x)) : i == 1 ? neg(small(1)) : R{}; });
}

// No slope exists at any x0, so a derivative survives without error only for a constant argument.
void tuple_not(const TupleValue* x, TupleValue* r, int) { step(x, r, func(43, x0_of(x)), error(2)); }
void tuple_factorial(const TupleValue* x, TupleValue* r, int) { step(x, r, func(35, x0_of(x)), error(3)); }

void tuple_deg_mark(const TupleValue* x, TupleValue* r, int unit) { mark(x, r, 38, unit); }
void tuple_rad_mark(const TupleValue* x, TupleValue* r, int unit) { mark(x, r, 39, unit); }
void tuple_grad_mark(const TupleValue* x, TupleValue* r, int unit) { mark(x, r, 40, unit); }
