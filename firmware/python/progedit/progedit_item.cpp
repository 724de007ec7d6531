// The edited program's text in its item: read, and replace with the item's
// size following the text (header, text, terminator, raised to 4 bytes).
#include "firmware/python/progedit/progedit_item.h"

#include <cstring>

#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"

uint32_t pedit_item_size(uint32_t text_length) { return (kProgHeader + text_length + 1 + 3) & ~3u; }

bool pedit_read(const char* name, std::string* text, uint8_t* mode) {
  MmItemInfo info;
  if (mm_find_item(kPyProgramFolder, name, &info) != MM_OK || info.size < kProgHeader) return false;
  const char* data = reinterpret_cast<const char*>(mm_area() + info.data);
  if (mode) *mode = static_cast<uint8_t>(data[8]);
  // The text ends at its terminator, not at Xmin's second byte 0.
  text->assign(data + kProgHeader, str_length_n(data + kProgHeader, static_cast<int>(info.size - kProgHeader)));
  return true;
}

int pedit_write(const char* name, const std::string& text) {
  MmItemInfo info;
  if (mm_find_item(kPyProgramFolder, name, &info) != MM_OK) return MM_NO_ITEM;
  uint32_t want = pedit_item_size(static_cast<uint32_t>(text.size()));
  int r = MM_OK;
  if (want > info.size) r = mm_insert_bytes(kPyProgramFolder, name, info.size, want - info.size, nullptr);
  else if (want < info.size) r = mm_remove_bytes(kPyProgramFolder, name, want, info.size - want);
  if (r != MM_OK) return r;
  std::string body(text);
  body.resize(want - kProgHeader, '\0');
  return mm_overwrite_bytes(kPyProgramFolder, name, kProgHeader, static_cast<uint32_t>(body.size()), body.data());
}
