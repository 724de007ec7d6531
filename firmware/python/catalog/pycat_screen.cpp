// The catalog screen: a titled list of six rows with a typed-text search
// field, and the category chooser behind F6.
#include <cstring>

#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/catalog/pycat.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_state.h"
#include "host/core/host_screen.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
// Runs the catalog as a modal screen that draws, reads one key and repeats until a result is set.
// The mask selects the entries, and item and top are 1-based positions within that selection, so a
// new mask needs a new count and fresh positions. Typed letters move the marked item to a matching
// name. A choice fills the caller's buffers and is remembered through pycat_state; leaving in
// another way stores nothing. Menus, colour request, cursor and shift state are saved at the start
// and put back at the end.
constexpr FkeyMenu kListMenu = {{{LABEL_INPUT, FKEY_CTRL, PYCAT_CODE_INPUT},
                                 {0, FKEY_CTRL, 0},
                                 {0, FKEY_CTRL, 0},
                                 {0, FKEY_CTRL, 0},
                                 {0, FKEY_CTRL, 0},
                                 {LABEL_CAT, FKEY_CTRL, PYCAT_CODE_CAT}}};
// Shown while pycat_choose_category runs. That routine only draws the bar, so its caller must have
// made this menu current.
constexpr FkeyMenu kCategoryMenu = {{{LABEL_EXE, FKEY_CTRL, PYCAT_CODE_EXE},
                                     {0, FKEY_CTRL, 0},
                                     {0, FKEY_CTRL, 0},
                                     {0, FKEY_CTRL, 0},
                                     {0, FKEY_CTRL, 0},
                                     {LABEL_EXIT, FKEY_CTRL, PYCAT_CODE_EXIT}}};
// Counted from 1: the opening bracket stands at x 180 and the typed text starts one column on, at
// x 198.
constexpr int kSearchColumn = 11;
constexpr int kTypedCapacity = kPycatTyped;
constexpr int kRightEdge = 377;

void clear_work_area() { disp_clear_rect(0, 0, 383, 191); }

void draw_title(int32_t message) {
  MsgText t{};
  if (!msg_get(message, &t)) t.text[0] = 0;
  msg_draw_text_clipped(0, 0, kRightEdge, &t, 0, 0, -1);
}

void draw_list(int32_t mask, int item, int top, int count) {
  draw_title(mask == PYCAT_ALL ? MSG_CATALOG : pycat_category(3, mask));
  for (int row = 1; row <= kPycatRows; ++row) {
    const int n = top + row - 1;
    const int y = row * 24;
    // Rows past the end are cleared, or names from a longer list would stay visible.
    if (n > count) {
      disp_clear_rect(0, y, 383, y + 23);
      continue;
    }
    // List positions count from 1 and pycat_entry_index from 0. With top 5, row 2 shows item 6 and
    // asks for position 5.
    const int index = pycat_entry_index(n - 1, mask);
    disp_print_list_line(0, 0, index >= 0 ? pycat_entry(index).name : "", 0, y, n == item ? 1 : 0, 21);
  }
}

void draw_categories(int marked) {
  draw_title(MSG_SELECT_CATEGORY);
  for (int n = 1; n <= 5; ++n) {
    const int y = n * 24;
    char number[3] = {static_cast<char>('0' + n), ':', 0};
    disp_print_xy(0, y, number, 0, -1, 0x0000, 0xFFFF, 1);
    MsgText t{};
    msg_get(pycat_category(2, n), &t);
    MsgCodePageFont font(t.code_page);
    disp_print_list_line(0, 0, t.text, 54, y, n == marked ? 1 : 0, 21);
  }
}

// Jumps to the first entry that the typed text starts.
void jump(const char* typed, int32_t mask, int count, int* item, int* top) {
  const int p = pycat_find_prefix(typed, mask);
  // No match is -1, which becomes 0 here and leaves the list where it was. A match at position 7
  // makes item 8 both the marked and the top one.
  if (p + 1 >= 1 && p + 1 <= count) *item = *top = p + 1;
}
}  // namespace

