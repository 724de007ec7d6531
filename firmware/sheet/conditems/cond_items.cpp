// Readers, writers and defaults of the Spreadsheet's statistics items.
#include "firmware/sheet/conditems/cond_items.h"

#include <cstring>

#include "firmware/sheet/item/sheet_item.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "registry/error_codes.h"

namespace {
constexpr char kFolder[] = "@SSHEET";
constexpr int kNotMade = 48;

// The item's data when it is there with at least `size` bytes; it becomes
// the current item.
const uint8_t* find(const char* name, uint32_t size, int* code) {
  uint32_t n = 0, handle = 0;
  int c = var_find_named_ex(kFolder, name, &n, &handle);
  // An item shorter than size is reported as VAR_NO_ITEM, so callers handle it like a missing one;
  // a longer one is accepted.
  if (c == VAR_OK && n < size) c = VAR_NO_ITEM;
  if (code) *code = c;
  return c == VAR_OK ? static_cast<const uint8_t*>(hnd_to_ptr(handle)) : nullptr;
}

int write(const char* name, const void* bytes, uint32_t offset, uint32_t n) {
  int code = var_write_named_bytes(kFolder, name, bytes, offset, n);
  // Codes up to VAR_GREW count as success and become 0, so callers can test the result as a plain
  // failure flag.
  return code <= VAR_GREW ? 0 : code;
}

void put_range(uint8_t* p, int c1, int r1, int c2, int r2) {
  sheet_put16(p, static_cast<uint32_t>(c1));
  sheet_put16(p + 2, static_cast<uint32_t>(r1));
  sheet_put16(p + 4, static_cast<uint32_t>(c2));
  sheet_put16(p + 6, static_cast<uint32_t>(r2));
}
}  // namespace

int sheet_read_calc_cond(uint8_t* out42) {
  int code = 0;
  const uint8_t* item = find(kSheetCalcCondItem, kSheetCalcCondSize, &code);
  if (!item) return code;
  std::memcpy(out42, item, kSheetCalcCondSize);
  // The replacement goes into the caller's copy; the stored item keeps its unknown code until
  // something writes it.
  if (!var_ccnd_code_known(sheet_get16(out42))) sheet_put16(out42, 20);
  return 0;
}

int sheet_write_calc_cond(const uint8_t* condition42) {
  // A missing or short item is deleted and made again with all 42 bytes, so no separate write
  // follows. The delete's result is ignored because there may be nothing to remove.
  if (!find(kSheetCalcCondItem, kSheetCalcCondSize, nullptr)) {
    var_delete_named(kFolder, kSheetCalcCondItem);
    return var_create_in_folder(kFolder, kSheetCalcCondItem, kSheetCalcCondSize, condition42);
  }
  return write(kSheetCalcCondItem, condition42, 0, kSheetCalcCondSize);
}

int sheet_read_graph_cond(uint8_t* records, uint8_t* extended) {
  int code = 0;
  const uint8_t* item = find(kSheetGraphCondItem, kSheetGraphCondItemSize, &code);
  if (!item) return code;
  std::memcpy(records, item + kSheetGraphRecordsAt, kSheetGraphSlots * kSheetGraphCondRecord);
  for (uint32_t k = 0; k < kSheetGraphSlots; ++k) {
    uint8_t* type = records + k * kSheetGraphCondRecord + 2;
    if (!var_gcnd_type_known(sheet_get16(type))) sheet_put16(type, 1);
  }
  if (!extended) return 0;
  // Making the defaults also writes records back to "@SG_CND", so in this case the types replaced
  // by 1 above are stored too.
  if (!find(kSheetGraphCondExItem, kSheetGraphCondExItemSize, nullptr)) {
    if (int c = sheet_write_graph_cond_defaults(records)) return c;
  }
  // A fresh lookup is needed because item still points at "@SG_CND" and the extended item may only
  // just have been made.
  item = find(kSheetGraphCondExItem, kSheetGraphCondExItemSize, &code);
  if (!item) return code;
  std::memcpy(extended, item + kSheetGraphRecordsAt, kSheetGraphSlots * kSheetGraphCondExRecord);
  // The colour table is the editor's; no address is kept in a record.
  for (uint32_t k = 0; k < kSheetGraphSlots; ++k)
    std::memset(extended + k * kSheetGraphCondExRecord + kSheetColourTableFieldAt, 0, 4);
  return 0;
}

