// The grid of the result tables: drawing, selection and keys.
#include "firmware/statapp/results/stat_grid.h"

#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/form/form_services.h"
#include "firmware/statapp/results/row_number.h"
#include "firmware/statapp/results/stat_results.h"
#include "firmware/statapp/results/stat_screen_frame.h"
#include "registry/message_ids.h"

namespace {
// Row labels of three large characters, then paper before the frame.
constexpr int kLabelWidth = 58;
// A cell holds six medium characters right-aligned, kCellPad pixels of
// paper from the frame line on its right, as the list editor's cells: six
// large ones would fill it from line to line.
constexpr int kCellWidth = 108;
constexpr int kCellPad = 3;
constexpr int kMediumDown = 3;  // the medium font's 18 rows in a 24-pixel line
constexpr int kLineHeight = 24;
// Screen lines count from 1, so the value line starts at y = 24 * (7 - 1) = 144, the pixel row
// just below a frame of four rows with heads or five without.
constexpr int kValueLine = 7;  // the selected cell in full
constexpr int kLargeFont = 0x100;
constexpr int kBlackIndex = 0, kWhiteIndex = 7;

uint16_t black() { return palette_colour(kBlackIndex); }
uint16_t white() { return palette_colour(kWhiteIndex); }

// Moves the selection one row and shifts the window only as far as needed to keep that row in it.
// With wrap set, ten rows and four visible, UP from row 0 selects row 9 with top 6, and DOWN from
// row 9 returns to row 0 with top 0.
void step_vertical(StatGrid* g, int by) {
  const int last = g->rows - 1;
  if (by < 0 && g->row == 0) {
    if (!g->wrap) return;
    g->row = last;
    // With fewer rows than the window holds the difference goes negative, so top stays 0: three
    // rows in a window of four would give 2 - 4 + 1 = -1.
    g->top = last - g->visible_rows + 1 > 0 ? last - g->visible_rows + 1 : 0;
    return;
  }
  if (by > 0 && g->row >= last) {
    if (!g->wrap) return;
    g->row = 0, g->top = 0;
    return;
  }
  g->row += by;
  if (g->row < g->top) g->top = g->row;
  // The selected row becomes the last one shown: with four visible and top 0, stepping to row 4
  // gives top 1.
  if (g->row >= g->top + g->visible_rows) g->top = g->row - g->visible_rows + 1;
}

// Columns stop at both edges whatever wrap says; left follows the selection as top does for rows.
void step_horizontal(StatGrid* g, int by) {
  const int next = g->column + by;
  if (next < 0 || next >= g->columns) return;
  g->column = next;
  if (g->column < g->left) g->left = g->column;
  if (g->column >= g->left + g->visible_columns) g->left = g->column - g->visible_columns + 1;
}

// One cell between the frame lines left of x0 and right of its last
// pixel: the whole cell inverted when selected.
void draw_cell(int x0, int y, const MsgText& text, bool selected) {
  // Cells repeat every 108 pixels and the last of these belongs to the frame line: the first cell
  // covers x 58 to 164, between the lines at 57 and 165.
  const int x1 = x0 + kCellWidth - 2;
  const int ink = selected ? kWhiteIndex : kBlackIndex, paper = selected ? kBlackIndex : kWhiteIndex;
  disp_fill_rect_area(x0, y, x1, y + kLineHeight - 1, 1, paper);
  int width = 0;
  {
    // The width depends on the font of the text's code page, so that font is in force while
    // measuring; the block ends its object before the text is drawn.
    MsgCodePageFont font(text.code_page);
    width = font_width_medium(text.text);
  }
  msg_draw_text_medium(&text, x1 + 1 - kCellPad - width, y + kMediumDown, 0, ink, paper);
}

}  // namespace

