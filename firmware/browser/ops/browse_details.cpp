// DETAIL: the page of a file with its type and size, a picture's preview
// with its dimension, and a second page with the picture alone.
#include <cstdio>
#include <cstring>

#include "firmware/browser/ops/browse_ops.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "registry/message_ids.h"

namespace {
constexpr uint16_t kMagenta = 0xF81F;
uint8_t g_picture[kPictScreenBytes];
StorageUnit g_path[kStoragePathLimit + 1];

void print_at(int x, int y, const char* text, uint16_t colour = 0x0000) {
  disp_print_xy(x, y, text, 0x20, -1, colour, kWhite, 1);  // transparent
}

bool is_picture(uint32_t type) { return type == MSG_PICTURE_PLOT_FILE || type == MSG_PICTURE_PLOT_FILE_BACKGROUND; }

void draw_picture(const PictBlockHeader& b, int bit) {
  int w = pict_block_width(&b, bit), h = pict_block_height(&b, bit);
  int x0 = (kScreenWidth - w) / 2;
  int first = h > kWorkHeight ? h - kWorkHeight : 0;  // the lowest 192 rows
  for (int y = first; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t i = static_cast<uint32_t>(y) * w + x;
      uint16_t p;
      if (b.depth == 16) {
        p = static_cast<uint16_t>(g_picture[2 * i] << 8 | g_picture[2 * i + 1]);
      } else {
        uint8_t byte = g_picture[i / 2];
        p = palette_colour(i % 2 ? byte & 15 : byte >> 4);
      }
      video_write(x0 + x, kWorkTop + y - first, p);
    }
}
}  // namespace

int browse_picture_preview(const StorageUnit* path, int with_text, uint32_t* type) {
  StorageHandle h = fls_open(path, 1);
  if (h < 0) return 44;
  if (pict_open_checked(h, 0) < 0) {
    fls_close(h);
    return 43;
  }
  PictBlockHeader b{};
  int bit = -1;
  if (pict_read_block_1(h, &b) == 0) bit = 0;
  else if (pict_read_block_2(h, &b) == 0) bit = 1;
  else if (pict_read_block_4(h, &b) == 0) bit = 2;
  int w = bit >= 0 ? pict_block_width(&b, bit) : 0, ht = bit >= 0 ? pict_block_height(&b, bit) : 0;
  int r = -1;
  // A picture larger than the screen, or not one of the two depths, is
  // refused as unreadable.
  if (bit >= 0 && w >= 1 && ht >= 1 && w <= kPictMaxWidth && ht <= kPictMaxHeight && (b.depth == 16 || b.depth == 3))
    r = bit == 0 ? pict_read_pixels_1(h, g_picture) : bit == 1 ? pict_read_pixels_2(h, g_picture)
                                                               : pict_read_pixels_4(h, g_picture);
  fls_close(h);
  if (r != 0) return 43;
  if (type) *type = bit == 1 ? MSG_PICTURE_PLOT_FILE_BACKGROUND : MSG_PICTURE_PLOT_FILE;
  disp_clear_work_area(7);
  draw_picture(b, bit);
  if (with_text) {
    int x = msg_print_xy(0, 95, MSG_DIMENSION, 0x20, 0, 18);
    char text[24];
    std::snprintf(text, sizeof text, ": %03d\xE5\xA6%03d", w % 1000, ht % 1000);
    print_at(x, 95, text);
    if (bit == 1) {
      x = msg_print_xy(0, 120, MSG_IMAGES, 0x20, 0, 18);
      std::snprintf(text, sizeof text, ":     %u", b.word12);
      print_at(x, 120, text);
    }
    print_at(365, 72, "\xE6\x9B", kMagenta);
  }
  return 0;
}

