// Resolving a group and entry name to an item, and the item's size in the
// earlier memory-file format.
#include <algorithm>

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/memgroups/group_names.h"
#include "firmware/storage/memgroups/memgroups.h"

const MemGroupRecord* mm_group_find_record(const char* group) {
  // On 12 bytes at most, up to the first difference: `group` may be a
  // folder name in tokens.
  for (const MemGroupRecord& r : MemGroupTable)
    if (str_compare_n(std::min(12, str_length(r.name) + 1), r.name, group) == 0) return &r;
  return nullptr;
}

int mm_group_handler(const char* group, const char* entry, MemGroupEntry* out, int mode) {
  const MemGroupRecord* r = mm_group_find_record(group);
  MemGroupEntry scratch;
  return r ? r->handler(entry, out ? out : &scratch, mode) : -1;
}

int mm_group_lookup(const char* entry, const char* group, MemGroupEntry* out) {
  *out = MemGroupEntry{};
  if (const MemGroupRecord* r = mm_group_find_record(group)) return r->handler(entry, out, 0);
  // Any other name is an application folder holding the entry as an item.
  if (!group[0] || group_name_starts(group, "@LOCAL")) return -1;
  uint32_t index;
  if (mm_find_folder(group, &index) != MM_OK || mm_folder_count(index) == 0) return -1;
  MmItemInfo info;
  if (mm_find_item(group, entry, &info) != MM_OK) return -1;
  group_name_copy(out->folder, group);
  group_name_copy(out->item, entry);
  out->data = mm_area() + info.data;
  out->size = info.size;
  return 0;
}

int mm_entry_find_or_delete(MemGroupEntry* entry, int mode) {
  if (mode == 1) return mm_delete_item(entry->folder, entry->item), 0;
  if (mode != 0) return -1;
  MmItemInfo info;
  if (mm_find_item(entry->folder, entry->item, &info) != MM_OK) return -1;
  entry->data = mm_area() + info.data;
  entry->size = info.size;
  return 0;
}

namespace {
bool is(const char* a, const char* b) { return group_name_is(a, b); }
bool one_of(const char* s, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (is(s, n)) return true;
  return false;
}
// `prefix` and a decimal number lo..hi, the whole name `shortest` to
// `longest` characters.
bool prefix_number(const char* s, const char* prefix, int lo, int hi, size_t shortest = 7, size_t longest = 8) {
  if (!group_name_starts(s, prefix)) return false;
  // Digits to the end: a lead byte is no digit, so no second byte is read.
  const size_t p = static_cast<size_t>(str_length(prefix));
  size_t n = p;
  int v = 0;
  for (; s[n]; ++n) {
    if (s[n] < '0' || s[n] > '9' || n == longest) return false;
    v = v * 10 + (s[n] - '0');
  }
  if (n < shortest || n == p) return false;
  return v >= lo && v <= hi;
}
// "C", a list-file digit 1-6, "LIST" and a number 1-26.
bool list_companion(const char* s) {
  return s[0] == 'C' && s[1] >= '1' && s[1] <= '6' && prefix_number(s + 2, "LIST", 1, 26, 5, 6);
}

bool not_in_old_format(const char* f, const char* i) {
  if (is(f, "main"))
    return one_of(i, {"GCOLOR", "GRECUR", "GCONICS", "BACKGROU", "MDFYSTEP", "PGRAPH0", "PGRAPH1", "PGRAPH2", "PGRAPH3"}) ||
           list_companion(i) || prefix_number(i, "DCLIST", 0, 77);
  if (is(f, "@REV2")) return one_of(i, {"CLIP", "COL_CLIP"});
  if (is(f, "@APLWORK")) return one_of(i, {"GPROGCMD", "COORDVAL"});
  if (is(f, "@ROVUV")) return one_of(i, {"REPLAY", "RUN2D1"});
  if (is(f, "@DYNA")) return one_of(i, {"D_MEM", "COND"});
  if (is(f, "@SSHEET")) return one_of(i, {"@SNAME", "@SG_CND", "@SG_CDX", "@SC_CND"});
  return one_of(f, {"@PICTPLT", "@GEOM", "@3DGRAPH"});
}

uint32_t word(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }
// Below zero the earlier format cannot hold the item either.
uint32_t less(uint32_t size, uint64_t minus) { return minus >= size ? 0 : static_cast<uint32_t>(size - minus); }
}  // namespace

uint32_t mm_entry_old_format_size(const MemGroupEntry* e) {
  if (not_in_old_format(e->folder, e->item)) return 0;
  if (is(e->folder, "$GLOBAL") && is(e->item, "SETUP")) return 100;
  if (is(e->folder, "@GRAPH") && prefix_number(e->item, "GMEM", 1, 20, 5, 6)) return less(e->size, 552);
  if (is(e->folder, "@SSHEET") && e->data && e->size >= 2) {
    if (e->data[1] == 0) return e->size;
    if (e->size < 16) return 0;
    const uint8_t* t = e->data + e->size - 16;
    uint64_t minus = 16;
    if (word(t)) minus += word(t + 8);
    if (word(t + 4)) minus += word(t + 12);
    return less(e->size, minus);
  }
  return e->size;
}
