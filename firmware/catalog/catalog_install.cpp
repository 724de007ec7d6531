#include "firmware/catalog/catalog.h"
#include "firmware/exam/exam.h"
#include "firmware/kernel/keys/key_hooks.h"

namespace {
void clear_exam_list() { catalog_history(CATHIST_CLEAR_EXAM, nullptr, 0); }
}  // namespace

void catalog_install() {
  g_key_hooks.catalog_run = catalog_run;
  g_exam_catalog_clear_exam_list = clear_exam_list;
}
