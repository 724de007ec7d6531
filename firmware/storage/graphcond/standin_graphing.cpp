// STAND-IN until the graphing application lands: its view windows, function
// items, colour item and Table range as plain main-memory items.
#include <cstring>
#include <string>

#include "firmware/storage/graphcond/gcnd_internal.h"
#include "firmware/storage/graphcond/graph_services.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

namespace {
// Fills record only when the item exists and holds at least a whole window; otherwise it returns 4
// and leaves record untouched. Bytes beyond kViewWindowSize are ignored.
int read_window(const char* name, uint8_t* record) {
  MmItemInfo info;
  if (mm_find_item("main", name, &info) != MM_OK || info.size < kViewWindowSize) return 4;
  std::memcpy(record, mm_area() + info.data, kViewWindowSize);
  return 0;
}
// An existing item is overwritten from offset 0 and a missing one is created. Writer results up to
// VAR_GREW count as success.
int write_window(const char* name, const uint8_t* record) {
  if (mm_find_item("main", name, nullptr) == MM_OK)
    return var_write_item_bytes(kVarKindViewWindow, name, record, 0, kViewWindowSize) <= VAR_GREW ? 0 : 4;
  return var_create_item(kVarKindViewWindow, name, kViewWindowSize, record) == VAR_OK ? 0 : 4;
}
bool function_item(int n, MmItemInfo* info) {
  if (n < 1 || n > 20) return false;
  // Requiring 4 bytes keeps size - 4 in the two readers below from wrapping; an item of exactly 4
  // bytes gives length 0.
  return mm_find_item("main", std::to_string(n).c_str(), info) == MM_OK && info->size >= 4;
}
}  // namespace

int vwin_read(uint8_t* record) { return read_window("VWIN", record); }
int vwin_read_right(uint8_t* record) { return read_window("VWINR", record); }
int vwin_write(const uint8_t* record) { return write_window("VWIN", record); }
int vwin_write_right(const uint8_t* record) { return write_window("VWINR", record); }

void vwin_load_preset(uint8_t* record, int) {
  // The null at index 3 is skipped because sfile_view_window_steps computes that value from
  // entries 0 and 1, so it must run after the loop. Entries 4 to 6 land at bytes 48 to 83.
  static const char* const initial[] = {"-6.3", "6.3", "1", nullptr, "-3.1", "3.1", "1"};
  for (int k = 0; k < 7; ++k)
    if (initial[k]) gcnd_real(initial[k], record + 12 * k);
  sfile_view_window_steps(record);
}

void vwin_discard_previous() { mm_delete_item("@APLWORK", "PREVWIN"); }

// The result points into the main-memory area itself, past the item's 4 leading bytes; it is not a
// copy.
const uint8_t* graph_func_text_ptr(int n) {
  MmItemInfo info;
  return function_item(n, &info) ? mm_area() + info.data + 4 : nullptr;
}

uint32_t graph_func_text_length(int n) {
  MmItemInfo info;
  return function_item(n, &info) ? info.size - 4 : 0;
}

uint8_t graph_color_item_default(int n, int, const char* item) {
  static const uint8_t cycle[] = {1, 4, 2, 5, 0};
  MmItemInfo info;
  if (n >= 1 && n <= 20 && mm_find_item("main", item, &info) == MM_OK && info.size >= 20)
    return mm_area()[info.data + n - 1];
  // Colours repeat every five functions: n = 1 and n = 6 both give cycle[0], which is 1. The added
  // 5 keeps the index in range for n = 0, which gives cycle[4].
  return cycle[(n - 1 + 5) % 5];
}

int table_range_write(const uint8_t* start, const uint8_t* end, const uint8_t* step) {
  uint8_t range[36];
  std::memcpy(range, start, 12);
  std::memcpy(range + 12, end, 12);
  std::memcpy(range + 24, step, 12);
  if (mm_find_item("@TABLE", "RANGE", nullptr) == MM_OK)
    return var_write_named_bytes("@TABLE", "RANGE", range, 0, 36) <= VAR_GREW ? 0 : 4;
  return var_create_in_folder("@TABLE", "RANGE", 36, range) == VAR_OK ? 0 : 4;
}
