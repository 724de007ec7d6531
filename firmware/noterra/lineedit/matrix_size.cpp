// The matrix-size popup of the matrix template: rows m and columns n, each
// 1 to 6, entered digit by digit.
#include <cstdio>
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/noterra/lineedit/notr_lineedit.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Runs the popup with two nested key loops. The outer one in notr_ask_matrix_size selects a row
// and accepts or leaves; enter_value takes the keys over while a number is typed. Since 0 is no
// valid dimension, enter_value uses it to say that the entry was given up. The values stay in a
// local pair until the popup is accepted.
constexpr int kSize = 4;
constexpr int kEntryColumn = 9, kEntryChars = 9;
constexpr uint8_t kMaxDimension = 6;

void draw_row(int which, uint8_t value, bool selected) {
  char line[24];
  std::snprintf(line, sizeof line, "  %c  :%-9u", which == 0 ? 'm' : 'n', value);
  popup_print_at(kSize, line, 1, 3 + which, 0, selected ? 7 : 0, selected ? 0 : 7);
}

void draw(const uint8_t* values, int selected) {
  msg_print_popup(kSize, 1, 1, MSG_DIMENSION_M_N);
  msg_print_popup(kSize, 1, 2, MSG_TITLE2);
  for (int r = 0; r < 2; ++r) draw_row(r, values[r], r == selected);
}

// Digits typed into the selected row: the value, or 0 when left with EXIT.
int enter_value(int row, const char* start) {
  char entry[kEntryChars + 1] = {};
  std::snprintf(entry, sizeof entry, "%s", start);    // ascii: digits
  int length = static_cast<int>(std::strlen(entry));  // ascii: digits
  for (;;) {
    char shown[kEntryChars + 2];
    // Padding to nine places wipes digits that DEL has just removed from the screen.
    std::snprintf(shown, sizeof shown, "%-9s", entry);  // ascii: digits
    popup_print_at(kSize, shown, kEntryColumn, 3 + row, 0, 0, 7);
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (is_char && code >= '0' && code <= '9') {
      // At most nine digits fit, which leaves the tenth byte as the terminator and keeps the sum
      // below within a 32-bit long.
      if (length < kEntryChars) entry[length++] = static_cast<char>(code);
    } else if (!is_char && code == KEY_DEL) {
      if (length) entry[--length] = 0;
    } else if (!is_char && (code == KEY_EXIT || code == KEY_QUIT)) {
      return 0;
    } else if (!is_char && code == KEY_EXE) {
      long value = 0;
      for (int i = 0; i < length; ++i) value = value * 10 + (entry[i] - '0');
      // Typing 12 gives 1 * 10 + 2 = 12, which is over 6: the error is shown, the entry cleared
      // and typing goes on. EXE on an empty entry ends the same way.
      if (length && value >= 1 && value <= kMaxDimension) return static_cast<int>(value);
      err_report(ERR_OUT_OF_DOMAIN);
      std::memset(entry, 0, sizeof entry);
      length = 0;
    }
  }
}
}  // namespace

int notr_ask_matrix_size(uint8_t* m, uint8_t* n) {
  // A size of 0 is shown as 1, so accepting at once still gives a valid dimension.
  uint8_t values[2] = {*m ? *m : uint8_t{1}, *n ? *n : uint8_t{1}};
  PopupSession session{};
  popup_session_begin_size(&session, POPUP_SAVE_CURSOR, kSize);
  int selected = 0, result = -1;
  while (result < 0) {
    draw(values, selected);
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (is_char && code >= '0' && code <= '9') {
      // The digit has already been read from the keyboard, so it is passed on as the start of the
      // entry.
      const char first[2] = {static_cast<char>(code), 0};
      if (const int v = enter_value(selected, first)) {
        values[selected] = static_cast<uint8_t>(v);
        selected = 1;
      }
    } else if (is_char) {
      continue;
    } else if (code == KEY_RIGHT) {
      // Three digits and the terminator, enough for any uint8_t value.
      char current[4];  // the entry starts from the value as it stands
      std::snprintf(current, sizeof current, "%u", values[selected]);
      if (const int v = enter_value(selected, current)) {
        values[selected] = static_cast<uint8_t>(v);
        selected = 1;
      }
    } else if (code == KEY_UP) {
      selected = 0;
    } else if (code == KEY_DOWN) {
      selected = 1;
    } else if (code == KEY_EXE) {
      result = 1;
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      result = 0;
    }
  }
  popup_session_end(&session);
  // Written only on acceptance, so leaving the popup keeps the caller's old size.
  if (result) *m = values[0], *n = values[1];
  return result;
}
