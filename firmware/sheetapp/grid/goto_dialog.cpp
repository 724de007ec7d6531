// The Go To dialog of the grid: a cell name typed into a line of four
// characters moves the cursor there and puts the cell at the window's top
// left where it can be.
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/sheetapp/grid/sheet_grid.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Runs a small modal dialog that turns a typed cell name into a cursor position. sheet_goto_dialog
// edits a line of at most four characters, sheet_goto_parse checks it on EXE, and
// sheet_cursor_goto moves the cursor and window if it names a cell. A bad name shows an error and
// leaves the dialog open with the text as typed. The screen area and the function key families are
// saved at the start and given back on every way out.
constexpr uint16_t kFamiliesOff = 0xF7;
constexpr int kX1 = 27, kY1 = 33, kX2 = 357, kY2 = 129;
constexpr int kLineMax = 4;
constexpr int kTitleY = kY1 + 12, kLineY = kY1 + 48, kLineFirst = 8, kLineLast = 13;

void draw_frame() {
  popup_draw_frame(kX1, kY1, kX2, kY2);
  msg_print_xy(-1, kTitleY, MSG_GO_TO, 0, 0, kX1 + 18);
}

// Lower-case letters and signs are dropped without a message, so the line holds only what a cell
// name can contain.
bool accepted(uint32_t code) { return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'); }
}  // namespace

// Takes one capital letter and at least one digit: "B12" gives column 2, row 12, while "B", "12"
// and "B0" give 0 and leave out unwritten.
int sheet_goto_parse(const char* text, SheetCellRef* out) {
  if (text[0] < 'A' || text[0] > 'Z' || !text[1]) return 0;
  int row = 0;
  for (const char* p = text + 1; *p; ++p) {
    // The row is tested before each multiplication, so a long run of digits is refused before it
    // can overflow.
    if (*p < '0' || *p > '9' || row > kSheetRows) return 0;
    row = row * 10 + (*p - '0');
  }
  if (row < 1 || row > kSheetRows) return 0;
  *out = {static_cast<int16_t>(text[0] - 'A' + 1), static_cast<int16_t>(row)};
  return 1;
}

// Puts the cell at the window's top left, but no further than the last position at which the
// window is still full; near the right or bottom edge the cell therefore lies further inside. With
// extend_range the grabbed range also ends at this cell.
void sheet_cursor_goto(SheetCursor* c, SheetCellRef cell, int extend_range) {
  c->column = cell.column;
  c->row = cell.row;
  const int left_most = kSheetColumns - kSheetGridColumns + 1, top_most = kSheetRows + 1 - c->visible_rows;
  c->left_column = static_cast<int16_t>(cell.column > left_most ? left_most : cell.column);
  c->top_row = static_cast<int16_t>(cell.row > top_most ? top_most : cell.row);
  if (extend_range) {
    c->grab_end_column = cell.column;
    c->grab_end_row = cell.row;
  }
}

int sheet_goto_dialog(SheetCursor* c, int extend_range, int) {
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  popup_save_area(kX1, kY1, kX2, kY2);
  draw_frame();
  char line[kLineMax + 1] = {};
  // The answer 1 means still open. The loop ends with 0 after a move, -2 for EXIT and -1 for QUIT,
  // which the range picker tells apart.
  int cursor = 0, scroll = 0, answer = 1;
  while (answer > 0) {
    scroll = input_draw_line(0, line, scroll, cursor, cursor, kLineFirst, kLineY, kLineLast, 0, 0, 0);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      if (accepted(code)) cursor = input_put_char(cursor, line, kLineMax, code);
      continue;
    }
    switch (code) {
      case KEY_LEFT:
      case KEY_RIGHT:
      case KEY_DEL:
      case KEY_AC:
        input_cursor_keys(&cursor, code, &scroll, line, kLineMax, kLineFirst, kLineY, 0, kLineLast, 0, 0);
        break;
      case KEY_EXE: {
        SheetCellRef cell;
        if (sheet_goto_parse(line, &cell)) {
          sheet_cursor_goto(c, cell, extend_range);
          answer = 0;
        } else {
          kglue_error_box(ERR_RANGE_CELLS);
          draw_frame();
        }
        break;
      }
      case KEY_EXIT:
        answer = -2;
        break;
      case KEY_QUIT:
        answer = -1;
        break;
      default:
        break;
    }
  }
  disp_cursor_off();
  popup_close();
  g_fkey_family_disable = families;
  return answer;
}
