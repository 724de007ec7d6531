// SAVE-AS: the file name chosen in the browser, the checks before the
// export writes, and the list editor's export of its list file.
#include <cstdio>
#include <cstring>

#include "firmware/browser/browse.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/progress/transfer_box.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/sheet/lists/ledit_find_list.h"
#include "firmware/sheetapp/csvcmd/csv_commands.h"
#include "firmware/storage/fls/fls_names.h"
#include "firmware/storage/fls/fls_replace.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kCsvBrowseMode = 3;
constexpr int kAnswerMatrix = 27;
constexpr int kLists = 26;

void default_name(int id, int kind, char* out, size_t size) {
  if (kind == CSV_SAVE_LISTS)
    std::snprintf(out, size, "FILE%d", id);
  else if (id == kAnswerMatrix)
    std::snprintf(out, size, "Mat_Ans");
  else
    std::snprintf(out, size, "Mat_%c", 'A' + (id - 1) % 26);
}

// The browser's folder and typed name as the path of the CSV file: the
// name in its storage form and ".csv" after it. false when it is too long.
bool compose(const StorageUnit* chosen, StorageUnit* path) {
  const StorageUnit* slash = fls_wrfind(chosen, '\\');
  const StorageUnit* typed = slash ? slash + 1 : chosen;
  const int folder = static_cast<int>(typed - chosen);
  char name[kStoragePathLimit] = {};
  fls_wide_to_narrow(fls_wlen(typed), name, typed);
  if (std::strlen(name) > 8) return false;  // path: the typed file name
  uint8_t stored[3 * 8 + 1] = {};
  fls_host_file_name(reinterpret_cast<const uint8_t*>(name), stored);
  const char* ext = ".csv";
  const int n = static_cast<int>(std::strlen(reinterpret_cast<char*>(stored)));  // path: the host file name
  if (folder + n + 4 >= static_cast<int>(kStoragePathLimit)) return false;
  fls_wcopy_n(chosen, path, folder);
  for (int i = 0; i < n; ++i) path[folder + i] = stored[i];
  for (int i = 0; i < 4; ++i) path[folder + n + i] = static_cast<uint8_t>(ext[i]);
  path[folder + n + 4] = 0;
  return true;
}

// Over an existing file: a protected one is said so before anything is
// written. The export itself replaces the old file only once the new one
// is complete, so nothing is deleted here.
bool writable(StoragePath path) {
  StorageReplace probe;
  const int c = fls_replace_open(path, &probe);
  if (c == FLS_ACCESS_DENIED) {
    popup_message_lines(MSG_PROTECTED1, MSG_PROTECTED2, MSG_PROTECTED3, 0);
    return false;
  }
  if (c == 0) fls_replace_abandon(&probe);
  return true;
}
}  // namespace

int csv_save_choose_file(int id, StorageUnit* path, int kind) {
  static uint8_t name[16];
  std::memset(name, 0, sizeof name);
  default_name(id, kind, reinterpret_cast<char*>(name), sizeof name);
  static StorageUnit chosen[kStoragePathLimit];
  std::memset(chosen, 0, sizeof chosen);
  const uint32_t key = browse_select_file(name, chosen, kCsvBrowseMode, 1, 0);
  if (key != BROWSE_SAVE_AS) return 1;
  std::memset(path, 0, kStoragePathLimit * sizeof(StorageUnit));
  if (!compose(chosen, path)) {
    csv_report_result(CSV_CANNOT_OPEN);
    return 1;
  }
  uint32_t size = 0;
  const uint8_t source = static_cast<uint8_t>(kind == CSV_SAVE_MATRIX && id == kAnswerMatrix ? 0 : id);
  const int measured =
      csv_measure_source(kind == CSV_SAVE_LISTS ? CSV_KIND_LISTS : CSV_KIND_MATRIX, source, nullptr, &size);
  if (measured != 0) {
    csv_report_result(measured);
    return 1;
  }
  const int existing = csv_check_existing(path);
  if (existing == 0) return 1;
  if (existing == 1 && !writable(path)) return 1;
  // The old file stays until the new one is complete: it counts as occupied.
  if (fls_check_disk_room(path, size) != 0) {
    err_report(ERR_STORAGE_MEMORY_FULL);
    return 1;
  }
  csv_shorten_name(g_transfer_name, path);
  return 0;
}

void ledit_save_csv() {
  bool any = false;
  CalcValue list;
  for (int n = 1; n <= kLists && !any; ++n) any = ledit_find_list(0, static_cast<uint16_t>(n), &list) != 0;
  if (!any) return;
  const int list_file = g_setup_record[SETUP_LIST_FILE];
  static StorageUnit path[kStoragePathLimit];
  std::memset(path, 0, sizeof path);
  if (csv_save_choose_file(list_file, path, CSV_SAVE_LISTS) != 0) return;
  const int r = csv_export_lists(static_cast<uint8_t>(list_file), path);
  if (r != 0)
    csv_report_result(r);
  else
    csv_show_complete();
}
