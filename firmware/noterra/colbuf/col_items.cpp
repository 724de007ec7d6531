// The colour work items in "@APLWORK" and their strings.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/noterra/colbuf/notr_colbuf.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"

namespace {
constexpr char kFolder[] = "@APLWORK";
constexpr int kNoRoom = 48, kNoFolder = 36;

const char* item_name(int which) {
  if (which == kNotrColBuf1) return "COL_BUF1";
  if (which == kNotrColBuf2) return "COL_BUF2";
  return "COL_TEMP";
}

// Length of the string in an item, never past its end.
uint32_t string_length(const uint8_t* data, uint32_t size) {
  // The search is bounded by the item's size, so a string without a terminator counts as filling
  // the item.
  const void* end = std::memchr(data, 0, size);  // bytes: colour bytes, no tokens
  return end ? static_cast<uint32_t>(static_cast<const uint8_t*>(end) - data) : size;
}

// Loops because several items may bear the name. An item of another type ends the loop untouched,
// and a failed deletion ends it too, since the same item would be found for ever.
void delete_item(int which) {
  MmItemInfo info;
  while (mm_find_item(kFolder, item_name(which), &info) == MM_OK && info.type == kNotrColItemType)
    if (mm_delete_item(kFolder, item_name(which)) != MM_OK) break;
}
}  // namespace

// The pointer leads straight into main memory and holds only until items are created or deleted.
// When the item is missing *size is not written, so callers set it to 0 first.
uint8_t* notr_col_item_data(int which, uint32_t* size) {
  MmItemInfo info;
  if (mm_find_item(kFolder, item_name(which), &info) != MM_OK || info.type != kNotrColItemType) return nullptr;
  if (size) *size = info.size;
  return mm_area() + info.data;
}

void notr_col_items_delete() {
  delete_item(kNotrColBuf1);
  delete_item(kNotrColBuf2);
}

int notr_col_item_create(uint32_t size, int which) {
  uint32_t folder = 0;
  if (mm_find_folder(kFolder, &folder) != MM_OK) return kNoFolder;
  // The result is always larger than size: 11 gives 12, and 12 gives 16.
  const uint32_t bytes = (size + 4) & ~3u;
  uint32_t old = 0;
  notr_col_item_data(which, &old);
  // The old item's bytes count as available, so only the growth is needed: from 12 to 32 bytes
  // takes 20 + 20 = 40 free. Testing before the deletion keeps the old string when the request is
  // refused.
  if (bytes > old && mm_free_space() < bytes - old + 20) return kNoRoom;
  delete_item(which);
  const int code = mm_write_item(kFolder, item_name(which), kNotrColItemType, bytes, nullptr);
  if (code != MM_OK) return var_error_code(code);
  var_current_set(kFolder, item_name(which), kVarKindWork);
  return 0;
}

int notr_col_item_set(const uint8_t* string, int which) {
  uint32_t size = 0;
  uint8_t* data = notr_col_item_data(which, &size);
  if (!data) return var_error_code(MM_NO_ITEM);
  const uint32_t n = string_length(string, 0xFFFFu) + 1;
  std::memcpy(data, string, n < size ? n : size);
  // A string longer than the item is cut, and this last byte ends it inside the item.
  data[size - 1] = 0;
  return 0;
}

int notr_col_item_append(const uint8_t* string, int which) {
  const int target = which == kNotrColBuf1 ? kNotrColBuf1 : kNotrColBuf2;
  uint32_t size = 0;
  uint8_t* data = notr_col_item_data(target, &size);
  if (!data) return var_error_code(MM_NO_ITEM);
  uint32_t at = string_length(data, size);
  // One byte is kept back for the terminator. In a 12-byte item holding 3 colours the CR goes to
  // index 3, the new run to 4 up to 10, and the 0 to 11 at the latest; what does not fit is
  // dropped.
  if (at + 1 < size) data[at++] = kNotrColRunEnd;
  for (uint32_t k = 0; string[k] && at + 1 < size; ++k) data[at++] = string[k];
  data[at] = 0;
  return 0;
}

int notr_col_swap() {
  uint32_t size1 = 0, size2 = 0;
  const uint8_t* one = notr_col_item_data(kNotrColBuf1, &size1);
  // With either item missing there is nothing to exchange, and that counts as done.
  if (!one || !notr_col_item_data(kNotrColBuf2, &size2)) return 1;
  const uint32_t length = string_length(one, size1);
  if (notr_col_item_create(length + 1, kNotrColTemp) != 0) {
    err_report(ERR_MEMORY);
    return 0;
  }
  // Each copy looks its items up again: creating an item moves others.
  auto copy = [](int from, int to) {
    uint32_t from_size = 0, to_size = 0;
    const uint8_t* source = notr_col_item_data(from, &from_size);
    uint8_t* target = notr_col_item_data(to, &to_size);
    if (!source || !target || !to_size) return;
    const uint32_t n = string_length(source, from_size);
    // The two items keep their sizes, so a string is cut to what its target holds: 11 colour bytes
    // in a 12-byte item.
    const uint32_t k = n < to_size - 1 ? n : to_size - 1;
    std::memmove(target, source, k);
    target[k] = 0;
  };
  copy(kNotrColBuf1, kNotrColTemp);
  copy(kNotrColBuf2, kNotrColBuf1);
  copy(kNotrColTemp, kNotrColBuf2);
  delete_item(kNotrColTemp);
  return 1;
}
