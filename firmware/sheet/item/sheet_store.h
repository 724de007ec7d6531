#pragma once
// The cell store of the Spreadsheet: sheets of "@SSHEET" by name, the
// current sheet in "@SNAME", cell values and the extras beside them
// (formula text, string, conditional-format record, attribute bits, the
// formula error mark). Columns are 1..26, rows 1..999; an empty name means
// the current sheet. A sheet that is not sound (see sheet_item_sound) counts
// as one that cannot be opened, and nothing is written to it. Firmware
// thread only; every address handed out is valid until main memory changes.
#include <cstdint>

#include "firmware/number/value/calc_value.h"
#include "firmware/sheet/item/sheet_base.h"
#include "firmware/sheet/item/sheet_item.h"

constexpr char kSheetDefaultName[] = "SHEET";
constexpr char kSheetNameItem[] = "@SNAME";
constexpr uint32_t kSheetNameItemSize = 11;
constexpr uint32_t kSheetTextBuffer = 255;    // formula texts
constexpr uint32_t kSheetStringBuffer = 256;  // strings

// Result codes of the stores.
enum SheetCode : int {
  SHEET_OK = 0,
  SHEET_NO_ROOM_GROW = 20,  // an extras record cannot grow
  SHEET_BAD_POSITION = 21,  // sheet_store_cell: column or row out of range
  SHEET_BAD_EXTRA_POSITION = 24,
  SHEET_NO_ROOM_RECORD = 50,  // a column's record cannot be made
  SHEET_CANNOT_OPEN = 64,
};

// Sheets and the current name. `name` buffers of sheet_open and
// sheet_create hold at least 9 bytes and may be rewritten.
// The sheet's data (made, and made current, when missing), or null; an empty
// name is the current sheet, and with none "SHEET". Names beginning with "@"
// are the Spreadsheet's own items and never open as sheets.
uint8_t* sheet_open(char* name);
// The same into a base; false when the sheet cannot be opened or is not sound.
bool sheet_open_base(char* name, SheetBase* base);
// 1 made or already there, 0 failed; an empty or too long name makes "SHEET"
// and writes it into the buffer.
int sheet_create(char* name);
// 0 a sound sheet, 1 missing or unreadable, 2 an item that is not a sheet.
int sheet_check_item(const char* name);
// The current sheet's name (empty when none) into 9 bytes; returns out9.
char* sheet_current_name(char* out9);
// 1 set; 2 the name is an item that is not a sheet; 0 a name beginning with
// "@" or "@SNAME" cannot be written.
int sheet_set_current_name(const char* name);
// "@SNAME" into 11 bytes, made anew when missing or too short: 0 or the
// storage code.
int sheet_read_name_item(uint8_t* out11);
// "@SNAME" made anew with no current sheet: 0 or the storage code.
int sheet_reset_name_item();
// Deletes a sheet; when it was current, "SHEET" (if there) becomes current.
void sheet_delete(const char* name);

// Values. Column 1..26, row 1..999.
// 0 stored; 21 position; 64 no sheet; 50 no column record; else the storage
// code of the failed insertion (the sheet then as before). The complex mark
// of `value` is cleared in place first.
int sheet_store_cell(const char* name, int column, int row, uint8_t* value);
// 1 with the 12 bytes; 0 (out untouched) when empty or out of range.
int sheet_fetch_cell(const char* name, int row, int column, uint8_t* out);
// The same as a real CalcValue; out is 0 when the cell is empty.
int sheet_fetch_cell_value(const char* name, int row, int column, CalcValue* out);
// Deletes the values of rows first..first+count-1 (first below 1 counts as
// 1); nothing when count < 1 or the run passes row 999.
void sheet_delete_cells(const char* name, int column, int first_row, int count);
// A copy of the column record's head and the record's address, or null.
const uint8_t* sheet_column_head(const char* name, int column, SheetColumnHead* out);
// The offset of record `column` of a part (0 columns, 1 extras, 2 spare)
// from the sheet's start, 0 when the table is shorter or the sheet cannot be
// opened. A base naming a sheet is used; an empty one is set to the sheet.
uint32_t sheet_find_column(const char* name, int column, int part, SheetBase* base);

