// The storage layer's operations as the checks use them.
#include "firmware/storage/fls/fls.h"
#include "firmware/system_screens/screenhelp/screenhelp.h"
#include "firmware/testmenu/storage/storage_checks.h"

namespace {
// Binds the checks' operation table to the real storage layer. Most entries are that layer's
// functions unchanged; this adapter turns fls_stat's 0 into 1 and every other code into 0, so a
// failed lookup counts as no file.
int file_exists(StoragePath path) {
  StorageFileInfo info;
  return fls_stat(path, &info) == 0 ? 1 : 0;
}
}  // namespace

// Filled by position: the order must follow the fields of TestStorageOps.
TestStorageOps g_test_storage = {fls_create,
                                 fls_open,
                                 fls_close,
                                 fls_delete,
                                 fls_rename,
                                 file_exists,
                                 fls_work_file_exists,
                                 fls_work_file_prepare,
                                 fls_device_of_path,
                                 fls_report_error};
