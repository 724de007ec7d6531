// The window's questions before it closes, answered by the script editor:
// whether a script has unsaved changes, its save, and the question's
// messages in the current language.
#include <string>

#include "firmware/python/editor_dialogs/editor_dialogs.h"
#include "firmware/python/editor_screen/editor_screen.h"
#include "firmware/screen/charset_map.h"
#include "firmware/screen/messages/msg_language.h"
#include "host/core/host_close_services.h"
#include "registry/message_ids.h"

namespace {

int unsaved_text(int32_t messages[4]) {
  if (!pyedit_unsaved_changes()) return 0;
  messages[0] = MSG_PYEDIT_SAVE_FILE;
  messages[1] = MSG_YES;
  messages[2] = MSG_NO;
  messages[3] = MSG_PYEDIT_CANCEL;
  return 1;
}

int save_text() { return pyedit_save_for_host(); }

// The code-page languages keep their raw bytes: the window decodes them.
int message(int32_t n, std::string* text, uint16_t* code_page) {
  MsgText got{};
  if (!msg_get(n, &got)) return 0;
  *code_page = got.code_page;
  if (got.code_page == 932 || got.code_page == 936)
    *text = got.text;
  else {
    *code_page = 0;
    *text = charset_to_utf8(reinterpret_cast<const uint8_t*>(got.text));
  }
  return 1;
}

}  // namespace

void pyedit_install_close_services() { host_set_close_services({unsaved_text, save_text, message}); }
