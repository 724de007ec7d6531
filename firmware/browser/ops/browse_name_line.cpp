// The 8-character name line of the browser's screens, at text row 2
// between brackets.
#include <cstring>

#include "firmware/browser/ops/browse_ops.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/print/text_print.h"

namespace {
constexpr int kLineColumn = 2, kLineY = 48;  // text row 2
char g_line[kBrowseNameChars + 2];  // static: the line waits for keys
}  // namespace

BrowseNameKeyHook g_browse_name_key_hook = nullptr;

bool browse_name_char_ok(uint32_t c, int mode) {
  if (c >= '0' && c <= '9') return true;
  if (c >= 'A' && c <= 'Z') return true;
  if (mode == 12) return c >= 'a' && c <= 'z';
  return c == '~' || c == '\'' || c == '{' || c == '}';
}

namespace {
int edit_line(char* name, int mode) {
  // The brackets around the eight places, and the screen's function keys
  // ("'" and "~", or A<>a in mode 12) under them.
  disp_print_xy(18 * (kLineColumn - 2), kLineY, "[        ]", 0, -1, 0x0000, 0xFFFF, 1);
  fkey_draw_bar();
  std::memset(g_line, 0, sizeof g_line);
  std::strncpy(g_line, name, kBrowseNameChars);  // ascii: browse_name_char_ok letters
  const int last = kLineColumn + kBrowseNameChars;
  int cursor = static_cast<int>(std::strlen(g_line));  // ascii: browse_name_char_ok letters
  int scroll = input_draw_line(0, g_line, 0, cursor, 0, kLineColumn, kLineY, last, 1, 2, 1);
  setup_set_shift_state(SHIFT_ALPHA_LOCK);
  for (;;) {
    uint32_t key = 0;
    uint32_t is_char = key_read(&key, 0, nullptr);
    if (is_char) {
      // A ninth character does not fit: input_put_char leaves the line.
      if (browse_name_char_ok(key, mode)) cursor = input_put_char(cursor, g_line, kBrowseNameChars, key);
    } else if (key == KEY_EXE) {
      if (g_line[0]) {
        std::strcpy(name, g_line);  // ascii: browse_name_char_ok letters
        return 0;
      }
      setup_set_shift_state(SHIFT_ALPHA_LOCK);
    } else if (key == KEY_EXIT) {
      return -2;
    } else if (key == KEY_QUIT) {
      return -1;
    } else if (key == kBrowseCaseKey && mode == 12) {
      // A<>a: upper- and lower-case ALPHA lock in turn.
      uint8_t s = setup_shift_state();
      setup_set_shift_state(s == SHIFT_ALPHA_LOWER_LOCK ? SHIFT_ALPHA_LOCK : SHIFT_ALPHA_LOWER_LOCK);
      continue;
    } else if (g_browse_name_key_hook && g_browse_name_key_hook(key)) {
      // the screen's own function key
    } else if (key == KEY_AC || key == KEY_LEFT || key == KEY_RIGHT || key == KEY_DEL) {
      input_cursor_keys(&cursor, key, &scroll, g_line, kBrowseNameChars + 1, kLineColumn, kLineY, 1, last - 1, 2, 1);
      if (key == KEY_AC) setup_set_shift_state(SHIFT_ALPHA_LOCK);
    }
    scroll = input_draw_line(0, g_line, scroll, cursor, 0, kLineColumn, kLineY, last, 1, 2, 1);
    uint8_t s = setup_shift_state();
    if (s != SHIFT_ALPHA_LOCK && s != SHIFT_ALPHA_LOWER_LOCK && s != SHIFT_SHIFT) setup_set_shift_state(SHIFT_ALPHA_LOCK);
  }
}
}  // namespace

int browse_name_line(char* name, int mode) {
  // A line opened while another waits for a key (the test menu's chooser
  // searching over a name being typed) gives the waiting one its text back.
  char waiting[sizeof g_line];
  std::memcpy(waiting, g_line, sizeof g_line);
  const int result = edit_line(name, mode);
  std::memcpy(g_line, waiting, sizeof g_line);
  return result;
}
