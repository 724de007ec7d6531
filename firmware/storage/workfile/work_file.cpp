// Work-file layout: the 32-byte marker, U bytes of main memory (header,
// folder table and regions up to the used end), the 944-byte calculator
// state, and during a restore the "@REV2" region being kept.
#include "firmware/storage/workfile/work_file.h"

#include <cstring>
#include <vector>

#include "firmware/kernel/sysstate/state_table.h"
#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/fls/fls.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/notrpack/pack_regions.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/host_settings.h"

namespace {
constexpr int32_t kImageAt = 32;
constexpr uint32_t kStateMask = 0x8000;
constexpr uint32_t kStateRoom = kStateCalcMax;

uint32_t write_marker(const char* text) {
  char marker[32] = {};
  std::strncpy(marker, text, sizeof marker);  // ascii: a mode name
  return fls_work_file_write(marker, 32, 0) == 32 ? 0 : 4;
}

uint32_t le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint32_t failed() {
  var_reset_all();
  return 23;
}
}  // namespace

uint32_t sfile_check_mode_marker() {
  if (host_exam_state.load() == 1) return 0;
  char marker[11] = {};
  if (fls_work_file_read(marker, 11, 0) != 11) return 0;
  return std::memcmp(marker, "InNotrMode", 11) == 0 ? 1 : 0;
}

uint32_t sfile_mark_normal_mode() { return write_marker("NormalMode"); }
uint32_t sfile_mark_notr_mode() { return write_marker("InNotrMode"); }

uint32_t sfile_save_work_state() {
  // Marker, image and state go into the file in one replacement: a crash
  // leaves the earlier work file or this one.
  uint32_t used = mm_read32(kMmWordUsedEnd);
  if (used < kMmItemsStart || used > kMmSize) return 4;
  std::vector<uint8_t> file(kImageAt + used + kStateRoom, 0);
  std::strncpy(reinterpret_cast<char*>(file.data()), "InNotrMode", kImageAt);  // ascii: the mode name
  std::memcpy(file.data() + kImageAt, mm_area(), used);
  sfile_state_table_copy(kStateMask, file.data() + kImageAt + used, 0, 1, 1);
  return static_cast<uint32_t>(fls_work_file_replace(file.data(), static_cast<int32_t>(file.size())));
}

uint32_t sfile_restore_work_state() {
  // Everything the file must hold is read and checked before main memory
  // changes: a short or damaged file gives 23 and changes nothing.
  uint8_t header[44];
  if (fls_work_file_read(header, sizeof header, kImageAt) != static_cast<int>(sizeof header)) return 23;
  uint32_t used = le32(header + kMmWordUsedEnd);
  if (used < kMmItemsStart || used > kMmSize) return 23;
  std::vector<uint8_t> image(used + kStateRoom);
  if (fls_work_file_read(image.data(), static_cast<int32_t>(image.size()), kImageAt) != static_cast<int>(image.size()))
    return 23;
  const int32_t kept_at = kImageAt + static_cast<int32_t>(used + kStateRoom);

  // Keep "@REV2" (the clipboard among others) as it is now.
  uint32_t rev2 = 0, start = 0, kept_size = 0;
  if (mm_find_folder("@REV2", &rev2) != MM_OK || !sfile_folder_region_at(rev2, &start, &kept_size)) return failed();
  uint8_t kept_entry[16];
  std::memcpy(kept_entry, mm_area() + mm_folder_entry_offset(rev2), 16);
  if (kept_size &&
      fls_work_file_write(mm_area() + start, static_cast<int32_t>(kept_size), kept_at) != static_cast<int>(kept_size))
    return failed();

  std::memset(mm_area(), 0, kMmSize);
  std::memcpy(mm_area(), image.data(), used);
  mm_image_written();
  sfile_state_restore(kStateMask, image.data() + used, kStateRoom, 1);

  if (!mm_image_sound()) return failed();
  var_folder_clear("@REV2");
  if (mm_find_folder("@REV2", &rev2) != MM_OK) return failed();
  if (kept_size) {
    if (mm_write_item("@REV2", "PictTemp", 0x4E, kept_size - kMmItemEntrySize, nullptr) != MM_OK) return 4;
    if (!sfile_folder_region_at(rev2, &start, &kept_size)) return failed();
    if (fls_work_file_read(mm_area() + start, static_cast<int32_t>(kept_size), kept_at) !=
        static_cast<int>(kept_size)) {
      mm_image_written();
      return failed();
    }
  }
  std::memcpy(mm_area() + mm_folder_entry_offset(rev2) + 12, kept_entry + 12, 4);
  mm_image_written();
  return 0;
}