// Repaints the whole screen from the grid state and the view's callbacks, and changes neither. The
// selection must lie inside the window for its inverted cell to appear, which the step functions
// ensure by moving top and left with it.
void stat_grid_draw(const StatGrid* g, const StatGridView* v) {
  if (v->title) {
    stat_screen_begin(v->title);
  } else {
    disp_fill_rows(0, 0xFFFF);
    msg_print_xy(0, 0, v->title_message, 0, 0, 0);
  }
  const int shown_columns = g->columns - g->left < g->visible_columns ? g->columns - g->left : g->visible_columns;
  const int first_y = v->head ? 2 * kLineHeight : kLineHeight;
  MsgText text;
  if (v->head) {
    for (int c = 0; c < shown_columns; ++c) {
      // Emptied for each head, so a callback that leaves it alone gives a blank head and not the
      // previous column's text.
      text = {};
      v->head(v->ctx, g->left + c, &text);
      int width = 0;
      {
        MsgCodePageFont font(text.code_page);
        width = font_string_width(text.text, kLargeFont);
      }
      // Centres the head over its column; a negative width counts as 0. A head 54 pixels wide over
      // the first column starts at 58 + 27 = 85.
      const int x = kLabelWidth + kCellWidth * c + (kCellWidth - (width > 0 ? width : 0)) / 2;
      msg_draw_text_xy(&text, x, kLineHeight);
    }
  }
  const int shown_rows = g->rows - g->top < g->visible_rows ? g->rows - g->top : g->visible_rows;
  for (int r = 0; r < shown_rows; ++r) {
    const int y = first_y + kLineHeight * r;
    if (v->row_label) {
      text = {};
      v->row_label(v->ctx, g->top + r, &text);
      msg_draw_text_xy(&text, 0, y);
    } else {
      // Both arguments count from 1: the element number, and the screen line, which is 3 for y =
      // 48.
      stat_draw_row_number(g->top + r + 1, y / kLineHeight + 1);
    }
    for (int c = 0; c < shown_columns; ++c) {
      BcdReal value;
      text = {};
      // A cell without a value keeps the empty text but is still drawn, so its paper is painted
      // and the selection shows on it.
      if (v->cell(v->ctx, g->top + r, g->left + c, &value)) stat_grid_cell_text(&value, &text);
      const bool selected = g->top + r == g->row && g->left + c == g->column;
      draw_cell(kLabelWidth + kCellWidth * c, y, text, selected);
    }
  }
  // The frame: a line under the heads, one between the columns.
  const int bottom = first_y + kLineHeight * g->visible_rows - 1;
  // The top line uses the last pixel row above the first cells. The bottom one falls at y 143 both
  // for four rows under heads (48 + 96 - 1) and for five without (24 + 120 - 1).
  disp_draw_line(kLabelWidth - 1, first_y - 1, kLabelWidth + kCellWidth * g->visible_columns - 1, first_y - 1, 0);
  for (int c = 0; c <= g->visible_columns; ++c)
    disp_draw_line(kLabelWidth - 1 + kCellWidth * c, first_y - 1, kLabelWidth - 1 + kCellWidth * c, bottom, 0);
  disp_draw_line(kLabelWidth - 1, bottom, kLabelWidth + kCellWidth * g->visible_columns - 1, bottom, 0);
  BcdReal value;
  // An empty table still has row 0 as its selection, so the row count is tested before the
  // callback is asked for it.
  if (g->rows > 0 && v->cell(v->ctx, g->row, g->column, &value)) {
    CalcValue cv = {};
    std::memcpy(cv.b, value.bytes, sizeof value.bytes);
    char full[kFmtTextSize] = {};
    if (!fmt_value_geometry(&cv, full)) full[0] = 0;
    disp_print_xy(kCellWidth, kLineHeight * (kValueLine - 1), full, 0, -1, black(), white(), 1);
  }
}

void stat_grid_cell_text(const BcdReal* value, MsgText* out) {
  *out = {};
  if (num_is_error_value(value)) {
    msg_get(MSG_CELL_ERROR, out);
    return;
  }
  CalcValue cv = {};
  std::memcpy(cv.b, value->bytes, sizeof value->bytes);
  char field[kFmtTextSize] = {};
  if (fmt_value_6(&cv, field)) msg_text_append_calc(out, field);
}

// The return for an empty table matters with wrap: last would be -1, and UP would select row -1.
void stat_grid_move(StatGrid* g, uint32_t key, bool vertical_only) {
  if (g->rows <= 0) return;
  if (key == KEY_UP || (vertical_only && key == KEY_LEFT)) step_vertical(g, -1);
  if (key == KEY_DOWN || (vertical_only && key == KEY_RIGHT)) step_vertical(g, 1);
  if (!vertical_only && key == KEY_LEFT) step_horizontal(g, -1);
  if (!vertical_only && key == KEY_RIGHT) step_horizontal(g, 1);
}

int stat_grid_screen(StatGrid* g, const StatGridView* view, bool vertical_only) {
  StatScreenSave saved;
  // Passing the current family-disable word leaves it unchanged while the screen runs.
  stat_screen_save(&saved, g_fkey_family_disable);
  FkeyMenu menu = {};
  fkey_set_menu(0, &menu);
  fkey_open_level(0);
  int result = 0;
  while (!result) {
    stat_grid_draw(g, view);
    fkey_draw_bar();
    uint32_t key = 0;
    // A nonzero answer from the key read carries no key to handle here; the loop draws again and
    // waits.
    if (key_read(&key, 0, nullptr)) continue;
    if (key == KEY_QUIT)
      result = STAT_SCREEN_QUIT;
    else if (key == KEY_EXIT)
      result = STAT_SCREEN_EXIT;
    else if (key == KEY_EXE || key == KEY_AC)
      result = STAT_SCREEN_OTHER;
    else if (key == KEY_VWIN) {
      if (popup_vwin_memory(0) == 0) result = STAT_SCREEN_OTHER;
    } else if (key == KEY_SETUP) {
      if (stat_form_background_setting()) result = STAT_SCREEN_OTHER;
    } else {
      stat_grid_move(g, key, vertical_only);
    }
  }
  // The loop has no return inside it, so every way out passes this restore, which pairs with the
  // save and the opened level above.
  stat_screen_restore(&saved);
  return result;
}
