// The date row of the Finance screens: 01M01D1997Y(WED).
#include <cstdio>

#include "firmware/finance/dates/fina_dates.h"
#include "firmware/financeapp/screens/fina_screen_draw.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "registry/message_ids.h"

namespace {

// Month and day with two digits, the year as it stands.
int print_number(int x, int y, int value, bool two_digits) {
  char text[16];
  // Only 0 to 9 gain the leading zero, so month 3 reads 03 and 12 stays 12; a year goes through
  // the plain format.
  std::snprintf(text, sizeof text, two_digits && value >= 0 && value < 10 ? "0%d" : "%d", value);
  return disp_print_xy(x, y, text, 0, -1, palette_colour(kFinaBlack), kWhite, 1);
}
}  // namespace

void fina_draw_date(int row, int year, int month, int day, int x, int highlighted) {
  if (row < 1 || row > kFinaRows || x > kFinaRowRight) return;
  // Clamped so that the fill and the inversion below both start inside the row.
  if (x < 0) x = 0;
  const int y = fina_row_y(row);
  disp_fill_rect_area(x, y, kFinaRowRight, y + 23, 1, kFinaWhite);
  const FinaDate date{static_cast<int16_t>(day), static_cast<int16_t>(month), static_cast<int16_t>(year)};
  // pen carries the x where each print ended into the next one, so these calls must stay in
  // reading order.
  int pen = print_number(x, y, month, true);
  pen = msg_print_xy(-1, y, MSG_M, 0, kFinaBlack, pen);
  pen = print_number(pen, y, day, true);
  pen = msg_print_xy(-1, y, MSG_DAY, 0, kFinaBlack, pen);
  pen = print_number(pen, y, year, false);
  pen = msg_print_xy(-1, y, MSG_YEAR, 0, kFinaBlack, pen);
  msg_print_xy(-1, y, fina_weekday_msg(date), 0, kFinaBlack, pen);
  // Inverting comes last because it flips what is already drawn; the prints would cover an earlier
  // inversion.
  if (highlighted) disp_invert_rect(x, y, kFinaRowRight, y + 23);
}
