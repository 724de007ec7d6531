// Titles and form rows of the Finance screens.
#include "firmware/financeapp/screens/fina_screen_draw.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "registry/message_ids.h"

void fina_draw_title(int32_t message) {
  MsgText t;
  if (!msg_get(message, &t)) return;
  msg_draw_text_clipped(0, 0, kFinaRowRight, &t, 0, kFinaBlack, -1);
}

void fina_draw_title_amortization() { fina_draw_title(MSG_FINA_AMORTIZATION_TITLE); }
void fina_draw_title_bond() { fina_draw_title(MSG_FINA_BOND_TITLE); }
void fina_draw_title_days() { fina_draw_title(MSG_FINA_DAYS_TITLE); }
void fina_draw_title_depreciation() { fina_draw_title(MSG_FINA_DEPRECIATION_TITLE); }

void fina_draw_row(int row, const char* value, int selected_row, int32_t message) {
  if (row < 1 || row > kFinaRows) return;
  const int y = fina_row_y(row);
  if (row == selected_row) {
    // The label white on black, then the value inverted with the rest of
    // the row.
    const int end = msg_print_xy(-1, y, message, DRAW_REVERSE, kFinaBlack, 0);
    disp_print_list_line(kFinaBlack, 0, value ? value : "", end, y, 1, kFinaLastColumn);
    return;
  }
  if (row == 1) {
    fina_draw_title(message);
    return;
  }
  int x = msg_print_xy(-1, y, message, 0, kFinaBlack, 0);
  // The large printer follows the pen codes and stops at x 384 or y 192;
  // under a code-page font it hands the text to the code-page printer.
  if (value && *value) x = disp_print_xy(x, y, value, 0, -1, palette_colour(kFinaBlack), kWhite, 1);
  if (x < 0) x = 0;  // pen codes may have moved left of the row
  if (x <= kFinaRowRight) disp_fill_rect_area(x, y, kFinaRowRight, y + 23, 1, kFinaWhite);
}

void fina_clear_rows(int row) {
  if (row >= kFinaRows) return;
  for (int r = row < 1 ? 1 : row; r < kFinaRows; ++r) {
    disp_locate(1, r);
    disp_print_field("", kFinaBlack, kFinaLastColumn);
  }
}
