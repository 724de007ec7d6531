// The connection settings and their rows: a row of a setting's name shows
// its value after a colon at the right.
#include <cstdint>

#include "firmware/link/settings/link_settings.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "registry/message_ids.h"

uint8_t g_link_cable_type = LINK_CABLE_USB;
uint8_t g_link_wakeup = LINK_WAKEUP_ON;
uint8_t g_link_capture_mode = LINK_CAPTURE_MEMORY;

namespace {
constexpr int kRight = 377, kColonX = 235, kValueX = 253;
constexpr int kTransparent = 0x20, kBlack = 0;
constexpr uint16_t kBlackRgb = 0x0000, kWhiteRgb = 0xFFFF;

// The value message of a setting's row, 0 for another row.
int32_t value_message(int32_t row) {
  switch (row) {
    case kLinkRowCable:
      return g_link_cable_type == LINK_CABLE_USB ? MSG_LINK_USB : MSG_LINK_3PIN;
    case kLinkRowWakeup:
      return g_link_wakeup == LINK_WAKEUP_ON ? MSG_ON : MSG_SETUP_OFF;
    case kLinkRowCapture:
      return g_link_capture_mode == LINK_CAPTURE_BITMAP ? MSG_LINK_BITMAP : MSG_CAPTURE_MODES + 3;
    default:
      return 0;
  }
}

void draw_value(int32_t message, int y) {
  const int end = disp_print_xy(kColonX, y, ":        ", 0, -1, kBlackRgb, kWhiteRgb, 1);
  if (end < kRight) disp_clear_rect(end, y, kRight, y + 23);
  MsgText text;
  if (msg_get(message, &text)) msg_draw_text_clipped(kValueX, y, kRight, &text, 0, kBlack, -1);
  font_clear_fetchers();
}
}  // namespace

void link_settings_rows(const int32_t* rows, int transparent) {
  const int mode = transparent ? kTransparent : 0;
  for (int r = 1; r <= kLinkRows; ++r) {
    // The list ends at its first 0: the rows below stay as they are.
    const int32_t m = rows[r - 1];
    if (m == 0) break;
    const int y = 24 * (r - 1);
    disp_set_cursor(0, r - 1);
    if (r <= 2) {
      MsgText text;
      if (msg_get(m, &text)) msg_draw_text_clipped(0, y, kRight, &text, mode, kBlack, -1);
    } else {
      msg_print_xy(0, y, m, mode, kBlack, 0);
    }
    if (const int32_t value = value_message(m)) draw_value(value, y);
  }
}
