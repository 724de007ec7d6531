#pragma once
// The main-memory store: a 64,048-byte area of the calculator RAM holding a
// header, 147 folder entries and the folders' name-sorted item tables with
// their data, packed upward; reserved blocks and their descriptors sit at the
// top. Every position kept in the area is an offset from its start, so the
// image holds no host address. All operations return a small result code
// (0 = success) and run on the firmware thread only.
#include <cstdint>

#include "host/core/calc_ram.h"

constexpr uint32_t kMmSize = kMainMemorySize;
constexpr uint32_t kMmFolderCount = 147;
constexpr uint32_t kMmItemsStart = 2608;     // first byte after the folder entries
constexpr uint32_t kMmTopBlockSize = 32024;  // a reserved top block
constexpr uint32_t kMmItemEntrySize = 20;
constexpr uint32_t kMmFolderEntrySize = 16;

// Header words (offsets into the area).
constexpr uint32_t kMmWordUsedEnd = 0;       // end of the used item space
constexpr uint32_t kMmWordCurrentFolder = 4; // the folder entry that may not be deleted
constexpr uint32_t kMmWordBlocksStart = 8;   // top of free space, start of the blocks
constexpr uint32_t kMmWordSlotsStart = 12;   // start of the descriptor table
constexpr uint32_t kMmWordTracked = 16;      // tracked data position
constexpr uint32_t kMmCacheWords = 24;       // four words set to all ones on changes

// Result codes of the store.
enum MmCode : int {
  MM_OK = 0,
  MM_BAD_SIZE = 16,
  MM_NO_ROOM_GROW = 17,
  MM_INSERT_OFFSET = 18,
  MM_OVERWRITE_COUNT = 19,
  MM_OVERWRITE_RANGE = 20,
  MM_OVERWRITE_OFFSET = 21,
  MM_REMOVE_COUNT = 22,
  MM_REMOVE_RANGE = 23,
  MM_REMOVE_OFFSET = 24,
  MM_NOTR_COUNT = 25,
  MM_NOTR_RANGE = 26,
  MM_NOTR_OFFSET = 27,
  MM_NO_ITEM = 48,
  MM_NAME_EXISTS = 49,
  MM_PROTECTED = 50,
  MM_LOCKED = 52,
  MM_NO_REWRITE = 53,
  MM_NO_FOLDER = 64,
  MM_FOLDER_EXISTS = 66,
  MM_NO_FREE_FOLDER = 67,
  MM_BAD_INDEX = 68,
  MM_FOLDER_NOT_EMPTY = 69,
  MM_FIXED_FOLDER = 70,
  MM_FOLDER_PROTECTED = 71,
  MM_CURRENT_FOLDER = 72,
  MM_FOLDER_LOCKED = 73,
  MM_NO_ROOM_NEW = 80,
  MM_FOLDER_FULL = 83,
  MM_NO_ROOM_MOVE = 95,
  MM_EMPTY_NAME = 240,
  MM_INCONSISTENT = 255,
};

// A name padded to 8 bytes.
struct MmName {
  uint8_t b[8];
};

// What a lookup tells about an item. `data` and `entry` are area offsets,
// valid until the next operation that shifts bytes.
struct MmItemInfo {
  uint32_t folder_index = 0;
  uint32_t item_index = 0;
  uint32_t entry = 0;
  uint32_t data = 0;
  uint32_t size = 0;
  uint8_t type = 0;
  uint8_t flags = 0;
};

// The area inside the calculator RAM (made on first use).
uint8_t* mm_area();
uint32_t mm_read32(uint32_t offset);
void mm_write32(uint32_t offset, uint32_t value);
uint16_t mm_read16(uint32_t offset);
void mm_write16(uint32_t offset, uint16_t value);
// Free space: header word 8 minus header word 0.
uint32_t mm_free_space();

// Names: 240 for a null or empty name; else the first 8 bytes (two-byte
// characters kept whole) zero-padded.
int mm_pad_name(const char* name, MmName* out);

