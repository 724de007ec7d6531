// The value of a slot's regression model at one x, from the coefficients
// its calculation left in STAT(10s).
#include "firmware/number/value/value_ops.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/model/sgraph_model.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "firmware/statgraph/worklists/stat_worklists.h"

namespace {
constexpr int kUnreadable = 4;
}  // namespace

int sgraph_model_value(int slot, const uint8_t* cond, const BcdReal* x, BcdReal* out) {
  const uint16_t kind = sgraph_rec_word(cond, kCondType);
  const int count = sgraph_model_coefficient_count(kind);
  if (count == 0 || slot < 0 || slot >= kStatGraphSlotCount) return kUnreadable;
  BcdReal c[kModelCoefficients] = {};
  if (sgraph_model_read_coefficients(slot, count, c)) return kUnreadable;
  sgraph_regression_value(kind, x, c, out);
  // 0, or the code of an error value (never 0).
  return val_error_code(out->bytes);
}
