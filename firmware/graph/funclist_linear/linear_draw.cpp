// Drawing the linear list: the title row and six rows of label, expression,
// line-style icon and dual-screen mark, each in its function's colour.
#include <cstring>

#include "firmware/graph/funclist/func_style_icon.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funclist_linear/funclist_linear.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/tokens/token_text.h"

namespace {
constexpr int kWhiteIndex = 7;
constexpr int kTextColumns = 21;
// Stopping at 16 leaves four columns for the icon, and either way column 21 stays free for the
// dual-screen mark.
constexpr int kFieldEnd = 20, kFieldEndStyle = 16;  // last column of the expression field
constexpr uint8_t kColourKind = 2;

void print(const char* text, int colour, bool reverse, int last_column) {
  if (reverse)
    disp_print_field_reverse(text, colour, last_column);
  else
    disp_print_field(text, colour, last_column);
}

// Label, expression and icon follow one another from the cursor position each print leaves, so
// their order matters; only the mark sets its own position.
void draw_row(int row, int n, int line, bool highlight, int style_column) {
  const int colour = graph_color_item_default(n, "GCOLOR", kColourKind);
  FuncLabel label;
  graph_func_name_label(n, line, 0, &label);
  disp_set_cursor(0, row);
  if (highlight)
    disp_print_str_reverse(label.text, colour);
  else
    disp_print_str(label.text, colour);
  uint8_t text[kGraphFuncMaxText + 1];
  graph_func_line_text(n, line, text);
  // Room for 21 characters of up to two bytes each and the terminator.
  char shown[2 * kTextColumns + 1];
  input_tokens_to_text(shown, reinterpret_cast<const char*>(text), kTextColumns);
  print(shown, colour, highlight, style_column ? kFieldEndStyle : kFieldEnd);
  if (style_column) {
    // A style belongs to the function, not the line, so the Yt row prints four blank columns
    // instead, which also carries the highlight across the gap.
    if (line == 0)
      graph_func_style_icon(graph_func_read_style(n), 0, 0, 0, highlight, colour);
    else
      print("", colour, highlight, disp_cursor_column() + 4);
  }
  if (kern_is_current_app("@GRAPH") && g_setup_record[SETUP_DUAL_SCREEN] == 0) {
    // Without a mark the space is still printed, so a highlighted row is reversed up to its last
    // column.
    char mark[3] = {' ', 0, 0};
    if (label.dual_mark) {
      // The high byte goes first: 0xE5B5 becomes 0xE5, 0xB5.
      mark[0] = static_cast<char>(label.dual_mark >> 8);
      mark[1] = static_cast<char>(label.dual_mark);
    }
    disp_set_cursor(kTextColumns - 1, row);
    print(mark, colour, highlight, kTextColumns);
  }
}
}  // namespace

void graph_func_list_draw_linear(int top, int top_line, int cursor, int cursor_line, int style_column) {
  disp_clear_work_area(kWhiteIndex);
  graph_func_list_draw_title();
  // The pair of function and line advances once per row. With a parametric function 1 at the top
  // and top_line 0, rows 1 and 2 show its Xt and Yt lines and row 3 starts function 2; with
  // top_line 1, row 1 shows Yt and row 2 is already function 2.
  int n = top, line = top_line;
  for (int row = 1; row <= kFuncListRows; ++row) {
    // Rows behind the last function are blanked over the full width.
    if (n > kGraphFuncCount) {
      disp_set_cursor(0, row);
      disp_print_field("", 0, kTextColumns);
      continue;
    }
    draw_row(row, n, line, n == cursor && line == cursor_line, style_column);
    if (line == 0 && graph_func_is_parametric(graph_func_type(n))) {
      line = 1;
    } else {
      line = 0;
      ++n;
    }
  }
}

void graph_func_list_draw_app(int top, int top_line, int cursor, int cursor_line) {
  graph_func_list_draw_linear(top, top_line, cursor, cursor_line, graph_func_list_style_column());
}
