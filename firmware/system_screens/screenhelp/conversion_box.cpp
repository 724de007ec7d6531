// The message box of a failed data conversion.
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/system_screens/screenhelp/screenhelp.h"

void sfile_conversion_failed_box() {
  CursorState cursor;
  disp_save_cursor(&cursor);
  popup_message_lines(1763, 1764, 1765, 2);
  disp_restore_cursor(&cursor);
}
