// Character Select: a grid of the characters that have no key, on five
// pages (F1-F5), or the ASCII page for the Python editor and shell.
#include "firmware/catalog/catalog.h"
#include "firmware/catalog/catalog_screen.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_state.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

// Kept between calls, so the next opening starts on the page chosen last.
int g_char_select_page = 1;

namespace {
constexpr uint16_t kFamiliesOff = 0xE7;
constexpr int kPerRow = 19;
constexpr int kRows = 6;
constexpr uint32_t kAsciiMode = 2;

// What Character Select saves while it runs, on each call's own frame: the
// test menu's Font Comparison opens it again while a call waits for a key.
struct Saved {
  uint16_t families;
  // Indexed up to FKEY_APP_LAST, hence the one extra element.
  const FkeyMenu* app_menus[FKEY_APP_LAST + 1];
  uint32_t status;
  uint8_t colour1, colour2;
  CursorState cursor;
  uint8_t shift;
  CatalogCover cover;
};

void draw(const CharPage& page, int first_row, int selected) {
  catalog_clear_work_area();
  catalog_message_row(0, MSG_CHAR_SELECT, true);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kPerRow; ++c) {
      // With first_row 1, the third cell of the top row is item 19 + 2 = 21.
      const int i = (first_row + r) * kPerRow + c;
      // Leaves the column loop only; each later row then stops at its first cell.
      if (i >= page.count) break;
      const uint16_t code = page.codes[i];
      // A code above 0xFF becomes two bytes, high byte first, while a smaller one such as 0x41
      // becomes one byte followed by the terminator.
      char text[3] = {static_cast<char>(code > 0xFF ? code >> 8 : code), static_cast<char>(code > 0xFF ? code : 0), 0};
      disp_print_xy(c * 18, (r + 1) * 24, text, i == selected ? DRAW_REVERSE : 0, -1, 0x0000, 0xFFFF, 1);
    }
  }
}

// Without pages the record stays zeroed, so no page key is offered.
void page_bar(bool pages) {
  FkeyMenu m = {};
  if (pages)
    for (int p = 0; p < 5; ++p)
      m.entry[p] = {static_cast<int16_t>(LABEL_MATH + p), FKEY_CHAR, static_cast<uint32_t>(p + 1)};
  catalog_bar(m);
}

// The page (1-5) a function key chooses, or 0.
int page_key(uint32_t is_char, uint32_t code) {
  // Page keys may arrive as the characters 1 to 5 set in page_bar or as raw F1 to F5; F6 gives 0.
  if (is_char) return code >= 1 && code <= 5 ? static_cast<int>(code) : 0;
  return code >= KEY_F1 && code < KEY_F1 + 5 ? static_cast<int>(code - KEY_F1 + 1) : 0;
}
}  // namespace

// Saves the state it changes, runs the grid until EXE or a leaving key, then puts everything back.
// The loop has no early return, so every way out passes through the restoring calls. Returns the
// chosen character code, or 0 when left without a choice.
uint32_t catalog_char_select(uint32_t mode) {
  Saved s;
  s.families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  fkey_save_menus(FKEY_APP_FIRST, FKEY_APP_LAST, s.app_menus);
  s.status = disp_status_state(2, 0, &s.colour1, &s.colour2);
  disp_status_state(3, SBAR_BATTERY | SBAR_SHIFT, &s.colour1, &s.colour2);
  sbar_mark_dirty();
  // The cursor has to be saved while it still has the caller's state, before it is switched off.
  disp_save_cursor(&s.cursor);
  disp_cursor_off();
  s.shift = setup_shift_state();
  setup_set_shift_state(0);
  catalog_cover(&s.cover);
  fkey_open_level(kCatalogMenuId);

  const bool ascii = mode == kAsciiMode;
  if (g_char_select_page < 1 || g_char_select_page > 5) g_char_select_page = 1;
  page_bar(!ascii);
  CharPage page = catalog_char_page(ascii ? 0 : g_char_select_page);
  int selected = 0, first_row = 0;
  uint32_t result = 0;
  for (;;) {
    // Rounds up so that a part-filled last row counts: 40 characters give 58 / 19 = 3 rows.
    const int rows = (page.count + kPerRow - 1) / kPerRow;
    const int row = selected / kPerRow;
    // Scrolls just far enough to show the selection: row 6 with first_row 0 gives first_row 1, so
    // rows 1 to 6 are shown.
    if (row < first_row) first_row = row;
    if (row >= first_row + kRows) first_row = row - kRows + 1;
    draw(page, first_row, selected);
    fkey_draw_bar();
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    const int p = ascii ? 0 : page_key(is_char, code);
    if (p) {
      g_char_select_page = p;
      page = catalog_char_page(p);
      selected = first_row = 0;
      // The new page may be shorter, so the selection and the scroll position went back to 0
      // before the rows are worked out again.
      continue;
    }
    if (is_char) continue;
    if (code == KEY_EXE) {
      result = page.codes[selected];
      break;
    }
    if (code == KEY_EXIT || code == KEY_AC || code == KEY_QUIT) break;
    if (code == KEY_LEFT) selected = selected == 0 ? page.count - 1 : selected - 1;
    else if (code == KEY_RIGHT) selected = selected == page.count - 1 ? 0 : selected + 1;
    else if (code == KEY_UP) selected = row == 0 ? page.count - 1 : selected - kPerRow;
    else if (code == KEY_DOWN) {
      // The last row wraps to the first item. Above a short last row the step stops at the last
      // item: of 40 characters, item 30 would go to 49 and lands on 39.
      if (row == rows - 1) selected = 0;
      else selected = selected + kPerRow < page.count ? selected + kPerRow : page.count - 1;
    }
  }

  fkey_close_level();
  fkey_restore_menus(FKEY_APP_FIRST, FKEY_APP_LAST, s.app_menus);
  setup_set_shift_state(s.shift);
  g_fkey_family_disable = s.families;
  disp_restore_cursor(&s.cursor);
  disp_status_state(3, s.status, &s.colour1, &s.colour2);
  sbar_mark_dirty();
  // Comes last because it draws the bar or queues a redraw, which needs the menus, key families
  // and status already restored.
  catalog_uncover(&s.cover);
  return result;
}
