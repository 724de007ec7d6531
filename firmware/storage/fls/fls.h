#pragma once
// The storage memory "\\fls0\": a folder of the host (Documents/Brenu/Sample
// Tavrox/) reached through calculator paths of 16-bit units. Results are 0
// or a positive count, or a negative StorageError. Firmware thread only.
#include <cstdint>
#include <string>
#include <vector>

// A calculator path: 16-bit units ended by 0 or 0xFFFF.
using StorageUnit = uint16_t;
using StoragePath = const StorageUnit*;
using StorageHandle = int32_t;

constexpr uint32_t kStoragePathLimit = 266;  // paths of this many units are refused
constexpr uint32_t kStorageCapacity = 16801792;
constexpr uint32_t kStorageCluster = 4096;
constexpr int kStorageModeFolder = 5;

enum StorageError : int {
  FLS_NOT_FOUND = -1,
  FLS_BAD_HANDLE = -2,
  FLS_BAD_PATH = -3,
  FLS_WRITE_FAILED = -4,
  FLS_WRONG_DEVICE = -5,
  FLS_NO_SOURCE = -6,
  FLS_TOO_MANY_FILES = -8,
  FLS_EXISTS = -13,
  FLS_ACCESS_DENIED = -14,
  FLS_NO_MORE = -16,
  FLS_INVALID = -19,
  FLS_OTHER = -31,
  FLS_HEADER_CHECK = -43,
  FLS_HEADER_SIZE = -44,
};

enum StorageDevice : int { FLS_DEVICE_NONE = -1, FLS_DEVICE_FLASH = 1, FLS_DEVICE_CARD = 2, FLS_DEVICE_HOST = 3 };

// Types of directory entries; flag bits added by the find operations.
enum StorageFileType : uint16_t {
  FLS_TYPE_FOLDER = 0,
  FLS_TYPE_FILE = 1,
  FLS_TYPE_ADDIN = 2,
  FLS_TYPE_DOCUMENT = 3,
  FLS_TYPE_LANGUAGE = 4,
  FLS_TYPE_PICTURE = 5,
  FLS_TYPE_MEMORY = 6,
  FLS_TYPE_WORK_FILE = 7,
  FLS_TYPE_DOT = 8,
  FLS_TYPE_DOTDOT = 9,
  FLS_TYPE_VOLUME = 10,
  FLS_TYPE_G3B = 11,
  FLS_FLAG_HIDDEN = 0x10,
  FLS_FLAG_READ_ONLY = 0x20,
  FLS_FLAG_ARCHIVE = 0x40,
};

struct StorageFileInfo {
  uint16_t id;
  uint16_t type;
  uint32_t file_size;
  uint32_t data_size;
  uint32_t property;
  uint32_t address;
};

// 1 at start: deleting a single read-only file then fails with -14.
extern int fls_protect_read_only;
// The errno of the last host write or replacement step that failed, so
// that a save can tell a full storage from a failing device (0: none since
// fls_replace_open).
extern int fls_host_error;

int fls_errno_to_error(int err);
int fls_device_of_path(StoragePath path);

// 16-bit strings: 0 and 0xFFFF both end them.
int fls_wlen(const StorageUnit* s);
void fls_wcopy(const StorageUnit* src, StorageUnit* dst);
void fls_wcopy_n(const StorageUnit* src, StorageUnit* dst, int n);
int fls_wequal(const StorageUnit* a, const StorageUnit* b);
const StorageUnit* fls_wrfind(const StorageUnit* s, StorageUnit c);
const StorageUnit* fls_wfind_backslash(const StorageUnit* s);
void fls_wclear_tail(StorageUnit* s, int n);
void fls_wide_to_narrow(int n, char* dst, const StorageUnit* src);
void fls_narrow_to_wide(const char* src, StorageUnit* dst, int n);
// Wildcard match ("*", "?"); A-Z and a-z alike in fls_wmatch only.
int fls_wmatch(const StorageUnit* pattern, const StorageUnit* name);
int fls_wmatch_exact(const StorageUnit* pattern, const StorageUnit* name);

