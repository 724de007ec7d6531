// The question that deletes a sheet.
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheetapp/grid/sheet_grid.h"
#include "firmware/sheetapp/sheetcmd/sheet_commands.h"
#include "registry/message_ids.h"

namespace {
// Asks in a four-line popup whether a sheet shall be deleted and deletes it on F1.
// sheet_delete_screen adds the check for an open sheet in front of the same question.
constexpr int kSize = 4;
constexpr int32_t kLines[kSize] = {MSG_DELETE_SHEET, MSG_BLANK_628, MSG_YES, MSG_NO};
}  // namespace

int sheet_delete_screen(const char* name) {
  if (!sheet_editor_ready()) return -2;
  return sheet_delete_question(name);
}

int sheet_delete_question(const char* name) {
  popup_open(kSize);
  for (int row = 1; row <= kSize; ++row) msg_print_popup(kSize, 1, row, kLines[row - 1]);
  int answer = 1;
  // A positive answer means undecided: characters and other keys leave it at 1 and the popup stays
  // open.
  while (answer > 0) {
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    if (code == KEY_F1) {
      if (name) sheet_delete(name);
      answer = 0;
    } else if (code == KEY_EXIT || code == KEY_F6) {
      answer = -2;
    } else if (code == KEY_QUIT) {
      answer = -1;
    }
  }
  popup_close();
  return answer;
}
