// LOAD LIST and LOAD FILE: a CSV file into the lists of the current list
// file, with the memory check and the backups in list file 9 that put the
// lists back when the load fails.
#include <cstring>

#include "firmware/browser/browse.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/progress/transfer_box.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/sheetapp/csvcmd/csv_commands.h"
#include "firmware/sheetapp/csvcmd/csv_list_backup.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
constexpr int kCsvBrowseMode = 3;
constexpr uint8_t kBackupFile = 9;
constexpr int kLists = 26;
constexpr int kLoadList = 28;

// The target lists made with the columns' lengths: false when one cannot
// be made.
bool prepare(const CsvScan& scan, int32_t current, int code) {
  if (code != kLoadList)
    for (int n = 1; n <= kLists; ++n) var_list_delete(0, static_cast<uint8_t>(n));
  const int first = code == kLoadList ? current : 1;
  for (uint32_t c = 0; c < scan.columns; ++c) {
    const int target = first + static_cast<int>(c);
    if (target > kLists) break;
    const uint8_t number = static_cast<uint8_t>(target);
    var_list_delete(0, number);
    const uint32_t length = csv_column_rows(scan, c);
    if (length == 0) continue;
    if (var_list_create(0, number, length) != 0) {
      err_report(ERR_MEMORY);
      return false;
    }
  }
  return true;
}
}  // namespace

int ledit_load_csv(int32_t current, int, int code) {
  // List file 9 holds the backups of a load: a load into it is refused.
  const uint8_t list_file = g_setup_record[SETUP_LIST_FILE];
  if (list_file == kBackupFile) {
    err_report(ERR_CONDITION);
    return 1;
  }
  static StorageUnit path[kStoragePathLimit];
  std::memset(path, 0, sizeof path);
  const uint32_t key = browse_select_file(nullptr, path, kCsvBrowseMode, 0, 0);
  if (key != KEY_EXE && key != BROWSE_OPEN) return 1;
  static CsvScan scan;
  const int scanned = csv_prescan(path, &scan);
  if (scanned == CSV_BAD_CONTENT) {
    csv_show_scan_error(&scan);
    return 1;
  }
  if (scanned != 0) {
    csv_report_result(scanned);
    return 1;
  }
  if (scan.rows > 999 || scan.columns > static_cast<uint32_t>(kLists)) {
    err_report(ERR_INVALID_DATA_SIZE);
    return 1;
  }
  if (!csv_lists_room(scan) || !csv_lists_backup()) return 1;
  csv_shorten_name(g_transfer_name, path);
  int result = prepare(scan, current, code) ? 0 : CSV_REFUSED;
  if (result == 0) {
    CsvRequest request;
    request.kind = CSV_KIND_LISTS;
    request.id = list_file;
    request.first_column = static_cast<uint8_t>(code == kLoadList ? current : 1);
    result = csv_import(&request, path);
    csv_report_result(result);
  }
  if (result != 0) csv_lists_restore();
  csv_lists_drop_backups();
  return result == 0 ? 0 : 1;
}
