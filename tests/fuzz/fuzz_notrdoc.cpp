// Noterra packs from outside: a document file, and the same bytes as the
// editor's parked pack "EDIT_PAC".
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_storage_root();
  fuzz_put("DOC.g3e", data, size);
  var_reset_all();
  // Reserved anew after each reset, so the slot belongs to the main memory that the unpacking then
  // fills.
  g_notr_work_slot = mm_reserve_top_block();
  var_app_folder_reset(kPackModeFile);
  sfile_unpack(fuzz_path("\\\\fls0\\DOC.g3e").data(), kPackModeFile, 1);
  mm_image_sound();

  var_reset_all();
  g_notr_work_slot = mm_reserve_top_block();
  if (size < 30000 && mm_write_item("@NOTR", "EDIT_PAC", 0xCE, static_cast<uint32_t>(size), data) == MM_OK) {
    var_app_folder_reset(kPackModeEditor);
    // No path this time: the editor mode takes its pack from main memory, so this runs only once
    // the item has been written.
    sfile_unpack(nullptr, kPackModeEditor, 1);
    mm_image_sound();
  }
  g_notr_work_slot = 0;
  return 0;
}
