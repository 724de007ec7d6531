// The editors' key handler: cursor keys, paste from the clipboard item and
// the selection with COPY and CUT.
#include <cstring>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/input/input.h"
#include "firmware/input/input_glue.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/print/text_cursor.h"
#include "host/core/host_screen.h"
#include "registry/error_codes.h"

namespace {
// Changes a caller's edit line in place for one key: a move, a delete, a paste, or a selection
// that runs its own key loop until it ends. Buffer, cursor and scroll start belong to the caller,
// and the scroll start a draw returns replaces the old one. Pasting feeds text through
// input_put_char one whole token at a time. The selection shares g_input_selection_side with the
// cursor painter, and each way out of its loop goes through end_selection, which clears it.
constexpr int kSelectionCursorCode = 5;

unsigned code_at(const char* buf, int i) {
  // The casts to uint8_t keep a byte such as 0x90 from turning negative where char is signed. A
  // two-byte character is packed lead byte high, as input_put_char takes it: 0x7F and 0x50 give
  // 0x7F50.
  uint8_t b = static_cast<uint8_t>(buf[i]);
  return input_char_width_at(buf, i) == 2 ? (b << 8 | static_cast<uint8_t>(buf[i + 1])) : b;
}

void redraw(const char* buf, int* scroll, int cursor, int first_column, int y, int narrow, int last_column, int mode,
            int brackets) {
  // last_column is one less than the column the narrow line is drawn to, so 18 draws to 19; the
  // wide line ignores it.
  if (narrow)
    *scroll = input_draw_line(0, buf, *scroll, cursor, 0, first_column, y, last_column + 1, 1, mode, brackets);
  else
    *scroll = input_draw_line(0, buf, *scroll, cursor, 0, first_column, y, 21, 0, mode, brackets);
}

// Ends the selection: the cursor shape from the shift state, cursor on.
int end_selection(int result) {
  disp_cursor_from_shift_keep();
  g_cursor.on = 1;
  g_input_selection_side = 0;
  return result <= -2 && result >= -4 ? -2 : result;
}
}  // namespace

int input_cursor_keys(int* cursor, unsigned key, int* scroll, char* buf, int capacity, int first_column, int y,
                      int narrow, int last_column, int mode, int brackets) {
  switch (key) {
    case KEY_AC:
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_DEL:
      input_move_cursor(key, buf, capacity, cursor, scroll, narrow);
      // One character of left context stays in view.
      if (*scroll != 0 && *scroll == *cursor) *scroll = input_prev_char(buf, *scroll);
      redraw(buf, scroll, *cursor, first_column, y, narrow, last_column, mode, brackets);
      return 1;
    case KEY_PASTE: {
      uint32_t length = 0;
      const char* text = var_clip_load_converted(&length);
      if (text) input_paste_clip(capacity, text, static_cast<int>(length), 1, buf, cursor);
      redraw(buf, scroll, *cursor, first_column, y, narrow, last_column, mode, brackets);
      return 0;
    }
    case KEY_CLIP_LEFT:
    case KEY_CLIP_RIGHT:
      return input_select_mode(cursor, key, buf, scroll, first_column, y, mode, brackets);
    default:
      return 1;
  }
}

int input_paste_clip(int capacity, const char* text, int length, int busy, char* buf, int* cursor) {
  // Tokens whole: only a 0 where a token starts ends the text, never Xmin's
  // second byte; nothing past `length` bytes is read.
  const int n = length > 0 ? length : 0;
  if (n == 0 || !text[0]) return 0;
  if (busy) sbar_busy_show_once();
  for (int i = 0; i < n && text[i];) {
    int w = input_char_width_at(text, i);
    // With n = 3 and a lead byte at index 2, 2 + 2 > 3 stops here before the byte outside the text
    // is read.
    if (i + w > n) break;  // a lead byte without its partner
    unsigned code = code_at(text, i);
    int next = input_put_char(*cursor, buf, capacity, code);
    if (next == *cursor) break;  // no room: the rest is dropped
    *cursor = next;
    i += w;
  }
  return 0;
}