// Extras. `base` may be null (the sheet `name` is opened) or name a sheet or
// the work container. Kinds: 2 string, 4 formula text, 16 conditional-format
// record (4 and 16 are the leading block).
// 0 stored; 24 position; 64 no sheet; 50 no room for a new record; 20 no
// room to grow one; else the storage code. Clears the formula error mark.
int sheet_store_cell_extra(SheetBase* base, const char* name, int column, int row, const char* text, int kind);
// 1 with the block (kind 4 or 2) copied and terminated within 255 or 256
// bytes; 0 (out untouched) when the cell has none.
int sheet_fetch_cell_extra(int column, const char* name, int row, char* out, int kind);
// The formula text or the string in a shared buffer (overwritten by the
// next call), or null.
const char* sheet_cell_text(int column, const char* name, int row);
const char* sheet_cell_string(int column, const char* name, int row);
// 0 for a position out of range, else 1; the leading block goes with the
// error mark and the attribute bits; the record is trimmed after.
int sheet_delete_cell_extra(SheetBase* base, const char* name, int column, int row, int kind);
void sheet_delete_strings(const char* name, int column, int first_row, int count);
void sheet_delete_texts(const char* name, int column, int first_row, int count);
// 0 with the row's 4-byte slot; 1 no extras record; 2 the row lies past R.
int sheet_extra_slot(const char* name, int column, int row, uint32_t* r, uint8_t* slot, SheetBase* base);
// The highest row not above from_row (R when below 1) whose slot has data,
// 0 when none, -1 when the column has no extras record.
int sheet_last_extra_row(SheetBase* base, int column, const char* name, int from_row, uint32_t* r);
// Operation 1: the flags with bit 0 for a value; 2: the flags alone.
int sheet_cell_attr(int column, const char* name, int row, int operation);
// 1 when the row has flags and its attribute bits became value.
int sheet_set_cell_attr(const char* name, int column, int row, int value);
// Clears the attribute bits outside the mask in every slot.
void sheet_clear_attr_bits(const char* name, int mask);
// For a row with a formula text: operation 3 the mark (0/1), 1 sets it,
// any other clears it (then 1); 0 without a formula text.
int sheet_cell_error_mark(int column, const char* name, int row, int operation);
int sheet_set_error_mark(int column, const char* name, int row);
// Fills each record's fields after the given column and row; zero fields
// when the sheet cannot be opened.
void sheet_cell_info(const char* name, int count, SheetCellInfo* infos);

// A window of 4 columns x 5 rows for the sheet grid, each array indexed
// (column - first column) * 5 + (row - first row).
constexpr int kSheetWindowCells = 20;
struct SheetWindow {
  uint32_t value_offset[kSheetWindowCells];  // in the column record, 0 when empty
  const char* formula[kSheetWindowCells];
  const char* string[kSheetWindowCells];
  uint8_t flags[kSheetWindowCells];
};
void sheet_window_snapshot(SheetWindow* out, const char* name, int first_column, int first_row);

// Whole records.
// 1 made the column's 128-byte head (the table grown to it), 0 not.
int sheet_add_column(SheetBase* base, int column, const char* name);
// Removes records first..first+count-1 of a part, and their entries when the
// run reaches the table's end; trailing zero entries go too.
void sheet_clear_regions(SheetBase* base, int first_column, const char* name, int count, int part);
// Appends zero entries to the extras table (not past 26) or removes entries
// from its end with their records; 1 done, 0 refused. The header copy gets
// the new header. A null base is the current sheet.
int sheet_resize_extras_table(SheetHeader* header, int change, SheetBase* base);
// Drops the slots after the last row with data, or the whole record.
void sheet_trim_extras(SheetBase* base, const char* name, int column);
// The sheet's data with its header copied and a table entry read as
// sheet_table_entry reads it, or null.
uint8_t* sheet_open_with_header(const char* name, SheetHeader* out, int table, int entry, uint32_t* size);
// After `inserted` bytes went into a column record: adds them to the
// column-bytes field of the header copy and to the column's entry, writes
// the header and the new head (when given). A given base may be in the
// middle of its change. 1 done, 0 refused.
int sheet_commit_cell_insert(SheetHeader* header, int column, const SheetColumnHead* head, const char* name,
                             uint32_t inserted, SheetBase* base);
// The column's extras record and its slot count, or null.
const uint8_t* sheet_column_extras(int column, uint32_t* r, SheetBase* base);
