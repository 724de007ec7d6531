// The list viewer of List Ans: up to five elements between brackets, the
// element under the cursor in full below them.
#include <cstdio>
#include <cstring>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheetapp/ansview/ansview.h"
#include "firmware/sheetapp/ansview/ansview_internal.h"
#include "firmware/sheetapp/listedit/ledit.h"
#include "firmware/sheetapp/valueline/value_line.h"
#include "firmware/storage/lists/lists.h"

// Runs a key loop that shows a window of a list and moves a cursor through it. lview_open brackets
// the run with the menu level; each pass of lview_run reads the selected element into the value
// line, lays out the window around it, draws, and waits for a key. g_lview holds the window (first
// shown element, cursor row, counts) for the drawing and moving functions, and g_view the value
// line. Elements and rows both count from 1.
ListViewerState g_lview;

namespace {
constexpr int kInk = 0, kPaper = 7;
constexpr int kRows = 5, kLastElement = 999;
constexpr int kFirstY = 30, kRowHeight = 24, kTextBottom = 12;
constexpr int kLeft = 39, kRight = 129, kSerif = 6, kRowNumberEnd = 36;
constexpr int kTitleX = 6, kTitleY = 3;

// While held is set, value_line keeps the text a conversion key put there, and fill_value_line
// touches neither it nor value.
struct ListView {
  char value_line[kTableValueLine];
  bool held;
  CalcValue value;
};
ListView g_view;

void print_medium(int x, int y, const char* text, int fg, int bg) {
  font_print_medium_at(0, x, y, text, fg, bg, 0, 0, 0, nullptr);
}
void print_right(int end, int y, const char* text, int fg, int bg) {
  print_medium(end - font_width_medium(text), y, text, fg, bg);
}
// Row 1 starts at y 30 and row 5 at 126.
int row_y(int row) { return kFirstY + kRowHeight * (row - 1); }
// With top 4 and the cursor on row 3 this is element 6.
int element(const ListViewerState* s) { return s->top + s->cursor - 1; }
// Relies on two_lines from the last lview_draw_value_line, so the moving functions use the window
// height that is on the screen.
int most_rows(const ListViewerState* s) { return s->two_lines ? kRows - 1 : kRows; }

void fill_value_line(ListViewerState* s) {
  if (g_view.held) return;
  // A failed read leaves early, so no text is formed from a value that was not read.
  if (var_list_get(s->list_file, s->list, static_cast<uint32_t>(element(s)), &g_view.value) != 0) {
    std::strcpy(g_view.value_line, "Mem ERROR");  // ascii
    return;
  }
  table_value_text(&g_view.value, g_view.value_line);
}

// The value line first: it decides how many rows are shown.
void lview_draw_value_line(ListViewerState* s) {
  s->two_lines = table_value_two_lines(g_view.value_line) ? 1 : 0;
  const int rows = most_rows(s);
  // The loop below keeps top + cursor constant, so the selected element stays the same: when the
  // rows fall from 5 to 4, cursor 5 at top 1 becomes cursor 4 at top 2.
  s->rows_shown = s->count < rows ? s->count : rows;
  // A cursor below the shown rows (the value line took one) follows them.
  while (s->cursor > s->rows_shown) --s->cursor, ++s->top;
  s->top_serif = s->top == 1;
  // With top 3 and five rows shown of seven elements, the last row is element 7 and the bracket
  // closes.
  s->bottom_serif = s->top + s->rows_shown - 1 >= s->count;
  table_draw_value_line(g_view.value_line);
}

void lview_draw_cells(const ListViewerState* s) {
  for (int r = 1; r <= s->rows_shown; ++r) {
    CalcValue value;
    // The initial text is what shows when the element cannot be read.
    char text[128] = "MemERR";
    if (var_list_get(s->list_file, s->list, static_cast<uint32_t>(s->top + r - 1), &value) == 0)
      ledit_format_cell(&value, text);
    const bool cursor = r == s->cursor;
    // The bar goes down before the text, which is then printed over it in paper on ink. It stays
    // one pixel inside both bracket lines.
    if (cursor) disp_fill_rect_area(kLeft + 1, row_y(r) - 5, kRight - 1, row_y(r) + 17, 1, kInk);
    print_right(kRight - 4, row_y(r), text, cursor ? kPaper : kInk, cursor ? kInk : kPaper);
  }
}

void lview_draw_title() {
  font_print_medium_at(0, kTitleX, kTitleY, "Ans", kInk, kPaper, 0, 0, GLYPH_REVERSE, nullptr);
}

void lview_draw_row_numbers(const ListViewerState* s) {
  for (int r = 1; r <= s->rows_shown; ++r) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d", s->top + r - 1);
    print_right(kRowNumberEnd, row_y(r), text, kInk, kPaper);
  }
}

