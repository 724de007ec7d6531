#pragma once
// What every harness shares: a storage root of its own (a temporary
// Documents folder made once per process and removed at exit) and a way to
// put the fuzzer's bytes into a file there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/storage/fls/fls.h"

// The host path of the storage root, made on first call.
const std::string& fuzz_storage_root();
// For a harness whose every input makes, renames and removes files and
// folders: the storage root goes to the memory file system (/dev/shm) when
// the system has one and TMPDIR names no other place. Called before the
// first fuzz_storage_root(); later calls do nothing.
void fuzz_root_in_memory();
// Writes the bytes to the host file `path` (folders made as needed).
void fuzz_write_file(const std::string& path, const uint8_t* data, size_t size);
// Writes the bytes to `rel` below the storage root (folders made as needed).
void fuzz_put(const std::string& rel, const uint8_t* data, size_t size);
// Puts at most 16 KiB of the bytes as item `name` of the Geometry folder
// "@GEOM" (padded with zeros to a multiple of 4; nothing for none).
void fuzz_put_geo_item(const char* name, const uint8_t* data, size_t size);
// A calculator path from text.
inline std::vector<StorageUnit> fuzz_path(const std::string& text) { return fls_path_from_text(text); }
