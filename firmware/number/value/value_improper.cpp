// A fraction form of a real value written as an improper fraction.
#include <cstring>

#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/value_ops.h"

CalcValue* val_fraction_improper(const CalcValue* value, CalcValue* result) {
  if (value != result) std::memcpy(result->b, value->b, 24);
  if (val_kind(value->b) != ValKind::Scalar || val_is_complex(value->b)) return result;
  BcdReal x, r;
  std::memcpy(x.bytes, value->b, 12);
  num_to_improper(&x, &r);
  std::memcpy(result->b, r.bytes, 12);
  return result;
}
