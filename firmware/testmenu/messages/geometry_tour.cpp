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
#include "registry/geometry_message_ids.h"
#include "registry/message_ids.h"

namespace {
// Shows a fixed series of Geometry message boxes, popups and a version notice, one after the
// other. Texts come from two sets with separate numbering: Geometry's go through geo_msg_text and
// the firmware's through the msg_ calls, and box tags its lines with kGeo or kFirmware to tell
// them apart. The popup functions clear the work area, open a frame, print their rows, wait for a
// key and close the popup.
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
  // Selects the font for the code page that came with this text, and has to stay alive until the
  // print below is done.
  MsgCodePageFont font(text.code_page);
  popup_print_at(size, text.text, 1, row, 0, 0, 7);
}

// Geometry's box of its lines first..last, with the firmware's "Press:[EXIT]"
// below them when press_exit.
void box(int32_t first, int32_t last, bool press_exit) {
  // The caller must keep the range small enough: last - first + 1 lines, plus one with press_exit,
  // have to fit. The first box of the tour uses 3 + 1 = 4.
  GeoMsgLine lines[kGeoMsgBoxMaxLines];
  int count = 0;
  for (int32_t n = first; n <= last; ++n) lines[count++] = {kGeo, n};
  if (press_exit) lines[count++] = {kFirmware, MSG_PRESS_EXIT};
  disp_clear_work_area(7);
  geo_msg_box(lines, count, 0);
}

// The file-name question: "Store In", Geometry's spreadsheet-name lines and
// an empty name frame with the cursor in it.
void name_popup() {
  disp_clear_work_area(7);
  open_popup(5);
  msg_print_popup(5, 1, 1, MSG_STORE_IN);
  // The first of these lines goes to row 2, since "Store In" occupies row 1.
  for (int32_t n = GEO_MSG_SHEET_NAME_LINES; n <= GEO_MSG_SHEET_NAME_LINES_LAST; ++n)
    print_geo_popup(5, 2 + n - GEO_MSG_SHEET_NAME_LINES, n);
  const int end = disp_print_xy(36, 120, "[        ]", 0, -1, palette_colour(0), kWhite, 1);
  // Clears from where the printed frame ended to x 341, over the 24 pixel rows 120 to 143 of that
  // text line.
  disp_clear_rect(end, 120, 341, 120 + 23);
  disp_set_cursor(3, 5);
  wait_key();
  popup_close();
}

void memory_popup() {
  disp_clear_work_area(7);
  open_popup(4);
  // Position in the array is the popup row, counted from 1, so the blank message keeps row 3 free.
  const int32_t lines[4] = {MSG_STORE_IN, MSG_PICTURE_MEMORY, MSG_BLANK_20, MSG_PICT_1_20};
  for (int i = 0; i < 4; ++i) msg_print_popup(4, 1, 1 + i, lines[i]);
  wait_key();
  popup_close();
}

void key_help_popup() {
  disp_clear_work_area(7);
  open_popup(6);
  for (int32_t n = GEO_MSG_KEY_HELP_LINES; n <= GEO_MSG_KEY_HELP_LINES_LAST; ++n)
    print_geo_popup(6, 1 + n - GEO_MSG_KEY_HELP_LINES, n);
  // Row 6 is fixed for the prompt, which leaves rows 1 to 5 for the key-help lines.
  msg_print_popup(6, 1, 6, MSG_PRESS_EXIT);
  wait_key();
  popup_close();
}

// The operating-system notice under the band of the "Geometry" title.
void version_notice() {
  disp_clear_work_area(7);
  MsgText title;
  msg_get(MSG_GEOMETRY, &title);
  msg_draw_text_clipped(0, 0, 383, &title, 0, 7, kBandColour);
  for (int32_t n = GEO_MSG_OS_VERSION_LINES; n <= GEO_MSG_OS_VERSION_LINES_LAST; ++n) {
    MsgText text;
    geo_msg_text(n, &text);
    // The first line stands at y 48, below the title, and the next ones follow every 24 pixels:
    // 72, 96 and so on.
    msg_draw_text_xy(&text, 0, 48 + 24 * (n - GEO_MSG_OS_VERSION_LINES));
  }
  wait_key();
  disp_clear_work_area(7);
}
}  // namespace

void test_geometry_tour() {
  box(GEO_MSG_TOO_MANY_TRACES, GEO_MSG_TOO_MANY_TRACES + 2, true);
  name_popup();
  memory_popup();
  box(GEO_MSG_LOW_MEMORY_BOX, GEO_MSG_LOW_MEMORY_BOX_LAST, false);
  box(GEO_MSG_TOO_MANY_OBJECTS_BOX, GEO_MSG_TOO_MANY_OBJECTS_BOX_LAST, true);
  box(GEO_MSG_MEMORY_CLEARED_BOX, GEO_MSG_MEMORY_CLEARED_BOX_LAST, false);
  key_help_popup();
  version_notice();
}
