// Powers of derivative tuples: a constant exponent 2 or -1 by the square and
// the reciprocal, every other case by the general rule with ln of the base.
#include "firmware/number/tuple/tuple_math.h"
#include "firmware/number/tuple/tuple_ops.h"

using namespace tuple_math;

namespace {

// Raises one tuple to the power of another. Constant exponents 2 and -1 go through a local square
// or reciprocal that is then chained with the base. Other cases use the full derivative of a^b,
// built from three neighbouring powers of the base and, where the exponent varies, its logarithm.
const R& A(const TupleValue* t, int i) { return *tuple_part(t, i); }
bool equal(const R& a, const R& b) { return num_compare3(&a, &b) == kNum3Equal; }

// f(a0) as a local tuple, then chained with a.
void chained(void (*f)(const TupleValue*, TupleValue*), const TupleValue* a, TupleValue* r) {
  TupleValue local;
  f(a, &local);
  tuple_chain_rule(&local, a, r);
}

}  // namespace

void tuple_pow(const TupleValue* a, const TupleValue* b, TupleValue* r) {
  const uint8_t n = a->b[kTupleCountByte];
  // Component 2 of the exponent counts only when the tuple carries a second derivative.
  const bool constant = is_zero(A(b, 1)) && (n < 2 || is_zero(A(b, 2)));
  const R &a0 = A(a, 0), &b0 = A(b, 0);
  if (constant && equal(b0, small(2))) return chained(tuple_square, a, r);
  if (constant && equal(b0, neg(small(1)))) return chained(tuple_recip, a, r);
  // A negative base with a fractional exponent has no real value, so it ends here, before any
  // power or logarithm is taken.
  if (num_sign(&a0) == kNum3FirstGreater && !num_is_integer(&b0)) {
    TupleValue e = {};
    *tuple_part(&e, 0) = error(3);
    e.b[kTupleCountByte] = n;
    *r = e;
    return;
  }
  const R bm1 = sub(b0, small(1));
  // P1 and P2 are powers in their own right, not P0 divided by a0, which would divide by zero for
  // a base of 0.
  const R P0 = op(a0, kPow, b0), P1 = op(a0, kPow, bm1), P2 = op(a0, kPow, sub(bm1, small(1)));
  const bool b1_zero = is_zero(A(b, 1));
  // A negative base with a constant integer exponent must not meet the logarithm, whose error
  // would spoil its derivatives.
  const R L = b1_zero ? R{} : func(13, a0);
  const R t = b1_zero ? mul(A(b, 1), small(0)) : mul(L, A(b, 1));
  component_loop(a, b, r, [&](int i) {
    const R a1b0 = mul(A(a, 1), b0);
    if (i == 0) return P0;
    if (i == 1) return b1_zero ? mul(P1, a1b0) : add(mul(P1, a1b0), mul(P0, t));
    const R s = add(mul(A(b, 1), t), A(b, 2));
    const R u = is_zero(s) ? mul(s, P0) : mul(mul(s, L), P0);
    const R inner = add(add(mul(mul(a1b0, t), small(2)), mul(mul(A(a, 1), A(b, 1)), small(2))), mul(A(a, 2), b0));
    // For x^3 at 2, a1b0 is 3, bm1 is 2 and P2 is 2. The terms u and inner are zero, leaving 2 *
    // (1 * 3 * 2) = 12.
    return add(add(u, mul(P1, inner)), mul(P2, mul(mul(A(a, 1), a1b0), bm1)));
  });
}

void tuple_square(const TupleValue* x, TupleValue* r) {
  const R x0 = A(x, 0);
  component_loop(x, nullptr, r, [&](int i) { return i == 0 ? mul(x0, x0) : i == 1 ? mul(x0, small(2)) : small(2); });
}

void tuple_recip(const TupleValue* x, TupleValue* r) {
  const R d = dvd(small(1), A(x, 0));
  component_loop(x, nullptr, r, [&](int i) {
    if (i == 0) return d;
    const R dd = mul(d, d);
    // With x0 = 2 the components are 0.5, -0.25 and 0.25.
    return i == 1 ? neg(dd) : mul(mul(dd, d), small(2));
  });
}
