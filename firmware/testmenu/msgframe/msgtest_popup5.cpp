// The five-line popup of the message-screen test.
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/testmenu/msgframe/msgframe.h"

namespace {
constexpr int32_t kTop = 9, kBottom = 153;
constexpr int kTextX = 36;
}  // namespace

void msgtest_popup5(int32_t m1, int32_t m2, int32_t m3, int32_t m4, int32_t m5) {
  // The frame is drawn only once the area beneath it has been saved.
  if (popup_save_area(kPopupLeft, kTop, kPopupRight, kBottom)) popup_draw_frame(kPopupLeft, kTop, kPopupRight, kBottom);
  const int32_t lines[5] = {m1, m2, m3, m4, m5};
  // The rows start at y 24, 48, 72, 96 and 120, all between the frame's top 9 and bottom 153.
  for (int i = 0; i < 5; ++i) msg_print_xy(0, 24 * (i + 1), lines[i], 0, 0, kTextX);
  uint32_t code = 0;
  // Keeps the popup up until a key arrives.
  key_read(&code, 0, nullptr);
  popup_close();
}