// Folder entries are numbered from the top: index i lies at 2,608 - 16 i.
inline uint32_t mm_folder_entry_offset(uint32_t index) { return kMmItemsStart - kMmFolderEntrySize * index; }
uint32_t mm_folder_table(uint32_t index);
uint16_t mm_folder_count(uint32_t index);

int mm_format();
// Puts back a copy of the whole area (kMmSize bytes) taken earlier: what
// changed since is undone byte for byte. Like a format it counts as a move
// of bytes, so a pointer into an item taken after the copy is stale.
void mm_image_restore(const uint8_t* image);
int mm_find_folder(const char* name, uint32_t* index_out);
int mm_folder_by_index(uint32_t index, uint32_t* entry_out);
int mm_create_folder(const char* name, uint32_t* index_out);
int mm_delete_folder(const char* name);
int mm_rename_folder(const char* name, const char* new_name);
// Binary search of a folder's table: 0 and the entry's index when found,
// 1 and the insertion index when not.
int mm_search_entry(uint32_t folder_index, const MmName& name, uint32_t* index_out);
int mm_find_item(const char* folder, const char* item, MmItemInfo* out);
// Whether a new item of `size` bytes and its table entry find room once
// `freed` bytes more are free (an item deleted first: its data and its
// entry). Refused, mm_write_item answers MM_NO_ROOM_NEW.
bool mm_new_item_fits(uint32_t size, uint32_t freed = 0);
// `source` may be null: the data are then zero bytes.
int mm_write_item(const char* folder, const char* item, uint8_t type, uint32_t size, const void* source);
int mm_copy_item(const char* src_folder, const char* src_item, const char* dst_folder, const char* dst_item);
int mm_move_item(const char* src_folder, const char* src_item, const char* dst_folder, const char* dst_item);
int mm_rename_item(const char* folder, const char* item, const char* new_name);
int mm_delete_item(const char* folder, const char* item);
int mm_insert_bytes(const char* folder, const char* item, uint32_t offset, uint32_t n, const void* source);
int mm_overwrite_bytes(const char* folder, const char* item, uint32_t offset, uint32_t n, const void* source);
int mm_remove_bytes(const char* folder, const char* item, uint32_t offset, uint32_t n);
int mm_read_notr_bytes(const char* item, uint32_t offset, uint32_t n, void* destination);
// The end (an area offset one past its last byte) of the item whose data
// hold the byte at `offset`; 0 when no item's data do or the image is
// unsound. Readers of a text kept in an item stop there.
uint32_t mm_item_end_at(uint32_t offset);

// The boot check: 0, or the code of the first failing test with the folder
// index (1..147) or descriptor slot number (1 = the top slot) where it failed;
// 0 for the tests that concern the whole area.
int mm_check(uint32_t* index_out);

// Reserves a 32,024-byte block at the top; returns the descriptor slot's
// offset, or 0 when there is no room.
uint32_t mm_reserve_top_block();

// Overlap-safe copy inside the area that carries the tracked position along.
void mm_move_bytes(uint32_t destination, uint32_t source, uint32_t n);

// Counts every move of bytes inside the area and every format (never 0): a
// pointer into an item taken at one count may be stale at another.
uint32_t mm_shift_count();

// Sets the four cache words, as every change of an item does.
void mm_mark_changed();

// True when the header and tables are sound enough that every operation
// stays inside the area; operations refuse an unsound image with 255.
bool mm_image_sound();
// Every writer of the area's header, folder entries, item tables or block
// descriptors calls this after writing: the store's own operations and
// whoever writes the area directly (an image loaded over it, a raw edit of
// an entry). Until it is called again, mm_image_sound() keeps its last
// verdict without reading the image. Writes inside an item's data (between
// its `data` and `data + size`) leave those bytes alone and need not call it.
void mm_image_written();
// Counts the full checks that passed (never 0). While mm_image_sound()
// holds and this stays the same, the folder and item tables hold the bytes
// they held then: every lookup finds what it found then.
uint32_t mm_check_generation();
