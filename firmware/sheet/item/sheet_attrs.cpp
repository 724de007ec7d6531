// What a cell's slot tells beside its blocks: the flags, the attribute bits
// and the formula error mark; and the readers that gather a cell's whole
// state for the callers that move cells or draw them.
#include <cstring>

#include "firmware/sheet/item/sheet_internal.h"
#include "firmware/sheet/item/sheet_store.h"

namespace {
// The slot of a row, or null.
uint8_t* find_slot(SheetBase* base, int column, int row, uint32_t* r = nullptr) {
  // A record begins with its 4-byte slot count, and the slots follow, so row 3 has its slot at
  // record + 12. The count goes to r even when the row lies beyond it and null is returned.
  uint32_t record = sheet_extras_record(base, column);
  if (r) *r = 0;
  if (!record) return nullptr;
  uint32_t count = sheet_get32(base->data + record);
  if (r) *r = count;
  return static_cast<uint32_t>(row) <= count ? base->data + record + 4 * row : nullptr;
}

// The column's head; false when the column has no record.
bool column_head(const SheetBase* base, int column, SheetColumnHead* head) {
  // The head is copied out, so it stays usable if the sheet's bytes move.
  uint32_t size = 0;
  if (sheet_table_entry(base->data, kSheetPartColumns, column, &size) != 1) return false;
  std::memcpy(head->b, base->data + sheet_record_offset(base->data, kSheetPartColumns, static_cast<uint32_t>(column)),
              kSheetHeadSize);
  return true;
}

bool has_value(const SheetBase* base, int column, int row) {
  SheetColumnHead head;
  return column_head(base, column, &head) && sheet_row_used(head.b, row);
}
}  // namespace

// Returns the flags byte, slot[3], not the attribute bits in slot[2]. A bad position, a missing
// sheet and a cell without flags all give 0.
int sheet_cell_attr(int column, const char* name, int row, int operation) {
  if (!sheet_position_ok(column, row)) return 0;
  SheetBase base;
  if (!sheet_open_named(name, &base)) return 0;
  const uint8_t* slot = find_slot(&base, column, row);
  int flags = slot ? slot[3] : 0;
  // Values live in the column part, not in the slot, so operation 1 looks there and adds bit 1.
  if (operation == 1 && has_value(&base, column, row)) flags |= 1;
  return flags;
}

int sheet_set_cell_attr(const char* name, int column, int row, int value) {
  if (!sheet_position_ok(column, row)) return 0;
  SheetBase base;
  if (!sheet_open_named(name, &base)) return 0;
  uint8_t* slot = find_slot(&base, column, row);
  // A cell without flags, such as one holding just a value, cannot be marked; sheet_eval_formula
  // turns this 0 into error 4.
  if (!slot || !slot[3]) return 0;
  // The byte also holds a bit of the block offset, which must survive or the row's blocks would be
  // looked for in the wrong place. The old attribute bits are dropped: 1 followed by value 16
  // leaves 16, not 17.
  slot[2] = static_cast<uint8_t>((slot[2] & kSheetOffsetBit16) | (value & kSheetAttrMask));
  sheet_touch(&base);
  return 1;
}

// The mask names the bits to keep, not those to clear: 16 keeps the evaluated marks and drops the
// evaluating ones, 0 drops both.
void sheet_clear_attr_bits(const char* name, int mask) {
  SheetBase base;
  if (!sheet_open_named(name, &base)) return;
  for (int column = 1; column <= kSheetColumns; ++column) {
    uint32_t record = sheet_extras_record(&base, column);
    if (!record) continue;
    uint8_t* rec = base.data + record;
    uint32_t r = sheet_get32(rec);
    for (uint32_t row = 1; row <= r; ++row) rec[4 * row + 2] &= static_cast<uint8_t>(kSheetOffsetBit16 | mask);
  }
  sheet_touch(&base);
}

// Operation 1 sets the mark, 3 reads it and any other value clears it. Only a formula cell can
// carry it, so a read gives 0 both for no mark and for no formula.
int sheet_cell_error_mark(int column, const char* name, int row, int operation) {
  if (!sheet_position_ok(column, row)) return 0;
  SheetBase base;
  if (!sheet_open_named(name, &base)) return 0;
  uint8_t* slot = find_slot(&base, column, row);
  if (!slot || !(slot[3] & kSheetFlagFormula)) return 0;
  // Reading returns before sheet_touch, since nothing has changed.
  if (operation == 3) return (slot[3] & kSheetFlagErrorMark) ? 1 : 0;
  if (operation == 1)
    slot[3] |= kSheetFlagErrorMark;
  else
    slot[3] &= static_cast<uint8_t>(~kSheetFlagErrorMark);
  sheet_touch(&base);
  return 1;
}

