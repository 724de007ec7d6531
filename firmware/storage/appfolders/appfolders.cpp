/*
 * Creates, lists, empties and resets the application folders in the main memory image, and stores
 * the COND record of "@DYNA". A reset takes copies of the listed names, clears and deletes each
 * folder, and then runs the creation routine to bring the standard set back. The folder routines
 * work directly on the shared image and its entry table, so entry positions matter, above all the
 * one reserved for "@NOTR". The record routines first find their item, which then serves as the
 * current one for the read or write.
 */
#include "firmware/storage/appfolders/appfolders.h"

#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/notrpack/pack_regions.h"
#include "firmware/storage/vars/vars.h"

const char* const AppFolderNames[kAppFolderCount + 1] = {
    "@ROVUV",  "@STAT", "@GRAPH", "@DYNA", "@RECUR",  "@CONICS", "@EQUA",   "@PROG", "@FINANCE",
    "@SSHEET", "@NOTR", "@TABLE", "@LINK", "@SYSTEM", "@MEMORY", "@D-LOG4", "",
};

namespace {
const char kNotr[] = "@NOTR";

bool entry_is_free(uint32_t index) {
  static const uint8_t zero[8] = {};
  // A folder entry counts as free when all eight name bytes are zero.
  return std::memcmp(mm_area() + mm_folder_entry_offset(index), zero, 8) == 0;
}

bool folder_has_items(uint32_t index) { return mm_folder_count(index) != 0; }

void copy_name(uint32_t index, uint8_t* out8) {
  // The ninth byte ends the string: a name such as "@FINANCE" fills all eight bytes of its entry
  // and has no terminator there.
  uint8_t name[9] = {};
  std::memcpy(name, mm_area() + mm_folder_entry_offset(index), 8);
  std::memset(out8, 0, 8);
  str_copy_n(8, reinterpret_cast<char*>(out8), reinterpret_cast<const char*>(name));
}
}  // namespace

void var_app_folder_create() {
  // "@NOTR" always lives in entry 102; it goes in first so that no other
  // folder can take that entry, and never over another folder's name.
  if (mm_find_folder(kNotr, nullptr) != MM_OK && entry_is_free(kNotrFolderIndex)) {
    uint8_t* entry = mm_area() + mm_folder_entry_offset(kNotrFolderIndex);
    std::memset(entry, 0, 8);
    // Only the five characters are copied, without the terminator; the clearing before it supplies
    // the three zero bytes of padding.
    std::memcpy(entry, kNotr, sizeof kNotr - 1);
    mm_image_written();
  }
  for (int k = 0; AppFolderNames[k][0]; ++k)
    if (std::strcmp(AppFolderNames[k], kNotr) != 0) mm_create_folder(AppFolderNames[k], nullptr);  // ascii
}

int var_app_folder_list(uint32_t mode, uint8_t (*out)[8]) {
  std::memset(out, 0, kFolderListRoom * 8);
  int n = 0;
  auto add = [&](uint32_t index) {
    // Empty folders are left out, and once the output is full further folders are dropped without
    // notice.
    if (!folder_has_items(index) || n >= kFolderListRoom) return;
    copy_name(index, out[n++]);
  };
  add(147);  // "system"
  add(146);  // "library"
  add(145);  // "@REV3"
  if (mode != kFolderListModeNoRev && mode != kFolderListModeNoRev2) {
    add(143);  // "@REV1"
    add(kNotrFolderIndex);
  }
  MmName aplwork;
  mm_pad_name("@APLWORK", &aplwork);
  // The scan starts below the "@NOTR" entry, so that folder cannot be listed twice, and stops at
  // "@APLWORK", leaving out that folder and the entries under it.
  for (int i = kNotrFolderIndex - 1; i >= 1; --i) {
    const uint8_t* name = mm_area() + mm_folder_entry_offset(i);
    if (std::memcmp(name, aplwork.b, 8) == 0) break;
    if (!entry_is_free(i)) add(i);
  }
  return n;
}

