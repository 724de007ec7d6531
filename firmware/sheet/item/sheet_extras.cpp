// Cell extras: the formula text (or, in the condition container, the
// conditional-format record) and the string beside a cell's value, kept in
// the column's extras record; stored, fetched and deleted in place.
#include <cstring>
#include <vector>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/condrecord/cond_record.h"
#include "firmware/sheet/item/sheet_internal.h"
#include "firmware/sheet/item/sheet_store.h"

namespace {
bool kind_ok(int kind) { return kind == kSheetFlagString || kind == kSheetFlagFormula || kind == kSheetFlagCondition; }

// The most a kind's text takes with its terminator: what the readers give
// back of it.
int extent_of(int kind) {
  if (kind == kSheetFlagString) return static_cast<int>(kSheetStringBuffer);
  if (kind == kSheetFlagCondition) return static_cast<int>(kSheetCondRecordMax + 1);
  return static_cast<int>(kSheetTextBuffer);
}

// The stored block of a text: the text, its terminator, zero padding. The
// text is measured within its kind's extent: a lead byte at its end whose
// second byte would be the terminator is left out, never paired with it.
std::vector<uint8_t> block_of(const char* text, int kind) {
  const char* t = text ? text : "";
  const int n = str_fit_length(t, str_length_n(t, extent_of(kind)), extent_of(kind) - 1);
  std::vector<uint8_t> block(sheet_block_size(static_cast<uint32_t>(n)), 0);
  std::memcpy(block.data(), t, static_cast<size_t>(n));
  return block;
}

// A column without an extras record gets one: R = row, the slots before the
// row without data, the row's slot at offset 0, then the block.
int new_record(SheetBase* base, int column, int row, const std::vector<uint8_t>& block, int kind) {
  const uint32_t h = sheet_count(base->data, kSheetPartExtras);
  const uint32_t grow = static_cast<uint32_t>(column) > h ? static_cast<uint32_t>(column) - h : 0;
  const uint64_t need = block.size() + 4 + 4ull * row + 4ull * grow;
  if (need > sheet_free_room(base)) return SHEET_NO_ROOM_RECORD;
  SheetHeader header;
  if (grow && !sheet_resize_extras_table(&header, static_cast<int>(grow), base)) return SHEET_NO_ROOM_RECORD;
  std::vector<uint8_t> record(4 + 4 * static_cast<size_t>(row));
  sheet_put32(record.data(), static_cast<uint32_t>(row));
  for (int k = 1; k < row; ++k) sheet_slot_clear(record.data() + 4 * k);
  uint8_t* slot = record.data() + 4 * row;
  sheet_slot_set_offset(slot, 0);
  slot[3] = static_cast<uint8_t>(kind);
  record.insert(record.end(), block.begin(), block.end());
  uint32_t at = sheet_record_offset(base->data, kSheetPartExtras, static_cast<uint32_t>(column));
  if (int code = sheet_insert_bytes(base, at, static_cast<uint32_t>(record.size()), record.data())) {
    if (grow) sheet_resize_extras_table(&header, -static_cast<int>(grow), base);
    return code;
  }
  sheet_add_to_entry(base, kSheetPartExtras, column, static_cast<int64_t>(record.size()));
  return SHEET_OK;
}

// A record whose slots end before the row: new slots up to the row, the
// row's data after the last row's data.
int extend_record(SheetBase* base, int column, int row, const std::vector<uint8_t>& block, int kind) {
  uint32_t record = sheet_extras_record(base, column);
  const uint32_t r = sheet_get32(base->data + record);
  const uint32_t added = 4 * (static_cast<uint32_t>(row) - r);
  if (uint64_t{added} + block.size() > sheet_free_room(base)) return SHEET_NO_ROOM_GROW;
  const uint32_t end = sheet_row_data(base, column, row).start;
  std::vector<uint8_t> slots(added);
  for (uint32_t k = 0; k + 4 < added; k += 4) sheet_slot_clear(slots.data() + k);
  uint8_t* slot = slots.data() + added - 4;
  sheet_slot_set_offset(slot, end);
  slot[3] = static_cast<uint8_t>(kind);
  if (int code = sheet_insert_bytes(base, record + 4 + 4 * r, added, slots.data())) return code;
  record = sheet_extras_record(base, column);
  sheet_put32(base->data + record, static_cast<uint32_t>(row));
  sheet_add_to_entry(base, kSheetPartExtras, column, added);
  const uint32_t at = sheet_extras_blocks(base, record) + end;
  if (int code = sheet_insert_bytes(base, at, static_cast<uint32_t>(block.size()), block.data())) {
    // Back to the record as it was.
    record = sheet_extras_record(base, column);
    sheet_remove_bytes(base, record + 4 + 4 * r, added);
    sheet_put32(base->data + record, r);
    sheet_add_to_entry(base, kSheetPartExtras, column, -int64_t{added});
    return code;
  }
  sheet_add_to_entry(base, kSheetPartExtras, column, static_cast<int64_t>(block.size()));
  return SHEET_OK;
}

// A row that has a slot: its block of the kind is replaced (or made).
int replace_block(SheetBase* base, int column, int row, const std::vector<uint8_t>& block, int kind) {
  const SheetRowData d = sheet_row_data(base, column, row);
  const bool leading = kind != kSheetFlagString;
  const uint32_t place = leading ? d.start : d.start + d.leading;
  const uint32_t old = leading ? d.leading : d.string;
  const uint32_t size = static_cast<uint32_t>(block.size());
  uint32_t record = sheet_extras_record(base, column);
  uint32_t blocks = sheet_extras_blocks(base, record);
  if (size > old) {
    if (size - old > sheet_free_room(base)) return SHEET_NO_ROOM_GROW;
    if (int code = sheet_insert_bytes(base, blocks + place + old, size - old, nullptr)) return code;
  } else if (size < old) {
    if (int code = sheet_remove_bytes(base, blocks + place + size, old - size)) return code;
  }
  record = sheet_extras_record(base, column);
  blocks = sheet_extras_blocks(base, record);
  std::memcpy(base->data + blocks + place, block.data(), size);
  const int64_t diff = int64_t{size} - old;
  sheet_add_to_entry(base, kSheetPartExtras, column, diff);
  uint8_t* slot = base->data + record + 4 * row;
  sheet_slot_set_offset(slot, d.start);
  slot[3] = static_cast<uint8_t>((slot[3] | kind) & ~kSheetFlagErrorMark);
  sheet_shift_offsets(base, record, row, diff);
  return SHEET_OK;
}

// The row's slot, or null when the column has no record or the row lies
// beyond it.
uint8_t* slot_of(SheetBase* base, int column, int row, uint32_t* r = nullptr) {
  uint32_t record = sheet_extras_record(base, column);
  if (!record) return nullptr;
  uint32_t count = sheet_get32(base->data + record);
  if (r) *r = count;
  return static_cast<uint32_t>(row) <= count ? base->data + record + 4 * row : nullptr;
}

// Copies the block of a kind into out (size bytes), terminated; 0 when the
// row has none.
int copy_block(int column, const char* name, int row, char* out, int kind, uint32_t size) {
  if (!sheet_position_ok(column, row) || !out) return 0;
  SheetBase base;
  if (!sheet_open_named(name, &base)) return 0;
  uint8_t* slot = slot_of(&base, column, row);
  if (!slot || !sheet_slot_has_data(slot) || !(slot[3] & kind)) return 0;
  const SheetRowData d = sheet_row_data(&base, column, row);
  const uint32_t record = sheet_extras_record(&base, column);
  const uint8_t* p = base.data + sheet_extras_blocks(&base, record) + d.start;
  uint32_t stored = d.leading;
  if (kind == kSheetFlagString) p += d.leading, stored = d.string;
  // Up to the terminator, within the stored block and the buffer, whole
  // characters only.
  uint32_t limit = stored < size ? stored : size;
  uint32_t n = 0;
  while (n + 1 < limit && p[n]) {
    uint32_t step = str_is_lead_byte(p[n]) ? 2 : 1;
    if (n + step + 1 > limit) break;
    n += step;
  }
  std::memcpy(out, p, n);
  out[n] = 0;
  return 1;
}
}  // namespace

