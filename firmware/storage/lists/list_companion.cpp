// Colour companions ("C" + list name) and "DCLIST" items: one 4-bit code per
// list element, two entries a byte from byte 4, odd entries in the high half.
#include <cstring>
#include <vector>

#include "firmware/storage/lists/list_internal.h"
#include "firmware/storage/vars/vars.h"

namespace {
// Highest entry index that can be read or written; create_codes accepts larger counts, up to what
// the 16-bit field holds.
constexpr uint32_t kEntryLimit = 999;

// The companion name of a list: 64 when the list names nothing, 19 when the
// name would be too long.
int companion_of(uint8_t code, uint8_t number, char out[9]) {
  char name[9];
  if (!list_name(code, number, name)) return VAR_NO_ITEM;
  return var_companion_name(name, out);
}

constexpr uint8_t kDclistCode = 252;
void dclist_name(uint8_t number, char out[9]) { list_name(kDclistCode, number, out); }

// The whole current item.
int read_current(std::vector<uint8_t>& bytes) {
  // Works on whichever item is current, so a lookup must come first. Read positions count from 1,
  // while the offsets of var_write_current start at 0.
  uint32_t size = 0;
  int c = var_current_info(nullptr, &size);
  if (c) return c;
  bytes.assign(size, 0);
  return size ? var_read_current(1, size, bytes.data()) : 0;
}

// An item too short to hold the count at bytes 2 and 3 is treated as having no entries.
uint32_t entry_count(const std::vector<uint8_t>& bytes) { return bytes.size() < 4 ? 0 : get16(bytes.data() + 2); }

int get_entry(const char* name, uint32_t index, uint8_t* out) {
  if (!out) return LIST_MISSING;
  int c = list_select_name(name, nullptr);
  if (c) return c;
  std::vector<uint8_t> bytes;
  if ((c = read_current(bytes))) return c;
  // The index must lie within the stored count as well as the limit: padding nibbles behind the
  // last entry exist in the item but are not entries.
  if (index < 1 || index > kEntryLimit || index > entry_count(bytes)) return LIST_RANGE;
  return var_companion_locate(bytes.data(), static_cast<uint32_t>(bytes.size()), index, nullptr, nullptr, out);
}

int set_entry(const char* name, uint32_t index, uint8_t value) {
  int c = list_select_name(name, nullptr);
  if (c) return c;
  std::vector<uint8_t> bytes;
  if ((c = read_current(bytes))) return c;
  if (index < 1 || index > kEntryLimit || index > entry_count(bytes)) return LIST_RANGE;
  uint32_t byte = 0;
  if ((c = var_companion_locate(bytes.data(), static_cast<uint32_t>(bytes.size()), index, &byte, nullptr, nullptr)))
    return c;
  // The put keeps the neighbour's half of the byte, so writing back that single byte changes one
  // entry only.
  var_companion_put(bytes.data(), static_cast<uint32_t>(bytes.size()), index, value);
  return list_result(var_write_current(1, bytes.data() + byte, byte));
}

int create_codes(const char* name, uint32_t entries) {
  if (!*name) return LIST_RANGE;
  if (list_select_name(name, nullptr) == 0) return LIST_EXISTS;
  if (entries > 0xFFFF) return LIST_RANGE;
  // Half a byte per entry, rounded up, plus the header, with the total rounded up to a multiple of
  // 4. With a 4-byte header, 8 entries give (4 + 4 + 3) & ~3 = 8 bytes and 9 entries give 12.
  uint32_t size = (kCompanionHeader + (entries + 1) / 2 + 3) & ~3u;
  std::vector<uint8_t> bytes(size, 0);
  put16(bytes.data() + 2, entries);
  return var_create_item(kVarKindList, name, size, bytes.data());
}

// A missing item is an answer, not an error: found becomes 0 and the result is 0. When the item is
// found it stays current, and callers go on to read it without another lookup.
int find_codes(const char* name, int* found) {
  if (!found) return LIST_MISSING;
  int c = list_select_name(name, nullptr);
  *found = c == 0;
  return c == VAR_NO_ITEM ? 0 : c;
}
}  // namespace

int var_companion_locate(const uint8_t* block, uint32_t size, uint32_t index, uint32_t* byte, int* low,
                         uint8_t* value) {
  if (!block) return LIST_MISSING;
  if (index < 1 || index > kEntryLimit) return LIST_RANGE;
  // Entries 5 and 6 share a byte: (5 - 1) / 2 and (6 - 1) / 2 are both 2, so both lie two bytes
  // behind the header, 5 in the high half and 6 in the low half.
  uint32_t at = kCompanionHeader + (index - 1) / 2;
  if (at >= size) return LIST_RANGE;  // an entry count beyond the item's bytes
  bool is_low = index % 2 == 0;
  // Each output is optional; a caller passes null for what it does not need.
  if (byte) *byte = at;
  if (low) *low = is_low;
  if (value) *value = is_low ? block[at] & 0x0F : block[at] >> 4;
  return 0;
}

int var_companion_put(uint8_t* block, uint32_t size, uint32_t index, uint8_t value) {
  uint32_t at = 0;
  int low = 0;
  int c = var_companion_locate(block, size, index, &at, &low, nullptr);
  if (c) return c;
  // Only the low 4 bits of value are kept, and the other half of the byte is preserved.
  block[at] = low ? (block[at] & 0xF0) | (value & 0x0F) : (block[at] & 0x0F) | (value & 0x0F) << 4;
  return 0;
}