int input_select_mode(int* cursor, unsigned key, char* buf, int* scroll, int first_column, int y, int mode,
                      int brackets) {
  const int len = input_text_length(buf);
  if (len == 0) return INPUT_NOTHING_SELECTED;
  disp_set_cursor_kind(kSelectionCursorCode);
  const int anchor = *cursor;
  if (key == KEY_CLIP_RIGHT && *cursor >= len) return end_selection(INPUT_NOTHING_SELECTED);
  // The clip keys become the plain LEFT and RIGHT that input_move_cursor works on; the anchor
  // stays put, so the reversed part follows the cursor.
  auto move = [&](unsigned k) {
    input_move_cursor(k == KEY_CLIP_LEFT ? KEY_LEFT : KEY_RIGHT, buf, kExprBufferSize - 1, cursor, scroll, 0);
    *scroll = input_draw_line(1, buf, *scroll, *cursor, anchor, first_column, y, 21, 0, mode, brackets);
  };
  move(key);
  for (;;) {
    g_input_selection_side = *cursor < anchor ? 7 : 0;
    uint32_t k = 0;
    if (key_read(&k, 0, nullptr)) return end_selection(-2);  // a character ends it, dropped
    // The selection is the bytes from lo up to but not including hi, whichever way it was opened:
    // anchor 5 and cursor 2 give 2 and 5, three bytes.
    const int lo = anchor < *cursor ? anchor : *cursor, hi = anchor < *cursor ? *cursor : anchor;
    switch (k) {
      case KEY_EXIT:
        return end_selection(-2);
      case KEY_CLIP_UP:
      case KEY_CLIP_DOWN:
        setup_set_shift_state(SHIFT_NONE);
        fkey_pop_range(FKEY_CLIP_FIRST, FKEY_CLIP_LAST);  // the CLIP menu goes
        return end_selection(-2);
      case KEY_CLIP_LEFT:
      case KEY_CLIP_RIGHT:
        move(k);
        break;
      case KEY_CLIP_TOGGLE:
      case KEY_CLIP_KEEP:
        break;
      case KEY_COPY:
      case KEY_CUT:
      case KEY_DEL: {
        if (hi == lo) return end_selection(-2);
        // CUT stores before it deletes, so a failed store (a result above 2) leaves the text
        // whole. DEL skips the store.
        if (k != KEY_DEL && var_clip_store(buf + lo, static_cast<uint32_t>(hi - lo), 1) > 2) {
          input_error_box(ERR_MEMORY);
          return end_selection(INPUT_NOTHING_SELECTED);
        }
        if (k != KEY_COPY) {
          // The + 1 takes the terminator along. With length 8, lo 2 and hi 5, the 4 bytes from
          // index 5 move to index 2 and the text is 5 long; the ranges can overlap, hence memmove.
          std::memmove(buf + lo, buf + hi, static_cast<size_t>(len - hi + 1));
          *cursor = lo;
          if (*scroll > lo) *scroll = lo;
        }
        *scroll = input_draw_line(0, buf, *scroll, *cursor, 0, first_column, y, 21, 0, mode, brackets);
        return end_selection(0);
      }
      default:
        return end_selection(-2);
    }
  }
}

// Codes are compared whole, two-byte ones with the lead byte high. Lower-case letters are in
// neither the ranges nor the table, so they are refused.
bool input_is_expr_key(unsigned code) {
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return true;
  static const unsigned kKeys[] = {0x90, 0x7F50, 0x7F54, 0x0F, 0x28, 0x29, 0x2E, 0x81, 0x82, 0x83, 0x85,
                                   0x86, 0x87,   0x89,   0x8B, 0x91, 0x92, 0x93, 0x95, 0x96, 0x99, 0x9B,
                                   0xA5, 0xA8,   0xA9,   0xB5, 0xB8, 0xB9, 0xBB, 0xCD, 0xCE, 0xD0};
  for (unsigned k : kKeys)
    if (k == code) return true;
  return false;
}
