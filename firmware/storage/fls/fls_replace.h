#pragma once
// Replacing a storage file by a complete new one: the old file stays byte
// for byte until the new one is written, synced and renamed over it.
#include "firmware/storage/fls/fls.h"
#include "platform/replace.h"
#include "registry/error_codes.h"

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
  FLS_SAVE_FULL = ERR_STORAGE_MEMORY_FULL,     // "Storage Memory Full": the host had no room
  FLS_SAVE_PROTECTED = ERR_DATA_PROTECTED,     // "Data is protected": the host refused
  FLS_SAVE_DEVICE = ERR_DEVICE_SAVE_FAILED,    // the device failed (an I/O error)
  FLS_SAVE_NOT_SYNCED = ERR_SAVED_NOT_SYNCED,  // saved, but not yet safe on the disk
};
// The code of the host's reason in fls_host_error; `fallback` when the
// host gave none (a refusal by the storage memory's own rules).
int fls_save_error(int fallback);
// Whether a code is one of the save errors of the host's reason above.
inline bool fls_is_save_error(int code) {
  return code == FLS_SAVE_FULL || code == FLS_SAVE_PROTECTED || code == FLS_SAVE_DEVICE;
}
// Commits: 0 saved; FLS_SAVE_NOT_SYNCED when the new file took the
// target's name but its folder could not be synced; else fls_save_error().
int fls_replace_commit_outcome(StorageReplace* r, int fallback);
// The end of every save through a replacement. `failed` is 0 when all was
// written: then the commit's outcome, as above. Otherwise the writer's own
// code of the failure: the new file is dropped and the host's reason wins
// over it (fls_save_error(failed)), so that a failing device is never
// called full.
int fls_replace_finish(StorageReplace* r, int failed, int fallback);
// fls_work_file_replace ends this way too, with 4 ("Memory ERROR") as the
// writer's code.

// fls_copy_file that also tells how a write it began ended, as the error
// box codes above: *saved is 0 when the copy was refused before or went
// through; 42, 45, 96 or 4 (no reason from the host) when it failed; 97
// when it took the target's name but its folder was not synced.
int fls_copy_file_told(StoragePath source, StoragePath target, int* saved);
// A save's code that leaves the new file in place: 0 and FLS_SAVE_NOT_SYNCED.
inline bool fls_save_in_place(int code) { return code == 0 || code == FLS_SAVE_NOT_SYNCED; }
