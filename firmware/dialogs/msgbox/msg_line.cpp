/*
 * Prints one message in the font of its code page and then selects font 0 again; if the message
 * cannot be fetched, x comes back unchanged.
 */
#include "firmware/dialogs/msgbox/msg_line.h"

#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"

int msg_line_print(uint32_t n, int x, int y, int mode, int x_limit, uint16_t fg, uint16_t bg) {
  MsgText t;
  if (!msg_get(static_cast<int32_t>(n), &t)) return x;
  msg_select_font(t.code_page);
  int end = disp_print_xy(x, y, t.text, mode, x_limit, fg, bg, 1);
  msg_select_font(0);
  return end;
}