StorageHandle fls_open(StoragePath path, int mode);
int fls_close(StorageHandle handle);
int fls_read(StorageHandle handle, int32_t position, void* buffer, int32_t count);
int fls_write(StorageHandle handle, const void* buffer, int32_t count);
int fls_seek(StorageHandle handle, int32_t position);
int fls_file_size(StorageHandle handle);
// Opens a file for reading: its length (the handle stays open in *handle
// for the caller to close), or a StorageError (nothing left open).
int fls_open_and_length(StoragePath path, StorageHandle* handle);
// `size` may be null (0 bytes).
int fls_create(StoragePath path, int mode, const int32_t* size);
int fls_delete(StoragePath path);
int fls_rename(StoragePath old_path, StoragePath new_path);
int fls_stat(StoragePath path, StorageFileInfo* info);
int fls_get_file_info(StoragePath path, StorageFileInfo* info);
// `name` receives at most 266 units.
int fls_find_first(StoragePath pattern, StorageFileInfo* info, StorageUnit* name, int32_t* search);
int fls_find_next(int32_t search, StorageFileInfo* info, StorageUnit* name, int cut);
int fls_find_close(int32_t search);
// The find operations of the storage memory only, with names never cut.
int fls_host_find_first(StoragePath pattern, StorageFileInfo* info, StorageUnit* name, int32_t* search);
int fls_free_space(uint32_t* out);
int fls_used_space(StoragePath pattern, uint32_t* total);
int fls_check_disk_room(StoragePath path, uint32_t bytes);
// 1 when `bytes` fit at `path` (an existing file of the name counted as
// free), in whole 4096-byte units; else 0.
int pict_check_space(StoragePath path, uint32_t bytes);
int fls_delete_all_files();
int fls_optimize(StoragePath path);
int fls_temp_name(StoragePath path);
uint16_t fls_classify_name(StoragePath name, int path_mode, int root);
int fls_name_allowed(StoragePath path);
// Nonzero when the path may name a storage file (a name behind the last
// "\" that is not reserved, ".", or "..", on the storage memory or a host drive).
int fls_check_path(StoragePath path);

// Copies, the "_chkFdr" shadow and the Noterra work file.
int fls_copy_file(StoragePath source, StoragePath target);
int fls_copy_files(StoragePath source, StoragePath target);
int fls_copy_folder(StoragePath source, StoragePath target);
int fls_next_subfolder(StoragePath folder, StoragePath after, StorageUnit* found);
int fls_copy_tree(StoragePath source, StoragePath target);
int fls_work_file_exists();
int fls_work_file_prepare();
int fls_work_file_read(void* buffer, int32_t count, int32_t position);
int fls_work_file_write(const void* buffer, int32_t count, int32_t position);
// The whole work file made anew from `count` bytes in one replacement
// (its attributes cleared first, as for a prepare).
int fls_work_file_replace(const void* buffer, int32_t count);
int fls_clear_attributes(StoragePath path);

// Hidden and archive bits kept beside the files (read-only is the owner
// write permission). Bits as the host reports them: 0x01 read-only,
// 0x02 hidden, 0x10 folder, 0x20 archive; 0x80 normal. -1 when missing.
int fls_get_attributes(StoragePath path);
// Sets the attributes (0x80 or any of 0x01, 0x02, 0x20); 0 or an error.
int fls_set_attributes(StoragePath path, int bits);

// A calculator path from 8-bit text ("\\fls0\a.txt"), ended by 0.
std::vector<StorageUnit> fls_path_from_text(const std::string& text);

// Host folders (device 3) are reachable only under a folder the user picked
// in this run; this asks the host's picker and records the answer.
int fls_pick_host_folder(const std::string& initial, std::string& out);
// The calculator form of a picked folder: "Z:\" and the absolute path with
// backslashes.
std::string fls_host_folder_path(const std::string& host_folder);
// Gives the message layer fls_open (for reading), fls_read and fls_close for
// its language files (until then none opens).
void fls_install_message_files();
