#pragma once
// Replacing a storage file by a complete new one: the old file stays byte
// for byte until the new one is written, synced and renamed over it.
#include "firmware/storage/fls/fls.h"
#include "platform/replace.h"

struct StorageReplace {
  StorageHandle handle = -1;  // for fls_write; never fls_close it
  PlatReplace host;
  std::string rel;
  int device = FLS_DEVICE_NONE;
};

// Opens the new file of `target` (devices 1 and 3) for writing; refused as a
// delete of the target would be (-14 for a folder or a protected file). A
// link to a file inside the root is written through: its target is
// replaced and the link stays.
int fls_replace_open(StoragePath target, StorageReplace* r);
// Puts the written file in place of the target; on failure the target is as
// it was and the new file gone. 0 or a StorageError.
int fls_replace_commit(StorageReplace* r);
// Drops the new file; the target is untouched.
void fls_replace_abandon(StorageReplace* r);
// The whole replacement of `target` by `count` bytes in one call.
int fls_replace_file(StoragePath target, const void* data, int32_t count);

// Error box codes of a save that did not end cleanly.
enum StorageSaveError : int {
  FLS_SAVE_FULL = 42,        // "Storage Memory Full": the host had no room
  FLS_SAVE_PROTECTED = 45,   // "Data is protected": the host refused
  FLS_SAVE_DEVICE = 96,      // the device failed (an I/O error)
  FLS_SAVE_NOT_SYNCED = 97,  // saved, but not yet safe on the disk
};
// The code of the host's reason in fls_host_error; `fallback` when the
// host gave none (a refusal by the storage memory's own rules).
int fls_save_error(int fallback);
// Commits: 0 saved; FLS_SAVE_NOT_SYNCED when the new file took the
// target's name but its folder could not be synced; else fls_save_error().
int fls_replace_commit_outcome(StorageReplace* r, int fallback);