int sheet_store_cell_extra(SheetBase* given, const char* name, int column, int row, const char* text, int kind) {
  if (!sheet_position_ok(column, row) || !kind_ok(kind)) return SHEET_BAD_EXTRA_POSITION;
  SheetBase local;
  SheetBase* base = sheet_resolve(given, name, &local);
  if (!base) return SHEET_CANNOT_OPEN;
  const std::vector<uint8_t> block = block_of(text, kind);
  int code;
  uint32_t r = 0;
  if (!sheet_extras_record(base, column))
    code = new_record(base, column, row, block, kind);
  else if (!slot_of(base, column, row, &r))
    code = extend_record(base, column, row, block, kind);
  else
    code = replace_block(base, column, row, block, kind);
  sheet_touch(base);
  return code;
}

int sheet_fetch_cell_extra(int column, const char* name, int row, char* out, int kind) {
  if (kind == kSheetFlagFormula) return copy_block(column, name, row, out, kind, kSheetTextBuffer);
  if (kind == kSheetFlagString) return copy_block(column, name, row, out, kind, kSheetStringBuffer);
  return 0;
}

const char* sheet_cell_text(int column, const char* name, int row) {
  static char text[kSheetTextBuffer];
  return sheet_fetch_cell_extra(column, name, row, text, kSheetFlagFormula) ? text : nullptr;
}

