// The two pages of storage checks and the checks behind them: a file of a
// chosen size, a run of files beside a chosen one, a chain of renames, and
// the pattern menu.
#include <algorithm>
#include <cstring>

#include "firmware/browser/browse.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/calcstring/fmt_hex4.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/storage/storage_checks.h"
#include "firmware/testmenu/varmgr/varmgr.h"

namespace {
// Every file, with the OPEN key that hands one back (the storage memory
// manager's listing has no key that chooses a file).
constexpr int kBrowseAllFiles = 7;
constexpr int32_t kSomeFileSize = 10;
constexpr int64_t kRenameLast = 0xFFFFFF;

void print_rows(const char* const* rows, const int* at, int n) {
  disp_clear_work_area(7);
  for (int i = 0; i < n; ++i) {
    disp_set_cursor(0, at[i]);
    disp_print_line(rows[i]);
  }
}

void to_path(const char* text, StorageUnit* path) {
  fls_narrow_to_wide(text, path, static_cast<int>(std::strlen(text)) + 1);  // path
}

// A fresh file: removed first when it exists.
int remake_file(StoragePath path, int32_t size) {
  if (g_test_storage.exists(path)) g_test_storage.remove(path);
  return test_make_file(path, size);
}

bool choose_file(StorageUnit* path) {
  std::memset(path, 0, kStoragePathLimit * sizeof *path);
  const uint32_t key = browse_select_file(nullptr, path, kBrowseAllFiles, 0, 0);
  return (key == KEY_EXE || key == BROWSE_OPEN) && path[0] != 0;
}

// The chosen file's folder: the length of the path up to its last '\'.
int folder_length(const StorageUnit* path) {
  const StorageUnit* slash = fls_wrfind(path, '\\');
  return slash ? static_cast<int>(slash - path) + 1 : 0;
}

void make_free_file() {
  const int32_t size = test_input_value("Input File Size", 0);
  if (size == 0) return;
  StorageUnit path[kStoragePathLimit];
  if (!choose_file(path)) return;
  // The extension from the last '.' becomes ".TST"; a name without one gets it.
  int end = fls_wlen(path);
  const StorageUnit* dot = fls_wrfind(path, '.');
  if (dot && dot - path >= folder_length(path)) end = static_cast<int>(dot - path);
  if (end + 5 >= static_cast<int>(kStoragePathLimit)) {
    g_test_storage.report_error(FLS_BAD_PATH);
    return;
  }
  to_path(".TST", path + end);
  test_show_busy();
  const int code = remake_file(path, size);
  if (code != 0) {
    g_test_storage.report_error(code);
    return;
  }
  test_check_complete();
}

void make_some_files() {
  const int32_t n = test_input_value("Input File Kosuu", 0);
  if (n <= 0) return;
  StorageUnit path[kStoragePathLimit];
  if (!choose_file(path)) return;
  test_show_busy();
  int code = remake_file(path, kSomeFileSize);
  const int folder = folder_length(path);
  const StorageUnit first = path[folder];
  for (int32_t i = 2; code == 0 && i <= n; ++i) {
    // The folder, the chosen name's first character, i in four hex digits.
    if (folder + 10 >= static_cast<int>(kStoragePathLimit)) {
      code = FLS_BAD_PATH;
      break;
    }
    char name[16];
    fmt_hex4(static_cast<uint16_t>(i), name);
    std::strcpy(name + 4, ".G1E");  // path
    path[folder] = first;
    to_path(name, path + folder + 1);
    code = remake_file(path, kSomeFileSize);
  }
  if (code != 0) g_test_storage.report_error(code);
}

void rename_path(uint32_t i, StorageUnit* path) {
  static const char kDigits[] = "0123456789ABCDEF";
  char text[32];
  std::strcpy(text, kTestStorageRoot);  // path
  char* p = text + std::strlen(text);   // path
  *p++ = 'N';
  for (int k = 5; k >= 0; --k) *p++ = kDigits[(i >> (4 * k)) & 15];
  std::strcpy(p, ".G1E");  // path
  to_path(text, path);
}

void rename_check() {
  const int32_t size = test_input_value("Input File Size", 0);
  const int32_t times = test_input_value("Input Times of Rename", 0);
  if (size != 0 && times != 0) {
    test_show_busy();
    StorageUnit current[kStoragePathLimit], next[kStoragePathLimit];
    rename_path(1, current);
    int code = test_make_file(current, size);
    // Names have six hex digits: the chain ends at the last of them.
    const int64_t last = std::min<int64_t>(int64_t{times} + 1, kRenameLast);
    for (int64_t i = 2; code == 0 && i <= last; ++i) {
      rename_path(static_cast<uint32_t>(i), next);
      code = g_test_storage.rename(current, next);
      if (code == 0) code = test_open_close(next);
      if (code == 0) fls_wcopy(next, current);
    }
    if (code != 0) g_test_storage.report_error(code);
  }
  test_check_complete();
}

}  // namespace

void test_check_complete() {
  disp_set_cursor(0, 6);
  disp_print_line("Complete! Press EXIT");
  test_wait_exit();
}

void test_storage_checks() {
  static const char* const kRows[] = {"[1] Make free file", "[2] Make some files", "[7] Next Page"};
  static const int kAt[] = {0, 1, 6};
  for (;;) {
    print_rows(kRows, kAt, 3);
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (!is_char && test_leave_key(code)) return;
    if (!is_char) continue;
    if (code == '1') make_free_file();
    if (code == '2') make_some_files();
    if (code == '7') test_storage_checks_page2();
  }
}

void test_storage_checks_page2() {
  static const char* const kRows[] = {"[1] Rename file check", "[2] Optimize Check"};
  static const int kAt[] = {0, 1};
  for (;;) {
    print_rows(kRows, kAt, 2);
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (!is_char && test_leave_key(code)) return;
    if (!is_char) continue;
    if (code == '1') rename_check();
    if (code == '2') test_optimize_check();
  }
}

void test_optimize_check() {
  static const char* const kRows[] = {"Optimaize Check Mode", "Select Check Type", "[0]-[9]  [A]-[Z]",
                                      "X:Flash System Check"};
  static const int kAt[] = {0, 1, 2, 4};
  for (;;) {
    print_rows(kRows, kAt, 4);
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (!is_char && test_leave_key(code)) return;
    if (!is_char) continue;
    test_run_pattern(code);
  }
}