int sheet_write_graph_cond(const uint8_t* records, int extended) {
  const char* name = extended ? kSheetGraphCondExItem : kSheetGraphCondItem;
  const uint32_t size = extended ? kSheetGraphCondExItemSize : kSheetGraphCondItemSize;
  // Records go only into an item of full size. A missing or short one is first made through
  // sheet_store_start_width, which also fills in Start and Width, the 24 bytes ahead of the
  // records. ERR_RANGE is let through because the item exists by then; ERR_MEMORY ends the write
  // with 48.
  if (!find(name, size, nullptr)) {
    uint8_t start[12], width[12];
    if (var_statgraph_vwin(start, width) != VAR_OK) return kNotMade;
    var_delete_named(kFolder, name);
    if (sheet_store_start_width(start, width, 1, extended) == ERR_MEMORY) return kNotMade;
  }
  // 160 or 1,020 bytes from offset 24: the first ends exactly at the item's 184 bytes, the second
  // at 1044, which leaves the last word alone.
  const uint32_t n = kSheetGraphSlots * (extended ? kSheetGraphCondExRecord : kSheetGraphCondRecord);
  if (!extended) return write(name, records, kSheetGraphRecordsAt, n);
  // The colour-table field is written as 0 whatever the caller's copy holds.
  uint8_t copy[kSheetGraphSlots * kSheetGraphCondExRecord];
  std::memcpy(copy, records, n);
  for (uint32_t k = 0; k < kSheetGraphSlots; ++k)
    std::memset(copy + k * kSheetGraphCondExRecord + kSheetColourTableFieldAt, 0, 4);
  return write(name, copy, kSheetGraphRecordsAt, n);
}

// The order matters on failure: the extended records are not touched unless the plain ones went
// in, and the word comes last. Earlier writes are not undone.
int sheet_write_graph_cond_both(const uint8_t* records, const uint8_t* extended) {
  if (int code = sheet_write_graph_cond(records, 0)) return code;
  if (!extended) return 0;
  if (int code = sheet_write_graph_cond(extended, 1)) return code;
  uint8_t word[4];
  sheet_put32(word, kSheetGraphCondExWord);
  return write(kSheetGraphCondExItem, word, kSheetGraphCondExWordAt, 4);
}

void sheet_graph_cond_ex_defaults(uint8_t* extended) {
  static constexpr uint8_t kColours[14] = {0x00, 0x01, 0x00, 0x14, 0x41, 0x03, 0x10,
                                           0x01, 0x40, 0x01, 0x20, 0x01, 0x10, 0x01};
  // Clearing first leaves the ranges not set below as unset, and the colour-table field at 72 as
  // 0.
  std::memset(extended, 0, kSheetGraphSlots * kSheetGraphCondExRecord);
  for (uint32_t k = 0; k < kSheetGraphSlots; ++k) {
    uint8_t* r = extended + k * kSheetGraphCondExRecord;
    put_range(r + 2, 2, 1, 2, 5);   // Bar Data1: B1:B5
    put_range(r + 26, 1, 1, 1, 5);  // Pie data: A1:A5
    put_range(r + 34, 2, 1, 2, 5);  // Pie labels: B1:B5
    std::memcpy(r + 54, kColours, sizeof kColours);
    r[68] &= 0xF0;
  }
}

int sheet_write_graph_cond_defaults(const uint8_t* records) {
  uint8_t extended[kSheetGraphSlots * kSheetGraphCondExRecord];
  sheet_graph_cond_ex_defaults(extended);
  return sheet_write_graph_cond_both(records, extended);
}

int sheet_store_start_width(const uint8_t* start, const uint8_t* width, int create, int which) {
  const char* name = which ? kSheetGraphCondExItem : kSheetGraphCondItem;
  const uint32_t size = which ? kSheetGraphCondExItemSize : kSheetGraphCondItemSize;
  // Both are judged up front but written apart, so a bad Start still lets a good Width in. The
  // item may be made even when both are bad, which sheet_write_graph_cond relies on.
  const bool start_ok = var_gcnd_value1_ok(start), width_ok = var_gcnd_value2_ok(width);
  if (!find(name, size, nullptr)) {
    if (!create) return ERR_MEMORY;
    var_delete_named(kFolder, name);
    if (var_create_in_folder(kFolder, name, size, nullptr) != VAR_OK) return ERR_MEMORY;
  }
  if (start_ok && write(name, start, 0, 12)) return ERR_MEMORY;
  if (width_ok && write(name, width, 12, 12)) return ERR_MEMORY;
  return start_ok && width_ok ? 0 : ERR_RANGE;
}
