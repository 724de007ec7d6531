#pragma once
// The Memory-manager groups: the names under which main-memory data is shown
// to the user and stored in memory files ("G-MEM 3", "LIST 2", "STAT"). An
// entry of a group stands for one or more items; the group's handler finds
// the first of them that exists, and four groups delete an entry's items.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

struct MemGroupEntry {
  char folder[9] = {};
  char item[9] = {};
  uint8_t* data = nullptr;  // the item's data, valid until main memory shifts
  uint32_t size = 0;
};

// mode 0 finds (0 and the record filled, -1 not found); mode 1 deletes the
// entry's items where the group can (missing items are no error).
using MemGroupHandler = int (*)(const char* entry, MemGroupEntry* out, int mode);
struct MemGroupRecord {
  char name[16];
  MemGroupHandler handler;
};
constexpr int kMemGroupCount = 24;
extern const MemGroupRecord MemGroupTable[kMemGroupCount];

// The group whose name matches on 12 characters, or null.
const MemGroupRecord* mm_group_find_record(const char* group);
// The handler of `group` (0 found, -1 not, and -1 for an unknown group).
int mm_group_handler(const char* group, const char* entry, MemGroupEntry* out, int mode);
// A group of the table through its handler; any other name is a folder that
// exists, is not "@LOCAL…" and holds an item named `entry`.
int mm_group_lookup(const char* entry, const char* group, MemGroupEntry* out);
// mode 0: looks the record's item up and fills data and size (0, -1
// absent); mode 1: deletes it (0); any other mode -1.
int mm_entry_find_or_delete(MemGroupEntry* entry, int mode);
// Bytes the item takes in the earlier memory-file format; 0 when that format
// cannot hold it.
uint32_t mm_entry_old_format_size(const MemGroupEntry* entry);
// The storage path a selection (group and entry name, 12 bytes each) is
// saved under, below `base`: 0, or 22 for a null argument or a path that
// would not fit (nothing written).
int mm_entry_storage_path(StoragePath base, StorageUnit* out, const char* group, const char* entry);
