// The backups of a list load: the lists 1-26 of the current list file and
// their colour companions copied to list file 9 before the load changes
// them, put back when it fails, and the room the load needs.
#include "firmware/sheetapp/csvcmd/csv_list_backup.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"

namespace {
// Lists and their companions are handled as main memory items found by name, with file number 0
// for the current lists and 9 for the copies. A load calls csv_lists_room, then csv_lists_backup,
// and only then changes lists; csv_lists_restore runs if it fails, and csv_lists_drop_backups ends
// both cases.
constexpr int kLists = 26;
constexpr uint8_t kBackupFile = 9;
constexpr uint32_t kEntryBytes = 20, kListBytes = 36, kElementBytes = 12;
constexpr char kMain[] = "main";

struct ItemNames {
  char list[9];
  char companion[9];
};

// Without a list name the companion name stays empty too, and the helpers below treat an empty
// name as an absent item.
ItemNames names(uint8_t file, int number) {
  ItemNames n = {};
  var_list_item_name(file, static_cast<uint8_t>(number), n.list);
  if (n.list[0]) var_companion_name(n.list, n.companion);
  return n;
}

uint32_t item_bytes(const char* name) {
  MmItemInfo info;
  if (!name[0] || mm_find_item(kMain, name, &info) != MM_OK) return 0;
  return info.size + kEntryBytes;
}

bool exists(const char* name) {
  MmItemInfo info;
  return name[0] && mm_find_item(kMain, name, &info) == MM_OK;
}

// A missing source counts as success and leaves the target alone, so callers clear the target
// themselves.
bool copy(const char* from, const char* to) {
  if (!exists(from)) return true;
  if (exists(to)) mm_delete_item(kMain, to);
  return mm_copy_item(kMain, from, kMain, to) == MM_OK;
}
}  // namespace

uint32_t csv_column_rows(const CsvScan& scan, uint32_t column) { return scan.last_row[column]; }

bool csv_lists_room(const CsvScan& scan) {
  uint64_t need = 0;
  for (int n = 1; n <= kLists; ++n) {
    const ItemNames i = names(0, n);
    need += item_bytes(i.list) + item_bytes(i.companion);
  }
  // A column of 10 rows adds 12 * 10 + 36 = 156 bytes. Space freed by deleting old lists is not
  // subtracted.
  for (uint32_t c = 0; c < scan.columns; ++c) need += kElementBytes * uint64_t{csv_column_rows(scan, c)} + kListBytes;
  uint32_t free_bytes = 0;
  if (var_memory_usage(nullptr, nullptr, &free_bytes) > 2 || free_bytes < need) {
    err_report(ERR_MEMORY);
    return false;
  }
  return true;
}

void csv_lists_drop_backups() {
  for (int n = 1; n <= kLists; ++n) {
    const ItemNames b = names(kBackupFile, n);
    if (exists(b.list)) mm_delete_item(kMain, b.list);
    if (exists(b.companion)) mm_delete_item(kMain, b.companion);
  }
}

bool csv_lists_backup() {
  for (int n = 1; n <= kLists; ++n) {
    const ItemNames i = names(0, n), b = names(kBackupFile, n);
    // Old copies go even when the current list does not exist; otherwise a restore would bring
    // back a list from an earlier load.
    if (exists(b.list)) mm_delete_item(kMain, b.list);
    if (exists(b.companion)) mm_delete_item(kMain, b.companion);
    if (!copy(i.list, b.list) || !copy(i.companion, b.companion)) {
      err_report(ERR_MEMORY);
      csv_lists_drop_backups();
      return false;
    }
  }
  return true;
}

void csv_lists_restore() {
  for (int n = 1; n <= kLists; ++n) {
    const ItemNames i = names(0, n), b = names(kBackupFile, n);
    // Deleting first also removes a list the load made where there was none before, as copy then
    // finds no backup.
    var_list_delete(0, static_cast<uint8_t>(n));
    copy(b.list, i.list);
    copy(b.companion, i.companion);
  }
}
