// The main-memory image (a memory file or an --load image): the bytes become
// the calculator RAM, then the soundness check and the operations that walk
// the folder and item tables run over it.
#include <algorithm>
#include <cstring>

#include "firmware/storage/mainmem/mainmem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::memset(mm_area(), 0, kMmSize);
  std::memcpy(mm_area(), data, std::min<size_t>(size, kMmSize));
  mm_image_written();
  if (!mm_image_sound()) return 0;
  uint32_t index = 0;
  mm_check(&index);
  mm_free_space();
  for (uint32_t f = 1; f <= 64; ++f) {
    uint32_t entry = 0;
    if (mm_folder_by_index(f, &entry) != MM_OK) break;
    mm_folder_count(f);
  }
  MmItemInfo info;
  mm_find_item("main", "A", &info);
  const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  mm_write_item("main", "FUZZ", 0x0C, sizeof bytes, bytes);
  mm_insert_bytes("main", "FUZZ", 4, 4, bytes);
  mm_overwrite_bytes("main", "FUZZ", 0, 4, bytes);
  mm_remove_bytes("main", "FUZZ", 2, 2);
  mm_copy_item("main", "FUZZ", "main", "FUZZ2");
  mm_rename_item("main", "FUZZ2", "FUZZ3");
  mm_delete_item("main", "FUZZ3");
  mm_create_folder("FZ", nullptr);
  mm_move_item("main", "FUZZ", "FZ", "FUZZ");
  mm_delete_folder("FZ");
  return 0;
}
