// The `--- Message TEST ---` menu, the `--- MessageCheck ---` menu and the
// language list of the last-message runs: lines of text keyed by digits.
#include <cstring>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/testmenu/lastmsg/last_messages.h"
#include "firmware/testmenu/messages/message_tests.h"
#include "host/core/calc_ram.h"

namespace {
constexpr int kLastColumn = 21;

void clear_screen() { std::memset(g_video_memory, 0xFF, kVideoMemorySize); }

void draw_lines(const char* const* lines, int count) {
  for (int row = 0; row < count; ++row) {
    disp_set_cursor(0, row);
    disp_print_field(lines[row], 0, kLastColumn);
  }
}

// Draws the lines before every key; hands character keys to `run`. Returns
// on EXIT or QUIT.
void menu_loop(const char* const* lines, int count, void (*run)(uint32_t ch)) {
  for (;;) {
    draw_lines(lines, count);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr))
      run(code);
    else if (code == KEY_EXIT || code == KEY_QUIT)
      return;
  }
}

const char* const kMessageLines[7] = {
    "--- Message TEST ---", "[1]:Old Type",     "[2]:Real Type", "[3]:Real Type GEO",
    "[4]:Real Type PHY",    "[5]:Last Message", "[6]:EXAM MODE",
};

void run_message_key(uint32_t ch) {
  switch (ch) {
    case '1':
      test_old_type();
      break;
    case '2':
      test_message_check_menu();
      break;
    case '3':
      test_geometry_tour();
      break;
    case '4':
      test_tabulon_screen();
      break;
    case '5':
      test_last_message_menu();
      break;
    default:
      break;  // '6' does nothing
  }
}

const char* const kCheckLines[8] = {"--- MessageCheck ---", "[1]:Error", "[2]:Python", "", "", "", "", ""};

void run_check_key(uint32_t ch) {
  if (ch == '1') {
    test_error_tour();
  } else if (ch == '2') {
    clear_screen();
    for (int id : kPythonScreenIds) {
      clear_screen();
      msgtest_python_screens(id, 0);
    }
  }
}

const char* const kLastLines[8] = {"--- Last Message ---", "[1]:English",   "[2]:Espanol", "[3]:Deutsch",
                                   "[4]:Francais",         "[5]:Portugues", "[6]:Chinese", "[7]:Pycknn"};
// Keys 1-7: English, Spanish, German, French, Portuguese, Chinese, Russian.
constexpr int kLastLanguages[7] = {0, 1, 2, 3, 4, 5, 7};

void run_last_key(uint32_t ch) {
  if (ch < '1' || ch > '7') return;
  const int language = kLastLanguages[ch - '1'];
  msg_set_language(language);  // stays current after the run
  test_last_messages(language);
}
}  // namespace

void test_message_menu() {
  clear_screen();
  menu_loop(kMessageLines, 7, run_message_key);
}

void test_message_check_menu() {
  clear_screen();
  menu_loop(kCheckLines, 8, run_check_key);
}

void test_last_message_menu() {
  clear_screen();
  menu_loop(kLastLines, 8, run_last_key);
}
