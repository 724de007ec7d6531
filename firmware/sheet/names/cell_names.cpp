// Cell names, the stepping readers of formula texts and the rewriting of
// cell references.
#include "firmware/sheet/names/cell_names.h"

#include <cstring>
#include <string>

#include "firmware/number/value/calc_value.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/item/sheet_store.h"
#include "registry/error_codes.h"

namespace {
// Stands for a column or row that left the sheet. The reader accepts it too, so the other half of
// such a reference still shifts.
constexpr char kOffSheet = '?';

bool is_letter(uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }

// One reference part: its "$" mark, and its value (0 for "?").
struct Part {
  bool fixed = false;
  bool off = false;
  int value = 0;
};

// Reads a reference at p (outside strings): [$](A-Z|?)[$](1-9 digits|?).
// Returns the bytes taken, 0 when p holds no reference.
size_t read_reference(const uint8_t* p, Part* column, Part* row) {
  size_t i = 0;
  *column = Part{};
  *row = Part{};
  if (p[i] == '$') column->fixed = true, ++i;
  if (is_letter(p[i]))
    column->value = p[i] - 'A' + 1;
  else if (p[i] == kOffSheet)
    column->off = true;
  else
    return 0;
  ++i;
  if (p[i] == '$') row->fixed = true, ++i;
  if (p[i] == kOffSheet) {
    row->off = true;
    return i + 1;
  }
  // A row never begins with 0, and a letter followed by another letter, as in "SIN", is no
  // reference at its first letter.
  if (!is_digit(p[i]) || p[i] == '0') return 0;
  // At most three digits are taken, so "A1234" reads as A123 and the 4 stays as text.
  for (int k = 0; k < 3 && is_digit(p[i]); ++k, ++i) row->value = row->value * 10 + (p[i] - '0');
  return i;
}

// Each half is judged alone: column 27 with row 3 is written "?3". The "$" mark is kept even
// before "?".
void write_reference(std::string& out, Part column, Part row, int limit) {
  if (column.fixed) out += '$';
  out += column.off || column.value < 1 || column.value > kSheetColumns ? kOffSheet
                                                                        : static_cast<char>('A' + column.value - 1);
  if (row.fixed) out += '$';
  if (row.off || row.value < 1 || row.value > limit) {
    out += kOffSheet;
  } else {
    char digits[4];
    sheet_row_text(row.value, digits);
    out += digits;  // ascii: digits
  }
}

bool cell_is_syntax_error(int column, int row) {
  if (column < 1 || column > kSheetColumns || row < 1 || row > kSheetRows) return false;
  uint8_t value[kSheetValueSize];
  // An empty name means the current sheet. It needs a real buffer, because opening a sheet may
  // write the name into it.
  char current[16] = {};
  return sheet_fetch_cell(current, row, column, value) && val_is_error(value) && value[1] == ERR_SYNTAX;
}
}  // namespace

void sheet_row_text(int row, char* out) {
  // Held to 0..999, so three digits and the terminator fit the 4 bytes callers give.
  if (row < 0) row = 0;
  if (row > kSheetRows) row = kSheetRows;
  str_from_int(out, row);
}

// Column 1 gives "A"; the column is not checked. The buffer needs 5 bytes: the letter, three
// digits and the terminator.
void sheet_cell_name(int column, int row, char* out) {
  out[0] = static_cast<char>(64 + column);
  sheet_row_text(row, out + 1);
}

namespace {
// Skips a "$" when allowed, then copies one character; 1 when a "$" was
// skipped.
int next_char(const char** cursor, char* out, bool skip_dollar) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*cursor);
  int skipped = 0;
  if (skip_dollar && *p == '$') ++p, skipped = 1;
  out[0] = 0;
  if (*p != 0) {
    // A two-byte character is copied whole, so out needs 3 bytes.
    size_t n = str_is_lead_byte(*p) ? 2 : 1;
    std::memcpy(out, p, n);
    out[n] = 0;
    p += n;
  }
  *cursor = reinterpret_cast<const char*>(p);
  return skipped;
}
}  // namespace

int sheet_text_next_char(const char** cursor, char* out) { return next_char(cursor, out, true); }

int sheet_text_next_char_quoted(const char** cursor, char* out, int* in_string) {
  // Inside a string "$" is plain text and is handed out. The caller keeps in_string between calls,
  // starting at 0.
  int skipped = next_char(cursor, out, !*in_string);
  if (out[0] == '"') *in_string = !*in_string;
  return skipped;
}

int sheet_shift_references(char* out, const char* text, SheetCellRef, SheetCellRef, int mode, int column_offset,
                           int row_offset, int cell_column, int cell_row) {
  if (!out || !text) return 0;
  // A cell holding a syntax error keeps its text unshifted. This comes before the mode test, so it
  // holds for any mode, and memmove lets out and text overlap.
  if (cell_is_syntax_error(cell_column, cell_row)) {
    size_t n = static_cast<size_t>(str_length(text));
    if (n > kSheetTextMax) return 0;
    std::memmove(out, text, n + 1);
    return 1;
  }
  if (mode != kSheetShiftRange) return 0;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  std::string result;
  bool in_string = false;
  for (size_t i = 0; p[i];) {
    if (!in_string) {
      Part column, row;
      if (size_t n = read_reference(p + i, &column, &row)) {
        // Only relative halves move. With offsets 1 and 2, B3 becomes C5, $B3 becomes $B5 and Z1
        // becomes ?3.
        if (!column.fixed && !column.off) column.value += column_offset;
        if (!row.fixed && !row.off) row.value += row_offset;
        write_reference(result, column, row, kSheetRows);
        i += n;
        continue;
      }
    }
    if (p[i] == '"') in_string = !in_string;
    // Both bytes go together, so a second byte is not taken for a quote or a letter.
    size_t n = str_is_lead_byte(p[i]) ? 2 : 1;
    // A lead byte at the very end keeps the byte after it, as texts do.
    result.append(reinterpret_cast<const char*>(p + i), n);
    i += n;
  }
  // Shifting can lengthen a text, as A9 to A10. The result is built apart, so a refusal leaves out
  // untouched and out may be text itself.
  if (result.size() > kSheetTextMax) return 0;
  std::memcpy(out, result.data(), result.size());
  out[result.size()] = 0;
  return 1;
}
