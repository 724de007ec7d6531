// Storing and deleting an edited entry of the function list.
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

// The text to store for a parametric line, or false when it is too long.
bool compose_parametric(const uint8_t* edited, int n, int yt_line, int join, uint8_t* out) {
  uint8_t stored[kGraphFuncMaxText + 1], xt[kGraphFuncMaxText + 1], yt[kGraphFuncMaxText + 1];
  graph_func_read_text(n, stored);
  graph_func_text_part(stored, 0, xt);
  graph_func_text_part(stored, 1, yt);
  const size_t e = str_length_bytes(edited);
  // The separator is not counted against the other part's length, except
  // when there is no stored text at all.
  const size_t other = stored[0] == 0 ? static_cast<size_t>(join) : str_length_bytes(yt_line ? xt : yt);
  if (e + other >= static_cast<size_t>(kFuncTextLimit)) return false;
  const uint8_t* first = yt_line ? xt : edited;
  const uint8_t* second = yt_line ? edited : yt;
  if (stored[0] == 0) {
    first = yt_line ? reinterpret_cast<const uint8_t*>("") : edited;
    second = yt_line ? edited : reinterpret_cast<const uint8_t*>("");
  }
  size_t k = str_length_bytes(first);
  std::memcpy(out, first, k);
  if (join) out[k++] = kFuncSeparator;
  const size_t rest = str_length_bytes(second);
  std::memcpy(out + k, second, rest);
  out[k + rest] = 0;
  return true;
}
}  // namespace

int graph_func_store_entry(const uint8_t* text, int n, int yt_line, int light, int join) {
  const GraphClear clear = light ? GraphClear::light : GraphClear::full;
  const uint16_t type = graph_func_type(n);
  uint8_t composed[2 * kGraphFuncMaxText + 2];
  if (!graph_func_is_parametric(type) || kern_is_current_app("@STAT")) {
    str_copy_text(reinterpret_cast<char*>(composed), sizeof composed, reinterpret_cast<const char*>(text));
  } else if (!compose_parametric(text, n, yt_line, join, composed)) {
    return static_cast<int>(ERR_MEMORY);
  }
  if (const int r = graph_func_set_text(composed, n, clear)) return r;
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
