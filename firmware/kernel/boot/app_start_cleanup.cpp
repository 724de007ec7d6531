// Clears what a previous application may have left for the next one.
#include "firmware/kernel/boot/app_start_cleanup.h"

#include "firmware/kernel/kern_storage_services.h"

namespace {
KernListCleanup g_work_lists = nullptr;
KernListCleanup g_sheet_work_lists = nullptr;
}  // namespace

void kern_set_app_start_list_cleanup(KernListCleanup work_lists, KernListCleanup sheet_work_lists) {
  g_work_lists = work_lists;
  g_sheet_work_lists = sheet_work_lists;
}

void kern_app_start_cleanup() {
  kstore_app_work_clear();
  if (g_work_lists) g_work_lists();
  if (g_sheet_work_lists) g_sheet_work_lists();
}
