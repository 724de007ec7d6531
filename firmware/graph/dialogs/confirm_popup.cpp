// The graph family's confirmation before the background and the view
// window are refreshed.
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/screen/messages/msg_draw.h"
#include "registry/message_ids.h"

namespace {
constexpr int kSize = 5;  // frame (27, 9)-(357, 153)
constexpr int32_t kLines[] = {MSG_REFRESH_BACKGROUND, MSG_REFRESH_BACKGROUND + 1, MSG_REFRESH_BACKGROUND + 2, MSG_YES,
                              MSG_NO};
}  // namespace

int graph_confirm_popup() {
  popup_open(kSize);
  for (int i = 0; i < 5; ++i) msg_print_popup(kSize, 1, i + 1, kLines[i]);
  const int r = popup_yes_no_wait();
  popup_close();
  return r;
}
