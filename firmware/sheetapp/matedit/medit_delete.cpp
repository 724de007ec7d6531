// The delete questions of the list and the deleting of its entries.
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/sheetapp/matedit/medit.h"
#include "firmware/sheetapp/matedit/medit_internal.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "registry/message_ids.h"

namespace {
// Holds the texts of the delete questions and carries out the deletion. The confirm functions only
// ask and return the answer; medit_delete_entries asks nothing, so the question has to come before
// it. The length of a message table sets both the popup's size and its number of rows.
constexpr int32_t kDeleteMatrix[] = {165, 166, MSG_YES, MSG_NO};
constexpr int32_t kDeleteVector[] = {2253, 2254, MSG_YES, MSG_NO};
constexpr int32_t kDeleteAllMatrices[] = {167, 168, 169, MSG_YES, MSG_NO};
constexpr int32_t kDeleteAllVectors[] = {2255, 2256, 2257, MSG_YES, MSG_NO};

// A popup of as many rows as messages (size 4 or 5): 1 for F1, 0 for F6,
// EXIT or QUIT.
template <int N>
int ask(const int32_t (&lines)[N]) {
  popup_open(N);
  for (int row = 1; row <= N; ++row) msg_print_popup(N, 1, row, lines[row - 1]);
  int answer = -1;
  // -1 keeps the question open; typed characters and other keys do not end it.
  while (answer < 0) {
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    if (code == KEY_F1) answer = 1;
    if (code == KEY_F6 || code == KEY_EXIT || code == KEY_QUIT) answer = 0;
  }
  popup_close();
  return answer;
}
}  // namespace

int medit_confirm_delete(int mode) { return ask(mode == MEDIT_VECTOR ? kDeleteVector : kDeleteMatrix); }
int medit_confirm_delete_all(int mode) { return ask(mode == MEDIT_VECTOR ? kDeleteAllVectors : kDeleteAllMatrices); }
int medit_confirm_delete_matrix() { return ask(kDeleteMatrix); }
int medit_confirm_delete_all_matrices() { return ask(kDeleteAllMatrices); }

// Entry 0 means all entries, any other value just that one. Entries count from 1 while dims counts
// from 0, hence e - 1. The rows are rebuilt once, after the last deletion.
void medit_delete_entries(int mode, int entry, MeditListState* list) {
  const int first = entry == 0 ? 1 : entry, last = entry == 0 ? kMeditEntries : entry;
  for (int e = first; e <= last; ++e) {
    char name[9] = {};
    if (mode == MEDIT_VECTOR)
      var_vct_item_name(medit_entry_code(e), name);
    else
      var_mat_item_name(medit_entry_code(e), name);
    // Matrices and vectors are deleted under the same kind, so only the name tells them apart.
    var_delete(kVarKindMatrix, name);
    list->dims[e - 1][0] = list->dims[e - 1][1] = 0;
  }
  medit_build_rows(mode, list);
}
