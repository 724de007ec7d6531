// Drawing the browser: title and path, six rows with icons and marks, the
// cursor row in reverse, the scroll bar, the free space in the status line
// and the function keys of the moment.
#include <cstdio>
#include <strings.h>

#include "firmware/browser/browse_internal.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/scrollbar/scroll_bar.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "host/core/host_screen.h"
#include "registry/message_ids.h"

extern const uint16_t kBrowseIconFolder[18 * 24];
extern const uint16_t kBrowseIcons[8][18 * 24];

namespace {
constexpr int kCellWidth = 18, kLineWidth = 21 * kCellWidth;  // 21 cells of the large font
constexpr int kIconX = 18, kTextX = 36;
constexpr uint16_t kBlack = 0x0000, kWhiteRgb = 0xFFFF;
constexpr int kBlackIndex = 0;  // kBlack in the palette

int background_image(int mode) { return mode == 1 ? 2 : mode == 6 ? 15 : mode == 12 ? 26 : -1; }

// Row 0: the title and, after a blank, the current folder; a path too long
// loses its front and begins with dots. The line is one text of the
// title's code page, the path written in it as calculator characters.
void draw_title() {
  const uint32_t title = browse_save_mode() ? MSG_SAVE_TITLE : kBrowseModes[g_browse.mode].title;
  MsgText line{};
  if (title) msg_get(static_cast<int32_t>(title), &line);
  MsgCodePageFont font(line.code_page);
  // The backup title fills the whole line.
  if (g_browse.mode == 10 && !browse_save_mode())
    while (font_string_width(line.text, FONT_WORD_LARGE) < kLineWidth &&
           msg_text_length(line.text, line.code_page, kMsgTextMax) < kMsgTextMax)
      msg_text_append_calc(&line, " ");
  if (line.text[0]) msg_text_append_calc(&line, " ");
  const int used = font_string_width(line.text, FONT_WORD_LARGE);
  char path[kStoragePathLimit] = {};
  fls_wide_to_narrow(kStoragePathLimit, path, g_browse.path);
  path[kStoragePathLimit - 1] = 0;
  // Cells, not bytes: an accented letter is a two-byte character and one
  // cell of the large font, and the front is dropped in whole characters.
  const int room = used < kLineWidth ? (kLineWidth - used) / kCellWidth : 0;
  const int chars = str_char_count(path);
  if (chars <= room) {
    msg_text_append_calc(&line, path);
  } else if (room >= 2) {
    const char* tail = path;
    for (int skip = chars - (room - 2); skip > 0; --skip) tail = str_next_char(tail);
    msg_text_append_calc(&line, "..");
    msg_text_append_calc(&line, tail);
  }
  int mode = background_image(g_browse.mode) >= 0 ? DRAW_TRANSPARENT : 0;
  disp_print_xy(0, 0, line.text, mode, -1, kBlack, kWhiteRgb, 1);
}

void draw_icon(const uint16_t* icon, int y) {
  static uint8_t bytes[18 * 24 * 2];
  for (int i = 0; i < 18 * 24; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(icon[i] >> 8);
    bytes[2 * i + 1] = static_cast<uint8_t>(icon[i]);
  }
  BitmapDesc d{kIconX, y + kWorkTop, 0, 0, 18, 24, BITMAP_RGB565, bytes, 0, 7, kNoTransparency, 0, 1, 0};
  disp_blit_bitmap(&d, BLIT_VIDEO);
}

void draw_row(int row, uint16_t index) {
  int y = 24 * (row + 1);
  if (index == kBrowseNoRow) return;
  const BrowseEntry& e = g_browse.list.entries[index];
  int mode = background_image(g_browse.mode) >= 0 ? DRAW_TRANSPARENT : 0;
  if (e.packed & BROWSE_MARKED) disp_print_xy_colours(0, y, "\xE6\x9B", 5, 7, mode);
  draw_icon(browse_icon_of(&e), y);
  char text[kBrowseRowText];
  browse_row_text(&e, text);
  disp_print_xy(kTextX, y, text, mode, -1, kBlack, kWhiteRgb, 1);
  if (index == g_browse.list.cursor) disp_invert_rect(0, y, 377, y + 23);
}

void draw_scroll_bar() {
  if (g_browse.list.count < 1) return;
  ScrollBarDesc bar{0, g_browse.list.count, kBrowseRows, g_browse.top, 0, 378, 24, 24 * kBrowseRows, 6};
  disp_draw_scrollbar(&bar);
}

void draw_free_space() {
  char text[16];
  browse_free_space_text(g_browse.list.free_space, text);
  uint32_t words[3] = {};
  disp_status_title(1, nullptr, words);
  disp_status_title(2, text, words);
  sbar_mark_dirty();
}
}  // namespace

void browse_free_space_text(uint32_t bytes, char* out) {
  if (bytes >= 10000000u)
    std::snprintf(out, 16, "%6uK", bytes / 1024u);
  else
    std::snprintf(out, 16, "%7u", bytes);
}

const uint16_t* browse_icon_of(const BrowseEntry* entry) {
  if (entry->folder_label[0] || (entry->packed & BROWSE_FOLDER)) return kBrowseIconFolder;
  const char* dot = browse_last_dot(entry->full_name);
  const char* ext = dot ? dot + 1 : "";
  static const struct {
    const char* ext;
    int icon;
  } kTypes[] = {{"g1m", 0}, {"g2m", 0}, {"g3m", 0}, {"g1r", 0}, {"g2r", 0}, {"g1e", 1}, {"g2e", 1},
                {"g3e", 1}, {"g3a", 2}, {"g3l", 2}, {"g3p", 3}, {"g3b", 3}, {"bmp", 4}, {"txt", 5},
                {"csv", 6}};
  for (const auto& t : kTypes)
    if (strcasecmp(ext, t.ext) == 0) return kBrowseIcons[t.icon];  // ascii: file extensions
  return kBrowseIcons[7];
}

void browse_draw() {
  int image = background_image(g_browse.mode);
  if (image < 0 || pict_draw_builtin(image) != 0) disp_clear_work_area(7);
  browse_install_menu();
  draw_title();
  browse_fill_rows();
  if (g_browse.list.count == 0) {
    msg_print_xy(-1, 72, MSG_NO_DATA, image >= 0 ? DRAW_TRANSPARENT : 0, kBlackIndex, 0);
  } else {
    for (int r = 0; r < kBrowseRows; ++r) draw_row(r, g_browse.list.rows[r]);
    draw_scroll_bar();
  }
  draw_free_space();
  fkey_draw_bar();
  host_request_repaint();
}
