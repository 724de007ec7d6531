// The popup that lists the 25 strip kinds five at a time.
#include <cstring>

#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/appstrip/notr_appstrip.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"

namespace {
// Runs a modal picker over g_strip_kinds. The state is a window start, top, and a highlighted line
// inside it, row; the entry meant is top + row, both in draw and in the key handling. Each turn of
// the loop redraws the window, reads a key and changes that pair, until EXE or an exit key sets a
// result. The popup session opened before the loop is closed at its single way out.
constexpr int kSize = 5, kRows = 5;
// The highest window start that still fills five lines: 25 - 5 = 20, showing entries 20 to 24.
constexpr int kLastTop = static_cast<int>(kStripKinds) - kRows;
constexpr int kMarkColumn = 17;
const char kUpMark[] = "\xE6\x92";
const char kDownMark[] = "\xE6\x93";

void draw(int top, int row) {
  for (int r = 0; r < kRows; ++r) {
    // The name up to the mark's column (whole characters), blanks after it.
    MsgText text = {};
    msg_get(static_cast<int32_t>(g_strip_kinds[top + r].name_message), &text);
    int at = 0;
    // A name may take at most 16 bytes. With at = 15, a two-byte character would reach 17 and is
    // left out whole, and the memset below fills the one byte left.
    for (int n; (n = msg_text_char_bytes(text.text + at, text.code_page)) && at + n < kMarkColumn;) at += n;
    std::memset(text.text + at, ' ', static_cast<size_t>(kMarkColumn - 1 - at));
    text.text[kMarkColumn - 1] = 0;
    const bool on = r == row;
    MsgCodePageFont font(text.code_page);
    popup_print_at(kSize, text.text, 1, r + 1, 0, on ? 7 : 0, on ? 0 : 7);
  }
  popup_print_at(kSize, top > 0 ? kUpMark : " ", kMarkColumn, 1, 0, 0, 7);
  popup_print_at(kSize, top < kLastTop ? kDownMark : " ", kMarkColumn, kRows, 0, 0, 7);
}
}  // namespace

int notr_select_strip_kind(StripKindRecord* chosen) {
  setup_set_shift_state(SHIFT_NONE);
  PopupSession session{};
  popup_session_begin_size(&session, POPUP_SAVE_CURSOR, kSize);
  int top = 0, row = 0, result = -1;
  while (result < 0) {
    draw(top, row);
    uint32_t code = 0;
    if (key_read_plain(&code)) continue;
    switch (code) {
      case KEY_UP:
        // Up on the first entry wraps to top 20, row 4, the last entry (24). Elsewhere the
        // highlight moves inside the window, and the window scrolls once the highlight is at its
        // edge.
        if (top + row == 0) {
          top = kLastTop, row = kRows - 1;
        } else if (row == 0) {
          --top;
        } else {
          --row;
        }
        break;
      case KEY_DOWN:
        if (top + row == static_cast<int>(kStripKinds) - 1) {
          top = 0, row = 0;
        } else if (row == kRows - 1) {
          ++top;
        } else {
          ++row;
        }
        break;
      case KEY_EXE:
        *chosen = g_strip_kinds[top + row];
        result = 1;
        break;
      case KEY_EXIT:
      case KEY_QUIT:
        // Leaves *chosen untouched, so callers may read it after a result of 1 but not after 0.
        result = 0;
        break;
      default:
        break;
    }
  }
  popup_session_end(&session);
  return result;
}