int pycat_choose_category(int32_t current_mask) {
  const uint8_t shift = setup_shift_state();
  // The search prompt may have left ALPHA lock on; it is cleared for this screen, which takes
  // digits, and the old state returns on the way out.
  setup_set_shift_state(SHIFT_NONE);
  g_cursor.on = 0;
  clear_work_area();
  int marked = pycat_category(4, current_mask);
  if (marked == 0) marked = 1;
  // Five categories fit the six rows, so the list is drawn without top; it is here for
  // pycat_list_key.
  int top = 1;
  int answer = 0;
  for (bool done = false; !done;) {
    fkey_draw_bar();
    draw_categories(marked);
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (is_char) {
      // A digit answers at once, without EXE.
      if (code >= '1' && code <= '5') {
        answer = static_cast<int>(code - '0');
        done = true;
      }
      continue;
    }
    switch (code) {
      case KEY_RIGHT:
      case KEY_EXE:
      case PYCAT_CODE_EXE:
        answer = marked;
        done = true;
        break;
      case KEY_UP:
      case KEY_DOWN:
      case KEY_SHIFT_UP:
      case KEY_SHIFT_DOWN:
        pycat_list_key(code, &marked, &top, 5);
        break;
      case KEY_EXIT:
      case PYCAT_CODE_EXIT:
        answer = 0;
        done = true;
        break;
      case KEY_QUIT:
      case KEY_AC:
        answer = -1;
        done = true;
        break;
      default: break;
    }
  }
  setup_set_shift_state(shift);
  return answer;
}

