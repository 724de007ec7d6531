// The Getkey operand: the newest queued key as a number.
#include <cstring>

#include "firmware/expr/core/expr_core.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"

int expr_getkey(TupleValue* value) {
  std::memset(value->b, 0, kTupleCountByte);
  plat_sleep_ms(50);
  int32_t column = 0, row = 0;
  // Takes the newest entry and empties the queue under the queue's lock.
  if (!key_take_newest(&column, &row)) return 1;
  if (column == 1 && row == 1) {
    val_set_error(value->b, 1);  // AC/ON
    return 0;
  }
  const int32_t code = 10 * column + row - 1;
  if (code >= 0) num_from_int32(tuple_part(value, 0), code);
  return 1;
}
