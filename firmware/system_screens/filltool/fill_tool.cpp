// Filling main memory: one folder and one zero-filled item sized so that
// the chosen number of bytes stays free.
#include <cstring>

#include "firmware/kernel/kern_state.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/system_screens/filltool/filltool.h"

namespace {
constexpr char kDefaultFolder[] = "@ADDIN3";
constexpr char kDefaultItem[] = "ADDIN3_A";
constexpr uint8_t kToolColourMode = 3;

// The free main memory: top of free space less end of the used item space.
int64_t free_bytes() { return mm_free_space(); }

void fill(const char* folder, const char* item, int32_t unused) {
  uint32_t index = 0;
  // A new fill with the default names replaces the previous one.
  if (str_compare(folder, kDefaultFolder) == 0 && mm_find_folder(folder, &index) == MM_OK) {
    mm_delete_item(folder, kDefaultItem);
    mm_delete_folder(folder);
  }
  if (mm_find_folder(folder, &index) == MM_OK) return;  // another folder is left alone
  // A negative or too large count gives no valid size: nothing is created.
  int64_t size = free_bytes() - unused - kMmItemEntrySize;
  if (unused < 0 || size <= 0 || size % 4) return;
  if (mm_create_folder(folder, &index) != MM_OK) return;
  if (mm_write_item(folder, item, kFillItemType, static_cast<uint32_t>(size), nullptr) != MM_OK)
    mm_delete_folder(folder);
}
}  // namespace

void mm_fill_tool_run() {
  const uint8_t colour = g_kern_full_colour;
  g_kern_full_colour = kToolColourMode;
  char folder[10] = {}, item[9] = {};
  int32_t unused = 0;
  if (mm_fill_tool_dialog(folder, item, &unused)) fill(folder, item, unused);
  // The remembered mode comes back whatever it was.
  g_kern_full_colour = colour;
}
