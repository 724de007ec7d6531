// The Tabulon screen ("[4]:Real Type PHY"): the add-in's name over its band
// and its messages 6-10.
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/tabulon_msg.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/messages/message_tests.h"
#include "registry/tabulon_message_ids.h"

namespace {
constexpr int kRight = 377;
constexpr int kBandColour = 1;
}  // namespace

void test_tabulon_screen() {
  disp_clear_work_area(7);
  // One record serves all the messages, so each text has to be drawn before the next fetch
  // replaces it.
  MsgText text;
  tabulon_msg_get(TAB_MSG_ADDIN_NAME, &text);
  msg_draw_text_clipped(0, 0, kRight, &text, 0, 7, kBandColour);
  // The offset counts from the first notice line, which lands at y 48, with each next one 24
  // lower, clear of the name at y 0.
  for (int32_t n = TAB_MSG_NOTICE_LINES; n <= TAB_MSG_NOTICE_LINES_LAST; ++n) {
    tabulon_msg_get(n, &text);
    msg_draw_text_xy(&text, 0, 48 + 24 * (n - TAB_MSG_NOTICE_LINES));
  }
  uint32_t code = 0;
  key_read(&code, 0, nullptr);
  disp_clear_work_area(7);
}
