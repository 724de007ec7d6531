#pragma once
// Import of memory files: storage files that hold main-memory items in
// groups of records, numbers big-endian, the 32-byte header inverted. The
// file is outside input: every count, size and offset is checked against the
// file before anything is written.
#include <cstddef>
#include <cstdint>

#include "firmware/storage/fls/fls.h"

// Results beside 0 (done) and the storage errors.
constexpr int kImportAborted = 1;     // AC in the overwrite question
constexpr int kImportDeclined = -13;  // the last group was declined
constexpr int kImportNoRoom = -4;     // no room, or an item that cannot be made
constexpr int kImportBadMagic = -34;  // not a memory file, or an unknown generation
constexpr int kImportBadHeader = -45;
constexpr int kImportDamaged = -44;   // length, count, or records past the end
constexpr int kImportBadCheck = -43;

// Group decisions.
enum ImportDecision : int {
  kDecideReplace = 1,
  kDecideWrite = 2,
  kDecideSkip = 3,
  kDecideAbort = 4,
  kDecidePerItem = 5,
};

// Imports the memory file at `path` into main memory, asking before an item
// is replaced when `ask`. `result_flag` (may be null) receives 1.
int sfile_import_memory_file(StoragePath path, int ask, int* result_flag);
int sfile_import_group_decision(const char* group, const char* folder, char* item, int ask);
// The overwrite question for `name`: 1 replace (F1), 4 abort (AC), 3 skip.
int sfile_import_ask_overwrite(const char* name);
// Compares a name with the fixed name `b` (no two-byte characters) over the
// longer length: 0 equal, else -1 or 1 by the first differing byte.
int sfile_name_equal(const char* a, const char* b);
// 1 when a record of a file of generation '1' or 'b' is not taken.
int sfile_import_skip_old_item(char generation, const char* folder, const char* item);
// The SETUP bytes an earlier generation may set, from a 200-byte record.
void setup_import_selected(const uint8_t* imported);
