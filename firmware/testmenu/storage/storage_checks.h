#pragma once
// The test menu's storage-memory checks (F6 of the main-memory viewer):
// files made, renamed and removed in numbers and patterns in "\\fls0\", to
// watch the storage memory fill up and empty in holes. Every file a check
// makes stays behind. The checks reach the storage memory only through
// g_test_storage (the storage layer's operations; tests put fakes in).
// Firmware thread only.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

// The storage memory's root, where the check files lie.
constexpr char kTestStorageRoot[] = "\\\\fls0\\";

struct TestStorageOps {
  int (*create)(StoragePath path, int mode, const int32_t* size);
  StorageHandle (*open)(StoragePath path, int mode);
  int (*close)(StorageHandle handle);
  int (*remove)(StoragePath path);
  int (*rename)(StoragePath old_path, StoragePath new_path);
  int (*exists)(StoragePath path);  // 1 when a file of the path exists
  int (*work_file_exists)();
  int (*work_file_prepare)();
  int (*device_of_path)(StoragePath path);
  int (*report_error)(int code);  // shows a storage code's message
};
extern TestStorageOps g_test_storage;

// Check files: "Z" and the number in four hex digits, ".g1e", 10 bytes.
constexpr int kTestCheckFiles = 2034;
constexpr int32_t kTestCheckFileSize = 10;

void test_storage_checks();
void test_storage_checks_page2();
void test_optimize_check();
// Opens and closes a file: 0 or the storage code.
int test_open_close(StoragePath path);
// Creates a file of `size` bytes, opens and closes it: 0 or the storage code.
int test_make_file(StoragePath path, int32_t size);
// The path of check file n.
void test_check_file_path(int n, StorageUnit* path);
// Makes check files first..last (made, opened, closed): 0, or the storage
// code of the first that failed (the files made before it stay).
int test_check_make_files(int first, int last);
// The busy indicator before a long check, unless the kernel's ready word is 1.
void test_show_busy();
// "Complete! Press EXIT" on row 6, then the EXIT wait.
void test_check_complete();
// The pattern of a key (X: the device check) of the pattern menu: 1 when the key names one (it
// ran, with its failures reported), 0 for other keys.
int test_run_pattern(uint32_t key);
