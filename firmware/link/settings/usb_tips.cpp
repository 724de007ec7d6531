// The tips screen shown while the calculator is connected by USB.
#include <cstdint>

#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/link/settings/link_settings.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_state.h"
#include "registry/message_ids.h"

namespace {
constexpr uint32_t kTitle = 1783;
constexpr uint32_t kTitleWords[3] = {1, kTitle, 0x700};
constexpr uint32_t kStatusState = 0x103;
constexpr int kRight = 377, kTransparent = 0x20;
constexpr int kBlack = 0, kBlue = 1, kYellow = 6, kWhiteIndex = 7;
constexpr char kBullet[] = "\xE5\xED";
// Both fields are message numbers: the blue heading of a tip and the black line under it.
struct Tip {
  int32_t title, text;
};
constexpr Tip kTips[] = {{MSG_USB_TIP_MAINMEMORY_UPDATE, MSG_USB_TIP_SAVE_FILE_TO_MAINMEM},
                         {MSG_USB_TIP_ADD_IN_INSTALL, MSG_USB_TIP_SAVE_FILE_TO_ROOT},
                         {MSG_USB_TIP_TEXT_PROGRAM_IMPORT, MSG_USB_TIP_SAVE_FILE_TO_MAINMEM_2051}};
}  // namespace

// Draws once and returns without reading a key, so the caller decides how long the screen stays
// up.
void usb_tips_screen() {
  uint32_t words[3] = {kTitleWords[0], kTitleWords[1], kTitleWords[2]};
  disp_status_title(2, "", words);
  uint8_t seven = kWhiteIndex;
  disp_status_state(3, kStatusState, &seven, &seven);
  // Title and state are set before the bar is marked and redrawn, so the redraw comes with both in
  // place.
  sbar_mark_dirty();
  sbar_redraw();
  MsgText heading;
  if (msg_get(MSG_HEADING, &heading)) msg_draw_text_clipped(0, 0, kRight, &heading, kTransparent, kBlack, -1);
  // Counts rows of 24 pixels, two for each tip. The first has its title at y 25 and text at y 49;
  // with k at 3 the second has them at 73 and 97.
  int k = 1;
  for (const Tip& t : kTips) {
    disp_print_xy_colour(0, 24 * k, kBullet, kYellow, 0);
    msg_print_medium(25, t.title, 24 * k + 1, kBlue, kWhiteIndex);
    msg_print_medium(37, t.text, 24 * k + 25, kBlack, kWhiteIndex);
    k += 2;
  }
}
