#pragma once
// Cell names (A1 to Z999) and the rewriting of every cell reference of a
// formula or condition text by a column and row offset. A reference is a
// column letter (or "?") and a row number (or "?"), each part optionally
// after a "$" that keeps it fixed; "?" stands where a part fell off the
// sheet. Texts are CalcStrings of at most 255 bytes.
#include <cstdint>

#include "firmware/sheet/item/sheet_item.h"

constexpr uint32_t kSheetTextMax = 255;

// The cell's name into out (at least 5 bytes): the letter, then the row
// without leading zeros.
void sheet_cell_name(int column, int row, char* out);
// The row number as one to three digits into out (at least 4 bytes).
void sheet_row_text(int row, char* out);

// Skips one "$", then copies the next character (one or two bytes, then a
// 0) into out (at least 3 bytes) and advances the cursor; 1 when a "$" was
// skipped. At the end of the text out is empty and the cursor stays.
int sheet_text_next_char(const char** cursor, char* out);
// The same inside texts with strings: a double quote toggles *in_string,
// and a "$" is skipped only outside strings.
int sheet_text_next_char_quoted(const char** cursor, char* out, int* in_string);

// Mode of sheet_shift_references: a condition applied over a range. Every
// relative part moves by the offsets. Modes 1 and 3 are not provided.
constexpr int kSheetShiftRange = 2;

// Rewrites every reference of `text` outside quoted strings into out (at
// least 256 bytes). When the current sheet's cell (cell_column, cell_row)
// holds the syntax-error value the text is copied unchanged. 1 rewritten;
// 0 when the result would pass 255 bytes or the mode is not provided (out
// is then untouched).
int sheet_shift_references(char* out, const char* text, SheetCellRef block_first, SheetCellRef block_last, int mode,
                           int column_offset, int row_offset, int cell_column, int cell_row);
