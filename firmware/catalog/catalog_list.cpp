// One list screen of the CATALOG: the alphabetical list (with its letter
// search) or the list of a category mask.
#include <cstring>

#include "firmware/catalog/catalog.h"
#include "firmware/catalog/catalog_help.h"
#include "firmware/catalog/catalog_screen.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/tokens/token_text.h"
#include "host/core/host_settings.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
constexpr int kRows = 6;
// Equals the longest search key of the alphabetical table and the eight columns, 12 to 19, between
// the brackets in the title.
constexpr int kSearchBytes = 8;
constexpr uint8_t kAlphaLock = 132;

// Sizes one array for either table, since a call lists only one of them.
constexpr int kMostOffered = kCatalogEntries > kCatalogAlphaEntries ? kCatalogEntries : kCatalogAlphaEntries;

// One list call: the table indexes it offers (in table order) and its search
// text. On the call's own frame: another CATALOG may open inside its key
// wait (through the test menu) with another list or search.
struct ListCall {
  uint32_t mask;
  uint32_t restricted;
  // Maps a place in the list to a table index. Which table it indexes depends on mask, so each
  // reader must test alpha_list before using it.
  uint16_t offered[kMostOffered];
  int count;
  char search[kSearchBytes + 1];
};

// Compares the whole value, because 0x11111111 shares bits with real categories such as 0x10 and
// would otherwise select their records.
bool alpha_list(uint32_t mask) { return mask == kCatalogAllMask; }

bool offered_alpha(int i, uint32_t restricted) {
  return !restricted || !(g_catalog_alpha[i].flags & kCatalogRestricted);
}

// Category records carry no restriction flag, so it is looked up by token in the alphabetical
// table. In restricted mode a token not found there is held back.
bool offered_entry(int i, uint32_t mask, uint32_t restricted) {
  const CatalogEntry& e = g_catalog_entries[i];
  if (!(e.category & mask)) return false;
  if (!restricted) return true;
  uint32_t flags = 0;
  return catalog_find_token(e.token, &flags, nullptr) && !(flags & kCatalogRestricted);
}

// Keeps the table order, so the indexes in offered rise steadily; place_from depends on that.
void collect(ListCall& call) {
  call.count = 0;
  if (alpha_list(call.mask)) {
    for (int i = 0; g_catalog_alpha[i].token != 0xFFFF && call.count < kMostOffered; ++i)
      if (offered_alpha(i, call.restricted)) call.offered[call.count++] = static_cast<uint16_t>(i);
  } else {
    for (int i = 0; g_catalog_entries[i].token != 0xFFFF && call.count < kMostOffered; ++i)
      if (offered_entry(i, call.mask, call.restricted)) call.offered[call.count++] = static_cast<uint16_t>(i);
  }
}

// The place in the offered list of the first offered record at or after
// table index `index` (0 when there is none).
int place_from(const ListCall& call, int index) {
  // As the indexes rise, the first hit is the nearest one. With offered indexes 3, 7, 9, index 5
  // gives place 1 and index 10 falls back to place 0.
  for (int p = 0; p < call.count; ++p)
    if (call.offered[p] >= index) return p;
  return 0;
}

uint32_t token_at(const ListCall& call, int place) {
  const int i = call.offered[place];
  return alpha_list(call.mask) ? g_catalog_alpha[i].token : g_catalog_entries[i].token;
}

const char* help_at(const ListCall& call, int place) {
  const int i = call.offered[place];
  return alpha_list(call.mask) ? g_catalog_alpha[i].help : g_catalog_entries[i].help;
}

// A row: the entry's message, or the display text of its token.
void row_text(const ListCall& call, int place, MsgText* out) {
  const int i = call.offered[place];
  char text[kTokenTextSize + 1] = "";
  if (alpha_list(call.mask)) {
    catalog_token_text(text, g_catalog_alpha[i].token, g_catalog_alpha[i].display);
    msg_text_append_calc(out, text);
    return;
  }
  const CatalogEntry& e = g_catalog_entries[i];
  if (e.message) {
    msg_get(static_cast<int32_t>(e.message), out);
    return;
  }
  // A category record has no display text of its own, so it is borrowed from the alphabetical
  // record of the same token.
  const char* display = nullptr;
  catalog_find_token(e.token, nullptr, &display);
  catalog_token_text(text, e.token, display);
  msg_text_append_calc(out, text);
}

// The message of the list's title; 0 for a mask of no category.
uint32_t list_title(uint32_t mask) {
  if (alpha_list(mask)) return MSG_CATALOG;
  for (const CatalogCategory& c : g_catalog_categories)
    if (c.bit == mask) return c.message;
  return 0;
}

