// A value taken apart into its stored real and imaginary parts.
#include <cstring>

#include "firmware/number/complex/complex.h"
#include "firmware/number/value/calc_value.h"

void cplx_split(const CalcValue* v, CplxSplit* out) {
  std::memset(out, 0, sizeof *out);
  std::memcpy(out->re.bytes, v->b, 12);
  if (val_is_complex(v->b)) {
    out->re.bytes[0] &= 0x7F;
    std::memcpy(out->im.bytes, v->b + 12, 12);
  }
}
