// sigma x (token 0xC4) for t('s derivative: the stored statistics result of
// index 5, as the sigma x operand reads it; no statistics give 77, as there.
#include <cstring>

#include "firmware/number/tuple/tuple_prob.h"
#include "firmware/number/upper/num_upper_services.h"

void tuple_stat_sigma_x(BcdReal* out) {
  CalcValue v = {};
  if (num_stat_result_value(5, &v) < 0) val_set_error(v.b, 77);  // no statistics result
  std::memcpy(out->bytes, v.b, 12);
}
