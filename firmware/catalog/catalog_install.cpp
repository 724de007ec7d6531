#include "firmware/catalog/catalog.h"
#include "firmware/catalog/catalog_screen.h"
#include "firmware/exam/exam.h"
#include "firmware/kernel/boot/kern_upper_services.h"
#include "firmware/kernel/keys/key_hooks.h"

namespace {
void clear_exam_list() { catalog_history(CATHIST_CLEAR_EXAM, nullptr, 0); }
// A switch also abandons any CATALOG screen that was waiting for a key.
void mark_closed() {
  g_catalog_open = 0;
  catalog_covers_forget();
}
}  // namespace

// The kernel empties both history lists when main memory is reset.
uint8_t g_catalog_open = 0;

void catalog_history_clear() { catalog_history(CATHIST_CLEAR, nullptr, 0); }

void catalog_install() {
  g_key_hooks.catalog_run = catalog_run;
  g_exam_catalog_clear_exam_list = clear_exam_list;
  // The kernel empties the History at a reset and closes the flag at a switch.
  g_kern_upper.history_clear = catalog_history_clear;
  g_kern_upper.catalog_closed = mark_closed;
}
