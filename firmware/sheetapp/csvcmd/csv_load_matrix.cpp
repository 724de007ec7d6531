// The MATRIX list's load: a CSV file into one matrix, the matrix as it was
// kept under a name of its own and put back when the load fails.
#include <cstring>

#include "firmware/browser/browse.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/progress/transfer_box.h"
#include "firmware/sheetapp/csvcmd/csv_commands.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
// Replaces one matrix with the contents of a CSV file picked in the browser. csv_load_matrix
// copies an existing matrix to the item kKept and deletes the original, then load scans the file,
// checks its size, creates the matrix and imports into it. A nonzero result from load removes
// whatever was created, renames the copy back and restores the entry's old dimensions; after a
// success the copy is deleted. The caller gets 0 for loaded and 1 for cancelled or failed.
constexpr int kCsvBrowseMode = 3;
constexpr int kAnswerEntry = 27;
constexpr char kMain[] = "main";
constexpr char kKept[] = "MATCSVBK";  // the matrix while a load runs

bool exists(const char* name) {
  MmItemInfo info;
  return mm_find_item(kMain, name, &info) == MM_OK;
}

// The load itself once the old matrix is kept: 0 when loaded.
int load(StoragePath path, uint8_t code, CsvMatrixEntry* entry) {
  csv_shorten_name(g_transfer_name, path);
  static CsvScan scan;
  // The scan has to come before var_mat_create, because its row and column counts are the size of
  // the new matrix.
  const int scanned = csv_prescan(path, &scan);
  if (scanned == CSV_BAD_CONTENT) {
    csv_show_scan_error(&scan);
    return scanned;
  }
  if (scanned != 0) {
    csv_report_result(scanned);
    return scanned;
  }
  if (scan.rows < 1 || scan.columns < 1 || scan.rows > kCsvMaxRows || scan.columns > kCsvMaxColumns) {
    err_report(ERR_INVALID_DATA_SIZE);
    return CSV_BAD_CONTENT;
  }
  if (!csv_check_matrix_result(var_mat_create(code, scan.rows, scan.columns, 1))) return CSV_REFUSED;
  // The entry takes the new size before the import has succeeded; csv_load_matrix puts the old
  // numbers back if the result is nonzero.
  entry->rows = scan.rows, entry->columns = scan.columns;
  const int imported = csv_import_matrix(path, code);
  csv_report_result(imported);
  return imported;
}
}  // namespace

int csv_load_matrix(CsvMatrixEntry* entry) {
  static StorageUnit path[kStoragePathLimit];
  std::memset(path, 0, sizeof path);
  const uint32_t key = browse_select_file(nullptr, path, kCsvBrowseMode, 0, 0);
  if (key != KEY_EXE && key != BROWSE_OPEN) return 1;
  const uint8_t code = static_cast<uint8_t>(entry->index == kAnswerEntry ? kMatAns : entry->index);
  char name[9] = {};
  var_mat_item_name(code, name);
  const uint32_t old_rows = entry->rows, old_columns = entry->columns;
  if (exists(kKept)) mm_delete_item(kMain, kKept);
  const bool kept = exists(name) && mm_copy_item(kMain, name, kMain, kKept) == MM_OK;
  // A matrix that exists but could not be copied ends the load here, while the original is still
  // in place.
  if (exists(name) && !kept) {
    csv_report_result(CSV_CANNOT_OPEN);
    return 1;
  }
  if (kept) stat_delete_matrix(code);
  const int result = load(path, code, entry);
  if (result != 0) {
    // A failed import may have left a new matrix under this name, which has to go before the kept
    // copy can take the name again.
    if (exists(name)) stat_delete_matrix(code);
    if (kept) mm_rename_item(kMain, kKept, name);
    entry->rows = old_rows, entry->columns = old_columns;
  } else if (kept) {
    mm_delete_item(kMain, kKept);
  }
  return result == 0 ? 0 : 1;
}