void var_folder_clear(const char* folder) {
  uint32_t index = 0;
  if (mm_find_folder(folder, &index) != MM_OK) return;
  // The count is taken once as an upper bound, so the loop ends even if a deletion should fail to
  // lower the folder's count.
  uint32_t count = mm_folder_count(index);
  for (uint32_t k = 0; k < count; ++k) {
    if (!mm_image_sound() || mm_folder_count(index) == 0) return;
    char first[9] = {};
    // Each deletion takes the item now at the head of the table, so the table is looked up again
    // on each turn and k is not used as an index.
    std::memcpy(first, mm_area() + mm_folder_table(index), 8);
    if (mm_delete_item(folder, first) != MM_OK) return;
  }
}

int var_app_folder_reset(uint32_t mode) {
  uint8_t names[kFolderListRoom][8];
  // The names are copied out before anything is deleted, so the loop does not depend on entries it
  // is changing.
  int n = var_app_folder_list(mode, names);
  for (int k = 0; k < n; ++k) {
    char name[9] = {};
    std::memcpy(name, names[k], 8);
    var_folder_clear(name);
    int code = mm_delete_folder(name);
    // A fixed folder that refuses deletion is no failure, as it has been cleared already. Other
    // codes end the reset at once with 23, before the creation step.
    if (code != MM_OK && code != MM_FIXED_FOLDER) return 23;
  }
  var_app_folder_create();
  return 0;
}

uint32_t g_rev2_limit = 0;

int var_rev2_room_ok(uint32_t n) {
  // A limit of 0 means no limit is set, so any size is accepted.
  if (g_rev2_limit == 0) return 1;
  uint32_t region = 0, count = 0;
  if (sfile_folder_region("@REV2", &region, &count) != 0) return 0;
  // The sum is made in 64 bits so that a large n cannot wrap round and pass. The limit itself is
  // excluded: with limit 1000 and region 900, 99 fits and 100 does not.
  return uint64_t{region} + n < g_rev2_limit ? 1 : 0;
}

namespace {
const char kDynaFolder[] = "@DYNA";
const char kDynaItem[] = "COND";
// The reals 1, 5 and 1 and the settings word 0x00010003.
const uint8_t kDynaDefault[kDynaRecordSize] = {
    0x10, 0x01, 0,    0,    0, 0, 0, 0, 0, 0, 0, 0,  //
    0x10, 0x05, 0,    0,    0, 0, 0, 0, 0, 0, 0, 0,  //
    0x10, 0x01, 0,    0,    0, 0, 0, 0, 0, 0, 0, 0,  //
    0x03, 0x00, 0x01, 0x00, 0, 0, 0, 0,
};
}  // namespace

int var_dyna_read(uint8_t* out44) {
  uint32_t size = 0;
  // The find must come first because it selects the item that var_read_current reads. A record
  // shorter than the full size is refused, so out44 is not filled from it.
  if (var_find_named(kDynaFolder, kDynaItem, &size) != VAR_OK || size < kDynaRecordSize) return 4;
  if (var_read_current(1, kDynaRecordSize, out44) != VAR_OK) return 4;
  return 0;
}

int var_dyna_write(const uint8_t* record44) {
  // The three reals are stored as plain decimals; exact forms pass
  // unchanged until the number library converts them.
  uint8_t record[kDynaRecordSize];
  std::memcpy(record, record44, kDynaRecordSize);
  // An existing item is overwritten in place, where answers up to 2 count as success; only a
  // missing one is created, and there anything but VAR_OK gives 4.
  if (var_find_named(kDynaFolder, kDynaItem, nullptr) == VAR_OK)
    return var_write_current(kDynaRecordSize, record, 0) > 2 ? 4 : 0;
  return var_create_in_folder(kDynaFolder, kDynaItem, kDynaRecordSize, record) != VAR_OK ? 4 : 0;
}

int var_dyna_write_default() { return var_dyna_write(kDynaDefault); }
