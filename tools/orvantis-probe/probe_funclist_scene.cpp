// orvantis-probe scene funclist [--load IMG] [--app FOLDER] [--lang L]
// [--set N=V]... [--func N=TEXT]... [headless options]: stands in for the
// function-list screen of application FOLDER ("@GRAPH" by default). The
// --func texts (program text) are stored as a user's EXE would store them;
// the list is normalised and drawn in the form of SETUP byte 83 (1: linear,
// else math), then each key: UP and DOWN move the cursor (wrap allowed), DEL
// asks to delete the cursor function, EXIT ends, any other key starts the
// form's editor on the cursor entry. After each key it prints
//   pos TOP TOPLINE CURSOR LINE     (linear form)
//   entry N XT Y H                  (math form)
// and at the end `item N <hex>` for every function item; then keys for ever.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funclist_linear/funclist_linear.h"
#include "firmware/graph/funclist_math/funclist_math.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe.h"

namespace {
constexpr uint32_t kKeyDel = 30025;

struct FuncListRun {
  ProbeSceneSetup setup;
  std::string app = "@GRAPH";
  std::vector<std::pair<int, std::vector<uint8_t>>> funcs;
};
FuncListRun& run() {
  static FuncListRun r;
  return r;
}

void print_items() {
  for (int n = 1; n <= kGraphFuncCount; ++n) {
    uint32_t size = 0;
    const uint8_t* item = gfunc_item(kGraphMainFolder, std::to_string(n).c_str(), &size);
    if (!item) continue;
    std::printf("item %d ", n);
    for (uint32_t i = 0; i < size; ++i) std::printf("%02x", item[i]);
    std::printf("\n");
  }
}

// One key of the linear list; false on EXIT.
bool linear_key(GraphFuncListPos* pos, uint32_t code, bool is_char) {
  if (!is_char && code == KEY_EXIT) return false;
  if (!is_char && (code == KEY_UP || code == KEY_DOWN))
    graph_func_list_cursor_move(pos, code, 0);
  else if (!is_char && code == kKeyDel)
    graph_func_confirm_delete(pos->cursor);
  else
    graph_func_edit_and_advance(code, is_char ? 1 : 0, pos);
  std::printf("pos %d %d %d %d\n", pos->top, pos->top_line, pos->cursor, pos->cursor_line);
  graph_func_list_draw_app(pos->top, pos->top_line, pos->cursor, pos->cursor_line);
  return true;
}

// One key of the math list; false on EXIT.
bool math_key(GraphFuncListEntry* e, uint32_t code, bool is_char) {
  if (!is_char && code == KEY_EXIT) return false;
  uint32_t move = 0;
  if (!is_char && (code == KEY_UP || code == KEY_DOWN)) {
    move = code;
  } else if (!is_char && code == kKeyDel) {
    graph_func_confirm_delete(e->n);
    graph_func_entry_set(e, e->n);
  } else if (graph_func_edit_2d(e, code, is_char ? 1 : 0) == static_cast<int>(kFuncAdvance)) {
    move = kFuncAdvance;
  }
  if (move) graph_func_list_move_2d(move, 0, e, &e->top_y);
  graph_func_list_scroll(e, &e->top_y);
  graph_func_entry_measure(e, 0);
  std::printf("entry %d %d %d %d\n", e->n, e->xt_line, e->top_y, e->height);
  graph_func_list_select_app(e);
  return true;
}

void funclist_entry() {
  probe_scene_start(true);
  const FuncListRun& r = run();
  r.setup.apply();
  std::memset(g_kern_app_folder, 0, sizeof g_kern_app_folder);
  std::strncpy(g_kern_app_folder, r.app.c_str(), 8);
  for (const auto& [n, text] : r.funcs)
    if (graph_func_store_entry_n(text.data(), text.size(), n, 0, 0, 1) != 0) std::printf("func %d refused\n", n);
  const bool linear = g_setup_record[SETUP_INPUT_MODE] == 1;
  graph_funcs_normalise(linear ? 0 : 1);
  GraphFuncListPos pos = {1, 0, 1, 0};
  GraphFuncListEntry entry = {};
  graph_func_entry_set(&entry, 1);
  entry.top_y = kFuncListTop;
  if (linear)
    graph_func_list_draw_app(1, 0, 1, 0);
  else
    graph_func_list_select_app(&entry);
  std::fflush(stdout);
  for (bool going = true; going;) {
    uint32_t code = 0;
    const bool is_char = key_read(&code, 0, nullptr) == 1;
    if (!is_char && code == 0) continue;  // taken by a function-key menu
    going = linear ? linear_key(&pos, code, is_char) : math_key(&entry, code, is_char);
    std::fflush(stdout);
  }
  print_items();
  probe_scene_finish();
}

FirmwareEntryFn prepare_funclist(const ProbeArgs& own) {
  run() = {};
  for (size_t i = 0; i < own.size(); ++i) {
    const bool has_value = i + 1 < own.size();
    if (const int taken = run().setup.take(own, &i)) {
      if (taken < 0) return nullptr;
    } else if (own[i] == "--app" && has_value && !own[i + 1].empty() && own[i + 1].size() <= 8) {
      run().app = own[++i];
    } else if ((own[i] == "--func" || own[i] == "--func-hex") && has_value) {
      const bool hex = own[i] == "--func-hex";
      const std::string& word = own[++i];
      const size_t eq = word.find('=');
      // The number's text outlives the parse: `end` points into it.
      const std::string number = eq == std::string::npos ? std::string() : word.substr(0, eq);
      char* end = nullptr;
      const long n = eq == std::string::npos ? 0 : std::strtol(number.c_str(), &end, 10);
      std::vector<uint8_t> text;
      if (n < 1 || n > kGraphFuncCount || *end || !expr_line_tokens(word.substr(eq + 1), hex, &text) ||
          text.size() > kGraphFuncMaxText)
        return nullptr;
      run().funcs.emplace_back(static_cast<int>(n), text);
    } else {
      return nullptr;
    }
  }
  return funclist_entry;
}
ProbeScene reg_scene(
    "funclist", prepare_funclist,
    "[--app FOLDER] [--lang L] [--set N=V]... [--func N=TEXT]... [--func-hex N=HEX]... [headless options]");
ProbeSceneOptions reg_options("funclist", {"--app", "--lang", "--set", "--func", "--func-hex"});
}  // namespace
