// The popups of a transfer: "Terminated!" and the file browser's
// "Transmit OK?".
#include <cstdint>

#include "firmware/dialogs/msgbox/msg_line.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/link/settings/link_settings.h"
#include "firmware/screen/messages/msg_draw.h"

namespace {
// N comes from the array, so adding a message to a list adds a popup row without another count to
// change.
template <int N>
void rows(int size, int first_row, const int32_t (&messages)[N]) {
  for (int i = 0; i < N; ++i) msg_print_popup(size, 1, first_row + i, messages[i]);
}
}  // namespace

void link_terminated_popup() {
  constexpr int kSize = 4;
  static constexpr int32_t kLines[] = {374, 375, 376, 2};
  static constexpr uint32_t kKeys[] = {KEY_EXIT, KEY_AC, KEY_QUIT};
  PopupSession s;
  popup_session_begin_size(&s, POPUP_SAVE_CURSOR, kSize);
  // The four messages land on rows 1 to 4.
  rows(kSize, 1, kLines);
  popup_wait_keys(kKeys);
  popup_session_end(&s);
}

int link_transmit_confirm() {
  constexpr int kSize = 5;
  static constexpr int32_t kLines[] = {363, 364, 3, 4};
  PopupSession s;
  popup_session_begin_size(&s, POPUP_SAVE_CURSOR, kSize);
  // Starting at row 2, the four messages land on rows 2 to 5.
  rows(kSize, 2, kLines);
  const uint32_t key = popup_wait_keys(kYesNoKeys);
  popup_session_end(&s);
  // The key was kept before the session closed; only F1 means yes, and whatever else ends the wait
  // gives 0.
  return key == KEY_F1 ? 1 : 0;
}