void draw_title(const ListCall& call) {
  if (const uint32_t title = list_title(call.mask))
    catalog_message_row(0, title, false);
  else
    catalog_row(0, 1, "Other Category", false);
  // The brackets appear only once something has been typed; columns are 18 pixels wide.
  if (!alpha_list(call.mask) || !call.search[0]) return;
  disp_print_xy(11 * 18, 0, "[", 0, -1, 0x0000, 0xFFFF, 1);
  disp_print_xy(12 * 18, 0, call.search, 0, -1, 0x0000, 0xFFFF, 1);
  disp_print_xy(20 * 18, 0, "]", 0, -1, 0x0000, 0xFFFF, 1);
}

void draw_rows(const ListCall& call, int top, int row) {
  for (int r = 0; r < kRows; ++r) {
    int place = top + r;
    // Rows past the end are drawn with an empty text, which wipes what a longer view left there.
    MsgText text{};
    if (place < call.count) row_text(call, place, &text);
    catalog_text_row(r + 1, text, place < call.count && r == row);
  }
}

void draw_bar(const ListCall& call, int place) {
  FkeyMenu m = {};
  m.entry[0] = {LABEL_INPUT_1370, FKEY_CHAR, CATKEY_TAKE};
  const char* help = call.count ? help_at(call, place) : "";
  // The help key is shown only for a command with a help code, so the bar is built again whenever
  // the cursor moves.
  if (help && help[0]) m.entry[1] = {LABEL_QR, FKEY_CHAR, CATKEY_HELP};
  m.entry[4] = {LABEL_HISTORY, FKEY_CHAR, CATKEY_HISTORY};
  m.entry[5] = {LABEL_CAT_1373, FKEY_CHAR, CATKEY_CATEGORY};
  catalog_bar(m);
}

// The starting top and row from the remembered position.
void start_position(const ListCall& call, int& top, int& row) {
  top = row = 0;
  const CatalogPosition& p = g_catalog_position;
  // A position remembered for another list says nothing about this one, so the list opens at its
  // first record.
  if (p.mask != call.mask || call.count == 0) return;
  // In the same mode the saved top row can be used directly. In the other mode different records
  // are offered, so the token is searched for instead and becomes the top row. A token from the
  // History may belong to another category, so it is not searched for.
  if (p.restricted == call.restricted) {
    top = place_from(call, p.top);
    row = p.row;
  } else if (!p.from_history) {
    for (int place = 0; place < call.count; ++place)
      if (token_at(call, place) == p.token) top = place;
  }
  if (row < 0) row = 0;
  if (row >= kRows) row = kRows - 1;
  // Keeps the cursor on a record: with 3 records, top 0 and a remembered row 5, the row becomes 2.
  if (top + row >= call.count) row = call.count - 1 - top;
  if (row < 0) row = 0;
}

// Takes the record under the cursor: remembered, put in the History.
uint32_t take(const ListCall& call, int top, int row) {
  const int place = top + row;
  const uint32_t token = token_at(call, place);
  CatalogHistoryRecord rec{call.mask, 0, token, 0, ""};
  uint32_t flags = 0;
  const char* display = "";
  if (catalog_find_token(token, &flags, &display)) {
    // The flag is kept with the record so that the History can refuse it later without searching
    // the table again.
    rec.restricted = (flags & kCatalogRestricted) ? 1 : 0;
    rec.display = display;
  }
  // Only here is the offered index one of the category table; an alphabetical index would read an
  // unrelated record.
  if (!alpha_list(call.mask)) rec.message = g_catalog_entries[call.offered[place]].message;
  catalog_history(CATHIST_PUT, &rec, 0);
  // The top row is stored as a table index, not as a place, because places shift when restricted
  // mode leaves records out.
  g_catalog_position = {call.mask, call.offered[top], row, token, call.restricted, rec.message, 0};
  return token;
}

// Single steps wrap round and larger ones stop at the ends. With 20 records, one step up from
// place 0 gives place 19, top 14 and row 5.
void move(const ListCall& call, int delta, int& top, int& row) {
  const int n = call.count;
  int place = top + row;
  if (delta == 1 || delta == -1) {
    place += delta;
    if (place < 0) place = n - 1;  // wrap-around
    if (place >= n) place = 0;
  } else {
    place += delta;
    if (place < 0) place = 0;
    if (place >= n) place = n - 1;
  }
  // Moves the view just far enough to hold the cursor: top 0 and place 6 give top 1 and row 5.
  if (place < top) top = place;
  if (place >= top + kRows) top = place - kRows + 1;
  if (delta < -1 || delta > 1) {  // a page moves the view with the cursor
    top += delta;
    if (top > place) top = place;
    if (top < place - kRows + 1) top = place - kRows + 1;
    if (top < 0) top = 0;
  }
  row = place - top;
}

