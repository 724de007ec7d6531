// SHIFT+4: the CATALOG. Opens the list of the last choice; F6 leads to the
// category screens. Everything it changes (function-key bar and menus, shift
// state, cursor, status area, screen) is given back on leaving.
#include <cstdio>
#include <cstring>

#include "firmware/catalog/catalog.h"
#include "firmware/catalog/catalog_screen.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/fkey_bar/key_takeover.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "registry/error_codes.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
// The least free stack for a run; the index array and the saved state live on the call's own
// frame.
constexpr int32_t kStackNeeded = 5000;
constexpr uint16_t kFamiliesOff = 0xF7;
constexpr int kItemsShown = 6;
constexpr int16_t kShiftContext = 2;

// What the CATALOG saves while it runs, on each call's own frame (a call
// may open inside another through the test menu).
struct Saved {
  KeyTakeover keys;
  uint32_t status;
  uint8_t colour1, colour2;
  uint8_t catalog_open;
  CatalogPosition position;
  CatalogCover cover;
};

// Each old value is read before it is changed. The function-key level opened last is the first
// thing restore_state closes.
void save_state(Saved& s) {
  key_takeover_save(&s.keys, kFamiliesOff, kShiftContext);
  // The call with 2 yields the status that restore_state later hands back through the call with 3.
  s.status = disp_status_state(2, 0, &s.colour1, &s.colour2);
  disp_status_state(3, SBAR_BATTERY | SBAR_SHIFT, &s.colour1, &s.colour2);
  sbar_mark_dirty();
  catalog_cover(&s.cover);
  s.catalog_open = g_catalog_open;
  // Raised only over Noterra and otherwise left alone, so a nested call keeps the outer call's
  // value.
  if (g_kern_context && kern_is_current_app("@NOTR")) g_catalog_open = 1;
  s.position = g_catalog_position;
  fkey_open_level(kCatalogMenuId);
}

// Leaves the saved position out on purpose: after a choice the new one must survive, and
// catalog_run puts the old one back only when there was none.
void restore_state(Saved& s) {
  fkey_close_level();
  key_takeover_restore(&s.keys);
  disp_status_state(3, s.status, &s.colour1, &s.colour2);
  sbar_mark_dirty();
  g_catalog_open = s.catalog_open;
  catalog_uncover(&s.cover);
}

// Must agree with the counts in catalog_category_mask; a larger number here would show items that
// have no mask.
int item_count(uint32_t screen) { return screen == MSG_SELECT_CATEGORY ? 13 : screen == MSG_CALCULATION ? 9 : 7; }

// The message naming an item; 0 for none.
uint32_t item_name(uint32_t screen, int item) {
  // The first three items have no category bit to look up. Items 2 and 3 use the message numbers 2
  // and 3 above MSG_SELECT_CATEGORY, so those numbers must keep their distance.
  if (screen == MSG_SELECT_CATEGORY && item <= 3)
    return item == 1 ? static_cast<uint32_t>(MSG_ALL) : MSG_SELECT_CATEGORY + item;
  const uint32_t mask = catalog_category_mask(screen, item);
  for (const CatalogCategory& c : g_catalog_categories)
    if (c.bit == mask) return c.message;
  return 0;
}

void draw_categories(uint32_t screen, int first, int cursor) {
  catalog_message_row(0, screen, false);
  const int count = item_count(screen);
  for (int r = 0; r < kItemsShown; ++r) {
    const int item = first + r;
    MsgText text{};
    if (item <= count) {
      char number[16];
      std::snprintf(number, sizeof number, "%2d:", item);
      msg_text_append_calc(&text, number);
      MsgText name{};
      if (const uint32_t n = item_name(screen, item)) msg_get(static_cast<int32_t>(n), &name);
      msg_text_cat(&text, &name);
    }
    catalog_text_row(r + 1, text, item == cursor);
  }
  // The marks in column 20 show that items lie above or below the view, and are reversed when the
  // cursor is on their row. With 13 items the lower one disappears once first reaches 8.
  if (first > 1) disp_print_xy(20 * 18, 24, "\xE6\x92", first == cursor ? DRAW_REVERSE : 0, -1, 0, 0xFFFF, 1);
  if (first + kItemsShown - 1 < count)
    disp_print_xy(20 * 18, 6 * 24, "\xE6\x93", first + 5 == cursor ? DRAW_REVERSE : 0, -1, 0, 0xFFFF, 1);
  FkeyMenu m = {};
  m.entry[0] = {LABEL_INPUT_1370, FKEY_CHAR, CATKEY_TAKE};
  catalog_bar(m);
}

