// Complex sums, differences, products and relations on working pairs.
#include "firmware/number/complex/complex.h"
#include "firmware/number/complex/cplx_util.h"
#include "firmware/number/exact/exact_arith.h"

namespace {

// re = a op c, then im = b op d; a failing real part stops.
uint16_t partwise(CplxWork* z, const CplxWork* w, WorkBinary op) {
  cplx_enter();
  if (uint16_t code = op(&z->re, &w->re)) return code;
  op(&z->im, &w->im);
  return cplx_settle(z);
}

// The relation of the plain parts, combined by the logic operation.
uint16_t relation(CplxWork* z, const CplxWork* w, WorkBinary rel, WorkBinary join) {
  cplx_enter();
  BcdWork a = exact_plain_copy(&z->re), b = exact_plain_copy(&z->im);
  BcdWork c = exact_plain_copy(&w->re), d = exact_plain_copy(&w->im);
  rel(&a, &c);
  rel(&b, &d);
  join(&a, &b);
  z->re = a;
  z->im = exact_const(kExact0);
  return num_work_error_code(&a);
}

}  // namespace

uint16_t cplx_work_add(CplxWork* z, const CplxWork* w) { return partwise(z, w, num_exact_add_alt); }
uint16_t cplx_work_sub(CplxWork* z, const CplxWork* w) { return partwise(z, w, num_exact_sub_alt); }

uint16_t cplx_work_mul(CplxWork* z, const CplxWork* w) {
  cplx_enter();
  BcdWork t1 = z->im, t2 = z->re;
  num_exact_mul(&t1, &w->im);  // b d
  num_exact_mul(&t2, &w->im);  // a d
  BcdWork re = w->re, im = w->re;
  num_exact_mul(&re, &z->re);  // c a
  num_exact_mul(&im, &z->im);  // c b
  num_exact_sub_alt(&re, &t1);
  num_exact_add_alt(&t2, &im);
  z->re = re;
  z->im = t2;
  return cplx_settle(z);
}

uint16_t cplx_work_eq(CplxWork* z, const CplxWork* w) { return relation(z, w, num_work_rel_eq, num_work_and); }
uint16_t cplx_work_ne(CplxWork* z, const CplxWork* w) { return relation(z, w, num_work_rel_ne, num_work_or); }

int cplx_work_im_is_zero(const CplxWork* z) {
  if (exact_is_error(&z->re) || exact_is_error(&z->im)) return kNumCmpNone;
  return cplx_is_zero(&z->im) ? 1 : 2;
}

void cplx_copy(const CplxWork* source, CplxWork* destination) { *destination = *source; }
