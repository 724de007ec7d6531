/*
 * Turns a list's element count into a stored real once the list has passed its checks; on a
 * failure *n stays unwritten.
 */
#include "firmware/statcalc/stat_checks.h"

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/typed/typed_block.h"

uint16_t list_count_real(const CalcValue* list, BcdReal* n) {
  if (val_is_error(list->b)) return list->b[1];
  if (val_is_complex(list->b)) return 25;
  const uint32_t count = val_count(list);
  if (count < 1 || count > 999) return 9;
  BcdWork w;
  bcd_from_int32(static_cast<int32_t>(count), &w);
  num_from_work(&w, n);
  return 0;
}
