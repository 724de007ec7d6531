// Editing one value of the V-Window editor in place: the value is made
// plain decimal and stored with the window's rules; a refused value shows
// its error and the edit starts again on it.
#include <cstring>

#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "registry/message_ids.h"

namespace {
constexpr int kRightEdge = 377, kFieldColumn = 8, kBlack = 0;
constexpr uint16_t kFamiliesOff = 0xE7, kPlainDecimal = 51;
constexpr int kDotIndex = 3, kHalfDotIndex = 10;
constexpr FkeyMenu kNoKeys = {{{0, FKEY_END, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
constexpr int32_t kEditMenu = 3;

// The dot row of a graph beside another edits the half-width pixel width
// it shows.
bool half_dot(int screen) {
  if (screen == 1 || screen == 2) return true;
  if (screen == 17) return g_setup_record[SETUP_DUAL_SCREEN] != 3;
  return (kern_is_current_app("@TABLE") || kern_is_current_app("@RECUR")) && g_setup_record[SETUP_TABLE_DUAL] == 0;
}
}  // namespace

int vwin_edit_value(int screen, int start, uint32_t key, int top, int current, uint8_t* window, int* flags) {
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  const FkeyMenu* saved;
  fkey_save_menus(kEditMenu, kEditMenu, &saved);
  fkey_set_menu(kEditMenu, &kNoKeys);
  fkey_open_level(kEditMenu);

  const int text_row = current - top + 1;
  int index = current - 1;
  if (index == kDotIndex && half_dot(screen)) index = kHalfDotIndex;
  const bool right = screen == 2;
  uint8_t value[12], before[12];
  std::memcpy(value, window + 12 * index, 12);
  std::memcpy(before, value, 12);
  unsigned k = key;
  int stored = 0;
  for (;;) {
    fkey_draw_bar();
    MsgText label;
    if (msg_get(MSG_VWIN_LABELS + current - 1, &label))
      msg_draw_text_clipped(0, 24 * text_row, kRightEdge, &label, 0, kBlack, -1);
    if (input_edit_real_at(start, &k, kFieldColumn, text_row + 1, nullptr, value) != INPUT_ACCEPTED) break;
    BcdReal plain, entered;
    std::memcpy(entered.bytes, value, 12);
    num_func_exact(kPlainDecimal, &entered, &plain);
    // An unchanged value confirmed stores nothing: storing it again would
    // work out the values that follow from it anew (the dot moves Xmax,
    // whose dot then differs in its last digit).
    if (std::memcmp(plain.bytes, before, 12) == 0) {
      stored = 1;
      break;
    }
    const int r = vwin_store_checked(index, right ? "VWINR" : "VWIN", right ? 0 : 1, plain.bytes);
    if (r == 0) {
      *flags &= ~VWED_UNCHANGED;
      (right ? vwin_read_right : vwin_read)(window);
      stored = 1;
      break;
    }
    gscr_report_error(r);
    start = 0, k = KEY_RIGHT;  // again on the value as entered
  }
  fkey_close_level();
  fkey_restore_menus(kEditMenu, kEditMenu, &saved);
  g_fkey_family_disable = families;
  return stored;
}
