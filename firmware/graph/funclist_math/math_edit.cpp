// The 2-D editor of a math list entry. Every change is stored at once (the
// light form, so that a graph behind the list shows it); a change that
// cannot be stored is taken back and reported through the key queue; EXIT
// puts the text, type, flags, style and graph mode back as they were.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"
#include "firmware/graph/funclist/func_edit_keys.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funclist_math/funclist_math.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/key_queue.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kReturn = 13, kStoreArrow = 14;
constexpr uint32_t kStoreFailedKey = 1;  // the code a failed store posts for the next read
constexpr uint16_t kTemplateToken = 0x7F5F;
constexpr uint8_t kPlaceholder = 0xD8;
constexpr uint32_t kQueueRoom = 20;
constexpr int kWhiteIndex = 7, kInsert = 2, kOverwrite = 1;
constexpr uint8_t kColourKind = 2;
constexpr int kCursorLimit = 144;

bool is_edit_key(uint32_t code) {
  switch (code) {
    case KEY_AC:
    case KEY_UP:
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_DOWN:
    case KEY_DEL:
    case KEY_COPY:
    case KEY_PASTE:
    case KEY_CLIP_UP:
    case KEY_CLIP_LEFT:
    case KEY_CLIP_RIGHT:
    case KEY_CLIP_DOWN:
    case KEY_UNDO:
    case KEY_CLIP:
    case KEY_CUT:
      return true;
    default:
      return false;
  }
}

// What EXIT puts back.
struct Saved {
  bool was_empty;
  uint8_t line[kGraphFuncMaxText + 1];
  uint16_t type;
  uint8_t flags, style, grpmode;
};

struct Editor {
  GraphFuncListEntry* entry;
  int n, yt;
  MathEditBuffer buffer;
  uint16_t cursor;
  Saved saved;
};

bool text_empty(const uint8_t* t) { return t[0] == 0 || (t[0] == kPlaceholder && t[1] == 0); }

uint8_t read_flags(int n) {
  uint8_t flags = 0;
  for (int b = 0; b < 8; ++b)
    if (graph_func_test_flags(n, static_cast<uint8_t>(1u << b))) flags |= static_cast<uint8_t>(1u << b);
  return flags;
}

void load(Editor& ed) { mathio_load_buffer(&ed.buffer, ed.cursor, ed.entry->label_width); }

void insert(Editor& ed, uint16_t token) {
  static uint8_t scratch[kMathBufferSize];
  load(ed);
  mathio_save_undo();
  mathio_insert_key(token, true, scratch, nullptr);
  ed.cursor = g_math_edit.cursor;
}

// The overflowing change taken back; the next key read shows the box.
void fail(Editor& ed) {
  if (key_queue_count() < kQueueRoom) key_push_code(kStoreFailedKey, 0);
  load(ed);
  mathio_undo();
  ed.cursor = g_math_edit.cursor;
}

void live_store(Editor& ed) {
  if (text_empty(ed.buffer.text)) {
    graph_func_store_empty(ed.n, ed.yt);
    if (graph_func_text_ptr(ed.n)) graph_func_set_style(ed.n, ed.saved.style, 0);
    return;
  }
  if (graph_func_store_entry(ed.buffer.text, ed.n, ed.yt, 1, 1) != 0) fail(ed);
}

// EXE: 0 stored, 1 go on editing.
int store(Editor& ed) {
  if (text_empty(ed.buffer.text)) return 1;
  uint8_t text[kMathBufferSize];
  std::memcpy(text, ed.buffer.text, sizeof text);
  const size_t before = str_length_bytes(text);
  graph_func_apply_brackets(text, kFuncTextLimit);
  const size_t after = str_length_bytes(text);
  // Written-out brackets never take memory that is not there.
  if (after > before && mm_free_space() < ((after - before + 3) & ~size_t{3}))
    std::memcpy(text, ed.buffer.text, sizeof text);
  if (graph_func_store_entry(text, ed.n, ed.yt, 0, 1) == 0) return 0;
  fail(ed);
  return 1;
}

void roll_back(Editor& ed) {
  const Saved& s = ed.saved;
  if (s.was_empty) {
    graph_func_store_empty(ed.n, ed.yt);
  } else {
    const uint8_t default_type = g_setup_record[SETUP_GRAPH_TYPE];
    g_setup_record[SETUP_GRAPH_TYPE] = graph_func_is_parametric(s.type) ? 2 : 0;
    graph_func_store_entry(s.line, ed.n, ed.yt, 1, 1);
    g_setup_record[SETUP_GRAPH_TYPE] = default_type;
    gscr_clear_coordval();
    gscr_delete_graph_table();
    graph_func_set_type(ed.n, s.type, GraphClear::light);
    graph_func_change_flags(ed.n, 0, 0xFF, GraphClear::light);
    graph_func_change_flags(ed.n, 1, s.flags, GraphClear::light);
    graph_func_set_style(ed.n, s.style, 0);
  }
  if (s.grpmode)
    gscr_grpmode_write(s.grpmode);
  else
    gscr_grpmode_delete();
}

