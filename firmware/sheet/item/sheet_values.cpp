// Cell values: 12 bytes a used row in its column record, found through the
// record's bitmap; stored, fetched and deleted in place.
#include <cstring>

#include "firmware/sheet/item/sheet_internal.h"
#include "firmware/sheet/item/sheet_store.h"

namespace {
// The column record's offset, 0 when the column has none.
uint32_t column_record(const SheetBase* base, int column) {
  uint32_t size = 0;
  if (sheet_table_entry(base->data, kSheetPartColumns, column, &size) != 1) return 0;
  return sheet_record_offset(base->data, kSheetPartColumns, static_cast<uint32_t>(column));
}
}  // namespace

// Overwrites the value of a used row in place; for an unused row it inserts 12 bytes and then
// commits the new head and sizes, first making the column's record if there is none.
int sheet_store_cell(const char* name, int column, int row, uint8_t* value) {
  if (!sheet_position_ok(column, row)) return SHEET_BAD_POSITION;
  // Cells hold real values: the real part of a complex value is kept.
  if (!val_is_error(value)) value[0] &= 0x7F;
  SheetBase base;
  if (!sheet_open_named(name, &base)) return SHEET_CANNOT_OPEN;
  bool added = false;
  if (!column_record(&base, column)) {
    if (!sheet_add_column(&base, column, nullptr)) return SHEET_NO_ROOM_RECORD;
    added = true;
  }
  // Looked up again, since making the column can lengthen the table and move the records.
  uint32_t record = column_record(&base, column);
  SheetColumnHead head;
  std::memcpy(head.b, base.data + record, kSheetHeadSize);
  // Values lie in row order, so with rows 2 and 7 used, a value for row 5 goes between theirs.
  const uint32_t place = record + sheet_row_cell_offset(&head, row);
  if (sheet_row_used(head.b, row)) {
    std::memcpy(base.data + place, value, kSheetValueSize);
    sheet_touch(&base);
    return SHEET_OK;
  }
  // Marked in the copy only; the item's head changes in sheet_commit_insert, so a failed insertion
  // leaves the bitmap as it was.
  sheet_row_mark(head.b, row, true);
  uint8_t copy[kSheetValueSize];
  // Copied first, so that the bytes stay the same even if value points into main memory that the
  // insertion shifts.
  std::memcpy(copy, value, kSheetValueSize);
  if (int code = sheet_insert_bytes(&base, place, kSheetValueSize, copy)) {
    // A column made just for this value goes again, so no record without values is left.
    if (added) sheet_clear_regions(&base, column, nullptr, 1, kSheetPartColumns);
    return code;
  }
  SheetHeader header;
  // Taken after the column was made, so that the commit does not write back older counts.
  std::memcpy(header.b, base.data, kSheetHeaderSize);
  sheet_commit_insert(&header, column, &head, kSheetValueSize, &base);
  return SHEET_OK;
}

// Row comes before column here, the reverse of sheet_store_cell.
int sheet_fetch_cell(const char* name, int row, int column, uint8_t* out) {
  if (!sheet_position_ok(column, row)) return 0;
  SheetBase base;
  if (!sheet_open_named(name, &base)) return 0;
  uint32_t record = column_record(&base, column);
  if (!record || !sheet_row_used(base.data + record, row)) return 0;
  SheetColumnHead head;
  std::memcpy(head.b, base.data + record, kSheetHeadSize);
  std::memcpy(out, base.data + record + sheet_row_cell_offset(&head, row), kSheetValueSize);
  return 1;
}

int sheet_fetch_cell_value(const char* name, int row, int column, CalcValue* out) {
  // A local buffer, because the fetch leaves it unset for an empty cell and it must then not be
  // read.
  uint8_t value[kSheetValueSize];
  int found = sheet_fetch_cell(name, row, column, value);
  std::memset(out->b, 0, sizeof out->b);
  if (found) {
    std::memcpy(out->b, value, kSheetValueSize);
    // Clears the complex mark on reading as well. An error value is spared, as the mask would turn
    // its first byte 0xF0 into 0x70.
    if (!val_is_error(out->b)) out->b[0] &= 0x7F;
  }
  return found;
}

void sheet_delete_cells(const char* name, int column, int first_row, int count) {
  if (column < 1 || column > kSheetColumns || count < 1) return;
  int first = first_row < 1 ? 1 : first_row;
  // A run past the last row deletes nothing rather than being cut: from row 995 a count of 5
  // passes and 6 does not.
  if (int64_t{first} + count - 1 > kSheetRows) return;
  SheetBase base;
  if (!sheet_open_named(name, &base)) return;
  uint32_t record = column_record(&base, column);
  if (!record) return;
  SheetColumnHead head;
  std::memcpy(head.b, base.data + record, kSheetHeadSize);
  int last_used = sheet_column_last_row(&head);
  if (last_used == 0 || first > last_used) return;
  // Taken before the marks are cleared. With rows 2, 4 and 7 used, deleting rows 3 to 7 starts
  // right after row 2's value and removes two values, 24 bytes.
  const uint32_t place = record + sheet_row_cell_offset(&head, first);
  int last = first + count - 1 > last_used ? last_used : first + count - 1;
  uint32_t removed = 0;
  for (int row = first; row <= last; ++row) {
    if (!sheet_row_used(head.b, row)) continue;
    sheet_row_mark(head.b, row, false);
    ++removed;
  }
  if (!removed) return;
  // The deleted values lie together from the first deleted row's place.
  if (sheet_remove_bytes(&base, place, kSheetValueSize * removed) != 0) return;
  sheet_add_to_entry(&base, kSheetPartColumns, column, -int64_t{kSheetValueSize} * removed);
  record = column_record(&base, column);
  // The head with the cleared marks is written only after the bytes are gone, so a failed removal
  // leaves values and bitmap matching.
  std::memcpy(base.data + record, head.b, kSheetHeadSize);
  sheet_touch(&base);
  // A record with no used row left is removed, head and all.
  if (sheet_column_last_row(&head) == 0) sheet_clear_regions(&base, column, nullptr, 1, kSheetPartColumns);
}

const uint8_t* sheet_column_head(const char* name, int column, SheetColumnHead* out) {
  if (column < 1 || column > kSheetColumns) return nullptr;
  SheetBase base;
  if (!sheet_open_named(name, &base)) return nullptr;
  uint32_t record = column_record(&base, column);
  if (!record) return nullptr;
  std::memcpy(out->b, base.data + record, kSheetHeadSize);
  return base.data + record;
}

uint32_t sheet_find_column(const char* name, int column, int part, SheetBase* base) {
  if (part < kSheetPartColumns || part > kSheetPartSpare || column < 1) return 0;
  SheetBase local;
  SheetBase* b = sheet_resolve(base, name, &local);
  if (!b) return 0;
  // Only the table's length is tested, so an offset other than 0 does not prove that the column
  // has a record.
  if (static_cast<uint32_t>(column) > sheet_count(b->data, part)) return 0;
  if (b == &local && base) *base = local;
  return sheet_record_offset(b->data, part, static_cast<uint32_t>(column));
}
