// Font Comparison: a typed text shown in the large and medium fonts with its
// widths in the medium and small fonts. Opening it closes the test-mode gate.
#include <cstdio>
#include <cstring>

#include "firmware/catalog/catalog.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "firmware/testmenu/entry/test_menu.h"
#include "firmware/testmenu/fonts/font_tests.h"
#include "host/core/calc_ram.h"
#include "registry/label_ids.h"

namespace {
// Runs a one-line text editor and shows the same string in several fonts. Edit holds the text,
// cursor and scroll offset for the whole visit; each pass of the loop redraws the input line,
// waits for one key and lets it change that state. The samples and widths do not follow the
// typing: they are refreshed by EXE or after the character selector closes. The screen takes over
// video memory and the function keys, and resets both when it leaves.
constexpr int kGateFunction = 13;
constexpr uint32_t kCaseKey = 5, kCharSelectKey = 6;  // control codes of F5 and F6
constexpr int kTextBytes = 12;
constexpr int kLineY = 48, kFirstColumn = 1, kLastColumn = 21;
constexpr int kLargeX = 18, kMediumX = 228, kHighlightColumns = 12;
constexpr int kMediumWidthX = 18, kSmallWidthX = 90, kWidthY = 144;

// The function keys keep a pointer to their menu: it lives as long as the program.
const FkeyMenu kMenu = {{{}, {}, {}, {}, {LABEL_CASE_SWAP, 2, kCaseKey}, {LABEL_CHAR, 2, kCharSelectKey}}};

struct Edit {
  char text[kTextBytes + 2] = {};
  int cursor = 0, scroll = 0;
};

void draw_frame() {
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  fkey_reset_all();
  fkey_set_menu(0, &kMenu);
  fkey_draw_bar();
  disp_set_cursor(0, 0);
  disp_print_line(" < Font Comparison >  ");
  disp_set_cursor(0, 2);
  disp_print_line(" Input:");
}

void draw_line(Edit* e) {
  // The scroll offset that comes back is kept, so the next redraw and cursor move start from the
  // same view of the text.
  e->scroll = input_draw_line(0, e->text, e->scroll, e->cursor, e->cursor, kFirstColumn, kLineY, kLastColumn, 0, 0, 0);
}

void show_text(const Edit& e) {
  disp_print_list_line(0, 0, e.text, kLargeX, 96, 0, kLastColumn);
  disp_print_list_line(0, 0, e.text, kLargeX, 120, 1, kHighlightColumns);
  font_print_medium_at(0, kMediumX, 102, e.text, 0, 7, 0, 0, 0, nullptr);
  font_print_medium_at(0, kMediumX, 126, e.text, 0, 7, 0, 0, 0, nullptr);
  char width[12];
  // Twelve bytes hold the longest 32-bit int, 11 characters with its sign, and the terminator.
  std::snprintf(width, sizeof width, "%d", font_width_medium(e.text));
  disp_print_xy(kMediumWidthX, kWidthY, width, 0, -1, palette_colour(0), kWhite, 1);
  std::snprintf(width, sizeof width, "%d", font_width_small(e.text, 0));
  disp_print_xy(kSmallWidthX, kWidthY, width, 0, -1, palette_colour(0), kWhite, 1);
}

// ALPHA and lower-case ALPHA trade places, locked or not.
void switch_case() {
  // Each case keeps its lock, for example SHIFT_ALPHA_LOCK becomes SHIFT_ALPHA_LOWER_LOCK; other
  // states stay as they are.
  switch (setup_shift_state()) {
    case SHIFT_ALPHA:
      var_set_setup_byte20(SHIFT_ALPHA_LOWER);
      break;
    case SHIFT_ALPHA_LOWER:
      var_set_setup_byte20(SHIFT_ALPHA);
      break;
    case SHIFT_ALPHA_LOCK:
      var_set_setup_byte20(SHIFT_ALPHA_LOWER_LOCK);
      break;
    case SHIFT_ALPHA_LOWER_LOCK:
      var_set_setup_byte20(SHIFT_ALPHA_LOCK);
      break;
    default:
      break;
  }
  disp_cursor_from_shift();
}

bool cursor_key(uint32_t code) {
  return code == KEY_AC || code == KEY_LEFT || code == KEY_RIGHT || code == KEY_UP || code == KEY_DOWN ||
         code == KEY_DEL;
}
}  // namespace

void test_font_comparison() {
  // The gate's flag bit goes with every other flag of the function.
  graph_func_change_flags(kGateFunction, 0, 0xFF);
  draw_frame();
  Edit e;
  for (;;) {
    draw_line(&e);
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    // Characters are sorted out first, so one whose value is 5 or 6 is not taken for F5 or F6.
    if (is_char) {
      if (code != 13 && code != 14) e.cursor = input_put_char(e.cursor, e.text, kTextBytes, code);
    } else if (code == kCaseKey) {
      switch_case();
    } else if (code == kCharSelectKey) {
      // A zero from the selector inserts nothing, yet the frame and samples are redrawn either
      // way.
      if (const uint32_t ch = catalog_char_select(1)) e.cursor = input_put_char(e.cursor, e.text, kTextBytes, ch);
      draw_frame();
      show_text(e);
    } else if (code == KEY_EXE) {
      // Old samples are wiped before drawing, or a shorter text would leave the tail of a longer
      // one. The bands start at 96, 120 and 144 and span 24 rows each, so they meet without a gap.
      disp_clear_rect(0, 96, 377, 96 + 23);
      disp_clear_rect(0, 120, 377, 120 + 23);
      disp_clear_rect(0, kWidthY, 377, kWidthY + 23);
      show_text(e);
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      break;
    } else if (cursor_key(code)) {
      input_cursor_keys(&e.cursor, code, &e.scroll, e.text, kTextBytes + 1, 0, kLineY, 0, kLastColumn, 0, 0);
    }
  }
  disp_cursor_off();
  // The calling menu redraws only its own text lines, so leftovers of this screen have to go here.
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  fkey_reset_all();
}
