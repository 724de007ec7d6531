// The History screen: the last commands taken, newest first.
#include <cstdio>
#include <cstring>

#include "firmware/catalog/catalog.h"
#include "firmware/catalog/catalog_screen.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/tokens/token_text.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
// The records as the screen opened, on the call's own frame: another CATALOG
// may open inside its key wait and take a command.
using Shown = CatalogHistoryRecord[kCatalogHistorySize];

// Draws all six rows on every pass, the unused ones empty, so nothing of the earlier screen shows
// through.
void draw(const Shown& shown, int count, int cursor) {
  catalog_message_row(0, MSG_HISTORY, false);
  for (int r = 0; r < kCatalogHistorySize; ++r) {
    const int y = (r + 1) * 24;
    if (r >= count) {
      catalog_row(r + 1, 1, "", false);
      continue;
    }
    char number[16];  // room for any int, though rows stop at 7
    std::snprintf(number, sizeof number, "%2d:", r + 1);
    catalog_row(r + 1, 1, number, false);
    const CatalogHistoryRecord& h = shown[r];
    if (h.message) {
      MsgText t{};
      msg_get(static_cast<int32_t>(h.message), &t);
      MsgCodePageFont font(t.code_page);
      disp_print_xy(54, y, t.text, 0, 377, 0x0000, 0xFFFF, 1);
    } else {
      char text[kTokenTextSize + 1];
      catalog_token_text(text, h.token, h.display);
      disp_print_xy(54, y, text + 1, 0, 377, 0x0000, 0xFFFF, 1);
    }
    // Comes after the text is printed, since it inverts what is already there: the row's full 24
    // pixels, 24 to 47 for the first record.
    if (r == cursor) disp_invert_rect(0, y, 377, y + 23);
  }
  FkeyMenu m = {};
  m.entry[0] = {LABEL_INPUT_1370, FKEY_CHAR, CATKEY_TAKE};
  m.entry[5] = {LABEL_CAT_1373, FKEY_CHAR, CATKEY_CATEGORY};
  catalog_bar(m);
}

// A record the current mode may take.
bool takeable(const Shown& shown, int index, uint32_t restricted) { return !(restricted && shown[index].restricted); }
}  // namespace

// Works on a copy of the current list until a key ends it. Both outputs are cleared first, so they
// are nonzero only after a choice. Choosing here does not move the record to the front, as nothing
// on this path puts it in the History again.
uint32_t catalog_history_screen(uint32_t* token, uint32_t* message, uint32_t restricted) {
  if (token) *token = 0;
  if (message) *message = 0;
  // The count also bounds the cursor and the digits, which works because filled records have no
  // gaps between them.
  const int count = catalog_history(CATHIST_COUNT, nullptr, 0);
  Shown shown{};
  for (int i = 0; i < kCatalogHistorySize; ++i) catalog_history(CATHIST_READ, &shown[i], i);
  // Ends the alpha lock that the alphabetical list sets, as digits choose records here;
  // catalog_list sets its own state again after EXIT.
  setup_set_shift_state(0);
  int cursor = 0;
  for (;;) {
    draw(shown, count, cursor);
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    const uint32_t fk = catalog_fkey_code(is_char, code);
    int chosen = -1;
    // With three records, '1' to '3' give index 0 to 2 and '4' is ignored further down. With none,
    // the upper bound is '0' and no digit passes.
    if (is_char && code >= '1' && code <= '0' + static_cast<uint32_t>(count)) chosen = static_cast<int>(code - '1');
    else if ((fk == CATKEY_TAKE || (!is_char && code == KEY_EXE)) && count > 0) chosen = cursor;
    if (chosen >= 0) {
      // A record not offered in this mode is refused without a message; the screen is drawn again
      // with the cursor where it was.
      if (!takeable(shown, chosen, restricted)) continue;
      if (token) *token = shown[chosen].token;
      if (message) *message = shown[chosen].message;
      return KEY_EXE;
    }
    if (fk == CATKEY_CATEGORY) return CATKEY_CATEGORY;
    if (is_char) continue;
    if (code == KEY_EXIT) return KEY_EXIT;
    // AC is reported as QUIT, so the list has a single code for leaving the CATALOG.
    if (code == KEY_AC || code == KEY_QUIT) return KEY_QUIT;
    // Without records, moving up would set the cursor to count - 1, which is -1.
    if (count == 0) continue;
    if (code == KEY_UP) cursor = cursor == 0 ? count - 1 : cursor - 1;
    else if (code == KEY_DOWN) cursor = cursor == count - 1 ? 0 : cursor + 1;
  }
}
