// "Save this file?" over the editor: F1 yes, F6 no, EXIT and QUIT not
// answered; AC counts as an answer only when the Cancel line is shown.
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/python/editor_dialogs/editor_dialogs.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/video_memory.h"
#include "host/core/host_screen.h"
#include "registry/message_ids.h"

namespace {
constexpr uint16_t kLockBit = 0x100;
constexpr size_t kWorkBytes = static_cast<size_t>(kScreenWidth) * kWorkHeight * 2;
// The screen under the question (the work area); one question at a time.
uint8_t g_saved_work[kWorkBytes];
constexpr size_t kWorkOffset = static_cast<size_t>(kScreenWidth) * 24 * 2;
}  // namespace

uint32_t pyedit_ask_save(int with_cancel) {
  if (g_video_memory) std::memcpy(g_saved_work, g_video_memory + kWorkOffset, kWorkBytes);
  fkey_lock_set(kLockBit);
  if (with_cancel) {
    popup_draw_frame(kPopupLeft, 9, kPopupRight, 153);
    const int32_t lines[] = {MSG_PYEDIT_SAVE_FILE, MSG_PYEDIT_SAVE_BLANK, MSG_YES, MSG_NO, MSG_PYEDIT_CANCEL};
    for (int row = 1; row <= 5; ++row) msg_print_popup(5, 1, row, lines[row - 1]);
  } else {
    popup_draw_frame(kPopupLeft, 9, kPopupRight, 129);
    const int32_t lines[] = {MSG_PYEDIT_SAVE_FILE, MSG_PYEDIT_SAVE_BLANK, MSG_YES, MSG_NO};
    for (int row = 1; row <= 4; ++row) msg_print_popup(4, 1, row, lines[row - 1]);
  }
  g_cursor.on = 0;
  uint32_t result = 0;
  while (result == 0) {
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    if (code < KEY_EXIT || code > KEY_QUIT) continue;
    switch (code) {
      case KEY_F1: result = KEY_EXE; break;
      case KEY_F6: result = KEY_EXIT; break;
      case KEY_EXIT:
      case KEY_QUIT: result = KEY_AC; break;
      case KEY_AC:
        if (with_cancel) result = KEY_AC;
        break;
      default: break;
    }
  }
  fkey_lock_clear(kLockBit);
  if (g_video_memory) std::memcpy(g_video_memory + kWorkOffset, g_saved_work, kWorkBytes);
  return result;
}
