/*
 * Draws the numbered title shared by the style lists and the settings list, and measures the colon
 * their highlights allow for.
 */
#include "firmware/dialogs/colour_style/style_rows.h"

#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"

void popup_style_row_draw(int index, uint32_t title, int y) {
  // Index 0 gives "1:"; the single digit limits index to 8.
  char label[3] = {static_cast<char>('1' + index), ':', 0};
  int end = font_print_medium_bold(50, y, label, 0, 0, 7, nullptr);
  msg_print_medium(end, static_cast<int32_t>(title), y, 0, 7);
}

int style_colon_width() { return font_width_medium(":"); }
