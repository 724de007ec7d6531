#pragma once
// Helpers shared by the cell store's files.
#include <cstdint>

#include "firmware/sheet/item/sheet_base.h"

inline bool sheet_position_ok(int column, int row) { return column >= 1 && column <= 26 && row >= 1 && row <= 999; }

// Opens the sheet `name` (empty: the current sheet) into `base`; false when
// it cannot be opened or is not sound.
bool sheet_open_named(const char* name, SheetBase* base);
// The last open by name again, when nothing it read has changed since:
// the same base, the sheet made the current item, and an empty `name`
// filled as the open filled it; false to open the long way.
bool sheet_open_remembered(char* name, SheetBase* base);
// Remembers an open of `name` found without making anything, right after
// the find (the current item is the sheet's). `record` is
// the handle of "@SNAME" when it gave the name (0 for a name given), read
// at check generation `record_generation`.
void sheet_open_remember(const char* name, const SheetBase* base, uint32_t record, uint32_t record_generation);
// `sheet_item_sound` of an opened main-memory sheet; the bytes last
// checked are not walked again, sound or not.
bool sheet_open_sound(const SheetBase* base);
// The base to work on: `given` (found again, for a main-memory sheet) when
// it names a sheet, else `local` opened by name; null when neither is sound.
SheetBase* sheet_resolve(SheetBase* given, const char* name, SheetBase* local);
// Main memory's change marks after a write in place.
void sheet_touch(const SheetBase* base);

// The extras record of a column: its offset in the item (and its size),
// 0 when none.
uint32_t sheet_extras_record(const SheetBase* base, int column, uint32_t* size = nullptr);
// `sheet_last_extra_row` on a base already opened and checked (column in
// range), as a reader holding it asks for one cell after another.
int sheet_last_extra_row_in(const SheetBase* base, int column, int from_row, uint32_t* r);
// Where the data blocks of an extras record start (item offset).
uint32_t sheet_extras_blocks(const SheetBase* base, uint32_t record);
// The data of row `row` of an extras record: its start (relative to the
// blocks) and the sizes of its leading and string blocks. A row without
// data starts where the data of the nearest earlier row ends.
struct SheetRowData {
  uint32_t start = 0;
  uint32_t leading = 0;
  uint32_t string = 0;
};
SheetRowData sheet_row_data(const SheetBase* base, int column, int row);
// Moves the offsets of rows after `row` that have data by `diff` bytes.
void sheet_shift_offsets(SheetBase* base, uint32_t record, int row, int64_t diff);
// Adds `diff` to a table entry (and for columns and spares the bytes field).
void sheet_add_to_entry(SheetBase* base, int part, int column, int64_t diff);
// Step 6 of storing a value, on a base in the middle of its change (the
// value inserted, the header not yet updated): no soundness check.
struct SheetHeader;
struct SheetColumnHead;
void sheet_commit_insert(SheetHeader* header, int column, const SheetColumnHead* head, uint32_t inserted,
                         SheetBase* base);
