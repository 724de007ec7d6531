// Local tuples of roots, exponentials and logarithms.
#include "firmware/number/tuple/tuple_math.h"
#include "firmware/number/tuple/tuple_ops.h"

using namespace tuple_math;

namespace {

// ln 10 as these derivatives use it.
R ln10() {
  R r;
  num_small_int(&r, 10);
  return func(13, r);
}

// The derivatives stay zero, which makes c a constant; a caller that then sets component 1 to 1
// turns it into the variable itself.
TupleValue constant(const R& c, uint8_t count) {
  TupleValue t = {};
  *tuple_part(&t, 0) = c;
  t.b[kTupleCountByte] = count;
  return t;
}

bool negative(const R& x) { return num_sign(&x) == kNum3FirstGreater; }

}  // namespace

void tuple_sqrt(const TupleValue* x, TupleValue* r, int) {
  const R x0 = *tuple_part(x, 0);
  R s;
  num_func_exact(11, &x0, &s);
  // d is 1 / (2 sqrt x0), and the second derivative follows from it as -(d / x0) / 2. For x0 = 4,
  // s is 2, d is 0.25 and the second derivative is -0.03125.
  const R d = dvd(dvd(small(1), s), small(2));
  component_loop(x, nullptr, r, [&](int i) {
    // Error 3 in component 0 ends the loop, so the derivatives computed for a negative x0 are not
    // stored.
    if (i == 0) return negative(x0) ? error(3) : s;
    return i == 1 ? d : neg(dvd(dvd(d, x0), small(2)));
  });
}

void tuple_cbrt(const TupleValue* x, TupleValue* r, int) {
  const uint8_t n = x->b[kTupleCountByte];
  TupleValue base = constant(*tuple_part(x, 0), n), third = constant(op(small(1), 32, small(3)), n);
  *tuple_part(&base, 1) = small(1);
  // The base has slope 1, so the power comes out as a local tuple that the caller still has to
  // chain with x.
  tuple_pow(&base, &third, r);
}

void tuple_exp(const TupleValue* x, TupleValue* r, int) {
  const R e = func(12, *tuple_part(x, 0));
  // The exponential is its own derivative, so one value fills every component.
  component_loop(x, nullptr, r, [&](int) { return e; });
}

void tuple_ln(const TupleValue* x, TupleValue* r, int) {
  const R x0 = *tuple_part(x, 0);
  component_loop(x, nullptr, r, [&](int i) {
    if (i == 0) return negative(x0) ? error(3) : func(13, x0);
    const R d = dvd(small(1), x0);
    return i == 1 ? d : neg(dvd(d, x0));
  });
}

void tuple_log(const TupleValue* x, TupleValue* r, int unit) {
  TupleValue l;
  tuple_ln(x, &l, unit);
  const TupleValue c = constant(ln10(), x->b[kTupleCountByte]);
  // The divisor has zero derivatives, so the quotient rule merely scales ln and its derivatives.
  tuple_div(&l, &c, r);
}

void tuple_pow10(const TupleValue* x, TupleValue* r, int unit) {
  const uint8_t n = x->b[kTupleCountByte];
  TupleValue seed = constant(*tuple_part(x, 0), n), p, e;
  *tuple_part(&seed, 1) = small(1);
  const TupleValue c = constant(ln10(), n);
  tuple_mul(&seed, &c, &p);
  tuple_exp(&p, &e, unit);
  // p is (x0 ln 10, ln 10, 0). Chaining with it brings in the factors ln 10 and its square, which
  // tuple_exp alone leaves out.
  tuple_chain_rule(&e, &p, r);
}