const char* sheet_cell_string(int column, const char* name, int row) {
  static char text[kSheetStringBuffer];
  if (!sheet_fetch_cell_extra(column, name, row, text, kSheetFlagString)) return nullptr;
  text[kSheetStringBuffer - 1] = 0;
  return text;
}

int sheet_delete_cell_extra(SheetBase* given, const char* name, int column, int row, int kind) {
  if (!sheet_position_ok(column, row)) return 0;
  SheetBase local;
  SheetBase* base = sheet_resolve(given, name, &local);
  if (!base || !kind_ok(kind)) return 1;
  uint8_t* slot = slot_of(base, column, row);
  if (!slot || !sheet_slot_has_data(slot) || !(slot[3] & kind)) return 1;
  const SheetRowData d = sheet_row_data(base, column, row);
  const bool leading = kind != kSheetFlagString;
  const uint32_t place = leading ? d.start : d.start + d.leading;
  const uint32_t size = leading ? d.leading : d.string;
  uint32_t record = sheet_extras_record(base, column);
  if (sheet_remove_bytes(base, sheet_extras_blocks(base, record) + place, size) != 0) return 1;
  record = sheet_extras_record(base, column);
  sheet_add_to_entry(base, kSheetPartExtras, column, -int64_t{size});
  slot = base->data + record + 4 * row;
  if (leading) {
    // The leading block goes with the error mark and the attribute bits.
    slot[3] &= static_cast<uint8_t>(~(kSheetFlagLeading | kSheetFlagErrorMark));
    slot[2] &= kSheetOffsetBit16;
  } else {
    slot[3] &= static_cast<uint8_t>(~kSheetFlagString);
  }
  if (!(slot[3] & (kSheetFlagLeading | kSheetFlagString))) sheet_slot_set_offset(slot, kSheetNoData);
  sheet_shift_offsets(base, record, row, -int64_t{size});
  sheet_touch(base);
  sheet_trim_extras(base, name, column);
  return 1;
}

void sheet_delete_strings(const char* name, int column, int first_row, int count) {
  for (int k = 0; k < count; ++k) sheet_delete_cell_extra(nullptr, name, column, first_row + k, kSheetFlagString);
}

void sheet_delete_texts(const char* name, int column, int first_row, int count) {
  for (int k = 0; k < count; ++k) sheet_delete_cell_extra(nullptr, name, column, first_row + k, kSheetFlagFormula);
}

int sheet_extra_slot(const char* name, int column, int row, uint32_t* r, uint8_t* slot, SheetBase* given) {
  if (!sheet_position_ok(column, row)) return 1;
  SheetBase local;
  SheetBase* base = sheet_resolve(given, name, &local);
  if (!base || !sheet_extras_record(base, column)) return 1;
  uint32_t count = 0;
  uint8_t* s = slot_of(base, column, row, &count);
  if (r) *r = count;
  if (!s) return 2;
  if (slot) std::memcpy(slot, s, kSheetSlotSize);
  return 0;
}

int sheet_last_extra_row(SheetBase* given, int column, const char* name, int from_row, uint32_t* r) {
  if (column < 1 || column > kSheetColumns) return -1;
  SheetBase local;
  SheetBase* base = sheet_resolve(given, name, &local);
  if (!base) return -1;
  return sheet_last_extra_row_in(base, column, from_row, r);
}

int sheet_last_extra_row_in(const SheetBase* base, int column, int from_row, uint32_t* r) {
  uint32_t record = sheet_extras_record(base, column);
  if (!record) return -1;
  uint32_t count = sheet_get32(base->data + record);
  if (r) *r = count;
  uint32_t row = from_row < 1 || static_cast<uint32_t>(from_row) > count ? count : static_cast<uint32_t>(from_row);
  for (; row >= 1; --row)
    if (sheet_slot_has_data(base->data + record + 4 * row)) return static_cast<int>(row);
  return 0;
}
