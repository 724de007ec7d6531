// The two clean-ups of the graph screen's state and the table results.
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/menu_families/menus.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"

namespace {
constexpr uint8_t kGraphTableCode = 35, kRecurTableCode = 36;

// Rov-Uvudov and Program show graph commands in their SHIFT menus.
void refresh_shift_menus() {
  if (kern_is_current_app("@ROVUV"))
    fkey_build_shift_menus(1);
  else if (kern_is_current_app("@PROG"))
    fkey_build_shift_menus(14);
}

// The table results are matrices named by their code.
void delete_table(uint8_t code) {
  char name[12] = {};
  var_delete(kVarKindMatrix, var_mat_item_name(code, name));
}

void discard_table(uint8_t code) {
  delete_table(code);
  gscr_clear_state_items();
}
}  // namespace

void gscr_clear_state_items() {
  // The next drawing reads the background again.
  g_graph_background.flags &= ~static_cast<uint32_t>(GPICT_CURRENT);
  refresh_shift_menus();
  gscr_coordval_delete();
  gscr_grpmode_delete();
  gscr_comgraph_clear();
  gscr_grppnt_delete_all();
  g_graph_background.fade = 0;
}

void gscr_clear_coordval() {
  refresh_shift_menus();
  gscr_coordval_delete();
}

void gscr_discard_graph_table() { discard_table(kGraphTableCode); }
void gscr_discard_recur_table() { discard_table(kRecurTableCode); }
void gscr_delete_graph_table() { delete_table(kGraphTableCode); }