// A side with more elements beyond it gets no serif and a longer line. For five rows the bottom is
// y 138 when closed and 143 when open; the top is 30 or 24.
void lview_draw_brackets(const ListViewerState* s) {
  const int top = s->top_serif ? kFirstY : kRowHeight;
  const int bottom = s->bottom_serif ? row_y(s->rows_shown) + kTextBottom : row_y(s->rows_shown) + kRowHeight - 7;
  disp_draw_line(kLeft, top, kLeft, bottom, kInk);
  disp_draw_line(kRight, top, kRight, bottom, kInk);
  if (s->top_serif) {
    disp_draw_line(kLeft, top, kLeft + kSerif, top, kInk);
    disp_draw_line(kRight - kSerif, top, kRight, top, kInk);
  }
  if (s->bottom_serif) {
    disp_draw_line(kLeft, bottom, kLeft + kSerif, bottom, kInk);
    disp_draw_line(kRight - kSerif, bottom, kRight, bottom, kInk);
  }
}
}  // namespace

void lview_row_up(ListViewerState* s) {
  if (s->cursor > 1) {
    --s->cursor;
  } else if (s->top > 1) {
    --s->top;
  } else {
    // From the first element to the last.
    const int rows = most_rows(s);
    // With eight elements and five rows this gives cursor 5 and top 4, which is element 8; a list
    // of three gives cursor 3 and top 1.
    s->cursor = s->count < rows ? s->count : rows;
    s->top = s->count - s->cursor + 1;
  }
}

void lview_row_down(ListViewerState* s) {
  const int e = element(s);
  // Past the last element the cursor wraps to the first. This test comes first, so the steps below
  // can rely on a next element.
  if (e >= s->count || e >= kLastElement) {
    s->top = 1, s->cursor = 1;
  } else if (s->cursor < most_rows(s)) {
    ++s->cursor;
  } else {
    ++s->top;
  }
}

uint32_t lview_run(uint8_t list_file, uint8_t list) {
  g_setup_record[SETUP_SIMP_STATE] = 0;
  ListViewerState* s = &g_lview;
  *s = {list_file, list, 1, 1, static_cast<int32_t>(var_list_dim(list_file, list)), 0, 0, 0, 0};
  if (s->count > kLastElement) s->count = kLastElement;
  // g_view outlives the call, so a line held in an earlier run must be released here.
  g_view.held = false;
  for (;;) {
    // The text must be ready before lview_draw_value_line, and that before the cells and brackets,
    // which use its rows_shown.
    fill_value_line(s);
    disp_fill_rows(0, palette_colour(kPaper));
    lview_draw_value_line(s);
    lview_draw_cells(s);
    lview_draw_title();
    lview_draw_brackets(s);
    lview_draw_row_numbers(s);
    fkey_draw_bar();
    uint32_t code = 0;
    // A nonzero answer is a character key; it is ignored before held is touched, so a converted
    // line stays.
    if (key_read(&code, 0, nullptr)) continue;
    const bool was_held = g_view.held;
    // A move needs held cleared so that the next pass reads the new element. Other keys get the
    // old flag back below, and view_common_key may change it.
    g_view.held = false;
    if (code == KEY_UP || code == KEY_LEFT) {
      lview_row_up(s);
    } else if (code == KEY_DOWN || code == KEY_RIGHT) {
      lview_row_down(s);
    } else {
      g_view.held = was_held;
      if (view_common_key(code, &g_view.value, g_view.value_line, &g_view.held) == VIEW_CLOSE) return code;
    }
  }
}

void lview_open(uint32_t* key) {
  view_enter();
  // An empty list opens no viewer and leaves *key as it was; the menu level is closed either way.
  if (var_list_dim(0, 0) != 0) *key = lview_run(0, 0);
  view_leave();
}
