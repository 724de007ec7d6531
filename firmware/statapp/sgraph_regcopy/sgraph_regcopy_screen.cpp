// The function list in which COPY of a regression result picks the
// destination function.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/statapp/sgraph_funclist/sgraph_func_cursor.h"
#include "firmware/statapp/sgraph_regcopy/sgraph_regcopy.h"

namespace {
// Lets the user pick a graph function with the list cursor and copies the regression into it. The
// entry point normalises the functions for the input form, then opens the matching list. copy_list
// installs an empty menu and loops over drawing and keys; EXE passes the function under the cursor
// to sgraph_regression_to_function, and the saved menu and family mask return on each way out.
constexpr uint16_t kFamiliesOff = 0xE7;
constexpr uint16_t kTypeYEquals = 0x108;
constexpr int kDone = 0, kQuit = -1;

// The list until the copy is made or the user leaves.
int copy_list(int kind, uint16_t type, bool linear) {
  const FkeyMenu* saved = fkey_menu_record(0);
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  // Static because the menu slot holds its address until the saved menu is set again.
  static const FkeyMenu kEmpty{};
  fkey_set_menu(0, &kEmpty);
  fkey_open_level(0);
  if (kern_is_current_app("@STAT")) g_setup_record[SETUP_GRAPH_TYPE] = 0;
  SgraphFuncCursor cursor;
  sgraph_func_cursor_start(&cursor, linear);
  int answer = kDone;
  for (;;) {
    sgraph_func_cursor_draw(&cursor);
    fkey_draw_bar();
    uint32_t key = 0;
    if (key_read(&key, 0, nullptr) == 1) continue;  // characters do nothing here
    if (key == KEY_EXIT || key == KEY_QUIT) {
      answer = key == KEY_QUIT ? kQuit : kDone;
      break;
    }
    if (key != KEY_EXE) {
      sgraph_func_cursor_move(&cursor, key);
      continue;
    }
    const int n = sgraph_func_cursor_number(&cursor);
    // A function selected for drawing is refused, but the list stays open so that another can be
    // picked.
    if (kern_is_current_app("@GRAPH") && graph_func_test_flags(n, GFUNC_SEL_GRAPH)) {
      err_report(kRegCopyInUse);
      continue;
    }
    // A failed copy also closes the list after its error box, with kDone; kQuit comes from the
    // QUIT key alone.
    if (const int e = sgraph_regression_to_function(kind, n, type, 0)) err_report(static_cast<uint32_t>(e));
    break;
  }
  fkey_close_level();
  fkey_set_menu(0, saved);
  g_fkey_family_disable = families;
  return answer;
}
}  // namespace

int sgraph_copy_list_a(int kind, uint16_t type) { return copy_list(kind, type, false); }
int sgraph_copy_list_b(int kind, uint16_t type) { return copy_list(kind, type, true); }

int sgraph_copy_regression(int kind) {
  const bool linear = sgraph_func_list_linear();
  graph_funcs_normalise(linear ? 0 : 1);
  return linear ? sgraph_copy_list_b(kind, kTypeYEquals) : sgraph_copy_list_a(kind, kTypeYEquals);
}