// Lays the edited text out at the entry's y with the cursor shown: the
// cursor's y.
int draw_edit(Editor& ed) {
  MathBox box = {};
  mathio_insert_token_into(&ed.buffer, ed.entry->label_width, true, &ed.cursor, ed.entry->top_y, true, true, true, &box,
                           kFuncListTop);
  return g_math_layout.cursor_top - g_math_layout.vscroll;
}

void draw_label(const Editor& ed) {
  const int y = graph_func_text_baseline(ed.buffer.text, ed.entry->top_y);
  disp_print_xy_colours(0, y < 0 ? 0 : y, ed.entry->label, graph_color_item_default(ed.n, "GCOLOR", kColourKind),
                        kWhiteIndex, 0);
}

// The list around the entry drawn again where the entry moved or changed
// height, the entry laid out with its cursor, its label, the title and the
// function-key bar, which the list's redraw covers.
void redraw(Editor& ed, int old_height, const FuncEditKeys& keys) {
  GraphFuncListEntry& e = *ed.entry;
  graph_func_entry_measure(&e, 1);
  int c = draw_edit(ed);
  for (int pass = 0; pass < 2; ++pass) {
    const bool moved = graph_func_list_follow_cursor(&e.top_y, e.height, c) != 0;
    if (!moved && e.height == old_height) break;
    graph_func_list_scroll(&e, &e.top_y);
    graph_func_list_draw_2d(&e, 0);
    graph_func_entry_measure(&e, 1);
    c = draw_edit(ed);
    old_height = e.height;
    if (c >= 0 && c <= kCursorLimit) break;
  }
  draw_label(ed);
  graph_func_list_redraw_title();
  keys.show();
}

void start_text(Editor& ed, uint32_t key) {
  uint8_t line[kGraphFuncMaxText + 1];
  graph_func_line_text(ed.n, ed.yt, line);
  const size_t length = str_length_bytes(line);
  if (key != KEY_PASTE && length < kMathBufferSize) std::memcpy(ed.buffer.text, line, length + 1);
  ed.cursor = key == KEY_RIGHT ? 0 : static_cast<uint16_t>(str_length_bytes(ed.buffer.text));
}

// One key: 1 to go on, 0 when the editor ends (result in *r).
int handle(Editor& ed, uint32_t code, bool is_char, int* r) {
  // The posted code comes back through the reader as a plain code.
  if (code == kStoreFailedKey) {
    err_show_box(ERR_MEMORY, 1);
    return 1;
  }
  if (is_char) {
    if (code == kReturn || code == kStoreArrow) return 1;
    insert(ed, static_cast<uint16_t>(code));
  } else if (code == KEY_SHIFT_FRACTION) {
    insert(ed, kTemplateToken);
  } else if (code == KEY_XTHETAT) {
    insert(ed, graph_func_var_token(ed.n));
  } else if (is_edit_key(code)) {
    uint16_t key = static_cast<uint16_t>(code);
    uint8_t colour = kMathNoColour, mode = 0;
    mathio_edit_key(&ed.buffer, &ed.cursor, &key, &colour, &mode);
  } else if (code == KEY_EXE) {
    if (store(ed) == 0) {
      *r = static_cast<int>(kFuncAdvance);
      return 0;
    }
    return 1;
  } else if (code == KEY_EXIT || code == KEY_QUIT) {
    if (g_setup_record[SETUP_INSERT] == kOverwrite) {
      g_setup_record[SETUP_INSERT] = kInsert;
      return 1;
    }
    roll_back(ed);
    *r = code == KEY_EXIT ? FUNC_LIST_EXIT : FUNC_LIST_QUIT;
    return 0;
  } else {
    return 1;
  }
  live_store(ed);
  return 1;
}
}  // namespace

int graph_func_edit_2d(GraphFuncListEntry* entry, uint32_t key, int token_flag) {
  if (token_flag && (key == kReturn || key == kStoreArrow)) return FUNC_LIST_REFUSED;
  FuncEditKeys keys;
  static Editor ed;
  std::memset(&ed, 0, sizeof ed);
  ed.entry = entry;
  ed.n = entry->n;
  ed.yt = entry->parametric && !entry->xt_line ? 1 : 0;
  Saved& s = ed.saved;
  graph_func_line_text(ed.n, ed.yt, s.line);
  s.was_empty = s.line[0] == 0;
  s.type = graph_func_read_type(ed.n);
  s.flags = read_flags(ed.n);
  s.style = graph_func_read_style(ed.n);
  if (s.style == 0) s.style = kGraphFuncNewStyle;
  s.grpmode = gscr_grpmode_read();
  g_setup_record[SETUP_INSERT] = kInsert;
  bool pending = true;  // the start key still to run
  if (!token_flag) {
    start_text(ed, key);
    pending = key != KEY_LEFT && key != KEY_RIGHT;
  }
  graph_func_entry_measure(entry, 1);
  int old_height = entry->height;
  int result = FUNC_LIST_EXIT;
  for (;;) {
    uint32_t code = key;
    bool is_char = token_flag != 0;
    if (!pending) {
      redraw(ed, old_height, keys);
      old_height = entry->height;
      code = 0;
      is_char = key_read(&code, 0, nullptr) == 1;
    }
    pending = false;
    if (!handle(ed, code, is_char, &result)) break;
  }
  disp_cursor_off();
  return result;
}
