// The value table drawn from the screen's table matrix, in the full
// layout (four slots over the work area) or the split layout (the
// variable and one value column right of the half-width graph).
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/gsolv/kept_points.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/recur_table/recur_table.h"
#include "firmware/graph/trace/gscr_text.h"
#include "firmware/graph/valuetable/value_table.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "registry/key_codes.h"

namespace {
constexpr int kModeSelected = 18, kModePlain = 16;
constexpr int kWhiteIndex = 7, kBlackIndex = 0;
constexpr int kRecurTableMode = 31;

struct View {
  uint32_t rows, columns;  // the matrix; columns include the variable
  uint32_t top, first;     // the first row shown, the first value column
  uint32_t cursor_column, cursor_row;
  uint32_t remaining;  // rows from the top row to the end
};

View read_view(const GraphScreen* s) {
  View v = {};
  if (var_mat_dims(s->table_matrix, &v.rows, &v.columns, 1) != 0) v.rows = v.columns = 0;
  // A view that was never set starts at the first row and column.
  v.top = s->table_view[0] ? s->table_view[0] : 1;
  v.first = s->table_view[1] ? s->table_view[1] : 1;
  v.cursor_column = s->table_view[2];
  v.cursor_row = s->table_view[3];
  v.remaining = v.rows >= v.top ? v.rows - v.top + 1 : 0;
  return v;
}

// The cell's text: six characters, or the error mark of the layout.
void cell_text(const CalcValue& value, bool split, char* out) {
  if (val_is_error(value.b) && value.b[1] != 0) {
    std::strcpy(out, split ? "ERROR" : " ERROR");  // ascii
    return;
  }
  fmt_value_6(&value, out);
  gscr_strip_leading_blanks(out);
}

CalcValue element(const GraphScreen* s, uint32_t row, uint32_t column) {
  CalcValue v = {};
  if (var_mat_get(s->table_matrix, &v, row, column, 1) != 0) v = {};
  return v;
}

int entry_colour(const GraphScreen* s, int n) {
  const int i = graph_table_column_func(s, n);
  const GraphFuncTableEntry* table = graph_func_table(s);
  return table && i >= 0 && i < kGraphTableMax ? table[i].colour : kBlackIndex;
}

// A right-aligned cell ending at x_end, its blank part filled first.
void draw_cell(int x0, int x_end, int y, const char* text, bool selected, int colour) {
  const int start = x_end - font_string_width(text, 0x200);
  const int fill = selected ? colour : kWhiteIndex;
  if (start > x0) disp_fill_rect_area(x0, y - 3, start - 1, y + 17, 1, fill);
  font_print_medium_at(0, start, y, text, colour, selected ? colour : kWhiteIndex, 0, 0,
                       selected ? kModeSelected : kModePlain, nullptr);
}

// The full value of the selected cell across the bottom, ending at x 381.
void bottom_line(const CalcValue& value) {
  disp_fill_rect_area(0, 144, 383, 168, 1, kWhiteIndex);
  char text[kFmtTextSize] = {};
  const int kind = 0;
  fmt_value_result(&kind, &value, text);
  gscr_strip_leading_blanks(text);
  disp_print_xy(381 - font_width_large(text), 144, text, 0x20, -1, palette_colour(kBlackIndex), kWhite, 1);
}

void draw_full(GraphScreen* s, const View& v) {
  disp_fill_rows(0, kWhite);
  const int more = static_cast<int>(v.columns) - static_cast<int>(v.first);
  graph_table_frame(more > 3 ? 0 : (v.columns < 4 ? static_cast<int>(v.columns) : 4), v.top == 1, v.remaining, 0);
  for (int slot = 0; slot < 4; ++slot) {
    const int n = slot == 0 ? 0 : slot + static_cast<int>(v.first) - 1;
    graph_table_heading(s, n, slot);
    const int x0 = 84 * slot + 48;
    const int colour = slot == 0 ? kBlackIndex : entry_colour(s, n);
    const uint32_t column = slot == 0 ? 1 : v.first + slot;
    for (uint32_t i = 1; i <= 4 && i <= v.remaining; ++i) {
      const CalcValue value = element(s, v.top + i - 1, column);
      char text[kFmtTextSize];
      cell_text(value, false, text);
      const int y = 24 * static_cast<int>(i) + 30;
      const bool selected = static_cast<uint32_t>(slot + 1) == v.cursor_column && i == v.cursor_row;
      draw_cell(x0, x0 + 72, y, text, selected, colour);
      if (selected) {
        bottom_line(value);
        graph_table_column_title(s, n);
      }
    }
    if (slot >= more) return;
  }
}

void draw_split(uint32_t key, GraphScreen* s, const View& v, int mode) {
  const bool compose = key != KEY_UP && key != KEY_DOWN;
  // A Recursion table draws from its sequences' own entries, in a block
  // of the firmware heap for the drawing.
  const uint32_t own = s->function_table;
  const GraphFuncTableEntry* first = graph_func_table(s);
  GraphFuncTableEntry* recursion = nullptr;
  if (first && (first->kind & 0x3F) == 14) {
    recursion = static_cast<GraphFuncTableEntry*>(host_heap_alloc(kGraphTableSlots * sizeof(GraphFuncTableEntry)));
    if (recursion) {
      std::memset(recursion, 0, kGraphTableSlots * sizeof(GraphFuncTableEntry));
      gscr_recur_func_table(s, recursion, kRecurTableMode);
      s->function_table = hnd_from_ptr(recursion);
    }
  }
  disp_fill_rect_area(191, 0, 383, 191, 1, kWhiteIndex);
  if (compose) graph_pict_background_half(s, s->flags);
  graph_table_heading(s, 0, 2);
  graph_table_heading(s, static_cast<int>(v.first), 3);
  const int colour = entry_colour(s, static_cast<int>(v.first));
  CalcValue held = {};
  bool has_held = false, title = false;
  for (uint32_t i = 1; i <= 4 && i <= v.remaining; ++i) {
    const int y = 24 * static_cast<int>(i) + 30;
    char text[kFmtTextSize];
    const CalcValue variable = element(s, v.top + i - 1, 1);
    cell_text(variable, true, text);
    const bool var_selected = v.cursor_column == 1 && v.cursor_row == i && mode != 2;
    draw_cell(216, 288, y, text, var_selected, kBlackIndex);
    if (var_selected && mode == 0) held = variable, has_held = true;
    const CalcValue value = element(s, v.top + i - 1, v.first + 1);
    cell_text(value, true, text);
    if (v.cursor_column == 2 && v.cursor_row == i && mode != 2) {
      font_print_boxed_label_cell(26, static_cast<int>(i) + 2, text, kModeSelected, colour, 6);
      if (compose) graph_pict_background_half(s, s->flags);
      if (mode == 0) held = value, has_held = true;
      title = true;
    } else {
      draw_cell(300, 372, y, text, false, colour);
    }
  }
  if (compose) gsolv_redraw_kept_points(s);
  if (mode == 0 && has_held) bottom_line(held);
  if (title) graph_table_column_title(s, static_cast<int>(v.first));
  const int more = static_cast<int>(v.columns) - static_cast<int>(v.first);
  graph_table_frame(more > 1 ? 0 : (v.columns < 2 ? static_cast<int>(v.columns) : 2), v.top == 1, v.remaining, 1);
  s->function_table = own;
  host_heap_free(recursion);
}
}  // namespace

void graph_table_draw(uint32_t key, GraphScreen* s, int mode) {
  // Every value is shown as a real.
  const uint8_t complex_mode = g_setup_record[SETUP_COMPLEX];
  g_setup_record[SETUP_COMPLEX] = 0;
  const View v = read_view(s);
  if (((s->arrangement >> 2) & 3) == 0)
    draw_full(s, v);
  else
    draw_split(key, s, v, mode);
  g_setup_record[SETUP_COMPLEX] = complex_mode;
}
