// A setup item drawn on its row: a message from the row's start, or a
// text, a text with a picture or a text in a band at the text cursor, which
// every drawn item moves on.
#include <cstdio>

#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/statapp/pplot_setup/pplot_setup.h"

namespace {
constexpr int kRight = 18 * 21 - 1;  // messages clipped to 21 columns
constexpr int kRowHeight = 24;
constexpr int kBlackIndex = 0, kBandIndex = 5;
constexpr uint16_t kBlack = 0x0000, kWhite = 0xFFFF;

int g_cursor_x = 0;

int draw_message(int32_t message, int y) {
  MsgText m{};
  if (!msg_get(message, &m)) return 0;
  return msg_draw_text_clipped(0, y, kRight, &m, 0, kBlackIndex, -1);
}

int draw_text(const char* text, int x, int y) { return disp_print_xy(x, y, text, 0, -1, kBlack, kWhite, 1); }
}  // namespace

void pplot_draw_setup_item(int row, const PictSetupItem& item) {
  const int y = row * kRowHeight;
  switch (item.kind) {
    case PSI_MESSAGE:
      g_cursor_x = draw_message(item.message, y);
      break;
    case PSI_TEXT:
      g_cursor_x = draw_text(item.text, g_cursor_x, y);
      break;
    case PSI_MESSAGE_TEXT:
      g_cursor_x = draw_text(item.text, draw_message(item.message, y), y);
      break;
    case PSI_PICTURE:
      g_cursor_x = draw_text(item.text, g_cursor_x, y);
      if (item.picture) {
        disp_blit_bits_area(item.picture, g_cursor_x, y + (kRowHeight - item.height) / 2, item.width, item.height);
        g_cursor_x += item.width;
      }
      break;
    case PSI_BAND: {
      MsgText text{item.code_page, {}};
      std::snprintf(text.text, sizeof text.text, "%s", item.text);  // bytes: a table's text in its code page
      g_cursor_x = msg_draw_text_clipped(g_cursor_x, y, kRight, &text, 0, kBlackIndex, kBandIndex);
      break;
    }
    default:
      break;
  }
}
