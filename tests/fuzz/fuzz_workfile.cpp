// The Noterra work file: its mode marker and the main-memory image and
// calculator state restored from it.
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workfile/work_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_storage_root();
  fuzz_put("NOTRWORK.tmp", data, size);
  var_reset_all();
  sfile_check_mode_marker();
  sfile_restore_work_state();
  return 0;
}
