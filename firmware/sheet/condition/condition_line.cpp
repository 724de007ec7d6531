// The relation line of a Value Of Cell condition, and the right-aligned
// line printer of the Statistics forms and the list editor.
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/sheet/condition/condition_internal.h"
#include "firmware/sheet/condition/sheet_condition.h"
#include "registry/message_ids.h"

namespace {
// Prints a line as a chain of pieces: each print returns the x where it ended, and the next piece
// starts there, so the order of calls is the order on screen. The right-aligned printer works from
// the text cursor instead.
constexpr int kBlack = 0;
constexpr int kRowHeight = 24, kColumns = 21;

struct Line {
  int x, y, mode;
  void message(int32_t n) { x = msg_print_xy(-1, y, n, mode, kBlack, x); }
  void character(uint8_t c) {
    const char text[2] = {static_cast<char>(c), 0};
    x = disp_print_xy_colours(x, y, text, kBlack, 7, mode);
  }
};
}  // namespace

void sheet_condition_line_draw(int relation, int selected, int row) {
  // Rows count from 1: row 1 gives y 0, row 3 gives y 48.
  Line line = {0, kRowHeight * (row - 1), selected ? DRAW_REVERSE : 0};
  if (relation == kRelBetween) {
    line.message(MSG_V1), line.character(kRelLessEqual), line.message(MSG_CELL), line.character(kRelLessEqual),
        line.message(MSG_V2);
  } else if (relation == kRelOutside) {
    line.message(MSG_CEL), line.character(kRelLess), line.message(MSG_V1), line.character(','), line.message(MSG_V2),
        line.character(kRelLess), line.message(MSG_CEL);
  } else if (relation >= kRelFirstSingle && relation <= kRelLastSingle) {
    // Indexed by relation less 3, so relation 5 picks kRelGreater; the range test above keeps the
    // index inside the table.
    static constexpr uint8_t kSingle[] = {kRelEqual, kRelNotEqual,     kRelGreater,
                                          kRelLess,  kRelGreaterEqual, kRelLessEqual};
    line.message(MSG_CELL), line.character(kSingle[relation - kRelFirstSingle]), line.message(MSG_VALUE);
  }
}

void disp_print_right_aligned(const char* text) {
  int length = 0;
  // Counts characters, not bytes, so a two-byte character takes one column.
  for (const char* p = text; *p; p = cond_next(p)) ++length;
  // The cursor's row counts from 0; disp_locate's from 1.
  disp_locate(1, disp_cursor_row() + 1);
  // Five characters get 16 blanks first; 21 or more get none.
  for (int k = length; k < kColumns; ++k) disp_print_text(" ");
  disp_print_text(text);
}
