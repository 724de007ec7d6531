// Folder regions, the folder records of a pack, the work buffer and the
// reserve item "PACKDUMY".
#include <cstring>

#include "firmware/kernel/sysstate/state_table.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/notrpack/pack_block.h"
#include "firmware/storage/notrpack/pack_regions.h"
#include "firmware/storage/oldmodel/oldmodel.h"
#include "firmware/storage/vars/vars.h"

// Finds the bytes each folder occupies in main memory and copies the listed folders, each behind a
// 16-byte record, into the reserved work buffer. sfile_folder_region_at is the base: both the size
// count in sfile_pack_regions and the copy in sfile_pack_folders take their bounds from it, so the
// two agree as long as main memory does not change between them. The slot below is shared state:
// while it describes no block, pack_work_buffer gives null and packing folders fails with 23.
uint32_t g_notr_work_slot = 0;

void pack_block_write(const PackBlock& b, uint8_t* out) {
  pack_put32(out, b.total);
  pack_put32(out + 4, b.state_length);
  pack_put16(out + 8, b.folders);
  pack_put16(out + 10, b.version);
  std::memcpy(out + 12, b.mark, 4);
}

PackBlock pack_block_read(const uint8_t* in) {
  PackBlock b{};
  b.total = pack_get32(in);
  b.state_length = pack_get32(in + 4);
  b.folders = pack_get16(in + 8);
  b.version = pack_get16(in + 10);
  std::memcpy(b.mark, in + 12, 4);
  return b;
}

PackBlock pack_block_make(uint32_t total, uint32_t state_length, uint16_t folders, uint16_t version) {
  PackBlock b{total, state_length, folders, version, {}};
  if (version < kPackVersion) {
    std::memcpy(b.mark, "Pack", 4);
  } else {
    // Stored low byte first, so 0x9602 becomes 02 96, and a stamp of 0x3211 becomes 11 32.
    pack_put16(b.mark, 0x9602);
    pack_put16(b.mark + 2, mem_format_stamp());
  }
  return b;
}

StorageUnit pack_extension_digit(StoragePath path) {
  if (!path) return 0;
  const StorageUnit* dot = fls_wrfind(path, '.');
  // dot[1] is tested first so that dot[2] is never read beyond the end of a name that stops at its
  // dot. For "x.a1b" the result is '1', which pack_version_for turns into 0x0100.
  if (!dot || !dot[1] || dot[1] == 0xFFFF) return 0;
  return dot[2] == 0xFFFF ? 0 : dot[2];
}

uint16_t pack_version_for(StoragePath path) {
  StorageUnit c = pack_extension_digit(path);
  return c == '1' ? 0x0100 : c == '2' ? 0x0200 : kPackVersion;
}

uint8_t* pack_work_buffer() { return pack_work_buffer_at(g_notr_work_slot); }

uint8_t* pack_work_buffer_at(uint32_t slot) {
  // A slot is two words, the block's offset and then its length. A length other than
  // kMmTopBlockSize means the slot describes something else.
  if (slot < kMmItemsStart || slot + 8 > kMmSize || mm_read32(slot + 4) != kMmTopBlockSize) return nullptr;
  uint32_t at = mm_read32(slot);
  if (at < kMmItemsStart || at + kMmTopBlockSize > kMmSize) return nullptr;
  return mm_area() + at;
}

bool sfile_folder_region_at(uint32_t index, uint32_t* start, uint32_t* length) {
  if (index < 1 || index > kMmFolderCount) return false;
  uint32_t table = mm_folder_table(index);
  // Folder tables lie downwards from the used end, so a region stops where the previous entry's
  // table starts. With the used end at 1200 and tables at 1000 and 800, entry 1 covers 1000 to
  // 1200 and entry 2 covers 800 to 1000.
  uint32_t limit = index == 1 ? mm_read32(kMmWordUsedEnd) : mm_folder_table(index - 1);
  if (table % 4 || limit % 4 || limit < table || limit > kMmSize) return false;
  *start = table;
  *length = limit - table;
  return true;
}

uint32_t sfile_folder_region(const char* folder, uint32_t* length, uint32_t* count) {
  uint32_t index = 0, start = 0;
  int code = mm_find_folder(folder, &index);
  if (code != MM_OK) return static_cast<uint32_t>(code);
  // 255 stands for any refusal by sfile_folder_region_at, also a limit below the table or beyond
  // main memory.
  if (!sfile_folder_region_at(index, &start, length)) return 255;
  *count = mm_folder_count(index);
  return 0;
}

void pack_folder_list(uint32_t mode, PackFolderList* out) { out->count = var_app_folder_list(mode, out->names); }

// R leaves out the 16-byte record that goes before each region. The output is written only when
// every listed folder was found.
uint32_t sfile_pack_regions(uint32_t mode, uint32_t* out_r) {
  // The sum of the listed folders' regions, so that T is exactly the bytes
  // a pack writes whatever other folders hold.
  PackFolderList list;
  pack_folder_list(mode, &list);
  uint32_t r = 0;
  for (int k = 0; k < list.count; ++k) {
    char name[9] = {};
    std::memcpy(name, list.names[k], 8);
    uint32_t length = 0, count = 0;
    if (uint32_t code = sfile_folder_region(name, &length, &count)) return code;
    r += length;
  }
  *out_r = r;
  return 0;
}

uint32_t sfile_pack_folders(const PackFolderList& list, uint32_t at, uint32_t* out_f) {
  uint8_t* buffer = pack_work_buffer();
  if (!buffer || at > kMmTopBlockSize) return 23;
  std::memset(buffer + at, 0, kMmTopBlockSize - at);
  uint32_t written = 0;
  for (int k = 0; k < list.count; ++k) {
    // Listed names fill 8 bytes and may lack a terminator; the ninth byte supplies it for the
    // lookup.
    char name[9] = {};
    std::memcpy(name, list.names[k], 8);
    uint32_t index = 0, start = 0, length = 0;
    if (mm_find_folder(name, &index) != MM_OK || !sfile_folder_region_at(index, &start, &length)) return 23;
    // Summed in 64 bits so that a large length cannot wrap round and pass. On 23 the records
    // already copied stay in the buffer and out_f is not set.
    if (uint64_t{at} + written + kFolderRecordSize + length > kMmTopBlockSize) return 23;
    uint8_t* record = buffer + at + written;
    const uint8_t* entry = mm_area() + mm_folder_entry_offset(index);
    std::memcpy(record, list.names[k], 8);
    std::memcpy(record + 8, entry + 14, 2);   // flags word
    std::memcpy(record + 10, entry + 12, 2);  // item count
    pack_put32(record + 12, length);
    std::memcpy(record + kFolderRecordSize, mm_area() + start, length);
    // Folders of 100 and 40 bytes give 116 + 56 = 172 bytes written.
    written += kFolderRecordSize + length;
  }
  *out_f = written;
  return 0;
}

uint32_t sfile_pack_reserve() {
  uint32_t size = sfile_state_full_size(kPackModeStrip) + 1712;
  return mm_write_item("@NOTR", "PACKDUMY", 0xCE, size, nullptr) == MM_OK ? 0 : 4;
}
