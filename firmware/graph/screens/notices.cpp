// The graph family's notices in the size-4 popup: "Too many plots" and the
// "Delete Table?" question.
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/graph/screens/graph_screens.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"

namespace {
constexpr int kSize = 4;  // frame 27,9 to 357,129
constexpr int32_t kTooMany[] = {1742, 1743, 1744, 2};
constexpr int32_t kDeleteTable[] = {309, 310, 3, 4};

// N is deduced from the array, so the length of a message list decides how many popup rows are
// printed, from row 1 down.
template <int N>
void rows(const int32_t (&messages)[N]) {
  for (int i = 0; i < N; ++i) msg_print_popup(kSize, 1, i + 1, messages[i]);
}
}  // namespace

void popup_too_many_plots() {
  PopupSession s;
  popup_session_begin_size(&s, POPUP_KEEP_CURSOR, kSize);
  rows(kTooMany);
  static constexpr uint32_t kKeys[] = {KEY_EXIT, KEY_QUIT};
  popup_wait_keys(kKeys);
  popup_session_end(&s);
}

int popup_delete_table() {
  PopupSession s;
  popup_session_begin_size(&s, POPUP_KEEP_CURSOR, kSize);
  rows(kDeleteTable);
  static constexpr uint32_t kKeys[] = {KEY_F1, KEY_EXIT, KEY_F6, KEY_QUIT};
  // The key is kept so that the popup session can end before the answer is worked out.
  const uint32_t key = popup_wait_keys(kKeys);
  popup_session_end(&s);
  // EXIT, F6 and QUIT all become -2, so a caller cannot tell which one was pressed.
  return key == KEY_F1 ? 0 : -2;
}
