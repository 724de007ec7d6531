#include "firmware/statcalc/dist_checks.h"

#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/number/value/value_ops.h"

uint16_t dist_check_unit_interval(const BcdReal* x) {
  if (val_is_error(x->bytes)) return x->bytes[1];
  const BcdReal zero{};
  BcdReal one{};
  num_small_int(&one, 1);
  // num_compare gives -1 for a complex operand: that fails the range too.
  if (num_compare(x, &zero, 9) != 1 || num_compare(x, &one, 10) != 1) return 16;
  return 0;
}
