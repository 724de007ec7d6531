// The histogram Start and Width at the head of "@SG_CND" or "@SG_CDX".
#include "firmware/statgraph/pictplot/items/pplot_item_io.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/storage/graphcond/graphcond.h"

int pplot_store_start_width(const BcdReal* start, const BcdReal* width, int extended) {
  const char* name = extended ? kPplotGraphCondExItem : kPplotGraphCondItem;
  const uint32_t size = extended ? kPplotGraphCondExItemSize : kPplotGraphCondItemSize;
  // Both checks come before any write, so a refused value costs only its own field: with Start
  // 1e98 and Width 5, Width is stored, Start keeps its old bytes and the answer is 28.
  const bool start_ok = var_gcnd_value1_ok(start->bytes), width_ok = var_gcnd_value2_ok(width->bytes);
  // Looking up first keeps an existing item's records; only a missing or short one is made again.
  if (!pplot_find_item(name, size, nullptr) && pplot_make_item(name, size, nullptr) != 0) return PPLOT_NO_MEMORY;
  if (start_ok && pplot_write_item(name, start->bytes, kPplotStartAt, 12)) return PPLOT_NO_MEMORY;
  if (width_ok && pplot_write_item(name, width->bytes, kPplotWidthAt, 12)) return PPLOT_NO_MEMORY;
  return start_ok && width_ok ? 0 : PPLOT_RANGE;
}
