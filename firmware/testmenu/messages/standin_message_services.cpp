// STAND-IN bodies: the service's name in the first text row and one key.
#include "firmware/testmenu/messages/standin_message_services.h"

#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"

void standin_screen_service(const char* name) {
  disp_set_cursor(0, 0);
  disp_print_field(name, 0, 21);
  uint32_t code = 0;
  key_read(&code, 0, nullptr);
}