// Moves codes by one place inside the block without changing the stored entry count, which is left
// to the caller. Entries that cannot be located are skipped.
int var_companion_shift(uint8_t* block, uint32_t size, uint32_t entries, uint32_t k, int direction) {
  if (!block) return LIST_MISSING;
  uint8_t v = 0;
  if (direction > 0) {
    // Runs from the end down so that each code is read before it is overwritten: with 3 entries
    // and k = 2, 3 goes to 4, then 2 to 3. Entry 2 keeps its old code until the caller sets it.
    // The test i >= 1 ends the loop when k is 0, where i >= k alone would always hold.
    for (uint32_t i = entries; i >= k && i >= 1; --i) {
      if (var_companion_locate(block, size, i, nullptr, nullptr, &v) == 0) var_companion_put(block, size, i + 1, v);
    }
  } else {
    // Runs upwards for the same reason: with 4 entries and k = 2, 3 goes to 2, then 4 to 3. Entry
    // 4 keeps a stale copy, which drops out once the caller lowers the count.
    for (uint32_t i = k + 1; i <= entries; ++i)
      if (var_companion_locate(block, size, i, nullptr, nullptr, &v) == 0) var_companion_put(block, size, i - 1, v);
  }
  return 0;
}

int var_list_companion_find(uint8_t code, uint8_t number, int* found) {
  if (!found) return LIST_MISSING;
  char companion[9];
  int c = companion_of(code, number, companion);
  // A code and number that name no list are reported as having no companion. A name too long for a
  // companion still returns its error.
  if (c == VAR_NO_ITEM) {
    *found = 0;
    return 0;
  }
  return c ? c : find_codes(companion, found);
}

int var_list_companion_get(uint8_t code, uint8_t number, uint32_t index, uint8_t* out) {
  if (!out) return LIST_MISSING;
  char companion[9];
  int c = companion_of(code, number, companion);
  return c ? c : get_entry(companion, index, out);
}

// Returns 0 both when no companion name can be made and when the item does not exist.
uint32_t var_list_companion_size(uint8_t number) {
  char companion[9];
  uint32_t size = 0;
  if (companion_of(0, number, companion) || list_select_name(companion, &size)) return 0;
  return size;
}

int var_dclist_find(uint8_t number, int* found) {
  char name[9];
  dclist_name(number, name);
  return find_codes(name, found);
}

int var_dclist_get(uint8_t number, uint32_t index, uint8_t* out) {
  char name[9];
  dclist_name(number, name);
  return get_entry(name, index, out);
}

int var_list_companion_create(uint8_t code, uint8_t number, uint32_t entries) {
  char companion[9];
  int c = companion_of(code, number, companion);
  // Creating needs a real name, so the missing-name code turns into a range error here.
  return c == VAR_NO_ITEM ? LIST_RANGE : c ? c : create_codes(companion, entries);
}

int var_dclist_create(uint8_t number, uint32_t entries) {
  char name[9];
  dclist_name(number, name);
  return create_codes(name, entries);
}

int var_list_companion_set(uint8_t code, uint8_t number, uint32_t index, uint8_t value) {
  char companion[9];
  int c = companion_of(code, number, companion);
  return c ? c : set_entry(companion, index, value);
}

int var_dclist_set(uint8_t number, uint32_t index, uint8_t value) {
  char name[9];
  dclist_name(number, name);
  return set_entry(name, index, value);
}

int var_list_companion_fill(uint8_t number, uint8_t value) {
  char companion[9];
  int c = companion_of(0, number, companion);
  if (c || (c = list_select_name(companion, nullptr))) return c;
  std::vector<uint8_t> bytes;
  if ((c = read_current(bytes))) return c;
  uint32_t e = entry_count(bytes);
  // All entries are changed in the copy first; if one lies beyond the item's bytes, the function
  // returns before the write and the item stays as it was.
  for (uint32_t i = 1; i <= e && i <= kEntryLimit; ++i)
    if (var_companion_put(bytes.data(), static_cast<uint32_t>(bytes.size()), i, value)) return LIST_RANGE;
  return list_result(var_write_current(static_cast<uint32_t>(bytes.size()), bytes.data(), 0));
}

int var_list_companion_set_flag(uint8_t number, uint8_t value) {
  char companion[9];
  int c = companion_of(0, number, companion);
  if (c || (c = list_select_name(companion, nullptr))) return c;
  // Writes byte 0 of the header only; the entry count and the codes are untouched.
  return list_result(var_write_current(1, &value, 0));
}

int var_list_companion_delete(uint8_t code, uint8_t number) {
  char name[9];
  if (!list_name(code, number, name)) return LIST_MISSING;
  return var_companion_delete_by_name(name);
}

int var_companion_delete_by_name(const char* list_name) {
  char companion[9];
  int c = var_companion_name(list_name, companion);
  return c ? c : var_delete(kVarKindList, companion);
}

// The results of the single deletions are ignored, so gaps in the numbering do not stop the loop.
int var_dclist_delete_all() {
  for (int n = 0; n <= kDclistLast; ++n) {
    char name[9];
    dclist_name(static_cast<uint8_t>(n), name);
    var_delete(kVarKindList, name);
  }
  return 0;
}

int var_list_companion_growth(uint8_t code, uint8_t number, uint32_t more, uint32_t* bytes) {
  if (!bytes) return LIST_MISSING;
  char companion[9];
  int c = companion_of(code, number, companion);
  uint32_t size = 0;
  if (c || (c = list_select_name(companion, &size))) return c;
  std::vector<uint8_t> head;
  if ((c = read_current(head))) return c;
  // Bytes needed for the enlarged count, rounded up; padding already in the item counts as room.
  // Going from 8 to 9 entries needs 5 bytes, so a block with 4 code bytes must grow by 1, while
  // going from 4 to 5 needs 3 and grows by 0.
  uint32_t need = (entry_count(head) + more + 1) / 2;
  uint32_t room = size > kCompanionHeader ? size - kCompanionHeader : 0;
  *bytes = need > room ? need - room : 0;
  return 0;
}
