// Drawing the main menu: top band, shift indicator, the visible 4 x 3 cells
// and the scroll bar.
#include <cstring>

#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/kernel/main_menu/menu_art.h"
#include "firmware/kernel/main_menu/menu_main.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"
#include "registry/message_ids.h"

namespace {
// Four columns of 92 take 368 pixels, which leaves the last 16 of the 384 for the scroll bar.
// Three rows of 64 below the 24-pixel band end at 216.
constexpr int kCellWidth = 92;
constexpr int kCellHeight = 64;
constexpr int kWorkTop = 24;

// The width is also the row stride of the data, so it must be the picture's real width. A null
// picture draws nothing.
void blit(const uint16_t* data, int x, int y, int width, int height) {
  if (!data) return;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) kglue_write_pixel(x + c, y + r, data[r * width + c]);
}

void white(int x, int y, int width, int height) {
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) kglue_write_pixel(x + c, y + r, 0xFFFF);
}

void draw_name(uint32_t index, int x, int y, bool highlighted) {
  uint32_t name = g_app_name_message[index];
  // Centres the name in the cell: a name 60 pixels wide starts (92 - 60) / 2 = 16 pixels in.
  int nx = x + (kCellWidth - kglue_message_width(name)) / 2;
  if (highlighted) {
    // Four prints, each one pixel off in one direction, form an outline; the black print must come
    // last to lie on top of them.
    static const int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& o : kOffsets) kglue_print_message_medium(nx + o[0], y + o[1], name, 0xBF5F, 0xFFFF);
    kglue_print_message_medium(nx, y, name, 0x0000, 0xFFFF);
  } else {
    kglue_print_message_medium(nx, y, name, 0x8C51, 0xFFFF);
  }
}

// Draws one of the twelve visible places. The record depends on the scroll position: place 6 with
// first row 2 is row 1, column 2, so record (2 + 1) * 4 + 2 = 14.
void draw_cell(int place, bool highlighted, uint16_t last) {
  int r = place / 4, c = place % 4;
  uint32_t index = static_cast<uint32_t>((g_menu_first_row + r) * 4 + c);
  int x = c * kCellWidth, y = kWorkTop + r * kCellHeight;
  // Places past the last record are painted white, which clears a cell left there before scrolling
  // and keeps the index within the table.
  if (index > last) {
    white(x, y, kCellWidth, kCellHeight);
    return;
  }
  const AppRecord& rec = g_app_table[index];
  blit(highlighted ? rec.icon_selected : rec.icon, x, y, kCellWidth, kCellHeight);
  if (index <= 34) blit(menu_art_badge(index, highlighted), x + 71, y + 7, 14, 14);
  draw_name(index, x, y + 45, highlighted);
}

void draw_shift_icon() {
  uint8_t s = setup_shift_state();
  int which = s == SHIFT_SHIFT ? 1 : (s == SHIFT_ALPHA || s == SHIFT_ALPHA_LOCK) ? 2 : 0;
  blit(menu_art_shift(which), 16, 0, 22, 22);
}

// The constructor runs during static initialization and hooks draw_shift_icon into the status bar;
// the object holds no data.
struct Installer {
  Installer() { g_sbar_menu_shift_icon = draw_shift_icon; }
} g_installer;
}  // namespace

void kern_draw_small_icon() { blit(menu_art_corner(), 0, 0, 16, 22); }

// Scrolls just far enough to show the selected row, then draws all the cells or only those whose
// highlight changed.
void menu_draw(uint8_t full) {
  uint16_t last = menu_last_index();
  if (full) {
    blit(menu_art_band(), 0, 0, 384, 24);
    kglue_print_message_medium((384 - kglue_message_width(MSG_SAMPLE_MAIN_MENU)) / 2, 5, MSG_SAMPLE_MAIN_MENU, 0x8C51,
                               0xFFFF);
    kern_draw_small_icon();
  }
  draw_shift_icon();
  uint16_t row = static_cast<uint16_t>(g_menu_selected / 4);
  // After scrolling, each place shows another record, so all cells must be redrawn. Selecting
  // record 17 (row 4) with first row 0 gives 4 > 2, and the first row becomes 2.
  if (row < g_menu_first_row) {
    g_menu_first_row = row;
    full = 1;
  } else if (row > g_menu_first_row + 2) {
    g_menu_first_row = static_cast<uint16_t>(row - 2);
    full = 1;
  }
  for (int place = 0; place < 12; ++place) {
    uint32_t index = static_cast<uint32_t>((g_menu_first_row + place / 4) * 4 + place % 4);
    // The selected test comes first, so a record that is both selected and previous is drawn
    // highlighted.
    if (index == g_menu_selected)
      draw_cell(place, true, last);
    else if (full || index == g_menu_previous)
      draw_cell(place, false, last);
  }
  // Stored after the loop, which still needs the old value to remove the earlier highlight.
  g_menu_previous = g_menu_selected;
  uint16_t rows = static_cast<uint16_t>(last / 4 + 1);
  int form = -1;
  // With last = 21 there are 6 rows: first row 0 shows the top form, 1 and 2 the middle, and 3 the
  // bottom, since 3 + 3 is not below 6. When everything fits in twelve cells and the first row is
  // 0, no bar is drawn.
  if (g_menu_first_row == 0 && last + 1 > 12)
    form = 0;
  else if (g_menu_first_row > 0 && g_menu_first_row + 3 < rows)
    form = 1;
  else if (g_menu_first_row > 0)
    form = 2;
  if (form >= 0) blit(menu_art_scroll(form), 368, 24, 16, 192);
  host_request_repaint();
}

// Redraws only the name strip of a cell. Position and index are independent here, so the caller
// must pass the record that belongs in that place.
void menu_draw_icon_name(int position, uint32_t index, int style) {
  constexpr int kNameY = 45;
  if (position < 0 || position > 11 || index > menu_last_index()) return;
  const int x = position % 4 * kCellWidth, y = kWorkTop + position / 4 * kCellHeight;
  // Clears the 19 pixel rows under the icon first, so that no outline of a highlighted name
  // remains around a plain one.
  white(x, y + kNameY, kCellWidth, kCellHeight - kNameY);
  draw_name(index, x, y + kNameY, style == 2);
  host_request_repaint();
}
