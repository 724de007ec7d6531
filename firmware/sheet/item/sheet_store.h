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
uint8_t* sheet_open(char* name);
bool sheet_open_base(char* name, SheetBase* base);
int sheet_create(char* name);
int sheet_check_item(const char* name);
char* sheet_current_name(char* out9);
int sheet_set_current_name(const char* name);
int sheet_read_name_item(uint8_t* out11);
int sheet_reset_name_item();
void sheet_delete(const char* name);

// Values.
int sheet_store_cell(const char* name, int column, int row, uint8_t* value);
int sheet_fetch_cell(const char* name, int row, int column, uint8_t* out);
int sheet_fetch_cell_value(const char* name, int row, int column, CalcValue* out);
void sheet_delete_cells(const char* name, int column, int first_row, int count);
const uint8_t* sheet_column_head(const char* name, int column, SheetColumnHead* out);
uint32_t sheet_find_column(const char* name, int column, int part, SheetBase* base);

// Extras. `base` may be null (the sheet `name` is opened) or name a sheet or
// the work container.
int sheet_store_cell_extra(SheetBase* base, const char* name, int column, int row, const char* text, int kind);
int sheet_fetch_cell_extra(int column, const char* name, int row, char* out, int kind);
const char* sheet_cell_text(int column, const char* name, int row);
const char* sheet_cell_string(int column, const char* name, int row);
int sheet_delete_cell_extra(SheetBase* base, const char* name, int column, int row, int kind);
void sheet_delete_strings(const char* name, int column, int first_row, int count);
void sheet_delete_texts(const char* name, int column, int first_row, int count);
int sheet_extra_slot(const char* name, int column, int row, uint32_t* r, uint8_t* slot, SheetBase* base);
int sheet_last_extra_row(SheetBase* base, int column, const char* name, int from_row, uint32_t* r);
int sheet_cell_attr(int column, const char* name, int row, int operation);
int sheet_set_cell_attr(const char* name, int column, int row, int value);
void sheet_clear_attr_bits(const char* name, int mask);
int sheet_cell_error_mark(int column, const char* name, int row, int operation);
int sheet_set_error_mark(int column, const char* name, int row);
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
int sheet_add_column(SheetBase* base, int column, const char* name);
void sheet_clear_regions(SheetBase* base, int first_column, const char* name, int count, int part);
int sheet_resize_extras_table(SheetHeader* header, int change, SheetBase* base);
void sheet_trim_extras(SheetBase* base, const char* name, int column);
uint8_t* sheet_open_with_header(const char* name, SheetHeader* out, int table, int entry, uint32_t* size);
int sheet_commit_cell_insert(SheetHeader* header, int column, const SheetColumnHead* head, const char* name,
                             uint32_t inserted, SheetBase* base);
const uint8_t* sheet_column_extras(int column, uint32_t* r, SheetBase* base);
