// The last sheet opened by name, so that a run of cell reads does not look
// up "@SNAME" and the sheet again for every cell. It holds while main
// memory's tables are those of the check the lookups passed (nothing made,
// deleted, grown or moved since) and, for the current sheet, while "@SNAME"
// still holds the same bytes; anything else is opened the long way.
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/item/sheet_internal.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

namespace {

struct OpenMemo {
  uint32_t generation = 0;  // 0: nothing remembered
  char text[9] = {};        // the name as the open used it
  uint32_t record = 0;      // the handle of "@SNAME" when it gave the name, else 0
  uint8_t record_bytes[kSheetNameItemSize] = {};
  SheetBase base;
  uint32_t handle = 0;    // the sheet's bytes
  CurrentItem current{};  // the current item as finding the sheet left it
};
OpenMemo g_memo;

// The bytes of the last item checked and the check's verdict: the same
// bytes get the same verdict. A damaged item is kept as well: a run of cell
// reads on it would walk it again for every cell.
uint8_t g_checked_bytes[kMainMemorySize];
uint32_t g_checked_size = 0;
bool g_checked_sound = false;
}  // namespace

bool sheet_open_sound(const SheetBase* base) {
  if (base->data && base->size == g_checked_size && g_checked_size > 0 &&
      std::memcmp(base->data, g_checked_bytes, g_checked_size) == 0)
    return g_checked_sound;
  const bool sound = sheet_item_sound(base->data, base->size);
  g_checked_size = 0;
  if (base->data && base->size <= sizeof g_checked_bytes) {
    std::memcpy(g_checked_bytes, base->data, base->size);
    g_checked_size = base->size;
    g_checked_sound = sound;
  }
  return sound;
}

bool sheet_open_remembered(char* name, SheetBase* base) {
  const OpenMemo& m = g_memo;
  if (!m.generation || !mm_image_sound() || mm_check_generation() != m.generation) return false;
  if (!name[0]) {
    if (!m.record || std::memcmp(hnd_to_ptr(m.record), m.record_bytes, kSheetNameItemSize) != 0) return false;
    std::memcpy(name, m.text, sizeof m.text);  // as the read of "@SNAME" leaves it
  } else {
    // The name's bytes and its terminator, as remembered.
    const int n = str_length_n(name, static_cast<int>(sizeof m.text));
    if (m.record || n >= static_cast<int>(sizeof m.text)) return false;
    if (std::memcmp(name, m.text, static_cast<size_t>(n) + 1) != 0) return false;
  }
  *base = m.base;
  base->data = static_cast<uint8_t*>(hnd_to_ptr(m.handle));
  // Finding the sheet makes it the current item.
  g_var_current = m.current;
  return true;
}

void sheet_open_remember(const char* name, const SheetBase* base, uint32_t record, uint32_t record_generation) {
  g_memo = OpenMemo{};
  if (sheet_base_is_container(base) || !base->data) return;
  if (str_length_n(name, static_cast<int>(sizeof g_memo.text)) >= static_cast<int>(sizeof g_memo.text)) return;
  if (!mm_image_sound() || (record && mm_check_generation() != record_generation)) return;
  if (record) {
    std::memcpy(g_memo.text, name, sizeof g_memo.text);
    std::memcpy(g_memo.record_bytes, hnd_to_ptr(record), kSheetNameItemSize);
  } else {
    str_copy_text(g_memo.text, static_cast<int>(sizeof g_memo.text), name);
  }
  g_memo.record = record;
  g_memo.base = *base;
  g_memo.handle = hnd_from_ptr(base->data);
  g_memo.current = g_var_current;
  g_memo.generation = mm_check_generation();
}
