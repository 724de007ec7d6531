// The two-column colour list.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/colour_style/colour_swatch.h"
#include "firmware/dialogs/colour_style/colour_tables.h"
#include "firmware/dialogs/colour_style/dim_rect.h"
#include "firmware/dialogs/colour_style/popup_shift.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"

namespace {
constexpr int kBlack = 0, kWhite = 7;

// The range check comes first, so callers may pass -1 or the number of a key that this list does
// not have.
bool enabled(const ColourList& l, int i, uint32_t mask) {
  return i >= 0 && i < l.count && !(l.items[i].bit & mask);
}

// One step through the column-order cycle: UP/DOWN -1/+1; RIGHT to the same
// row of the right column, from there to the next row of the left column,
// from the last item to item 0; LEFT the reverse.
int step(const ColourList& l, int i, uint32_t key) {
  // In the ten-item list of 5 rows, RIGHT goes 2, 7, 3, 8 and LEFT goes 3, 7, 2.
  const int n = l.count, rows = l.rows;
  switch (key) {
    case KEY_UP: return (i + n - 1) % n;
    case KEY_DOWN: return (i + 1) % n;
    case KEY_RIGHT:
      if (i < rows) return i + rows < n ? i + rows : 0;
      return i == n - 1 ? 0 : i - rows + 1;
    case KEY_LEFT:
      if (i >= rows) return i - rows;
      if (i == 0) return n - 1;
      // Undoes the move to the next row of the left column: from item 3 with 5 rows, 3 + 5 - 1 =
      // 7. The bound matters when the right column is shorter.
      return i + rows - 1 < n ? i + rows - 1 : n - 1;
    default: return i;
  }
}

// Applies a step, again from a disabled target, at most 2 x rows times.
int move(const ColourList& l, int i, uint32_t key, uint32_t mask) {
  // Both lists hold 2 x rows items, so the tries cover one full cycle. When no other item is
  // enabled the selection stays where it is, and the loop still ends.
  int j = i;
  for (int tries = 0; tries < 2 * l.rows; ++tries) {
    j = step(l, j, key);
    if (enabled(l, j, mask)) return j;
  }
  return i;
}

void popup_colour_list_draw(const ColourList& l, int size, int highlight, uint32_t mask) {
  popup_clear_text_area(size);
  for (int i = 0; i < l.count; ++i) {
    const ColourItem& it = l.items[i];
    // Items run down the left column first: item 7 of ten is row 2 on the right, at x 195 and y 29
    // + 48 = 77.
    bool left = i < l.rows;
    int row = left ? i : i - l.rows;
    int y = 29 + 24 * row;
    int x = left ? 50 : 195;
    char key[3] = {colour_item_key(i), ':', 0};
    int end = font_print_medium_bold(x, y, key, 0, kBlack, kWhite, nullptr);
    msg_print_medium(end, static_cast<int32_t>(it.message), y, kBlack, kWhite);
    // The bar ends three pixels before the swatch, so the highlight does not invert the sample
    // colour.
    if (i == highlight) disp_invert_rect(x, y - 1, left ? 158 : 303, y + 17);
    popup_colour_swatch(left ? 161 : 306, y - 1, 23, it.code, 0);
  }
  // Dimming whitens every other pixel of what is already there, so it has to follow the text, the
  // highlight and the swatches.
  for (int i = 0; i < l.count; ++i)
    if (!enabled(l, i, mask)) disp_dim_rect(l.items[i].y1, l.items[i].x1, l.items[i].x2, l.items[i].y2);
}

// The item a character key chooses: '1'..'9' items 0..8, 'A'..'F' 9..14.
int item_of_char(uint32_t code) {
  if (code >= '1' && code <= '9') return static_cast<int>(code - '1');
  if (code >= 'A' && code <= 'F') return static_cast<int>(code - 'A') + 9;
  return -1;
}
}  // namespace

// Redraws the whole list before each key and loops until an enabled item is chosen or a leaving
// key comes. The return value is the last key code, also for a choice by character, so callers
// tell a cancel by the colour 255.
uint32_t popup_colour_select(int size, uint8_t* colour, int ten, uint32_t mask, int open) {
  const ColourList& l = ten ? kColourList10 : kColourList8;
  if (size == 0) size = l.size;
  if (!popup_size_valid(size)) size = l.size;
  ShiftPause shift;
  PopupSession s{};
  if (open) {
    popup_session_begin_size(&s, POPUP_SAVE_BOTH, size);
  } else {
    popup_clear_text_area(size);
  }
  disp_cursor_off();

  // A null colour starts from a code that no item has, which leaves the selection on item 0.
  uint8_t start = colour ? *colour : static_cast<uint8_t>(COLOUR_CANCELLED);
  int cur = 0;
  for (int i = 0; i < l.count; ++i)
    if (l.items[i].code == start) cur = i;
  // Moves on from a disabled starting item, so that EXE has an enabled one to take if there is
  // any.
  if (!enabled(l, cur, mask)) cur = move(l, cur, KEY_DOWN, mask);

  uint8_t result = COLOUR_CANCELLED;
  uint32_t code = 0;
  for (;;) {
    popup_colour_list_draw(l, size, cur, mask);
    code = 0;
    uint32_t is_char = key_read(&code, 0, nullptr);
    int chosen = -1;
    if (is_char) {
      chosen = item_of_char(code);
    } else if (code == KEY_XTHETAT) {
      // This key picks the tenth item, as 'A' does; the eight-item list has none, and enabled()
      // then refuses it.
      chosen = 9;
    } else if (code == KEY_UP || code == KEY_DOWN || code == KEY_LEFT || code == KEY_RIGHT) {
      cur = move(l, cur, code, mask);
      continue;
    } else if (code == KEY_EXE) {
      chosen = cur;
    } else if (code == KEY_EXIT || code == KEY_AC || code == KEY_QUIT) {
      break;
    }
    // A disabled item or an unknown key falls through to another round instead of closing the
    // list.
    if (chosen >= 0 && enabled(l, chosen, mask)) {
      result = static_cast<uint8_t>(l.items[chosen].code);
      break;
    }
  }
  // Written on a cancel too, so the caller's old colour is replaced by 255.
  if (colour) *colour = result;
  if (open) popup_session_end(&s);
  return code;
}

uint8_t popup_colour_pick(uint8_t colour) {
  // Mask 0 disables nothing; the last argument 1 opens a popup of its own, in the list's own size.
  popup_colour_select(0, &colour, 0, 0, 1);
  return colour;
}

uint8_t popup_colour_pick_masked(uint32_t mask, uint8_t colour) {
  popup_colour_select(0, &colour, 0, mask, 1);
  return colour;
}

uint8_t popup_colour_pick_auto(uint32_t mask, uint8_t colour) {
  popup_colour_select(0, &colour, 1, mask, 1);
  return colour;
}
