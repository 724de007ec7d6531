// Integer operands of the matrix and list entries (exponents, sizes).
#include <cstring>

#include "firmware/number/integer/num_integer.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/work/num_work.h"

// Reduces a real integer operand to an int32_t, leaving *out untouched on error. The sign is read
// before the magnitude is taken, because the conversion is unsigned.
uint16_t val_small_int(const CalcValue* v, int32_t* out) {
  if (val_is_complex(v->b)) return 67;
  BcdReal x;
  std::memcpy(x.bytes, v->b, 12);
  if (!num_is_integer(&x)) return 64;
  BcdWork w;
  num_to_work(&x, &w);
  const bool neg = num_sign(&x) == kNum3FirstGreater;
  num_work_abs(&w);
  uint32_t u = 0;
  // Clamping keeps the negation in range: -3000000000 becomes -2147483647.
  if (num_work_to_uint32(&w, &u) != 0 || u > 0x7FFFFFFF) u = 0x7FFFFFFF;
  *out = neg ? -static_cast<int32_t>(u) : static_cast<int32_t>(u);
  return 0;
}
