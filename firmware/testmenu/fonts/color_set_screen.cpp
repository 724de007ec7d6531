// Color Set: the function-key bar colour, the forced pen colour and the
// inversion of the painted screen. The choices stay after the screen.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "firmware/testmenu/fonts/font_tests.h"
#include "host/core/host_screen.h"

namespace {
constexpr uint8_t kCancelled = 255;
constexpr int kReadColour = 1, kWriteColour = 2;

const char* const kLines[4] = {"=== COLOR Select ===", "1:Function Menu", "2:Frame", "3:Color Reverse"};

// The colour list from `start`; the chosen code, or 255.
uint8_t choose(uint8_t start) {
  uint8_t colour = start;
  popup_colour_select(0, &colour, 0, 0, 1);
  return colour;
}
}  // namespace

void test_color_set() {
  disp_clear_work_area(7);
  for (int row = 0; row < 4; ++row) {
    disp_set_cursor(0, row);
    disp_print_line(kLines[row]);
  }
  for (;;) {
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (!is_char) {
      if (code == KEY_EXIT || code == KEY_QUIT) return;
      continue;
    }
    if (code == '1') {
      const uint8_t c = choose(fkey_icon_colour(kReadColour, 0));
      if (c != kCancelled) fkey_icon_colour(kWriteColour, c);
    } else if (code == '2') {
      const uint8_t c = choose(colour_code(disp_frame_colour));
      if (c != kCancelled) {
        disp_forced_pen_colour = c;
        disp_set_pen_colour(c);
      }
    } else if (code == '3') {
      g_colour_reverse.store(g_colour_reverse.load() ? 0 : 1);
    }
  }
}
