// Storing and deleting an edited entry of the function list.
#include <climits>
#include <cstring>
#include <initializer_list>

#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr uint16_t kTypeYEquals = 264;
constexpr uint8_t kStyleStrict = 5, kStyleDataLogger = 18;
constexpr int kPopupSize = 4;
constexpr int32_t kDeleteLines[4] = {MSG_DELETE_FORMULA, MSG_BLANK_9, MSG_YES, MSG_NO};

bool strict_inequality(uint16_t type) { return (type & 0x80) && !(type & 0x20); }

bool current(std::initializer_list<const char*> folders) {
  for (const char* f : folders)
    if (kern_is_current_app(f)) return true;
  return false;
}

// The length of a text in a buffer of `capacity` bytes, as the string
// library measures it (a lead byte whose second byte would be the buffer's
// last is no token), or -1 when the text does not end inside the buffer.
int edited_length(const uint8_t* text, size_t capacity) {
  const int size = capacity > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(capacity);
  const int n = str_length_n(reinterpret_cast<const char*>(text), size);
  if (n < size && text[n] == 0) return n;
  if (n + 2 == size && text[n + 1] == 0) return n;  // a lone lead byte before the terminator
  return -1;
}

// The text to store for a parametric line into `out` (2 * 256 bytes), its
// length, or -1 when it is too long.
int compose_parametric(const uint8_t* edited, size_t e, int n, int yt_line, int join, uint8_t* out) {
  uint8_t stored[kGraphFuncMaxText + 1], xt[kGraphFuncMaxText + 1], yt[kGraphFuncMaxText + 1];
  graph_func_read_text(n, stored);
  graph_func_text_part(stored, 0, xt);
  graph_func_text_part(stored, 1, yt);
  // The separator is not counted against the other part's length, except
  // when there is no stored text at all.
  const size_t other = stored[0] == 0 ? static_cast<size_t>(join) : str_length_bytes(yt_line ? xt : yt);
  if (e + other >= static_cast<size_t>(kFuncTextLimit)) return -1;
  // Without a stored text both parts are empty.
  const uint8_t* second = yt_line ? edited : yt;
  size_t k = yt_line ? str_length_bytes(xt) : e;
  const size_t rest = yt_line ? e : str_length_bytes(yt);
  std::memcpy(out, yt_line ? xt : edited, k);
  if (join) out[k++] = kFuncSeparator;
  std::memcpy(out + k, second, rest);
  out[k + rest] = 0;
  return static_cast<int>(k + rest);
}
}  // namespace

int graph_func_store_entry(const uint8_t* text, int n, int yt_line, int light, int join) {
  return graph_func_store_entry_n(text, static_cast<size_t>(kFuncTextLimit) + 1, n, yt_line, light, join);
}

int graph_func_store_entry_n(const uint8_t* text, size_t capacity, int n, int yt_line, int light, int join) {
  const GraphClear clear = light ? GraphClear::light : GraphClear::full;
  const uint16_t type = graph_func_type(n);
  // The edited text by its own extent: a lone lead byte at its end is
  // dropped, never completed by the terminator or the bytes behind it.
  const int e = edited_length(text, capacity);
  if (e < 0) return static_cast<int>(ERR_MEMORY);
  uint8_t composed[2 * kGraphFuncMaxText + 2];
  int length = e;
  if (!graph_func_is_parametric(type) || kern_is_current_app("@STAT")) {
    if (e >= static_cast<int>(kGraphFuncMaxText)) return static_cast<int>(ERR_MEMORY);
    std::memcpy(composed, text, static_cast<size_t>(e));
    composed[e] = 0;
  } else if ((length = compose_parametric(text, static_cast<size_t>(e), n, yt_line, join, composed)) < 0) {
    return static_cast<int>(ERR_MEMORY);
  }
  if (const int r = graph_func_set_text_n(composed, static_cast<size_t>(length) + 1, n, clear)) return r;
  if (strict_inequality(type)) graph_func_set_style(n, kStyleStrict, light ? 0 : 1);
  graph_func_set_type(n, type, clear);
  graph_func_change_flags(n, 0, 0xFF, clear);
  // Graph and Table select the function in both of them.
  if (current({"@GRAPH", "@TABLE"})) {
    graph_func_change_flags(n, 1, 0xA0, clear);
  } else if (current({"@DYNA", "@RECUR"})) {
    graph_func_change_flags(n, 1, 0x10, clear);
  } else if (current({"@STAT", "@SSHEET", "@PICTPLT"})) {
    graph_func_change_flags(n, 1, 0x08, clear);
    graph_func_set_type(n, kTypeYEquals, clear);
  } else if (current({"@D-LOG4", "@D-LOG5"})) {
    graph_func_change_flags(n, 1, 0x08, clear);
    graph_func_set_type(n, kTypeYEquals, clear);
    graph_func_set_style(n, kStyleDataLogger, light ? 0 : 1);
  }
  return 0;
}

int graph_func_store_empty(int n, int yt_line) {
  const GraphClear clear = kern_is_current_app("@GRAPH") ? GraphClear::light : GraphClear::full;
  if (graph_func_is_parametric(graph_func_type(n))) {
    uint8_t stored[kGraphFuncMaxText + 1], other[kGraphFuncMaxText + 1];
    graph_func_read_text(n, stored);
    graph_func_text_part(stored, yt_line ? 0 : 1, other);
    if (other[0]) {
      graph_func_store_entry(reinterpret_cast<const uint8_t*>(""), n, yt_line, 0, 1);
      return 0;
    }
    graph_func_delete(n, clear);
    return graph_func_is_parametric(graph_func_type(n)) ? 0 : 1;
  }
  graph_func_delete(n, clear);
  return 0;
}

int graph_func_confirm_delete(int n) {
  PopupSession s;
  popup_session_begin_size(&s, POPUP_SAVE_CURSOR, kPopupSize);
  for (int i = 0; i < 4; ++i) msg_print_popup(kPopupSize, 1, i + 1, kDeleteLines[i]);
  static const uint32_t kKeys[] = {KEY_F1, KEY_F6, KEY_EXIT, KEY_QUIT};
  const uint32_t key = popup_wait_keys(kKeys);
  popup_session_end(&s);
  if (key == KEY_F1) {
    graph_func_delete(n, GraphClear::full);
    return FUNC_LIST_DONE;
  }
  return key == KEY_QUIT ? FUNC_LIST_QUIT : FUNC_LIST_EXIT;
}

void graph_func_set_default_type(int index) {
  g_setup_record[SETUP_GRAPH_TYPE] = static_cast<uint8_t>(index);
  gscr_clear_coordval();
  gscr_delete_graph_table();
}
