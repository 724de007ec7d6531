// Tuple operations built from others, and the conversions applied to every
// component of a tuple.
#include "firmware/number/tuple/tuple_math.h"
#include "firmware/number/tuple/tuple_ops.h"

using namespace tuple_math;

namespace {

// f at the argument's value, chained with the argument.
TupleValue chained(void (*f)(const TupleValue*, TupleValue*, int), const TupleValue* x) {
  TupleValue local, full;
  f(x, &local, 1);
  tuple_chain_rule(&local, x, &full);
  return full;
}

template <class Each>
void every_component(const TupleValue* x, TupleValue* r, Each each) {
  TupleValue out = *x;
  const int n = x->b[kTupleCountByte] > 2 ? 2 : x->b[kTupleCountByte];
  for (int i = 0; i <= n; ++i) each(tuple_part(x, i), tuple_part(&out, i));
  *r = out;
}

}  // namespace

void tuple_xroot(const TupleValue* n, const TupleValue* y, TupleValue* r) {
  TupleValue local, inverse;
  tuple_recip(n, &local);
  tuple_chain_rule(&local, n, &inverse);
  tuple_pow(y, &inverse, r);
}

void tuple_logab(const TupleValue* a, const TupleValue* v, TupleValue* r) {
  const TupleValue top = chained(tuple_ln, v), bottom = chained(tuple_ln, a);
  tuple_div(&top, &bottom, r);
}

void tuple_trim_digits(const TupleValue* x, TupleValue* r) {
  // The tidy's carry may take a component just below 1E100 out of range:
  // such a component, in range as computed, stays as computed.
  every_component(x, r, [](const R* in, R* out) {
    num_func_exact(44, in, out);
    if (num_is_error_value(out) && !num_is_error_value(in)) *out = *in;
  });
}

void tuple_to_plain(const TupleValue* x, TupleValue* r) {
  every_component(x, r, [](const R* in, R* out) { num_func_exact(51, in, out); });
}

void tuple_reduce_fractions(const TupleValue* x, TupleValue* r) {
  every_component(x, r, [](const R* in, R* out) { num_reduce_fraction(in, out); });
}
