// STAND-IN for the builders of messages 1203-2198, whose owner is the next
// part of the message-screen test: each shows its name in the first text
// row and waits for one key. Delete this file when the builders land.
#include "firmware/testmenu/messages/standin_message_services.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"

namespace {
int later(const char* name) {
  standin_screen_service(name);
  return 1;
}
}  // namespace

int msgtest_screens_1203(int, int) { return later("msgtest_screens_1203"); }
int msgtest_screens_1401(int, int) { return later("msgtest_screens_1401"); }
int msgtest_screens_1593(int, int) { return later("msgtest_screens_1593"); }
int msgtest_screens_1801(int, int) { return later("msgtest_screens_1801"); }
int msgtest_screens_2005(int, int) { return later("msgtest_screens_2005"); }
