// The small pieces every result row is drawn from.
#include "firmware/statapp/sgraph_results/sgraph_result_common.h"

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"

namespace {
// Prints the parts of a result row, each at its own fixed column, so a caller can combine "=",
// value and mark freely. The order matters in one case: the value field runs to x 378 and the mark
// starts at x 360 inside it, so a mark has to be printed after the value.
constexpr int kMarkColour = 5;
constexpr char kUpMark[] = "\xE6\x92", kDownMark[] = "\xE6\x93";
uint16_t white() { return palette_colour(7); }
}  // namespace

void sgraph_result_equals(int row) {
  disp_print_xy(kResultCell * kResultEqualsColumn, sgraph_row_y(row), "=", 0, -1, palette_colour(0), white(), 1);
}

void sgraph_result_text(int row, const char* text) {
  // Unlike "=" and the marks, which pass -1, this print is given an end x, so a shorter text
  // replaces a longer one completely.
  disp_print_xy(kResultCell * kResultValueColumn, sgraph_row_y(row), text, 0, kResultRowEnd, palette_colour(0), white(),
                1);
}

void sgraph_result_value(int row, const CalcValue& value) {
  char text[kFmtTextSize] = {};
  fmt_value_geometry(&value, text);
  sgraph_result_text(row, text);
}

void sgraph_result_mark(int row, bool up) {
  disp_print_xy(kResultCell * kResultMarkColumn, sgraph_row_y(row), up ? kUpMark : kDownMark, 0, -1,
                palette_colour(kMarkColour), white(), 1);
}
