#pragma once
// The cell or range text of the Spreadsheet's graph settings: a column
// letter A-Z and a row 1..999 ("B20"), or two of them joined by ":".
#include <cstdint>

#include "registry/error_codes.h"

constexpr int kCellRangeMaxChars = 9;
constexpr int kCellRangeInvalid = ERR_RANGE_CELLS;  // the error EXE shows on a bad text

struct CellRef {
  uint16_t column;  // 1 (A) .. 26 (Z); 0 none
  uint16_t row;     // 1 .. 999; 0 none
};
// Parses `text`: true with the cell in `first` and the range end in `last`
// ({0, 0} for a single cell). With `allow_one` the text "1" is accepted and
// means no range (both {0, 0}).
bool stat_cell_range_parse(const char* text, bool allow_one, CellRef* first, CellRef* last);
// A reference packed as the callers keep it: column | row << 16.
inline uint32_t stat_cell_ref_word(CellRef r) { return r.column | static_cast<uint32_t>(r.row) << 16; }

// The input line of a cell or range (mode 1 also takes "1"): EXE on a valid
// text stores both references (`last` {0, 0} for one cell) and answers 0; an
// invalid text shows error 33 and editing goes on; EXIT -2 and QUIT -1
// leave both unchanged.
int stat_cell_range_input(CellRef* first, CellRef* last, int mode);
