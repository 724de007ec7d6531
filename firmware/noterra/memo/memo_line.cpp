// One line of a memo in the medium bold font, each code shown by its
// display name: while it is edited the line scrolls sideways so the
// cursor's character stays in view, with marks where text is hidden.
#include <cstring>

#include "firmware/input/input.h"
#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/noterra/wrap/notr_wrap.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/tokens/token_text.h"
#include "host/core/host_screen.h"
#include "registry/key_codes.h"

namespace {
constexpr unsigned kLeftMark = 0xE69A, kRightMark = 0xE69B;
constexpr int kMarkRoom = 10;  // the right mark stands this far before the line's end
constexpr int kCursorHeight = 16;
constexpr int kBlack = 0, kWhite = 7;
constexpr int kMemoCapacity = static_cast<int>(kNotrTextBuffer) - 1;

// A two-byte character is whole whatever its second byte (Xmin is 0x7F 0x00):
// the text ends at its measured length, not at the first 0 byte.
int char_size(const char* t, int at) { return notr_char_size(t, at); }
unsigned code_at(const char* t, int at) { return str_char_code(t + at); }
int width_of(const char* t, int from, int to) {
  const int length = notr_text_length(t);
  int w = 0;
  for (int p = from; p < to && p < length; p += char_size(t, p)) w += notr_memo_char_width(code_at(t, p));
  return w;
}

void print_mark(unsigned code, int x, int y) {
  const char mark[3] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF), 0};
  font_print_medium_bold(x, y, mark, 0, kBlack, kWhite, nullptr);
}
}  // namespace

int notr_memo_line_first(const char* text, int cursor, int width, int first) {
  const int length = notr_text_length(text);
  if (cursor > length) cursor = length;
  if (first > cursor || first < 0) first = cursor < 0 ? 0 : cursor;
  const int through = cursor < length ? cursor + char_size(text, cursor) : cursor;
  while (first < cursor && width_of(text, first, through) + kMarkRoom > width) first += char_size(text, first);
  return first;
}

int notr_memo_line_draw(const char* text, int cursor, int x, int y, int width, int flags, int first) {
  const bool edit = flags & kNotrMemoLineEdit;
  const int length = notr_text_length(text);
  if (first < 0 || first > length) first = 0;
  if (edit) first = notr_memo_line_first(text, cursor, width, first);
  // The display names of the characters that fit, printed as one text.
  char shown[(kTokenTextSize + 2) * 8 + kNotrTextBuffer] = {};
  int shown_bytes = 0, used = 0, at = first;
  while (at < length) {
    const int w = notr_memo_char_width(code_at(text, at));
    if (used + w > width) break;
    char name[kTokenTextSize + 2] = {};
    input_token_text(name, code_at(text, at));
    const int n = str_length_n(name, static_cast<int>(sizeof name));
    if (shown_bytes + n >= static_cast<int>(sizeof shown)) break;
    std::memcpy(shown + shown_bytes, name, static_cast<size_t>(n));
    shown_bytes += n;
    used += w;
    at += char_size(text, at);
  }
  if (shown_bytes) font_print_medium_bold(x, y, shown, 0, kBlack, kWhite, nullptr);
  if (!edit) return first;
  if (first > 0) print_mark(kLeftMark, x, y);
  if (at < length) print_mark(kRightMark, x + width - kMarkRoom, y);
  host_set_cursor_px(x + width_of(text, first, cursor), y, y, kCursorHeight);
  return first;
}

int notr_memo_line_key(char* text, uint32_t key, int* cursor, int* first) {
  switch (key) {
    case KEY_AC:
      text[0] = 0;
      *cursor = *first = 0;
      return 1;
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_DEL: {
      int scroll = 0;
      input_move_cursor(key, text, kMemoCapacity, cursor, &scroll, 0);
      // Moving left onto the first shown character brings one more into view.
      if (key != KEY_RIGHT && *first > 0 && *cursor <= *first)
        *first = *cursor > 0 ? input_prev_char(text, *cursor) : 0;
      return 1;
    }
    default:
      return 0;
  }
}
