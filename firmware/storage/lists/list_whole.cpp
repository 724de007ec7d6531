// Whole lists: creation, replacement, filling, adopting a computed list
// value, deletion, copies and the list name in the header.
#include <cstring>
#include <vector>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/lists/list_internal.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"

namespace {
// Three real elements take 16 + 36 = 52 bytes, three complex ones 16 + 72 = 88, as a complex
// element uses two slots.
uint32_t list_bytes(uint64_t slots) { return static_cast<uint32_t>(kListHeader + kListSlot * slots); }

// An item's whole bytes, by name; empty when absent.
std::vector<uint8_t> item_bytes(const char* name) {
  uint32_t size = 0;
  std::vector<uint8_t> bytes;
  if (list_select_name(name, &size) == 0) {
    bytes.resize(size);
    // A failed read looks the same to callers as an absent item.
    if (var_read_current(1, size, bytes.data())) bytes.clear();
  }
  return bytes;
}

// An empty name or an absent item counts as 0 bytes, so callers can add the result straight to the
// free memory. A successful lookup changes the current item.
uint32_t item_size(const char* name) {
  uint32_t size = 0;
  return *name && list_select_name(name, &size) == 0 ? size : 0;
}

// Callers have already found the name free or deleted its item, so the delete after a failed
// creation clears only what that attempt left.
int create_from(const char* name, const std::vector<uint8_t>& bytes) {
  int c = var_create_item(kVarKindList, name, static_cast<uint32_t>(bytes.size()), bytes.data());
  if (c) var_delete(kVarKindList, name);
  return c;
}
}  // namespace

int var_list_create(uint8_t code, uint8_t number, uint32_t count) {
  char name[9];
  // The count is stored as 16 bits in the header, hence the 0xFFFF limit.
  if (!list_name(code, number, name) || count > 0xFFFF) return LIST_RANGE;
  if (list_select_name(name, nullptr) == 0) return LIST_EXISTS;
  std::vector<uint8_t> bytes(list_bytes(count), 0);
  put16(bytes.data() + 8, count);
  return create_from(name, bytes);
}

// Replaces a list with a zeroed one of the given count; the old elements and the companion do not
// survive.
int var_list_ensure(uint8_t code, uint8_t number, uint32_t count) {
  char name[9];
  if (!list_name(code, number, name) || count > 0xFFFF) return LIST_RANGE;
  uint32_t size = 0;
  // The old list's bytes count as free because it goes first. With 100 bytes free and an old list
  // of 52, ten real elements (136 bytes) fit. A refusal comes before the delete, so the old list
  // stays.
  if (list_select_name(name, &size) == 0 && uint64_t{list_free_memory()} + size < list_bytes(count))
    return LIST_NO_ROOM_COPY;
  list_delete_with_companion(name);
  return var_list_create(code, number, count);
}

int var_list_fill_create(const CalcValue* value, uint8_t code, uint8_t number, uint32_t count) {
  char name[9];
  if (!list_name(code, number, name) || count > 0xFFFF) return LIST_RANGE;
  // A null value fills the list with zero bytes.
  CalcValue v = {};
  if (value) v = *value;
  bool complex = val_is_complex(v.b);
  uint64_t slots = complex ? 2 * uint64_t{count} : count;
  uint32_t size = 0;
  if (list_select_name(name, &size) == 0) {
    if (uint64_t{list_free_memory()} + size < list_bytes(slots)) return LIST_NO_ROOM_FILL;
    // Only the list item is deleted here, not its companion as in var_list_ensure.
    var_delete(kVarKindList, name);
  }
  std::vector<uint8_t> bytes(list_bytes(slots), 0);
  put16(bytes.data() + 8, count);
  for (uint32_t k = 0; k < count; ++k) {
    std::memcpy(bytes.data() + kListHeader + kListSlot * k, v.b, kListSlot);
    // The imaginary half starts after count real slots: for 3 elements, at byte 16 + 36 = 52.
    if (complex) std::memcpy(bytes.data() + kListHeader + kListSlot * (count + k), v.b + 12, kListSlot);
  }
  return create_from(name, bytes);
}

