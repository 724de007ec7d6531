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
// delete of the target would be (-14 for a folder or a protected file).
int fls_replace_open(StoragePath target, StorageReplace* r);
// Puts the written file in place of the target; on failure the target is as
// it was and the new file gone. 0 or a StorageError.
int fls_replace_commit(StorageReplace* r);
// Drops the new file; the target is untouched.
void fls_replace_abandon(StorageReplace* r);
// The whole replacement of `target` by `count` bytes in one call.
int fls_replace_file(StoragePath target, const void* data, int32_t count);
