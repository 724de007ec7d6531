// The three row drawers of the settings and result lists.
#include "firmware/statapp/sgraph_results/sgraph_list_rows.h"

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"

namespace {
// Draws single rows of a list on a grid of 8 rows and 21 columns, each cell 18 by 24 pixels. The
// three drawers work alike: a row off the grid draws nothing, the label comes first, then a colon
// and the value where there is one, and the selection is inverted last. They differ in whether
// label and value are message numbers or texts. Nothing is remembered between calls.
constexpr int kCell = 18, kRowHeight = 24, kColumns = 21, kRows = 8;
constexpr int kRowEnd = 378;  // clipped at x 377
constexpr int kScreenWidth = 384, kLastTop = 191;
constexpr uint16_t kCodeLeft = 0xF9C8, kCodeRight = 0xF9C9, kCodeNewLine = 0xF9CA, kCodeLineStart = 0xF9CD;

// Row 1 starts at y 0, row 8 at 168.
int row_y(int row) { return kRowHeight * (row - 1); }
bool on_grid(int row) { return row >= 1 && row <= kRows; }
bool column_on_grid(int column) { return column >= 1 && column <= kColumns; }
uint16_t black() { return palette_colour(0); }
uint16_t white() { return palette_colour(7); }

int text_at(int x, int y, const char* text) { return disp_print_xy(x, y, text, 0, kRowEnd, black(), white(), 1); }
void separator(int column, int y) { disp_print_xy(kCell * (column - 1), y, ":", 0, -1, black(), white(), 1); }
// The selected row: its band up to column 21 inverted.
void reverse(int y, bool selected) {
  // Inverts what is already on the screen, so it has to follow the row's drawing. Row 2 covers y
  // 24 to 47.
  if (selected) disp_invert_rect(0, y, kRowEnd - 1, y + kRowHeight - 1);
}

// A value text drawn character by character from (x, y): cursor codes move
// the pen, the rest of the last line's band is cleared white.
void glyph_path(int x, int y, const char* text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  // A new line in row 8 moves y from 168 to 192, past the last top, which ends the loop and also
  // skips the clearing below.
  while (*p && x < kScreenWidth && y <= kLastTop) {
    const int two = str_is_lead_byte(*p);
    // A lead byte joins with the next one, so 0xF9 and 0xC8 compare as 0xF9C8.
    const uint16_t code = two ? static_cast<uint16_t>(p[0] << 8 | p[1]) : *p;
    if (code == kCodeLeft) {
      x -= kCell;
    } else if (code == kCodeRight) {
      x += kCell;
    } else if (code == kCodeNewLine) {
      // Moves down only; x stays until a line start code sets it to 0.
      y += kRowHeight;
    } else if (code == kCodeLineStart) {
      x = 0;
    } else {
      const char one[3] = {static_cast<char>(p[0]), two ? static_cast<char>(p[1]) : '\0', '\0'};
      disp_print_xy(x, y, one, 0, -1, black(), white(), 1);
      x += kCell;
    }
    p += two ? 2 : 1;
  }
  // Left codes can take the pen below 0, so the fill starts at 0 at the least.
  if (x < kRowEnd && y <= kLastTop) disp_fill_rect_area(x < 0 ? 0 : x, y, kRowEnd - 1, y + kRowHeight - 1, 0, 7);
}
}  // namespace

void sgraph_draw_msg_row(int32_t value_message, int row, int32_t label_message, int column, int selected) {
  if (!on_grid(row)) return;
  const int y = row_y(row);
  if (value_message <= 0) {
    // With neither value nor label the row is left as it is, even when selected.
    if (label_message == 0) return;
    msg_print_cell_width(label_message, 1, row, kColumns);
  } else if (column == 0) {
    // Column 0 means no colon: the value follows at the x where the label ended.
    const int end = msg_print_xy(0, y, label_message, 0, 0, 0);
    msg_print_xy(kColumns, y, value_message, 0, 0, end);
  } else {
    if (!column_on_grid(column)) return;
    msg_print_cell_width(label_message, 1, row, kColumns);
    separator(column, y);
    // The value starts one cell after the colon: for column 10 the colon is at x 162, the value at
    // 180.
    msg_print_xy(kColumns, y, value_message, 0, 0, kCell * column);
  }
  reverse(y, selected != 0);
}

void sgraph_draw_result_row(int32_t label_message, const char* value_text, int row, int32_t value_message, int column,
                            int selected) {
  if (!on_grid(row) || (column != 0 && !column_on_grid(column))) return;
  const int y = row_y(row);
  const bool text = value_text && *value_text;
  if (value_message > 0) {
    msg_print_cell_width(label_message, 1, row, kColumns);
    separator(column, y);
    const int end = msg_print_xy(kColumns, y, value_message, 0, 0, kCell * column);
    // The text continues where the value message ended.
    if (text) text_at(end, y, value_text);
  } else if (text && column > 0) {
    msg_print_cell_width(label_message, 1, row, kColumns);
    separator(column, y);
    text_at(kCell * column, y, value_text);
  } else if (text) {
    const int end = msg_print_xy(0, y, label_message, 0, 0, 0);
    // glyph_path can carry an unselected text on to lower rows. A selected one is printed in one
    // piece, clipped at the row's end, as reverse covers this row alone.
    if (selected)
      text_at(end, y, value_text);
    else
      glyph_path(end, y, value_text);
  } else {
    msg_print_cell_width(label_message, 1, row, kColumns);
  }
  reverse(y, selected != 0);
}

void sgraph_draw_text_row(const MsgText* label, int row, int column, const char* value_text, int selected) {
  if (!on_grid(row)) return;
  const int y = row_y(row);
  const bool has_label = label && label->text[0];
  if (value_text && *value_text) {
    // A value with a column off the grid drops the whole row, its label included; without a value
    // the column is not looked at.
    if (!column_on_grid(column)) return;
    if (has_label) msg_draw_text_clipped(0, y, kRowEnd - 1, label, 0, 0, -1);
    separator(column, y);
    text_at(kCell * column, y, value_text);
    reverse(y, selected != 0);
    return;
  }
  if (!has_label) return;
  msg_draw_text_clipped(0, y, kRowEnd - 1, label, 0, 0, -1);
  reverse(y, selected != 0);
}
