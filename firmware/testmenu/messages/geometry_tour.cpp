// The Geometry tour ("[3]:Real Type GEO"): Geometry's own messages in its
// message boxes, popups and the version notice.
#include "firmware/dialogs/popup/popup.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/messages/message_tests.h"
#include "registry/message_ids.h"

namespace {
constexpr uint32_t kGeo = 1, kFirmware = 0;
constexpr int kBandColour = 1;

void wait_key() {
  uint32_t code = 0;
  key_read(&code, 0, nullptr);
}

bool open_popup(int size) {
  const PopupSize& s = kPopupSizes[size];
  if (!popup_save_area(kPopupLeft, s.top, kPopupRight, s.bottom)) return false;
  popup_draw_frame(kPopupLeft, s.top, kPopupRight, s.bottom);
  return true;
}

void print_geo_popup(int size, int row, int32_t n) {
  MsgText text;
  geo_msg_text(n, &text);
  MsgCodePageFont font(text.code_page);
  popup_print_at(size, text.text, 1, row, 0, 0, 7);
}

void box(const GeoMsgLine* lines, int count) {
  disp_clear_work_area(7);
  geo_msg_box(lines, count, 0);
}

// The file-name question: message 5, Geometry's 223-225 and an empty name
// frame with the cursor in it.
void name_popup() {
  disp_clear_work_area(7);
  open_popup(5);
  msg_print_popup(5, 1, 1, MSG_STORE_IN);
  for (int i = 0; i < 3; ++i) print_geo_popup(5, 2 + i, 223 + i);
  const int end = disp_print_xy(36, 120, "[        ]", 0, -1, palette_colour(0), kWhite, 1);
  disp_clear_rect(end, 120, 341, 120 + 23);
  disp_set_cursor(3, 5);
  wait_key();
  popup_close();
}

void memory_popup() {
  disp_clear_work_area(7);
  open_popup(4);
  const int32_t lines[4] = {5, 19, 20, 1116};
  for (int i = 0; i < 4; ++i) msg_print_popup(4, 1, 1 + i, lines[i]);
  wait_key();
  popup_close();
}

void key_help_popup() {
  disp_clear_work_area(7);
  open_popup(6);
  for (int i = 0; i < 5; ++i) print_geo_popup(6, 1 + i, 329 + i);
  msg_print_popup(6, 1, 6, MSG_PRESS_EXIT);
  wait_key();
  popup_close();
}

// The operating-system notice under the band of message 1687.
void version_notice() {
  disp_clear_work_area(7);
  MsgText title;
  msg_get(MSG_GEOMETRY, &title);
  msg_draw_text_clipped(0, 0, 383, &title, 0, 7, kBandColour);
  for (int i = 0; i < 5; ++i) {
    MsgText text;
    geo_msg_text(374 + i, &text);
    msg_draw_text_xy(&text, 0, 48 + 24 * i);
  }
  wait_key();
  disp_clear_work_area(7);
}
}  // namespace

void test_geometry_tour() {
  static constexpr GeoMsgLine kTracePoints[] = {{kGeo, 267}, {kGeo, 268}, {kGeo, 269}, {kFirmware, 2}};
  static constexpr GeoMsgLine kWorkMemory[] = {{kGeo, 255}, {kGeo, 256}, {kGeo, 257},
                                               {kGeo, 258}, {kGeo, 259}, {kGeo, 260}};
  static constexpr GeoMsgLine kObjects[] = {{kGeo, 276}, {kGeo, 277}, {kGeo, 278}, {kFirmware, 2}};
  static constexpr GeoMsgLine kCleared[] = {{kGeo, 281}, {kGeo, 282}, {kGeo, 283}, {kGeo, 284}, {kGeo, 285}};
  box(kTracePoints, 4);
  name_popup();
  memory_popup();
  box(kWorkMemory, 6);
  box(kObjects, 4);
  box(kCleared, 5);
  key_help_popup();
  version_notice();
}
