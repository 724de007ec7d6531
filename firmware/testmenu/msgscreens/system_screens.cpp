// The System application's screens behind the builders' cases.
#include "firmware/system_screens/sysapp/sysapp.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"

namespace {
// A reset question, which reads its own keys.
int asked(void (*ask)()) {
  // The question returns only when its own keys have settled it, so no frame key is awaited
  // afterwards.
  ask();
  return 1;
}
// msgtest_drawn is given functions without arguments, so this wrapper fixes the page number at 0.
void first_manager_page() { sysapp_manager_screen(0); }
}  // namespace

int msgtest_system_manager(int) { return msgtest_drawn(first_manager_page); }
int msgtest_reset_menu(int) { return msgtest_drawn(sysapp_reset_screen1); }
int msgtest_display_settings(int) { return msgtest_drawn(sysapp_display_screen); }
int msgtest_power_settings(int) { return msgtest_power_screen(0); }
// This and the four below pass the System application's real operations: confirming one carries it
// out.
int msgtest_reset_setup(int) { return asked(sysapp_reset_setup); }
int msgtest_reset_main_memory(int) { return asked(sysapp_reset_main_memory); }
int msgtest_reset_addins(int) { return asked(sysapp_reset_addin); }
int msgtest_initialize_all(int) { return asked(sysapp_initialize_all); }
int msgtest_format_card(int) { return asked(sysapp_format_sd); }
