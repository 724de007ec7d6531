// Local tuples of the normal probabilities P( Q( R( t( at x0; the density
// phi is the standard normal one.
#include "firmware/number/tuple/tuple_math.h"
#include "firmware/number/tuple/tuple_ops.h"
#include "firmware/number/tuple/tuple_prob.h"
#include "firmware/number/upper/num_upper_services.h"
#include "firmware/number/work/num_work.h"

using namespace tuple_math;

namespace {

// Gives the normal probabilities as local tuples, ready to be chained with the argument. Three of
// them share the density at x0 as slope and use phi' = -x0 * phi for the second derivative; the
// fourth is linear and takes its slope from the statistics result. A failing density becomes an
// error value, which component_loop can still clear when the argument is constant.
R phi(const R& x0) {
  BcdWork x{}, density{};
  num_to_work(&x0, &x);
  R out;
  if (uint16_t code = num_normal_pd(&x, &density)) return error(static_cast<uint8_t>(code));
  num_from_work(&density, &out);
  return out;
}

R prob(int (*f)(BcdReal*), const R& x0) {
  R v = x0;
  // The function works in place, so it gets a copy and x0 stays intact for the derivatives.
  f(&v);
  return v;
}

}  // namespace

void tuple_prob_p(const TupleValue* x, TupleValue* r, int) {
  const R x0 = *tuple_part(x, 0), p = phi(x0);
  component_loop(x, nullptr, r, [&](int i) { return i == 0 ? prob(num_prob_p, x0) : i == 1 ? p : neg(mul(p, x0)); });
}

void tuple_prob_q(const TupleValue* x, TupleValue* r, int) {
  const R x0 = *tuple_part(x, 0), p = phi(x0);
  component_loop(x, nullptr, r, [&](int i) { return i == 0 ? prob(num_prob_q, x0) : i == 1 ? p : neg(mul(p, x0)); });
}

void tuple_prob_r(const TupleValue* x, TupleValue* r, int) {
  const R x0 = *tuple_part(x, 0), p = phi(x0);
  // This probability falls as x0 grows, so both derivatives have the opposite sign to those of the
  // other two.
  component_loop(x, nullptr, r, [&](int i) { return i == 0 ? prob(num_prob_r, x0) : i == 1 ? neg(p) : mul(p, x0); });
}

void tuple_prob_t(const TupleValue* x, TupleValue* r, int) {
  const R x0 = *tuple_part(x, 0);
  R s;
  tuple_stat_sigma_x(&s);
  // If the slope comes out as an error, it is cleared to zero for an argument whose first
  // derivative is zero.
  component_loop(x, nullptr, r, [&](int i) { return i == 0 ? prob(num_prob_t, x0) : i == 1 ? dvd(small(1), s) : R{}; });
}
