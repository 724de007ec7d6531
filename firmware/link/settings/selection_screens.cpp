// The three selection screens of the connection settings: a background
// picture, the screen's rows, and F1 or F2 on function-key menu 11
// choosing the value.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/link/settings/link_art.h"
#include "firmware/link/settings/link_settings.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/video_memory.h"
#include "registry/label_ids.h"

namespace {
constexpr int32_t kMenuId = 11;
constexpr uint32_t kKeyF2 = KEY_F1 + 1;
constexpr int kTransparent = 0x20, kBlue = 1, kBlack = 0, kWhiteIndex = 7;

// For screens without plain_rows the list goes to link_settings_rows, which stops at the first 0;
// the unused places must therefore be 0.
struct SelectionScreen {
  const PictImage* background;
  int32_t rows[kLinkRows];
  bool plain_rows;  // the capture screen draws its four messages itself
  int16_t label_f1, label_f2;
  uint8_t* setting;
  uint8_t f1_value, f2_value;
};

void draw_rows(const SelectionScreen& s) {
  if (!s.plain_rows) return link_settings_rows(s.rows, 1);
  // Takes exactly four messages, without looking for a 0, at y 0, 24, 48 and 72; the first two are
  // blue, the others black.
  for (int k = 0; k < 4; ++k) msg_print_xy(0, 24 * k, s.rows[k], kTransparent, k < 2 ? kBlue : kBlack, 0);
}

// Both ways out of the key loop lead to fkey_close_level, which balances the level opened here.
// The setting is written only for F1 or F2.
void run(const SelectionScreen& s) {
  FkeyMenu menu = {};
  menu.entry[0] = {s.label_f1, FKEY_CTRL, KEY_F1};
  menu.entry[1] = {s.label_f2, FKEY_CTRL, kKeyF2};
  fkey_set_menu(kMenuId, &menu);
  fkey_open_level(kMenuId);
  // A background that does not draw leaves the work area white.
  if (pict_draw_work_area(s.background) != 0) disp_clear_work_area(kWhiteIndex);
  draw_rows(s);
  for (;;) {
    fkey_draw_bar();
    uint32_t code = 0;
    // A nonzero result skips the key tests and goes round again, which also redraws the
    // function-key bar.
    if (key_read(&code, 0, nullptr) != 0) continue;
    if (code == KEY_F1 || code == kKeyF2) {
      *s.setting = code == KEY_F1 ? s.f1_value : s.f2_value;
      break;
    }
    if (code == KEY_EXIT || code == KEY_QUIT) break;
  }
  fkey_close_level();
}
}  // namespace

void link_cable_type_screen() {
  run({&kLinkCableBackground,
       {564, 565, 566, 567, 0, 0, 0},
       false,
       LABEL_USB,
       LABEL_3PIN,
       &g_link_cable_type,
       LINK_CABLE_USB,
       LINK_CABLE_3PIN});
}

void link_wakeup_screen() {
  // F1 stands for On here and stores 1, while F1 on the cable screen stores 0; the value pair must
  // keep the order of the labels.
  run({&kLinkWakeupBackground,
       {568, 569, 570, 571, 0, 0, 0},
       false,
       LABEL_ON,
       LABEL_OFF,
       &g_link_wakeup,
       LINK_WAKEUP_ON,
       LINK_WAKEUP_OFF});
}

void link_capture_mode_screen() {
  // Through the plain rows, 572 and 573 come out blue, 574 and 1870 black.
  run({&kLinkCaptureBackground,
       {572, 573, 574, 1870, 0, 0, 0},
       true,
       LABEL_MEMORY,
       LABEL_BITMAP,
       &g_link_capture_mode,
       LINK_CAPTURE_MEMORY,
       LINK_CAPTURE_BITMAP});
}