// Turns a computed list value into a list item by handing over its work block, with a 16-byte
// header put in front, instead of copying the elements through a buffer.
int var_list_store_value(ListRef* value, uint8_t code, uint8_t number) {
  if (!value) return LIST_MISSING;
  char name[9];
  if (!list_name(code, number, name)) return LIST_RANGE;
  // Only a recorded work block can be adopted; nothing changes otherwise.
  uint32_t handle = listref_handle(*value);
  if (val_is_error(value->b) || var_pointer_kind(handle) != 0 || !var_work_block_ptr(handle)) return LIST_NO_MEMORY;
  uint32_t n = listref_count(*value);
  uint32_t slots = listref_complex(*value) ? 2 * n : n;
  // The handle's low byte is the block's place in the size table.
  uint32_t slot = handle & 0xFF;
  if (g_work_block_size[slot] < kListSlot * slots) return LIST_NO_MEMORY;
  // The block must have the exact size, since a list counts as complex when its item is larger
  // than 16 + 12 n. Three reals left in a 60-byte block would make a 76-byte item, above 52, and
  // read back as complex. If the resize fails, the handle is zeroed so the value no longer refers
  // to the block.
  if (g_work_block_size[slot] != kListSlot * slots && !var_realloc(handle, kListSlot * slots)) {
    listref_set_handle(*value, 0);
    return LIST_NO_MEMORY;
  }
  uint8_t header[16] = {};
  uint32_t size = 0;
  if (list_select_name(name, &size) == 0) {
    ListShape old;
    if (list_read_shape(&old) == 0) {
      // The replaced list's name carries over to the new header.
      std::memcpy(header, old.header, 8);
      if (old.count > 0) {
        uint64_t old_slots = old.complex ? 2 * uint64_t{old.count} : old.count;
        // Both lists have a 16-byte header, so comparing the element bytes is enough. A refusal
        // here leaves the old list and its name in place.
        if (list_free_memory() + kListSlot * old_slots < uint64_t{kListSlot} * slots) return LIST_NO_MEMORY;
        list_delete_with_companion(name);
      }
    }
  }
  put16(header + 8, n);
  int c = var_store_work_block(kVarKindList, name, handle, header, kListHeader);
  if (c) {
    listref_set_handle(*value, 0);  // the block went back with the failure
    var_delete(kVarKindList, name);
    return LIST_NO_MEMORY;
  }
  return 0;
}

int var_list_delete(uint8_t code, uint8_t number) {
  char name[9];
  if (!list_name(code, number, name)) return LIST_RANGE;
  int c = var_delete(kVarKindList, name);
  // The companion is deleted whatever became of the list, and only the list's result is returned.
  var_companion_delete_by_name(name);
  return c;
}

// Copies the item's bytes, list name included, to list `target` of code 0. The target's companion
// is deleted and the source's is not copied, so var_list_companion_copy has to run after this, not
// before.
int var_list_copy(uint8_t code, uint8_t number, uint8_t target, int clear) {
  char source[9], dest[9], dest_companion[9] = {};
  list_name(code, number, source);
  if (!list_name(0, target, dest)) return LIST_RANGE;
  var_companion_name(dest, dest_companion);
  // The bytes are taken out before anything is deleted, so a list can be copied onto itself.
  std::vector<uint8_t> bytes = *source ? item_bytes(source) : std::vector<uint8_t>();
  uint32_t dest_size = item_size(dest);
  bool dest_exists = list_select_name(dest, nullptr) == 0;
  // Copying an absent source deletes the target; it is an error only when the target is absent
  // too.
  if (bytes.empty()) {
    if (!dest_exists) return VAR_NO_ITEM;
    list_delete_with_companion(dest);
    if (clear == 1) var_dclist_delete_all();
    return 0;
  }
  // The target and its companion are both about to go, so both sizes count as free. Nothing has
  // been deleted yet if this refuses.
  if (dest_exists && uint64_t{list_free_memory()} + dest_size + item_size(dest_companion) < bytes.size())
    return LIST_NO_ROOM_COPY;
  list_delete_with_companion(dest);
  if (clear == 1) var_dclist_delete_all();
  return create_from(dest, bytes);
}

