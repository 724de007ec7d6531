/*
 * Offers storage's operations to the kernel by filling one table of functions, g_kern_storage.
 * Small wrappers and lambdas adapt the operations that are not entered directly.
 */
#include "firmware/storage/kernel_services/storage_kernel_services.h"

#include "firmware/kernel/kern_storage_services.h"
#include "firmware/storage/flash/flash_driver.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workfile/work_file.h"

namespace {
int memory_check() {
  uint32_t at = 0;
  return mm_check(&at);
}

void storage_reopen() {
  flash_reset_open_files();
  flash_scan_records();  // its result is not used
}

int folder_ready(const char* folder) {
  int made = mm_create_folder(folder, nullptr);
  // A folder that already exists counts as ready, so repeated calls succeed.
  return made == MM_OK || made == MM_FOLDER_EXISTS ? 0 : made;
}
}  // namespace

void storage_install_kernel_services() {
  // The values are matched to the table's fields by position, so their order must follow the
  // struct's.
  g_kern_storage = {memory_check,
                    [] { var_reset_all(); },
                    storage_reopen,
                    sfile_check_mode_marker,
                    sfile_restore_work_state,
                    [] { sfile_mark_normal_mode(); },
                    folder_ready,
                    var_app_work_clear,
                    var_forget_background};
}
