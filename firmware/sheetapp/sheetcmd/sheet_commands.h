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
// An empty form (five empty texts) for the cell.
void sheet_form_clear(SheetSeqForm* form, SheetCellRef first);
int sheet_seq_screen(SheetCellRef first, SheetSeqForm* form);
// The fill behind the form's EXE: 0, or the code shown (the sheet restored
// for 1 and 4).
int sheet_seq_fill(SheetSeqForm* form);
int sheet_store_screen(SheetCellRef start, SheetCellRef end, int kind);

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
// Orders the corners: start column <= end column, start row <= end row.
void sheet_order_range(SheetCellRef* start, SheetCellRef* end);
