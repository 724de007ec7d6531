// Sheets by name and the current sheet kept in "@SNAME" (11 bytes: a flag,
// a zero, the current sheet's 8 name bytes zero-padded, a zero).
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/item/sheet_internal.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

namespace {
constexpr char kFolder[] = "@SSHEET";
constexpr uint32_t kNameAt = 2;

// The 8 stored bytes of a name (all zero for an empty one).
MmName padded(const char* name) {
  MmName out = {};
  if (name && name[0]) mm_pad_name(name, &out);
  return out;
}

bool same_name(const char* a, const char* b) {
  MmName x = padded(a), y = padded(b);
  return std::memcmp(x.b, y.b, 8) == 0;
}

// Names beginning with "@" belong to the Spreadsheet's own items.
bool reserved(const char* name) { return name && name[0] == '@'; }

// A name as it fits a 9-byte buffer: its first 8 bytes, whole characters.
void copy_name(char* out9, const char* name) {
  MmName p = padded(name);
  std::memcpy(out9, p.b, 8);
  out9[8] = 0;
}

// "@SNAME" read into out11, and its handle; 0 or the storage layer's code.
int read_name_item(uint8_t* out11, uint32_t* handle_out) {
  uint32_t size = 0, handle = 0;
  if (var_find_named_ex(kFolder, kSheetNameItem, &size, &handle) != VAR_OK || size < kSheetNameItemSize) {
    // Missing or too short to read: made anew with no current sheet.
    if (int code = sheet_reset_name_item()) return code;
    if (int code = var_find_named_ex(kFolder, kSheetNameItem, &size, &handle)) return code;
  }
  std::memcpy(out11, hnd_to_ptr(handle), kSheetNameItemSize);
  if (handle_out) *handle_out = handle;
  return 0;
}

// The current sheet's name into out9 (empty when "@SNAME" cannot be read);
// the handle of "@SNAME", 0 when it was not read.
uint32_t current_name(char* out9) {
  uint8_t record[kSheetNameItemSize];
  uint32_t handle = 0;
  std::memset(out9, 0, 9);
  if (read_name_item(record, &handle) != 0) return 0;
  std::memcpy(out9, record + kNameAt, 8);
  return handle;
}
}  // namespace

bool sheet_open_named(const char* name, SheetBase* base) {
  char buffer[16] = {};
  if (name) copy_name(buffer, name);
  return sheet_open_base(buffer, base);
}

SheetBase* sheet_resolve(SheetBase* given, const char* name, SheetBase* local) {
  if (given && (given->buffer || given->name[0])) {
    if (!sheet_refresh_base(given, nullptr)) return nullptr;
    if (given->buffer && given->size > kSheetContainerSize) return nullptr;
    return sheet_item_sound(given->data, given->size) ? given : nullptr;
  }
  return sheet_open_named(name, local) ? local : nullptr;
}

void sheet_touch(const SheetBase* base) {
  if (!sheet_base_is_container(base)) mm_mark_changed();
}

bool sheet_open_base(char* name, SheetBase* base) {
  *base = SheetBase{};
  if (!name) return false;
  if (sheet_open_remembered(name, base)) return sheet_open_sound(base);
  const bool current = !name[0];
  uint32_t record = 0, record_generation = 0;
  if (current) {
    record = current_name(name);
    record_generation = mm_check_generation();
  }
  if (reserved(name)) return false;
  if (!sheet_base_find(name, base)) {
    // A missing sheet is made, made current, and found again (writing
    // "@SNAME" moves main memory).
    if (!sheet_create(name) || !sheet_base_find(name, base)) return false;
    sheet_set_current_name(name);
    if (!sheet_base_find(name, base)) return false;
  } else if (!current || record) {
    sheet_open_remember(name, base, record, record_generation);
  }
  return sheet_open_sound(base);
}

uint8_t* sheet_open(char* name) {
  SheetBase base;
  return sheet_open_base(name, &base) ? base.data : nullptr;
}

int sheet_create(char* name) {
  if (!name) return 0;
  int length = str_length(name);
  if (length == 0 || length > 8) std::strcpy(name, kSheetDefaultName);  // ascii: the default name
  if (reserved(name)) return 0;
  if (mm_find_item(kFolder, name, nullptr) == MM_OK) return 1;
  uint8_t empty[kSheetHeaderSize] = {kSheetMarker};
  return var_create_in_folder(kFolder, name, kSheetHeaderSize, empty) == VAR_OK ? 1 : 0;
}

int sheet_check_item(const char* name) {
  MmItemInfo info;
  if (!name || !name[0] || mm_find_item(kFolder, name, &info) != MM_OK) return 1;
  const uint8_t* data = mm_area() + info.data;
  if (info.size < 1 || data[kSheetMarkerAt] != kSheetMarker) return 2;
  return sheet_item_sound(data, info.size) ? 0 : 1;
}

int sheet_reset_name_item() {
  var_delete_named(kFolder, kSheetNameItem);
  uint8_t record[kSheetNameItemSize] = {1};
  return var_create_in_folder(kFolder, kSheetNameItem, kSheetNameItemSize, record);
}

int sheet_read_name_item(uint8_t* out11) { return read_name_item(out11, nullptr); }

char* sheet_current_name(char* out9) {
  current_name(out9);
  return out9;
}

int sheet_set_current_name(const char* name) {
  if (!name || reserved(name)) return 0;
  if (sheet_check_item(name) == 2) return 2;
  uint8_t record[kSheetNameItemSize];
  if (sheet_read_name_item(record) != 0) return 0;
  MmName bytes = padded(name);
  int code = var_write_named_bytes(kFolder, kSheetNameItem, bytes.b, kNameAt, 8);
  return code <= VAR_GREW ? 1 : 0;
}

void sheet_delete(const char* name) {
  char current[9], target[9];
  sheet_current_name(current);
  copy_name(target, name && name[0] ? name : current);
  if (!target[0] || reserved(target)) return;
  if (var_delete_named(kFolder, target) != VAR_OK) return;
  if (!same_name(target, current)) return;
  char fallback[9] = {};
  if (mm_find_item(kFolder, kSheetDefaultName, nullptr) == MM_OK)
    std::strcpy(fallback, kSheetDefaultName);  // ascii: the default name
  sheet_set_current_name(fallback);
}
