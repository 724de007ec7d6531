#pragma once
// The Spreadsheet's command screens on the sheet opened for editing: the
// question that deletes a sheet, the Sequence form that fills cells with
// the terms of a sequence (inside the edit transaction: a break or a memory
// shortage restores the sheet), and the Store form that copies a cell or a
// range into a letter variable, a list, a list file, a matrix or a vector.
// Screen answers: 0 done, -2 EXIT (or no sheet open: box 4), -1 QUIT.
// Firmware thread only.
#include <cstdint>

#include "firmware/sheet/item/sheet_item.h"

// The Sequence form's five texts (Expr, Var, Start, End, Incre) in one
// buffer: each CalcString preceded by two bytes and ended by its 0.
constexpr int kSheetSeqFormSize = 256;
constexpr int kSheetSeqFields = 5;
struct SheetSeqForm {
  uint8_t texts[kSheetSeqFormSize];
  SheetCellRef first;
};

// Store kinds.
enum SheetStoreKind : int {
  kStoreVariable = 1,
  kStoreList = 2,
  kStoreListFile = 3,
  kStoreMatrix = 4,
  kStoreVector = 6,
};

int sheet_delete_screen(const char* name);
// The screens below without the check of an open sheet, so that they can
// be shown on none: EXE then shows box 4 and the form stays; F1 of the
// question deletes nothing when `name` is null.
int sheet_delete_question(const char* name);
int sheet_seq_form(SheetCellRef first, SheetSeqForm* form);
int sheet_store_form(SheetCellRef start, SheetCellRef end, int kind);
// An empty form (five empty texts) for the cell.
void sheet_form_clear(SheetSeqForm* form, SheetCellRef first);
int sheet_seq_screen(SheetCellRef first, SheetSeqForm* form);
// The fill behind the form's EXE: 0, or the code shown (the sheet restored
// for 1 and 4).
int sheet_seq_fill(SheetSeqForm* form);
int sheet_store_screen(SheetCellRef start, SheetCellRef end, int kind);

// The field editor of `kind` on text row `row` after its label: 1 and 2 a
// number of 12 characters, 3, 4 and 6 a name of 6, 5 a name of 26, 7 a
// formula with the CELL menus. 0 after EXE (text replaced), -2 otherwise
// (text kept).
int sheet_field_entry(int kind, char* text, int row, int32_t label, uint32_t first_key);
// The Sequence form drawn with row `current` (1-6) selected.
void sheet_seq_draw(const SheetSeqForm* form, int current);
// The entry of row `current`: rows 1-5 a text of the form, row 6 the first
// cell; the key that ended it (EXE writes the text back).
uint32_t sheet_seq_row(int current, SheetSeqForm* form, uint32_t first_key);
// The index-th text (1-5) of a form buffer into out (256 bytes); a field
// that would start beyond 255 bytes is empty.
void sheet_form_field(int index, const uint8_t* form, char* out);
// The buffer rebuilt with the index-th text replaced; false (the buffer
// unchanged) when the texts would not fit.
bool sheet_form_set_field(int index, uint8_t* form, const char* text);

// The store itself on the editor sheet, the range ordered first: 0 or an
// error code (2 an empty or error start cell for a variable, 33 or 28 a
// range of the wrong shape, 9 a side past 999 cells, 4 memory, 1 break).
// `target` is the variable's letter (A-Z, θ, r), the list number 1-26, the
// file number 1-6, or the matrix or vector letter A-Z.
int sheet_store_range(SheetCellRef start, SheetCellRef end, SheetCellRef first_copy, const char* target, int kind);
// The list (number 1-26 of list file `file`, 0 the current one) replaced by
// the range's values, down its column or along its row: empty and error
// cells give 0. 0, 1 after a break, or 4 when an element is not stored.
int sheet_range_to_list_simple(SheetCellRef start, SheetCellRef end, uint8_t file, uint8_t number, int along);
// The bytes a list holds now (12 an element; 0 when it does not exist) and
// with its item entry, for the memory checks: 1 after a break, else 0.
int sheet_list_bytes(uint8_t file, uint8_t number, uint32_t* bytes, uint32_t* with_headers);
// Orders the corners: start column <= end column, start row <= end row.
void sheet_order_range(SheetCellRef* start, SheetCellRef* end);
