// The `--- TEST ---` menu: thirteen lines in an eight-line window and the
// screens behind its keys.
#include <cstring>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "firmware/testmenu/fonts/font_tests.h"
#include "firmware/testmenu/messages/message_tests.h"
#include "host/core/calc_ram.h"

namespace {
constexpr int kLineCount = 13;
constexpr int kWindowRows = 8;
// The window stops at 4, with "[A]:Color Set" at its foot: the closing empty
// line never scrolls in.
constexpr int kLastTop = 4;
constexpr int kLastColumn = 21;

const char* const kLines[kLineCount] = {
    "--- TEST ---",
    "[1]:Character Code",
    "[2]:Mini Chara Code",
    "[3]:MiniMini Chara ",
    "[4]:Message Data",
    "[5]:SETUP",
    "[6]:Popup Test",
    "[7]:Font Comparison",
    "[8]:GB Code",
    "[9]:SJIS Code",
    "[0]:Function Menu",
    "[A]:Color Set",
    "",
};

void draw(int top) {
  for (int row = 0; row < kWindowRows; ++row) {
    disp_set_cursor(0, row);
    disp_print_field(kLines[top + row], 0, kLastColumn);
  }
}

void run_key(uint32_t ch) {
  int32_t changed = 0;
  switch (ch) {
    case '1':
      test_character_code();
      break;
    case '2':
      test_mini_chara_code();
      break;
    case '3':
      test_minimini_chara();
      break;
    case '4':
      test_message_menu();
      break;
    case '5':
      app_setup_screen("All", &changed);
      break;
    case '7':
      test_font_comparison();
      break;
    case '8':
      test_codepage_chars(936);
      break;
    case '9':
      test_codepage_chars(932);
      break;
    case '0':
      test_function_menu();
      break;
    case 'A':
      test_color_set();
      break;
    default:
      break;  // '6' has no screen
  }
}
}  // namespace

void test_font_lang_menu() {
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  int top = 0;
  for (;;) {
    draw(top);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      run_key(code);
    } else if (code == KEY_UP) {
      if (top > 0) --top;
    } else if (code == KEY_DOWN) {
      if (top < kLastTop) ++top;
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      return;
    } else if (code == KEY_REDRAW) {
      // A shared screen that kept nothing of this one (opened over system
      // code) asks for it again: the lines leave the right-hand columns
      // uncovered, so the area is cleared first, as the menu first showed.
      disp_clear_rect(0, 0, kScreenWidth - 1, kWorkHeight - 1);
    }
  }
}
