// Check files and the pattern menu: each pattern makes a run of check files,
// may make sure the Noterra work file exists, and removes a set of them.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/calcstring/fmt_hex4.h"
#include "firmware/testmenu/storage/storage_checks.h"
#include "registry/error_codes.h"

namespace {
constexpr int kOpenRead = 1;
constexpr int kFileMode = 1;

// One pattern: files 1..split made, the work file made sure of, files
// split+1..last made, then files del_first..del_last (step del_step)
// removed.
struct Pattern {
  char key;
  int split;
  bool work_file;
  int last;
  int del_first, del_last, del_step;
};
constexpr int kAll = kTestCheckFiles, kOpenEnded = kTestCheckFiles - 1;
constexpr Pattern kPatterns[] = {
    {'0', kAll, false, kAll, 1, 1, 1},        {'1', kAll, false, kAll, 1011, 1011, 1},
    {'2', kAll, false, kAll, 1012, 1012, 1},  {'3', kAll, false, kAll, kAll, kAll, 1},
    {'4', kAll, false, kAll, 1, kAll - 1, 2}, {'5', kAll, false, kAll, 2, kAll, 2},
    {'6', kAll, false, kAll, 1, 1011, 1},     {'7', kAll, false, kAll, 1012, kAll, 1},
    {'8', 0, true, kOpenEnded, 0, -1, 1},     {'9', kOpenEnded, true, kOpenEnded, 0, -1, 1},
    {'A', 1009, true, kOpenEnded, 0, -1, 1},  {'B', 1012, true, kOpenEnded, 0, -1, 1},
    {'Z', 1012, false, 1012, 1012, 1012, 1},
};

const Pattern* pattern_of(uint32_t key) {
  for (const Pattern& p : kPatterns)
    if (static_cast<uint32_t>(p.key) == key) return &p;
  return nullptr;
}

// Made only when missing: a saved Noterra state in it survives. Preparing a
// new file answers its descriptor, so any answer that is not negative is
// success.
bool ensure_work_file() {
  if (g_test_storage.work_file_exists()) return true;
  return g_test_storage.work_file_prepare() >= 0;
}

// False (error box 4 shown) at the first file that cannot be removed.
bool remove_files(const Pattern& p) {
  for (int n = p.del_first; n <= p.del_last; n += p.del_step) {
    StorageUnit path[kStoragePathLimit];
    test_check_file_path(n, path);
    if (g_test_storage.remove(path) != 0) {
      err_report(ERR_MEMORY);
      return false;
    }
  }
  return true;
}

// A failed create or open is reported with its storage code.
bool make_reported(int first, int last) {
  const int code = test_check_make_files(first, last);
  if (code != 0) g_test_storage.report_error(code);
  return code == 0;
}
// X: the storage memory's device answers as one.
void device_check() {
  StorageUnit root[16];
  fls_narrow_to_wide(kTestStorageRoot, root, static_cast<int>(sizeof kTestStorageRoot));
  if (g_test_storage.device_of_path(root) == FLS_DEVICE_FLASH)
    test_check_complete();
  else
    err_report(ERR_MEMORY);
}
}  // namespace

void test_show_busy() {
  if (kern_ready_word != 1) sbar_busy_show();
}

void test_check_file_path(int n, StorageUnit* path) {
  char text[32];
  std::strcpy(text, kTestStorageRoot);  // path
  std::strcat(text, "Z");               // path
  char* p = text + std::strlen(text);   // path
  fmt_hex4(static_cast<uint16_t>(n), p);
  std::strcpy(p + 4, ".g1e");                                               // path
  fls_narrow_to_wide(text, path, static_cast<int>(std::strlen(text)) + 1);  // path
}

int test_open_close(StoragePath path) {
  const StorageHandle h = g_test_storage.open(path, kOpenRead);
  if (h < 0) return h;
  g_test_storage.close(h);
  return 0;
}

int test_make_file(StoragePath path, int32_t size) {
  const int code = g_test_storage.create(path, kFileMode, &size);
  return code < 0 ? code : test_open_close(path);
}

int test_check_make_files(int first, int last) {
  for (int n = first; n <= last; ++n) {
    StorageUnit path[kStoragePathLimit];
    test_check_file_path(n, path);
    if (const int code = test_make_file(path, kTestCheckFileSize)) return code;
  }
  return 0;
}

int test_run_pattern(uint32_t key) {
  if (key == 'X') {
    device_check();
    return 1;
  }
  const Pattern* p = pattern_of(key);
  if (!p) return 0;
  test_show_busy();
  if (!make_reported(1, p->split)) return 1;
  if (p->work_file && !ensure_work_file()) {
    err_report(ERR_MEMORY);
    return 1;
  }
  if (!make_reported(p->split + 1, p->last)) return 1;
  remove_files(*p);
  return 1;
}
