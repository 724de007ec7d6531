// A list or matrix result's work block given back once its value is used; a
// list or matrix in main memory stays.
#include "firmware/calc/value_release.h"

#include "firmware/number/typed/typed_block.h"
#include "firmware/number/workblock/work_blocks.h"

void val_release(CalcValue* value) {
  if (val_is_error(value) || !val_is_aggregate(value)) return;
  const uint32_t handle = val_handle(value);
  if (var_pointer_kind(handle) != 0) return;  // a list or matrix in main memory stays
  var_free(handle);
  for (int k = 8; k < 12; ++k) value->b[k] = 0;
}
