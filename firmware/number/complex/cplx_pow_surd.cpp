// Integer powers of a complex number with a surd part, kept exact by
// repeated products while every plain part stays a small integer.
#include <cstdlib>

#include "firmware/number/complex/complex.h"
#include "firmware/number/complex/cplx_util.h"
#include "firmware/number/exact/exact_arith.h"
#include "registry/error_codes.h"

namespace {

constexpr int kSurdPowerLimit = 32767;

// A product that still counts as exact: no error, and each plain part an
// integer below 10^7.
bool exact_enough(const CplxWork* z) {
  for (const BcdWork* p : {&z->re, &z->im}) {
    if (exact_is_error(p)) return false;
    if (num_work_kind(p) != kBcdClassFinite) continue;
    if (!num_work_is_integer(p) || num_work_exponent(p) >= 7) return false;
  }
  return true;
}

}  // namespace

uint16_t cplx_work_pow_surd(CplxWork* z, const CplxWork* w) {
  cplx_enter();
  const CplxWork saved = *z;
  int16_t n = 0;
  bool usable = (num_work_is_surd_form(&z->re) || num_work_is_surd_form(&z->im)) &&
                cplx_is_zero(&w->im) && num_work_is_integer(&w->re) &&
                num_exact_to_int16(&w->re, &n) == 0 && n != 0 && std::abs(n) < kSurdPowerLimit;
  if (!usable) return cplx_pow_by_log(z, w);
  CplxWork base = *z;
  if (n < 0) {
    cplx_set(&base, kExact1, kExact0);
    if (cplx_work_div_frac(&base, z) != 0) {
      *z = saved;
      return cplx_pow_by_log(z, w);
    }
  }
  cplx_work_to_fraction(&base);
  cplx_set(z, kExact1, kExact0);
  for (int k = std::abs(n); k > 0; --k) {
    CplxWork product = base;
    cplx_work_mul(&product, z);
    if (!exact_enough(&product)) {
      *z = saved;
      return cplx_pow_by_log(z, w);
    }
    *z = product;
    if (num_exact_poll()) return num_work_set_error(&z->re, ERR_BREAK);
  }
  return 0;
}
