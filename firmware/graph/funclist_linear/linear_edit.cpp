// The one-line editor of a linear list entry: the line's text (or an empty
// line with the start key in it), the function-reference keys and the
// function memories, stored on EXE.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/fmem/fmem.h"
#include "firmware/graph/funclist/func_edit_keys.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funclist_linear/funclist_linear.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kReturn = 13, kStoreArrow = 14;
constexpr int kLastColumn = 21;
constexpr uint8_t kColourKind = 2;

bool parametric(int n) { return graph_func_is_parametric(graph_func_type(n)); }

// The text row (1..6) of a line of the list.
int row_of(int top, int top_line, int cursor, int cursor_line) {
  int row = top_line ? 0 : 1;
  for (int n = top; n < cursor; ++n) row += parametric(n) ? 2 : 1;
  return row + cursor_line;
}

struct LineEdit {
  int n, line, row;
  int first_column;  // 1-based column of the edit field
  int capacity;
  char buf[kGraphFuncMaxText + 2];
  int cursor, scroll;
};

void draw_label(const LineEdit& e) {
  FuncLabel label;
  graph_func_name_label(e.n, e.line, 1, &label);
  disp_set_cursor(0, e.row);
  disp_print_str(label.text, graph_color_item_default(e.n, "GCOLOR", kColourKind));
}

void draw_field(LineEdit& e) {
  e.scroll = input_draw_line(0, e.buf, e.scroll, e.cursor, e.cursor, e.first_column, e.row * 24, kLastColumn, 0, 0, 0);
}

void put(LineEdit& e, uint32_t code) { e.cursor = input_put_char(e.cursor, e.buf, e.capacity, code); }

// EXE: 0 stored, 1 go on editing. A line confirmed as it is stored keeps
// its text: only a changed one gets its divisors' brackets written out.
int store(LineEdit& e) {
  uint8_t text[kGraphFuncMaxText + 1], stored[kGraphFuncMaxText + 1];
  std::memcpy(text, e.buf, sizeof text - 1);
  text[kGraphFuncMaxText] = 0;
  graph_func_line_text(e.n, e.line, stored);
  const int length = str_length(e.buf);  // tokens whole: Xmin's second byte is 0
  if (length != static_cast<int>(str_length_bytes(stored)) ||
      str_compare_n(length, e.buf, reinterpret_cast<const char*>(stored)) != 0)
    graph_func_apply_brackets(text, kFuncTextLimit);
  if (graph_func_store_entry(text, e.n, e.line, 0, 1) == 0) return 0;
  err_show_box(ERR_MEMORY, 1);
  return 1;
}

int run_keys(LineEdit& e) {
  for (;;) {
    draw_field(e);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      put(e, code);
      continue;
    }
    switch (code) {
      case KEY_XTHETAT:
        put(e, graph_func_var_token(e.n));
        break;
      case KEY_AC:
      case KEY_LEFT:
      case KEY_RIGHT:
      case KEY_DEL:
      case KEY_PASTE:
      case KEY_CLIP_LEFT:
      case KEY_CLIP_RIGHT:
        input_cursor_keys(&e.cursor, code, &e.scroll, e.buf, e.capacity, e.first_column, e.row * 24, 0, kLastColumn, 0,
                          0);
        break;
      case KEY_FMEM:
      case KEY_FMEM_STORE:
      case KEY_FMEM_RECALL:
        popup_func_memory_cursor(static_cast<int>(code), e.buf, &e.cursor, e.capacity);
        draw_label(e);
        break;
      case KEY_EXE:
        if (e.buf[0] && store(e) == 0) return FUNC_LIST_DONE;
        break;
      case KEY_EXIT:
        return FUNC_LIST_EXIT;
      case KEY_QUIT:
        return FUNC_LIST_QUIT;
      default:
        break;
    }
  }
}
}  // namespace

int graph_func_edit_line(uint32_t key, int token_flag, int top, int top_line, int cursor, int cursor_line) {
  if (token_flag && (key == kReturn || key == kStoreArrow)) return FUNC_LIST_REFUSED;
  FuncEditKeys keys;
  static LineEdit e;
  std::memset(&e, 0, sizeof e);
  e.n = cursor;
  e.line = parametric(cursor) ? cursor_line : 0;
  e.row = row_of(top, top_line, cursor, e.line);
  e.capacity = kFuncTextLimit;
  if (parametric(cursor)) {
    uint8_t other[kGraphFuncMaxText + 1];
    graph_func_line_text(cursor, e.line ? 0 : 1, other);
    e.capacity = kFuncTextLimit - static_cast<int>(str_length_bytes(other) + 1);
  }
  FuncLabel label;
  graph_func_name_label(cursor, e.line, 1, &label);
  e.first_column = graph_func_label_columns(label.text) + 1;
  if (!token_flag && key == KEY_RIGHT) {
    uint8_t text[kGraphFuncMaxText + 1];
    graph_func_line_text(cursor, e.line, text);
    // Tokens whole (Xmin's second byte 0 ends nothing); a text from imported
    // memory longer than the room is cut at a whole token.
    str_copy_text(e.buf, e.capacity + 1, reinterpret_cast<const char*>(text));
  } else if (token_flag) {
    put(e, key);
  } else if (key == KEY_XTHETAT) {
    put(e, graph_func_var_token(cursor));  // X,θ,T starts a line as it goes on one
  }
  disp_set_cursor(0, e.row);
  disp_print_field("", 0, kLastColumn);
  draw_label(e);
  const int r = run_keys(e);
  disp_cursor_off();
  return r;
}

int graph_func_edit_and_advance(uint32_t key, int token_flag, GraphFuncListPos* position) {
  const int r =
      graph_func_edit_line(key, token_flag, position->top, position->top_line, position->cursor, position->cursor_line);
  if (r != FUNC_LIST_DONE) return r;
  const bool last = position->cursor == kGraphFuncCount && (!parametric(kGraphFuncCount) || position->cursor_line == 1);
  if (!last) graph_func_list_cursor_move(position, KEY_DOWN, 0);
  return r;
}
