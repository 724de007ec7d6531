// Creating, finding, stepping, deleting; memory usage and the full reset.
#include <cstring>

#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/vars/var_internal.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/calc_ram.h"

// Creates, finds, steps through and deletes items of main memory, and keeps g_var_current on the
// item last chosen. A kind is turned into its folder, main memory does the lookup or the store,
// and its failures pass through var_error_code. Creating and finding set the current item on
// success, and var_step_current moves on from that record. Deleting one item leaves the record
// alone, while deleting by prefix uses it as a cursor and clears it at the end. var_store_rounded
// returns the store's own code, which its callers here translate.
int var_store_rounded(const char* folder, const char* name, uint8_t type, uint32_t size, const void* source) {
  // Checked before the rounding, which would wrap to 0 for sizes close to the 32-bit limit.
  if (size > kMmSize) return MM_NO_ROOM_NEW;
  uint32_t rounded = (size + 3) & ~3u;
  if (size % 4 == 0 || !source) return mm_write_item(folder, name, type, rounded, source);
  // Handing the source over with the rounded size would read up to 3 bytes past its end. So 5
  // bytes are stored by creating an item of 8 without a source and then overwriting its first 5.
  int code = mm_write_item(folder, name, type, rounded, nullptr);
  if (code != MM_OK) return code;
  return mm_overwrite_bytes(folder, name, 0, size, source);
}

uint32_t var_ram_handle(uint32_t area_offset) { return kMainMemoryOffset + area_offset; }

int var_create_item(uint8_t kind, const char* name, uint32_t size, const void* source) {
  if (kind == kVarKindLetter) return VAR_KIND_ZERO;
  if (!name || !*name) return VAR_NO_ITEM_NAME;
  const char* folder = var_kind_folder(kind);
  // Looks only at folder and name, so an item of another kind in the same folder also blocks the
  // creation.
  if (mm_find_item(folder, name, nullptr) == MM_OK) return VAR_ITEM_EXISTS;
  int code = var_store_rounded(folder, name, var_type_of_kind(kind), size, source);
  if (code != MM_OK) return var_error_code(code);
  var_current_set(folder, name, kind);
  return VAR_OK;
}

int var_create_in_folder(const char* folder, const char* name, uint32_t size, const void* source) {
  if (!folder || !*folder) return VAR_NO_FOLDER_NAME;
  if (!name || !*name) return VAR_NO_ITEM_NAME;
  if (mm_find_item(folder, name, nullptr) == MM_OK) return VAR_NAMED_EXISTS;
  int code = var_store_rounded(folder, name, kVarTypeNamed, size, source);
  if (code != MM_OK) return var_error_code(code);
  var_current_set(folder, name, kVarKindNamed);
  return VAR_OK;
}

namespace {
// Shared by the four find functions. The type byte is not compared with the kind, so among the
// kinds kept in "main" a name finds whichever item bears it. A failed search leaves the current
// item unchanged.
int find_and_select(const char* folder, const char* name, uint8_t kind, uint32_t* size, uint32_t* data) {
  MmItemInfo info;
  int code = mm_find_item(folder, name, &info);
  if (code != MM_OK) return var_error_code(code);
  if (size) *size = info.size;
  if (data) *data = var_ram_handle(info.data);
  var_current_set(folder, name, kind);
  return VAR_OK;
}

bool prefix_matches(const uint8_t* entry_name, const char* prefix) {
  if (!prefix) return true;
  uint32_t n = static_cast<uint32_t>(str_length(prefix));
  // The name field has 8 bytes; a longer prefix cannot match and would make the comparison run
  // into the entry's other fields. A null or empty prefix matches every name.
  if (n > 8) return false;
  return std::memcmp(entry_name, prefix, n) == 0;
}

// Walks a folder's table forward or backward for the first entry that
// passes `accept`; makes it current with the given kind.
template <typename Accept>
int walk_select(const char* folder, uint8_t kind, int direction, Accept accept) {
  uint32_t f = 0;
  int code = mm_find_folder(folder, &f);
  if (code != MM_OK) return var_error_code(code);
  // The loop below reads table entries straight from the area, so the image is checked first.
  if (!mm_image_sound()) return var_error_code(MM_INCONSISTENT);
  uint32_t count = mm_folder_count(f);
  if (count == 0) return VAR_FOLDER_EMPTY;
  for (uint32_t step = 0; step < count; ++step) {
    // Backward, a folder of 5 entries is visited as 4, 3, 2, 1, 0, so the first hit is the last
    // match in the table.
    uint32_t k = direction > 0 ? step : count - 1 - step;
    uint32_t e = mm_folder_table(f) + k * kMmItemEntrySize;
    const uint8_t* entry = mm_area() + e;
    if (!accept(entry)) continue;
    // A name of 8 bytes has no terminator in the entry; the ninth byte here supplies it.
    char name[9] = {};
    std::memcpy(name, entry, 8);
    var_current_set(folder, name, kind);
    return VAR_OK;
  }
  return VAR_NO_ITEM;
}
}  // namespace

int var_find_by_kind(uint8_t kind, const char* name, uint32_t* size) {
  return find_and_select(var_kind_folder(kind), name, kind, size, nullptr);
}

int var_find_kind_data(uint8_t kind, const char* name, uint32_t* size, uint32_t* data) {
  return find_and_select(var_kind_folder(kind), name, kind, size, data);
}

int var_find_named(const char* folder, const char* name, uint32_t* size) {
  return find_and_select(folder, name, kVarKindNamed, size, nullptr);
}

