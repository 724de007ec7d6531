#pragma once
// Drawing and key helpers shared by the CATALOG's screens and Character
// Select. Rows 0-6 of the work area, 24 pixels each; columns from 1, 18
// pixels each (the large font).
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/screen/messages/msg_types.h"

// The function-key menu id the CATALOG's screens show their keys in.
constexpr int32_t kCatalogMenuId = 128;
// Codes of their function keys (delivered as characters).
enum CatalogFkeyCodes : uint32_t { CATKEY_TAKE = 1, CATKEY_HELP = 2, CATKEY_HISTORY = 6, CATKEY_CATEGORY = 5 };

// One row of a list: the text from column `column`, cleared to column 21,
// reversed when `reversed`.
void catalog_row(int row, int column, const char* text, bool reversed);
// A text (a message's, or one joined from it) as a whole row from column 1,
// in the font of its code page.
void catalog_text_row(int row, const MsgText& text, bool reversed);
// A message as a whole row from column 1, in the font of its code page.
void catalog_message_row(int row, uint32_t message, bool reversed);
void catalog_clear_work_area();
// Shows `menu` on the function-key bar.
void catalog_bar(const FkeyMenu& menu);
// The display text of a token after a blank: the given display text when
// not empty, else its display name.
void catalog_token_text(char* out, uint32_t token, const char* display);
// Normalises the function keys: a function key the catalog menus deliver as
// a character, or the raw F1..F6, becomes its menu code (1-6, F5 = 6,
// F6 = 5); other keys 0.
uint32_t catalog_fkey_code(uint32_t is_char, uint32_t key);

// What one call of a CATALOG screen keeps of what it opens over, on that
// call's own frame (the test menu may open Character Select again while a
// call waits for a key): the contents of the bar record the screens show
// their keys in, and the work area it covers (not while system code runs:
// that screen redraws itself on the key code 30102 instead).
struct CatalogCover {
  FkeyMenu bar;
  uint8_t* area;     // the covered work area, null when not kept
  bool shared_area;  // `area` is the one copy kept outside the heap
  bool system_code;  // opened over system code
};
void catalog_cover(CatalogCover* cover);
// Puts back the work area (when kept) and the bar record's contents, then
// has what lies below drawn again: system code by the redraw key, an
// application's bar at once.
void catalog_uncover(CatalogCover* cover);
// An application switch abandons any call that was waiting.
void catalog_covers_forget();
// Puts the redraw key for the interrupted system screen into the key queue.
void catalog_queue_redraw();
