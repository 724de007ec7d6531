// The Noterra saves as the kernel calls them: breaks armed, the busy
// indicator, the target's test, then the pack or the work file.
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/storage/busy_hooks/storage_busy.h"
#include "firmware/storage/workfile/work_file.h"

namespace {
// The test of a document's target: 0, or the refusal.
uint32_t target_refused(StoragePath target) {
  int answer = fls_temp_name(target);
  if (fls_device_of_path(target) == FLS_DEVICE_CARD) {
    if (answer & 0x400) return 40;
    if (answer & 0x200) return 39;
  }
  return answer & 0x8000 ? 0 : 45;
}
}  // namespace

uint32_t sfile_save_notr_document(StoragePath target, uint32_t mode, StoragePath previous, uint32_t heap) {
  storage_arm_break();
  storage_show_busy();
  if (mode == kPackModeWork) return sfile_save_work_state();
  if (mode == kPackModeFile) {
    if (uint32_t refused = target_refused(target)) return refused;
  }
  return sfile_pack(target, mode, 0, previous, heap);
}

uint32_t sfile_save_notr_mode(uint32_t mode) {
  static const StorageUnit kRoot[] = {'\\', '\\', 'f', 'l', 's', '0', '\\', 0};
  static const StorageUnit kNone[] = {0};
  return sfile_save_notr_document(kRoot, mode, kNone, 0);
}
