// The text box.
#include "firmware/dialogs/msgbox/msg_line.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "host/core/host_screen.h"

void popup_text_box(int size, const char* text) {
  // A size outside 1..5 returns before anything is drawn or any key is read. The size indexes
  // kPopupSizes directly below; only popup_session_begin_size has its own check for a bad class.
  if (size < 1 || size > 5) return;
  PopupSession s;
  popup_session_begin_size(&s, POPUP_SAVE_BOTH, size);
  // Column 1 of the popup is cursor column 3 (x 36).
  disp_locate(3, kPopupSizes[size].text_top_row);
  disp_print_str(text, 0);
  popup_wait_keys(kClosingKeys);
  popup_session_end(&s);
}