// One category screen. Returns the chosen item, 0 to go back (EXIT, F6),
// or -1 to leave the CATALOG (AC, QUIT).
int category_screen(uint32_t screen, int& cursor) {
  const int count = item_count(screen);
  // Returning to an item beyond the sixth puts it in the bottom row: cursor 9 gives first 4,
  // showing items 4 to 9.
  int first = cursor > kItemsShown ? cursor - kItemsShown + 1 : 1;
  setup_set_shift_state(0);
  for (;;) {
    if (cursor < first) first = cursor;
    if (cursor > first + kItemsShown - 1) first = cursor - kItemsShown + 1;
    draw_categories(screen, first, cursor);
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    const uint32_t fk = catalog_fkey_code(is_char, code);
    // Digits choose at once, but reach only items 1 to 9; items 10 to 13 need the cursor. A digit
    // above the count, such as '8' among the statistics items, does nothing.
    if (is_char && code >= '1' && code <= '9') {
      const int item = static_cast<int>(code - '0');
      if (item <= count) {
        cursor = item;
        return item;
      }
      continue;
    }
    if (fk == CATKEY_TAKE || (!is_char && (code == KEY_EXE || code == KEY_RIGHT))) return cursor;
    if (fk == CATKEY_CATEGORY || (!is_char && code == KEY_EXIT)) return 0;
    if (is_char) continue;
    if (code == KEY_AC || code == KEY_QUIT) return -1;
    // Single steps wrap round, pages stop at the ends: from item 9 of 13 a page down gives 13, and
    // from item 5 a page up gives 1.
    if (code == KEY_UP) cursor = cursor == 1 ? count : cursor - 1;
    else if (code == KEY_DOWN) cursor = cursor == count ? 1 : cursor + 1;
    else if (code == KEY_SHIFT_UP)
      cursor = cursor > kItemsShown ? cursor - kItemsShown : 1;
    else if (code == KEY_SHIFT_DOWN)
      cursor = cursor + kItemsShown <= count ? cursor + kItemsShown : count;
  }
}

// The category screens from the top one. Returns the token, or 0 to leave.
uint32_t categories(uint32_t restricted) {
  uint32_t screen = MSG_SELECT_CATEGORY;
  // One cursor for each screen, changed by reference, so going back finds the item last used
  // there.
  int cursors[3] = {1, 1, 1};
  for (;;) {
    int& cursor = cursors[screen == MSG_SELECT_CATEGORY ? 0 : screen == MSG_CALCULATION ? 1 : 2];
    const int item = category_screen(screen, cursor);
    if (item < 0) return 0;
    if (item == 0) {
      if (screen == MSG_SELECT_CATEGORY) return 0;
      screen = MSG_SELECT_CATEGORY;
      continue;
    }
    // Must come before the mask is looked up, as these two items have mask 0 and would be reported
    // as not found.
    if (screen == MSG_SELECT_CATEGORY && (item == 2 || item == 3)) {
      screen = item == 2 ? MSG_CALCULATION : MSG_STATISTICS;
      continue;
    }
    const uint32_t mask = catalog_category_mask(screen, item);
    // Tested beforehand because catalog_list would leave an empty list silently; this way the user
    // gets a message and stays on the same screen.
    if (catalog_list_is_empty(mask, restricted, nullptr)) {
      err_report(ERR_NOT_FOUND);
      continue;
    }
    uint32_t key = 0;
    const uint32_t token = catalog_list(mask, &key, restricted);
    if (token) return token;
    if (key == KEY_AC || key == KEY_QUIT) return 0;
    // F6 goes up to the top screen even from a list opened in a sub-screen, whereas EXIT goes back
    // one step only.
    if (key == CATKEY_CATEGORY) screen = MSG_SELECT_CATEGORY;
    // EXIT: the same category screen again.
  }
}

// The list the CATALOG opens in.
uint32_t opening_mask(uint32_t restricted) {
  // The remembered list can be empty in the present mode, for instance when restricted mode hides
  // all its commands; the alphabetical list opens instead.
  const uint32_t mask = g_catalog_position.mask;
  if (mask == 0 || catalog_list_is_empty(mask, restricted, nullptr)) return kCatalogAllMask;
  return mask;
}
}  // namespace

uint32_t catalog_run(uint32_t restricted) {
  // Stands before anything is saved, so a refusal has nothing to give back and looks to the caller
  // like no choice.
  if (kern_stack_free() < kStackNeeded) return 0;
  // Brought to 0 or 1 because the remembered mode is compared for equality; two different nonzero
  // values would otherwise count as different modes.
  restricted = restricted ? 1 : 0;
  Saved saved;
  save_state(saved);
  catalog_clear_work_area();
  uint32_t key = 0;
  uint32_t token = catalog_list(opening_mask(restricted), &key, restricted);
  // Only F6 leads on to the categories; after EXIT, AC or QUIT the token stays 0 and the CATALOG
  // closes.
  if (!token && key == CATKEY_CATEGORY) token = categories(restricted);
  // Another CATALOG opened during the key wait may have taken a command and changed the position
  // in the meantime.
  if (!token) g_catalog_position = saved.position;  // no choice: as it was
  restore_state(saved);
  return token;
}
