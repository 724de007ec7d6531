// Whether a group of a memory file replaces, writes, is skipped or aborts the
// import, taken once from its name and its first record.
#include <cstdlib>
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/memgroups/memgroups.h"
#include "firmware/storage/memimport/memimport.h"

namespace {
bool is(const char* a, const char* b) { return sfile_name_equal(a, b) == 0; }

bool item_exists(const char* folder, const char* item) {
  MmItemInfo info;
  return mm_find_item(folder, item, &info) == MM_OK;
}

// Whether any folder other than "@APLWORK" holds an item.
bool other_folders_hold_items() {
  MmName aplwork;
  mm_pad_name("@APLWORK", &aplwork);
  for (uint32_t i = 1; i <= kMmFolderCount; ++i) {
    uint32_t entry = mm_folder_entry_offset(i);
    if (mm_folder_count(i) == 0) continue;
    // Both sides are 8-byte padded names, so the compare needs no terminator.
    if (std::memcmp(mm_area() + entry, aplwork.b, 8) == 0) continue;
    return true;
  }
  return false;
}

// The first record's item stands for the whole group: if it is absent, or no folder but "@APLWORK"
// holds items, the group is written without a question.
int application_folder(const char* folder, const char* item, int ask) {
  if (str_length_n(folder, 9) > 8 || !other_folders_hold_items() || !item_exists(folder, item)) return kDecideWrite;
  return ask ? sfile_import_ask_overwrite(folder) : kDecideReplace;
}
}  // namespace

int sfile_import_group_decision(const char* group, const char* folder, char* item, int ask) {
  if (is(group, "PROGRAM")) return kDecidePerItem;
  if (is(group, "S-SHEET"))
    return is(item, "@SNAME") || is(item, "@SG_CND") || is(item, "@SG_CDX") || is(item, "@SC_CND") ? kDecideWrite
                                                                                                   : kDecidePerItem;
  if (group[0] == '@') return application_folder(folder, item, ask);
  static const char* const kOwners[] = {"LISTFILE", "G-MEM", "DYNA MEM", "MAT_VCT"};
  for (const char* owner : kOwners) {
    // Mode 0 only looks for an entry with the group's name; the first owner that has one settles
    // the decision.
    if (mm_group_handler(owner, group, nullptr, 0) < 0) continue;
    int answer = ask ? sfile_import_ask_overwrite(group) : kDecideReplace;
    // The old items go here, before any record is taken, so the caller must have kept its undo
    // state already.
    if (answer == kDecideReplace) mm_group_handler(owner, group, nullptr, 1);
    return answer;
  }
  // "LIST 12" gives 12; the number is passed on as one byte, hence the limit of 255. `item` is the
  // caller's own buffer, so a name written there is the one its first record is then taken under.
  if (str_compare_n(5, group, "LIST ") == 0) {
    int number = std::atoi(group + 5);
    if (number > 0 && number < 256) var_list_item_name(0, static_cast<uint8_t>(number), item);
  }
  return kDecideWrite;
}
