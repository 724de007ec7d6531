#pragma once
// Conditions of conditional formats, evaluated for one cell: the display
// text of a Value Of Cell condition, the per-cell test, the special
// operands (quoted text, ERROR, BLANK) beside = and ≠, and the check of a
// V1 or V2 text before the value entry stores it. Texts are token strings
// of at most 255 bytes; a cell's string keeps the opening double quote it
// was typed with. A V1 or V2 text lies in a buffer of 256 bytes, a
// comparison text in one of kConditionTextSize bytes: two-byte characters
// are read whole (Xmin's second byte 0 is no end) within it. Firmware
// thread only.
#include <cstdint>

#include "firmware/number/value/calc_value.h"
#include "firmware/sheet/item/sheet_item.h"

constexpr uint32_t kConditionTextMax = 255;
// A display text: two values, two cell names and the relation characters.
constexpr uint32_t kConditionTextSize = 2 * kConditionTextMax + 16;

// Relation characters of comparison texts.
constexpr uint8_t kRelEqual = 0x3D, kRelNotEqual = 0x11, kRelGreater = 0x3E, kRelLess = 0x3C, kRelGreaterEqual = 0x12,
                  kRelLessEqual = 0x10;
constexpr uint8_t kQuote = 0x22;
// Two-byte tokens of condition texts.
constexpr uint16_t kTokenError = 0xF97B, kTokenBlank = 0xF97C, kTokenAnd = 0x7FB0, kTokenOr = 0x7FB1;

// Relations of a Value Of Cell condition: 1 V1≤Cell≤V2, 2 Cell<V1 or
// V2<Cell, 3-8 Cell = ≠ > < ≥ ≤ Value.
enum ConditionRelation : int { kRelBetween = 1, kRelOutside = 2, kRelFirstSingle = 3, kRelLastSingle = 8 };

// Outcomes of sheet_eval_condition and sheet_condition_test: 1 holds (the
// value 1), or a break or the stack guard stopped it (the value is that
// error); 0 does not hold; 2 not a valid comparison (error 31).
enum ConditionOutcome : int { kCondFalse = 0, kCondHolds = 1, kCondInvalid = 2, kCondText = 3 };

// The display text of a Value Of Cell condition for `cell_name` (such as
// "B3") into out (kConditionTextSize bytes).
void sheet_condition_text(int relation, const char* cell_name, const char* v1, const char* v2, char* out);
// The test of a Value Of Cell condition on one cell; out holds the value.
int sheet_condition_test(int relation, const char* v1, const char* v2, const char* cell_name, SheetCellRef cell,
                         CalcValue* out);
// One comparison text for `cell`, the cell being tested.
int sheet_eval_condition(const char* text, SheetCellRef cell, CalcValue* out);
// The special forms: 1 holds, 0 does not, -1 the text is none of them.
// `type` 1 (an Expression condition) refuses a quoted text alone.
int sheet_condition_operand(const char* text, int type);
// The check of a V1 or V2 text for `cell`: 1 a value (maybe an error value)
// in out, 3 a text operand, 0 refused (the error in out).
int sheet_eval_value(const char* text, CalcValue* out, SheetCellRef cell, int type);
// "$"? letter "$"? a row 1-999 of one to three digits, not followed by ":":
// 1 with the cursor after it, else 0.
int sheet_scan_cell_ref(const char** cursor, int* column, int* row);
// What the value entry makes of a typed V1 or V2 text on EXE for `cell`:
// 0 with the text to store in out (256 bytes), or the error to show (62 a
// text with a relation other than = and ≠, 67 a complex value, or the
// value's own error).
int sheet_value_accept(const char* typed, SheetCellRef cell, int relation, int type, char* out);

// Draws the relation line of a Value Of Cell condition on text row `row`
// (V1≤Cell≤V2, Cel<V1,V2<Cel, Cell=Value ...), in reverse when selected.
void sheet_condition_line_draw(int relation, int selected, int row);
// Prints text right-aligned in the 21 columns of the cursor's text row:
// blanks first, then the text.
void disp_print_right_aligned(const char* text);
