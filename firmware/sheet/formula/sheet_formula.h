#pragma once
// Cell formulas of the Spreadsheet, evaluated on demand: a reference from
// an expression asks for a cell's value, a formula cell evaluates its
// formula (depth-first through the cells it names), keeps the result as its
// value (or, when the formula names a string cell, that string) and is
// marked evaluated, so a later reference takes the stored result. All cell
// accesses go to the editor sheet (g_sheet_edit.sheet_name; empty: the
// current sheet). Firmware thread only.
//
// Attribute bits of a cell: 1 its formula is being evaluated, 16 evaluated
// in the current recalculation. Error values: 2 syntax (also a range with an
// error cell), 4 memory or stack, 32 a string cell, 34 circular, 67 complex.
#include <cstdint>

#include "firmware/number/value/calc_value.h"
#include "firmware/sheet/item/sheet_item.h"

constexpr uint8_t kSheetAttrEvaluating = 1;
constexpr uint8_t kSheetAttrEvaluated = 16;
constexpr uint8_t kSheetWorkListFile = 253;  // "SSHEET0" + number, in "main"
constexpr uint8_t kSheetWorkList = 0;
constexpr uint32_t kSheetRangeMaxCells = 999;
constexpr uint32_t kSheetMaxPending = 26 * 999;  // cells a deep chain may leave waiting

// The stack that must be left before one more formula level starts: the
// evaluator's own reserve (16 KB, below which it fails with error 7) plus
// what one level takes from here through the evaluator back into the next
// cell. Measured on the application fiber for a plain reference: 1,456
// bytes, 2,752 under AddressSanitizer; nested brackets and functions in a
// formula take more, hence the wide margin (about 300 levels still fit).
constexpr int32_t kSheetStackGuard = 16 * 1024 + 48 * 1024;

// The two corners of a range, as the formula wrote them.
struct CellRange {
  uint16_t first_column, first_row, second_column, second_row, zero;
};

// Deep-chain state: set when a formula level found too little stack; the
// cell at which that happened is evaluated first on a fresh stack.
struct SheetDeepState {
  bool too_deep;
  SheetCellRef deep_cell;
};
extern SheetDeepState g_sheet_deep;
// The free-stack measure (kern_stack_free; tests replace it).
extern int32_t (*g_sheet_stack_free)();
// True, with the deep state set for `cell` and error 4 in out, when less
// than kSheetStackGuard bytes of stack are left.
bool sheet_stack_short(SheetCellRef cell, CalcValue* out);

// The value of one cell for an expression: 1 a value; 0 an error value (in
// out) or an empty cell (out is then 0). Mode 0 from every caller. The
// outermost request of an evaluation runs the deep-chain retry
// (sheet_eval_cell); requests inside it are one level each.
int sheet_cell_value(CalcValue* out, SheetCellRef cell, int mode);
// As sheet_cell_value, the form the range functions and screens call.
// Outermost, it retries around a chain that ran short of stack, so chains of
// any length end without recursion beyond one stack's worth of levels.
int sheet_eval_cell(SheetCellRef cell, CalcValue* out);
// One level: the cell's value, its formula evaluated when due.
int sheet_cell_value_level(CalcValue* out, SheetCellRef cell);
// Forgets an evaluation that never ended (its application was left).
void sheet_formula_reset();
// Evaluates `text` (the formula without its first character) for `cell`
// and stores the result: 0 (the result, maybe an error value, in out), or
// 4 when the cell could not be marked or its result not stored.
int sheet_eval_formula(CalcValue* out, SheetCellRef cell, const char* text);
// CellSum( ... CellMedian( by the token's second byte (0xE9-0xEE): the
// result, or an error value (4 for more than 999 cells, 2 for a cell whose
// value is an error). Empty cells are skipped; no value at all gives 0.
void sheet_range_function(CalcValue* out, const CellRange* range, uint8_t function);
// "$"? letter "$"? digits: 1 with the reference and the cursor after it;
// otherwise the error box of code 2 and 0.
int sheet_parse_cell_ref(const char** cursor, SheetCellRef* out);
// The error box of a bad cell reference (err_report); tests and tools put
// their own in place (a box waits for a key); null, none is shown.
extern int (*g_sheet_report_error)(uint32_t code);
// Writes the work list's elements into cells from (column, row), down a
// column or along a row by SETUP byte 80, and deletes the work list: 0,
// 21 for a position out of range, or the first failing read or store.
int sheet_paste_list(const char* name, int row, int column);
