// The status bar as the font screens take it over: off with its rows white
// and the function keys reset to an empty menu 0, and back on afterwards.
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/fonts/font_tests.h"

namespace {
void clear_status_rows() {
  const FillRectDesc rows{0, 0, kScreenWidth - 1, kWorkTop - 1, 1};
  disp_fill_rect(&rows, FILL_VIDEO, kWhite);
}
}  // namespace

void test_fkeys_empty() {
  // The function keys keep a pointer to their menu: it lives as long as the program.
  static const FkeyMenu kEmpty{};
  fkey_reset_all();
  fkey_set_menu(0, &kEmpty);
}

void test_status_bar_off() {
  g_sbar_enable = 0;
  clear_status_rows();
  test_fkeys_empty();
}

void test_status_bar_on() {
  clear_status_rows();
  g_sbar_enable = 1;
}
