// A value read back for evaluation under manual simplification: its real
// part goes through the working form keeping its exact kind, so a fraction
// stays unreduced (the user simplifies by hand) and a surd or pi form stays
// exact; a damaged fraction becomes its error value. A complex value is left
// as it is; an error value takes the real path.
#include <cstring>

#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

void num_value_normalise(CalcValue* value) {
  if (val_is_complex(value->b) && !val_is_error(value->b)) return;
  BcdReal x;
  BcdWork w;
  std::memcpy(x.bytes, value->b, 12);
  num_to_work_exact(&x, &w);
  num_work_fraction_adjust(&w);
  num_from_work(&w, &x);
  std::memcpy(value->b, x.bytes, 12);
}
