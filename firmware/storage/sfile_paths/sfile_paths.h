#pragma once
// Paths of storage files: the "._" companion files that other systems leave
// beside storage files, whether a path exists, the storage-memory prefix
// test, and the plus-token conversion of the names and texts they carry.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

// Longest byte path that still has a companion ("._" makes it 265).
constexpr int kCompanionPathMax = 263;

// 1 with the companion's path ("._" after the last "\") in `out`, which the
// caller zeroed and sized for 266 bytes; 0 when the path is longer.
int sfile_companion_path(const char* path, char* out);
// 1 when the companion of `path` exists; 0 when not or the path is too long.
int sfile_companion_exists(const char* path);
// Deletes the companion even when it is read-only or hidden.
void sfile_companion_delete(const char* path);
// 1 when the storage path exists.
int sfile_path_exists(StoragePath path);
// 0 when the first n characters equal "\\fls0\" without regard to case
// (both ending at the same place counts as equal), else -1.
int sfile_is_storage_prefix(const char* path, int n);
// Every plain '+' of a CalcString (at most 256 bytes) becomes token 0x89.
void str_plus_to_token(char* text);