int sheet_set_error_mark(int column, const char* name, int row) { return sheet_cell_error_mark(column, name, row, 1); }

void sheet_cell_info(const char* name, int count, SheetCellInfo* infos) {
  if (!infos || count < 1) return;
  SheetBase base;
  const bool open = sheet_open_named(name, &base);
  int head_column = 0, last_row = 0;
  bool has_head = false;
  SheetColumnHead head;
  for (int k = 0; k < count; ++k) {
    uint8_t* b = infos[k].b;
    const int column = static_cast<int16_t>(sheet_get16(b + kInfoColumnAt));
    const int row = static_cast<int16_t>(sheet_get16(b + kInfoRowAt));
    // Everything from the value size on is output. Clearing it before the open check gives zeros
    // for a missing sheet.
    std::memset(b + kInfoValueSizeAt, 0, sizeof infos[k].b - kInfoValueSizeAt);
    if (!open) continue;
    // Both table counts are filled before the position check, so a bad position still receives
    // them.
    sheet_put16(b + kInfoColumnCountAt, sheet_count(base.data, kSheetPartColumns));
    sheet_put16(b + kInfoExtrasCountAt, sheet_count(base.data, kSheetPartExtras));
    if (!sheet_position_ok(column, row)) continue;
    // A column's last row is found once for a run of its cells.
    if (column != head_column) {
      // Starting from 0, which is no valid column, makes the first cell load its head. Cells
      // sorted by column save work; the order A, B, A loads three times.
      head_column = column;
      has_head = column_head(&base, column, &head);
      last_row = has_head ? sheet_column_last_row(&head) : 0;
    }
    if (has_head && sheet_row_used(head.b, row)) sheet_put32(b + kInfoValueSizeAt, kSheetValueSize);
    sheet_put16(b + kInfoLastRowAt, static_cast<uint32_t>(last_row));
    uint32_t r = 0;
    const uint8_t* slot = find_slot(&base, column, row, &r);
    sheet_put16(b + kInfoSlotCountAt, r);
    if (slot && sheet_slot_has_data(slot)) {
      const SheetRowData d = sheet_row_data(&base, column, row);
      // These are sizes of stored blocks, with terminator and padding, not text lengths. The
      // leading block may be a condition record instead of a formula.
      sheet_put32(b + kInfoFormulaSizeAt, d.leading);
      sheet_put32(b + kInfoStringSizeAt, d.string);
    }
    if (slot) {
      b[kInfoAttrAt] = slot[2];
      b[kInfoFlagsAt] = slot[3];
    }
    // Searches upward from this row: with data in rows 2 and 7, row 5 gives 2. No record and no
    // data both become 0.
    int last = r ? sheet_last_extra_row_in(&base, column, row, nullptr) : 0;
    sheet_put16(b + kInfoLastDataRowAt, static_cast<uint32_t>(last > 0 ? last : 0));
  }
}

void sheet_window_snapshot(SheetWindow* out, const char* name, int first_column, int first_row) {
  std::memset(out, 0, sizeof *out);
  if (!sheet_position_ok(first_column, first_row)) return;
  SheetBase base;
  if (!sheet_open_named(name, &base)) return;
  for (int dc = 0; dc < 4; ++dc) {
    for (int dr = 0; dr < 5; ++dr) {
      // The window is 4 columns by 5 rows, stored column by column: one column right and two rows
      // down is index 7.
      const int column = first_column + dc, row = first_row + dr, i = dc * 5 + dr;
      // Cells past the sheet's edge keep their zeros; a window starting at column 25 fills two
      // columns.
      if (!sheet_position_ok(column, row)) continue;
      uint32_t size = 0;
      if (sheet_table_entry(base.data, kSheetPartColumns, column, &size) == 1) {
        SheetColumnHead head;
        std::memcpy(head.b,
                    base.data + sheet_record_offset(base.data, kSheetPartColumns, static_cast<uint32_t>(column)),
                    kSheetHeadSize);
        if (sheet_row_used(head.b, row)) out->value_offset[i] = sheet_row_cell_offset(&head, row);
      }
      const uint8_t* slot = find_slot(&base, column, row);
      if (!slot) continue;
      out->flags[i] = slot[3];
      if (!sheet_slot_has_data(slot)) continue;
      const SheetRowData d = sheet_row_data(&base, column, row);
      const char* blocks =
          reinterpret_cast<const char*>(base.data + sheet_extras_blocks(&base, sheet_extras_record(&base, column)));
      // The pointers lead into the sheet's own bytes and are good only until those next move. A
      // condition block leaves formula null.
      if (slot[3] & kSheetFlagFormula) out->formula[i] = blocks + d.start;
      // The string follows the leading block: start 8 and leading 12 put it at 20.
      if (slot[3] & kSheetFlagString) out->string[i] = blocks + d.start + d.leading;
    }
  }
}
