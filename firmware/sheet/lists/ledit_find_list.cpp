// Looking a stored list up for its readers; see ledit_find_list.h.
#include "firmware/sheet/lists/ledit_find_list.h"

#include <cstring>

#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kNumberLimit = 1000;

int not_found(CalcValue* out) {
  std::memset(out->b, 0, sizeof out->b);
  val_set_error(out->b, ERR_MEMORY);
  return 0;
}
}  // namespace

int ledit_find_list(uint16_t file, uint16_t number, CalcValue* out) {
  if (file >= kNumberLimit || number >= kNumberLimit) return not_found(out);
  // The name is built from single bytes: without this test file 256 would be cut to 0 and find the
  // current file's list.
  if (file > 0xFF || number > 0xFF) return not_found(out);  // no such list file or number
  char name[9] = {};
  var_list_item_name(static_cast<uint8_t>(file), static_cast<uint8_t>(number), name);
  MmItemInfo info;
  // An item shorter than the list header is refused, since the count is read from that header. The
  // current item changes only after this point.
  if (!name[0] || mm_find_item("main", name, &info) != MM_OK || info.size < kListHeader) return not_found(out);
  std::memcpy(g_var_current.folder, "main", 5);
  std::memset(g_var_current.name, 0, sizeof g_var_current.name);
  std::memcpy(g_var_current.name, name, std::strlen(name));  // ascii: a list file's digits and "LIST"
  g_var_current.kind = kVarKindList;
  const uint8_t* item = mm_area() + info.data;
  // Low byte first: 0x2C, 0x01 is 300 elements.
  const uint16_t count = static_cast<uint16_t>(item[8] | item[9] << 8);
  // A list of real parts is exactly the header and one slot an element; any other size is taken as
  // complex.
  const bool complex = info.size != kListHeader + kListSlot * count;
  std::memset(out->b, 0, sizeof out->b);
  val_set_ref(out, kValListKind, count, 1, hnd_from_ptr(item + kListHeader), complex);
  return 1;
}
