// A stored list as a value pointing at its elements in main memory.
#include <cstring>

#include "firmware/expr/statement/list_lookup.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/calc_ram.h"

// Finds a stored list by file and number and describes it as a one-column value whose elements
// stay in main memory, so writes through it reach the list itself.
int ledit_find_list(uint8_t file, uint8_t number, CalcValue* out) {
  char name[9] = {};
  var_list_item_name(file, number, name);
  MmItemInfo info;
  if (!name[0] || mm_find_item("main", name, &info) != MM_OK || info.size < kListHeader) return 0;
  const uint8_t* item = mm_area() + info.data;
  const uint16_t n = static_cast<uint16_t>(item[8] | item[9] << 8);
  std::memset(out->b, 0, sizeof out->b);
  // Any bytes beyond n real slots mark the list as complex.
  val_set_ref(out, kValListKind, n, 1, hnd_from_ptr(item + kListHeader), info.size > kListHeader + kListSlot * n);
  return 1;
}