int var_find_named_ex(const char* folder, const char* name, uint32_t* size, uint32_t* data) {
  return find_and_select(folder, name, kVarKindNamed, size, data);
}

int var_find_kind_by_prefix(uint8_t kind, const char* prefix, int direction) {
  if (kind == kVarKindLetter) return VAR_KIND_ZERO;
  return walk_select(var_kind_folder(kind), kind, direction, [&](const uint8_t* entry) {
    // The kind has to be tested because several kinds share the folder "main".
    return var_kind_of_type(entry[16]) == kind && prefix_matches(entry, prefix);
  });
}

int var_find_by_prefix(const char* folder, const char* prefix, int direction) {
  return walk_select(folder, kVarKindNamed, direction,
                     [&](const uint8_t* entry) { return prefix_matches(entry, prefix); });
}

// Moves the current item to the nearest neighbour of the same kind, in table order and without
// wrapping round. From index 2, forward tries 3, 4 and so on, backward 1 and then 0. When none is
// left the record stays where it was.
int var_step_current(int direction) {
  if (g_var_current.kind == kVarKindLetter) return VAR_STEP_LETTER;
  MmItemInfo info;
  int code = mm_find_item(g_var_current.folder, reinterpret_cast<const char*>(g_var_current.name), &info);
  if (code != MM_OK) return var_error_code(code);
  uint32_t count = mm_folder_count(info.folder_index);
  // Signed, so that stepping back from index 0 gives -1 and ends the loop.
  int64_t k = info.item_index;
  for (k += direction > 0 ? 1 : -1; k >= 0 && k < count; k += direction > 0 ? 1 : -1) {
    const uint8_t* entry = mm_area() + mm_folder_table(info.folder_index) + k * kMmItemEntrySize;
    if (var_kind_of_type(entry[16]) != g_var_current.kind) continue;
    // Folder and kind stay the same; only the name is replaced, cleared first so that no bytes of
    // the old one remain.
    std::memset(g_var_current.name, 0, sizeof g_var_current.name);
    std::memcpy(g_var_current.name, entry, 8);
    return VAR_OK;
  }
  return VAR_NO_ITEM;
}

namespace {
// Names of exactly 8 bytes compare over 8 bytes; others as whole texts, so
// a longer name matches nothing.
bool whole_name_ok(const char* name) {
  return name && *name && str_length(name) <= 8;
}
}  // namespace

int var_delete(uint8_t kind, const char* name) {
  if (kind == kVarKindLetter) return VAR_KIND_ZERO;
  const char* folder = var_kind_folder(kind);
  uint32_t f = 0;
  // A missing folder and an empty one both answer VAR_NO_ITEM here, not the store's own code.
  if (mm_find_folder(folder, &f) != MM_OK || mm_folder_count(f) == 0) return VAR_NO_ITEM;
  if (!whole_name_ok(name)) return VAR_NO_ITEM;
  MmItemInfo info;
  int code = mm_find_item(folder, name, &info);
  if (code != MM_OK) return var_error_code(code);
  // Keeps a deletion from removing an item of another kind that has the same name in a shared
  // folder.
  if (var_kind_of_type(info.type) != kind) return VAR_NO_ITEM;
  return var_error_code(mm_delete_item(folder, name));
}

// Unlike var_delete, this does not look at the type, so it deletes an item of any kind in the
// folder.
int var_delete_named(const char* folder, const char* name) {
  uint32_t f = 0;
  if (mm_find_folder(folder, &f) != MM_OK || mm_folder_count(f) == 0) return VAR_NO_ITEM;
  if (!whole_name_ok(name)) return VAR_NO_ITEM;
  return var_error_code(mm_delete_item(folder, name));
}

// Deletes all items whose names begin with the prefix. Finding no match, or no such folder, also
// counts as success.
int var_delete_by_prefix(const char* folder, const char* prefix) {
  // Each pass deletes the first match; one that cannot go ends the walk.
  while (var_find_by_prefix(folder, prefix, 1) == VAR_OK) {
    // The search has just made its match current, so the name is read back from that record.
    char name[9] = {};
    if (var_current_name(name) != VAR_OK) break;
    const int code = var_error_code(mm_delete_item(folder, name));
    // Leaving here also prevents an endless loop, since the next search would find the same item
    // again. The record then still names the item that stayed.
    if (code != VAR_OK) return code;
  }
  var_current_clear();
  return VAR_OK;
}

int var_clear_folder() {
  // Done before the folder is looked at, so the current item is lost even when VAR_FINANCE_EMPTY
  // is answered.
  var_current_clear();
  uint32_t f = 0;
  if (mm_find_folder("@FINANCE", &f) != MM_OK || mm_folder_count(f) == 0) return VAR_FINANCE_EMPTY;
  var_folder_clear("@FINANCE");
  return VAR_OK;
}

int var_memory_usage(uint32_t* total, uint32_t* used, uint32_t* free_bytes) {
  uint32_t free_space = mm_free_space();
  if (total) *total = kMmSize;
  // Everything that is not free counts as used, so total is always the sum of the two. Null
  // outputs are skipped.
  if (used) *used = kMmSize - free_space;
  if (free_bytes) *free_bytes = free_space;
  return VAR_OK;
}

int var_reset_all() {
  var_work_slots_forget();
  var_current_clear();
  for (auto& slot : g_letter_vars) std::memset(slot, 0, 12);
  mm_format();
  // Has to follow the format, which would otherwise wipe the new folder.
  var_app_folder_create();
  return VAR_OK;
}