namespace {
constexpr int kNameColumns = 20;
constexpr int kLineEnd = 378;  // the size line ends before x 378
constexpr int kTypeLastColumn = 19;  // the arrow or its blank stands in column 20

struct ShownName {
  char text[2 * kNameColumns + 1];
};

// The name from column 1 to column 20: its first 20 characters, one- or
// two-byte, each whole.
ShownName name_columns(const char* full_name) {
  ShownName shown{};
  const char* end = full_name;
  const char* const stop = full_name + str_length_n(full_name, kBrowseNameBytes);
  for (int column = 0; column < kNameColumns && end < stop; ++column) {
    const char* next = str_next_char(end);
    if (next > stop) break;  // a lead byte without its second byte
    end = next;
  }
  std::memcpy(shown.text, full_name, static_cast<size_t>(end - full_name));
  return shown;
}

// ": size" after the label where it ends. After a label too long for the
// line (French) the blank goes, and the value ends at the line's end.
void print_size(int x, const char* text) {
  char tight[24];
  if (x + font_width_large(text) > kLineEnd && text[0] == ':' && text[1] == ' ') {
    std::snprintf(tight, sizeof tight, ":%s", text + 2);  // ascii: digits and a unit
    text = tight;
  }
  const int width = font_width_large(text);
  if (x + width > kLineEnd) x = kLineEnd - width;
  print_at(x, 72, text);
}

// Page 0 (or 1) of the entry under the cursor: 0 shown, 43 not a readable
// picture (page 1 only), 44 the file did not open.
int show_page(int page) {
  BrowseEntry* e = browse_current();
  if (!e || !browse_compose(e->full_name, g_path)) return 44;
  uint32_t type = 0;
  browse_file_type(e->folder_label, e->full_name, &type);
  if (page == 1) {
    if (!is_picture(type)) return 43;
    int r = browse_picture_preview(g_path, 0, &type);
    if (r) return r;
  } else if (is_picture(type)) {
    int r = browse_picture_preview(g_path, 1, &type);
    if (r == 44) return 44;
    if (r == 43) disp_clear_work_area(7);
  } else {
    disp_clear_work_area(7);
  }
  if (page == 0) {
    print_at(18, 0, name_columns(e->full_name).text);
    // The type line ends before the arrow column (20), whatever its language.
    msg_print_xy(kTypeLastColumn, 24, static_cast<int32_t>(type), 0x20, 0, 18);
    int x = msg_print_xy(0, 72, MSG_SIZE, 0x20, 0, 18);
    StorageFileInfo info;
    char text[24] = ":";
    if (fls_stat(g_path, &info) == 0) {
      char row[kBrowseRowText] = {};
      BrowseEntry sized = *e;
      sized.packed = (sized.packed & ~0xFFFFFFu) | browse_pack_size(info.file_size);
      browse_row_text(&sized, row);
      const char* digits = std::strrchr(row, ':');  // bytes: the last ':' comes before the size
      digits = digits ? digits + 1 : "";
      while (*digits == ' ') ++digits;
      std::snprintf(text, sizeof text, ": %s", digits);  // ascii: digits
    }
    print_size(x, text);
    print_at(0, 72, "\xE6\x9A", kMagenta);
    if (is_picture(type)) {
      StorageHandle h = fls_open(g_path, 1);
      if (h >= 0) {
        if (pict_open_checked(h, 0) == 1) msg_print_xy(0, 144, MSG_PROVIDED, 0x20, 0, 18);
        fls_close(h);
      }
    }
  }
  int i = g_browse.list.cursor;
  bool before = i > 0 && !(g_browse.list.entries[i - 1].packed & BROWSE_FOLDER);
  print_at(342, 24, before ? "\xE6\x92" : " ");
  print_at(342, 144, i + 1 < g_browse.list.count ? "\xE6\x93" : " ");
  return 0;
}
}  // namespace

uint32_t browse_op_details() {
  int page = 0;
  // Reading a picture for the preview may take a while.
  sbar_busy_show();
  break_arm();
  if (show_page(0) == 44) return KEY_EXIT;
  for (;;) {
    uint32_t key = 0;
    key_read(&key, 0, nullptr);
    int at = g_browse.list.cursor;
    if (key == KEY_UP || key == KEY_DOWN) {
      int to = key == KEY_UP ? at - 1 : at + 1;
      if (to < 0 || to >= g_browse.list.count) continue;
      if (key == KEY_UP && (g_browse.list.entries[to].packed & BROWSE_FOLDER)) continue;
      browse_place_cursor(to);
      if (show_page(page) == 0 || (page == 1 && show_page(page = 0) == 0)) continue;
      browse_place_cursor(at);
      show_page(page);
    } else if (key == KEY_RIGHT && page == 0) {
      int r = show_page(1);
      if (r == 0) page = 1;
      else if (r == 44)
        return KEY_EXIT;
    } else if (key == KEY_EXIT || key == KEY_LEFT || key == KEY_QUIT) {
      if (page == 0) return key;
      page = 0;
      show_page(0);
    }
  }
}
