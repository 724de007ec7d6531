// The shared value line of the table editors and viewers.
#include "firmware/sheetapp/valueline/value_line.h"

#include <cstring>

#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/digits/fmt_digits.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "registry/key_codes.h"

namespace {
// Turns a table element into text and draws that text right-aligned at the bottom of the screen.
// table_value_text gives the element in full and table_convert_value its form for a convert key;
// either text can go to table_draw_value_line. A character 13 in the text is the one sign of a
// two-line value, and both the drawing and table_value_two_lines look for it.
constexpr int kInk = 0, kPaper = 7;
// Rows are 24 pixels high: text row 7 starts at 6 * 24 = 144 and row 6 at 5 * 24 = 120.
constexpr int kValueRowY = 144, kValueRow6Y = 120;
constexpr int kRightEdge = 378;
}  // namespace

bool table_is_convert_key(uint32_t code) {
  // Relies on the key codes from KEY_TO_DMS to KEY_ENG_BACK standing together; a code placed
  // between them counts as a convert key too.
  return code == KEY_FD || code == KEY_SHIFT_FD || (code >= KEY_TO_DMS && code <= KEY_ENG_BACK);
}

bool table_convert_value(uint32_t code, const CalcValue* value, char* out) {
  int kind = kFmtKindNone;
  uint8_t form = 0;
  // The two F<->D keys return before the display mode is read, so the refusal further down
  // concerns the display shifts alone.
  if (code == KEY_FD) {
    fmt_value_cell(value, &kind, out, 0);
    return true;
  }
  if (code == KEY_SHIFT_FD) {
    fmt_value_real_text(value, &kind, out, &form);
    return true;
  }
  // Engineering shifts of a negative or non-real element change nothing
  // while the middle display output is set.
  int eng = 0, polar = 0, base_n = 0, mode = 0, digits = 0;
  fmt_display_mode(&eng, &polar, &base_n, &mode, &digits);
  BcdReal real;
  std::memcpy(real.bytes, value->b, sizeof real.bytes);
  const bool plain_real = !val_is_complex(value->b) && !val_is_error(value->b) && num_sign(&real) != 2;
  // Leaves `out` unwritten, so the caller keeps the text it had.
  if (base_n && !plain_real) return false;
  if (code == KEY_TO_DMS) {
    kind = kFmtKindDms;
    fmt_value_result_2d(value, &kind, out, &form);
  } else {
    fmt_value_plain(value, out, code == KEY_ENG_BACK ? 1 : 0);
  }
  return true;
}

void table_value_text(const CalcValue* value, char* out) {
  static char text[kFmtTextSize];
  int kind = kFmtKindNone;
  uint8_t form = 0;
  fmt_value_result_2d(value, &kind, text, &form);
  static_assert(kFmtTextSize <= kTableValueLine, "a value's text fits the line whole");
  str_copy_text(out, kFmtTextSize, text);
}

bool table_value_two_lines(const char* line) { return str_find_char(line, 13) != nullptr; }

void table_draw_value_line(const char* line) {
  const char* split = str_find_char(line, 13);
  // The part before the 13 must be shorter than kTableValueLine, to leave room for the closing
  // zero.
  char first[kTableValueLine];
  const char* last = line;
  if (split) {
    const size_t n = static_cast<size_t>(split - line);
    std::memcpy(first, line, n);
    first[n] = 0;
    last = split + 1;
    disp_print_xy(0, kValueRow6Y, "", 0, kRightEdge, palette_colour(kInk), palette_colour(kPaper), 1);
    const int w = font_width_large(first);
    // A text 100 pixels wide starts at 378 - 100 = 278; one of 378 or more starts at 0.
    disp_print_xy(w < kRightEdge ? kRightEdge - w : 0, kValueRow6Y, first, 0, -1, palette_colour(kInk),
                  palette_colour(kPaper), 1);
  }
  const int w = font_width_large(last);
  disp_print_xy(w < kRightEdge ? kRightEdge - w : 0, kValueRowY, last, 0, -1, palette_colour(kInk),
                palette_colour(kPaper), 1);
}
