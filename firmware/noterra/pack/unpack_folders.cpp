/*
 * Checks and restores the folder records of a pack block, each a fixed-size record followed by its
 * region. One walker does the stepping and bounds tests, and the sound, empty and restore passes
 * each hand it a visitor. The restore copies regions without looking at their item tables, so the
 * sound pass has to come first. Separately from the block, the last function adapts view windows
 * and memories already in place.
 */
#include "firmware/noterra/pack/unpack_folders.h"

#include <cstring>
#include <string>

#include "firmware/graph/vwin/vwin.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/notrpack/pack_block.h"
#include "firmware/storage/vars/vars.h"

namespace {

// Walks the records; `visit` gets the record, its region and the region's
// length, and may stop the walk by returning false.
template <typename Visit>
bool each_record(const uint8_t* records, uint32_t length, uint32_t count, Visit visit) {
  // Kept in 64 bits so that adding a record and its region cannot wrap round and pass the length
  // tests.
  uint64_t at = 0;
  for (uint32_t k = 0; k < count; ++k) {
    if (at + kFolderRecordSize > length) return false;
    const uint8_t* record = records + at;
    uint32_t p = pack_get32(record + 12);
    // The test before it ensures that this subtraction cannot go below zero.
    if (p > length - at - kFolderRecordSize) return false;
    if (!visit(record, record + kFolderRecordSize, p)) return false;
    at += kFolderRecordSize + uint64_t{p};
  }
  // Bytes left over after the last record fail the walk; a count of 0 passes only with a length of
  // 0.
  return at == length;
}

// A name may fill all 8 bytes with no terminator; the ninth byte supplies it.
std::string name_of(const uint8_t* record) {
  char name[9] = {};
  std::memcpy(name, record, 8);
  return name;
}

bool region_sound(const uint8_t* record, const uint8_t* region, uint32_t p) {
  if (p % 4 || p < kMmItemEntrySize || record[0] == 0) return false;
  uint64_t items = pack_get16(record + 10);
  if (items == 0 || items * kMmItemEntrySize > p) return false;
  for (uint64_t i = 0; i < items; ++i) {
    const uint8_t* entry = region + i * kMmItemEntrySize;
    uint64_t offset = pack_get32(entry + 8), size = pack_get32(entry + 12);
    // Offsets count from the region's start, so data may not begin inside the item table. With 2
    // items, the first permitted offset is 2 * kMmItemEntrySize.
    if (offset < items * kMmItemEntrySize || offset + size > p) return false;
  }
  return true;
}
}  // namespace

bool unpack_folders_sound(const uint8_t* records, uint32_t length, uint32_t count) {
  return each_record(records, length, count, region_sound);
}

bool unpack_folders_empty(const uint8_t* records, uint32_t length, uint32_t count) {
  return each_record(records, length, count, [](const uint8_t* record, const uint8_t*, uint32_t) {
    uint32_t index = 0;
    return mm_find_folder(name_of(record).c_str(), &index) != MM_OK || mm_folder_count(index) == 0;
  });
}

uint32_t unpack_folders_restore(const uint8_t* records, uint32_t length, uint32_t count) {
  // Returning false ends the walk but undoes nothing: folders restored before the failing one
  // stay.
  bool done = each_record(records, length, count, [](const uint8_t* record, const uint8_t* region, uint32_t p) {
    std::string name = name_of(record);
    int made = mm_create_folder(name.c_str(), nullptr);
    uint32_t index = 0, start = 0, size = 0;
    if ((made != MM_OK && made != MM_FOLDER_EXISTS) || mm_find_folder(name.c_str(), &index) != MM_OK ||
        mm_folder_count(index) != 0)
      return false;
    // One item of the right size gives the folder a region of exactly p bytes.
    if (mm_write_item(name.c_str(), "UnPack", 0xCE, p - kMmItemEntrySize, nullptr) != MM_OK) return false;
    // The copy below writes p bytes straight into main memory, so any other region size would
    // leave a gap or overrun the neighbour.
    if (!sfile_folder_region_at(index, &start, &size) || size != p) return false;
    // This also replaces the placeholder item's table entry with the saved table, so the folder
    // entry's item count must follow.
    std::memcpy(mm_area() + start, region, p);
    uint8_t* entry = mm_area() + mm_folder_entry_offset(index);
    std::memcpy(entry + 12, record + 10, 2);  // item count
    std::memcpy(entry + 14, record + 8, 2);   // flags word
    mm_image_written();
    return true;
  });
  mm_mark_changed();
  return done ? 0 : 23;
}

void unpack_old_model_windows() {
  uint8_t record[kViewWindowSize];
  if (vwin_read(record) == 0) {
    sfile_view_window_thirds(record);
    vwin_write(record);
  }
  if (vwin_read_right(record) == 0) {
    sfile_view_window_thirds(record);
    vwin_write_right(record);
  }
  for (uint32_t n = 1; n <= 6; ++n) {
    // A memory that cannot be read is skipped, otherwise the previous window's bytes would be
    // stored in it.
    if (var_vmem_read(n, record) != 0) continue;
    sfile_view_window_thirds(record);
    var_vmem_store(n, record);
  }
  for (int n = 1; n <= 20; ++n) var_delete_named("@GRAPH", ("GMEM" + std::to_string(n)).c_str());
  var_delete_named("@DYNA", "D_MEM");
  var_delete_named("@DYNA", "D_MEMG");
}