// After the search text changed: the first match to the first row.
void search_jump(const ListCall& call, int& top, int& row) {
  // An emptied search leaves the list where it is instead of returning to the start.
  if (!call.search[0]) return;
  int i = catalog_search(g_catalog_alpha, call.search, call.restricted);
  if (i < 0) return;  // nothing matches: the list stays
  // The search gives a table index, which must be turned into a place before it can serve as the
  // top row.
  top = place_from(call, i);
  row = 0;
}
}  // namespace

// Collects the offered records once, then draws and waits for a key until something ends the list.
// *key stays 0 when a token is returned, so callers look at the token first.
uint32_t catalog_list(uint32_t mask, uint32_t* key, uint32_t restricted) {
  if (key) *key = 0;
  ListCall call{};
  call.mask = mask;
  call.restricted = restricted;
  collect(call);
  // An empty list ends like EXIT. Everything below needs at least one record: the cursor always
  // stands on one, and taking it reads offered at that place.
  if (call.count == 0) {
    if (key) *key = KEY_EXIT;
    return 0;
  }
  const bool alpha = alpha_list(mask);
  int top = 0, row = 0;
  start_position(call, top, row);
  // Alpha lock lets letters be typed straight into the search; a category list has no search and
  // starts without it.
  setup_set_shift_state(alpha ? kAlphaLock : 0);
  int cursor = 0, scroll = 0;

  for (;;) {
    draw_title(call);
    draw_rows(call, top, row);
    draw_bar(call, top + row);
    if (alpha && call.search[0]) {
      disp_set_cursor(12 + cursor, 0);
      disp_cursor_from_shift();
    } else {
      disp_cursor_off();
    }
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    const uint32_t fk = catalog_fkey_code(is_char, code);
    // In the alphabetical list letters and the space are taken as search text before any other
    // test; in a category list they fall through and are ignored.
    if (alpha && is_char && ((code >= 'A' && code <= 'Z') || code == ' ')) {
      cursor = input_put_char(cursor, call.search, kSearchBytes, code);
      search_jump(call, top, row);
      continue;
    }
    if (alpha && !is_char && (code == KEY_LEFT || code == KEY_RIGHT || code == KEY_DEL)) {
      input_cursor_keys(&cursor, code, &scroll, call.search, kSearchBytes, 13, 0, 0, 21, 0, 0);
      // Also runs after a mere LEFT or RIGHT, so with a search text present these keys bring a
      // scrolled list back to the first match.
      search_jump(call, top, row);
      continue;
    }
    if (fk == CATKEY_TAKE || (!is_char && code == KEY_EXE)) {
      disp_cursor_off();
      return take(call, top, row);
    }
    if (fk == CATKEY_HELP) {
      const uint32_t closing = catalog_show_help(token_at(call, top + row), help_at(call, top + row));
      // Zero means that only the help page was closed, and the list is drawn again at the same
      // place.
      if (closing) {
        if (key) *key = closing;
        return 0;
      }
      continue;
    }
    if (fk == CATKEY_HISTORY) {
      disp_cursor_off();
      uint32_t token = 0, message = 0;
      const uint32_t end = catalog_history_screen(&token, &message, restricted);
      if (end == KEY_EXE) {
        // Only these four fields change. Mask, top and row still describe the last list used, so
        // the next CATALOG opens there and not in the category of the History command.
        g_catalog_position.token = token;
        g_catalog_position.message = message;
        g_catalog_position.restricted = restricted;
        g_catalog_position.from_history = 1;
        return token;
      }
      if (end == CATKEY_CATEGORY || end == KEY_QUIT) {
        if (key) *key = end;
        return 0;
      }
      // Reached after EXIT from the History, which had cleared the shift state this list needs.
      setup_set_shift_state(alpha ? kAlphaLock : 0);
      continue;
    }
    if (fk == CATKEY_CATEGORY) {
      if (key) *key = CATKEY_CATEGORY;
      return 0;
    }
    // Below this point code is compared with key codes, so characters not used above must be
    // dropped first.
    if (is_char) continue;
    if (code == KEY_EXIT || code == KEY_AC || code == KEY_QUIT) {
      if (key) *key = code;
      return 0;
    }
    if (code == KEY_UP)
      move(call, -1, top, row);
    else if (code == KEY_DOWN)
      move(call, 1, top, row);
    else if (code == KEY_SHIFT_UP)
      move(call, -kRows, top, row);
    else if (code == KEY_SHIFT_DOWN)
      move(call, kRows, top, row);
  }
}
