// The empty matrix editor of message 1140 (see matrix_editor_view.h).
#include "firmware/testmenu/msgscreens/matrix_editor_view.h"

#include "firmware/screen/messages/msg_draw.h"
#include "firmware/sheetapp/matedit/medit.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "registry/message_ids.h"

namespace {
constexpr uint8_t kMatrixA = 1;
constexpr int kMatrices = 1;  // the editor's matrix mode

bool stored(const char* name) { return var_find_by_kind(kVarKindMatrix, name, nullptr) == 0; }
}  // namespace

void msgtest_show_empty_matrix() {
  const char* folder = var_kind_folder(kVarKindMatrix);
  char name[9] = {};
  var_mat_item_name(kMatrixA, name);
  // An A left aside by an interrupted step goes back first.
  if (stored(kMatrixAsideName) && !stored(name)) mm_rename_item(folder, kMatrixAsideName, name);
  const bool had = stored(name);
  if (had && (stored(kMatrixAsideName) || mm_rename_item(folder, name, kMatrixAsideName) != 0)) {
    // A cannot be put aside: its text alone, and A stays as it is.
    msg_print_xy(0, 0, MSG_NONE, 0, 0, 0);
    msgtest_wait_key();
    return;
  }
  medit_open(kMatrices, 0);
  if (had) {
    stat_delete_matrix(kMatrixA);  // whatever the editor left in A
    mm_rename_item(folder, kMatrixAsideName, name);
  }
}
