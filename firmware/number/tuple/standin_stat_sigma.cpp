// STAND-IN until the evaluator's statistics results exist: sigma x (token
// 0xC4) read from the stored statistics result, code 5.
#include <cstring>

#include "firmware/number/tuple/tuple_prob.h"
#include "firmware/storage/statresult/statresult.h"

void tuple_stat_sigma_x(BcdReal* out) {
  CalcValue v = {};
  if (var_stat_result_value(5, &v) < 0) val_set_error(v.b, 2);  // no statistics result
  std::memcpy(out->bytes, v.b, 12);
}