uint32_t pycat_catalog(char* text, int text_capacity, char* suffix, int suffix_capacity, int mode) {
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = 0xF7;
  // The caller's menus must be saved before the catalog's own replace them.
  const FkeyMenu* saved_menus[2] = {};
  fkey_save_menus(0, 1, saved_menus);
  fkey_set_menu(0, &kListMenu);
  fkey_set_menu(1, &kCategoryMenu);
  fkey_open_level(0);
  const uint8_t full_colour = g_kern_full_colour;
  g_kern_colour_request = 0x8000;
  uint8_t colour1 = 0, colour2 = 0;
  disp_status_state(2, 0, &colour1, &colour2);
  disp_status_state(3, 3, &colour1, &colour2);
  sbar_mark_dirty();
  const KglueCursor cursor = kglue_cursor_save();
  const uint8_t shift = setup_shift_state();
  g_cursor.on = 0;
  clear_work_area();
  // Emptied first, so the caller gets empty strings when the catalog is left without a choice.
  if (text && text_capacity > 0) text[0] = 0;
  if (suffix && suffix_capacity > 0) suffix[0] = 0;
  char typed[kTypedCapacity + 1] = {};
  int typed_cursor = 0, typed_scroll = 0;

  int32_t mask = pycat_state(3, 0, 0, 0);
  int item = pycat_state(4, 0, 0, 0), top = pycat_state(5, 0, 0, 0);
  int count = pycat_entry_index(-1, mask);
  if (count < 1) {  // a category the table does not know: All
    mask = PYCAT_ALL;
    count = pycat_entry_index(-1, mask);
  }
  // Remembered positions may not suit the current count. An item out of range returns to 1, and
  // top may not lie below the marked item: item 9 with top 12 gives top 9.
  if (item < 1 || item > count) item = 1;
  if (top < 1 || top > item) top = item;

  uint32_t result = 0;
  while (result == 0) {
    fkey_draw_bar();
    draw_list(mask, item, top, count);
    // The symbol list shows no search field, so the cursor is switched off instead.
    if (mask != PYCAT_SYMBOL)
      pyapp_input_prompt(typed);
    else
      g_cursor.on = 0;
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (is_char) {
      const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || code == ' ';
      if (letter) {
        typed_cursor = input_put_char(typed_cursor, typed, kTypedCapacity, code);
        jump(typed, mask, count, &item, &top);
      }
      continue;
    }
    switch (code) {
      case KEY_LEFT:
      case KEY_RIGHT:
      case KEY_DEL:
        if (typed[0]) {
          input_cursor_keys(&typed_cursor, code, &typed_scroll, typed, kTypedCapacity + 1, kSearchColumn + 1, 0, 0,
                            kSearchColumn + 1 + kTypedCapacity, 4, 0);
          // Of these keys only DEL changes the text, so only it searches again.
          if (code == KEY_DEL) jump(typed, mask, count, &item, &top);
        }
        break;
      case KEY_UP:
      case KEY_DOWN:
      case KEY_SHIFT_UP:
      case KEY_SHIFT_DOWN:
        pycat_list_key(code, &item, &top, count);
        break;
      case KEY_EXE:
      case PYCAT_CODE_INPUT: {
        const int index = pycat_entry_index(item - 1, mask);
        // This leaves just the switch; result is still 0, so the screen stays open.
        if (index < 0) break;
        const PycatEntry& e = pycat_entry(index);
        const int cut = pycat_copy_choice(e.text, text, text_capacity, mode);
        // In mode 0 a text cut at its first new line goes without its suffix, which then stays the
        // empty string set at the start.
        if (mode == 1 || !cut) pycat_copy_choice(e.suffix, suffix, suffix_capacity, mode);
        pycat_state(1, mask, item, top);
        result = KEY_EXE;
        break;
      }
      case PYCAT_CODE_CAT: {
        // The search text belongs to the old category and is dropped before the chooser opens.
        typed[0] = 0;
        typed_cursor = typed_scroll = 0;
        fkey_replace_level(1);
        const int answer = pycat_choose_category(mask);
        fkey_replace_level(0);
        // EXIT in the chooser leaves the whole catalog; it does not return to the list.
        if (answer < 0) {
          result = KEY_QUIT;
        } else if (answer == 0) {
          result = KEY_EXIT;
        } else {
          // The mask must change first, because the count is taken from it.
          mask = pycat_category(1, answer);
          count = pycat_entry_index(-1, mask);
          item = top = 1;
          clear_work_area();
        }
        break;
      }
      case KEY_EXIT: result = KEY_EXIT; break;
      case KEY_QUIT:
      case KEY_AC: result = KEY_QUIT; break;
      default: break;
    }
  }

  g_fkey_family_disable = families;
  // Undone in reverse order: the level opened last closes before the caller's menus return.
  fkey_close_level();
  fkey_restore_menus(0, 1, saved_menus);
  // The catalog asked for 0x8000 while open; 0x8010 is requested again only if full colour was on
  // at entry.
  g_kern_colour_request = full_colour ? 0x8010 : 0x8000;
  disp_status_state(3, 3, &colour1, &colour2);
  sbar_mark_dirty();
  kglue_cursor_restore(cursor);
  setup_set_shift_state(shift);
  return result;
}

void pyapp_input_prompt(const char* typed) {
  disp_print_xy((kSearchColumn - 1) * 18, 0, "[        ]", 0, -1, 0x0000, 0xFFFF, 1);
  if (typed[0]) disp_print_xy(kSearchColumn * 18, 0, typed, 0, -1, 0x0000, 0xFFFF, 1);
  // With "sin" typed the column is 15, so the cursor goes to column 14 counted from 0, at x 252,
  // right behind the three 18-pixel letters.
  const int column = kSearchColumn + 1 + static_cast<int>(std::strlen(typed));  // ascii: letters, blanks
  if (column <= kCursorColumns) {
    // The prompt is redrawn on each pass, so a shift state already set is kept.
    if (setup_shift_state() == SHIFT_NONE) setup_set_shift_state(SHIFT_ALPHA_LOCK);
    disp_set_cursor(column - 1, 0);
    disp_cursor_from_shift();
  }
}
