// The message box of a failed data conversion.
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/system_screens/screenhelp/screenhelp.h"
#include "registry/message_ids.h"

// The cursor state is saved before the box and put back after it, so the caller's cursor survives
// the three lines and prompt.
void sfile_conversion_failed_box() {
  CursorState cursor;
  disp_save_cursor(&cursor);
  popup_message_lines(MSG_CONVERSION_FAILED, MSG_CONVERSION_FAILED + 1, MSG_CONVERSION_FAILED + 2, MSG_PRESS_EXIT);
  disp_restore_cursor(&cursor);
}
