// Complex functions that act on each part alone: Int, Frac, Intg, negation
// and the conversions of exact forms.
#include "firmware/number/complex/complex.h"
#include "firmware/number/complex/cplx_util.h"
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_fraction.h"

namespace {

using WorkUnary = uint16_t (*)(BcdWork*);

// Both parts through f; a failing real part stops.
uint16_t each_part(CplxWork* z, WorkUnary f) {
  cplx_enter();
  if (uint16_t code = cplx_operand_error(z)) return code;
  if (uint16_t code = f(&z->re)) return code;
  f(&z->im);
  // The code of the imaginary part is not read from f; settling finds an error left in that part
  // and copies it to the real part, where callers look for it.
  return cplx_settle(z);
}

// Exact forms are turned into decimals before the integer routine sees them, and a failed
// conversion returns its code without running that routine.
uint16_t plain_int(BcdWork* x) { return cplx_plain_then(x, num_work_int); }
uint16_t plain_frac(BcdWork* x) { return cplx_plain_then(x, num_work_frac); }
uint16_t plain_intg(BcdWork* x) { return cplx_plain_then(x, num_work_intg); }

uint16_t to_fraction(BcdWork* x) {
  BcdWork tol = exact_const(kExact0);
  return num_exact_to_fraction(x, &tol);
}

}  // namespace

uint16_t cplx_work_int(CplxWork* z) { return each_part(z, plain_int); }
uint16_t cplx_work_frac(CplxWork* z) { return each_part(z, plain_frac); }
uint16_t cplx_work_intg(CplxWork* z) { return each_part(z, plain_intg); }
uint16_t cplx_work_to_plain(CplxWork* z) { return each_part(z, num_work_to_plain); }
uint16_t cplx_work_to_fraction(CplxWork* z) { return each_part(z, to_fraction); }

uint16_t cplx_work_negate(CplxWork* z) {
  cplx_enter();
  if (uint16_t code = cplx_operand_error(z)) return code;
  // The real part is formed as 0 - a in a local, so z keeps its old value unless the subtraction
  // succeeds or its error is stored. The imaginary part just has its sign changed in place: 3 - 4i
  // gives -3 + 4i.
  BcdWork re = exact_const(kExact0);
  if (uint16_t code = num_exact_sub(&re, &z->re)) return cplx_take_error(z, &re), code;
  z->re = re;
  num_work_negate_exact(&z->im);
  return cplx_settle(z);
}
