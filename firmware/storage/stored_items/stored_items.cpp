#include "firmware/storage/stored_items/stored_items.h"

#include <cstdio>
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

namespace {
constexpr char kBackground[] = "BACKGROU";
constexpr uint32_t kBackgroundUnits = kBackgroundBufferSize / 2;

// Finds an item of kind 4 and makes it current; its data handle, or 0.
uint32_t find_text_item(const char* name, uint32_t* size) {
  uint32_t data = 0;
  if (var_find_kind_data(kVarKindText, name, size, &data) != VAR_OK) return 0;
  return data;
}

// Length of the text at an area offset, tokens whole, never past the
// item's end.
uint32_t text_length(uint32_t area_offset, uint32_t size) {
  return static_cast<uint32_t>(
      str_length_n(reinterpret_cast<const char*>(mm_area() + area_offset), static_cast<int>(size)));
}

uint32_t unit_length(const uint16_t* s, uint32_t limit) {
  uint32_t n = 0;
  while (n < limit && s[n] != 0 && s[n] != 0xFFFF) ++n;
  return n;
}

// A stored text's bytes: tokens whole (Xmin's second byte 0 is no end)
// and its terminator.
uint32_t text_bytes(const char* text) { return static_cast<uint32_t>(str_length(text)) + 1; }

// Replaces a text item only when the new one fits, the old one's room
// counted as free: a refused store leaves the old text as it was, and
// answers the code its creation would.
int replace_text_item(const char* name, const char* text) {
  const uint32_t bytes = text_bytes(text);
  MmItemInfo old;
  if (mm_find_item(var_kind_folder(kVarKindText), name, &old) == MM_OK && var_kind_of_type(old.type) == kVarKindText) {
    if (!mm_new_item_fits((bytes + 3) & ~3u, old.size + kMmItemEntrySize)) return var_error_code(MM_NO_ROOM_NEW);
    var_delete(kVarKindText, name);
  }
  return var_create_item(kVarKindText, name, bytes, text);
}

int create_background(const uint16_t* path, uint32_t units) {
  uint16_t copy[kBackgroundUnits] = {};
  std::memcpy(copy, path, units * 2);  // and the 0 after it
  return var_create_item(kVarKindText, kBackground, (units + 1) * 2, copy);
}
}  // namespace

void var_str_name(uint32_t n, char* name9) {
  std::memset(name9, 0, 9);
  std::snprintf(name9, 9, "STR%u", n);
}

void var_fmem_name(uint8_t n, char* name9) {
  std::memset(name9, 0, 9);
  std::memcpy(name9, "FMEM", 4);
  name9[4] = static_cast<char>(n);
}

uint32_t var_str_find(uint32_t n) {
  char name[9];
  var_str_name(n, name);
  return find_text_item(name, nullptr);
}

int var_str_store(uint32_t n, const char* text) {
  char name[9];
  var_str_name(n, name);
  return replace_text_item(name, text);
}

uint32_t var_fmem_find(uint8_t n, uint32_t* size) {
  char name[9];
  var_fmem_name(n, name);
  return find_text_item(name, size);
}

uint32_t var_fmem_length(uint8_t n) {
  char name[9];
  var_fmem_name(n, name);
  MmItemInfo info;
  if (!var_fmem_find(n) || mm_find_item("main", name, &info) != MM_OK) return 0;
  return text_length(info.data, info.size);
}

int var_fmem_store(uint8_t n, const char* text) {
  char name[9];
  var_fmem_name(n, name);
  return replace_text_item(name, text);
}

uint32_t var_read_background(uint16_t* buffer) {
  MmItemInfo info;
  if (!find_text_item(kBackground, nullptr) || mm_find_item("main", kBackground, &info) != MM_OK) return 0;
  // An item from a memory file may be longer than the buffer: the path then
  // ends at its last unit.
  uint32_t bytes = info.size < kBackgroundBufferSize ? info.size : kBackgroundBufferSize;
  std::memcpy(buffer, mm_area() + info.data, bytes);
  if (info.size >= kBackgroundBufferSize) buffer[kBackgroundUnits - 1] = 0;
  return unit_length(buffer, bytes / 2);
}

int var_store_background(const uint16_t* path) {
  uint16_t old[kBackgroundUnits] = {};
  uint32_t old_units = var_read_background(old);
  var_delete(kVarKindText, kBackground);
  uint32_t units = unit_length(path, kBackgroundUnits - 1);
  int code = create_background(path, units);
  if (code != VAR_OK && old_units > 0) {
    var_delete(kVarKindText, kBackground);
    create_background(old, old_units);
  }
  return code;
}

void var_forget_background() {
  if (g_main_memory) mm_delete_item("main", kBackground);
}
