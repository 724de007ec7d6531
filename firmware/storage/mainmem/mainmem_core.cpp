// The area itself: word access, names, formatting, the byte mover and the
// boot check.
#include <cstdio>
#include <cstring>

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "host/core/calc_ram.h"

// Holds main memory as one flat byte area addressed by offsets, reads and writes its words, lays
// out an empty store and checks a filled one. The area is created on first use. Writers announce
// themselves through mm_image_written, which makes the next mm_image_sound look at the image
// again; code that writes through the raw pointer has to do the same. Folder tables run against
// their indexes: the highest index lies lowest in the area and index 1 ends at the used end, and
// mm_check relies on that order.
uint8_t* mm_area() {
  if (!g_main_memory) calc_memory_create();
  return g_main_memory;
}

// Built byte by byte, so the stored word is little-endian on any host and the offset needs no
// alignment. The caller keeps all four bytes inside the area.
uint32_t mm_read32(uint32_t offset) {
  const uint8_t* p = mm_area() + offset;
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void mm_write32(uint32_t offset, uint32_t value) {
  uint8_t* p = mm_area() + offset;
  p[0] = value & 0xFF;
  p[1] = (value >> 8) & 0xFF;
  p[2] = (value >> 16) & 0xFF;
  p[3] = value >> 24;
  mm_image_written();
}

uint16_t mm_read16(uint32_t offset) {
  const uint8_t* p = mm_area() + offset;
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void mm_write16(uint32_t offset, uint16_t value) {
  uint8_t* p = mm_area() + offset;
  p[0] = value & 0xFF;
  p[1] = value >> 8;
  mm_image_written();
}

// The used space grows upwards towards the blocks at the top. Crossed marks give 0 instead of a
// wrapped unsigned difference.
uint32_t mm_free_space() {
  uint32_t used_end = mm_read32(kMmWordUsedEnd);
  uint32_t blocks = mm_read32(kMmWordBlocksStart);
  return blocks > used_end ? blocks - used_end : 0;
}

// Zero padding lets names be compared and ordered with memcmp. An empty name would be eight zero
// bytes, the mark of an unused folder entry, so it is refused before a search could match one.
int mm_pad_name(const char* name, MmName* out) {
  std::memset(out->b, 0, sizeof out->b);
  if (!name || !*name) return MM_EMPTY_NAME;
  str_copy_n(8, reinterpret_cast<char*>(out->b), name);
  return MM_OK;
}

uint32_t mm_folder_table(uint32_t index) { return mm_read32(mm_folder_entry_offset(index) + 8); }
uint16_t mm_folder_count(uint32_t index) { return mm_read16(mm_folder_entry_offset(index) + 12); }

namespace {
uint32_t g_shift_count = 1;

void count_shift() {
  if (++g_shift_count == 0) g_shift_count = 1;
}
}  // namespace

uint32_t mm_shift_count() { return g_shift_count; }

// Moves bytes that may overlap. A nonzero tracked offset inside the source range follows them:
// moving 100 bytes from 1000 to 1020 turns 1040 into 1060, while 1100, just past the range, stays.
void mm_move_bytes(uint32_t destination, uint32_t source, uint32_t n) {
  if (n == 0 || destination == source) return;
  count_shift();
  uint8_t* a = mm_area();
  std::memmove(a + destination, a + source, n);
  mm_image_written();
  uint32_t tracked = mm_read32(kMmWordTracked);
  if (tracked != 0 && tracked >= source && tracked < source + n)
    mm_write32(kMmWordTracked, tracked + destination - source);
}

namespace {
// Eight characters at most; a full-length name such as @LOCAL40 is stored without a terminator.
void write_fixed_name(uint32_t index, const char* name) {
  uint8_t* entry = mm_area() + mm_folder_entry_offset(index);
  std::memset(entry, 0, 8);
  std::memcpy(entry, name, std::strlen(name));  // ascii: the fixed folder names below
  mm_image_written();
}
}  // namespace

int mm_format() {
  count_shift();
  uint8_t* a = mm_area();
  std::memset(a, 0, kMmSize);
  write_fixed_name(147, "system");
  write_fixed_name(146, "library");
  write_fixed_name(145, "@REV3");
  write_fixed_name(144, "@REV2");
  write_fixed_name(143, "@REV1");
  for (uint32_t n = 1; n <= 40; ++n) {
    char name[9];
    std::snprintf(name, sizeof name, "@LOCAL%u", n);
    write_fixed_name(102 + n, name);  // @LOCAL1 at index 103 (offset 960)
  }
  write_fixed_name(2, "main");
  write_fixed_name(1, "@APLWORK");
  // Empty folders take no room, so their tables share one position, equal to the used end.
  // check_folder demands this of a folder with count 0.
  for (uint32_t i = 1; i <= kMmFolderCount; ++i) mm_write32(mm_folder_entry_offset(i) + 8, kMmItemsStart);
  mm_write32(kMmWordUsedEnd, kMmItemsStart);
  uint32_t main_index = 0;
  int code = mm_find_folder("main", &main_index);
  if (code != MM_OK) return code;
  if (main_index < 2 || main_index > 102) return MM_FIXED_FOLDER;
  // Holds the entry's offset, not its index; mm_delete_folder compares it in that form.
  mm_write32(kMmWordCurrentFolder, mm_folder_entry_offset(main_index));
  mm_write32(kMmWordBlocksStart, kMmSize);
  mm_write32(kMmWordSlotsStart, kMmSize);
  mm_write32(kMmWordTracked, 0);
  a[20] = 0;
  for (uint32_t k = 0; k < 4; ++k) mm_write32(kMmCacheWords + 4 * k, 0);
  return MM_OK;
}

// The image must supply kMmSize bytes. Its content is judged by the next mm_image_sound, not here.
void mm_image_restore(const uint8_t* image) {
  count_shift();
  std::memcpy(mm_area(), image, kMmSize);
  mm_image_written();
}

int mm_find_folder(const char* name, uint32_t* index_out) {
  MmName padded;
  if (mm_pad_name(name, &padded) != MM_OK) return MM_EMPTY_NAME;
  const uint8_t* a = mm_area();
  for (uint32_t i = 1; i <= kMmFolderCount; ++i) {
    if (std::memcmp(a + mm_folder_entry_offset(i), padded.b, 8) == 0) {
      if (index_out) *index_out = i;
      return MM_OK;
    }
  }
  return MM_NO_FOLDER;
}

int mm_folder_by_index(uint32_t index, uint32_t* entry_out) {
  if (index == 0 || index > kMmFolderCount) return MM_BAD_INDEX;
  if (entry_out) *entry_out = mm_folder_entry_offset(index);
  return MM_OK;
}

namespace {
// The folder test of the boot check for index i. Adds the folder's items to
// the running totals.
int check_folder(uint32_t i, uint64_t& item_count, uint64_t& item_bytes) {
  uint32_t entry = mm_folder_entry_offset(i);
  uint64_t table = mm_read32(entry + 8);
  uint32_t count = mm_read16(entry + 12);
  // A folder ends where the next smaller index begins; index 1 ends at the used end.
  uint64_t limit = i == 1 ? mm_read32(kMmWordUsedEnd) : mm_read32(mm_folder_entry_offset(i - 1) + 8);
  if (table % 4) return 207;
  if (limit % 4) return 208;
  if (count == 0) return table == limit ? 0 : 194;
  // A table that cannot lie inside the area cannot match its region.
  if (table < kMmItemsStart || table + uint64_t{count} * kMmItemEntrySize > kMmSize) return 192;
  uint64_t prev_offset = 0, prev_size = 0, sum = 0, last_end = 0;
  for (uint32_t k = 0; k < count; ++k) {
    uint32_t e = static_cast<uint32_t>(table) + k * kMmItemEntrySize;
    uint64_t offset = mm_read32(e + 8);
    uint64_t size = mm_read32(e + 12);
    if (k > 0 && offset != prev_offset + prev_size) return 209;
    if (size == 0) return 198;
    if (size % 4) return 199;
    if (k > 0 && offset < prev_offset) return 200;
    if (offset % 4) return 206;
    prev_offset = offset;
    prev_size = size;
    sum += size + kMmItemEntrySize;
    last_end = table + offset + size;
  }
  // The region must hold exactly the entries and the data. With contiguous offsets and the end
  // test below, this forces the first data offset to be count * kMmItemEntrySize.
  if (limit < table || limit - table != sum) return 192;
  if (last_end != limit) return 197;
  item_count += count;
  item_bytes += sum;
  return 0;
}
}  // namespace

// Returns 0 or the number of the first failed test. The index receives a folder index or a
// descriptor number, counted from 1 at the top of the area; it is 0 when the test concerns the
// area as a whole.
int mm_check(uint32_t* index_out) {
  uint32_t dummy = 0;
  uint32_t& index = index_out ? *index_out : dummy;
  index = 0;
  uint64_t item_count = 0, item_bytes = 0;
  for (uint32_t i = 1; i <= kMmFolderCount; ++i) {
    int code = check_folder(i, item_count, item_bytes);
    if (code) {
      index = i;
      return code;
    }
  }
  uint64_t used_end = mm_read32(kMmWordUsedEnd);
  uint64_t expected_end = kMmItemsStart;
  for (uint32_t i = 1; i <= kMmFolderCount; ++i) {
    uint32_t count = mm_folder_count(i);
    if (count == 0) continue;
    uint32_t last = mm_folder_table(i) + (count - 1) * kMmItemEntrySize;
    expected_end = uint64_t{mm_folder_table(i)} + mm_read32(last + 8) + mm_read32(last + 12);
    break;
  }
  if (used_end != expected_end) return 210;
  for (uint32_t i = kMmFolderCount; i > 1; --i) {
    uint32_t lower = mm_folder_table(i), higher = mm_folder_table(i - 1);
    if (higher < lower) {
      index = i - 1;
      return 195;
    }
    if ((higher - lower) % 4) {
      index = i - 1;
      return 196;
    }
  }
  int64_t blocks = mm_read32(kMmWordBlocksStart);
  int64_t slots_start = mm_read32(kMmWordSlotsStart);
  int64_t occupied_sum = 0, slot_count = 0;
  uint32_t slot_number = 0;
  // Descriptors are eight bytes, position then size, and run down from the top. The signed counter
  // can step below 0 and end the loop, where an unsigned one would wrap.
  for (int64_t s = kMmSize - 8; s >= slots_start && s >= 0; s -= 8) {
    ++slot_number;
    ++slot_count;
    uint32_t pos = mm_read32(static_cast<uint32_t>(s));
    uint32_t size = mm_read32(static_cast<uint32_t>(s) + 4);
    if (size == 0) {
      index = slot_number;
      return 201;
    }
    if (size % 4) {
      index = slot_number;
      return 202;
    }
    // Position 0 marks a descriptor without a block, which takes no room.
    if (pos) occupied_sum += size;
  }
  if (occupied_sum != slots_start - blocks) return 203;
  int64_t boundary = slots_start;
  slot_number = 0;
  // Blocks must pack downwards in descriptor order: with slots_start 1000, sizes 40 and 16 have to
  // lie at 960 and 944.
  for (int64_t s = kMmSize - 8; s >= slots_start && s >= 0; s -= 8) {
    ++slot_number;
    int64_t pos = mm_read32(static_cast<uint32_t>(s));
    int64_t size = mm_read32(static_cast<uint32_t>(s) + 4);
    if (!pos) continue;
    if (pos != boundary - size) {
      index = slot_number;
      return 204;
    }
    boundary = pos;
  }
  int64_t free_space = blocks - static_cast<int64_t>(used_end);
  if (int64_t{kMmItemsStart} + static_cast<int64_t>(item_bytes) + 8 * slot_count + (slots_start - blocks) !=
      int64_t{kMmSize} - free_space)
    return 205;
  return 0;
}
