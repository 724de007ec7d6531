// The Dyna speed screen: the four speeds, each followed by its symbol in a
// column after the widest of them.
#include <algorithm>
#include <cstdint>

#include "firmware/graph/screens/graph_screens.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "registry/message_ids.h"

namespace {
constexpr int kRight = 377, kLarge = 0x100;
constexpr uint16_t kBlack = 0x0000, kWhiteRgb = 0xFFFF;
struct Speed {
  int32_t message;
  const char* symbol;
};
// Stop&Go, Slow, Normal, Fast.
constexpr Speed kSpeeds[] = {
    {MSG_DYNA_F1_STOP_AND_GO, "\xE6\xD7\xE6\x9F"},
    {MSG_DYNA_F2_SLOW, " >"},
    {MSG_DYNA_F3_NORMAL, " \xE6\x9F"},
    {MSG_DYNA_F4_FAST, " \xE5\xA4"},
};
constexpr int kFirstY = 48, kRowHeight = 24, kGap = 8;
// The row under the speeds.
constexpr int kClearTop = 144, kClearBottom = 167;
}  // namespace

void dyna_speed_screen() {
  int widest = 0;
  for (const Speed& s : kSpeeds) widest = std::max(widest, msg_text_width(s.message, kLarge));
  const int x = widest + kGap;
  int y = kFirstY;
  for (const Speed& s : kSpeeds) {
    MsgText text;
    if (msg_get(s.message, &text)) msg_draw_text_clipped(0, y, kRight, &text, 0, 0, -1);
    disp_print_xy(x, y, s.symbol, 0, kRight, kBlack, kWhiteRgb, 1);
    y += kRowHeight;
  }
  disp_clear_rect(0, kClearTop, 383, kClearBottom);
}
