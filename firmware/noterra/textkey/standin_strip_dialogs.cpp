// STAND-IN: see standin_strip_dialogs.h.
#include "firmware/noterra/textkey/standin_strip_dialogs.h"

// Answers as if each list was left, so nothing is inserted.
uint32_t notr_select_strip_kind() { return 0; }
void notr_insert_app_strip(uint32_t) {}
int notr_insert_picture(NotrStripDesc*) { return 1; }
