// The final tidying of a computed result against a reference value.
#include "firmware/number/complex/complex.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"

namespace {

// A part that is no more than noise in the last digits of a reference part
// that is not zero becomes zero.
void clear_noise(BcdReal* part, const BcdReal* reference) {
  const BcdReal zero{};
  if (num_compare(reference, &zero, 5) != 0) return;
  BcdReal a, r;
  num_func(27, part, &a);
  num_func(27, reference, &r);
  num_scale10(&r, -13, &r);
  if (num_compare(&a, &r, 10) == 1) *part = zero;
}

}  // namespace

CalcValue* val_result_tidy(const CalcValue* x, const CalcValue* reference, CalcValue* r) {
  if (val_pass_error(x, nullptr, r)) return r;
  if (val_is_aggregate(x)) return val_fail(x, nullptr, r, 62);
  CalcValue t;
  val_trim_digits(x, &t);
  if (val_kind(&t) == ValKind::Error || val_kind(reference) != ValKind::Scalar) return *r = t, r;
  CplxSplit parts, ref;
  cplx_split(&t, &parts);
  cplx_split(reference, &ref);
  clear_noise(&parts.re, &ref.re);
  clear_noise(&parts.im, &ref.im);
  cplx_make(&parts.re, &parts.im, r);
  return r;
}
