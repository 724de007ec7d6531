// SEARCH: the first entry whose short name matches the typed text followed
// by "*.*" gets the cursor.
#include <cstring>

#include "firmware/browser/ops/browse_ops.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/video_memory.h"
#include "registry/message_ids.h"

namespace {
constexpr int kSearchImage = 9;

int search_screen() {
  disp_clear_work_area(7);
  pict_draw_builtin(kSearchImage);
  msg_print_cell(1, 1, MSG_SEARCH);
  // On this call's frame: the test menu's chooser may search inside its wait.
  char text[kBrowseNameChars + 1] = {};
  for (;;) {
    int r = browse_name_line(text, g_browse.mode);
    if (r == -1) return BROWSE_OP_CANCEL;  // QUIT: back to the starting folder
    if (r == -2) return BROWSE_OP_LIST_AGAIN;
    int at = browse_search_match(text);
    if (at >= 0) {
      browse_place_cursor(at);
      return BROWSE_OP_DONE;
    }
    // The text stays under the box.
    popup_message_lines(MSG_ERR_NOT_FOUND, MSG_ERR_NOT_FOUND + 1, MSG_ERR_NOT_FOUND + 2, MSG_PRESS_EXIT);
  }
}
}  // namespace

int browse_search_match(const char* text) {
  StorageUnit pattern[kBrowseNameChars + 8] = {};
  int n = static_cast<int>(strnlen(text, kBrowseNameChars));  // ascii: browse_name_char_ok letters
  for (int i = 0; i < n; ++i) pattern[i] = static_cast<uint8_t>(text[i]);
  pattern[n] = '*';
  pattern[n + 1] = '.';
  pattern[n + 2] = '*';
  for (int i = 0; i < g_browse.list.count; ++i) {
    StorageUnit name[16] = {};
    fls_narrow_to_wide(g_browse.list.entries[i].short_name, name, 13);
    if (fls_wmatch(pattern, name)) return i;
  }
  return -1;
}

int browse_op_search() {
  BrowseScreenKeys keys;  // its menu is installed while the screen waits
  browse_screen_begin(&keys);
  int r = search_screen();
  browse_screen_end(&keys);
  return r;
}