int var_list_companion_copy(uint8_t code, uint8_t number, uint8_t target_code, uint8_t target_number) {
  char source[9], dest[9], source_companion[9] = {}, dest_companion[9] = {};
  if (!list_name(target_code, target_number, dest)) return LIST_RANGE;
  int c = var_companion_name(dest, dest_companion);
  if (c) return c;
  // A source without a companion is no error, and the target's companion then stays as it was.
  if (!list_name(code, number, source) || var_companion_name(source, source_companion)) return 0;
  std::vector<uint8_t> bytes = item_bytes(source_companion);
  if (bytes.empty()) return 0;
  if (uint64_t{list_free_memory()} + item_size(dest_companion) < bytes.size()) return LIST_NO_ROOM_COPY;
  var_delete(kVarKindList, dest_companion);
  return create_from(dest_companion, bytes);
}

int var_list_copy_unnamed_to_statv() {
  uint32_t unnamed_size = 0, statv_size = 0;
  int c = list_select_name("0LIST0", &unnamed_size);
  if (c) return c;
  if ((c = list_select_name("STATV1", &statv_size))) return c;
  // The bytes are written over the existing item without resizing it, so both sizes must agree.
  if (unnamed_size != statv_size) return LIST_SIZE_MISMATCH;
  std::vector<uint8_t> bytes = item_bytes("0LIST0");
  // item_bytes gives an empty vector on a failed read, which shows up here as a wrong size.
  if (bytes.size() != unnamed_size) return VAR_READ_PAST_END;
  return list_result(var_write_item_bytes(kVarKindList, "STATV1", bytes.data(), 0, unnamed_size));
}

namespace {
// The name's whole characters, at most 8 bytes, into a zero-filled field. A
// character whose lead byte would fall on byte 7 is not copied and ends the
// copy. A name is no token text: a lead byte followed by 0 has no second
// byte (the 0 is the name's end), so it is not copied and nothing after it
// is read.
void copy_name(char field[9], const char* text) {
  // Six one-byte characters and a two-byte one fill bytes 0 to 7 exactly. The ninth byte is never
  // written and ends the string.
  for (int i = 0; i < 8 && text[i];) {
    const bool two = str_is_lead_byte(static_cast<uint8_t>(text[i]));
    if (two && (i == 7 || text[i + 1] == 0)) return;
    field[i] = text[i];
    if (two) field[i + 1] = text[i + 1];
    i += two ? 2 : 1;
  }
}
}  // namespace

int var_list_write_header(uint8_t number, const char* text) {
  char name[9];
  if (!list_name(0, number, name)) return LIST_RANGE;
  if (list_select_name(name, nullptr) != 0) {
    // A missing list is created with one zero element so that there is a header to hold the name.
    int c = var_list_create(0, number, 1);
    if (c) return c;
  }
  ListShape s;
  // Reads the current item, which is the list selected or created just above.
  int c = list_read_shape(&s);
  if (c) return c;
  char field[9] = {};
  if (text) copy_name(field, text);
  std::memcpy(s.header, field, 8);
  // Write offsets count from 0, unlike read positions. Only the 8 name bytes change; the count and
  // the elements stay.
  return list_result(var_write_current(8, s.header, 0));
}

int var_list_clear_name(uint8_t number) {
  char name[9];
  // This test must come first, because var_list_write_header would create a missing list.
  if (!list_name(0, number, name) || list_select_name(name, nullptr) != 0) return 0;
  var_list_companion_set_flag(number, 0);
  return var_list_write_header(number, "");
}
